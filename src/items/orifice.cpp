/*
 * Works out the pressure loss of an orifice plate in a pipe, finds the bore that gives a wanted
 * loss, checks the plate's geometry, describes it as text and stores it.
 * UpdatePipeInfoAndCalculateK0 has to run first, and again after a change of bore, edge form or
 * pipe: it sets K0, on which the loss methods depend. The loss methods also leave their density,
 * velocity and loss in the object, so those members belong to the latest call, including calls
 * made inside the slope and sizing methods. Sizing repeats both steps for trial bores and leaves
 * the chosen one in D0_m.
 */
#include "items/orifice.h"

#include <cmath>
#include <numbers>

#include "engineering/errors.h"
#include "engineering/gas_flow.h"
#include "engineering/liquid_flow.h"
#include "engineering/number_format.h"
#include "engineering/numeric.h"
#include "engineering/unit_display.h"
#include "engineering/version.h"
#include "items/record_fields.h"

namespace corvane {

// Indexed by the value of TOrificeType, so the order must follow that enum.
const std::array<const char*, kOrificeTypeCount> OrificeTypeNames = {"Sharp Edged", "Round Edged", "Bevel Edged",
                                                                     "Thick Edged"};

std::string GetOrificeTypeName(TOrificeType type) {
  const auto index = static_cast<std::size_t>(type);
  return index < OrificeTypeNames.size() ? OrificeTypeNames[index] : "";
}

namespace {

// The version from which the record carries the auto-size block; a record of
// exactly this version has extra bytes before it.
const char* const kAutoSizeVersion = "8.07";

// The reserved reals of the record.
constexpr double kReservedValue = 1.0;

// Bore sizing by bisection.
constexpr double kSizingTolerance_bar = 1e-6;
// Ends a search that can't succeed. With zero flow, for example, the loss stays 0 at any bore, so
// a wanted loss above the tolerance is never met.
constexpr int kSizingMaxSteps = 5000;
// Reference atmosphere of the downstream gas state in the sizing.
constexpr double kSizingReferenceAtmosphere_bar_a = 1.01325;

// Central differences of the loss slopes.
constexpr double kSlopeUpper = 1.001;
constexpr double kSlopeLower = 0.999;
// Must equal kSlopeUpper minus kSlopeLower, since it is the distance between the two trial flows
// as a share of the flow.
constexpr double kSlopeSpan = 0.002;
constexpr double kSlopeFallbackDivisor = 0.0001;

constexpr int kLengthDecimals = 4;
constexpr int kAngleDecimals = 2;

const char* const kThicknessMessage1 = "Orifice thickness cannot be more than ";
const char* const kThicknessMessage2 = " times the orifice diameter.";
const char* const kRoundingRatioPrefix = "Orifice rounding radius to diameter ratio (";
const char* const kRoundingRatioTooLarge = ") cannot be greater than 1.0";
const char* const kRoundingRatioTooSmall = ") cannot be less than ";
const char* const kBetaPrefix = "Orifice diameter to pipe diameter ratio (";
const char* const kRoundingLimit = ") cannot be greater than the rounding limit (";
const char* const kBevelLimit = ") cannot be greater than the bevel limit (";
const char* const kRoundingCheckNoPipe =
    "Orifice rounding radius limit check failed. Pipe diameter cannot be <= 0.0 m.";
const char* const kRoundingCheckUnknown = "Orifice rounding radius limit check failed. Unknown error.";
const char* const kBevelRatioPrefix = "Orifice bevel thickness to diameter ratio (";
const char* const kBevelRatioTooLarge = ") cannot be greater than 1.0";
const char* const kBevelCheckNoPipe = "Orifice bevel check failed. Pipe diameter cannot be <= 0.0 m.";
const char* const kBevelCheckUnknown = "Orifice bevel check failed. Unknown error.";
const char* const kLargerThanPipe = "Orifice diameter cannot be larger than the pipe diameter (";

const char* const kLineBreak = "  \r";
const char* const kInfiniteDischarge = "Infinite Discharge";

bool OrificeFinite(long double value) { return IsFiniteValue(value); }

// Divides the difference of two losses by the flow between them. For a loss equal to the flow
// squared, a flow of 10 gives (100.2001 - 99.8001) / 0.02 = 20, the exact slope. At zero flow the
// span is 0 and the fallback divisor stands in, so two equal losses give 0 rather than NaN.
double Slope(double upper, double lower, double flow) {
  const double span = kSlopeSpan * flow;
  return (upper - lower) / (span == 0 ? kSlopeFallbackDivisor : span);
}

// A ratio that is the same value as its limit counts as the limit: a length
// typed as the limit times another comes back from the displayed units a
// last bit to either side of it.
bool AtLimit(double Ratio, double Limit) { return SameValue(Ratio, Limit); }

// The share tau of a thick plate's jet that has not reattached to its bore,
// or -1 for a plate thicker than its limit (its coefficient is then not
// worked out); 0 for a plate at the limit, whose jet has wholly reattached.
// The correlation's relative thickness l is the thickness over 1.4 bores, in
// extended precision, and 1 for a plate at the limit.
long double ThickEdgeTau(double Thickness_m, long double d0) {
  if (IsOrificeThicknessRatioAboveLimit(static_cast<double>(Thickness_m / d0))) return -1;
  // Capped at 1 because a ratio a last bit above the limit passes the test before it. A plate 0.7
  // bores thick has l = 0.5, thinning of about 0.151 and a result of about 0.479; zero thickness
  // gives 1.
  const long double l = std::fmin(Thickness_m / (1.4L * d0), 1.0L);
  const long double thinning = 0.5L * std::pow(l, 2.5L) + 0.5L * std::pow(l, 3.0L);
  // A negative base with the power 4.5 would give NaN, so once thinning reaches 1 the result is
  // set to 0.
  return thinning < 1 ? std::pow(1 - thinning, 4.5L) : 0;
}

}  // namespace

bool IsOrificeRoundingRatioBelowLimit(double Ratio) {
  // NaN compares false with everything, so it is named here and counts as below the limit;
  // otherwise a ratio that can't be worked out would pass.
  return (Ratio < kSmallestOrificeRoundingRatio && !AtLimit(Ratio, kSmallestOrificeRoundingRatio)) || std::isnan(Ratio);
}

bool IsOrificeRoundingRatioAboveLimit(double Ratio) { return Ratio > kLargestOrificeRoundingRatio; }

bool IsOrificeBevelAngleInRange(double Degrees) {
  return Degrees >= kSmallestOrificeBevelAngle && Degrees <= kLargestOrificeBevelAngle;
}

bool IsOrificeBevelRatioAboveLimit(double Ratio) { return Ratio > kLargestOrificeBevelRatio; }

bool IsOrificeThicknessRatioAboveLimit(double Ratio) {
  // A ratio that matches the limit but for rounding is still allowed.
  return Ratio > kLargestOrificeThicknessRatio && !AtLimit(Ratio, kLargestOrificeThicknessRatio);
}

// Lets a caller ask beforehand whether a thick plate gets a coefficient; it uses the same function
// as the K0 calculation, so the two can't disagree on the limit.
bool HasThickEdgeLossCoefficient(double Thickness_m, double D0_m) {
  const long double tau = ThickEdgeTau(Thickness_m, D0_m);
  return tau >= 0 && !std::isnan(tau);
}

bool IsBeyondOrificeEdgeLimit(double Beta, double Limit) {
  // A NaN on either side counts as beyond the limit, since the plain comparison would let it pass.
  return Beta > Limit + kOrificeLimitTolerance || std::isnan(Beta) || std::isnan(Limit);
}

bool IsAutoSizeThicknessAboveLimit(double Thickness_m, double PipeD1_m) {
  const double limit = kLargestAutoSizeThicknessPerPipeBore * PipeD1_m;
  return Thickness_m > limit || std::isnan(limit);
}

// The entry pressure and pressure ratio survive the reset. Load also comes through here after a
// failed read, so they survive that too.
void TOrifice::Clear() {
  const double entryPressure = EntryPressure_bar_g;
  const double pressureRatio = PressureRatio;
  *this = TOrifice{};
  EntryPressure_bar_g = entryPressure;
  PressureRatio = pressureRatio;
}

// Takes over everything from the other orifice except the entry pressure and pressure ratio, which
// stay this object's own.
void TOrifice::CopyOrifice(const TOrifice& TheOrifice) {
  const double entryPressure = EntryPressure_bar_g;
  const double pressureRatio = PressureRatio;
  *this = TheOrifice;
  EntryPressure_bar_g = entryPressure;
  PressureRatio = pressureRatio;
}

// Stores the two pipe bores, then works out the loss coefficient for the velocity in the bore.
// Sharp-edged example: a 50 mm bore between 100 mm pipes has beta 0.5, r2 0.25, G about 0.922 and
// lambda about 1.573, which gives K0 of about 1.918.
void TOrifice::UpdatePipeInfoAndCalculateK0(double ThePipeD1_m, double ThePipeD2_m) {
  PipeD1_m = ThePipeD1_m;
  PipeD2_m = ThePipeD2_m;
  // Set to zero first, so that an early return below leaves no coefficient from an earlier
  // geometry. The loss methods then give a loss of 0.
  K0 = 0;
  // Written as a negation so that NaN is turned away as well. The upstream bore is not tested
  // here; a zero there makes beta infinite, which the test on beta catches.
  if (!(ThePipeD2_m > 0 && D0_m > 0)) return;
  using std::pow;
  using std::sqrt;
  const long double d0 = D0_m;
  const long double beta = d0 / static_cast<long double>(ThePipeD1_m);
  if (!OrificeFinite(beta)) return;
  B = static_cast<double>(beta);
  // The bore is set against the downstream pipe here and against the upstream pipe in beta. The
  // square r2 is an area ratio and nears 0 for a very large following pipe, where the full
  // expansion is lost.
  const long double r = d0 / static_cast<long double>(ThePipeD2_m);
  const long double r2 = r * r;
  const long double beta5 = pow(beta, 5.0L);
  const long double G = 1 - 0.215L * beta * beta - 0.785L * beta5;
  long double lambda = 1 + 0.622L * G;
  long double k0 = 0;
  switch (OrificeType) {
    case TOrificeType::OrificeSharpEdged:
      k0 = 0.0696L * (1 - beta5) * lambda * lambda + (lambda - r2) * (lambda - r2);
      break;
    case TOrificeType::OrificeRoundEdged: {
      const long double rho = r0_m / d0;
      // The correlation runs from a sharp edge (rho 0, e = 1) to a rounding radius of one bore
      // (rho 1, e = 0, lambda = 1). Beyond 1, e turns negative and its fourth power would grow
      // again, so lambda is held at 1. The branches meet closely, as 0.0696 * (1 - 0.569) is
      // almost exactly 0.03.
      if (rho <= 1) {
        const long double e = 1 - 0.3L * sqrt(rho) - 0.7L * rho;
        lambda = 1 + 0.622L * pow(e, 4.0L) * G;
        k0 = 0.0696L * (1 - 0.569L * rho) * (1 - sqrt(rho) * beta) * (1 - beta5) * lambda * lambda +
             (lambda - r2) * (lambda - r2);
      } else {
        lambda = 1;
        k0 = 0.03L * (1 - beta) * (1 - beta5) + (1 - r2) * (1 - r2);
      }
      break;
    }
    case TOrificeType::OrificeBevelEdged: {
      const long double a = BevelAngleDegrees / 90.0L;
      const long double w = BevelWidth_m / d0;
      // F is 0 at both 0 and 90 degrees and positive between them. With zero bevel width the terms
      // in w vanish, and the result is that of the sharp edge.
      const long double F = (1 - a) * pow(a, 1 / (2 + w));
      lambda = 1 + 0.622L * (1 - F * pow(w, (1 - pow(w, 0.25L)) / 2)) * G;
      k0 = 0.0696L * (1 - F * w) * (1 - 0.42L * sqrt(w) * beta * beta) * (1 - beta5) * lambda * lambda +
           (lambda - r2) * (lambda - r2);
      break;
    }
    case TOrificeType::OrificeThickEdged: {
      const long double tau = ThickEdgeTau(Thickness_m, d0);
      // The negated test catches both the -1 of a plate that is too thick and a NaN. K0 is then 0,
      // so the loss is 0 as well.
      if (!(tau >= 0)) {
        k0 = 0;
      } else {
        // Weighs two paths of the jet. The share tau expands from its narrowest section straight
        // into the following pipe; the rest first fills the bore and then expands from there. With
        // tau 1, at zero thickness, this is the sharp-edged formula.
        k0 = 0.0696L * (1 - beta5) * lambda * lambda + tau * (lambda - r2) * (lambda - r2) +
             (1 - tau) * ((lambda - 1) * (lambda - 1) + (1 - r2) * (1 - r2));
      }
      break;
    }
  }
  // Values that overflow or are NaN are not stored: K0 stays 0 and Lambda keeps its earlier value.
  if (!OrificeFinite(lambda) || !OrificeFinite(k0)) return;
  Lambda = static_cast<double>(lambda);
  K0 = static_cast<double>(k0);
}

// Turns mass flow into velocity in the bore and then into head. With K0 1.918, a 50 mm bore and 10
// kg/s at 1000 kg/m3, the velocity is about 5.09 m/s and the loss about 2.54 m. The velocity is
// squared, so reversed flow gives a positive loss too.
double TOrifice::calcLoss_mHd_Fluid(double Flow_kgs, double FluidDensity_kgs_m3) {
  K0FluidDensity_kg_m3 = FluidDensity_kgs_m3;
  double loss = 0;
  // With no flow, no density or no valid bore the loss is 0 and V0_m_sec keeps its earlier value.
  if (PipeD2_m > 0 && D0_m > 0 && Flow_kgs != 0 && FluidDensity_kgs_m3 > 0) {
    const long double area = std::numbers::pi_v<long double> * D0_m * D0_m / 4;
    const long double velocity = (static_cast<long double>(Flow_kgs) / FluidDensity_kgs_m3) / area;
    const long double head = velocity * velocity * K0 / kTwoGravity_ms2;
    if (OrificeFinite(velocity) && OrificeFinite(head)) {
      V0_m_sec = static_cast<double>(velocity);
      loss = static_cast<double>(head);
    }
  }
  // Runs for a zero loss as well, so Loss_bar matches the returned head on each path; calcLoss_Bar
  // relies on this.
  Loss_bar = ConvertGaugePressureUnit(unt_m_hd_fluid, unt_Bar_G, loss, FluidDensity_kgs_m3);
  return loss;
}

double TOrifice::calcLoss_Bar(double Flow_kgs, double FluidDensity_kgs_m3) {
  calcLoss_mHd_Fluid(Flow_kgs, FluidDensity_kgs_m3);
  return Loss_bar;
}

// Leaves the values of the 0.999 flow in the object, since that call comes last. Call calcLoss_Bar
// again if Loss_bar or V0_m_sec is needed at the flow itself.
double TOrifice::calcLoss_Bar_DifferentialQkgs(double Flow_kgs, double FluidDensity_kgs_m3) {
  const double upper = calcLoss_Bar(kSlopeUpper * Flow_kgs, FluidDensity_kgs_m3);
  const double lower = calcLoss_Bar(kSlopeLower * Flow_kgs, FluidDensity_kgs_m3);
  return Slope(upper, lower, Flow_kgs);
}

// The density that counts is the one upstream of the plate, but the upstream pressure depends on
// the loss being sought. So the loss is first taken at the downstream density, added to the
// downstream pressure, and used to correct the density. A higher density lowers the velocity and
// so the next loss. Three corrections are made, without a convergence test, before the final loss.
double TOrifice::CalcLossCompressible_Bar(double Flow_kgs, double P2FluidDensity_kgs_m3, double P2Pressure_Bar_g,
                                          double P2Fluid_Temperature_degrees_k, double TheAtmosphere_Bar_a) {
  double density = P2FluidDensity_kgs_m3;
  for (int pass = 0; pass < 3; ++pass) {
    const double dp = calcLoss_Bar(Flow_kgs, density);
    density =
        CalcGasDensity(P2FluidDensity_kgs_m3, P2Pressure_Bar_g, TheAtmosphere_Bar_a, P2Fluid_Temperature_degrees_k,
                       TheAtmosphere_Bar_a, P2Pressure_Bar_g + dp, P2Fluid_Temperature_degrees_k);
  }
  return calcLoss_Bar(Flow_kgs, density);
}

// Both trial flows go through the full density correction, so the slope includes the effect of
// flow on gas density.
double TOrifice::CalcLossCompressible_DifferentialQkgs(double Flow_kgs, double P2FluidDensity_kgs_m3,
                                                       double P2Pressure_Bar_g, double P2Fluid_Temperature_degrees_k,
                                                       double TheAtmosphere_Bar_a) {
  const double upper = CalcLossCompressible_Bar(kSlopeUpper * Flow_kgs, P2FluidDensity_kgs_m3, P2Pressure_Bar_g,
                                                P2Fluid_Temperature_degrees_k, TheAtmosphere_Bar_a);
  const double lower = CalcLossCompressible_Bar(kSlopeLower * Flow_kgs, P2FluidDensity_kgs_m3, P2Pressure_Bar_g,
                                                P2Fluid_Temperature_degrees_k, TheAtmosphere_Bar_a);
  return Slope(upper, lower, Flow_kgs);
}

// Needs PipeD1_m and PipeD2_m set beforehand, as it takes both from the object. Bisects between a
// lower limit and the upstream pipe bore on the rule that a smaller bore loses more.
void TOrifice::SizeAndSetOrificeDiameter(double Flow_kgs, const TFluid& TheFluid, double TheAtmosphere_Bar_a,
                                         double PressureLoss_Bar, double P2FluidDensity_kgs_m3, double P2Pressure_Bar_g,
                                         bool& ValidResult) {
  // The downstream pressure must be above absolute zero; otherwise the bore is set to 0 and
  // reported as invalid.
  if (!(P2Pressure_Bar_g + TheAtmosphere_Bar_a > 0)) {
    ValidResult = false;
    D0_m = 0;
    return;
  }
  const double d1 = PipeD1_m;
  const double d2 = PipeD2_m;
  const double upstreamPressure_bar_g = P2Pressure_Bar_g + PressureLoss_Bar;
  double density = TheFluid.density_kgs_m3;
  // A gas is sized at its density upstream, where the pressure is higher by the wanted loss; a
  // liquid keeps the density it is given.
  if (TheFluid.FluidIsGas) {
    density = CalcGasDensity(P2FluidDensity_kgs_m3, P2Pressure_Bar_g, kSizingReferenceAtmosphere_bar_a,
                             TheFluid.degrees_K, TheAtmosphere_Bar_a, upstreamPressure_bar_g, TheFluid.degrees_K);
  }
  // Each trial writes the bore, coefficient and loss into the object. The result is negative when
  // the bore loses too little and positive when it loses too much.
  const auto lossDifference = [&](double bore) {
    D0_m = bore;
    UpdatePipeInfoAndCalculateK0(d1, d2);
    return calcLoss_Bar(Flow_kgs, density) - PressureLoss_Bar;
  };

  // A thick plate may not be thicker than a set multiple of its bore, so the search stays above
  // the smallest bore its thickness allows. Other edge forms may go down towards 0.
  double lo = OrificeType == TOrificeType::OrificeThickEdged ? Thickness_m / kLargestOrificeThicknessRatio : 0;
  double hi = d1;
  double d0 = d1;
  double diff = lossDifference(d0);
  bool stop = false;
  int steps = 0;
  while (OrificeFinite(diff) && std::fabs(diff) > kSizingTolerance_bar && !stop && steps < kSizingMaxSteps) {
    ++steps;
    // Too little loss means the bore must shrink. In a 100 mm pipe, a full bore that loses too
    // little leads to 50 mm, and if that loses too much, to 75 mm.
    if (diff < 0) {
      hi = d0;
      d0 = (lo + d0) / 2;
    } else if (diff > 0) {
      lo = d0;
      d0 = (d0 + hi) / 2;
      // The first trial is the full pipe bore, the largest allowed. If that loses too much there
      // is nothing larger to try, so the search ends and the result is marked invalid further
      // down.
      if (steps == 1) {
        // Even the full pipe bore loses too much.
        stop = true;
        d0 = d1;
      }
    }
    diff = lossDifference(d0);
  }
  if (!OrificeFinite(diff) || !OrificeFinite(d0)) {
    ValidResult = false;
    d0 = d1;
  } else if (steps >= kSizingMaxSteps && std::fabs(diff) > kSizingTolerance_bar && !stop) {
    // The steps ran out, for example because even the smallest bore a thick plate allows loses too
    // little. An auto-sized thick plate then gets that smallest bore, and other cases the pipe
    // bore.
    ValidResult = false;
    d0 = (AutoSize && OrificeType == TOrificeType::OrificeThickEdged && Thickness_m > 0)
             ? Thickness_m / kLargestOrificeThicknessRatio
             : d1;
  } else {
    // Meeting the wanted loss is not enough: the bore must also be smaller than both pipes, so a
    // match at the full pipe bore is invalid.
    ValidResult = d0 < d1 && d0 < d2 && !stop;
  }
  D0_m = d0;
  // The fallbacks above may have replaced the last trial bore, so the coefficient is worked out
  // again for the bore that is kept.
  UpdatePipeInfoAndCalculateK0(d1, d2);
}

// Later failures overwrite the message of earlier ones, so the caller sees the last that applies.
// A bore larger than the pipe is tested last and takes precedence over the edge checks.
void TOrifice::CheckOrificeDiametersValidAfterSolution(bool& Valid, std::string& ErrorMsg) const {
  Valid = true;
  ErrorMsg.clear();
  const auto fail = [&](const std::string& message) {
    Valid = false;
    ErrorMsg = message;
  };
  const auto number = [](double value) { return FormatValue(kLengthDecimals, value); };

  if (OrificeType == TOrificeType::OrificeThickEdged && D0_m < Thickness_m / kLargestOrificeThicknessRatio &&
      !AtLimit(Thickness_m / D0_m, kLargestOrificeThicknessRatio)) {
    fail(kThicknessMessage1 + FormatValue(1, kLargestOrificeThicknessRatio) + kThicknessMessage2);
  }
  if (OrificeType == TOrificeType::OrificeRoundEdged) {
    const double rho = r0_m / D0_m;
    const double ratio = D0_m / PipeD1_m;
    // Tested ahead of the limits, so that a zero bore gets its own message rather than being
    // reported as a ratio too large.
    if (!OrificeFinite(rho)) {
      fail(PipeD1_m <= 0 ? kRoundingCheckNoPipe : kRoundingCheckUnknown);
    } else if (IsOrificeRoundingRatioAboveLimit(rho)) {
      fail(kRoundingRatioPrefix + number(rho) + kRoundingRatioTooLarge);
    } else if (IsOrificeRoundingRatioBelowLimit(rho)) {
      fail(kRoundingRatioPrefix + number(rho) + kRoundingRatioTooSmall + number(kSmallestOrificeRoundingRatio));
    } else if (!OrificeFinite(ratio)) {
      fail(PipeD1_m <= 0 ? kRoundingCheckNoPipe : kRoundingCheckUnknown);
    } else if (ratio > GetRoundingLimit() + kOrificeLimitTolerance) {
      fail(kBetaPrefix + number(B) + kRoundingLimit + number(GetRoundingLimit()) + ")");
    }
  }
  if (OrificeType == TOrificeType::OrificeBevelEdged) {
    const double w = BevelWidth_m / D0_m;
    const double ratio = D0_m / PipeD1_m;
    if (!OrificeFinite(w)) {
      fail(PipeD1_m <= 0 ? kBevelCheckNoPipe : kBevelCheckUnknown);
    } else if (IsOrificeBevelRatioAboveLimit(w)) {
      fail(kBevelRatioPrefix + number(w) + kBevelRatioTooLarge);
    } else if (!OrificeFinite(ratio)) {
      fail(PipeD1_m <= 0 ? kBevelCheckNoPipe : kBevelCheckUnknown);
    } else if (ratio > GetBevelLimit() + kOrificeLimitTolerance) {
      fail(kBetaPrefix + number(B) + kBevelLimit + number(GetBevelLimit()) + ")");
    }
  }
  if (D0_m > PipeD1_m) {
    fail(kLargerThanPipe + ConvertUnitToStr(unt_m, D0_DisplayUnit, kLengthDecimals, PipeD1_m) + " " +
         GetUnitDisplayName(D0_DisplayUnit) + ").");
  }
}

// Restates the coefficient for the velocity in the upstream pipe. Velocity goes with the inverse
// of area and head with its square: a 50 mm bore in a 100 mm pipe has an area ratio of 4, so K0 is
// multiplied by 16 and 1.918 becomes about 30.7.
double TOrifice::GetEquivalentOnPipeKValue() const {
  if (D0_m == 0) return 0;
  const long double areaRatio =
      (static_cast<long double>(PipeD1_m) * PipeD1_m) / (static_cast<long double>(D0_m) * D0_m);
  const long double k = K0 * areaRatio * areaRatio;
  return OrificeFinite(k) ? static_cast<double>(k) : 0;
}

double TOrifice::Getd0d1Beta() const { return PipeD1_m > 0 ? D0_m / PipeD1_m : 0; }

double TOrifice::GetRoundingLimit() const {
  if (!(D0_m > 0)) return 0;
  // The largest bore-to-pipe ratio at which the rounded edge still fits in the pipe, as it widens
  // the opening by the radius on both sides. A 50 mm bore with a 5 mm radius opens to 60 mm, so
  // the limit is 50 / 60 = 0.833.
  const double limit = 1 / (2 * r0_m / D0_m + 1);
  return OrificeFinite(limit) ? limit : 0;
}

double TOrifice::GetBevelLimit() const {
  if (!(D0_m > 0)) return 0;
  const double angle = BevelAngleDegrees * std::numbers::pi / 180;
  // As the rounding limit, with the bevel's radial reach, its width times the tangent of the
  // angle, in place of the radius. A 50 mm bore with a 5 mm bevel at 45 degrees again gives 0.833.
  const double limit = 1 / (2 * BevelWidth_m / D0_m * std::tan(angle) + 1);
  return OrificeFinite(limit) ? limit : 0;
}

double TOrifice::GetThickEdgedMinDiam() const { return Thickness_m / kLargestOrificeThicknessRatio; }

// AutoFlowType names the flow that was entered; the two others are overwritten from it. Run this
// after a change of flow or fluid, since the flow texts below start from AutoFlow_kgs whatever
// kind was entered.
void TOrifice::SetAllAutoFlowVolumetricMassAndGasFlowsEquivalent(
    const TFluid& TheFluid, double Atmosphere_bar_a, TGasFlowTemperaturePressureModel GasFlowTemperaturePressureModel) {
  const auto convert = [&](TUnit from, TUnit to, double value) {
    return ConvertFlowUnit(from, to, value, TheFluid.density_kgs_m3, TheFluid.pressure_bar_g, TheFluid.degrees_K,
                           Atmosphere_bar_a, GasFlowTemperaturePressureModel);
  };
  switch (AutoFlowType) {
    case TFlowType::VolumeFlow:
      AutoFlow_kgs = convert(unt_m3_sec, unt_kg_sec, AutoFlow_m3s);
      AutoFlow_SCMH = convert(unt_m3_sec, unt_SCMH, AutoFlow_m3s);
      break;
    case TFlowType::MassFlow:
      AutoFlow_m3s = convert(unt_kg_sec, unt_m3_sec, AutoFlow_kgs);
      AutoFlow_SCMH = convert(unt_kg_sec, unt_SCMH, AutoFlow_kgs);
      break;
    case TFlowType::GasFlow:
      SetStandardFlowTwins(AutoFlow_SCMH, AutoFlow_kgs, AutoFlow_m3s, TheFluid.density_kgs_m3, TheFluid.pressure_bar_g,
                           TheFluid.degrees_K, Atmosphere_bar_a, GasFlowTemperaturePressureModel);
      break;
  }
}

std::string TOrifice::LengthText(double length_m) const {
  return ConvertUnitToStr(unt_m, D0_DisplayUnit, kLengthDecimals, length_m) + " " + GetUnitDisplayName(D0_DisplayUnit);
}

// The geometry lines of the edge form, each after `separator` and indented by `pad`.
std::string TOrifice::GeometryLines(const std::string& pad, const std::string& separator) const {
  switch (OrificeType) {
    case TOrificeType::OrificeRoundEdged:
      return separator + pad + "Rounded Radius = " + LengthText(r0_m);
    case TOrificeType::OrificeBevelEdged:
      return separator + pad + "Bevel Thickness = " + LengthText(BevelWidth_m) + separator + pad +
             "Bevel Angle = " + FormatValue(kAngleDecimals, BevelAngleDegrees) + " degrees";
    case TOrificeType::OrificeThickEdged:
      return separator + pad + "Thickness = " + LengthText(Thickness_m);
    case TOrificeType::OrificeSharpEdged:
      break;
  }
  return "";
}

std::string TOrifice::getAutoFlowStringWithoutUnits(
    const TFluid& TheFluid, double TheAtmosphere_bar_a,
    TGasFlowTemperaturePressureModel TheGasFlowTemperaturePressureModel) const {
  return ConvertFlowUnitToStr(unt_kg_sec, AutoFlowUnit, 4, AutoFlow_kgs, TheFluid.density_kgs_m3,
                              TheFluid.pressure_bar_g, TheFluid.degrees_K, TheAtmosphere_bar_a,
                              TheGasFlowTemperaturePressureModel);
}

std::string TOrifice::getAutoFlowStringWithUnits(
    const TFluid& TheFluid, double TheAtmosphere_bar_a,
    TGasFlowTemperaturePressureModel TheGasFlowTemperaturePressureModel) const {
  return getAutoFlowStringWithoutUnits(TheFluid, TheAtmosphere_bar_a, TheGasFlowTemperaturePressureModel) + " " +
         GetUnitDisplayName(AutoFlowUnit);
}

std::string TOrifice::getOrificeInfoStringWithoutPipeDiam(
    const TFluid& TheFluid, double TheAtmosphere_bar_a,
    TGasFlowTemperaturePressureModel TheGasFlowTemperaturePressureModel, int LeftPadLength, bool ResultsMode) const {
  // A negative length is raised to 0, because cast to an unsigned size it would ask for an
  // enormous string.
  const std::string pad(static_cast<std::size_t>(std::max(LeftPadLength, 0)), ' ');
  std::string text = pad + "Orifice Type = " + GetOrificeTypeName(OrificeType);
  if (AutoSize) {
    text += "\r" + pad + "Auto Size for Flow = " +
            getAutoFlowStringWithUnits(TheFluid, TheAtmosphere_bar_a, TheGasFlowTemperaturePressureModel);
  }
  // The bore of an auto-sized plate is a result, not an input, so it appears only when results are
  // shown.
  if (!AutoSize || ResultsMode) text += kLineBreak + pad + "Orifice Diam = " + LengthText(D0_m);
  return text + GeometryLines(pad, kLineBreak);
}

std::string TOrifice::getOrificeInfoStringPipeDiamOnly(int LeftPadLength) const {
  const std::string pad(static_cast<std::size_t>(std::max(LeftPadLength, 0)), ' ');
  std::string text = kLineBreak + pad + "Pipe Diam (before) = " + LengthText(PipeD1_m) + kLineBreak;
  // An exact comparison: the diameter must have been set to this very constant to read as infinite
  // discharge.
  if (PipeD2_m == kInfiniteDischargeDiameter_m) {
    text += std::string("Pipe Diam (after) = ") + kInfiniteDischarge;
  } else {
    text += pad + "Pipe Diam (after) = " + LengthText(PipeD2_m);
  }
  return text;
}

std::string TOrifice::getOrificeInfoStringWithPipeDiam(
    const TFluid& TheFluid, double TheAtmosphere_bar_a,
    TGasFlowTemperaturePressureModel TheGasFlowTemperaturePressureModel, int LeftPadLength, bool ResultsMode) const {
  return getOrificeInfoStringWithoutPipeDiam(TheFluid, TheAtmosphere_bar_a, TheGasFlowTemperaturePressureModel,
                                             LeftPadLength, ResultsMode) +
         getOrificeInfoStringPipeDiamOnly(LeftPadLength);
}

std::string TOrifice::getOrificeHelperInfoString(int LeftPadLength, bool ShowCalculatedDiameter) const {
  const std::string pad(static_cast<std::size_t>(std::max(LeftPadLength, 0)), ' ');
  std::string text = pad + "Orifice Type = " + GetOrificeTypeName(OrificeType) + kLineBreak;
  if (ShowCalculatedDiameter) text += "Orifice Diam = " + LengthText(D0_m);
  return text + GeometryLines(pad, kLineBreak);
}

std::string TOrifice::GetOrificeEditGridInfoString(const TFluid& TheFluid, double TheAtmosphere_bar_a,
                                                   TGasFlowTemperaturePressureModel TheGasFlowTemperaturePressureModel,
                                                   int LeftPadLength) const {
  const std::string pad(static_cast<std::size_t>(std::max(LeftPadLength, 0)), ' ');
  std::string text = GetOrificeTypeName(OrificeType);
  if (AutoSize) {
    text += ", Auto Size for Flow = " +
            getAutoFlowStringWithUnits(TheFluid, TheAtmosphere_bar_a, TheGasFlowTemperaturePressureModel);
  }
  // Uses commas in place of line breaks, so the geometry continues on the same line as the type.
  return text + GeometryLines(pad, ", ");
}

// Writes one layout, with the auto-size block and without the extra bytes that Load skips for
// 8.07. The reserved reals hold places that Load steps over, so they can't be dropped without
// shifting the fields after them.
void TOrifice::Save(TBinaryWriter& TheFileStream) const {
  WriteEnumByte(TheFileStream, OrificeType);
  TheFileStream.WriteDouble(kReservedValue);
  TheFileStream.WriteDouble(B);
  TheFileStream.WriteDouble(kReservedValue);
  TheFileStream.WriteDouble(D0_m);
  WriteEnumByte(TheFileStream, D0_DisplayUnit);
  for (const double value : {r0_m, BevelAngleDegrees, BevelWidth_m, Thickness_m, PipeD1_m, PipeD2_m}) {
    TheFileStream.WriteDouble(value);
  }
  TheFileStream.WriteDouble(kReservedValue);
  TheFileStream.WriteDouble(Lambda);
  TheFileStream.WriteBoolean(AutoSize);
  TheFileStream.WriteDouble(AutoFlow_m3s);
  TheFileStream.WriteDouble(AutoFlow_kgs);
  TheFileStream.WriteDouble(AutoFlow_SCMH);
  WriteEnumByte(TheFileStream, AutoFlowType);
  WriteEnumByte(TheFileStream, AutoFlowUnit);
}

void TOrifice::Load(TBinaryReader& TheFileStream, const std::string& FileVersion) {
  // Starts from this object rather than a new one, so members outside the record keep their
  // values. K0 is one of them: call UpdatePipeInfoAndCalculateK0 after loading, before asking for
  // a loss.
  TOrifice read = *this;
  try {
    const TReadPlace place(TheFileStream, "orifice");
    read.OrificeType = ReadEnumByte<TOrificeType>(TheFileStream, kOrificeTypeCount, "orifice type");
    TheFileStream.Skip(sizeof(double));
    read.B = TheFileStream.ReadDouble("B");
    TheFileStream.Skip(sizeof(double));
    read.D0_m = TheFileStream.ReadDouble("bore");
    read.D0_DisplayUnit = ReadUnitByte(TheFileStream, "bore unit", TUnitQuantity::Length, unt_mm);
    read.r0_m = TheFileStream.ReadDouble("rounding radius");
    read.BevelAngleDegrees = TheFileStream.ReadDouble("bevel angle");
    read.BevelWidth_m = TheFileStream.ReadDouble("bevel thickness");
    read.Thickness_m = TheFileStream.ReadDouble("thickness");
    read.PipeD1_m = TheFileStream.ReadDouble("pipe bore");
    read.PipeD2_m = TheFileStream.ReadDouble("following pipe bore");
    TheFileStream.Skip(sizeof(double));
    read.Lambda = TheFileStream.ReadDouble("lambda");
    // Records older than 8.07 end before the auto-size block. Without these defaults the copy
    // would carry over the settings the object had before the read.
    read.AutoSize = false;
    read.AutoFlow_m3s = 0;
    read.AutoFlow_kgs = 0;
    read.AutoFlow_SCMH = 0;
    read.AutoFlowType = TFlowType::MassFlow;
    read.AutoFlowUnit = unt_kg_sec;
    // The extra bytes lie ahead of the block, so they are skipped before it is read, and for this
    // one version alone.
    if (CompareVersions(FileVersion, kAutoSizeVersion) == 0) TheFileStream.Skip(kVersion_8_07_ExtraBytes);
    if (versionAtLeast(FileVersion, kAutoSizeVersion)) {
      read.AutoSize = TheFileStream.ReadBoolean();
      read.AutoFlow_m3s = TheFileStream.ReadDouble("auto size flow");
      read.AutoFlow_kgs = TheFileStream.ReadDouble("auto size mass flow");
      read.AutoFlow_SCMH = TheFileStream.ReadDouble("auto size gas flow");
      read.AutoFlowType = ReadFlowTypeByte(TheFileStream, "auto size flow type");
      // Must follow the flow type, because the default unit handed over depends on the type just
      // read.
      read.AutoFlowUnit = ReadUnitByte(TheFileStream, "auto size flow unit", TUnitQuantity::AnyFlow,
                                       DefaultFlowUnitOfType(read.AutoFlowType));
    }
  } catch (const EReadError&) {
    Clear();
    throw;
  }
  *this = read;
}

}  // namespace corvane
