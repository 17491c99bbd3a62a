#include "network/plain_pipe_law.h"

#include <cmath>
#include <limits>

#include "engineering/fluid.h"
#include "engineering/liquid_flow.h"
#include "engineering/numeric.h"
#include "engineering/units.h"
#include "items/component_pressure.h"
#include "items/pipe.h"

namespace corvane {

namespace {

// The limits of TPipe::CalcPipeInfo: at most this velocity is no flow, above
// the other a diverged solution shown with the guard loss.
constexpr double kNoFlowVelocity_ms = 1e-10;
constexpr double kTooLargeVelocity_ms = 1e30;
constexpr double kTooLargeLoss_mHd = 1e24;
// The band edges of CalcFrictionFactor.
constexpr double kLaminarLimitRe = 2300.0;
constexpr double kCriticalLimitRe = 3500.0;
// The relative width of the brackets an upper bound is taken from, and the
// relative margin added to it: wider than the rounding of the loss inside a
// band, where the friction factor settles to a residual of 1e-10 (a
// relative 1e-11 or so in the loss).
constexpr double kBoundBracketWidth = 1e-11;
constexpr double kBoundMargin = 1e-9;

double NextUp(double q) { return std::nextafter(q, std::numeric_limits<double>::infinity()); }

}  // namespace

TPlainPipeLaw::TPlainPipeLaw(const TPipe& Pipe, const TFluid& Fluid)
    : TPlainPipeLaw(Pipe.Length_m, Pipe.InnerDiameter_m, Pipe.InnerRoughness_m,
                    Pipe.IsFittingsInCalc() ? Pipe.CalcTotalKFittings() : std::numeric_limits<double>::quiet_NaN(),
                    Fluid.density_kgs_m3, Fluid.centipoise) {}

TPlainPipeLaw::TPlainPipeLaw(double Length_m, double Diameter_m, double Roughness_m, double FittingsK,
                             double Density_kg_m3, double Viscosity_cP)
    : length_m_(Length_m),
      diameter_m_(Diameter_m),
      roughness_m_(Roughness_m),
      fittingsK_(FittingsK),
      density_(Density_kg_m3),
      viscosity_cP_(Viscosity_cP) {
  FindBandEdges();
}

std::optional<TPlainPipeLaw> TPlainPipeLaw::OfPipeWithRisingComponent(const TPipe& Pipe, const TFluid& Fluid) {
  TPlainPipeLaw law(Pipe, Fluid);
  if (!Pipe.IsComponentPressureInCalc()) return law;
  const TComponentPressure& component = Pipe.ComponentPressure.Get();
  bool rising = false;
  switch (component.PressureType) {
    case TPressureType::ComponentPressureCv:
    case TPressureType::ComponentPressureKv:
    case TPressureType::ComponentPressureSprinklerKimperial:
    case TPressureType::ComponentPressureSprinklerKmetric: {
      const double k = component.CoefficientK(Pipe.InnerDiameter_m);
      rising = IsFiniteValue(k) && k >= 0;
      break;
    }
    case TPressureType::ComponentPressureOrifice:
      rising = !component.Orifice.AutoSize && IsFiniteValue(component.Orifice.K0) && component.Orifice.K0 >= 0;
      break;
    case TPressureType::ComponentPressureCurve: {
      const TComponentPressureCurvePoints& curve = component.CurvePoints;
      rising = true;
      for (int k = 1; k < curve.PointsCount && rising; ++k) {
        const auto& lower = curve.Points[static_cast<std::size_t>(k - 1)];
        const auto& upper = curve.Points[static_cast<std::size_t>(k)];
        rising = upper.Flow_m3s >= lower.Flow_m3s && upper.Loss_mHd >= lower.Loss_mHd;
      }
      break;
    }
    case TPressureType::ComponentPressureFixed:
      break;
  }
  if (!rising) return std::nullopt;
  law.component_ = std::make_shared<TComponentPressure>();
  law.component_->CopyComponentPressure(component);
  // Nothing at no flow, else the loss steps there.
  if (law.component_->calcLoss_mHd_Fluid(0, law.density_, law.diameter_m_) != 0) return std::nullopt;
  law.FindBandEdges();
  return law;
}

double TPlainPipeLaw::Loss_bar(double Flow_m3s) const {
  const double velocity = CalcVelocity_ms(Flow_m3s, diameter_m_, 1.0);
  double loss_m = 0;
  if (std::fabs(velocity) > kTooLargeVelocity_ms) {
    loss_m = kTooLargeLoss_mHd;
  } else if (std::fabs(velocity) > kNoFlowVelocity_ms) {
    const double reynolds = CalcReynoldsNumber(velocity, diameter_m_, viscosity_cP_, density_, 1.0);
    const double f = CalcFrictionFactor(reynolds, diameter_m_, roughness_m_);
    double friction = CalcFrictionLoss_mHd_Fluid(f, length_m_, diameter_m_, velocity);
    if (!std::isfinite(friction)) friction = 0;
    loss_m = friction;
    if (!std::isnan(fittingsK_)) {
      double fittings = CalcKLoss_mHd_Fluid(fittingsK_, velocity);
      if (!std::isfinite(fittings)) fittings = 0;
      loss_m += fittings;
    }
    if (component_) loss_m += component_->calcLoss_mHd_Fluid(Flow_m3s * density_, density_, diameter_m_);
  }
  return ConvertPressureUnit(unt_m_hd_fluid, unt_Bar_G, loss_m, 0, density_);
}

double TPlainPipeLaw::LossMagnitude_bar(double Flow_m3s) const { return Loss_bar(std::fabs(Flow_m3s)); }

double TPlainPipeLaw::EnvelopeMagnitude_bar(double Flow_m3s) const {
  const double q = std::fabs(Flow_m3s);
  double m = LossMagnitude_bar(q);
  if (q > qa_) m += dropA_;
  if (q > qb_) m += dropB_;
  return m;
}

double TPlainPipeLaw::Envelope_bar(double Flow_m3s) const {
  const double m = EnvelopeMagnitude_bar(Flow_m3s);
  return Flow_m3s < 0 ? -m : m;
}

void TPlainPipeLaw::FindBandEdges() {
  const auto reynolds = [this](double q) {
    return CalcReynoldsNumber(CalcVelocity_ms(q, diameter_m_, 1.0), diameter_m_, viscosity_cP_, density_, 1.0);
  };
  // The largest flow whose Reynolds number is at most the limit (the
  // number rises with the flow, rounding included).
  const auto edge = [&](double limit) {
    double low = 0;
    double high = 1e-12;
    while (!(reynolds(high) > limit) && high < 1e300) high *= 2;
    for (;;) {
      const double mid = low + (high - low) / 2;
      if (mid <= low || mid >= high) break;
      (reynolds(mid) > limit ? high : low) = mid;
    }
    return low;
  };
  qa_ = edge(kLaminarLimitRe);
  qb_ = edge(kCriticalLimitRe);
  lossA_ = LossMagnitude_bar(qa_);
  lossB_ = LossMagnitude_bar(qb_);
  dropA_ = std::fmax(0.0, lossA_ - LossMagnitude_bar(NextUp(qa_)));
  dropB_ = std::fmax(0.0, lossB_ - LossMagnitude_bar(NextUp(qb_)));
}

std::pair<double, double> TPlainPipeLaw::Crossing(double Target_bar, bool Strict, double RelativeWidth) const {
  const auto below = [&](double m) { return Strict ? m <= Target_bar : m < Target_bar; };
  double low = 0;
  double high = qa_ > 0 ? qa_ : 1e-12;
  double mLow = EnvelopeMagnitude_bar(low);
  double mHigh = EnvelopeMagnitude_bar(high);
  while (below(mHigh)) {
    low = high;
    mLow = mHigh;
    high *= 2;
    mHigh = EnvelopeMagnitude_bar(high);
    if (!std::isfinite(high)) return {low, high};
  }
  if (!below(mLow)) return {low, low};
  // Regula falsi with the Illinois halving, every third step a bisection, on
  // the bracket below(M(low)), !below(M(high)).
  double fLow = mLow - Target_bar;
  double fHigh = mHigh - Target_bar;
  int side = 0;
  for (int step = 0; step < 200; ++step) {
    if (high - low <= RelativeWidth * high) break;
    double mid = step % 3 == 2 || !(fHigh > fLow) ? low + (high - low) / 2 : low - fLow * (high - low) / (fHigh - fLow);
    if (!(mid > low && mid < high)) mid = low + (high - low) / 2;
    if (mid <= low || mid >= high) break;
    const double m = EnvelopeMagnitude_bar(mid);
    if (below(m)) {
      low = mid;
      fLow = m - Target_bar;
      if (side == -1) fHigh /= 2;
      side = -1;
    } else {
      high = mid;
      fHigh = m - Target_bar;
      if (side == 1) fLow /= 2;
      side = 1;
    }
  }
  return {low, high};
}

std::pair<double, double> TPlainPipeLaw::FlowAtHead(double Head_bar, double RelativeWidth) const {
  if (Head_bar >= 0) return Crossing(Head_bar, true, RelativeWidth);
  const auto [low, high] = Crossing(-Head_bar, false, RelativeWidth);
  return {-high, -low};
}

double TPlainPipeLaw::FlowAtHeadUpperBound(double Head_bar) const {
  const auto [low, high] = FlowAtHead(Head_bar, kBoundBracketWidth);
  (void)low;
  return high + std::fabs(high) * kBoundMargin + std::numeric_limits<double>::denorm_min();
}

double TPlainPipeLaw::EnvelopeSlope(double Flow_m3s) const {
  const double q = std::fabs(Flow_m3s);
  if (q <= qa_) {
    // Laminar: the loss rises in proportion to the flow. With a component,
    // the secant from no flow, to a flow beyond the no-flow band.
    if (!component_) return qa_ > 0 ? lossA_ / qa_ : 0;
    const double at = std::fmax(q, 1e-6 * qa_);
    return at > 0 ? EnvelopeMagnitude_bar(at) / at : 0;
  }
  // Within the band of the flow, by a central difference.
  const double lower = q > qb_ ? qb_ : qa_;
  const double upper = q > qb_ ? std::numeric_limits<double>::infinity() : qb_;
  const double step = q * 1e-6;
  const double q1 = std::fmax(q - step, NextUp(lower));
  const double q2 = std::fmin(q + step, upper);
  return (EnvelopeMagnitude_bar(q2) - EnvelopeMagnitude_bar(q1)) / (q2 - q1);
}

}  // namespace corvane
