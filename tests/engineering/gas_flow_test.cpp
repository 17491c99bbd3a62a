/*
 * Checks the gas pipe equations against independently computed numbers, and against rules that
 * need no numbers, such as mirrored flow for exchanged ends. A shared sample pipe carries the long
 * argument lists, so a test changes only the quantity it studies. Flow results are fed to the
 * pressure drop solvers, which must return the pressures the flow was computed from. Two value
 * tables drive the parameterised tests, one for the pipe equations and one for gas properties and
 * losses; the remaining tests cover batched evaluation, choking, compressibility models, pressure
 * ordering and guard values.
 */
#include "engineering/gas_flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "engineering/liquid_flow.h"
#include "engineering/units.h"

namespace corvane {
namespace {

// Expected values were computed independently with python3 plain float math
// from the stated equations (SI forms: P in kPa, L in km, D in mm, Q in
// m³/day at the base conditions, turned into kg/s by the standard density).

using M = TMethodOfCalculationCompressible;

// The allowance scales with the expected value: for 3.97 kg/s the default permits about 4e-9 kg/s.
// The added 1e-15 keeps it above zero when the expected value is 0.
void ExpectGasRelative(double expected, double actual, double tolerance = 1e-9) {
  EXPECT_NEAR(actual, expected, std::fabs(expected) * tolerance + 1e-15) << "expected " << expected;
}

// One pipe for every equation: natural gas of 0.8 kg/m³ at 0 bar g over
// 1.01325 bar a and 15 °C (specific gravity 0.65306), 5 km of 200 mm pipe,
// 10 bar g in, 6 bar g out, Z 0.95, f 0.015, E 0.95, 0.011 cP, base
// conditions 15 °C and 101325 Pa.
struct TTestPipe {
  double stdTemperature_K = 288.15;
  double stdPressure_Pa_a = 101325.0;
  double efficiency = 0.95;
  double start_bar_g = 10.0;
  double end_bar_g = 6.0;
  double atmosphere_bar_a = 1.01325;
  double length_m = 5000.0;
  double diameter_m = 0.2;
  double roughness_m = 45e-6;
  double frictionFactor = 0.015;
  // Divided by the 1.225 kg/m³ that gives gravity 1 in the property table, this yields the 0.65306
  // stated above.
  double fluidDensity = 0.8;
  double fluidPressure_bar_g = 0.0;
  double fluidAtmosphere_bar_a = 1.01325;
  double fluidTemperature_K = 288.15;
  double viscosity_cP = 0.011;
  double z = 0.95;

  // Takes both end pressures as arguments so that a test can exchange or shift them while
  // everything else stays the same. Z goes in directly here; choosing it from a model is tested
  // separately through the wrappers.
  double Flow(M method, double start, double end) const {
    return CalcGasPipeMassFlow_kgs_ForZ(method, stdTemperature_K, stdPressure_Pa_a, efficiency, start, end,
                                        atmosphere_bar_a, length_m, diameter_m, roughness_m, frictionFactor,
                                        fluidDensity, fluidPressure_bar_g, fluidAtmosphere_bar_a, fluidTemperature_K,
                                        viscosity_cP, z);
  }
  double Flow(M method) const { return Flow(method, start_bar_g, end_bar_g); }
  // Holds the start pressure and ignores end_bar_g. The result is start minus end, so the flow
  // that belongs to 10 and 6 bar g must give 4 bar.
  double DropFromStart(M method, double flow) const {
    return CalcGasPipePressureDropFromStartForZ_Bar(method, stdTemperature_K, stdPressure_Pa_a, efficiency, start_bar_g,
                                                    flow, atmosphere_bar_a, length_m, diameter_m, roughness_m,
                                                    frictionFactor, fluidDensity, fluidPressure_bar_g,
                                                    fluidAtmosphere_bar_a, fluidTemperature_K, viscosity_cP, z);
  }
  // Holds the end pressure and ignores start_bar_g. The sign convention is the same as in
  // DropFromStart, so both give 4 bar for the same flow.
  double DropFromEnd(M method, double flow) const {
    return CalcGasPipePressureDropFromEndForZ_Bar(method, stdTemperature_K, stdPressure_Pa_a, efficiency, end_bar_g,
                                                  flow, atmosphere_bar_a, length_m, diameter_m, roughness_m,
                                                  frictionFactor, fluidDensity, fluidPressure_bar_g,
                                                  fluidAtmosphere_bar_a, fluidTemperature_K, viscosity_cP, z);
  }
};

// Roughness is part of the case so that one equation can appear twice with a different friction
// regime governing.
struct EquationCase {
  M method;
  double roughness_m;
  double expectedFlow_kgs;
};

class GasEquationTable : public ::testing::TestWithParam<EquationCase> {
 protected:
  TTestPipe PipeOf(const EquationCase& c) const {
    TTestPipe pipe;
    pipe.roughness_m = c.roughness_m;
    return pipe;
  }
};

TEST_P(GasEquationTable, FlowMatchesIndependentValue) {
  const EquationCase& c = GetParam();
  ExpectGasRelative(c.expectedFlow_kgs, PipeOf(c).Flow(c.method));
}

// Exact equality is intended. It holds when the pressures are put in order first and only the sign
// is flipped afterwards; evaluating the reversed case by another path could differ in the last
// bits.
TEST_P(GasEquationTable, ExchangingTheEndsExactlyNegatesTheFlow) {
  const EquationCase& c = GetParam();
  const TTestPipe pipe = PipeOf(c);
  EXPECT_EQ(pipe.Flow(c.method, pipe.end_bar_g, pipe.start_bar_g), -pipe.Flow(c.method));
}

TEST_P(GasEquationTable, EqualEndPressuresGiveNoFlow) {
  const EquationCase& c = GetParam();
  EXPECT_EQ(PipeOf(c).Flow(c.method, 7.5, 7.5), 0.0);
}

// The solvers get the independent flow from the table, not the flow computed by the code under
// test, so an error shared by a flow function and its inverse cannot cancel out. 10 minus 6 bar g
// gives the 4 bar.
TEST_P(GasEquationTable, PressureDropSolversRecoverTheEndPressures) {
  const EquationCase& c = GetParam();
  const TTestPipe pipe = PipeOf(c);
  EXPECT_NEAR(pipe.DropFromStart(c.method, c.expectedFlow_kgs), 4.0, 1e-7);
  EXPECT_NEAR(pipe.DropFromEnd(c.method, c.expectedFlow_kgs), 4.0, 1e-7);
}

// The two equalities alone would also pass if both drops were zero, because 0.0 equals -0.0. The
// last check rules that out by pinning the size and the sign.
TEST_P(GasEquationTable, NegativeFlowGivesTheNegatedDrop) {
  const EquationCase& c = GetParam();
  const TTestPipe pipe = PipeOf(c);
  EXPECT_EQ(pipe.DropFromStart(c.method, -c.expectedFlow_kgs), -pipe.DropFromStart(c.method, c.expectedFlow_kgs));
  EXPECT_EQ(pipe.DropFromEnd(c.method, -c.expectedFlow_kgs), -pipe.DropFromEnd(c.method, c.expectedFlow_kgs));
  EXPECT_NEAR(pipe.DropFromStart(c.method, -c.expectedFlow_kgs), -4.0, 1e-7);
}

// With 1.01325 bar a outside, -1.5 and -5 bar g are -0.48675 and -3.98675 bar a. Both must be
// raised to the same small positive pressure, so the two flows agree exactly and still run
// forward.
TEST_P(GasEquationTable, AnEndBelowZeroAbsoluteCountsAsAlmostVacuum) {
  const EquationCase& c = GetParam();
  const TTestPipe pipe = PipeOf(c);
  EXPECT_EQ(pipe.Flow(c.method, pipe.start_bar_g, -1.5), pipe.Flow(c.method, pipe.start_bar_g, -5.0));
  EXPECT_GT(pipe.Flow(c.method, pipe.start_bar_g, -1.5), 0.0);
}

// Seven equations fill eight rows because AGA is listed at two roughnesses, one for each branch of
// its transmission factor.
INSTANTIATE_TEST_SUITE_P(SevenEquations, GasEquationTable,
                         ::testing::Values(
                             //           method                               roughness  flow, kg/s
                             EquationCase{M::CompleteIsothermalFlowEquation, 45e-6, 3.9666400919577756},
                             EquationCase{M::GeneralIsothermalFlowEquation, 45e-6, 3.9703742415577516},
                             EquationCase{M::WeymouthIsothermalFlowEquation, 45e-6, 3.644847258285608},
                             EquationCase{M::PanhandleAIsomthermalFlowEquation, 45e-6, 4.723319861472224},
                             EquationCase{M::PanhandleBIsomthermalFlowEquation, 45e-6, 5.110844106058248},
                             // Rough pipe: the fully turbulent factor governs; smoother: the partially turbulent one.
                             EquationCase{M::AGAIsothermalFlowEquation, 45e-6, 4.100243515586922},
                             EquationCase{M::AGAIsothermalFlowEquation, 5e-6, 4.597462802070047},
                             EquationCase{M::IGTIsothermalFlowEquation, 45e-6, 4.599683550365071}));

TEST(GasFlow, WeymouthWorkedExample) {
  // 14 in schedule 20 steel pipe (13.376 in bore), 100 miles, 1300 psia in,
  // 300 psia out, 40 °F, gas gravity 0.6943, Z 1, E 1, base 60 °F and
  // 14.696 psia: 105.1 million standard cubic feet a day (Menon, Gas Pipeline
  // Hydraulics, Weymouth equation example).
  const double atmosphere = 1.01325;
  const double diameter = ConvertUnit(unt_inch, unt_m, 13.376);
  const double length = ConvertUnit(unt_mile, unt_m, 100.0);
  const double start = ConvertPressureUnit(unt_Psi_A, unt_Bar_G, 1300.0, atmosphere, 0.0);
  const double end = ConvertPressureUnit(unt_Psi_A, unt_Bar_G, 300.0, atmosphere, 0.0);
  // 40 °F is about 277.59 K. The next step scales the density of air at 288.15 K to this
  // temperature, giving about 0.883 kg/m³ for the gas.
  const double temperature = ConvertUnit(unt_degrees_F, unt_degrees_K, 40.0);
  // Reference density at the flowing temperature and 1.01325 bar a that gives gravity 0.6943.
  const double density = 0.6943 * 1.225 * 288.15 / temperature;
  // Stops the test here if the gravity is off, since the published result only applies to this
  // gas.
  ASSERT_NEAR(CalcGasSpecificGravity(density, 0.0, atmosphere, temperature), 0.6943, 1e-12);
  const double baseTemperature = ConvertUnit(unt_degrees_F, unt_degrees_K, 60.0);
  const double basePressure_Pa = ConvertPressureUnit(unt_Psi_A, unt_Pa_A, 14.696, atmosphere, 0.0);

  const double flow = CalcGasFlowWeymouth_kgs(baseTemperature, basePressure_Pa, 1.0, start, end, atmosphere, length,
                                              diameter, density, 0.0, atmosphere, temperature, 1.0);
  // The equation returns mass flow, while the published figure is a volume at base conditions, so
  // the density must be taken at 60 °F and 14.696 psia. The base pressure goes back to gauge
  // because CalcGasDensity adds the atmosphere itself.
  const double baseDensity =
      CalcGasDensity(density, 0.0, atmosphere, temperature, atmosphere,
                     ConvertPressureUnit(unt_Pa_A, unt_Bar_G, basePressure_Pa, atmosphere, 0.0), baseTemperature);
  // kg/s over kg/m³ gives m³/s; 86400 makes it a day's volume, the division by the size of a cubic
  // foot in m³ makes it ft³, and 1e6 makes it millions.
  const double mmscfd = flow / baseDensity * 86400.0 / ConvertUnit(unt_ft3, unt_m3, 1.0) / 1e6;
  // The published value has four digits, so 0.1 %, or about 0.105, is as close as the comparison
  // can usefully be.
  EXPECT_NEAR(mmscfd, 105.1, 105.1 * 0.001);
}

TEST(GasFlow, CompleteIsothermalMirrorUsesTheUpstreamState) {
  TTestPipe pipe;
  const M method = M::CompleteIsothermalFlowEquation;
  // The pairs cover an ordinary drop, an end below atmospheric but above vacuum (-0.5 bar g is
  // 0.51325 bar a), and a small difference at high pressure.
  for (const auto& [high, low] : {std::pair{10.0, 6.0}, std::pair{3.0, -0.5}, std::pair{45.0, 44.9}}) {
    const double forward = pipe.Flow(method, high, low);
    const double backward = pipe.Flow(method, low, high);
    EXPECT_GT(forward, 0.0);
    EXPECT_EQ(backward, -forward) << high << " / " << low;
  }
  ExpectGasRelative(-3.9666400919577756, pipe.Flow(method, 6.0, 10.0));
}

// Comparing bits is stricter than == on doubles: it tells 0.0 from -0.0, and it lets identical
// NaNs match. Copying with memcpy reads the representation without breaking the aliasing rules.
std::uint64_t BitsOf(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The pipes worked out together give each pipe the bits of the equation
// worked out alone, in the plain case and at every edge of it: ends at or
// below 0 bar a, equal ends, no bore, no reference pressure, Z of 1 and
// other, and an odd count (the last pipe alone in its pair).
TEST(GasFlow, CompleteIsothermalPipesTogetherGiveEachPipesOwnBits) {
  // The fixed seed gives the engine the same sequence on each run, so a reported pipe index can be
  // reproduced.
  std::mt19937_64 random(17);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double atmosphere = 1.01325;
  // The counts leave different remainders when pipes are taken in groups: 1 and 3 are odd, 6 is
  // one four and one pair, and 301 is 75 fours and a single pipe.
  for (const std::size_t count : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{6}, std::size_t{301}}) {
    // The first pass keeps Z at 1 for each pipe; the second mixes other values in, so neighbours
    // worked out together need different Z.
    for (const bool mixedZ : {false, true}) {
      struct TCase {
        double length, diameter, friction, density, reference, z, start, end;
      };
      std::vector<TCase> cases;
      TCompleteIsothermalPipes pipes;
      for (std::size_t i = 0; i < count; ++i) {
        // Braced initialisers are evaluated left to right, so the random draws land in a fixed
        // order. Pressures run from -1 to 59 bar g, which is above 0 bar a; states at or below it
        // come only from the switch.
        TCase c{10 + 5000 * unit(random), 0.02 + 0.5 * unit(random), 0.005 + 0.05 * unit(random),
                0.5 + 2 * unit(random),   2 * unit(random),          1.0,
                -1 + 60 * unit(random),   -1 + 60 * unit(random)};
        if (mixedZ && i % 3 == 1) c.z = 0.8 + 0.2 * unit(random);
        // Indices with remainder 0, 8, 9 or 10 stay plain. As 11 shares no factor with 2 or 4,
        // each edge case moves through the positions of a pair or a four in the long run:
        // remainder 1 hits indices 1, 12, 23 and 34, which are positions 1, 0, 3 and 2 of a four.
        // Cases 6 and 7 are reached only with 301 pipes.
        switch (i % 11) {
          case 1:
            c.end = c.start;
            break;
          case 2:
            // Exactly 0 bar a, whereas the next case lies below it.
            c.start = -atmosphere;
            break;
          case 3:
            c.end = -2.0;
            break;
          case 4:
            c.diameter = 0.0;
            break;
          case 5:
            c.reference = -atmosphere;
            break;
          case 6:
            // Ends that differ by only a few units in the last place, with the end higher, so the
            // pressures are neither equal nor in forward order.
            c.end = c.start + 1e-13;
            break;
          case 7:
            // Overwrites the Z that may just have been drawn; the pass with uniform Z leaves it at
            // 1.
            if (mixedZ) c.z = 0.0;
            break;
          default:
            break;
        }
        cases.push_back(c);
        // The constructor takes no temperature, while the single equation below is given 288.0.
        // The results can match only if that temperature does not affect the flow.
        pipes.Add(TCompleteIsothermalPipe(c.length, c.diameter, c.friction, c.density, c.reference, atmosphere, c.z));
      }
      std::vector<double> start;
      std::vector<double> end;
      for (const TCase& c : cases) {
        start.push_back(c.start);
        end.push_back(c.end);
      }
      // The -1.0 filling makes an entry that is never written show up in the bit comparison.
      std::vector<double> flows(count, -1.0);
      std::vector<double> inPairs(count, -1.0);
      pipes.Flows_kgs(start.data(), end.data(), atmosphere, flows.data());
      // The first call used InFours as constructed. Switching it off takes the same pipes through
      // the other grouping, and the result must not depend on it.
      pipes.InFours = false;
      pipes.Flows_kgs(start.data(), end.data(), atmosphere, inPairs.data());
      for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(BitsOf(inPairs[i]), BitsOf(flows[i])) << "pipe " << i << " of " << count;
        const TCase& c = cases[i];
        const double alone =
            CalcGasFlowCompleteIsothermal_kgs(c.start, c.end, atmosphere, c.length, c.diameter, c.friction, c.density,
                                              c.reference, atmosphere, 288.0, c.z);
        EXPECT_EQ(BitsOf(flows[i]), BitsOf(alone)) << "pipe " << i << " of " << count;
        // A third route: the pipe read back from the collection, evaluated alone, must still hold
        // the constants it was added with.
        EXPECT_EQ(BitsOf(pipes.Pipe(i).Flow_kgs(c.start, c.end, atmosphere)), BitsOf(alone));
      }
    }
  }
}

// A negative flow must be solved as the mirror of the positive one. A search confined to positive
// drops could end at zero for it, so the forward drop is pinned to 4 bar before its negation is
// compared.
TEST(GasFlow, SignedBisectionNeverGivesZeroDropForANegativeFlow) {
  TTestPipe pipe;
  for (M method : {M::CompleteIsothermalFlowEquation, M::WeymouthIsothermalFlowEquation}) {
    const double target = pipe.Flow(method);
    const double forwardDrop = pipe.DropFromStart(method, target);
    const double reverseDrop = pipe.DropFromStart(method, -target);
    EXPECT_NEAR(forwardDrop, 4.0, 1e-7);
    EXPECT_EQ(reverseDrop, -forwardDrop);
    EXPECT_NEAR(pipe.DropFromEnd(method, -target), -4.0, 1e-7);
  }
  // Zero flow is compared with a tolerance because a bisection ends close to its root, not
  // necessarily on it.
  EXPECT_NEAR(pipe.DropFromStart(M::WeymouthIsothermalFlowEquation, 0.0), 0.0, 1e-7);
}

// 1e6 kg/s is far beyond the roughly 4 kg/s this pipe carries, so no end pressure satisfies the
// request and the solver has to return its limit.
TEST(GasFlow, StartSolverBeyondTheLargestFlowStopsAtTheCurvesEnd) {
  TTestPipe pipe;
  // The six standard-volume equations carry most with the end at 0 bar absolute.
  EXPECT_NEAR(pipe.DropFromStart(M::WeymouthIsothermalFlowEquation, 1e6), 10.0 + 1.01325, 1e-9);
  // The complete isothermal curve has a maximum before that: the solver stops there.
  const double drop = pipe.DropFromStart(M::CompleteIsothermalFlowEquation, 1e6);
  // At least 0.1 bar short of full vacuum, which proves that the solver did not simply run to 0
  // bar absolute as it does for Weymouth.
  EXPECT_LT(drop, 10.0 + 1.01325 - 0.1);
  const double peak = pipe.Flow(M::CompleteIsothermalFlowEquation, pipe.start_bar_g, pipe.start_bar_g - drop);
  double largest = 0.0;
  // Scans end pressures in steps of 1 mbar from 0.01325 bar a up to the start to find the greatest
  // flow without using the solver.
  for (double end = -1.0; end < pipe.start_bar_g; end += 0.001) {
    largest = std::max(largest, pipe.Flow(M::CompleteIsothermalFlowEquation, pipe.start_bar_g, end));
  }
  // Near a maximum the flow hardly changes with pressure, so this tight limit on the flow can hold
  // even where the end pressure itself is found less precisely.
  EXPECT_NEAR(peak, largest, largest * 1e-6);
}

// The end pressure of the complete isothermal equation's greatest flow: its
// ratio x to the start (absolute) solves 1/x² - 1 + 2 ln x = f L / D, and
// no end pressure on a fine grid gives more flow; the drop solver's stop on
// a flow beyond every other falls there too. Without friction or length
// the start itself.
TEST(GasFlow, CompleteIsothermalChokePressureIsWhereTheFlowIsGreatest) {
  TTestPipe pipe;
  const double atmosphere = pipe.atmosphere_bar_a;
  // With f 0.015 and D 0.2 m, f L / D runs through 0.075, 7.5, 375 and 37500. For 5000 m the root
  // is x of about 0.0512, so the choke lies near 0.56 bar a, or -0.45 bar g.
  for (const double length_m : {1.0, 100.0, 5000.0, 500000.0}) {
    const double choke = CalcGasFlowCompleteIsothermalChokePressure_bar_g(pipe.start_bar_g, atmosphere, length_m,
                                                                          pipe.diameter_m, pipe.frictionFactor);
    const double x = (choke + atmosphere) / (pipe.start_bar_g + atmosphere);
    // Both bounds are asserted first because the logarithm below needs a positive x, and x of 1
    // would mean no pressure drop at all.
    ASSERT_GT(x, 0.0);
    ASSERT_LT(x, 1.0);
    const double c = pipe.frictionFactor * length_m / pipe.diameter_m;
    // Flow squared is proportional to (1 - x²) / (c - 2 ln x); setting its derivative to zero
    // gives this relation, so the root is checked without a second solver.
    ExpectGasRelative(c, 1 / (x * x) - 1 + 2 * std::log(x), 1e-12);
    const auto flowTo = [&](double end_bar_g) {
      return CalcGasFlowCompleteIsothermal_kgs(pipe.start_bar_g, end_bar_g, atmosphere, length_m, pipe.diameter_m,
                                               pipe.frictionFactor, pipe.fluidDensity, pipe.fluidPressure_bar_g,
                                               pipe.fluidAtmosphere_bar_a, pipe.fluidTemperature_K, pipe.z);
    };
    const double greatest = flowTo(choke);
    for (double end = -atmosphere + 1e-3; end < pipe.start_bar_g; end += 1e-3) {
      // The slack of 1e-12 only absorbs rounding where the grid comes very close to the choke
      // pressure.
      EXPECT_LE(flowTo(end), greatest * (1 + 1e-12)) << "length " << length_m << " end " << end;
    }
  }
  // The drop solver's test of whether the flow still rises takes 0.1 % of
  // the drop.
  const double drop = pipe.DropFromStart(M::CompleteIsothermalFlowEquation, 1e6);
  EXPECT_NEAR(pipe.start_bar_g - drop,
              CalcGasFlowCompleteIsothermalChokePressure_bar_g(pipe.start_bar_g, atmosphere, pipe.length_m,
                                                               pipe.diameter_m, pipe.frictionFactor),
              1e-3 * drop);
  EXPECT_EQ(CalcGasFlowCompleteIsothermalChokePressure_bar_g(pipe.start_bar_g, atmosphere, 5000, pipe.diameter_m, 0),
            pipe.start_bar_g);
  EXPECT_EQ(CalcGasFlowCompleteIsothermalChokePressure_bar_g(pipe.start_bar_g, atmosphere, 0, pipe.diameter_m, 0.015),
            pipe.start_bar_g);
  // A start below 0 bar absolute has no valid ratio, so it is returned unchanged.
  EXPECT_EQ(CalcGasFlowCompleteIsothermalChokePressure_bar_g(-2.0, atmosphere, 5000, pipe.diameter_m, 0.015), -2.0);
}

TEST(GasFlow, ZModelsOfTheMassFlowAndDropWrappers) {
  TTestPipe p;
  const M method = M::WeymouthIsothermalFlowEquation;
  // Varies only the model and the custom Z. The wrapper should do no more than choose Z, which is
  // why its results are compared exactly with the ForZ functions.
  auto massFlow = [&](TZCompressibilityModel model, double customZ) {
    return CalcGasPipeMassFlow_kgs(method, model, p.stdTemperature_K, p.stdPressure_Pa_a, p.efficiency, p.start_bar_g,
                                   p.end_bar_g, p.atmosphere_bar_a, p.length_m, p.diameter_m, p.roughness_m,
                                   p.frictionFactor, p.fluidDensity, p.fluidPressure_bar_g, p.fluidAtmosphere_bar_a,
                                   p.fluidTemperature_K, p.viscosity_cP, customZ);
  };
  EXPECT_EQ(massFlow(TZCompressibilityModel::CustomZModel, 0.95), p.Flow(method));
  TTestPipe ideal = p;
  ideal.z = 1.0;
  // The 0.95 passed here must be ignored: the ideal gas model uses 1.
  EXPECT_EQ(massFlow(TZCompressibilityModel::IdealGasLawModel, 0.95), ideal.Flow(method));

  // CNGA: Z at the mean pressure of the two ends, for the flow and, after three
  // passes, for the drop that carries it.
  const double cngaFlow = massFlow(TZCompressibilityModel::CNGAModel, 0.0);
  TTestPipe cnga = p;
  // The mean of 10 and 6 bar g is 8.148 bar g, not the arithmetic 8. It lies above the 100 psig
  // step (about 6.895 bar g), so Z really differs from 1 here.
  cnga.z = CalcZCNGAForFluid(CalcGasMeanPressure(p.start_bar_g, p.end_bar_g, p.atmosphere_bar_a), p.atmosphere_bar_a,
                             p.fluidTemperature_K, p.fluidDensity, p.fluidPressure_bar_g, p.fluidAtmosphere_bar_a,
                             p.fluidTemperature_K);
  EXPECT_EQ(cngaFlow, cnga.Flow(method));
  const double drop = CalcGasPipePressureDropFromStart_Bar(
      method, TZCompressibilityModel::CNGAModel, p.stdTemperature_K, p.stdPressure_Pa_a, p.efficiency, p.start_bar_g,
      cngaFlow, p.atmosphere_bar_a, p.length_m, p.diameter_m, p.roughness_m, p.frictionFactor, p.fluidDensity,
      p.fluidPressure_bar_g, p.fluidAtmosphere_bar_a, p.fluidTemperature_K, p.viscosity_cP, 0.0);
  // Looser than the 1e-7 used with a fixed Z, since Z now depends on the drop being sought and is
  // refined only a fixed number of times.
  EXPECT_NEAR(drop, 4.0, 1e-3);
  // A flow against the drawn direction enters the pipe at its end: the flow
  // that 6 bar g at the end carries to 3 bar g at the start drops by 3 bar
  // from the end pressure, and rises by 3 bar from the start pressure.
  const double reverseFlow = CalcGasPipeMassFlow_kgs(
      method, TZCompressibilityModel::CNGAModel, p.stdTemperature_K, p.stdPressure_Pa_a, p.efficiency, 6.0, 3.0,
      p.atmosphere_bar_a, p.length_m, p.diameter_m, p.roughness_m, p.frictionFactor, p.fluidDensity,
      p.fluidPressure_bar_g, p.fluidAtmosphere_bar_a, p.fluidTemperature_K, p.viscosity_cP, 0.0);
  // The end is held at 6 bar g and the gas leaves at the start with 3 bar g, so start minus end is
  // -3.
  const double dropFromEnd = CalcGasPipePressureDropFromEnd_Bar(
      method, TZCompressibilityModel::CNGAModel, p.stdTemperature_K, p.stdPressure_Pa_a, p.efficiency, 6.0,
      -reverseFlow, p.atmosphere_bar_a, p.length_m, p.diameter_m, p.roughness_m, p.frictionFactor, p.fluidDensity,
      p.fluidPressure_bar_g, p.fluidAtmosphere_bar_a, p.fluidTemperature_K, p.viscosity_cP, 0.0);
  EXPECT_NEAR(dropFromEnd, -3.0, 1e-3);
  // The same flow seen from the other side: the start is held at 3 bar g and the solver must find
  // the 6 bar g at the end.
  const double dropFromStart = CalcGasPipePressureDropFromStart_Bar(
      method, TZCompressibilityModel::CNGAModel, p.stdTemperature_K, p.stdPressure_Pa_a, p.efficiency, 3.0,
      -reverseFlow, p.atmosphere_bar_a, p.length_m, p.diameter_m, p.roughness_m, p.frictionFactor, p.fluidDensity,
      p.fluidPressure_bar_g, p.fluidAtmosphere_bar_a, p.fluidTemperature_K, p.viscosity_cP, 0.0);
  EXPECT_NEAR(dropFromStart, -3.0, 1e-3);
}

// The AGA factor itself depends on the flow through the Reynolds number, which makes tiny
// differences delicate. Zero is accepted; only a flow from low to high pressure fails.
TEST(GasFlow, AGAFlowNeverRunsAgainstThePressureDifference) {
  TTestPipe pipe;
  for (double difference : {1e-3, 1e-6, 1e-9, 1e-12}) {
    EXPECT_GE(pipe.Flow(M::AGAIsothermalFlowEquation, 5.0 + difference, 5.0), 0.0) << difference;
    EXPECT_LE(pipe.Flow(M::AGAIsothermalFlowEquation, 5.0, 5.0 + difference), 0.0) << difference;
  }
}

// The actual value is computed while the table is built, before the tests that compare it run. The
// label points to a string literal, so it stays valid.
struct PropertyCase {
  const char* what;
  double expected;
  double actual;
};

class GasPropertyTable : public ::testing::TestWithParam<PropertyCase> {};

TEST_P(GasPropertyTable, MatchesIndependentValue) {
  // Adds the row's label to a failure message, because the parameterised test name carries only an
  // index by default.
  SCOPED_TRACE(GetParam().what);
  ExpectGasRelative(GetParam().expected, GetParam().actual, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Properties, GasPropertyTable,
    ::testing::Values(
        PropertyCase{"molecular weight", 18.915862850155442, CalcGasMolecularWeight(0.8, 0.0, 1.01325, 288.15)},
        PropertyCase{"specific constant", 8314.4621 / 18.915862850155442, CalcGasSpecificConstant(18.915862850155442)},
        PropertyCase{"ideal density at 5 bar g, 300 K", 4.5601591907229215,
                     CalcGasDensity(0.8, 0.0, 1.01325, 288.15, 1.01325, 5.0, 300.0)},
        PropertyCase{"ideal density below 0 bar a: reference moved to 0.1 bar a", 0.8 * 0.1 / 1.01325,
                     CalcGasDensity(0.8, 0.0, 1.01325, 288.15, 1.01325, -2.0, 300.0)},
        PropertyCase{"density at pressure with Z", 0.8 * (9.01325 / 1.01325) / 0.95,
                     CalcGasDensityAtPressure(0.8, 0.0, 1.01325, 0.0, 0.95, 8.0, 1.01325)},
        PropertyCase{"specific gravity", 0.6530612244897959, CalcGasSpecificGravity(0.8, 0.0, 1.01325, 288.15)},
        PropertyCase{"specific gravity of air", 1.0, CalcGasSpecificGravity(1.225, 0.0, 1.01325, 288.15)},
        PropertyCase{"specific gravity, no density", 1.0, CalcGasSpecificGravity(0.0, 0.0, 1.01325, 288.15)},
        PropertyCase{"mean pressure", 8.14793036178219, CalcGasMeanPressure(10.0, 6.0, 1.01325)},
        PropertyCase{"CNGA Z at 50 bar g", 0.8688640601309471, CalcZCNGA(50.0, 1.01325, 288.15, 0.6530612244897959)},
        PropertyCase{"CNGA Z just below 100 psig", 1.0,
                     CalcZCNGA(6.894688052443458, 1.01325, 288.15, 0.6530612244897959)},
        PropertyCase{"CNGA Z just above 100 psig", 0.9796118770056185,
                     CalcZCNGA(6.894825947583459, 1.01325, 288.15, 0.6530612244897959)},
        PropertyCase{"Z model custom", 0.87,
                     CalcZCompressibilityFactor(TZCompressibilityModel::CustomZModel, 50, 1.01325, 288.15, 0.8, 0,
                                                1.01325, 288.15, 0.87)},
        PropertyCase{"Z model ideal", 1.0,
                     CalcZCompressibilityFactor(TZCompressibilityModel::IdealGasLawModel, 50, 1.01325, 288.15, 0.8, 0,
                                                1.01325, 288.15, 0.87)},
        PropertyCase{"Z model CNGA", 0.8688640601309471,
                     CalcZCompressibilityFactor(TZCompressibilityModel::CNGAModel, 50, 1.01325, 288.15, 0.8, 0, 1.01325,
                                                288.15, 0.87)},
        PropertyCase{"sonic velocity", 442.07536122249564, CalcSonicVelocity(1.3, 5.0, 4.0, 1.01325)},
        PropertyCase{"critical pressure ratio, k 1.4", 0.5282817877171743, CalcCriticalPressureRatio(1.4)},
        PropertyCase{"critical pressure ratio, k 1.0", 0.5, CalcCriticalPressureRatio(1.0)},
        PropertyCase{"pressure for a velocity limit", -0.7599374999999999,
                     CalcPressureForGasVelocityLimit(20.0, 5.0, 0.8, 0.0, 1.01325, 288.15)},
        PropertyCase{"pressure for a velocity limit, no velocity", 1.01325 / (20.0 / 0.001) - 1.01325,
                     CalcPressureForGasVelocityLimit(20.0, 0.0, 0.8, 0.0, 1.01325, 288.15)},
        PropertyCase{"pressure for a velocity limit, no limit", 1.01325 / 1e-5 - 1.01325,
                     CalcPressureForGasVelocityLimit(0.0, 5.0, 0.8, 0.0, 1.01325, 288.15)},
        PropertyCase{"elevation change, node adjust: density at the mean pressure", 0.022399748027861488,
                     CalcElevationPressureChange_Bar(TMethodOfSolution::CompressibleNodeAdjust, 10.0, 40.0, 10.0, 6.0,
                                                     1.01325, 0.8, 0.0, 1.01325, 288.15, 0.95)},
        PropertyCase{"elevation change, flow adjust: reference density", 0.002353596,
                     CalcElevationPressureChange_Bar(TMethodOfSolution::CompressibleFlowAdjust, 10.0, 40.0, 10.0, 6.0,
                                                     1.01325, 0.8, 0.0, 1.01325, 288.15, 0.95)},
        PropertyCase{"AGA smooth pipe, Re 1e6", 18.345857496233744, CalcAGASmoothPipeTransmissionFactor(1e6)},
        PropertyCase{"AGA smooth pipe, Re 1e4", 11.2027172938112, CalcAGASmoothPipeTransmissionFactor(1e4)},
        PropertyCase{"AGA smooth pipe never below 10", 10.0, CalcAGASmoothPipeTransmissionFactor(100.0)},
        PropertyCase{"AGA fully turbulent", 16.86407682382253, CalcAGAFullyTurbulentFactor(0.2, 45e-6)},
        PropertyCase{"AGA fully turbulent, no roughness", 1.0, CalcAGAFullyTurbulentFactor(0.2, 0.0)},
        PropertyCase{"AGA partially turbulent", 17.428599405492214, CalcAGAPartiallyTurbulentFactor(1e6, 0.95)},
        PropertyCase{"AGA partially turbulent, no flow", 1.0, CalcAGAPartiallyTurbulentFactor(0.0, 0.95)},
        PropertyCase{"AGA transmission factor: the smaller", 16.86407682382253,
                     CalcAGATransmissionFactor(0.2, 45e-6, 1e6, 0.95)},
        PropertyCase{"transmission to friction factor", 0.012345679012345678, TransmissionFactorToFrictionFactor(18.0)},
        PropertyCase{"gas K loss, m of fluid", 27.58534298531883,
                     CalcGasKLoss_mHd_Fluid(2.0, 0.2, 0.8, 0.8, 0.0, 1.01325, 288.15, 0.95, 8.0, 1.01325)},
        PropertyCase{"gas K loss, reverse flow is not negative", 27.58534298531883,
                     CalcGasKLoss_mHd_Fluid(-2.0, 0.2, 0.8, 0.8, 0.0, 1.01325, 288.15, 0.95, 8.0, 1.01325)},
        PropertyCase{"gas K loss, bar", 0.0021641584302958153,
                     CalcGasKLoss_Bar(2.0, 0.2, 0.8, 0.8, 0.0, 1.01325, 288.15, 0.95, 8.0, 1.01325)}));

TEST(GasFlow, KLossDerivativeIsTheCentralDifference) {
  // The loss grows with the square of the flow, so its slope is 2 Q times a constant. At 2 kg/s, 2
  // Q equals Q², which is why the slope nearly repeats the loss in the table; the last digits
  // differ by the rounding of the difference quotient.
  EXPECT_NEAR(CalcGasKLoss_Bar_DifferentialQkgs(2.0, 0.2, 0.8, 0.8, 0.0, 1.01325, 288.15, 0.95, 8.0, 1.01325),
              0.0021641584302954956, 1e-12);
  // The loss is the same for both flow directions, so the values on either side of zero cancel
  // exactly.
  EXPECT_EQ(CalcGasKLoss_Bar_DifferentialQkgs(0.0, 0.2, 0.8, 0.8, 0.0, 1.01325, 288.15, 0.95, 8.0, 1.01325), 0.0);
  // 2 kg/s at 4 kg/m³ is 0.5 m³/s. The last arguments differ, 7.0 against 1.0, and must not
  // influence a valid result.
  EXPECT_NEAR(CalcVelocityFromMassFlow_ms(2.0, 4.0, 0.2, 7.0), CalcVelocity_ms(0.5, 0.2, 1.0), 1e-15);
}

TEST(GasFlow, OrderingOfEndPressures) {
  double p1 = 0.0, p2 = 0.0;
  bool reversed = true;
  // Gauge 2 and 5 with 1 bar of atmosphere become 3e5 and 6e5 Pa. The higher one goes to p1, and
  // the flag records the exchange so that a caller can restore the sign.
  OrderAbsolutePressures_Pa(p1, p2, reversed, 2.0, 5.0, 1.0);
  EXPECT_DOUBLE_EQ(p1, 6e5);
  EXPECT_DOUBLE_EQ(p2, 3e5);
  EXPECT_TRUE(reversed);
  // -3 bar g is -2 bar a, so p2 gets the floor of 1e-4 Pa. The flag still holds true from the
  // previous call and must be cleared explicitly.
  OrderAbsolutePressures_Pa(p1, p2, reversed, 2.0, -3.0, 1.0);
  EXPECT_DOUBLE_EQ(p1, 3e5);
  EXPECT_EQ(p2, 1e-4);
  EXPECT_FALSE(reversed);

  double g1 = 2.0, g2 = 5.0;
  bool swapped = false;
  OrderGaugePressures(g1, g2, swapped, 1.0);
  EXPECT_EQ(g1, 5.0);
  EXPECT_EQ(g2, 2.0);
  EXPECT_TRUE(swapped);
  // The pair is already in order now, so a second call must leave it alone and reset the flag.
  OrderGaugePressures(g1, g2, swapped, 1.0);
  EXPECT_FALSE(swapped);
  // Both below 0 bar absolute: 0.001 Pa for the first beats 0.0001 Pa for the second.
  g1 = -3.0;
  g2 = -2.0;
  // Compared as plain numbers, -3 is below -2 and the pair would be exchanged; comparing the
  // raised absolute pressures keeps the order.
  OrderGaugePressures(g1, g2, swapped, 1.0);
  EXPECT_FALSE(swapped);
}

TEST(GasFlow, BadArgumentsGiveGuardValuesNeverNanOrInfinity) {
  TTestPipe pipe;
  for (int m = 0; m < kMethodOfCalculationCompressibleCount; ++m) {
    const M method = static_cast<M>(m);
    // Pointers to members let one loop set a single field to zero at a time, for each equation,
    // with the rest of the pipe intact.
    for (double TTestPipe::*field :
         {&TTestPipe::diameter_m, &TTestPipe::length_m, &TTestPipe::fluidDensity, &TTestPipe::z,
          &TTestPipe::viscosity_cP, &TTestPipe::fluidTemperature_K, &TTestPipe::stdPressure_Pa_a}) {
      TTestPipe bad = pipe;
      bad.*field = 0.0;
      const double flow = bad.Flow(method);
      EXPECT_TRUE(std::isfinite(flow)) << m;
      // 3 kg/s is a flow the intact pipe can carry, so only the zeroed field is out of the
      // ordinary.
      EXPECT_TRUE(std::isfinite(bad.DropFromStart(method, 3.0))) << m;
      EXPECT_TRUE(std::isfinite(bad.DropFromEnd(method, 3.0))) << m;
    }
  }
  // A value outside the enumeration selects no equation and gives zero flow.
  EXPECT_EQ(pipe.Flow(static_cast<M>(99)), 0.0);
  TTestPipe noBore = pipe;
  noBore.diameter_m = 0.0;
  EXPECT_EQ(noBore.Flow(M::CompleteIsothermalFlowEquation), 0.0);
  EXPECT_EQ(noBore.Flow(M::WeymouthIsothermalFlowEquation), 0.0);
  TTestPipe noLength = pipe;
  noLength.length_m = 0.0;
  // Zero length would mean a division by zero in the resistance; the guard returns 0, not an
  // unlimited flow.
  EXPECT_EQ(noLength.Flow(M::GeneralIsothermalFlowEquation), 0.0);

  EXPECT_EQ(CalcGasSpecificConstant(0.0), 0.0);
  // A reference of -2 bar g is below 0 bar absolute, so no density can be scaled from it and the
  // result is 0.
  EXPECT_EQ(CalcGasMolecularWeight(0.8, -2.0, 1.01325, 288.15), 0.0);
  EXPECT_EQ(CalcGasDensity(0.8, -2.0, 1.01325, 288.15, 1.01325, 5.0, 300.0), 0.0);
  EXPECT_EQ(CalcGasDensityAtPressure(0.8, -2.0, 1.01325, 288.15, 1.0, 5.0, 1.01325), 0.0);
  EXPECT_EQ(CalcSonicVelocity(1.3, 5.0, 0.0, 1.01325), 0.0);
  EXPECT_EQ(CalcSonicVelocity(1.3, -5.0, 4.0, 1.01325), 0.0);
  // Factors fall back to the neutral 1 rather than 0, so a later multiplication or division by
  // them stays finite.
  EXPECT_EQ(CalcZCNGA(50.0, 1.01325, 0.0, 0.65), 1.0);
  EXPECT_EQ(CalcAGAFullyTurbulentFactor(0.0, 45e-6), 1.0);
  EXPECT_EQ(TransmissionFactorToFrictionFactor(0.0), 0.0);
  EXPECT_EQ(CalcGasKLoss_mHd_Fluid(2.0, 0.2, 0.8, 0.0, 0.0, 1.01325, 288.15, 0.95, 8.0, 1.01325), 0.0);
}

}  // namespace
}  // namespace corvane
