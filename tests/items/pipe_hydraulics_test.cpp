/*
 * Checks the pressure losses that TPipe::CalcPipeInfo works out for liquids and gases, along with
 * the equivalent lengths of fittings and valves. Small builders put together a pipe and a fluid,
 * CalcLiquid or CalcGas runs the calculation with fixed site settings, and the tests compare the
 * result fields left in the pipe with precomputed numbers. Several tests fill result fields with
 * leftovers first or calculate the same pipe twice, because a result must not depend on an earlier
 * call. Gas pipes go through two methods: flow adjustment works from the start pressure through
 * the parts in turn, while node adjustment spreads one drop over the pipe and its equivalent
 * lengths, which must be set beforehand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engineering/liquid_flow.h"
#include "items/pipe.h"
#include "items/pump.h"
#include "pump_test_data.h"

namespace corvane {
namespace {

constexpr double kG = 9.80665;

// Expected values: tests/items/pipe_hydraulics_reference.py, a hand
// calculation in python3 from the textbook formulas (Colebrook solved by
// bisection, the general gas-flow equation inverted in closed form).
void ExpectRelative(double actual, double expected, double tolerance, const char* what) {
  // The tolerance scales with the size of the expected value, and fabs keeps it positive for
  // negative losses such as -37.99 m. An expected value of 0 would leave no tolerance, so zeros
  // are checked with EXPECT_EQ.
  EXPECT_NEAR(actual, expected, std::fabs(expected) * tolerance) << what;
}

TFitting Fitting(double k) {
  TFitting fitting;
  fitting.SetFittingData(100, 1, "Elbow", "100", "4\"", "K fitting", k);
  return fitting;
}

// Entry K 0.5 + 2 × 0.3 = 1.1, exit K 1.0 + 3 × 0.2 + 0.1 = 1.7.
void AddFiveFittings(TPipe& pipe) {
  // The overflow cases pick fittings by position and change their K or quantity, so reordering
  // these entries changes what those cases test.
  pipe.FittingSet.AddFitting(Fitting(0.5), 1, TFittingPosition::EntryFitting);
  pipe.FittingSet.AddFitting(Fitting(0.3), 2, TFittingPosition::EntryFitting);
  pipe.FittingSet.AddFitting(Fitting(1.0), 1, TFittingPosition::ExitFitting);
  pipe.FittingSet.AddFitting(Fitting(0.2), 3, TFittingPosition::ExitFitting);
  pipe.FittingSet.AddFitting(Fitting(0.1), 1, TFittingPosition::ExitFitting);
}

void AddKvComponent(TPipe& pipe, double kv) {
  // The count is what makes the component part of the pipe; GasPipeWithPump sets it back to 0 to
  // drop the valve again.
  pipe.ComponentPressureCount = 1;
  pipe.ComponentPressure->PressureType = TPressureType::ComponentPressureKv;
  pipe.ComponentPressure->Kv = kv;
}

TFluid Water() {
  TFluid water;
  water.density_kgs_m3 = 998.2;
  water.centipoise = 1.002;
  water.degrees_K = 293.15;
  return water;
}

TFluid Gas() {
  TFluid gas;
  // The density below holds at the pressure and temperature given here, not at the pipe's
  // pressure. At about 5 bar g the same gas is roughly six times denser, which is why gas
  // velocities in the pipe are far below flow divided by bore area.
  gas.FluidIsGas = true;
  gas.density_kgs_m3 = 0.8;
  gas.pressure_bar_g = 0;
  gas.degrees_K = 288.15;
  gas.centipoise = 0.011;
  return gas;
}

// A pipe of 100 mm bore and roughness 0.045 mm.
TPipe BarePipe(double length_m, double flow_m3s) {
  TPipe pipe;
  pipe.Length_m = length_m;
  pipe.InnerDiameter_m = 0.1;
  pipe.InnerRoughness_m = 4.5e-5;
  // For gas this is the volume flow at the fluid's reference density. The bore area is 0.00785398
  // m², so 0.01 m³/s gives 1.27324 m/s.
  pipe.FlowUncompressed_m3s = flow_m3s;
  return pipe;
}

// A liquid pipe of 100 m carrying 0.01 m³/s of water (998.2 kg/m³,
// 1.002 cP) from 10 m up to 25 m, with five fittings and a Kv 20 valve.
TPipe LiquidPipe() {
  TPipe pipe = BarePipe(100, 0.01);
  AddFiveFittings(pipe);
  AddKvComponent(pipe, 20);
  return pipe;
}

void CalcLiquid(TPipe& pipe, TUnit lengthUnit = unt_m, double startElevation = 10, double endElevation = 25) {
  // The default elevations give a rise of 15 m, worth 15 × 998.2 × 9.80665 / 1e5 = 1.46835 bar.
  // Tests that need a result without gravity pass equal elevations.
  pipe.CalcPipeInfo(Water(), lengthUnit, TMethodOfSolution::LinearTheoryThenNewton,
                    TMethodOfCalculationCompressible::GeneralIsothermalFlowEquation, 288.15, 101325, 1.0,
                    TZCompressibilityModel::IdealGasLawModel, 1.0, startElevation, endElevation, 2.0, 0.5, 1.01325);
}

// What the losses of a liquid pipe are worked out from, and the losses
// themselves: one that overflows marks the results as no numbers (the
// fields hold 0, never a loss read from an overflow) and the solve ends there.
struct TLossesNotNumbersCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  // A plain function pointer, so the lambdas in the case list cannot capture anything.
  void (*change)(TPipe& pipe);
  bool notNumbers;
};

class PipeHydraulicsLossesNotNumbers : public ::testing::TestWithParam<TLossesNotNumbersCase> {};

TEST_P(PipeHydraulicsLossesNotNumbers, AreMarked) {
  TPipe pipe = LiquidPipe();
  // Starts the flag at the opposite of the expected value, so the test passes only if the
  // calculation writes it both when it sets and when it clears it.
  pipe.LossesNotNumbers = !GetParam().notNumbers;
  GetParam().change(pipe);
  CalcLiquid(pipe);
  EXPECT_EQ(pipe.LossesNotNumbers, GetParam().notNumbers);
  for (const double result : {pipe.Velocity_ms, pipe.FittingsLoss_mHd_Fluid, pipe.ComponentPressureLoss_mHd_Fluid,
                              pipe.TotalPressureLossWithoutElevationChange_mHd}) {
    // Holds for the marked cases as well: an overflow must not leave an infinity or a NaN in a
    // field that callers may add up or show.
    EXPECT_TRUE(std::isfinite(result));
  }
}

// The cases come in pairs around the limit of a double, about 1.8e308. A Kv of 1e-200 gives (36 /
// 1e-200)², far beyond it, while 1e-100 stays near 1e203. A bore of 1e-160 m has an area near
// 1e-320 m², so the velocity itself overflows. The names drop the minus sign of the exponents
// because a test name cannot hold one.
INSTANTIATE_TEST_SUITE_P(
    Cases, PipeHydraulicsLossesNotNumbers,
    ::testing::Values(
        TLossesNotNumbersCase{"AsShipped", [](TPipe&) {}, false},
        TLossesNotNumbersCase{"FittingOfK1e308", [](TPipe& pipe) { pipe.FittingSet.GetFitting(1).KValue = 1e308; },
                              true},
        // 4 × 5e307 is beyond the largest number before any velocity.
        TLossesNotNumbersCase{"FittingsOfK5e307AtNoFlow",
                              [](TPipe& pipe) {
                                // Without flow the velocity head is 0, but an infinite K sum times
                                // 0 is NaN, not 0, so the overflow still has to be marked.
                                pipe.FlowUncompressed_m3s = 0;
                                pipe.FittingSet.GetFitting(2).KValue = 5e307;
                                pipe.FittingSet.UpdateFittingQuantity(2, 4);
                              },
                              true},
        TLossesNotNumbersCase{"FittingOfK1e300AtNoFlow",
                              [](TPipe& pipe) {
                                // The counterpart: a huge but finite K times a velocity head of 0
                                // is simply 0, so nothing is marked.
                                pipe.FlowUncompressed_m3s = 0;
                                pipe.FittingSet.GetFitting(1).KValue = 1e300;
                              },
                              false},
        TLossesNotNumbersCase{"KvOf1e200", [](TPipe& pipe) { pipe.ComponentPressure->Kv = 1e-200; }, true},
        TLossesNotNumbersCase{"KvOf1e100", [](TPipe& pipe) { pipe.ComponentPressure->Kv = 1e-100; }, false},
        TLossesNotNumbersCase{"BoreOf1e160", [](TPipe& pipe) { pipe.InnerDiameter_m = 1e-160; }, true}),
    [](const ::testing::TestParamInfo<TLossesNotNumbersCase>& info) { return info.param.name; });

TEST(PipeHydraulics, LiquidLossesByHand) {
  TPipe pipe = LiquidPipe();
  // Leftovers of a solve with a control valve and of a gas calculation. The liquid calculation
  // must put them back to 0 and 1, as checked at the end.
  pipe.FlowControlLoss_Bar = 0.7;
  pipe.CompressedFlowFactor = 1.3;
  // Feet change only the loss per 100 units here; the other results are in fixed units and equal
  // those of a calculation in metres.
  CalcLiquid(pipe, unt_ft);

  constexpr double tol = 1e-9;
  ExpectRelative(pipe.Velocity_ms, 1.2732395447351625, tol, "velocity");
  ExpectRelative(pipe.ReynoldsNumber, 126841.08917710972, tol, "Reynolds number");
  ExpectRelative(pipe.FrictionFactor, 0.019508789063520323, tol, "friction factor");
  EXPECT_EQ(pipe.FlowType, "Turbulent");
  // Friction factor × length / bore × velocity head: 0.0195088 × 1000 × 0.0826551 m = 1.6125 m.
  ExpectRelative(pipe.PipeFrictionLoss_mHd_Fluid, 1.6125005781542712, tol, "friction");
  // The K sum of 2.8 times the velocity head of 0.0826551 m. The entry and exit parts use 1.1 and
  // 1.7 of it and must add up to this value.
  ExpectRelative(pipe.FittingsLoss_mHd_Fluid, 0.23143423223918116, tol, "fittings");
  ExpectRelative(pipe.EntryFittingsLoss_mHd_Fluid, 0.090920591236821169, tol, "entry fittings");
  ExpectRelative(pipe.ExitFittingsLoss_mHd_Fluid, 0.14051364100236, tol, "exit fittings");
  // 0.01 m³/s is 36 m³/h, and (36 / 20)² = 3.24 bar, or about 33 m of water.
  ExpectRelative(pipe.ComponentPressureLoss_mHd_Fluid, 33.105015331147165, tol, "component");
  ExpectRelative(pipe.TotalPressureLossWithoutElevationChange_mHd, 34.948950141540614, tol, "total");
  ExpectRelative(pipe.PressureLossDueToElevationChange_Bar, 1.4683497045000002, tol, "elevation");
  // The total head of 34.949 m is 3.42115 bar, and the 15 m rise adds 1.46835 bar.
  ExpectRelative(pipe.TotalPressureLossWithElevationChange_Bar, 4.8895017453610929, tol, "total with elevation");
  // 100 m is 328.084 ft, so 1.6125 m / 3.28084 = 0.49149 m per 100 ft.
  ExpectRelative(pipe.PipeFrictionLoss_mHd_Fluid_per100, 0.49149017622142188, tol, "per 100 ft");
  EXPECT_EQ(pipe.FlowControlLoss_Bar, 0);
  EXPECT_EQ(pipe.CompressedFlowFactor, 1.0);
  EXPECT_EQ(pipe.Pump_mHd_Fluid, 0);
}

TEST(PipeHydraulics, ItemsOutOfTheCalculationLoseNothing) {
  TPipe pipe = LiquidPipe();
  // The fittings and the valve stay in the pipe and are only switched off, so their losses must be
  // zero and the total must equal the friction alone.
  pipe.FittingsUseInCalc = false;
  pipe.ComponentPressureUseInCalc = false;
  CalcLiquid(pipe);
  EXPECT_EQ(pipe.FittingsLoss_mHd_Fluid, 0);
  EXPECT_EQ(pipe.EntryFittingsLoss_mHd_Fluid, 0);
  EXPECT_EQ(pipe.ComponentPressureLoss_mHd_Fluid, 0);
  ExpectRelative(pipe.TotalPressureLossWithoutElevationChange_mHd, 1.6125005781542712, 1e-9, "friction only");
}

TEST(PipeHydraulics, LossPer100OfTheShownLengthUnit) {
  TPipe pipe = BarePipe(250, 0.01);
  CalcLiquid(pipe, unt_ft);
  // 250 m is 820.21 ft.
  EXPECT_NEAR(pipe.PipeFrictionLoss_mHd_Fluid_per100, pipe.PipeFrictionLoss_mHd_Fluid / 820.2099737532808 * 100, 1e-12);
  CalcLiquid(pipe, unt_m);
  EXPECT_NEAR(pipe.PipeFrictionLoss_mHd_Fluid_per100, pipe.PipeFrictionLoss_mHd_Fluid / 2.5, 1e-12);
}

// Every loss of a liquid pipe carries the sign of its flow, the orifice
// plate's included.
TEST(PipeHydraulics, ReversedLiquidFlowReversesEveryLoss) {
  TPipe forward = LiquidPipe();
  forward.ComponentPressure->PressureType = TPressureType::ComponentPressureOrifice;
  // The orifice bore is set before the update call that calculates from it; the reversed gas test
  // keeps the same order.
  forward.ComponentPressure->Orifice.D0_m = 0.05;
  forward.ComponentPressure->Orifice.UpdatePipeInfoAndCalculateK0(0.1, 0.1);
  TPipe reverse;
  // Copying the whole pipe, orifice included, leaves the sign of the flow as the only difference
  // between the two.
  reverse.Copy(forward);
  reverse.FlowUncompressed_m3s = -forward.FlowUncompressed_m3s;
  // Equal elevations keep gravity out. Its share does not turn with the flow, so with a rise the
  // total with elevation would not simply change sign.
  CalcLiquid(forward, unt_m, 0, 0);
  CalcLiquid(reverse, unt_m, 0, 0);
  // Without this check a component loss of 0 in both directions would pass the comparison below,
  // since 0 equals -0.
  EXPECT_GT(forward.ComponentPressureLoss_mHd_Fluid, 0);
  for (const auto field : {&TPipe::Velocity_ms, &TPipe::PipeFrictionLoss_mHd_Fluid, &TPipe::FittingsLoss_mHd_Fluid,
                           &TPipe::EntryFittingsLoss_mHd_Fluid, &TPipe::ExitFittingsLoss_mHd_Fluid,
                           &TPipe::ComponentPressureLoss_mHd_Fluid, &TPipe::TotalPressureLossWithoutElevationChange_mHd,
                           &TPipe::TotalPressureLossWithElevationChange_Bar}) {
    EXPECT_DOUBLE_EQ(reverse.*field, -(forward.*field));
  }
  // The Reynolds number is taken from the size of the velocity, so a reversed flow keeps the same
  // flow regime and friction factor.
  EXPECT_EQ(reverse.ReynoldsNumber, forward.ReynoldsNumber);
}

struct TNoFlowCase {
  const char* name;
  TMethodOfSolution method;
  double flow_m3s;
  // 0 stands for a pipe without a bore, where dividing the flow by the area would give no usable
  // velocity.
  double diameter_m;
};

class PipeWithoutFlow : public ::testing::TestWithParam<TNoFlowCase> {};

// No flow, or no bore to carry one: zeros everywhere, never "nan".
TEST_P(PipeWithoutFlow, GivesZeroLosses) {
  TPipe pipe = LiquidPipe();
  pipe.InnerDiameter_m = GetParam().diameter_m;
  pipe.FlowUncompressed_m3s = GetParam().flow_m3s;
  pipe.FittingsLoss_mHd_Fluid = 5;  // left from an earlier call
  // The two compressible methods are given a gas and the others water, so each early exit for a
  // pipe without flow is reached with a matching fluid.
  const bool gas = GetParam().method == TMethodOfSolution::CompressibleNodeAdjust ||
                   GetParam().method == TMethodOfSolution::CompressibleFlowAdjust;
  const TFluid fluid = gas ? Gas() : Water();
  pipe.CalcPipeInfo(fluid, unt_m, GetParam().method, TMethodOfCalculationCompressible::CompleteIsothermalFlowEquation,
                    288.15, 101325, 1.0, TZCompressibilityModel::CNGAModel, 1.0, 0, 12, 3.0, 2.0, 1.01325);
  // Placeholders instead of zeros: 64 is the laminar friction factor 64 / Re at a Reynolds number
  // of 1.
  EXPECT_EQ(pipe.ReynoldsNumber, 1);
  EXPECT_EQ(pipe.FrictionFactor, 64);
  EXPECT_EQ(pipe.FlowType, "None");
  for (const double value :
       {pipe.Velocity_ms, pipe.PipeFrictionLoss_mHd_Fluid, pipe.PipeFrictionLoss_mHd_Fluid_per100,
        pipe.FittingsLoss_mHd_Fluid, pipe.EntryFittingsLoss_mHd_Fluid, pipe.ExitFittingsLoss_mHd_Fluid,
        pipe.ComponentPressureLoss_mHd_Fluid, pipe.Pump_mHd_Fluid, pipe.TotalPressureLossWithoutElevationChange_mHd}) {
    EXPECT_EQ(value, 0);
  }
  // Only the elevation remains.
  EXPECT_TRUE(std::isfinite(pipe.PressureLossDueToElevationChange_Bar));
  EXPECT_GT(pipe.PressureLossDueToElevationChange_Bar, 0);
  EXPECT_EQ(pipe.TotalPressureLossWithElevationChange_Bar, pipe.PressureLossDueToElevationChange_Bar);
}

INSTANTIATE_TEST_SUITE_P(
    Methods, PipeWithoutFlow,
    ::testing::Values(TNoFlowCase{"LiquidZeroFlow", TMethodOfSolution::LinearTheoryOnly, 0, 0.1},
                      TNoFlowCase{"LiquidNoBore", TMethodOfSolution::EstimateDischargeNewtonOnly, 0.01, 0},
                      TNoFlowCase{"NodeAdjustZeroFlow", TMethodOfSolution::CompressibleNodeAdjust, 0, 0.1},
                      TNoFlowCase{"FlowAdjustZeroFlow", TMethodOfSolution::CompressibleFlowAdjust, 0, 0.1},
                      TNoFlowCase{"FlowAdjustNoBore", TMethodOfSolution::CompressibleFlowAdjust, 0.5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PipeHydraulics, ADivergedFlowShowsOnlyTheHugeFrictionLoss) {
  TPipe pipe = LiquidPipe();
  // The velocity is 1e29 / 0.00785398 = 1.27e31 m/s.
  pipe.FlowUncompressed_m3s = 1e29;  // above 1e30 m/s in a 100 mm bore
  // A leftover that must be cleared, because this branch skips the usual loss calculations and
  // could otherwise keep it.
  pipe.ComponentPressureLoss_mHd_Fluid = 3;
  CalcLiquid(pipe);
  EXPECT_EQ(pipe.FlowType, "Too Large");
  EXPECT_EQ(pipe.ReynoldsNumber, 0);
  EXPECT_EQ(pipe.FrictionFactor, 0);
  // A fixed value is stored rather than one calculated from the velocity, so the total stays
  // finite and can be compared exactly.
  EXPECT_EQ(pipe.PipeFrictionLoss_mHd_Fluid, 1e24);
  EXPECT_EQ(pipe.ComponentPressureLoss_mHd_Fluid, 0);
  EXPECT_EQ(pipe.FittingsLoss_mHd_Fluid, 0);
  EXPECT_EQ(pipe.PipeFrictionLoss_mHd_Fluid_per100, 0);
  EXPECT_EQ(pipe.TotalPressureLossWithoutElevationChange_mHd, 1e24);
  EXPECT_TRUE(std::isfinite(pipe.TotalPressureLossWithElevationChange_Bar));
}

// The gas case: 1000 m of 100 mm pipe, roughness 0.045 mm, carrying 0.5 m³/s
// at the reference density (0.4 kg/s) of a gas of 0.8 kg/m³ at 0 bar g over
// 1.01325 bar a and 288.15 K, 0.011 cP; site atmosphere 0.98 bar a; general
// isothermal equation with standard conditions 288.15 K and 101325 Pa;
// custom Z 0.95; start node 5 bar g at 0 m, end node 4.6 bar g at 30 m; the
// same five fittings and a Kv 500 valve.
TPipe GasPipe() {
  TPipe pipe = BarePipe(1000, 0.5);
  AddFiveFittings(pipe);
  AddKvComponent(pipe, 500);
  return pipe;
}

void CalcGas(TPipe& pipe, TMethodOfSolution method) {
  // The last five numbers are the start and end elevations, the start and end pressures in bar g
  // and the site atmosphere in bar a. The 0.95 before them takes effect through CustomZModel.
  pipe.CalcPipeInfo(Gas(), unt_m, method, TMethodOfCalculationCompressible::GeneralIsothermalFlowEquation, 288.15,
                    101325, 1.0, TZCompressibilityModel::CustomZModel, 0.95, 0, 30, 5.0, 4.6, 0.98);
}

// Gas heads are metres of gas at the reference density of 0.8 kg/m³, whatever the density in the
// pipe, so one factor of 7.84532e-5 bar per metre converts them all. For example, the 36.588 m of
// the entry fittings are 0.00287 bar.
double HeadToBar(double head_m) { return head_m * 0.8 * kG / 1e5; }

// Follows the gas along the pipe: entry fittings, friction, valve, exit fittings, each starting
// from the pressure the one before left.
TEST(PipeHydraulics, GasFlowAdjustmentByHand) {
  TPipe pipe = GasPipe();
  CalcGas(pipe, TMethodOfSolution::CompressibleFlowAdjust);

  constexpr double tol = 1e-8;
  ExpectRelative(pipe.Velocity_ms, 63.661977236758133, tol, "velocity at the reference density");
  // Start density 4.9699 kg/m³, start velocity 10.2475 m/s.
  ExpectRelative(pipe.ReynoldsNumber, 462996.19808551366, tol, "Reynolds number at the start");
  ExpectRelative(pipe.FrictionFactor, 0.017407814010738668, tol, "friction factor");
  // The transmission factor is 2 / √f: 2 / √0.0174078 = 15.1586.
  ExpectRelative(pipe.TransmissionFactor, 15.158557542954716, tol, "transmission factor");
  EXPECT_EQ(pipe.FlowType, "Turbulent");
  // Entry fittings at 5 bar g take the pipe's start down to p1 = 4.99713 bar g;
  // the pipe carries 0.4 kg/s from there to p2 = 4.52366 bar g.
  ExpectRelative(pipe.EntryFittingsLoss_mHd_Fluid, 36.58822099380167, tol, "entry fittings");
  ExpectRelative(5.0 - HeadToBar(pipe.EntryFittingsLoss_mHd_Fluid), 4.9971295369807294, tol, "p1");
  ExpectRelative(pipe.PipeFrictionLoss_mHd_Fluid, 6035.023024095809, tol, "friction");
  ExpectRelative(4.9971295369807294 - HeadToBar(pipe.PipeFrictionLoss_mHd_Fluid), 4.5236626686667361, tol, "p2");
  // These 132.42 m are 0.01039 bar, which takes p2 = 4.52366 down to the 4.51327 bar g at which
  // the exit fittings are worked out.
  ExpectRelative(pipe.ComponentPressureLoss_mHd_Fluid, 132.42006132458874, tol, "component");
  // Exit fittings at 4.51327 bar g.
  ExpectRelative(pipe.ExitFittingsLoss_mHd_Fluid, 61.555584651991786, tol, "exit fittings");
  ExpectRelative(pipe.FittingsLoss_mHd_Fluid, 98.143805645793464, tol, "fittings");
  ExpectRelative(pipe.TotalPressureLossWithoutElevationChange_mHd, 6265.5868910661911, tol, "total");
  // Here the 30 m rise is counted at the reference density: 30 × 0.8 × 9.80665 / 1e5 bar. The node
  // adjustment uses the denser gas in the pipe instead.
  ExpectRelative(pipe.PressureLossDueToElevationChange_Bar, 0.0023535959999999999, tol, "elevation");
  ExpectRelative(pipe.TotalPressureLossWithElevationChange_Bar, 0.49390893748219405, tol, "total with elevation");
  ExpectRelative(pipe.PipeFrictionLoss_mHd_Fluid_per100, 603.50230240958092, tol, "per 100 m");
}

TEST(PipeHydraulics, GasNodeAdjustmentByHand) {
  TPipe pipe = GasPipe();
  // Two passes are needed: equivalent lengths are K × bore / friction factor, and the friction
  // factor exists only after a first calculation. The second call below then includes those
  // lengths in the drop.
  CalcGas(pipe, TMethodOfSolution::CompressibleNodeAdjust);  // sets the friction factor
  pipe.SetEquivPipeLengthForFittings_m();
  pipe.SetEquivPipeLengthForComponentCvKvSprinklerK();
  constexpr double tol = 1e-8;
  ExpectRelative(pipe.equivPipeLengthForFittings_m, 16.084730674814853, tol, "equivalent length of the fittings");
  // Entry and exit fittings share the length in proportion to their K sums, 1.1 and 1.7 out of
  // 2.8.
  ExpectRelative(pipe.equivPipeLengthForEntryFittings_m, 16.084730674814853 * 1.1 / 2.8, tol, "entry");
  ExpectRelative(pipe.equivPipeLengthForExitFittings_m, 16.084730674814853 * 1.7 / 2.8, tol, "exit");
  ExpectRelative(pipe.equivPipeLengthForComponentCvKvSprinklerK, 3.6812894993809531, tol, "of the valve");

  CalcGas(pipe, TMethodOfSolution::CompressibleNodeAdjust);
  // End density 4.6375 kg/m³, end velocity 10.9821 m/s; over the pipe and
  // the equivalent lengths the pressure falls from 5 to 4.51702 bar g.
  ExpectRelative(
      HeadToBar(pipe.PipeFrictionLoss_mHd_Fluid + pipe.FittingsLoss_mHd_Fluid + pipe.ComponentPressureLoss_mHd_Fluid),
      5.0 - 4.5170157026904789, tol, "drop over the whole length");
  // The single drop of 6156.34 m is shared out by length: 1000 m of the 1019.766 m in total, which
  // include 16.085 m for the fittings and 3.681 m for the valve, give 6037.01 m.
  ExpectRelative(pipe.PipeFrictionLoss_mHd_Fluid, 6037.0088436578426, tol, "friction");
  ExpectRelative(pipe.FittingsLoss_mHd_Fluid, 97.103661331711862, tol, "fittings");
  ExpectRelative(pipe.EntryFittingsLoss_mHd_Fluid, 34.992730476964304, tol, "entry fittings");
  ExpectRelative(pipe.ExitFittingsLoss_mHd_Fluid, 62.110930854747565, tol, "exit fittings");
  ExpectRelative(pipe.ComponentPressureLoss_mHd_Fluid, 22.223977263827567, tol, "component");
  ExpectRelative(pipe.TotalPressureLossWithoutElevationChange_mHd, 6156.3364822533822, tol, "total");
  // Uses the gas density at the mean pressure of an isothermal pipe, 2/3 × (p1 + p2 - p1 × p2 /
  // (p1 + p2)). With 5.98 and 5.58 bar a that is 5.7823 bar a, or 4.8057 kg/m³ at Z 0.95, and 30 m
  // of it is 0.014138 bar.
  ExpectRelative(pipe.PressureLossDueToElevationChange_Bar, 0.014138158003503301, tol, "elevation");
  ExpectRelative(pipe.TotalPressureLossWithElevationChange_Bar, 0.49712245531302429, tol, "total with elevation");
}

TEST(PipeHydraulics, NodeAdjustmentSplitsFittingsEvenlyWithoutKSums) {
  TPipe pipe = GasPipe();
  pipe.FittingSet.Clear();
  // With both K sums at 0 a split in proportion to K would be 0 / 0, so each side gets half of the
  // loss instead.
  pipe.FittingSet.AddFitting(Fitting(0), 1, TFittingPosition::EntryFitting);
  pipe.FittingSet.AddFitting(Fitting(0), 1, TFittingPosition::ExitFitting);
  pipe.equivPipeLengthForFittings_m = 20;  // as an earlier size left it
  CalcGas(pipe, TMethodOfSolution::CompressibleNodeAdjust);
  // Makes sure there is a loss to split; two zero halves of a zero loss would pass the checks
  // below.
  EXPECT_GT(pipe.FittingsLoss_mHd_Fluid, 0);
  EXPECT_DOUBLE_EQ(pipe.EntryFittingsLoss_mHd_Fluid, pipe.FittingsLoss_mHd_Fluid / 2);
  EXPECT_DOUBLE_EQ(pipe.ExitFittingsLoss_mHd_Fluid, pipe.FittingsLoss_mHd_Fluid / 2);
}

class ReversedGasFlow : public ::testing::TestWithParam<TMethodOfSolution> {};

// A gas flowing against the pipe's direction loses pressure against it:
// every loss is negative, the K-factor losses of the fittings included.
TEST_P(ReversedGasFlow, GivesLossesAgainstThePipe) {
  TPipe pipe = GasPipe();
  pipe.FlowUncompressed_m3s = -0.5;
  pipe.ComponentPressure->PressureType = TPressureType::ComponentPressureOrifice;
  pipe.ComponentPressure->Orifice.D0_m = 0.07;
  pipe.ComponentPressure->Orifice.UpdatePipeInfoAndCalculateK0(0.1, 0.1);
  // The node adjustment takes the fittings' loss from this length, and no call here works it out,
  // so it is set directly.
  pipe.equivPipeLengthForFittings_m = 16;
  // The end node has the higher pressure, 5.0 against 4.6 bar g, to suit a flow from end to start,
  // and equal elevations keep gravity out of the total.
  pipe.CalcPipeInfo(Gas(), unt_m, GetParam(), TMethodOfCalculationCompressible::GeneralIsothermalFlowEquation, 288.15,
                    101325, 1.0, TZCompressibilityModel::CustomZModel, 0.95, 0, 0, 4.6, 5.0, 0.98);
  EXPECT_LT(pipe.PipeFrictionLoss_mHd_Fluid, 0);
  EXPECT_LT(pipe.EntryFittingsLoss_mHd_Fluid, 0);
  EXPECT_LT(pipe.ExitFittingsLoss_mHd_Fluid, 0);
  EXPECT_LT(pipe.ComponentPressureLoss_mHd_Fluid, 0);
  EXPECT_LT(pipe.TotalPressureLossWithoutElevationChange_mHd, 0);
}

INSTANTIATE_TEST_SUITE_P(Methods, ReversedGasFlow,
                         ::testing::Values(TMethodOfSolution::CompressibleNodeAdjust,
                                           TMethodOfSolution::CompressibleFlowAdjust));

TEST(PipeHydraulics, AnAutoSizedOrificeTakesTheValveLossOfTheSolve) {
  TPipe pipe = GasPipe();
  pipe.FittingSet.Clear();
  pipe.ComponentPressure->PressureType = TPressureType::ComponentPressureOrifice;
  pipe.ComponentPressure->Orifice.AutoSize = true;
  pipe.FlowControlLoss_Bar = 0.2;
  CalcGas(pipe, TMethodOfSolution::CompressibleNodeAdjust);
  // 0.2 bar becomes 20000 / 7.84532 = 2549.3 m of gas at the reference density.
  EXPECT_NEAR(pipe.ComponentPressureLoss_mHd_Fluid, 0.2e5 / (0.8 * kG), 1e-9);
  // The loss has moved to the orifice, so the valve's field is cleared and the same 0.2 bar is not
  // counted twice.
  EXPECT_EQ(pipe.FlowControlLoss_Bar, 0);
}

TEST(PipeHydraulics, EquivalentLengths) {
  TPipe pipe;
  pipe.InnerDiameter_m = 0.1;
  AddFiveFittings(pipe);
  pipe.equivPipeLengthForFittings_m = 9;
  pipe.SetEquivPipeLengthForFittings_m();  // no friction factor yet
  // A friction factor of 0 cannot be divided by, so the length becomes 0, which also replaces the
  // old value of 9.
  EXPECT_EQ(pipe.equivPipeLengthForFittings_m, 0);
  pipe.FrictionFactor = 0.02;
  pipe.SetEquivPipeLengthForFittings_m();
  // K × bore / friction factor: 2.8 × 0.1 / 0.02 = 14 m, made up of 5.5 m for the entry and 8.5 m
  // for the exit fittings.
  EXPECT_DOUBLE_EQ(pipe.equivPipeLengthForFittings_m, 2.8 * 0.1 / 0.02);
  EXPECT_DOUBLE_EQ(pipe.equivPipeLengthForEntryFittings_m, 1.1 * 0.1 / 0.02);
  EXPECT_DOUBLE_EQ(pipe.equivPipeLengthForExitFittings_m, 1.7 * 0.1 / 0.02);
  EXPECT_DOUBLE_EQ(pipe.CalcTotalKFittings(), 2.8);
  pipe.FittingsUseInCalc = false;
  pipe.SetEquivPipeLengthForFittings_m();
  EXPECT_EQ(pipe.equivPipeLengthForFittings_m, 0);

  // A Cv valve is a Kv valve of 0.86497767 × Cv.
  AddKvComponent(pipe, 10);
  pipe.SetEquivPipeLengthForComponentCvKvSprinklerK();
  const double kvLength = pipe.equivPipeLengthForComponentCvKvSprinklerK;
  EXPECT_DOUBLE_EQ(kvLength, CalcKFromKv(10, 0.1) * 0.1 / 0.02);
  pipe.ComponentPressure->PressureType = TPressureType::ComponentPressureCv;
  // 10 / 0.86497767 is a Cv of about 11.561, the same valve as Kv 10. The conversion rounds, hence
  // the small relative tolerance below.
  pipe.ComponentPressure->Cv = 10 / 0.86497767;
  pipe.SetEquivPipeLengthForComponentCvKvSprinklerK();
  EXPECT_NEAR(pipe.equivPipeLengthForComponentCvKvSprinklerK, kvLength, kvLength * 1e-12);
  pipe.ComponentPressure->PressureType = TPressureType::ComponentPressureSprinklerKmetric;
  pipe.ComponentPressure->SprinklerKmetric = 80;
  pipe.SetEquivPipeLengthForComponentCvKvSprinklerK();
  EXPECT_DOUBLE_EQ(pipe.equivPipeLengthForComponentCvKvSprinklerK, CalcKFromSprinklerKmetric(80, 0.1) * 0.1 / 0.02);
  pipe.ComponentPressure->PressureType = TPressureType::ComponentPressureFixed;
  pipe.SetEquivPipeLengthForComponentCvKvSprinklerK();
  // A fixed pressure loss has no K to turn into a length, so the sprinkler's length must not stay
  // behind.
  EXPECT_EQ(pipe.equivPipeLengthForComponentCvKvSprinklerK, 0);
}

// The five-point test pump (50 m at no flow; 44 m and NPSHr 2.6 m at
// 0.02 m³/s) on a bare liquid pipe carrying 0.02 m³/s.
TPipe LiquidPipeWithPump() {
  TPipe pipe = BarePipe(100, 0.02);
  pipe.PumpCount = 1;
  *pipe.Pump = testing::MakeFivePointPump();
  // Run once the pump's points are in place, with the density of the water the pipe carries.
  pipe.Pump->calcPumpCurves(998.2);
  return pipe;
}

TEST(PipeHydraulics, APumpsHeadCountsAgainstTheLosses) {
  TPipe pipe = LiquidPipeWithPump();
  CalcLiquid(pipe, unt_m, 0, 0);
  EXPECT_NEAR(pipe.Pump_mHd_Fluid, 44, 1e-9);
  EXPECT_NEAR(pipe.PumpNPSHr_mHd_Fluid, 2.6, 1e-9);
  ExpectRelative(pipe.PipeFrictionLoss_mHd_Fluid, 6.0033433523007353, 1e-9, "friction");
  // The pump's head is subtracted from the losses: 6.0033 - 44 = -37.9967 m. A negative total
  // means the pipe raises the pressure.
  ExpectRelative(pipe.TotalPressureLossWithoutElevationChange_mHd, -37.996656647699268, 1e-9, "total");

  pipe.PumpUseInCalc = false;
  CalcLiquid(pipe, unt_m, 0, 0);
  // The head and NPSHr of the first calculation must not outlast switching the pump off.
  EXPECT_EQ(pipe.Pump_mHd_Fluid, 0);
  EXPECT_EQ(pipe.PumpNPSHr_mHd_Fluid, 0);
}

TEST(PipeHydraulics, WithoutFlowOnlyThePumpAndTheElevationRemain) {
  TPipe pipe = LiquidPipeWithPump();
  pipe.FlowUncompressed_m3s = 0;
  CalcLiquid(pipe, unt_m, 10, 25);
  // A pipe without flow still gets the pump's shut-off head, the 50 m at the start of its curve.
  EXPECT_NEAR(pipe.Pump_mHd_Fluid, 50, 1e-9);
  EXPECT_NEAR(pipe.TotalPressureLossWithoutElevationChange_mHd, -50, 1e-9);
  ExpectRelative(pipe.TotalPressureLossWithElevationChange_Bar, (-50 + 15) * 998.2 * kG / 1e5, 1e-9,
                 "total with elevation");
}

// A pump for the gas pipe: 2600 m of gas at 0.5 m³/s.
TPipe GasPipeWithPump() {
  TPipe pipe = GasPipe();
  pipe.FittingSet.Clear();
  pipe.ComponentPressureCount = 0;
  pipe.PumpCount = 1;
  for (const auto& [flow, head] : {std::pair{0.0, 3000.0}, {0.25, 2900.0}, {0.5, 2600.0}, {0.75, 2000.0}}) {
    // The last argument is the density the heads refer to, the gas's reference density. The point
    // at 0.5 m³/s is the pipe's own flow, so the expected head is 2600 m, or 0.20398 bar.
    pipe.Pump->AddPumpCurvePointFlowm3s(flow, head, 0, -1, 0.8);
  }
  return pipe;
}

// With a pump the node adjustment finds the drop from the end pressure
// (4.6 bar g plus the elevation change, 4.61414 bar g) back to the pipe's
// start, 5.08054 bar g: the start node's 5 bar g plus the pump's 0.20398 bar
// less what the pipe does not need.
TEST(PipeHydraulics, GasNodeAdjustmentWithAPumpByHand) {
  TPipe pipe = GasPipeWithPump();
  CalcGas(pipe, TMethodOfSolution::CompressibleNodeAdjust);
  constexpr double tol = 1e-8;
  ExpectRelative(pipe.PipeFrictionLoss_mHd_Fluid, 5944.9809578366485, tol, "friction");
  ExpectRelative(5.0805409380848534 - HeadToBar(pipe.PipeFrictionLoss_mHd_Fluid), 4.6141381580035032, tol, "p2");
  EXPECT_NEAR(pipe.Pump_mHd_Fluid, 2600, 1e-8);
  ExpectRelative(pipe.TotalPressureLossWithoutElevationChange_mHd, 3344.9809578366485, tol, "total");
}

TEST(PipeHydraulics, GasFlowAdjustmentWithAPumpByHand) {
  TPipe pipe = GasPipeWithPump();
  CalcGas(pipe, TMethodOfSolution::CompressibleFlowAdjust);
  constexpr double tol = 1e-8;
  // From 5.20398 bar g after the pump down to 4.74764 bar g.
  ExpectRelative(pipe.PipeFrictionLoss_mHd_Fluid, 5816.7469119901089, tol, "friction");
  ExpectRelative(5.20397832 - HeadToBar(pipe.PipeFrictionLoss_mHd_Fluid), 4.7476359111642576, tol, "p2");
  ExpectRelative(pipe.TotalPressureLossWithoutElevationChange_mHd, 3216.7469119901089, tol, "total");
}

TEST(PipeHydraulics, ABackPressureValveAlsoTakesTheDropFromTheEnd) {
  TPipe withPump = GasPipeWithPump();
  // The pump stays in the pipe but out of the calculation, so the back-pressure valve alone has to
  // bring about the calculation from the end pressure.
  withPump.PumpUseInCalc = false;
  withPump.FlowControlCount = 1;
  withPump.FlowControl.ControlType = TControlType::BPV;
  CalcGas(withPump, TMethodOfSolution::CompressibleNodeAdjust);
  // Whatever lifts the start, the drop found from the end is the same.
  TPipe plain = GasPipeWithPump();
  plain.PumpCount = 0;
  CalcGas(plain, TMethodOfSolution::CompressibleNodeAdjust);
  // Shows that the two ways of finding the drop really give different results for this pipe;
  // otherwise the next check could not tell which one was used.
  EXPECT_NE(withPump.PipeFrictionLoss_mHd_Fluid, plain.PipeFrictionLoss_mHd_Fluid);
  ExpectRelative(withPump.PipeFrictionLoss_mHd_Fluid, 5944.9809578366485, 1e-8, "friction from the end");
}

}  // namespace
}  // namespace corvane
