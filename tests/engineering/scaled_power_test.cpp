#include "engineering/scaled_power.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace corvane {
namespace {

// What the product must equal, bit for bit.
bool Direct(double scale, long double base, long double exponent, double& value) {
  const long double product = scale * std::pow(base, exponent);
  if (!std::isfinite(product)) return false;
  value = static_cast<double>(product);
  return true;
}

void ExpectSameAsDirect(double scale, long double base, long double exponent) {
  double expected = 1234.5;
  double got = 1234.5;
  const bool directOk = Direct(scale, base, exponent, expected);
  const bool ok = ScaledPowerAsDouble(scale, base, exponent, got);
  ASSERT_EQ(ok, directOk) << scale << " x " << static_cast<double>(base) << " ^ " << static_cast<double>(exponent);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(expected))
      << scale << " x " << static_cast<double>(base) << " ^ " << static_cast<double>(exponent) << ": " << got
      << " against " << expected;
}

TEST(ScaledPower, GivesTheBitsOfTheLongDoublePowerOverThePipeRange) {
  // Flows of 0.001 to 1000 kg/s, exponents less one of 0 to 1, loss
  // coefficients over twelve decades: the linear-theory range and more.
  std::mt19937_64 random(20261213);
  std::uniform_real_distribution<double> logFlow(std::log(1e-3), std::log(1e3));
  std::uniform_real_distribution<double> exponent(0.0, 1.0);
  std::uniform_real_distribution<double> logScale(std::log(1e-6), std::log(1e6));
  for (int i = 0; i < 200000; ++i) {
    const long double base = std::exp(static_cast<long double>(logFlow(random))) * (1.0L + 0x1p-60L * i);
    ExpectSameAsDirect(std::exp(logScale(random)), base, static_cast<long double>(exponent(random)));
    if (HasFailure()) return;
  }
}

TEST(ScaledPower, GivesTheBitsOfTheLongDoublePowerFarOutside) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> logBase(-700.0, 700.0);
  std::uniform_real_distribution<double> exponent(-3.0, 3.0);
  std::uniform_real_distribution<double> logScale(-700.0, 700.0);
  for (int i = 0; i < 100000; ++i) {
    ExpectSameAsDirect(std::exp(logScale(random)) * (i % 2 == 0 ? 1.0 : -1.0),
                       std::exp(static_cast<long double>(logBase(random))), exponent(random));
    if (HasFailure()) return;
  }
}

TEST(ScaledPower, EdgeValues) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double scale;
    long double base;
    long double exponent;
  } cases[] = {
      {2.5, 0.0L, 0.85L},            // no flow
      {2.5, 0.0L, -0.15L},           // no flow, exponent below 1: infinite
      {2.5, 0.0L, 0.0L},             // 0^0
      {2.5, 1.0L, 0.85L},            // exactly the scale
      {2.5, 4.0L, 0.5L},             // an exact square root
      {-0.0, 3.0L, 0.85L},           // signed zero scale
      {0.0, 3.0L, 0.85L},            //
      {-7.25, 3.0L, 0.85L},          // negative scale
      {1e300, 1e10L, 2.0L},          // a finite long double beyond the doubles
      {1e-300, 1e-10L, 3.0L},        // a long double below the doubles
      {4.9e-324, 1.5L, 0.5L},        // a subnormal scale
      {1.0, LDBL_TRUE_MIN, 0.5L},    // a subnormal base
      {1.0, LDBL_MAX, 1.0L},         // the largest base
      {1.0, 1e-4000L, -2.0L},        // overflow in long double
      {kInf, 2.0L, 0.5L},            //
      {kNaN, 2.0L, 0.5L},            //
      {1.0, kInf, 0.5L},             //
      {1.0, 2.0L, kNaN},             //
      {1.0, -2.0L, 2.0L},            // a negative base with an integral exponent
      {1.0, -2.0L, 0.5L},            // and with another
      {DBL_MAX, 1.0000001L, 1e9L},   // beyond the fast path's range
      {DBL_MIN, 0.9999999L, 1e10L},  //
  };
  for (const auto& c : cases) ExpectSameAsDirect(c.scale, c.base, c.exponent);
}

}  // namespace
}  // namespace corvane
