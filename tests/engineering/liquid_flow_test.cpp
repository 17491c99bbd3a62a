/*
 * Checks the hydraulics of liquid in pipes, from a flow through velocity, Reynolds number and
 * friction factor to a head or pressure loss, and on to the slopes of that loss, fitting losses,
 * power and pipe weight. Results are judged in three ways: against constants worked out
 * separately, against central differences of the functions themselves, and by exact comparison
 * where a guard or an identity must hold. In several tables the function under test is called
 * while the table is being built, and the test body only compares the stored result. Viscosity is
 * passed in cP and lengths in metres throughout, except where a name or comment gives another
 * unit.
 */
#include "engineering/liquid_flow.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace corvane {
namespace {

// Expected values were computed independently with python3 plain float math
// from the stated formulas (Colebrook-White solved there by bisection on √f,
// not by the secant method used here).

constexpr double kRelativeTolerance = 1e-9;

// The allowed error scales with the expected value, so the order of the two arguments matters. For
// 0.02 it is 2e-11 at the default tolerance. The added 1e-15 keeps an expected 0 from demanding an
// exact match.
void ExpectRelative(double expected, double actual, double tolerance = kRelativeTolerance) {
  EXPECT_NEAR(actual, expected, std::fabs(expected) * tolerance + 1e-15) << "expected " << expected;
}

// One Reynolds number is put to both friction formulas, since they differ in where they change
// regime and in their turbulent values.
struct FrictionCase {
  double Re;
  double Diameter_m;
  double Roughness_m;
  double explicitFactor;
  double colebrookFactor;
  const char* regime;
};

class FrictionFactorTable : public ::testing::TestWithParam<FrictionCase> {};

TEST_P(FrictionFactorTable, MatchesEachRegime) {
  const FrictionCase& c = GetParam();
  ExpectRelative(c.explicitFactor, CalcFrictionFactorExplicit(c.Re, c.Diameter_m, c.Roughness_m));
  ExpectRelative(c.colebrookFactor, CalcFrictionFactor(c.Re, c.Diameter_m, c.Roughness_m));
  EXPECT_EQ(GetFlowRegimeString(c.Re), c.regime);
}

// Laminar rows are 64/Re, so 1000 gives 0.064, and 2300 itself still counts as laminar. The
// critical band is (Re - 1500)/30000: 2300.5 gives 800.5/30000 and 3000 gives 0.05. Zero and
// negative Reynolds numbers give 0, where 64/Re would divide by zero or turn negative.
INSTANTIATE_TEST_SUITE_P(
    Regimes, FrictionFactorTable,
    ::testing::Values(
        //            Re         D     e         explicit (Haaland)     Colebrook              regime
        FrictionCase{-5.0, 0.1, 45e-6, 0.0, 0.0, "Laminar"}, FrictionCase{0.0, 0.1, 45e-6, 0.0, 0.0, "Laminar"},
        FrictionCase{1000.0, 0.1, 45e-6, 0.064, 0.064, "Laminar"},
        FrictionCase{2300.0, 0.1, 45e-6, 64.0 / 2300.0, 64.0 / 2300.0, "Laminar"},
        FrictionCase{2300.5, 0.1, 45e-6, 800.5 / 30000.0, 800.5 / 30000.0, "Critical"},
        FrictionCase{3000.0, 0.1, 45e-6, 0.05, 0.05, "Critical"},
        // Re 3500 is Haaland in the explicit form but still the linear band in Colebrook.
        FrictionCase{3500.0, 0.1, 45e-6, 0.042482619706860514, 2000.0 / 30000.0, "Turbulent"},
        FrictionCase{3500.5, 0.1, 45e-6, 0.042480707953536236, 0.041986748539045986, "Turbulent"},
        FrictionCase{126815.67521414097, 0.1, 45e-6, 0.01927036022222706, 0.019509269602461375, "Turbulent"},
        FrictionCase{1e5, 0.1, 1e-5, 0.018265053014793857, 0.01852084442055415, "Turbulent"},
        // Smooth pipe: Haaland takes 1e-7 for e/(3.7 D), Colebrook takes e/D = 0.
        FrictionCase{1e5, 0.1, 0.0, 0.01782585487943919, 0.017999613459100842, "Turbulent"},
        FrictionCase{1e6, 0.05, 0.5e-3, 0.03803617766815583, 0.037912043723069375, "Turbulent"},
        FrictionCase{1e7, 1.0, 45e-6, 0.01067302730484415, 0.010684269976326764, "Turbulent"}));

// The step at the top of the critical band: the band's 2000/30000 at Re
// 3500 and Colebrook-White just above it, which is the larger for a rough
// small bore (the loss steps up there) and the smaller for a smooth one.
struct TBandTopCase {
  double Diameter_m;
  double Roughness_m;
  double turbulentFactor;
  // True when the factor just above the band is larger than the band's 0.0667. At 40 mm it is
  // 0.0698, so the loss steps up; at 100 mm with 45 µm it is 0.0420, so it steps down.
  bool rises;
};

class CriticalBandTopStepTable : public ::testing::TestWithParam<TBandTopCase> {};

// The band side depends on the Reynolds number alone, so it is the same exact quotient for every
// bore. Only the turbulent side varies with diameter and roughness.
TEST_P(CriticalBandTopStepTable, IsTheBandsFactorAndColebrookJustAbove) {
  const TBandTopCase& c = GetParam();
  const TCriticalBandTopStep step = CriticalBandTopStep(c.Diameter_m, c.Roughness_m);
  EXPECT_EQ(step.Band, 2000.0 / 30000.0);
  ExpectRelative(c.turbulentFactor, step.Turbulent);
  EXPECT_EQ(step.Rises(), c.rises);
}

// With the roughness held at 1.5 mm, a wider bore means a smaller e/D, and the factor falls from
// 0.0922 at 20 mm to 0.0698 at 40 mm, which is still above the band.
INSTANTIATE_TEST_SUITE_P(Bores, CriticalBandTopStepTable,
                         ::testing::Values(
                             //           D      e        Colebrook just above 3500  rises
                             TBandTopCase{0.020, 0.0015, 0.09218859702386659, true},
                             TBandTopCase{0.025, 0.0015, 0.0835662387863996, true},
                             TBandTopCase{0.040, 0.0015, 0.06981687181758311, true},
                             TBandTopCase{0.100, 45e-6, 0.041988509360236154, false}));

TEST(LiquidFlow, WaterPipeExample) {
  // Water 998 kg/m³, 1.002 cP, D 0.1 m, roughness 45 µm, 100 m, 0.01 m³/s.
  const double v = CalcVelocity_ms(0.01, 0.1, 1.0);
  // 0.01 m³/s over an area of 0.007854 m² gives 1.273 m/s.
  ExpectRelative(1.2732395447351625, v);
  // The Reynolds number is density x velocity x diameter over viscosity, with 1.002 cP taken as
  // 0.001002 Pa·s: 998 x 1.2732 x 0.1 / 0.001002 is about 126816.
  const double re = CalcReynoldsNumber(v, 0.1, 1.002, 998.0, 1.0);
  ExpectRelative(126815.67521414097, re);
  const double f = CalcFrictionFactor(re, 0.1, 45e-6);
  // The Darcy head f (L/D) v²/2g is 0.019509 x 1000 x 1.6211 / 19.613, or about 1.6125 m. The next
  // line expects the sign of the velocity to carry over, which squaring alone would lose.
  ExpectRelative(1.6125402971403013, CalcFrictionLoss_mHd_Fluid(f, 100.0, 0.1, v));
  ExpectRelative(-1.6125402971403013, CalcFrictionLoss_mHd_Fluid(f, 100.0, 0.1, -v));
  ExpectRelative(0.01, CalcFlowFromVelocity_m3s(v, 0.1, 1.0));
}

// The factor multiplies the velocity and is divided out again when going back to a flow or a
// Reynolds number. A velocity computed with a factor of 2 must therefore be passed on with the
// same factor, or the Reynolds number comes out doubled. The last check shows that the Reynolds
// number ignores the direction of flow.
TEST(LiquidFlow, CompressedFlowFactorScalesVelocityAndReynoldsNumber) {
  ExpectRelative(2.0 * 1.2732395447351625, CalcVelocity_ms(0.01, 0.1, 2.0));
  ExpectRelative(0.005, CalcFlowFromVelocity_m3s(1.2732395447351625, 0.1, 2.0));
  ExpectRelative(126815.67521414097 / 2.0, CalcReynoldsNumber(1.2732395447351625, 0.1, 1.002, 998.0, 2.0));
  ExpectRelative(126815.67521414097, CalcReynoldsNumber(-1.2732395447351625, 0.1, 1.002, 998.0, 1.0));
}

// The value is the result of the call, computed when the table is built, so the text is the only
// clue to which call a failing row made.
struct GuardCase {
  const char* what;
  double value;
};

class LiquidGuardTable : public ::testing::TestWithParam<GuardCase> {};

// Comparing with 0 also catches a NaN, because NaN is equal to nothing.
TEST_P(LiquidGuardTable, GivesZeroNeverNanOrInfinity) { EXPECT_EQ(GetParam().value, 0.0) << GetParam().what; }

// Each row makes a divisor zero or, for one diameter, negative. The friction derivative appears
// twice because its two overloads, with and without the fifth power of the bore, are separate
// entry points and each needs its own guard.
INSTANTIATE_TEST_SUITE_P(
    BadArguments, LiquidGuardTable,
    ::testing::Values(
        GuardCase{"velocity, zero diameter", CalcVelocity_ms(1.0, 0.0, 1.0)},
        GuardCase{"velocity, negative diameter", CalcVelocity_ms(1.0, -0.1, 1.0)},
        GuardCase{"flow, zero diameter", CalcFlowFromVelocity_m3s(1.0, 0.0, 1.0)},
        GuardCase{"flow, zero flow factor", CalcFlowFromVelocity_m3s(1.0, 0.1, 0.0)},
        GuardCase{"Reynolds, zero viscosity", CalcReynoldsNumber(1.0, 0.1, 0.0, 998.0, 1.0)},
        GuardCase{"Reynolds, zero flow factor", CalcReynoldsNumber(1.0, 0.1, 1.0, 998.0, 0.0)},
        GuardCase{"friction loss, zero diameter", CalcFrictionLoss_mHd_Fluid(0.02, 100.0, 0.0, 1.0)},
        GuardCase{"friction derivative, zero diameter", CalcFrictionLoss_Bar_DifferentialQkgs(1, 1, 0, 0.02, 998)},
        GuardCase{"friction derivative, zero density", CalcFrictionLoss_Bar_DifferentialQkgs(1, 1, 0.1, 0.02, 0)},
        GuardCase{"friction derivative with D^5, zero diameter",
                  CalcFrictionLoss_Bar_DifferentialQkgs(1, 1, 0, 0, 0.02, 998)},
        GuardCase{"friction derivative with D^5, zero density",
                  CalcFrictionLoss_Bar_DifferentialQkgs(1, 1, 0.1, 1e-5, 0.02, 0)},
        GuardCase{"K coefficient, zero diameter", CalcKLossQuadraticCoeff(0.5, 0.0)},
        GuardCase{"quadratic derivative, zero density", CalcQuadraticLoss_Bar_DifferentialQkgs(1.0, 10.0, 0.0)}));

// The equality is exact, so the shorter overload has to form the power just as std::pow(diameter,
// 5.0) does. Five multiplications could round differently in the last bit. The flows include zero
// and a reverse flow.
TEST(LiquidFlow, FrictionDerivativeWithTheBoresFifthPowerGivenIsTheSameValue) {
  for (const double diameter : {0.0125, 0.08, 0.1023, 0.3, 1.2}) {
    for (const double flow : {-7.5, 0.0, 1e-9, 2.0, 350.0}) {
      SCOPED_TRACE(diameter);
      SCOPED_TRACE(flow);
      EXPECT_EQ(CalcFrictionLoss_Bar_DifferentialQkgs(flow, 123.4, diameter, 0.0187, 998.2),
                CalcFrictionLoss_Bar_DifferentialQkgs(flow, 123.4, diameter, std::pow(diameter, 5.0), 0.0187, 998.2));
    }
  }
}

// The slope of the friction loss with the friction factor following the
// flow, against a central difference of the loss itself (each flow's
// friction factor from CalcFrictionFactor), inside each band of Reynolds
// numbers: water 998 kg/m³ at 1.002 cP in 100 m of pipe.
struct FlowSlopeCase {
  // Also becomes the name of the test, so it must stay unique within the table.
  const char* what;
  double Re;
  double Diameter_m;
  double Roughness_m;
};

class FrictionFlowSlopeTable : public ::testing::TestWithParam<FlowSlopeCase> {};

// Works out the friction factor anew for the flow it is given, so a difference of two results
// includes the change of the factor. The kg/s are divided by 998 to get m³/s, and the head in
// metres x density x g / 1e5 is the loss in bar.
double FrictionLossBar(double flow_kgs, double diameter, double roughness) {
  const double v = CalcVelocity_ms(flow_kgs / 998.0, diameter, 1.0);
  const double f = CalcFrictionFactor(CalcReynoldsNumber(v, diameter, 1.002, 998.0, 1.0), diameter, roughness);
  return CalcFrictionLoss_mHd_Fluid(f, 100.0, diameter, v) * 998.0 * kGravity_ms2 / 1e5;
}

TEST_P(FrictionFlowSlopeTable, IsTheDerivativeOfTheLoss) {
  const FlowSlopeCase& c = GetParam();
  const double area = std::numbers::pi * c.Diameter_m * c.Diameter_m / 4;
  // Solves Re = flow x D / (area x viscosity) for the flow. A Reynolds number of 1000 in 100 mm
  // gives about 0.0787 kg/s.
  const double flow = c.Re * area * 1.002e-3 / c.Diameter_m;  // kg/s at that Reynolds number
  const double v = CalcVelocity_ms(flow / 998.0, c.Diameter_m, 1.0);
  const double re = CalcReynoldsNumber(v, c.Diameter_m, 1.002, 998.0, 1.0);
  // Confirms that the flow lands on the intended Reynolds number, since the band it falls in
  // decides which slope formula is being tested.
  ExpectRelative(c.Re, re, 1e-12);
  const double f = CalcFrictionFactor(re, c.Diameter_m, c.Roughness_m);
  const double slope = CalcFrictionLoss_Bar_FlowDifferentialQkgs(flow, 100.0, c.Diameter_m, std::pow(c.Diameter_m, 5.0),
                                                                 1.002, 998.0, re, f, c.Roughness_m / c.Diameter_m);
  // A millionth of the flow moves a Reynolds number of 2250 by about 0.002, so both sides of the
  // difference stay in the same band.
  const double h = flow * 1e-6;
  const double difference = (FrictionLossBar(flow + h, c.Diameter_m, c.Roughness_m) -
                             FrictionLossBar(flow - h, c.Diameter_m, c.Roughness_m)) /
                            (2 * h);
  ExpectRelative(difference, slope, 1e-6);
  // The loss is odd in the flow, its slope even.
  EXPECT_EQ(slope, CalcFrictionLoss_Bar_FlowDifferentialQkgs(-flow, 100.0, c.Diameter_m, std::pow(c.Diameter_m, 5.0),
                                                             1.002, 998.0, re, f, c.Roughness_m / c.Diameter_m));
}

// No row sits at 2300 or 3500. The factor jumps there, and a difference taken across a jump would
// give the jump divided by the tiny step and not a slope.
INSTANTIATE_TEST_SUITE_P(Bands, FrictionFlowSlopeTable,
                         ::testing::Values(FlowSlopeCase{"laminar", 1000.0, 0.1, 45e-6},
                                           FlowSlopeCase{"laminar near 2300", 2250.0, 0.05, 0},
                                           FlowSlopeCase{"critical band", 2900.0, 0.1, 45e-6},
                                           FlowSlopeCase{"critical band near 3500", 3450.0, 0.2, 45e-6},
                                           FlowSlopeCase{"turbulent above 3500", 3600.0, 0.1, 45e-6},
                                           FlowSlopeCase{"turbulent", 1e5, 0.1, 45e-6},
                                           FlowSlopeCase{"turbulent smooth", 1e5, 0.1, 0},
                                           FlowSlopeCase{"turbulent rough", 1e6, 0.05, 0.5e-3}),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter name, so "laminar near 2300" becomes "laminar_near_2300".
                           std::string name = info.param.what;
                           for (char& ch : name) {
                             // The cast is needed because std::isalnum is undefined for a negative
                             // char.
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

// Without flow the Reynolds number and the factor are both passed as 0, and 64/Re has no value.
// The slope still has a finite limit there, because laminar loss is proportional to flow.
TEST(LiquidFlow, FrictionSlopeFollowingTheFlowAtNoFlowIsTheLaminarOne) {
  // 32 μ L / (ρ D² A 1e5) for 100 m of 100 mm at 1.002 cP and 998 kg/m³.
  const double area = std::numbers::pi * 0.01 / 4;
  // The bare 0.01 is the square of the 0.1 m bore. The result is about 4.09e-4 bar per kg/s.
  const double laminar = 32 * 1.002e-3 * 100.0 / (998.0 * 0.01 * area * 1e5);
  ExpectRelative(laminar, CalcFrictionLoss_Bar_FlowDifferentialQkgs(0, 100.0, 0.1, 1e-5, 1.002, 998.0, 0, 0, 0));
  // Half the slope with the laminar friction factor held fixed.
  const double flow = 0.05;
  // This flow has a Reynolds number of about 635, well inside the laminar range.
  const double re = CalcReynoldsNumber(CalcVelocity_ms(flow / 998.0, 0.1, 1.0), 0.1, 1.002, 998.0, 1.0);
  // With a fixed factor the loss goes as k Q² and its slope is 2 k Q. With 64/Re the factor falls
  // as the flow rises, the loss is linear and the slope is just loss over flow, k Q.
  ExpectRelative(CalcFrictionLoss_Bar_DifferentialQkgs(flow, 100.0, 0.1, 64 / re, 998.0) / 2, laminar);
  // A zero bore, and on the next line a zero density, give exactly 0 in place of a division by
  // zero.
  EXPECT_EQ(CalcFrictionLoss_Bar_FlowDifferentialQkgs(1, 100.0, 0, 0, 1.002, 998.0, 1e5, 0.02, 0), 0.0);
  EXPECT_EQ(CalcFrictionLoss_Bar_FlowDifferentialQkgs(1, 100.0, 0.1, 1e-5, 1.002, 0, 1e5, 0.02, 0), 0.0);
}

// The elasticity is d ln f / d ln Re. Laminar flow, f = 64/Re, gives -1. The critical band gives
// Re/(Re - 1500), so 2900 yields 2900/1400, about 2.07. The limits belong to the lower band: 2300
// is still laminar and 3500 still gives 3500/2000 = 1.75.
TEST(LiquidFlow, FrictionFactorReynoldsElasticityInEachBand) {
  EXPECT_EQ(CalcFrictionFactorReynoldsElasticity(1000, 0.064, 0), -1.0);
  EXPECT_EQ(CalcFrictionFactorReynoldsElasticity(2300, 64.0 / 2300, 0), -1.0);
  ExpectRelative(2900.0 / 1400.0, CalcFrictionFactorReynoldsElasticity(2900, 0.0466667, 0));
  ExpectRelative(3500.0 / 2000.0, CalcFrictionFactorReynoldsElasticity(3500, 2000.0 / 30000, 0));
  // Colebrook-White: d ln f / d ln Re by a central difference of the factor.
  for (const double relative : {0.0, 4.5e-4, 0.01}) {
    for (const double re : {4000.0, 1e5, 1e7}) {
      // With a bore of 1 m the roughness in metres equals the relative roughness, so one number
      // serves both functions.
      const double f = CalcFrictionFactor(re, 1.0, relative);
      // The Reynolds number is multiplied and divided by the same 1.0001, which makes equal steps
      // in its logarithm. The lowest point, 4000/1.0001, is still above 3500, so both samples are
      // turbulent.
      const double difference = (std::log(CalcFrictionFactor(re * 1.0001, 1.0, relative)) -
                                 std::log(CalcFrictionFactor(re / 1.0001, 1.0, relative))) /
                                (2 * std::log(1.0001));
      EXPECT_NEAR(CalcFrictionFactorReynoldsElasticity(re, f, relative), difference, 1e-6) << re << " " << relative;
    }
  }
  // A zero Reynolds number or a zero factor has no logarithm to differentiate; both give 0.
  EXPECT_EQ(CalcFrictionFactorReynoldsElasticity(0, 0, 0), 0.0);
  EXPECT_EQ(CalcFrictionFactorReynoldsElasticity(1e5, 0, 0), 0.0);
}

TEST(LiquidFlow, FrictionFactorsStayFiniteForNonsenseGeometry) {
  // Zero diameter: the relative roughness counts as 0.
  EXPECT_GT(CalcFrictionFactorExplicit(1e5, 0.0, 45e-6), 0.0);
  EXPECT_TRUE(std::isfinite(CalcFrictionFactor(1e5, 0.0, 45e-6)));
  // e/D of 3.7 makes the Haaland logarithm vanish.
  EXPECT_TRUE(std::isfinite(CalcFrictionFactorExplicit(1e9, 0.1, 0.37)));
  // At this Reynolds number the Haaland term 6.9/Re is only 6.9e-9, so the argument of its
  // logarithm is barely above 1 and the factor is huge. The test asks only that it stays finite,
  // not for a particular value.
  EXPECT_TRUE(std::isfinite(CalcFrictionFactor(1e9, 0.1, 0.37)));
  // A negative roughness leaves the Colebrook logarithm without a value: the Haaland value stands.
  EXPECT_EQ(CalcFrictionFactor(1e5, 0.1, -0.5), CalcFrictionFactorExplicit(1e5, 0.1, -0.5));
}

// Shared by two tables that differ in tolerance. The order is expected, then actual, the reverse
// of OverflowCase below.
struct LossCase {
  const char* what;
  double expected;
  double actual;
};

class LiquidLossTable : public ::testing::TestWithParam<LossCase> {};

TEST_P(LiquidLossTable, MatchesIndependentValue) {
  SCOPED_TRACE(GetParam().what);
  ExpectRelative(GetParam().expected, GetParam().actual);
}

// The signs are the point of many rows. A loss follows the direction of flow, the friction
// derivative does not, and the quadratic derivative does. Of the power functions only the signed
// one turns negative. As a worked row, 0.05 m³/s x 998 x 9.80665 x 40 m / 1000 is 19.574 kW.
INSTANTIATE_TEST_SUITE_P(
    Losses, LiquidLossTable,
    ::testing::Values(
        LossCase{"K loss, K 0.5 at 2 m/s", 0.10197162129779283, CalcKLoss_mHd_Fluid(0.5, 2.0)},
        LossCase{"K loss, reverse flow", -0.10197162129779283, CalcKLoss_mHd_Fluid(0.5, -2.0)},
        LossCase{"friction derivative, 2 kg/s", 0.009914475791655358,
                 CalcFrictionLoss_Bar_DifferentialQkgs(2.0, 50.0, 0.08, 0.02, 998.0)},
        LossCase{"friction derivative, -2 kg/s (never negative)", 0.009914475791655358,
                 CalcFrictionLoss_Bar_DifferentialQkgs(-2.0, 50.0, 0.08, 0.02, 998.0)},
        LossCase{"friction derivative with D^5 given, -2 kg/s", 0.009914475791655358,
                 CalcFrictionLoss_Bar_DifferentialQkgs(-2.0, 50.0, 0.08, std::pow(0.08, 5.0), 0.02, 998.0)},
        LossCase{"K quadratic coefficient, K 0.9 in 80 mm", 1816.1517248122134, CalcKLossQuadraticCoeff(0.9, 0.08)},
        LossCase{"quadratic derivative keeps the sign of Q", -0.0010707633854987791,
                 CalcQuadraticLoss_Bar_DifferentialQkgs(-3.0, 1816.1517248122134, 998.0)},
        LossCase{"hydraulic power, kW", 19.5740734, CalcHydraulicPower_kW(0.05, 998.0, 40.0)},
        LossCase{"hydraulic power, kW, never negative", 19.5740734, CalcHydraulicPower_kW(-0.05, 998.0, 40.0)},
        LossCase{"hydraulic power, signed", -19.5740734, CalcHydraulicPowerSigned_kW(-0.05, 998.0, 40.0)},
        LossCase{"hydraulic power, HP", 26.24926381242642, CalcHydraulicPower_HP(-0.05, 998.0, 40.0)}));

// A K that overflows, from a flow coefficient too small for its bore or a K
// loss beyond the largest number, is given as it is and never as no loss;
// a flow coefficient so large that K underflows gives a K of 0.
struct OverflowCase {
  const char* what;
  double value;
  double expected;
};

class LiquidOverflowTable : public ::testing::TestWithParam<OverflowCase> {};

// Compares directly and not through ExpectRelative, where infinity minus infinity would be NaN and
// fail even a correct result.
TEST_P(LiquidOverflowTable, IsNeverReadAsZero) { EXPECT_EQ(GetParam().value, GetParam().expected) << GetParam().what; }

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// K goes with the inverse square of the flow coefficient. Squaring 1e-200 underflows to zero and
// 1e-160 squared is about 1e-320, so K passes the largest double either way. For the K loss, 1e308
// x 100 / 19.6 is about 5e308, also too large, and the sign of the velocity is kept. At the other
// end, 1e300 leaves a K near 1e-595, which is 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, LiquidOverflowTable,
    ::testing::Values(
        OverflowCase{"Kv of 1e-200 in 100 mm", CalcKFromKv(1e-200, 0.1), kInfinity},
        OverflowCase{"Cv of 1e-160 in 100 mm", CalcKFromKv(1e-160 * 0.86497767, 0.1), kInfinity},
        OverflowCase{"sprinkler K of 1e-300 US gpm/psi½", CalcKFromSprinklerKimperial(1e-300, 0.1), kInfinity},
        OverflowCase{"sprinkler K of 1e-300 l/min/bar½", CalcKFromSprinklerKmetric(1e-300, 0.1), kInfinity},
        OverflowCase{"K loss of K 1e308 at 10 m/s", CalcKLoss_mHd_Fluid(1e308, 10.0), kInfinity},
        OverflowCase{"K loss of K 1e308 at -10 m/s", CalcKLoss_mHd_Fluid(1e308, -10.0), -kInfinity},
        OverflowCase{"Kv of 1e300 in 100 mm", CalcKFromKv(1e300, 0.1), 0.0}));

class FlowCoefficientTable : public ::testing::TestWithParam<LossCase> {};

// A tighter tolerance than the losses above. Multiplying a Cv by 0.86497767 makes it a Kv, and
// since K goes with the inverse square, the same figure of 10 read as Cv gives a K 1.337 times
// larger. A coefficient of exactly 0 gives a K of 0, unlike the tiny ones in the overflow table,
// which give infinity.
TEST_P(FlowCoefficientTable, MatchesIndependentValue) {
  SCOPED_TRACE(GetParam().what);
  ExpectRelative(GetParam().expected, GetParam().actual, 1e-12);
}

// K = h 2g / v² with h the head of 1 bar (or 1 psi) of water of 998 kg/m³ and v
// the velocity of the coefficient's flow through the bore.
INSTANTIATE_TEST_SUITE_P(
    Coefficients, FlowCoefficientTable,
    ::testing::Values(
        LossCase{"Kv 10 in 50 mm", 100.13000457017009, CalcKFromKv(10.0, 0.05)},
        LossCase{"Cv 10 in 50 mm, passed as Kv", 133.830297688911, CalcKFromKv(10.0 * 0.86497767, 0.05)},
        LossCase{"sprinkler K 5.6 US gpm/psi½ in 25 mm", 26.672173250839137, CalcKFromSprinklerKimperial(5.6, 0.025)},
        LossCase{"sprinkler K 80 l/min/bar½ in 25 mm", 27.16200210779354, CalcKFromSprinklerKmetric(80.0, 0.025)},
        LossCase{"Kv, no bore", 0.0, CalcKFromKv(10.0, 0.0)}, LossCase{"Kv of 0", 0.0, CalcKFromKv(0.0, 0.05)},
        LossCase{"sprinkler, no bore", 0.0, CalcKFromSprinklerKmetric(80.0, -1.0)},
        // 4 in schedule 40 steel: OD 114.3 mm, ID 102.3 mm, 0.2836 lb/in³.
        LossCase{"wall weight", 16.025087034637632, CalcPipeWeightPerLength(0.1023, 0.1143, 0.2836)},
        LossCase{"material density from weight", 0.2836,
                 CalcMaterialDensityFromWeightPerLength(0.1023, 0.1143, 16.025087034637632)},
        LossCase{"material density, no wall", 0.0, CalcMaterialDensityFromWeightPerLength(0.1143, 0.1143, 16.0)}));

// The function fits loss = coefficient x flow^exponent, with the flow in kg/s and the loss in bar.
// The curve must pass through the Darcy loss at 0.8 of the given flow, here 16 kg/s.
TEST(LiquidFlow, PipeLossCoefficientReproducesTheDarcyLossAtTheLowerFlow) {
  // 20 kg/s of water in a 0.1 m steel pipe, 100 m.
  const double q = 20.0, rho = 998.0, d = 0.1, e = 45e-6, l = 100.0, mu = 1.002;
  double coeff = 0.0, exponent = 0.0;
  CalcPipeLossCoeffAndExponent_Bar(coeff, exponent, l, q, d, e, mu, rho, 1.0);
  // Fully rough flow would give 2 and laminar flow 1; this turbulent pipe falls a little short of
  // 2.
  EXPECT_GT(exponent, 1.8);
  EXPECT_LT(exponent, 2.0);
  // The velocity and the friction factor are both taken at the reduced flow. Using the factor of
  // the full 20 kg/s would miss the fitted curve.
  const double v = CalcVelocity_ms(0.8 * q / rho, d, 1.0);
  const double f = CalcFrictionFactor(CalcReynoldsNumber(v, d, mu, rho, 1.0), d, e);
  const double darcy_bar = CalcFrictionLoss_mHd_Fluid(f, l, d, v) * rho * kGravity_ms2 / 1e5;
  ExpectRelative(darcy_bar, coeff * std::pow(0.8 * q, exponent), 1e-12);
  // The same coefficient for the reverse flow.
  double reverseCoeff = 0.0, reverseExponent = 0.0;
  CalcPipeLossCoeffAndExponent_Bar(reverseCoeff, reverseExponent, l, -q, d, e, mu, rho, 1.0);
  ExpectRelative(coeff, reverseCoeff, 1e-12);
  ExpectRelative(exponent, reverseExponent, 1e-12);
}

TEST(LiquidFlow, PipeLossExponentIsOneInLaminarFlowAndTwoWithoutFlow) {
  // Both outputs start at -1, so the zero coefficients and the exponents of 2 expected below must
  // have been written by the calls.
  double coeff = -1.0, exponent = -1.0;
  // 0.001 kg/s of a 100 cP oil in 50 mm: Re far below 2300.
  CalcPipeLossCoeffAndExponent_Bar(coeff, exponent, 10.0, 0.001, 0.05, 45e-6, 100.0, 900.0, 1.0);
  // Laminar loss is proportional to flow, hence an exponent of 1. The Reynolds number here is
  // about 0.25.
  EXPECT_NEAR(exponent, 1.0, 1e-12);
  EXPECT_GT(coeff, 0.0);
  // Without flow there are no losses to fit a curve to. The pair 0 and 2 is still usable, as 0 x
  // flow² is no loss. A zero bore gives the same pair.
  CalcPipeLossCoeffAndExponent_Bar(coeff, exponent, 10.0, 0.0, 0.05, 45e-6, 100.0, 900.0, 1.0);
  EXPECT_EQ(coeff, 0.0);
  EXPECT_EQ(exponent, 2.0);
  CalcPipeLossCoeffAndExponent_Bar(coeff, exponent, 10.0, 1.0, 0.0, 45e-6, 100.0, 900.0, 1.0);
  EXPECT_EQ(coeff, 0.0);
  EXPECT_EQ(exponent, 2.0);
}

// The bore of 1 m makes the relative roughness 1e-4. The first check pins Colebrook to a band
// around 0.0185, so the second, a ratio within 3 percent, cannot pass with both formulas wrong by
// the same amount.
TEST(LiquidFlow, ColebrookAndHaalandAgreeWithinAFewPercent) {
  const double colebrook = CalcFrictionFactor(1e5, 1.0, 1e-4);
  EXPECT_NEAR(colebrook, 0.0185, 0.0005);
  EXPECT_NEAR(CalcFrictionFactorExplicit(1e5, 1.0, 1e-4) / colebrook, 1.0, 0.03);
}

}  // namespace
}  // namespace corvane
