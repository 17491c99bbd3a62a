/*
 * Checks an orifice plate's loss coefficient, pressure losses, bore sizing, geometry messages,
 * texts and binary record. A plate is set up in two steps: edge form, bore and edge sizes first,
 * then UpdatePipeInfoAndCalculateK0 with the pipe diameters, which derives B, Lambda and K0. The
 * loss calls work from that K0 and leave their velocity, density and loss in the plate, where a
 * later call can replace them. The tests work out the expected losses themselves from (m / density
 * / area)² K0 / 2g. Lengths are in metres, mass flows in kg/s.
 */
#include "items/orifice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engineering/errors.h"
#include "record_builder.h"

namespace corvane {
namespace {

using testing::Bytes;
using testing::TRecordBuilder;

// The 19.6133 in the loss formulas below is twice this value.
constexpr double kOrificeGravity = 9.80665;

// Edge form and bore go in before the update, because K0 is calculated there. Rounding, bevel and
// thickness stay at their defaults, which is enough for the sharp plates built with it.
TOrifice Plate(TOrificeType type, double d0, double d1, double d2) {
  TOrifice o;
  o.OrificeType = type;
  o.D0_m = d0;
  o.UpdatePipeInfoAndCalculateK0(d1, d2);
  return o;
}

// d2 varies because the expansion behind the plate depends on the downstream pipe. Bore and
// upstream pipe are fixed in the test body.
struct TK0Case {
  const char* name;
  TOrificeType type;
  double d2;
  double r0, bevelAngle, bevelWidth, thickness;
  double lambda;
  double k0;
};

class OrificeK0 : public ::testing::TestWithParam<TK0Case> {};

// Expected values computed with python3 from the plate formulas (thin,
// rounded, bevelled and thick plates after Idelchik) for a 50 mm bore in a
// 100 mm pipe.
TEST_P(OrificeK0, LossCoefficientOfEachEdgeForm) {
  const TK0Case& c = GetParam();
  TOrifice o;
  o.OrificeType = c.type;
  o.D0_m = 0.05;
  o.r0_m = c.r0;
  o.BevelAngleDegrees = c.bevelAngle;
  o.BevelWidth_m = c.bevelWidth;
  o.Thickness_m = c.thickness;
  o.UpdatePipeInfoAndCalculateK0(0.1, c.d2);
  EXPECT_EQ(o.PipeD1_m, 0.1);
  EXPECT_EQ(o.PipeD2_m, c.d2);
  // B is the bore over the upstream pipe, 0.05 / 0.1.
  EXPECT_DOUBLE_EQ(o.B, 0.5);
  EXPECT_NEAR(o.Lambda, c.lambda, 1e-12) << c.name;
  EXPECT_NEAR(o.K0, c.k0, 1e-12) << c.name;
}

// With a 10000 m pipe (d0/d2)² is practically 0, so the last term of K0 grows from (1.5733 -
// 0.25)² to 1.5733² and K0 from 1.918 to 2.642. The large rounding has r0/d0 = 1.2 and a Lambda of
// 1. The thick plates share the sharp plate's Lambda: 0.02 / 0.05 = 0.4 still gives a K0, while
// 0.08 / 0.05 = 1.6 is past the limit of 1.4 and gives 0.
INSTANTIATE_TEST_SUITE_P(
    EdgeForms, OrificeK0,
    ::testing::Values(
        //     name              type                              d2     r0     angle bevel  thick  Lambda K0
        TK0Case{"sharp", TOrificeType::OrificeSharpEdged, 0.1, 0, 0, 0, 0, 1.5733090625, 1.9180440722039303},
        TK0Case{"sharp, open", TOrificeType::OrificeSharpEdged, 10000, 0, 0, 0, 0, 1.5733090625, 2.6421986033752645},
        TK0Case{"round", TOrificeType::OrificeRoundEdged, 0.1, 0.005, 0, 0, 0, 1.2788743819621624, 1.1461388791031886},
        TK0Case{"round, large", TOrificeType::OrificeRoundEdged, 0.1, 0.06, 0, 0, 0, 1.0, 0.57703125},
        TK0Case{"bevel", TOrificeType::OrificeBevelEdged, 0.1, 0, 45, 0.005, 0, 1.4488054775044084, 1.5690447818273345},
        TK0Case{"thick", TOrificeType::OrificeThickEdged, 0.1, 0, 0, 0, 0.02, 1.5733090625, 1.7958671184901209},
        TK0Case{"too thick", TOrificeType::OrificeThickEdged, 0.1, 0, 0, 0, 0.08, 1.5733090625, 0.0}));

TEST(Orifice, SharpEdgedExampleMatchesTheWorkedValue) {
  // beta 0.5: Lambda = 1 + 0.622 (1 - 0.05375 - 0.02453125) = 1.573309,
  // K0 = 0.0696 × 0.96875 × 2.475301 + (1.573309 - 0.25)² = 1.918044.
  const TOrifice o = Plate(TOrificeType::OrificeSharpEdged, 0.05, 0.1, 0.1);
  EXPECT_NEAR(o.Lambda, 1.573309, 5e-7);
  EXPECT_NEAR(o.K0, 1.918044, 5e-7);
  // Refers the coefficient to the velocity in the pipe instead of the bore. The velocities differ
  // by beta² = 1/4 and the loss goes with their square, hence K0 × 16, about 30.69.
  EXPECT_NEAR(o.GetEquivalentOnPipeKValue(), 1.9180440722039303 * 16, 1e-12);
  EXPECT_DOUBLE_EQ(o.Getd0d1Beta(), 0.5);
}

TEST(Orifice, NoKWithoutABoreOrADownstreamPipeOrWhenTheArithmeticFails) {
  // A zero diameter would be a divisor in d0/d1 or d0/d2, or leave no opening at all. K0 is 0 in
  // each of these cases.
  EXPECT_EQ(Plate(TOrificeType::OrificeSharpEdged, 0, 0.1, 0.1).K0, 0);
  EXPECT_EQ(Plate(TOrificeType::OrificeSharpEdged, 0.05, 0.1, 0).K0, 0);
  EXPECT_EQ(Plate(TOrificeType::OrificeSharpEdged, 0.05, 0, 0.1).K0, 0);  // no upstream pipe
  TOrifice bevel;
  bevel.OrificeType = TOrificeType::OrificeBevelEdged;
  bevel.D0_m = 0.05;
  // A fractional power of a negative base has no real value, so K0 must come out as 0 instead of
  // passing the undefined result on to the losses.
  bevel.BevelAngleDegrees = -10;  // a negative base of a power
  bevel.BevelWidth_m = 0.005;
  bevel.UpdatePipeInfoAndCalculateK0(0.1, 0.1);
  EXPECT_EQ(bevel.K0, 0);
}

TEST(Orifice, LossForAMassFlowIsNeverNegative) {
  TOrifice o = Plate(TOrificeType::OrificeSharpEdged, 0.05, 0.1, 0.1);
  // 5 kg/s of water at 998 kg/m³: V0 = 5 / 998 / (π 0.05² / 4), loss = V0² K0 / 2g.
  const double v0 = 5.0 / 998 / (std::numbers::pi * 0.05 * 0.05 / 4);
  // About 2.55 m/s through the bore gives about 0.637 m of water, or 0.0623 bar.
  const double loss = v0 * v0 * 1.9180440722039303 / 19.6133;
  EXPECT_NEAR(o.calcLoss_mHd_Fluid(5, 998), loss, 1e-12);
  // The call just made left these values in the plate, so they are checked before another loss
  // call can replace them.
  EXPECT_NEAR(o.V0_m_sec, v0, 1e-12);
  EXPECT_EQ(o.K0FluidDensity_kg_m3, 998);
  EXPECT_NEAR(o.Loss_bar, loss * 998 * kOrificeGravity / 1e5, 1e-12);
  // The velocity enters squared, so reversed flow loses as much as forward flow and the result
  // stays positive.
  EXPECT_NEAR(o.calcLoss_mHd_Fluid(-5, 998), loss, 1e-12);
  EXPECT_NEAR(o.calcLoss_Bar(-5, 998), loss * 998 * kOrificeGravity / 1e5, 1e-12);
  // No flow gives no loss. A density of 0 would be a divisor in the velocity, so it has to give 0
  // as well.
  EXPECT_EQ(o.calcLoss_Bar(0, 998), 0);
  EXPECT_EQ(o.calcLoss_Bar(5, 0), 0);
  // A quadratic loss c m² has the central-difference slope 2 c m.
  const double c = loss * 998 * kOrificeGravity / 1e5 / 25;
  EXPECT_NEAR(o.calcLoss_Bar_DifferentialQkgs(5, 998), 2 * c * 5, 1e-12);
  EXPECT_NEAR(o.calcLoss_Bar_DifferentialQkgs(-5, 998), -2 * c * 5, 1e-12);
  EXPECT_EQ(o.calcLoss_Bar_DifferentialQkgs(0, 998), 0);
}

TEST(Orifice, CompressibleLossConvergesOnTheUpstreamDensity) {
  TOrifice o = Plate(TOrificeType::OrificeSharpEdged, 0.05, 0.1, 0.1);
  // An ideal gas of 3.5 kg/m³ at 2 bar g (3.01325 bar a) downstream: at the
  // same temperature the upstream density is ρ2 (P2 + dp) / P2 on absolute
  // pressures; three fixed-point passes of dp(ρ) = (m / ρ / A)² K0 / 2g × ρ g / 1e5.
  const double rho2 = 3.5;
  // The gauge pressure has to be made absolute first, because the density of an ideal gas follows
  // absolute pressure.
  const double p2_bar_a = 2 + 1.01325;
  const double m = 0.8;
  const double area = std::numbers::pi * 0.05 * 0.05 / 4;
  // The loss falls as 1 / rho: the squared velocity brings 1 / rho², and turning metres of gas
  // into bar gives one rho back.
  const auto dp = [&](double rho) {
    const double v = m / rho / area;
    return v * v * 1.9180440722039303 / 19.6133 * rho * kOrificeGravity / 1e5;
  };
  double rho = rho2;
  // The loss runs through 0.4549, 0.3952 and 0.4021 to 0.4013 bar. A fourth pass would still move
  // it by about 0.0001 bar, far more than the tolerance of 1e-12, so CalcLossCompressible_Bar has
  // to match this number of passes and this starting density.
  for (int i = 0; i < 3; ++i) rho = rho2 * (p2_bar_a + dp(rho)) / p2_bar_a;
  const double expected = dp(rho);
  EXPECT_NEAR(o.CalcLossCompressible_Bar(m, rho2, 2, 293.15, 1.01325), expected, 1e-12);
  EXPECT_NEAR(o.Loss_bar, expected, 1e-12);
  EXPECT_LT(expected, dp(rho2));  // the denser upstream gas loses less
  EXPECT_NEAR(o.CalcLossCompressible_Bar(-m, rho2, 2, 293.15, 1.01325), expected, 1e-12);
  // Here the sign of the slope is checked, not its size; zero flow gives exactly 0, as in the
  // incompressible case.
  EXPECT_GT(o.CalcLossCompressible_DifferentialQkgs(m, rho2, 2, 293.15, 1.01325), 0);
  EXPECT_EQ(o.CalcLossCompressible_DifferentialQkgs(0, rho2, 2, 293.15, 1.01325), 0);
}

TEST(Orifice, SizesItsBoreForASetFlow) {
  TFluid water;
  water.density_kgs_m3 = 998;
  // The wanted loss comes from a plate with a known 45 mm bore, so the sizing has to find 45 mm
  // again, here from a start of 70 mm.
  TOrifice reference = Plate(TOrificeType::OrificeSharpEdged, 0.045, 0.1, 0.1);
  const double target = reference.calcLoss_Bar(5, 998);

  TOrifice o = Plate(TOrificeType::OrificeSharpEdged, 0.07, 0.1, 0.1);
  bool valid = false;
  o.SizeAndSetOrificeDiameter(5, water, 1.01325, target, 998, 1.0, valid);
  EXPECT_TRUE(valid);
  EXPECT_NEAR(o.D0_m, 0.045, 1e-5);
  // Taking the loss again after the sizing shows that K0 belongs to the new bore and not to the 70
  // mm one.
  EXPECT_NEAR(o.calcLoss_Bar(5, 998), target, 1e-6);

  // A wanted loss below what even the full bore loses: the bore stays the
  // pipe's at once and the result is not valid.
  TOrifice full = Plate(TOrificeType::OrificeSharpEdged, 0.1, 0.1, 0.1);
  const double fullBoreLoss = full.calcLoss_Bar(5, 998);
  o.SizeAndSetOrificeDiameter(5, water, 1.01325, fullBoreLoss / 2, 998, 1.0, valid);
  EXPECT_FALSE(valid);
  EXPECT_EQ(o.D0_m, 0.1);

  // Below vacuum downstream there is nothing to size.
  o.SizeAndSetOrificeDiameter(5, water, 1.01325, target, 998, -2, valid);
  EXPECT_FALSE(valid);
  // -2 bar g + 1.01325 bar is -0.98675 bar absolute. The bore is set to 0 and does not keep the
  // 0.1 m of the call before.
  EXPECT_EQ(o.D0_m, 0);
}

// The expected verdict has no field of its own: the test takes it from the message. Messages are
// compared whole, including ratios printed to four decimals.
struct TCheckCase {
  const char* name;
  TOrificeType type;
  double d0, d1, r0, bevelAngle, bevelWidth, thickness;
  const char* message;  // empty when the plate passes
};

class OrificeChecks : public ::testing::TestWithParam<TCheckCase> {};

TEST_P(OrificeChecks, RefuseWhatTheGeometryForbids) {
  const TCheckCase& c = GetParam();
  TOrifice o;
  o.OrificeType = c.type;
  o.D0_m = c.d0;
  o.r0_m = c.r0;
  o.BevelAngleDegrees = c.bevelAngle;
  o.BevelWidth_m = c.bevelWidth;
  o.Thickness_m = c.thickness;
  o.UpdatePipeInfoAndCalculateK0(c.d1, c.d1);
  // valid starts as true and message is filled, so a refused plate must turn the flag over and a
  // passing one must empty the text.
  bool valid = true;
  std::string message = "stale";
  o.CheckOrificeDiametersValidAfterSolution(valid, message);
  EXPECT_EQ(valid, std::string(c.message).empty()) << c.name;
  EXPECT_EQ(message, c.message) << c.name;
}

// Ratios behind the messages are 0.06 / 0.05 = 1.2, 0.00001 / 0.05 = 0.0002 and 0.05 / 0.06 =
// 0.8333. With neither bore nor pipe the text blames the pipe; with a pipe but no bore it ends in
// "Unknown error." The checks go on after a failure: the last plate also fails on thickness, 0.2 /
// 0.12 = 1.67 against 1.4, but the later diameter check replaces that text.
INSTANTIATE_TEST_SUITE_P(
    Geometry, OrificeChecks,
    ::testing::Values(
        TCheckCase{"sharp ok", TOrificeType::OrificeSharpEdged, 0.05, 0.1, 0, 0, 0, 0, ""},
        TCheckCase{"too thick", TOrificeType::OrificeThickEdged, 0.05, 0.1, 0, 0, 0, 0.08,
                   "Orifice thickness cannot be more than 1.4 times the orifice diameter."},
        TCheckCase{"round ratio above 1", TOrificeType::OrificeRoundEdged, 0.05, 0.1, 0.06, 0, 0, 0,
                   "Orifice rounding radius to diameter ratio (1.2000) cannot be greater than 1.0"},
        TCheckCase{"round ratio too small", TOrificeType::OrificeRoundEdged, 0.05, 0.1, 0.00001, 0, 0, 0,
                   "Orifice rounding radius to diameter ratio (0.0002) cannot be less than 0.0004"},
        // rho 0.4: limit 1 / (0.8 + 1) = 0.5556 below d0/d1 = 0.8333.
        TCheckCase{"round limit", TOrificeType::OrificeRoundEdged, 0.05, 0.06, 0.02, 0, 0, 0,
                   "Orifice diameter to pipe diameter ratio (0.8333) cannot be greater than the rounding limit "
                   "(0.5556)"},
        TCheckCase{"round no pipe", TOrificeType::OrificeRoundEdged, 0, 0, 0.001, 0, 0, 0,
                   "Orifice rounding radius limit check failed. Pipe diameter cannot be <= 0.0 m."},
        TCheckCase{"round no bore", TOrificeType::OrificeRoundEdged, 0, 0.1, 0.001, 0, 0, 0,
                   "Orifice rounding radius limit check failed. Unknown error."},
        TCheckCase{"bevel ratio above 1", TOrificeType::OrificeBevelEdged, 0.05, 0.1, 0, 45, 0.06, 0,
                   "Orifice bevel thickness to diameter ratio (1.2000) cannot be greater than 1.0"},
        // w 0.2, tan 45° = 1: limit 1 / (0.4 + 1) = 0.7143 below 0.8333.
        TCheckCase{"bevel limit", TOrificeType::OrificeBevelEdged, 0.05, 0.06, 0, 45, 0.01, 0,
                   "Orifice diameter to pipe diameter ratio (0.8333) cannot be greater than the bevel limit "
                   "(0.7143)"},
        TCheckCase{"bevel no pipe", TOrificeType::OrificeBevelEdged, 0, 0, 0, 45, 0.01, 0,
                   "Orifice bevel check failed. Pipe diameter cannot be <= 0.0 m."},
        TCheckCase{"bevel no bore", TOrificeType::OrificeBevelEdged, 0, 0.1, 0, 45, 0.01, 0,
                   "Orifice bevel check failed. Unknown error."},
        // The last failed check's message remains.
        TCheckCase{"thick and larger than the pipe", TOrificeType::OrificeThickEdged, 0.12, 0.1, 0, 0, 0, 0.2,
                   "Orifice diameter cannot be larger than the pipe diameter (100.0000 mm)."}));

TEST(Orifice, Limits) {
  TOrifice o;
  o.D0_m = 0.05;
  o.r0_m = 0.02;
  // The rounding limit is 1 / (2 r0/d0 + 1), here with r0/d0 = 0.02 / 0.05 = 0.4.
  EXPECT_NEAR(o.GetRoundingLimit(), 1 / 1.8, 1e-15);
  o.BevelWidth_m = 0.01;
  o.BevelAngleDegrees = 45;
  // The bevel limit has the same form, with 2 × (0.01 / 0.05) × tan 45° = 0.4 in the divisor.
  EXPECT_NEAR(o.GetBevelLimit(), 1 / 1.4, 1e-15);
  o.Thickness_m = 0.07;
  // The smallest bore a plate of this thickness may have: 0.07 / 1.4 = 0.05.
  EXPECT_NEAR(o.GetThickEdgedMinDiam(), 0.05, 1e-15);
  // Bore and pipe diameter are divisors in these ratios; when they are 0 the methods return 0.
  o.D0_m = 0;
  EXPECT_EQ(o.GetRoundingLimit(), 0);
  EXPECT_EQ(o.GetBevelLimit(), 0);
  EXPECT_EQ(o.GetEquivalentOnPipeKValue(), 0);
  o.PipeD1_m = 0;
  EXPECT_EQ(o.Getd0d1Beta(), 0);
}

TEST(Orifice, InfoTexts) {
  TFluid water;
  water.density_kgs_m3 = 1000;
  TOrifice o;
  o.OrificeType = TOrificeType::OrificeBevelEdged;
  o.D0_m = 0.05;
  o.BevelWidth_m = 0.002;
  o.BevelAngleDegrees = 45;
  o.PipeD1_m = 0.1;
  // A downstream pipe of 10000 m is printed as "Infinite Discharge" and not as a diameter.
  o.PipeD2_m = 10000;
  // \r parts the lines, and the number argument, 2 here and 0 or 1 below, sets the leading spaces
  // on lines that get them. The texts are compared whole, so blanks before a \r count too.
  EXPECT_EQ(o.getOrificeInfoStringWithPipeDiam(water, 1.01325, std_15degC_101325Pa, 2, false),
            "  Orifice Type = Bevel Edged  \r  Orifice Diam = 50.0000 mm  \r  Bevel Thickness = 2.0000 mm  \r"
            "  Bevel Angle = 45.00 degrees  \r  Pipe Diam (before) = 100.0000 mm  \r"
            "Pipe Diam (after) = Infinite Discharge");
  // With AutoSize on, the flow to size for takes the place of the bore in these texts. 2 kg/s at
  // 1000 kg/m³ is 0.002 m³/s, printed as 2.0000 l/sec.
  o.AutoSize = true;
  o.AutoFlow_kgs = 2;
  o.AutoFlowUnit = unt_L_sec;
  EXPECT_EQ(o.getAutoFlowStringWithUnits(water, 1.01325, std_15degC_101325Pa), "2.0000 l/sec");
  EXPECT_EQ(o.getOrificeInfoStringWithoutPipeDiam(water, 1.01325, std_15degC_101325Pa, 0, false),
            "Orifice Type = Bevel Edged\rAuto Size for Flow = 2.0000 l/sec  \rBevel Thickness = 2.0000 mm  \r"
            "Bevel Angle = 45.00 degrees");
  EXPECT_EQ(o.GetOrificeEditGridInfoString(water, 1.01325, std_15degC_101325Pa, 0),
            "Bevel Edged, Auto Size for Flow = 2.0000 l/sec, Bevel Thickness = 2.0000 mm, Bevel Angle = 45.00 degrees");
  o.OrificeType = TOrificeType::OrificeThickEdged;
  o.Thickness_m = 0.01;
  o.PipeD2_m = 0.1;
  EXPECT_EQ(o.getOrificeHelperInfoString(1, true),
            " Orifice Type = Thick Edged  \rOrifice Diam = 50.0000 mm  \r Thickness = 10.0000 mm");
  // The second argument decides whether the bore is shown. When it is not, its line stays in the
  // text as blanks, so the number of lines is the same.
  EXPECT_EQ(o.getOrificeHelperInfoString(1, false), " Orifice Type = Thick Edged  \r  \r Thickness = 10.0000 mm");
  EXPECT_EQ(o.getOrificeInfoStringPipeDiamOnly(0),
            "  \rPipe Diam (before) = 100.0000 mm  \rPipe Diam (after) = 100.0000 mm");
}

TEST(Orifice, DerivesTheSetFlowsInEveryKind) {
  TFluid water;
  water.density_kgs_m3 = 1000;
  TOrifice o;
  o.AutoFlowType = TFlowType::MassFlow;
  o.AutoFlow_kgs = 3;
  // AutoFlowType names the flow that was entered, and the others are derived from it: 3 / 1000 =
  // 0.003 m³/s. After the switch to volume below, 0.001 × 1000 = 1 kg/s overwrites the 3.
  o.SetAllAutoFlowVolumetricMassAndGasFlowsEquivalent(water, 1.01325, std_15degC_101325Pa);
  EXPECT_DOUBLE_EQ(o.AutoFlow_m3s, 0.003);
  o.AutoFlowType = TFlowType::VolumeFlow;
  o.AutoFlow_m3s = 0.001;
  o.SetAllAutoFlowVolumetricMassAndGasFlowsEquivalent(water, 1.01325, std_15degC_101325Pa);
  EXPECT_DOUBLE_EQ(o.AutoFlow_kgs, 1);
}

// The values are set directly and not calculated, so Lambda and the flows need not fit the
// geometry; what matters is that each comes back from the record. PlateRecord repeats them as
// bytes, so the two must change together.
TOrifice SamplePlate() {
  TOrifice o;
  o.OrificeType = TOrificeType::OrificeRoundEdged;
  o.B = 0.5;
  o.D0_m = 0.05;
  o.D0_DisplayUnit = unt_inch;
  o.r0_m = 0.004;
  o.BevelAngleDegrees = 30;
  o.BevelWidth_m = 0.003;
  o.Thickness_m = 0.002;
  o.PipeD1_m = 0.1;
  o.PipeD2_m = 0.15;
  o.Lambda = 1.25;
  o.AutoSize = true;
  o.AutoFlow_m3s = 0.01;
  o.AutoFlow_kgs = 10;
  o.AutoFlow_SCMH = 7;
  o.AutoFlowType = TFlowType::VolumeFlow;
  o.AutoFlowUnit = unt_m3_hour;
  return o;
}

// The orifice record in the layout of a version: fields 1 to 9, at exactly
// 8.07 33 further bytes, then from 8.07 the auto-size block.
Bytes PlateRecord(bool extraBytes, bool autoSizeBlock) {
  // The first part takes 1 + 4 × 8 + 1 + 6 × 8 + 2 × 8 = 98 bytes and the auto-size block 1 + 3 ×
  // 8 + 2 = 27. That makes 125 for the current record and 158 with the extra bytes in between.
  TRecordBuilder b;
  // The doubles of 1.0 here and before Lambda match no field that SamplePlate sets, yet Save has
  // to write 1.0 in those places.
  b.Byte(1).Double(1.0).Double(0.5).Double(1.0).Double(0.05).Byte(unt_inch);
  for (const double v : {0.004, 30.0, 0.003, 0.002, 0.1, 0.15}) b.Double(v);
  b.Double(1.0).Double(1.25);
  // No sample field holds 9, so if Load took any of these bytes for a field instead of stepping
  // over them, the comparison would fail.
  if (extraBytes) b.Double(9).Double(9).Double(9).Double(9).Byte(9);
  if (autoSizeBlock) b.Bool(true).Double(0.01).Double(10).Double(7).Byte(0).Byte(unt_m3_hour);
  return b.Build();
}

// K0, velocity and loss are not compared, so a test that depends on them needs its own check, like
// the one on K0 after Clear.
void ExpectSamePlate(const TOrifice& a, const TOrifice& b) {
  EXPECT_EQ(a.OrificeType, b.OrificeType);
  EXPECT_EQ(a.B, b.B);
  EXPECT_EQ(a.D0_m, b.D0_m);
  EXPECT_EQ(a.D0_DisplayUnit, b.D0_DisplayUnit);
  EXPECT_EQ(a.r0_m, b.r0_m);
  EXPECT_EQ(a.BevelAngleDegrees, b.BevelAngleDegrees);
  EXPECT_EQ(a.BevelWidth_m, b.BevelWidth_m);
  EXPECT_EQ(a.Thickness_m, b.Thickness_m);
  EXPECT_EQ(a.PipeD1_m, b.PipeD1_m);
  EXPECT_EQ(a.PipeD2_m, b.PipeD2_m);
  EXPECT_EQ(a.Lambda, b.Lambda);
  EXPECT_EQ(a.AutoSize, b.AutoSize);
  EXPECT_EQ(a.AutoFlow_m3s, b.AutoFlow_m3s);
  EXPECT_EQ(a.AutoFlow_kgs, b.AutoFlow_kgs);
  EXPECT_EQ(a.AutoFlow_SCMH, b.AutoFlow_SCMH);
  EXPECT_EQ(a.AutoFlowType, b.AutoFlowType);
  EXPECT_EQ(a.AutoFlowUnit, b.AutoFlowUnit);
}

TEST(Orifice, ClearAndCopyLeaveTheDialogValues) {
  TOrifice o = SamplePlate();
  o.K0 = 3;
  // Clear has to leave these two values alone, and CopyOrifice must not replace the entry pressure
  // of 4 with the source's 9.
  o.EntryPressure_bar_g = 4;
  o.PressureRatio = 0.5;
  o.Clear();
  ExpectSamePlate(o, TOrifice());
  EXPECT_EQ(o.K0, 0);
  EXPECT_EQ(o.AutoFlowType, TFlowType::MassFlow);
  EXPECT_EQ(o.AutoFlowUnit, unt_kg_sec);
  EXPECT_EQ(o.EntryPressure_bar_g, 4);
  EXPECT_EQ(o.PressureRatio, 0.5);
  TOrifice from = SamplePlate();
  from.EntryPressure_bar_g = 9;
  o.CopyOrifice(from);
  ExpectSamePlate(o, SamplePlate());
  EXPECT_EQ(o.EntryPressure_bar_g, 4);
}

TEST(Orifice, SavesTheCurrentRecordAndReadsItBack) {
  const Bytes record = PlateRecord(false, true);
  ASSERT_EQ(record.size(), TOrifice::kRecordSize);
  TBinaryWriter w;
  SamplePlate().Save(w);
  EXPECT_EQ(w.Bytes(), record);
  TBinaryReader r(record);
  TOrifice o;
  o.Load(r, "8.16");
  EXPECT_TRUE(r.AtEnd());
  ExpectSamePlate(o, SamplePlate());
}

TEST(Orifice, ReadsTheRecordsOf806And807) {
  {
    const Bytes record = PlateRecord(false, false);
    TBinaryReader r(record);
    // Starting from a filled plate shows that the auto-size values go back to their defaults when
    // a record has no such block, and do not linger from before.
    TOrifice o = SamplePlate();
    o.Load(r, "8.06");
    EXPECT_TRUE(r.AtEnd());
    EXPECT_FALSE(o.AutoSize);
    EXPECT_EQ(o.AutoFlow_kgs, 0);
    EXPECT_EQ(o.AutoFlowType, TFlowType::MassFlow);
    EXPECT_EQ(o.AutoFlowUnit, unt_kg_sec);
    EXPECT_EQ(o.r0_m, 0.004);
  }
  {
    const Bytes record = PlateRecord(true, true);
    TBinaryReader r(record);
    TOrifice o;
    o.Load(r, "8.07");
    EXPECT_TRUE(r.AtEnd());
    ExpectSamePlate(o, SamplePlate());
  }
}

TEST(Orifice, RefusesDamagedRecordsAndIsLeftCleared) {
  const Bytes record = PlateRecord(false, true);
  std::vector<Bytes> damaged = testing::TruncatedCopies(record);
  damaged.push_back(testing::WithByte(record, 0, 4));    // no edge form 4
  // The flow kind follows the first 98 bytes, the AutoSize flag and three doubles: 98 + 1 + 24 =
  // 123.
  damaged.push_back(testing::WithByte(record, 123, 5));  // no flow kind 5
  for (const Bytes& bytes : damaged) {
    TBinaryReader r(bytes);
    // The filled plate makes leftovers visible: after a refusal it has to equal a new one, with
    // nothing kept from before or from the part already read.
    TOrifice o = SamplePlate();
    EXPECT_THROW(o.Load(r, "8.16"), EReadError) << bytes.size();
    ExpectSamePlate(o, TOrifice());
  }
}

}  // namespace
}  // namespace corvane
