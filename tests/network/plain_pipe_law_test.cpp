// The loss law of a plain liquid pipe that the no-solution proofs work
// with: the same bits as the pipe's own results and the verification, the
// drops of the friction factor at Re 2300 and 3500 against the formulas, the
// rising envelope, and the brackets of its inverse; and the same with a
// component whose loss rises with the flow from nothing.

#include "network/plain_pipe_law.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <vector>

#include "engineering/fitting.h"
#include "engineering/fluid.h"
#include "engineering/liquid_flow.h"
#include "engineering/units.h"
#include "items/component_pressure.h"
#include "items/pipe.h"

namespace corvane::testing {
namespace {

// Builds pipes from small parameter rows and checks TPlainPipeLaw against two references: the
// pipe's own CalcPipeInfo results, compared bit for bit, and friction formulas worked out here by
// hand, compared within tolerances. Flows are chosen by Reynolds number, so the same list of
// values lands on both sides of the band edges whatever the bore. The envelope is then sampled
// upward through both edges, and its values are fed back as heads to test the inverse. The second
// suite repeats this with a component in the pipe, after first checking whether the law accepts
// that component at all.
TFluid Water() {
  TFluid water;
  water.density_kgs_m3 = 998.0;
  water.centipoise = 1.002;
  return water;
}

TFitting ElbowOfK(double k) {
  TFitting elbow;
  elbow.SetFittingData(100, 1, "Elb", "100", "4", "Elbow 90", k);
  return elbow;
}

struct TLawCase {
  // Becomes the last part of the GoogleTest test name, so it must be unique within the suite and
  // hold only letters, digits or underscores.
  const char* Name;
  double Length_m;
  double Diameter_m;
  double FittingK;  // 0: no fittings
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TLawCase; without it a failure prints the raw bytes of the struct.
void PrintTo(const TLawCase& c, std::ostream* os) { *os << c.Name; }

TPipe PipeOf(const TLawCase& c) {
  TPipe pipe;
  pipe.Length_m = c.Length_m;
  pipe.InnerDiameter_m = c.Diameter_m;
  pipe.InnerRoughness_m = 4.6e-5;
  if (c.FittingK > 0) {
    pipe.FittingSet.AddFitting(ElbowOfK(c.FittingK), 1, TFittingPosition::EntryFitting);
    pipe.FittingsUseInCalc = true;
  }
  return pipe;
}

// The loss the verification adds up for the pipe at the flow: friction,
// fittings and component from the pipe's own results, in bar.
double VerificationLoss_bar(TPipe& pipe, const TFluid& fluid, double flow_m3s) {
  // The flow and its guess are set together, so the results belong to this one flow even when the
  // same pipe object is reused for a whole list of flows. The caller's pipe is left changed.
  pipe.FlowUncompressed_m3s = flow_m3s;
  pipe.FlowGuessUncompressed_m3s = flow_m3s;
  pipe.CalcPipeInfo(fluid, unt_m, TMethodOfSolution::LinearTheoryThenNewton,
                    TMethodOfCalculationCompressible::CompleteIsothermalFlowEquation, 288.15, 101325, 1.0,
                    TZCompressibilityModel::IdealGasLawModel, 1.0, 0, 0, 1, 0, 1.01325);
  // The losses are summed in metres of fluid and converted once at the end. Callers compare with
  // EXPECT_EQ, and another order of adding, or converting each part first, could change the last
  // bits.
  double loss_m = pipe.PipeFrictionLoss_mHd_Fluid;
  if (pipe.IsFittingsInCalc()) loss_m += pipe.FittingsLoss_mHd_Fluid;
  if (pipe.IsComponentPressureInCalc()) loss_m += pipe.ComponentPressureLoss_mHd_Fluid;
  return ConvertPressureUnit(unt_m_hd_fluid, unt_Bar_G, loss_m, 0, fluid.density_kgs_m3);
}

double FlowAtReynolds(const TLawCase& c, double re) {
  const TFluid water = Water();
  const double area = std::acos(-1.0) * c.Diameter_m * c.Diameter_m / 4;
  // Solves Re = density × velocity × bore / viscosity for the velocity, with centipoise / 1000
  // giving Pa·s, then multiplies by the area. For a 0.1 m bore at Re 2300 the velocity is about
  // 0.0231 m/s and the flow about 0.000181 m³/s.
  return re * water.centipoise / 1000 / water.density_kgs_m3 / c.Diameter_m * area;
}

// Darcy-Weisbach in bar for a friction factor and a flow.
double DarcyLoss_bar(const TLawCase& c, double f, double flow_m3s) {
  const TFluid water = Water();
  const double area = std::acos(-1.0) * c.Diameter_m * c.Diameter_m / 4;
  const double v = flow_m3s / area;
  // The loss is proportional to f, so passing the difference of two friction factors gives the
  // drop between them directly. The velocity is squared, so the sign of the flow is lost; dividing
  // by 1e5 turns Pa into bar.
  return f * c.Length_m / c.Diameter_m * v * v / 2 * water.density_kgs_m3 / 1e5;
}

// Colebrook-White at Re for the pipe, by fixed-point iteration to convergence.
double ColebrookWhite(const TLawCase& c, double re) {
  // x is the square root of f, so the start value of 0.2 stands for f = 0.04. Each pass puts x
  // into the right side of the equation for 1/√f and inverts the result; the function returns x
  // squared.
  long double x = 0.2L;
  for (int i = 0; i < 200; ++i) {
    x = 1 / (1.14L - 2 * std::log10(4.6e-5L / c.Diameter_m + 9.35L / (re * x)));
  }
  return static_cast<double>(x * x);
}

class PlainPipeLaw : public ::testing::TestWithParam<TLawCase> {};

TEST_P(PlainPipeLaw, LossIsTheVerificationsToTheBit) {
  const TLawCase& c = GetParam();
  TPipe pipe = PipeOf(c);
  const TFluid water = Water();
  const TPlainPipeLaw law(pipe, water);
  // The values 2299 to 2301 and 3499 to 3501 straddle the two edges, where a different choice of
  // branch would show as a jump in the loss. The value 1e-9 tests a flow that is almost nothing
  // but not zero.
  for (const double re : {1e-9, 1.0, 500.0, 2299.0, 2300.0, 2301.0, 2900.0, 3499.0, 3500.0, 3501.0, 1e4, 1e5, 1e6}) {
    for (const double sign : {1.0, -1.0}) {
      const double q = sign * FlowAtReynolds(c, re);
      EXPECT_EQ(law.Loss_bar(q), VerificationLoss_bar(pipe, water, q)) << "Re " << re << " sign " << sign;
    }
  }
  EXPECT_EQ(law.Loss_bar(0.0), VerificationLoss_bar(pipe, water, 0.0));
}

TEST_P(PlainPipeLaw, BandEdgesAndDropsFollowTheFrictionFactor) {
  const TLawCase& c = GetParam();
  const TFluid water = Water();
  const TPlainPipeLaw law(PipeOf(c), water);
  // Uses the engineering functions rather than inverting FlowAtReynolds, because the edge checks
  // below depend on how the Reynolds number rounds.
  const auto reynolds = [&](double q) {
    return CalcReynoldsNumber(CalcVelocity_ms(q, c.Diameter_m, 1.0), c.Diameter_m, water.centipoise,
                              water.density_kgs_m3, 1.0);
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Each edge is the largest double whose Reynolds number does not exceed the limit: the edge
  // itself still belongs to the lower band, and the very next double is already past it.
  EXPECT_LE(reynolds(law.LaminarEdge_m3s()), 2300.0);
  EXPECT_GT(reynolds(std::nextafter(law.LaminarEdge_m3s(), inf)), 2300.0);
  EXPECT_LE(reynolds(law.CriticalEdge_m3s()), 3500.0);
  EXPECT_GT(reynolds(std::nextafter(law.CriticalEdge_m3s(), inf)), 3500.0);
  // Friction alone falls at the edges (fittings are continuous).
  const double qa = FlowAtReynolds(c, 2300);
  const double qb = FlowAtReynolds(c, 3500);
  // Just above Re 2300 the factor is (2300 - 1500) / 30000 = 0.02667 against the laminar 64 / 2300
  // = 0.02783, a fall of about 0.00116.
  EXPECT_NEAR(law.DropA_bar(), DarcyLoss_bar(c, 64.0 / 2300 - 800.0 / 30000, qa), 1e-9 * law.DropA_bar());
  // At Re 3500 the factor falls from 2000 / 30000 = 0.0667 to the Colebrook-White value, about
  // 0.042 for the 0.1 m bore. The flow is larger too, so there this drop is about 49 times the
  // first.
  EXPECT_NEAR(law.DropB_bar(), DarcyLoss_bar(c, 2000.0 / 30000 - ColebrookWhite(c, 3500), qb), 1e-6 * law.DropB_bar());
  EXPECT_GT(law.DropB_bar(), law.DropA_bar());
}

TEST_P(PlainPipeLaw, TheEnvelopeRisesAndStaysWithinTheDropsAboveTheLoss) {
  const TLawCase& c = GetParam();
  const TPlainPipeLaw law(PipeOf(c), Water());
  const double drops = law.DropA_bar() + law.DropB_bar();
  double previous = 0;
  const double top = FlowAtReynolds(c, 2e4);
  // Each step is 5 in Reynolds number, so the edges fall near steps 460 and 700 and the samples
  // cover all three bands.
  for (int i = 1; i <= 4000; ++i) {
    const double q = top * i / 4000;
    const double m = law.Envelope_bar(q);
    const double l = law.Loss_bar(q);
    // The small relative allowances here and below are for rounding only. Where the loss itself
    // falls at an edge, the envelope must not, so it may lie above the loss by up to the two drops
    // together.
    EXPECT_GE(m, previous * (1 - 1e-12)) << q;
    EXPECT_GE(m - l, -1e-15 * m) << q;
    EXPECT_LE(m - l, drops * (1 + 1e-12)) << q;
    EXPECT_EQ(law.Envelope_bar(-q), -m);
    previous = m;
  }
  // Continuous across the edges.
  const double inf = std::numeric_limits<double>::infinity();
  for (const double edge : {law.LaminarEdge_m3s(), law.CriticalEdge_m3s()}) {
    EXPECT_NEAR(law.Envelope_bar(std::nextafter(edge, inf)), law.Envelope_bar(edge), 1e-12 * law.Envelope_bar(edge));
  }
}

TEST_P(PlainPipeLaw, FlowAtHeadBracketsTheEnvelopesInverse) {
  const TLawCase& c = GetParam();
  const TPlainPipeLaw law(PipeOf(c), Water());
  for (const double re : {0.0, 100.0, 2300.0, 2301.0, 3000.0, 3500.0, 3600.0, 5e4}) {
    for (const double sign : {1.0, -1.0}) {
      // Taking the head from the envelope at a known flow guarantees that a solution exists. Re 0
      // gives a head of zero, and the negative sign tests reversed flow.
      const double head = sign * law.Envelope_bar(FlowAtReynolds(c, re));
      const auto [low, high] = law.FlowAtHead(head, 1e-12);
      ASSERT_LE(low, high);
      // The bracket is half open: the envelope at low may equal the head, while at high it must
      // exceed it, also for negative heads.
      EXPECT_LE(law.Envelope_bar(low), head) << re;
      EXPECT_GT(law.Envelope_bar(high), head) << re;
      // The relative width alone cannot be met at zero head: with low = 0, a width of high is more
      // than 1e-12 × high. The 1e-300 leaves room for a tiny positive high.
      EXPECT_LE(high - low, 1e-12 * std::fmax(std::fabs(low), std::fabs(high)) + 1e-300) << re;
      // The bound is an upper one in the signed sense, so for a negative head it lies nearer zero
      // than the flow does. It may be looser than the bracket, by 1e-8 of the flow.
      EXPECT_GE(law.FlowAtHeadUpperBound(head), high) << re;
      EXPECT_LE(law.FlowAtHeadUpperBound(head), high + 1e-8 * std::fabs(high) + 1e-300) << re;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Pipes, PlainPipeLaw,
                         ::testing::Values(TLawCase{"Bore50Long", 100, 0.05, 0}, TLawCase{"Bore100", 120, 0.1, 0},
                                           TLawCase{"Bore300Short", 20, 0.3, 0},
                                           TLawCase{"Bore150WithFittings", 60, 0.15, 2.5}),
                         [](const ::testing::TestParamInfo<TLawCase>& info) { return info.param.Name; });

// ---- With a component ----

enum class TComponentKind { Cv, Orifice, Curve, CurveFromAbove, FallingCurve, Fixed, OrificeSizedForAFlow };

struct TComponentCase {
  const char* Name;
  TComponentKind Kind;
  bool Rising;  // the law takes the component
};

void PrintTo(const TComponentCase& c, std::ostream* os) { *os << c.Name; }

// A 100 mm, 120 m pipe with the component in use: Cv 95, a sharp orifice of
// 60 mm, or a curve of 0.9 m at 5 l/s, 3.4 m at 10 l/s (from no loss at no
// flow, from 0.2 m at no flow, or falling back to 0.5 m at 10 l/s), or a
// fixed loss of 1.5 m.
TPipe PipeWithComponent(TComponentKind kind) {
  TPipe pipe = PipeOf(TLawCase{"", 120, 0.1, 0});
  pipe.ComponentPressureCount = 1;
  pipe.ComponentPressureUseInCalc = true;
  TComponentPressure& c = pipe.ComponentPressure.Get();
  const double density = Water().density_kgs_m3;
  switch (kind) {
    case TComponentKind::Cv:
      c.PressureType = TPressureType::ComponentPressureCv;
      c.Cv = 95;
      break;
    case TComponentKind::Orifice:
    case TComponentKind::OrificeSizedForAFlow:
      c.PressureType = TPressureType::ComponentPressureOrifice;
      c.Orifice.D0_m = 0.06;
      // The two orifice kinds share the same bore and differ only in this flag, so it alone
      // decides whether the law is expected to take the component.
      c.Orifice.AutoSize = kind == TComponentKind::OrificeSizedForAFlow;
      c.Orifice.UpdatePipeInfoAndCalculateK0(0.1, 0.1);
      break;
    case TComponentKind::Curve:
    case TComponentKind::CurveFromAbove:
    case TComponentKind::FallingCurve:
      c.PressureType = TPressureType::ComponentPressureCurve;
      // The first point decides between Curve and CurveFromAbove: a loss of 0.2 m at no flow does
      // not rise from nothing. FallingCurve starts at zero but fails later, going from 0.9 m down
      // to 0.5 m.
      c.AddCurvePointFlowm3s(0, kind == TComponentKind::CurveFromAbove ? 0.2 : 0, density);
      c.AddCurvePointFlowm3s(0.005, 0.9, density);
      c.AddCurvePointFlowm3s(0.01, kind == TComponentKind::FallingCurve ? 0.5 : 3.4, density);
      break;
    case TComponentKind::Fixed:
      c.PressureType = TPressureType::ComponentPressureFixed;
      c.FixedPressureLoss_mHd = 1.5;
      break;
  }
  return pipe;
}

class PipeLawWithAComponent : public ::testing::TestWithParam<TComponentCase> {};

TEST_P(PipeLawWithAComponent, TakesOnlyALossThatRisesFromNothing) {
  const TComponentCase& c = GetParam();
  TPipe pipe = PipeWithComponent(c.Kind);
  const TFluid water = Water();
  const std::optional<TPlainPipeLaw> law = TPlainPipeLaw::OfPipeWithRisingComponent(pipe, water);
  ASSERT_EQ(law.has_value(), c.Rising);
  // An empty law is the expected result for the refused kinds, and there is nothing further to
  // compare.
  if (!law) return;
  // Must keep the length and bore used in PipeWithComponent, or the Reynolds numbers below would
  // no longer match the pipe. At Re 1e5 the flow is about 7.9 l/s, still inside the curve's range
  // of 0 to 10 l/s.
  const TLawCase bore{"", 120, 0.1, 0};
  for (const double re : {1e-9, 1.0, 500.0, 2299.0, 2300.0, 2301.0, 3499.0, 3500.0, 3501.0, 1e4, 1e5}) {
    for (const double sign : {1.0, -1.0}) {
      const double q = sign * FlowAtReynolds(bore, re);
      EXPECT_EQ(law->Loss_bar(q), VerificationLoss_bar(pipe, water, q)) << "Re " << re << " sign " << sign;
    }
  }
  // The component's loss is in it, and adds no drop: friction alone falls
  // at the edges.
  const TPlainPipeLaw plain(pipe, water);
  EXPECT_GT(law->Loss_bar(FlowAtReynolds(bore, 1e5)), plain.Loss_bar(FlowAtReynolds(bore, 1e5)));
  EXPECT_NEAR(law->DropA_bar(), plain.DropA_bar(), 1e-6 * plain.DropA_bar());
  EXPECT_NEAR(law->DropB_bar(), plain.DropB_bar(), 1e-6 * plain.DropB_bar());
  // The envelope rises, and its inverse brackets it.
  double previous = 0;
  const double top = FlowAtReynolds(bore, 2e4);
  for (int i = 1; i <= 2000; ++i) {
    const double m = law->Envelope_bar(top * i / 2000);
    EXPECT_GE(m, previous * (1 - 1e-12)) << i;
    previous = m;
  }
  // Only positive heads are tried here. The largest, at Re 5e4, is a flow of about 3.9 l/s, on the
  // curve's first segment.
  for (const double re : {100.0, 2300.0, 3000.0, 5e4}) {
    const double head = law->Envelope_bar(FlowAtReynolds(bore, re));
    const auto [low, high] = law->FlowAtHead(head, 1e-12);
    EXPECT_LE(law->Envelope_bar(low), head) << re;
    EXPECT_GT(law->Envelope_bar(high), head) << re;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Components, PipeLawWithAComponent,
    ::testing::Values(TComponentCase{"Cv", TComponentKind::Cv, true},
                      TComponentCase{"Orifice", TComponentKind::Orifice, true},
                      TComponentCase{"CurveFromNoLoss", TComponentKind::Curve, true},
                      TComponentCase{"CurveFromALossAtNoFlow", TComponentKind::CurveFromAbove, false},
                      TComponentCase{"FallingCurve", TComponentKind::FallingCurve, false},
                      TComponentCase{"FixedLoss", TComponentKind::Fixed, false},
                      TComponentCase{"OrificeSizedForAFlow", TComponentKind::OrificeSizedForAFlow, false}),
    [](const ::testing::TestParamInfo<TComponentCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace corvane::testing
