/*
 * Checks a pipeline component's pressure loss, its slope against flow, its curve handling, its
 * display texts and its binary record. The loss tests build a component of one kind, ask it for
 * losses at a mass flow and density, and compare with values worked out independently from the
 * defining relations. The storage tests pair a filled sample component with a byte builder that
 * writes the same values, so reading and writing are each checked against bytes the class did not
 * produce. One layout description switches blocks of that record on and off, to stand for files of
 * different versions. The file tests at the end go through a temporary folder and a scripted
 * prompt that lists the warnings the user should see.
 */
#include "items/component_pressure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engineering/errors.h"
#include "engineering/file_io.h"
#include "engineering/unit_display.h"
#include "record_builder.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::Bytes;
using testing::TRecordBuilder;
using testing::TScriptedPrompt;

constexpr double kGravity = 9.80665;
constexpr double kDensity = 850;
constexpr double kPipe_m = 0.05;
constexpr double kFlow_kgs = 1.7;  // 0.002 m³/s at 850 kg/m³

// Sets up the smallest component of a kind that still loses pressure. The fixed loss is flagged as
// metres of water, while the curve keeps the default and so holds metres of the flowing fluid.
// That is why at 850 kg/m³ the fixed 5 m is expected as 5 × 1000 / 850 = 5.882 m, but the curve's
// interpolated 1.15 m stays 1.15 m.
TComponentPressure ComponentOfKind(TPressureType type) {
  TComponentPressure c;
  c.PressureType = type;
  switch (type) {
    case TPressureType::ComponentPressureFixed:
      c.FixedPressureLoss_mHd = 5;
      c.SetPressureLoss_Stored_mH2O = true;
      break;
    case TPressureType::ComponentPressureCurve:
      c.AddCurvePointFlowm3s(0, 0, kDensity);
      c.AddCurvePointFlowm3s(0.0019, 1, kDensity);
      c.AddCurvePointFlowm3s(0.0039, 4, kDensity);
      break;
    case TPressureType::ComponentPressureCv:
      c.Cv = 12;
      break;
    case TPressureType::ComponentPressureKv:
      c.Kv = 10;
      break;
    case TPressureType::ComponentPressureSprinklerKimperial:
      c.SprinklerKimperial = 5.6;
      break;
    case TPressureType::ComponentPressureSprinklerKmetric:
      c.SprinklerKmetric = 80;
      break;
    case TPressureType::ComponentPressureOrifice:
      c.Orifice.D0_m = 0.05;
      // The pipe diameters on both sides must be given before a loss is asked for, because the
      // plate's loss coefficient is worked out here from them and from D0_m. D0_m is therefore set
      // first.
      c.Orifice.UpdatePipeInfoAndCalculateK0(0.1, 0.1);
      break;
  }
  return c;
}

// One row for each kind, with values at kFlow_kgs and kDensity. The loss simply changes sign with
// the flow, so a single value serves both directions; the slope needs its own sign for reverse
// flow.
struct TLossCase {
  TPressureType type;
  double loss_mHd;
  double loss_bar;
  double slope;
  // Minus one where the returned slope changes sign with the flow, as it does for the five
  // quadratic kinds; plus one for the fixed loss and the curve. The fixed loss has slope 0, so its
  // sign makes no difference.
  double reverseSlopeSign;
};

class ComponentLoss : public ::testing::TestWithParam<TLossCase> {};

// Expected values computed with python3 from the defining relations, not from
// loss coefficients: a fixed 5 m of water (9806.65 Pa/m); the curve's straight
// segment from (0.0019 m³/s, 1 m) to (0.0039, 4); Kv and Cv by
// Δp[bar] = (ρ/998) (Q[m³/h] / Kv)² with Kv = 0.86497767 Cv; sprinklers by
// Q[US gpm] = K √(p[psi] 998/ρ) and Q[l/min] = K √(p[bar] 998/ρ); the sharp
// 50 mm plate in 100 mm pipes by V0² K0 / 2g with K0 = 1.9180440722. Slopes
// are the derivatives in bar per kg/s (2 Δp / m for the quadratic losses).
TEST_P(ComponentLoss, LossAndSlopeInBothDirections) {
  const TLossCase& c = GetParam();
  TComponentPressure component = ComponentOfKind(c.type);
  // The tolerance is relative, one part in 1e9 of the expected value. For the fixed loss the
  // expected slope is 0, which makes the tolerance 0 as well, so its slope has to be exactly zero.
  EXPECT_NEAR(component.calcLoss_mHd_Fluid(kFlow_kgs, kDensity, kPipe_m), c.loss_mHd, 1e-9 * c.loss_mHd);
  EXPECT_NEAR(component.calcLoss_Bar(kFlow_kgs, kDensity, kPipe_m), c.loss_bar, 1e-9 * c.loss_bar);
  EXPECT_NEAR(component.calcLoss_Bar_DifferentialQkgs(kFlow_kgs, kDensity, kPipe_m), c.slope, 1e-9 * c.slope);

  EXPECT_NEAR(component.calcLoss_mHd_Fluid(-kFlow_kgs, kDensity, kPipe_m), -c.loss_mHd, 1e-9 * c.loss_mHd);
  EXPECT_NEAR(component.calcLoss_Bar(-kFlow_kgs, kDensity, kPipe_m), -c.loss_bar, 1e-9 * c.loss_bar);
  EXPECT_NEAR(component.calcLoss_Bar_DifferentialQkgs(-kFlow_kgs, kDensity, kPipe_m), c.reverseSlopeSign * c.slope,
              1e-9 * c.slope);
}

// Worked example for Kv 10: 1.7 kg/s at 850 kg/m³ is 0.002 m³/s or 7.2 m³/h, so the loss is (850 /
// 998) × 0.72² = 0.4415 bar and the slope 2 × 0.4415 / 1.7 = 0.5194 bar per kg/s. For the curve,
// the loss is 1 + 3 × 0.0001 / 0.002 = 1.15 m.
INSTANTIATE_TEST_SUITE_P(
    SevenKinds, ComponentLoss,
    ::testing::Values(
        //        kind                                               loss m              loss bar            slope
        //        reverse slope
        TLossCase{TPressureType::ComponentPressureFixed, 5.88235294117647, 0.4903325, 0, 1},
        TLossCase{TPressureType::ComponentPressureCurve, 1.15, 0.09586000375, 0.14709975, 1},
        TLossCase{TPressureType::ComponentPressureCv, 4.91633526920225, 0.409808623775639, 0.482127792677223, -1},
        TLossCase{TPressureType::ComponentPressureKv, 5.29680245298355, 0.441523046092184, 0.519438877755511, -1},
        TLossCase{TPressureType::ComponentPressureSprinklerKimperial, 22.5750086892192, 1.88177427617812,
                  2.21385208962132, -1},
        TLossCase{TPressureType::ComponentPressureSprinklerKmetric, 22.9895939799633, 1.91633266533066,
                  2.25450901803607, -1},
        TLossCase{TPressureType::ComponentPressureOrifice, 0.101463098800327, 0.0084576113317269, 0.00995013097850224,
                  -1}));

TEST(ComponentPressure, GasLossFollowsTheFlowLikeEveryOtherComponent) {
  // Casting the counter to the kind relies on the enum values running from 0 without gaps. A new
  // kind also needs a case in ComponentOfKind, or it is tested with nothing set and fails the
  // check for a positive loss.
  for (int kind = 0; kind < kPressureTypeCount; ++kind) {
    TComponentPressure c = ComponentOfKind(static_cast<TPressureType>(kind));
    const double forward = c.calcLossCompressible_Bar(kFlow_kgs, kDensity, 2, 293.15, 1.01325, kPipe_m);
    const double reverse = c.calcLossCompressible_Bar(-kFlow_kgs, kDensity, 2, 293.15, 1.01325, kPipe_m);
    EXPECT_GT(forward, 0) << kind;
    EXPECT_DOUBLE_EQ(reverse, -forward) << kind;
    // Except for the orifice, the gas calculation must give exactly the liquid result, hence
    // equality without a tolerance. The orifice has a gas calculation of its own and is compared
    // with the plate's method further down.
    if (kind != static_cast<int>(TPressureType::ComponentPressureOrifice)) {
      EXPECT_EQ(forward, c.calcLoss_Bar(kFlow_kgs, kDensity, kPipe_m));
      EXPECT_EQ(c.CalcLossCompressible_DifferentialQkgs(kFlow_kgs, kDensity, 2, 293.15, 1.01325, kPipe_m),
                c.calcLoss_Bar_DifferentialQkgs(kFlow_kgs, kDensity, kPipe_m));
    }
  }
  // The plate itself keeps its unsigned values.
  TComponentPressure orifice = ComponentOfKind(TPressureType::ComponentPressureOrifice);
  // A reverse flow makes the component's loss negative, while the plate reports the magnitude both
  // in its Loss_bar field and in its return value. The sign is thus added by the component; a
  // plate that returned signed values as well would turn reverse losses positive again.
  const double loss = orifice.calcLoss_Bar(-kFlow_kgs, kDensity, kPipe_m);
  EXPECT_LT(loss, 0);
  // Loss_bar holds the result of the calculation just made through the component, so it is read
  // before the plate is asked directly.
  EXPECT_EQ(orifice.Orifice.Loss_bar, -loss);
  EXPECT_EQ(orifice.Orifice.calcLoss_Bar(-kFlow_kgs, kDensity), -loss);
  EXPECT_EQ(orifice.CalcLossCompressible_DifferentialQkgs(kFlow_kgs, kDensity, 2, 293.15, 1.01325, kPipe_m),
            orifice.Orifice.CalcLossCompressible_DifferentialQkgs(kFlow_kgs, kDensity, 2, 293.15, 1.01325));
}

TEST(ComponentPressure, KvAndTheEquivalentCvLoseTheSame) {
  TComponentPressure kv;
  kv.PressureType = TPressureType::ComponentPressureKv;
  kv.Kv = 10;
  TComponentPressure cv;
  cv.PressureType = TPressureType::ComponentPressureCv;
  // With Kv = 0.86497767 Cv, a Kv of 10 corresponds to a Cv of about 11.561, and both components
  // must then agree at the same flow and density.
  cv.Cv = 10 / 0.86497767;
  EXPECT_NEAR(cv.calcLoss_mHd_Fluid(3, 998, 0.05), kv.calcLoss_mHd_Fluid(3, 998, 0.05), 1e-12);
  // 3 kg/s of water of 998 kg/m³ through Kv 10 is 10.822 m³/h: (1.0822)² bar.
  EXPECT_NEAR(kv.calcLoss_Bar(3, 998, 0.05), std::pow(3.0 / 998 * 3600 / 10, 2), 1e-12);
}

TEST(ComponentPressure, CurveInterpolatesAndExtrapolates) {
  TComponentPressure c;
  c.PressureType = TPressureType::ComponentPressureCurve;
  c.AddCurvePointFlowm3s(0, 0, 1000);
  c.AddCurvePointFlowm3s(0.01, 2, 1000);
  c.AddCurvePointFlowm3s(0.02, 8, 1000);
  // 15 kg/s at 1000 kg/m³ is 0.015 m³/s, halfway along the second segment: 2 + 6 / 2 = 5 m. 30
  // kg/s is 0.03 m³/s, past the last point, so that segment is carried on: 8 + 600 × 0.01 = 14 m.
  // A reverse flow reads the curve at the positive flow and negates the loss.
  EXPECT_NEAR(c.calcLoss_mHd_Fluid(15, 1000, 0.1), 5, 1e-12);
  EXPECT_NEAR(c.calcLoss_mHd_Fluid(30, 1000, 0.1), 14, 1e-12);
  EXPECT_NEAR(c.calcLoss_mHd_Fluid(-15, 1000, 0.1), -5, 1e-12);
  // Held in m of water: 5 m of water is 5 × 1000 / 850 m of an 850 kg/m³ fluid.
  c.SetPressureLoss_Stored_mH2O = true;
  // 12.75 kg/s at 850 kg/m³ is again 0.015 m³/s. The curve is looked up by volume flow, so the
  // point read is the same and the change in the result comes from the water-to-fluid conversion
  // alone.
  EXPECT_NEAR(c.calcLoss_mHd_Fluid(12.75, 850, 0.1), 5 * 1000.0 / 850, 1e-12);
}

// The flow and loss are for the forward direction, and the test negates both for the reverse one.
// The slope is the same in both directions, including the zero slope where the loss is held at
// zero.
struct TCurveMendCase {
  double flow_m3s;
  double loss_mHd;
  double slope_m_per_m3s;
};

class ComponentCurveBelowFirstPoint : public ::testing::TestWithParam<TCurveMendCase> {};

// Points (0.01, 1), (0.02, 3), (0.03, 9): below the first point the first
// segment (200 m per m³/s) is extended, held at zero where it would turn
// negative; the last segment would give -4.2 m at 0.008 m³/s.
TEST_P(ComponentCurveBelowFirstPoint, NeverGivesALossAgainstTheFlow) {
  // The points are added at 1000 kg/m³, so multiplying a case's flow by 1000 gives the mass flow
  // that leads back to the same place on the curve.
  const TCurveMendCase& k = GetParam();
  TComponentPressure c;
  c.PressureType = TPressureType::ComponentPressureCurve;
  c.AddCurvePointFlowm3s(0.01, 1, 1000);
  c.AddCurvePointFlowm3s(0.02, 3, 1000);
  c.AddCurvePointFlowm3s(0.03, 9, 1000);
  const double flow_kgs = k.flow_m3s * 1000;
  EXPECT_NEAR(c.calcLoss_mHd_Fluid(flow_kgs, 1000, 0.1), k.loss_mHd, 1e-12);
  EXPECT_NEAR(c.calcLoss_mHd_Fluid(-flow_kgs, 1000, 0.1), -k.loss_mHd, 1e-12);
  // m per m³/s to bar per kg/s: × ρ g / 1e5 / ρ.
  EXPECT_NEAR(c.calcLoss_Bar_DifferentialQkgs(flow_kgs, 1000, 0.1), k.slope_m_per_m3s * kGravity / 1e5, 1e-12);
  EXPECT_NEAR(c.calcLoss_Bar_DifferentialQkgs(-flow_kgs, 1000, 0.1), k.slope_m_per_m3s * kGravity / 1e5, 1e-12);
}

// On the first segment the loss is 1 + 200 × (Q - 0.01): 0.6 at 0.008, 0 at 0.005, and -0.6 at
// 0.002, which is held at 0 with slope 0 so that loss and slope stay consistent. On the last
// segment it is 3 + 600 × (Q - 0.02): 6 at 0.025 and, past the last point, 15 at 0.04.
INSTANTIATE_TEST_SUITE_P(Mend, ComponentCurveBelowFirstPoint,
                         ::testing::Values(
                             //             flow    loss  slope
                             TCurveMendCase{0.008, 0.6, 200},
                             TCurveMendCase{0.005, 0.0, 200},  // exactly zero: not clamped
                             TCurveMendCase{0.002, 0.0, 0},    // would be -0.6: held at zero
                             TCurveMendCase{0.015, 2.0, 200}, TCurveMendCase{0.025, 6.0, 600},
                             TCurveMendCase{0.04, 15.0, 600}));

TEST(ComponentPressure, CurveWithFewerThanTwoPointsLosesNothing) {
  TComponentPressure c;
  c.PressureType = TPressureType::ComponentPressureCurve;
  EXPECT_EQ(c.calcLoss_mHd_Fluid(1, 1000, 0.1), 0);
  // One point gives no segment to interpolate on. The result stays zero rather than the point's 3
  // m or a line drawn from the origin, and the slope is zero to match.
  c.AddCurvePointFlowm3s(0.01, 3, 1000);
  EXPECT_EQ(c.calcLoss_mHd_Fluid(1, 1000, 0.1), 0);
  EXPECT_EQ(c.calcLoss_Bar_DifferentialQkgs(1, 1000, 0.1), 0);
}

TEST(ComponentPressure, CurvePointsAndTheirFlowColumns) {
  TComponentPressure c;
  // Fills the curve to its limit of eight points. The density passed in is used to fill the mass
  // flow column, so point 3 gets 0.003 × 900 = 2.7 kg/s beside its volume flow.
  for (int i = 0; i < TComponentPressureCurvePoints::kMaxPoints; ++i) c.AddCurvePointFlowm3s(0.001 * i, i, 900);
  EXPECT_EQ(c.CurvePoints.Points[3].Flow_kgs, 0.003 * 900);
  try {
    c.AddCurvePointFlowm3s(1, 1, 900);
    FAIL() << "a ninth point was accepted";
  } catch (const EComponentPressureClass& e) {
    EXPECT_STREQ(e.what(), "TComponentPressure.AddCurvePoint Failed: Max number of curve points reached.");
  }
  // UseMassFlow says which column is the given one; the other is recalculated from it. Here 4.5
  // kg/s at 900 kg/m³ becomes 0.005 m³/s, and with the flag off 0.01 m³/s becomes 9 kg/s. Setting
  // the flag the wrong way round would overwrite the value just entered.
  c.CurvePoints.UseMassFlow = true;
  c.CurvePoints.Points[2].Flow_kgs = 4.5;
  c.SetEquivalentFlowAndMassFlowRate(900);
  EXPECT_DOUBLE_EQ(c.CurvePoints.Points[2].Flow_m3s, 0.005);
  c.CurvePoints.UseMassFlow = false;
  c.CurvePoints.Points[2].Flow_m3s = 0.01;
  c.SetEquivalentFlowAndMassFlowRate(900);
  EXPECT_DOUBLE_EQ(c.CurvePoints.Points[2].Flow_kgs, 9);

  // The result comes back through the argument. It starts as true to show that a curve without
  // negative values sets it to false rather than leaving it alone.
  bool negative = true;
  c.CheckIfCurveContainsNegativeValues(negative);
  EXPECT_FALSE(negative);
  c.CurvePoints.Points[5].Loss_mHd = -0.1;
  c.CheckIfCurveContainsNegativeValues(negative);
  EXPECT_TRUE(negative);

  // Clearing resets the stored points as well as the count, so the -0.1 at index 5 must not
  // reappear if points are added later.
  c.ClearComponentPressureCurve();
  EXPECT_EQ(c.CurvePoints.PointsCount, 0);
  EXPECT_EQ(c.CurvePoints.Points[5].Loss_mHd, 0);
}

TEST(ComponentPressure, QuadraticCurveFromTheFirstThreePoints) {
  TComponentPressure c;
  c.AddCurvePointFlowm3s(0, 1, 1000);
  c.AddCurvePointFlowm3s(1, 2, 1000);
  c.AddCurvePointFlowm3s(2, 5, 1000);  // loss = Q² + 1
  // The three given points are replaced by eight on the parabola through them, evenly spaced from
  // flow 0 to 2 in steps of 2/7. Point 1 is at 0.2857 with loss 1.0816, and point 7 lands on the
  // last given point, 2 with loss 5.
  c.CreateQuadraticCurvePointsFromFirst3Points(1000);
  ASSERT_EQ(c.CurvePoints.PointsCount, 8);
  for (int i = 0; i < 8; ++i) {
    const double q = 2.0 * i / 7;
    EXPECT_NEAR(c.CurvePoints.Points[static_cast<std::size_t>(i)].Flow_m3s, q, 1e-15);
    EXPECT_NEAR(c.CurvePoints.Points[static_cast<std::size_t>(i)].Flow_kgs, q * 1000, 1e-12);
    EXPECT_NEAR(c.CurvePoints.Points[static_cast<std::size_t>(i)].Loss_mHd, q * q + 1, 1e-12);
  }
}

TEST(ComponentPressure, LinearTheoryQuadraticThroughFirstSecondAndLastPoints) {
  // Losses in bar 0.01 m² + 0.02 m + 0.03 at 1, 2 and 4 kg/s, held in m of a
  // 1000 kg/m³ fluid; the third of four points is not used.
  const auto head = [](double bar) { return bar * 1e5 / (1000 * kGravity); };
  TComponentPressure c;
  c.CurvePoints.UseMassFlow = true;
  c.AddCurvePointFlowm3s(0.001, head(0.06), 1000);
  c.AddCurvePointFlowm3s(0.002, head(0.11), 1000);
  // A value far off the parabola, so that using this point in the fit would clearly shift the
  // coefficients. The points that count give 0.06 bar at 1 kg/s, 0.11 at 2 and 0.27 at 4.
  c.AddCurvePointFlowm3s(0.003, head(9.99), 1000);
  c.AddCurvePointFlowm3s(0.004, head(0.27), 1000);
  double a = 0;
  double b = 0;
  double k = 0;
  c.LinearTheoryGetQuadraticCoeffForCurveFlowKgsAndBar(1000, a, b, k);
  EXPECT_NEAR(a, 0.01, 1e-12);
  EXPECT_NEAR(b, 0.02, 1e-12);
  EXPECT_NEAR(k, 0.03, 1e-12);
}

TEST(ComponentPressure, StoredLossesFollowTheDisplayUnit) {
  TComponentPressure c;
  c.SetPressureLoss_Stored_mH2O = true;
  c.FixedPressureLoss_mHd = 5;
  c.AddCurvePointFlowm3s(0.01, 8.5, 850);
  // The curve's display unit decides how both the fixed loss and the curve losses are held. Feet
  // of fluid asks for fluid head, so at 850 kg/m³ 5 m of water becomes 5.882 m and 8.5 m becomes
  // 10 m, and the flag is turned off together with the numbers.
  c.CurvePoints.LossDisplayUnit = unt_ft_hd_fluid;
  c.UpdateToStoredFluidHeadIfDisplaySetFluidHead(850);
  EXPECT_FALSE(c.SetPressureLoss_Stored_mH2O);
  EXPECT_NEAR(c.FixedPressureLoss_mHd, 5 * 1000.0 / 850, 1e-12);
  EXPECT_NEAR(c.CurvePoints.Points[0].Loss_mHd, 10, 1e-12);
  // The flag shows that the values are already in fluid head, so a second call must change
  // nothing; converting again would multiply by 1000 / 850 twice.
  c.UpdateToStoredFluidHeadIfDisplaySetFluidHead(850);  // already held as displayed
  EXPECT_NEAR(c.FixedPressureLoss_mHd, 5 * 1000.0 / 850, 1e-12);
  // A pressure unit is not a fluid head, so the values go back to metres of water, undoing the
  // first conversion: 5.882 × 0.85 = 5.
  c.CurvePoints.LossDisplayUnit = unt_Psi_G;
  c.UpdateToStoredFluidHeadIfDisplaySetFluidHead(850);
  EXPECT_TRUE(c.SetPressureLoss_Stored_mH2O);
  EXPECT_NEAR(c.FixedPressureLoss_mHd, 5, 1e-12);
  EXPECT_NEAR(c.CurvePoints.Points[0].Loss_mHd, 8.5, 1e-12);
}

TEST(ComponentPressure, TypeNamesAndDefaultSymbols) {
  const std::tuple<TPressureType, const char*, int> cases[] = {
      {TPressureType::ComponentPressureFixed, "Fixed Loss", 0},
      {TPressureType::ComponentPressureCurve, "Curve Loss", 0},
      {TPressureType::ComponentPressureCv, "Cv", 13},
      {TPressureType::ComponentPressureKv, "Kv", 14},
      {TPressureType::ComponentPressureSprinklerKimperial, "Sprinkler K imperial", 10},
      {TPressureType::ComponentPressureSprinklerKmetric, "Sprinkler K metric", 10},
      {TPressureType::ComponentPressureOrifice, "Orifice (Balancing)", 15}};
  TComponentPressure c;
  for (const auto& [type, name, image] : cases) {
    c.PressureType = type;
    EXPECT_EQ(c.getComponentTypeString(), name);
    EXPECT_EQ(c.GetDefaultImageIndex(), image);
  }
  // The loop above ends on the orifice row, so the component is still an orifice here and its edge
  // type now picks the symbol. Keep that row last if the table grows. The 15 in the table is for
  // the default sharp edge.
  c.Orifice.OrificeType = TOrificeType::OrificeRoundEdged;
  EXPECT_EQ(c.GetDefaultImageIndex(), 16);
  c.Orifice.OrificeType = TOrificeType::OrificeBevelEdged;
  EXPECT_EQ(c.GetDefaultImageIndex(), 17);
  c.Orifice.OrificeType = TOrificeType::OrificeThickEdged;
  EXPECT_EQ(c.GetDefaultImageIndex(), 18);
}

TEST(ComponentPressure, ValueAndInfoTexts) {
  TFluid water;
  water.density_kgs_m3 = 1000;
  TComponentPressure c = ComponentOfKind(TPressureType::ComponentPressureFixed);  // 5 m of water
  // The unit name is taken from the same function the texts use, so these checks follow a change
  // in the unit's spelling. The number is 5 × 9806.65 / 1e5 = 0.4903325 bar, shown with four
  // decimals unless a count is given.
  const std::string bar = GetUnitDisplayNameNoSuffix(unt_Bar_G);
  EXPECT_EQ(c.getComponentValueString(unt_Bar_G, unt_mm, 1.01325, 1000), "0.4903 " + bar);
  EXPECT_EQ(c.getComponentValueStringSetDecimals(unt_Bar_G, unt_mm, 1.01325, 1000, 2), "0.49 " + bar);
  // The last argument matches the number of spaces put before the entries: two here, none for the
  // Cv text below and one for the orifice. The title line is not indented, and an empty title adds
  // no line at all.
  EXPECT_EQ(c.getComponentInfoString(false, unt_Bar_G, unt_mm, water, 1.01325, std_15degC_101325Pa, "Component", 2),
            "Component\r  Fixed Loss = 0.4903 " + bar);
  c = ComponentOfKind(TPressureType::ComponentPressureCurve);
  // A curve has no single loss to show, since it depends on the flow, so a fixed word stands in
  // for the number.
  EXPECT_EQ(c.getComponentValueString(unt_Bar_G, unt_mm, 1.01325, 1000), "Calculated");
  c = ComponentOfKind(TPressureType::ComponentPressureCv);
  EXPECT_EQ(c.getComponentValueString(unt_Bar_G, unt_mm, 1.01325, 1000), "12.0000");
  EXPECT_EQ(c.getComponentInfoString(false, unt_Bar_G, unt_mm, water, 1.01325, std_15degC_101325Pa, "", 0),
            "Cv = 12.0000");
  c = ComponentOfKind(TPressureType::ComponentPressureOrifice);
  EXPECT_EQ(c.getComponentValueString(unt_Bar_G, unt_mm, 1.01325, 1000), "50.0000 mm");
  // The second unit applies to the plate diameter: 50 mm / 25.4 = 1.9685, rounded to 1.97 inch.
  EXPECT_EQ(c.getComponentValueStringSetDecimals(unt_Bar_G, unt_inch, 1.01325, 1000, 2), "1.97 inch");
  EXPECT_EQ(c.getComponentInfoString(true, unt_Bar_G, unt_mm, water, 1.01325, std_15degC_101325Pa, "", 1),
            " Orifice (Balancing)  \r Orifice Type = Sharp Edged  \r Orifice Diam = 50.0000 mm  \r"
            " Pipe Diam (before) = 100.0000 mm  \r Pipe Diam (after) = 100.0000 mm");
}

// Gives the fields non-default values, including those the chosen kind does not use, so that a
// field lost or swapped in a record shows up. ComponentRecord writes the same values by hand;
// change the two together.
TComponentPressure SampleComponent() {
  TComponentPressure c;
  c.Name = "Valve A";
  c.ImageIndex = 14;
  c.PressureType = TPressureType::ComponentPressureKv;
  c.Cv = 11.5;
  c.Kv = 10;
  c.SprinklerKimperial = 5.6;
  c.SprinklerKmetric = 80;
  c.CheckCompressibleChokedFlow = false;
  c.SetPressureLoss_Stored_mH2O = true;
  c.FixedPressureLoss_mHd = 2.5;
  c.CurvePoints.UseMassFlow = true;
  c.CurvePoints.FlowDisplayUnit = unt_kg_sec;
  c.CurvePoints.LossDisplayUnit = unt_Bar_G;
  c.CurvePoints.PointsCount = 3;
  c.CurvePoints.Points[0] = {0.001, 1, 0.5};
  c.CurvePoints.Points[1] = {0.002, 2, 2};
  c.CurvePoints.Points[2] = {0.003, 3, 4.5};
  c.Orifice.OrificeType = TOrificeType::OrificeThickEdged;
  c.Orifice.D0_m = 0.04;
  c.Orifice.Thickness_m = 0.01;
  c.Orifice.PipeD1_m = 0.1;
  c.Orifice.PipeD2_m = 0.1;
  c.Orifice.AutoSize = true;
  c.Orifice.AutoFlow_kgs = 2;
  return c;
}

// What a writer of each layout put in the record of SampleComponent().
struct TComponentLayout {
  // The defaults describe the current record as it sits inside a pipe: no marker, all blocks
  // present, and no extra orifice bytes. Tests switch off what an older writer did not have.
  bool marker = false;
  // Written only when the marker is, since a record inside a pipe takes its version from the
  // caller.
  const char* fileVersion = "8.16";
  bool cvKv = true;
  bool sprinklers = true;
  bool choked = true;
  bool storedFlag = true;
  double fixedLoss = 2.5;
  bool massFlow = true;
  bool orifice = true;
  bool orificeExtraBytes = false;
  bool orificeAutoSize = true;
};

// Builds the record field by field in file order, independently of the class's own writer. A text
// of 20 takes 21 bytes, so in the current layout the kind is at offset 25, the point count at 71
// and the points at 75 to 266. With the orifice blocks the record comes to 392 bytes, and the
// marker and version add 42 in front.
Bytes ComponentRecord(const TComponentLayout& l) {
  TRecordBuilder b;
  if (l.marker) b.Text("cvcowithversion", 20).Text(l.fileVersion, 20);
  // The 3 is the stored number of the Kv kind, counted from 0.
  b.Text("Valve A", 20).Int32(14).Byte(3);
  if (l.cvKv) b.Double(11.5).Double(10);
  if (l.sprinklers) b.Double(5.6).Double(80);
  if (l.choked) b.Bool(false);
  if (l.storedFlag) b.Bool(true);
  b.Double(l.fixedLoss);
  if (l.massFlow) b.Bool(true);
  b.Byte(unt_kg_sec).Byte(unt_Bar_G).Int32(3);
  // All eight slots are written whatever the count says; the five not listed here are zero. The
  // mass flow, when present, sits between volume flow and loss, so a slot takes 24 bytes with it
  // and 16 without.
  const double points[8][3] = {{0.001, 1, 0.5}, {0.002, 2, 2}, {0.003, 3, 4.5}};
  for (const auto& p : points) {
    b.Double(p[0]);
    if (l.massFlow) b.Double(p[1]);
    b.Double(p[2]);
  }
  if (l.orifice) {
    // This 3 is the thick-edged type, and 0.04 is D0_m. In the row below, 0.01 is the thickness
    // and the two 0.1 values are the pipe diameters; in the auto-size block, the 2 is
    // AutoFlow_kgs.
    b.Byte(3).Double(1).Double(0).Double(1).Double(0.04).Byte(unt_mm);
    for (const double v : {0.0, 0.0, 0.0, 0.01, 0.1, 0.1}) b.Double(v);
    b.Double(1).Double(0);
    if (l.orificeExtraBytes) b.Zeros(33);
    if (l.orificeAutoSize) b.Bool(true).Double(0).Double(2).Double(0).Byte(1).Byte(unt_kg_sec);
  }
  return b.Build();
}

// Compares exactly, since values that pass through a record should not be rounded. It looks at all
// eight curve slots, beyond the count too. The file version marks are left out because clearing
// and loading treat them differently, and the tests check them separately. Comparing with a newly
// made component checks that one has been cleared.
void ExpectSameComponent(const TComponentPressure& a, const TComponentPressure& b) {
  EXPECT_EQ(a.Name, b.Name);
  EXPECT_EQ(a.ImageIndex, b.ImageIndex);
  EXPECT_EQ(a.PressureType, b.PressureType);
  EXPECT_EQ(a.Cv, b.Cv);
  EXPECT_EQ(a.Kv, b.Kv);
  EXPECT_EQ(a.SprinklerKimperial, b.SprinklerKimperial);
  EXPECT_EQ(a.SprinklerKmetric, b.SprinklerKmetric);
  EXPECT_EQ(a.CheckCompressibleChokedFlow, b.CheckCompressibleChokedFlow);
  EXPECT_EQ(a.SetPressureLoss_Stored_mH2O, b.SetPressureLoss_Stored_mH2O);
  EXPECT_EQ(a.FixedPressureLoss_mHd, b.FixedPressureLoss_mHd);
  EXPECT_EQ(a.CurvePoints.UseMassFlow, b.CurvePoints.UseMassFlow);
  EXPECT_EQ(a.CurvePoints.FlowDisplayUnit, b.CurvePoints.FlowDisplayUnit);
  EXPECT_EQ(a.CurvePoints.LossDisplayUnit, b.CurvePoints.LossDisplayUnit);
  EXPECT_EQ(a.CurvePoints.PointsCount, b.CurvePoints.PointsCount);
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(a.CurvePoints.Points[i].Flow_m3s, b.CurvePoints.Points[i].Flow_m3s) << i;
    EXPECT_EQ(a.CurvePoints.Points[i].Flow_kgs, b.CurvePoints.Points[i].Flow_kgs) << i;
    EXPECT_EQ(a.CurvePoints.Points[i].Loss_mHd, b.CurvePoints.Points[i].Loss_mHd) << i;
  }
  EXPECT_EQ(a.Orifice.OrificeType, b.Orifice.OrificeType);
  EXPECT_EQ(a.Orifice.D0_m, b.Orifice.D0_m);
  EXPECT_EQ(a.Orifice.Thickness_m, b.Orifice.Thickness_m);
  EXPECT_EQ(a.Orifice.PipeD1_m, b.Orifice.PipeD1_m);
  EXPECT_EQ(a.Orifice.AutoSize, b.Orifice.AutoSize);
  EXPECT_EQ(a.Orifice.AutoFlow_kgs, b.Orifice.AutoFlow_kgs);
}

TEST(ComponentPressure, ClearAndCopyLeaveTheFileMarks) {
  TComponentPressure c = SampleComponent();
  c.ComponentFileVersionMarker = "cvcowithversion";
  c.ComponentFileVersionString = "8.16";
  c.Clear();
  ExpectSameComponent(c, TComponentPressure());
  EXPECT_EQ(c.CurvePoints.LossDisplayUnit, unt_m_hd_fluid);
  EXPECT_TRUE(c.CheckCompressibleChokedFlow);
  EXPECT_EQ(c.ComponentFileVersionString, "8.16");
  TComponentPressure copy;
  copy.CopyComponentPressure(SampleComponent());
  ExpectSameComponent(copy, SampleComponent());
  EXPECT_EQ(copy.ComponentFileVersionString, "");
}

TEST(ComponentPressure, SavesTheCurrentRecordAndReadsItBack) {
  const Bytes record = ComponentRecord(TComponentLayout{});
  ASSERT_EQ(record.size(), TComponentPressure::kRecordSize);
  TComponentPressure sample = SampleComponent();
  TBinaryWriter w;
  // The last argument is false for a record inside a pipe, so no marker is written. Saving still
  // notes the version in the component, whereas loading such a record leaves the version text
  // empty.
  sample.Save(w, "8.16", false);
  EXPECT_EQ(w.Bytes(), record);
  EXPECT_EQ(sample.ComponentFileVersionString, "8.16");

  TBinaryReader r(record);
  TComponentPressure c;
  c.Load(r, "8.16", false);
  EXPECT_TRUE(r.AtEnd());
  ExpectSameComponent(c, SampleComponent());
  EXPECT_EQ(c.ComponentFileVersionString, "");
}

struct TComponentVersionCase {
  const char* version;
  TComponentLayout layout;
};

class ComponentVersions : public ::testing::TestWithParam<TComponentVersionCase> {};

TEST_P(ComponentVersions, PipeRecordsReadWithTheDocumentedDefaults) {
  const TComponentVersionCase& k = GetParam();
  const TComponentLayout& l = k.layout;
  const Bytes record = ComponentRecord(l);
  TBinaryReader r(record);
  // Starts from a filled component, so a field missing from the record must be set to its default;
  // if Load merely skipped it, the sample's value would survive and fail the checks below.
  TComponentPressure c = SampleComponent();
  c.Load(r, k.version, false);
  // Reaching the end exactly shows that the reader took the same blocks as the layout wrote. A
  // wrong version gate would leave bytes over or run short.
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(c.Name, "Valve A");
  EXPECT_EQ(c.PressureType, TPressureType::ComponentPressureKv);
  EXPECT_EQ(c.Kv, l.cvKv ? 10 : 0);
  EXPECT_EQ(c.SprinklerKmetric, l.sprinklers ? 80 : 0);
  // The record holds false and the default is true, so the expected value is the opposite of
  // whether the field was present.
  EXPECT_EQ(c.CheckCompressibleChokedFlow, !l.choked);
  EXPECT_TRUE(c.SetPressureLoss_Stored_mH2O);
  // Before the stored-unit flag the fixed loss was bar gauge: 1 bar is
  // 1e5 / (1000 × 9.80665) m of water.
  EXPECT_NEAR(c.FixedPressureLoss_mHd, l.storedFlag ? 2.5 : 2.5e5 / (1000 * kGravity), 1e-12);
  EXPECT_EQ(c.CurvePoints.UseMassFlow, l.massFlow);
  // Without a mass flow column the values stay 0; Load does not work them out from the volume
  // flow.
  EXPECT_EQ(c.CurvePoints.Points[1].Flow_kgs, l.massFlow ? 2 : 0);
  EXPECT_EQ(c.CurvePoints.Points[1].Loss_mHd, 2);
  EXPECT_EQ(c.CurvePoints.PointsCount, 3);
  EXPECT_EQ(c.Orifice.OrificeType, l.orifice ? TOrificeType::OrificeThickEdged : TOrificeType::OrificeSharpEdged);
  EXPECT_EQ(c.Orifice.D0_m, l.orifice ? 0.04 : 0);
  EXPECT_EQ(c.Orifice.AutoSize, l.orificeAutoSize);
}

// The stored-unit flag and the mass flow share one argument because pipe records gained them at
// the same version. Component files did not, so a test for those sets massFlow separately.
constexpr TComponentLayout PipeLayout(bool storedAndMass, bool cvKv, bool sprinklers, bool choked, bool orifice,
                                      bool extra, bool autoSize) {
  TComponentLayout l;
  l.storedFlag = storedAndMass;
  l.massFlow = storedAndMass;
  l.fixedLoss = 2.5;
  l.cvKv = cvKv;
  l.sprinklers = sprinklers;
  l.choked = choked;
  l.orifice = orifice;
  l.orificeExtraBytes = extra;
  l.orificeAutoSize = autoSize;
  return l;
}

// 5.09 and 5.10 lie on either side of the Cv/Kv gate, and 8.01 and 8.02 on either side of the
// orifice gate. 8.07 has the 33 extra bytes while 8.16 does not, so that block has an upper
// version limit as well as a lower one.
INSTANTIATE_TEST_SUITE_P(Gates, ComponentVersions,
                         ::testing::Values(
                             //                     version  stored+mass cv/kv  spr    choked orifice extra  auto size
                             TComponentVersionCase{"4.05", PipeLayout(false, false, false, false, false, false, false)},
                             TComponentVersionCase{"5.09", PipeLayout(true, false, false, false, false, false, false)},
                             TComponentVersionCase{"5.10", PipeLayout(true, true, false, false, false, false, false)},
                             TComponentVersionCase{"7.11", PipeLayout(true, true, true, false, false, false, false)},
                             TComponentVersionCase{"8.01", PipeLayout(true, true, true, true, false, false, false)},
                             TComponentVersionCase{"8.02", PipeLayout(true, true, true, true, true, false, false)},
                             TComponentVersionCase{"8.07", PipeLayout(true, true, true, true, true, true, true)},
                             TComponentVersionCase{"8.16", PipeLayout(true, true, true, true, true, false, true)}));

TEST(ComponentPressure, ReadsComponentFileRecords) {
  {
    // Marked file of 8.07: the orifice skips its 33 extra bytes.
    TComponentLayout l;
    // Load is told 8.16 below, but the version written after the marker decides the layout. Going
    // by the argument would leave the 33 extra bytes unskipped and put the auto-size block out of
    // step.
    l.marker = true;
    l.fileVersion = "8.07";
    l.orificeExtraBytes = true;
    const Bytes record = ComponentRecord(l);
    TBinaryReader r(record);
    TComponentPressure c;
    c.Load(r, "8.16", true);
    EXPECT_TRUE(r.AtEnd());
    ExpectSameComponent(c, SampleComponent());
    EXPECT_EQ(c.ComponentFileVersionString, "8.07");
    EXPECT_EQ(c.ComponentFileVersionMarker, "cvcowithversion");
  }
  {
    // Marked file of 8.05: orifice without the auto-size block.
    TComponentLayout l;
    l.marker = true;
    l.fileVersion = "8.05";
    l.orificeAutoSize = false;
    const Bytes record = ComponentRecord(l);
    TBinaryReader r(record);
    TComponentPressure c;
    c.Load(r, "8.16", true);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(c.Orifice.D0_m, 0.04);
    EXPECT_FALSE(c.Orifice.AutoSize);
  }
  {
    // A component file from 2.063 on has mass flows, a pipe record only from 4.06.
    TComponentLayout l = PipeLayout(false, false, false, false, false, false, false);
    l.marker = true;
    l.fileVersion = "3.00";
    // Puts back the mass flow that PipeLayout turned off along with the stored-unit flag: at 3.00
    // a component file has the one but not yet the other.
    l.massFlow = true;
    const Bytes record = ComponentRecord(l);
    TBinaryReader r(record);
    TComponentPressure c;
    c.Load(r, "8.16", true);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_TRUE(c.CurvePoints.UseMassFlow);
    EXPECT_EQ(c.CurvePoints.Points[2].Flow_kgs, 3);
    EXPECT_EQ(c.ComponentFileVersionString, "3.00");
  }
  {
    // A file without marker: its first 21 bytes are the name and every gate fails.
    const Bytes record = ComponentRecord(PipeLayout(false, false, false, false, false, false, false));
    TBinaryReader r(record);
    TComponentPressure c;
    c.Load(r, "8.16", true);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(c.Name, "Valve A");
    // A missing marker is noted as version 0, which is below all the gates. The fixed loss is
    // therefore read as 2.5 bar and converted to about 25.49 m of water.
    EXPECT_EQ(c.ComponentFileVersionString, "0");
    EXPECT_NEAR(c.FixedPressureLoss_mHd, 2.5e5 / (1000 * kGravity), 1e-12);
    EXPECT_TRUE(c.SetPressureLoss_Stored_mH2O);
    EXPECT_EQ(c.Cv, 0);
    EXPECT_EQ(c.Kv, 0);
  }
}

TEST(ComponentPressure, DamagedRecordsAreRefusedAndLeaveItCleared) {
  TComponentLayout l;
  l.marker = true;
  const Bytes file = ComponentRecord(l);
  std::vector<Bytes> damaged = testing::TruncatedCopies(file);
  // The marker and version take 42 bytes, so 42 + 25 is the kind byte and 42 + 71 the low byte of
  // the point count. Kinds run from 0 to 6, so 7 is the first invalid one, and 9 is one more than
  // the curve can hold.
  damaged.push_back(testing::WithByte(file, 42 + 25, 7));  // no eighth kind
  damaged.push_back(testing::WithByte(file, 42 + 71, 9));  // 9 curve points
  for (const Bytes& bytes : damaged) {
    TBinaryReader r(bytes);
    TComponentPressure c = SampleComponent();
    c.ComponentFileVersionString = "8.16";
    EXPECT_THROW(c.Load(r, "8.16", true), EReadError) << bytes.size();
    // A failed load must not leave a half-read component: the earlier sample values and those
    // already read are both gone, and so is the version text.
    ExpectSameComponent(c, TComponentPressure());
    EXPECT_EQ(c.ComponentFileVersionString, "");
  }
  // The same inside a pipe record: the failure reaches the caller.
  const Bytes record = ComponentRecord(TComponentLayout{});
  // 200 bytes end among the curve points, after the name, kind and coefficients have been read, so
  // this also shows that fields already filled are cleared again.
  const Bytes cut(record.begin(), record.begin() + 200);
  TBinaryReader r(cut);
  TComponentPressure c = SampleComponent();
  EXPECT_THROW(c.Load(r, "8.16", false), EReadError);
  ExpectSameComponent(c, TComponentPressure());
}

class ComponentFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is named after the running test, so that different tests do not share files. It
    // is removed before use as well as afterwards, in case an interrupted run left one behind.
    folder_ = std::filesystem::temp_directory_path() /
              ("corvane_component_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

TEST_F(ComponentFile, RoundTripsThroughTheFile) {
  const std::filesystem::path path = folder_ / "valve.cvco";
  TScriptedPrompt prompt;
  TComponentPressure sample = SampleComponent();
  ASSERT_TRUE(sample.SaveToFile(path, prompt));
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  TComponentLayout l;
  l.marker = true;
  // The file must be the marker, the version 8.16 and the current record, byte for byte: 42 + 392
  // = 434 bytes.
  EXPECT_EQ(bytes, ComponentRecord(l));
  EXPECT_EQ(bytes.size(), TComponentPressure::kFileRecordSize);

  TComponentPressure c;
  ASSERT_TRUE(c.LoadFromFile(path, prompt));
  ExpectSameComponent(c, SampleComponent());
  EXPECT_EQ(c.ComponentFileVersionString, "8.16");
}

TEST_F(ComponentFile, ShowsWhyAFileCannotBeRead) {
  const std::filesystem::path missing = folder_ / "missing.cvco";
  const std::filesystem::path damaged = folder_ / "damaged.cvco";
  const std::filesystem::path newer = folder_ / "newer.cvco";
  TComponentLayout l;
  l.marker = true;
  const Bytes whole = ComponentRecord(l);
  ASSERT_TRUE(WriteFileAtomically(damaged, Bytes(whole.begin(), whole.begin() + 100)));
  // Only the version text differs from a readable file, so the refusal has to come from the
  // version check and not from damaged contents.
  l.fileVersion = "9.00";
  ASSERT_TRUE(WriteFileAtomically(newer, ComponentRecord(l)));

  TScriptedPrompt prompt;
  // The messages are listed in the order in which the loop below opens the files; keep the two in
  // step.
  prompt.Expect(TMsgDlgType::mtWarning,
                "TComponentPressure.Load Failed: The component file could not be read: " + missing.string());
  prompt.Expect(TMsgDlgType::mtWarning,
                "TComponentPressure.Load Failed: The component file is damaged or incomplete: " + damaged.string());
  prompt.Expect(TMsgDlgType::mtWarning,
                "TComponentPressure.Load Failed: The component file version 9.00 is newer than this program can "
                "read (8.16).");
  for (const auto& path : {missing, damaged, newer}) {
    TComponentPressure c = SampleComponent();
    c.ComponentFileVersionString = "8.16";
    EXPECT_FALSE(c.LoadFromFile(path, prompt));
    ExpectSameComponent(c, TComponentPressure());
    EXPECT_EQ(c.ComponentFileVersionString, "");
  }
}

TEST_F(ComponentFile, AFailedSaveSaysSoAndKeepsTheOldFile) {
  // The parent folder does not exist, so the write cannot succeed and the save must return false
  // after showing the message.
  const std::filesystem::path path = folder_ / "no such folder" / "valve.cvco";
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtWarning,
                "TComponentPressure.Save Failed: The component file could not be written; any previous file is "
                "unchanged: " +
                    path.string());
  TComponentPressure c = SampleComponent();
  EXPECT_FALSE(c.SaveToFile(path, prompt));
}

// A component whose file its reader would refuse is not written: the save
// says which value and leaves the old file as it was.
TEST_F(ComponentFile, AValueTheReaderRefusesIsNamedAndTheOldFileKept) {
  const std::filesystem::path path = folder_ / "valve.cvco";
  TScriptedPrompt quiet;
  TComponentPressure good = SampleComponent();
  ASSERT_TRUE(good.SaveToFile(path, quiet));
  std::vector<std::uint8_t> before;
  ASSERT_TRUE(ReadFileBytes(path, before));
  TComponentPressure c = SampleComponent();
  // One above the limit, the same count that Load refuses in a damaged record. The points
  // themselves are left alone, so the count is the sole reason for refusing.
  c.CurvePoints.PointsCount = TComponentPressureCurvePoints::kMaxPoints + 1;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtWarning,
                "TComponentPressure.Save Failed: The component file could not be written; any previous file is "
                "unchanged: " +
                    path.string() +
                    "\r\rThe file would hold a value that cannot be read back, so nothing was written:\rComponent: "
                    "the curve point count is " +
                    std::to_string(TComponentPressureCurvePoints::kMaxPoints + 1) + "; it must be 0 to " +
                    std::to_string(TComponentPressureCurvePoints::kMaxPoints) + ".");
  EXPECT_FALSE(c.SaveToFile(path, prompt));
  // Reading the file again and comparing all its bytes shows that the refused save neither
  // replaced nor shortened the good one.
  std::vector<std::uint8_t> after;
  ASSERT_TRUE(ReadFileBytes(path, after));
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace corvane
