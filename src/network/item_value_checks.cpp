/*
 * Checks the values held by a network's pipes, fittings, components, valves, nodes, fluid zones
 * and system options, and hands a finished message to a callback for each value it refuses.
 * CheckItemValues drives the whole pass: open pipes with what they carry, closed pipes, nodes, the
 * fluids of zones in use, then the system. The checks return nothing and change nothing in the
 * network, so a caller learns of a fault only through the callback, which may run several times
 * for one item. The small predicates and limit functions between them define the rules, and the
 * messages take their limits from the same functions.
 */
#include "network/item_value_checks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engineering/constants.h"
#include "engineering/gas_flow.h"
#include "engineering/liquid_flow.h"
#include "engineering/number_format.h"
#include "engineering/numeric.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "items/orifice.h"
#include "items/record_fields.h"
#include "network/value_check_texts.h"

namespace corvane {
namespace value_checks {
namespace {

// The texts that end in an open bracket need the caller to add the value and then the closing
// bracket. The advice texts are whole sentences and go after the paragraph break.
constexpr const char* kNegativeLength = "has a negative length (";
constexpr const char* kNegativeLengthAdvice = "Please amend its length to a positive value.";
// Serves two refusals: a bore that is zero, negative or too small to have an area, and one at or
// beyond the largest length. The value or limit follows directly, so the trailing space matters.
constexpr const char* kInsideDiameter = "has an inside diameter of ";
constexpr const char* kInsideDiameterAdvice = "Please amend its inside diameter to a value above zero.";
constexpr const char* kNegativeRoughness = "has a negative roughness (";
constexpr const char* kNegativeRoughnessAdvice = "Please amend its roughness to zero or a positive value.";
constexpr const char* kZoneDensity = "has a density of ";
constexpr const char* kZoneDensityAdvice = "Please amend the fluid's density to a value above zero.";
constexpr const char* kZoneViscosity = "has a viscosity of ";
constexpr const char* kZoneViscosityAdvice = "Please amend the fluid's viscosity to a value above zero.";
constexpr const char* kZoneTemperature = "has a temperature of ";
// Ends the sentence itself, full stop included, so CheckFluidValues puts the paragraph break
// straight after it and leaves out the usual kNotAllowed.
constexpr const char* kZoneTemperatureAtAbsoluteZero = ", which is at or below absolute zero (0 K).";
constexpr const char* kZoneTemperatureAdvice = "Please amend the fluid's temperature.";
// A gas holds no mass at a perfect vacuum: its density there is zero.
constexpr const char* kGasAtVacuum = ", that of a perfect vacuum (0.0 bar absolute), at which no gas can be held";
constexpr const char* kGasAboveVacuumAdvice = "Please amend its pressure to a value above that of a perfect vacuum.";
constexpr const char* kGasAboveVacuumAdviceForEntries =
    "Please reset the Pressure to a value above that of a perfect vacuum.";
// In a gas system this advice serves both for a set pressure below the vacuum and for one exactly
// at it, since a gas may not sit at the limit either.
constexpr const char* kGasValveAboveVacuumAdvice =
    "Please amend the valve's set pressure to a value above that of a perfect vacuum.";

// The fluid dialog takes a viscosity below 1000000 centipoise and a density
// of 0.000001 kg/m³ (0.000000001 g/cm³) or more: the kinematic viscosity it
// works out from them stays below this.
constexpr double kLargestKinematicViscosity_cSt = PowerOfTen(kFluidEntryDigits + kFluidEntryDecimals + 3);

// The orifice diameter's limit is shown in millimetres to the entry's last
// decimal.
constexpr int kOrificeBoreShownDecimals = kOrificeBoreEntryDecimals;
// The pressure at which a zone fluid's gauge pressure is referenced.
constexpr double kZoneFluidReferenceAtmosphere_bar_a = 1.01325;

// The length units the options offer.
constexpr TUnit kLengthUnits[] = {unt_m, unt_mm, unt_ft, unt_inch};

// 10 to the power of an entry's digits: the smallest magnitude it cannot take.
double BeyondDigits(int digits) { return std::pow(10.0, digits); }
// The last decimal an entry takes.
double LastDecimal(int decimals) { return std::pow(10.0, -decimals); }

// Above zero but below the smallest normal number: such a number keeps fewer
// digits, and what is divided by it soon overflows.
bool IsSubnormalAboveZero(double value) { return value > 0 && std::fpclassify(value) == FP_SUBNORMAL; }

// Below a limit by more than the program's tolerance.
bool Below(double value, double limit) { return value < limit && !SameValue(value, limit); }

// The rules of single values that refusals set a value against.
bool IsZeroOrMore(double value) { return value >= 0; }
// Passed to the refusal texts as the rule that was broken. NaN fails it, as it does the negated
// comparisons at the places of use.
bool IsAboveZero(double value) { return value > 0; }

// An atmosphere the configuration takes at its low end (the high end has its
// own refusal).
bool IsUsableAtmosphere(double Atmosphere_bar_a) { return Atmosphere_bar_a >= kSmallestAtmosphereTaken_bar_a; }

// The loss coefficient c of a K in a bore (loss c Q², Q in m³/s) is a
// number, K itself too. A bore whose area squared is no number is the pipe's
// own fault, refused or held elsewhere.
bool LossCoefficientIsNumber(double K, double Diameter_m) {
  // The loss is K v² / 2g with v = Q / area, which gives c = K / (area² · 2g). The area enters
  // squared, so a small bore reaches the ends of the number range long before K does.
  const double area = Area_m2(Diameter_m);
  // Written as a negation so that a NaN area leaves here too. For a bore of 1e-100 m the area is
  // about 7.9e-201 and its square underflows to 0, so the division below would blame K for what
  // the bore causes.
  if (!(area * area > 0)) return true;
  // K is tested by itself first, then the quotient: a finite K can still overflow once it is
  // divided by a very small squared area.
  return IsFiniteValue(K) && IsFiniteValue(K / (area * area * kTwoGravity_ms2));
}

// The loss coefficient of a flow coefficient's K in a bore is a number above
// zero, K itself too: a flow coefficient stands for some loss.
bool LossCoefficientIsAboveZero(double K, double Diameter_m) {
  // Same formula as LossCoefficientIsNumber, but with a lower end as well. For fittings a K of
  // zero is a valid "no loss", while here a coefficient that underflows to zero would make the
  // component vanish from the calculation.
  const double area = Area_m2(Diameter_m);
  if (!(area * area > 0)) return true;
  const double coefficient = K / (area * area * kTwoGravity_ms2);
  // The four tests cover both ends for both numbers: K or the coefficient may have underflowed to
  // zero or overflowed to infinity, each without the other.
  return K > 0 && IsFiniteValue(K) && coefficient > 0 && IsFiniteValue(coefficient);
}

// A component loss at or beyond what the component dialog takes, with the
// limit in the unit the loss is held in: metres of water for a loss held as a
// pressure, metres of the fluid otherwise.
struct TComponentLossLimit {
  // Compared directly with the loss as the component holds it, so it is in metres of water or
  // metres of fluid, whichever the component uses.
  double Limit_m;
  // The same limit with its unit, ready to be put into a message. It may be in bar although
  // Limit_m is in metres.
  std::string Text;
};
// Both the fixed loss and the points of a loss curve are held against this, so the two kinds of
// component share one limit and one wording.
TComponentLossLimit ComponentLossLimit(const TComponentPressure& component) {
  const bool water = component.SetPressureLoss_Stored_mH2O;
  const double limit = SmallestComponentLossNoEntryTakes_m(water);
  // A head of fluid is shown in its own unit, because turning it into a pressure would need the
  // density of the fluid in the pipe, which is not at hand here.
  if (!water) return {limit, LimitText(limit, GetUnitPostDecimalPlaces(unt_m_hd_fluid), unt_m_hd_fluid)};
  // Water's density: a pressure unit does not need it.
  const double limit_bar = ConvertGaugePressureUnit(unt_m_H2O, unt_Bar_G, limit, 1000.0);
  // The unit's name is used without its suffix, since a loss is a difference between two pressures
  // and neither a gauge nor an absolute one.
  return {limit,
          FormatValue(GetUnitPostDecimalPlaces(unt_Bar_G), limit_bar) + " " + GetUnitDisplayNameNoSuffix(unt_Bar_G)};
}

// Of a flow held in the three kinds, the one of the kind it was entered in.
double FlowOfKind(TFlowType kind, double flow_m3s, double flow_kgs, double flow_SCMH) {
  // The caller must pass the three forms of one and the same flow. Only the chosen one is looked
  // at, so a limit is applied to the number the user typed and not to a converted one.
  switch (kind) {
    case TFlowType::MassFlow:
      return flow_kgs;
    case TFlowType::GasFlow:
      return flow_SCMH;
    case TFlowType::VolumeFlow:
      break;
  }
  // Volume flow leaves the switch to arrive here, which also gives a kind outside the three cases
  // a defined result.
  return flow_m3s;
}

// The smallest flow of a kind that no entry takes, in the unit in which an
// entry comes nearest to it.
std::string FlowLimitText(TFlowType kind, int digits) {
  // The limit brings its own unit along, which need not be the unit the user has chosen. Decimals
  // and unit name are both taken from it, so number and unit in the text belong together.
  const TEntryFlowLimit limit = SmallestFlowNoEntryTakes(kind, digits);
  return LimitText(limit.InUnit, GetUnitPostDecimalPlaces(limit.Unit), limit.Unit);
}

// A flow held in the three kinds, at or beyond what its entry takes in the
// kind it was entered in: the refusal starts with `found` ("... with a set
// flow") and asks to amend `field`.
void RefuseFlowBeyondEntry(TFlowType kind, double flow_m3s, double flow_kgs, double flow_SCMH, int digits,
                           const std::string& found, const std::string& field,
                           const std::function<void(const std::string&)>& refuse) {
  // The test and the text below both work from kind and digits, so the limit that is named is the
  // limit that was applied. Nothing is sent when the flow is within it.
  if (!IsBeyondEntryFlow(kind, FlowOfKind(kind, flow_m3s, flow_kgs, flow_SCMH), digits)) return;
  const std::string limit = FlowLimitText(kind, digits);
  // The text names the limit and not the flow itself, so a huge flow cannot fill the message with
  // digits. The limit itself is refused too, hence "or more" and "below".
  refuse(found + " of " + limit + " or more" + kNotAllowed + kPara + "Please amend " + field + " to a value below " +
         limit + ".");
}

// Every fitting an open pipe carries, in the calculation or not (the
// fittings table shows them all).
void CheckFittings(const TNetwork& network, int pipeId, const TValueRefusalSink& refuse) {
  // Fittings are read whether or not they take part in the calculation, unlike the component and
  // the control valve, which are skipped when they are not in use.
  const TPipe& pipe = network.GetPipe(pipeId);
  const TFittingSet& set = pipe.FittingSet;
  // Cleared by each refusal in the loop. The test of the total after the loop is worth making only
  // while it is still true, as otherwise one bad fitting would be reported a second time through
  // the sum.
  bool eachUsable = true;
  for (int id = 1; id <= set.pFittingCount(); ++id) {
    const TFitting& fitting = set.GetFitting(id);
    const int quantity = set.GetQuantity(id);
    // Common start of this fitting's messages: pipe, fitting number and, if there is one, the
    // description. An empty description is left out together with its comma.
    const std::string F = PipeNamed(network, pipeId) + "has fitting " + IdText(id) + ", " +
                          (fitting.Description.empty() ? std::string() : fitting.Description + ", ");
    // Zero is accepted, as a fitting without loss does no harm to the equations. The test does not
    // end the round, so a fitting with a bad K and a bad quantity gets two refusals.
    if (fitting.KValue < 0) {
      refuse(pipeId, F + "with a K value of " + RefusedValueText(fitting.KValue, 4, 0, IsZeroOrMore) + kNotAllowed +
                         kPara + "Please amend the fitting's K value to zero or a positive value.");
      eachUsable = false;
    }
    // Both ends are included. The result is kept because it decides below whether quantity times K
    // means anything.
    const bool quantityTaken = quantity >= kSmallestFittingQuantity && quantity <= kLargestFittingQuantity;
    if (!quantityTaken) {
      refuse(pipeId, F + "with a quantity of " + IdText(quantity) + kNotAllowed + kPara +
                         "Please amend the fitting's quantity to a value from " + IdText(kSmallestFittingQuantity) +
                         " to " + IdText(kLargestFittingQuantity) + ".");
      eachUsable = false;
    }
    // The loss is worked out only from a K and a quantity that passed on their own. A negative
    // product would otherwise be called too large or slip through unnoticed.
    if (fitting.KValue < 0 || !quantityTaken) continue;
    // The fittings of one row act in series, so their K values add up: 3 fittings of K 0.9 count
    // as 2.7. The product can overflow although K itself is an ordinary finite number.
    if (!LossCoefficientIsNumber(quantity * fitting.KValue, pipe.InnerDiameter_m)) {
      // A quantity of 1 is left out of the text, since it plays no part in the product and K alone
      // is then at fault.
      refuse(pipeId, F + "with a K value of " + ValueText(fitting.KValue, 4) +
                         (quantity == 1 ? std::string() : " and a quantity of " + IdText(quantity)) +
                         ", too large for its loss to be worked out" + kNotAllowed + kPara +
                         "Please amend the fitting's K value or quantity.");
      eachUsable = false;
    }
  }
  // Rows that pass one by one can still fail together. Two rows of 1e308 are finite each, but a
  // total of 2e308 is beyond the largest double of about 1.8e308 and becomes infinity.
  if (eachUsable && !LossCoefficientIsNumber(set.CalculateTotal_KValue(), pipe.InnerDiameter_m)) {
    refuse(pipeId, PipeNamed(network, pipeId) +
                       "has fittings whose K values together are too large for their loss to be worked out" +
                       kNotAllowed + kPara + "Please amend the fittings' K values or quantities.");
  }
}

// A loss curve as it is solved: at least 3 points, flows and losses not
// negative, flows increasing and losses never falling.
void CheckLossCurve(const TComponentPressure& component, const std::string& prefix, int pipeId,
                    const TValueRefusalSink& refuse) {
  // Points are counted from 1 in the messages and from 0 in the array, so point i is Points[i - 1]
  // throughout this function.
  const TComponentPressureCurvePoints& curve = component.CurvePoints;
  // Picks the form of flow the curve is used in. Order and sign are judged on that form alone,
  // whereas the subnormal test below looks at both forms.
  const auto flowOf = [&](int point) {
    const TComponentPressureCurvePoint& p = curve.Points[static_cast<std::size_t>(point - 1)];
    return curve.UseMassFlow ? p.Flow_kgs : p.Flow_m3s;
  };
  // Does not return: the points that are there are still checked, so the user sees their faults in
  // the same pass. With no points the loop below does not run.
  if (curve.PointsCount < 3) {
    refuse(pipeId, prefix + "with a loss curve of " + IdText(curve.PointsCount) +
                       (curve.PointsCount == 1 ? " point" : " points") + kNotAllowed + kPara +
                       "A loss curve needs at least 3 points. Please enter the curve or choose another type of "
                       "component.");
  }
  // A point can earn several refusals, one for each rule it breaks. The first five tests look at
  // the point alone, the last two compare it with the one before.
  for (int i = 1; i <= curve.PointsCount; ++i) {
    const TComponentPressureCurvePoint& point = curve.Points[static_cast<std::size_t>(i - 1)];
    const double loss = point.Loss_mHd;
    if (flowOf(i) < 0) {
      refuse(pipeId, prefix + "with a negative flow at loss curve " + PointText(i) + kNotAllowed + kPara +
                         "Please amend the loss curve's flows to zero or positive values.");
    }
    // The curve's slopes divide by its flows: a flow held as a subnormal
    // number, in either of its forms, leaves them no number.
    if (IsSubnormalAboveZero(point.Flow_m3s) || IsSubnormalAboveZero(point.Flow_kgs)) {
      refuse(pipeId, prefix + "with a flow too small to be worked with at loss curve " + PointText(i) + kNotAllowed +
                         kPara + "Please amend the loss curve's flows to zero or larger values.");
    }
    // The negation catches NaN together with negative losses, and the text then tells the two
    // apart. A plain "loss < 0" would let NaN through, and so would the comparisons further down.
    if (!(loss >= 0)) {
      refuse(pipeId, prefix + (std::isnan(loss) ? "with a loss that is not a number" : "with a negative loss") +
                         " at loss curve " + PointText(i) + kNotAllowed + kPara +
                         "Please amend the loss curve's losses to zero or positive values.");
    }
    // A loss of exactly zero is accepted. Only values between zero and the smallest normal double,
    // about 2.2e-308, are refused.
    if (IsSubnormalAboveZero(loss)) {
      refuse(pipeId, prefix + "with a loss too small to be worked with at loss curve " + PointText(i) + kNotAllowed +
                         kPara + "Please amend the loss curve's losses to zero or larger values.");
    }
    const TComponentLossLimit limit = ComponentLossLimit(component);
    // Infinity ends up here and is reported by the limit, so no message has to show it as a
    // number.
    if (loss >= limit.Limit_m) {
      refuse(pipeId, prefix + "with a loss of " + limit.Text + " or more at loss curve " + PointText(i) + kNotAllowed +
                         kPara + "Please amend the loss curve's losses to values below " + limit.Text + ".");
    }
    // The first point has no predecessor, and the tests below would read before the start of the
    // array.
    if (i == 1) continue;
    // Equal flows are refused as well as falling ones, since the slope between two points divides
    // by the difference of their flows. Flows of 1, 2 and 2 are refused at point 3. The negation
    // also refuses a pair with a NaN in it.
    if (!(flowOf(i) > flowOf(i - 1))) {
      refuse(pipeId, prefix + "whose loss curve flows do not increase from " + PointText(i - 1) + " to " +
                         PointText(i) + kNotAllowed + kPara +
                         "Please enter the loss curve's points in order of increasing flow.");
    }
    // Index i - 2 is the previous point: for i = 3 it reads Points[1], which is point 2. Equal
    // losses are accepted, so a flat stretch in the curve is allowed.
    if (loss < curve.Points[static_cast<std::size_t>(i - 2)].Loss_mHd) {
      refuse(pipeId, prefix + "whose loss curve losses fall from " + PointText(i - 1) + " to " + PointText(i) +
                         kNotAllowed + kPara + "The loss through a component must not fall as the flow increases.");
    }
  }
}

// An orifice's diameter above zero but below what its entry takes, or below
// the smallest the solve carries in its pipe, and the flow of an auto-sized
// one beyond what its entry takes (four digits) in the kind of flow it was
// entered in.
void CheckOrifice(const TComponentPressure& component, double pipeDiameter_m, const std::string& prefix, int pipeId,
                  const TValueRefusalSink& refuse) {
  // Either the diameter or the flow is checked, depending on AutoSize. The stored diameter of an
  // auto-sized orifice is not looked at, nor the stored flow of one with a given diameter.
  const TOrifice& orifice = component.Orifice;
  if (!orifice.AutoSize) {
    // Comes before the test against the pipe, so a bore that fails both is reported once, by the
    // entry limit. Both tests ask for a diameter above zero, so zero and negative values pass
    // through here without a refusal.
    if (IsBelowEntryOrificeBore(orifice.D0_m)) {
      const std::string limit =
          LimitText(ConvertUnit(unt_m, unt_mm, SmallestOrificeBoreAnEntryTakes_m()), kOrificeBoreShownDecimals, unt_mm);
      refuse(pipeId, prefix + "with an orifice diameter below " + limit + kNotAllowed + kPara +
                         "Please amend the orifice diameter to " + limit + " or more.");
    } else if (IsBelowSolvableOrificeBore(orifice.D0_m, pipeDiameter_m)) {
      // The limit to the entry's last decimal, rounded up: the diameter it
      // shows is one the check takes.
      const double step = std::pow(10.0, -kOrificeBoreShownDecimals);
      // Rounding to nearest could show a limit slightly below the real one, and a user who typed
      // it would be refused again. With two decimals, a limit of 3.1416 mm becomes ceil(314.16) ·
      // 0.01 = 3.15 mm.
      const double limit_mm =
          std::ceil(ConvertUnit(unt_m, unt_mm, SmallestSolvableOrificeBore_m(pipeDiameter_m)) / step) * step;
      const std::string limit = LimitText(limit_mm, kOrificeBoreShownDecimals, unt_mm);
      // The pipe's diameter is named as well, because this limit moves with it: the same orifice
      // may be accepted in a smaller pipe.
      refuse(pipeId, prefix + "with an orifice diameter below " + limit +
                         ", the smallest the calculation carries in a pipe of " +
                         LimitText(ConvertUnit(unt_m, unt_mm, pipeDiameter_m), kOrificeBoreShownDecimals, unt_mm) +
                         " inside diameter" + kNotAllowed + kPara +
                         "No flow through a bore so small against its pipe can be worked out. Please amend the "
                         "orifice diameter to " +
                         limit + " or more.");
    }
    // Ends the branch for a given diameter. Without it the auto-size flow, which is not in use
    // here, would be checked too.
    return;
  }
  // The wrapper drops the difference between the two callback forms: the shared flow check knows
  // only a message, and the pipe's id is added here.
  RefuseFlowBeyondEntry(orifice.AutoFlowType, orifice.AutoFlow_m3s, orifice.AutoFlow_kgs, orifice.AutoFlow_SCMH,
                        kOrificeFlowEntryDigits, prefix + "auto-sized for a flow", "the orifice's flow",
                        [&](const std::string& message) { refuse(pipeId, message); });
}

// Handles the one component a pipe can carry. Which of its values are checked depends on its type;
// values that belong to another type stay unchecked, as they are not used.
void CheckComponent(const TNetwork& network, int pipeId, const TValueRefusalSink& refuse) {
  const TPipe& pipe = network.GetPipe(pipeId);
  // Must stay ahead of the next lines: ComponentPressure is a pointer, and it is followed only
  // once the pipe has said that its component is in the calculation.
  if (!pipe.IsComponentPressureInCalc()) return;
  const TComponentPressure& component = *pipe.ComponentPressure;
  const std::string prefix = PipeNamed(network, pipeId) + "has a component, " + component.Name + ", ";
  // A flow coefficient or K factor, named as the component dialog's type list
  // names it.
  const auto coefficient = [&](const char* name, double value) {
    // Infinity is above zero and needs its own test. The early return keeps zero, negative and
    // non-finite values away from the loss formulas below.
    if (!(value > 0) || !IsFiniteValue(value)) {
      const auto usable = [](double v) { return v > 0 && IsFiniteValue(v); };
      refuse(pipeId, prefix + "with a " + name + " of " + RefusedValueText(value, 4, 0, usable) + kNotAllowed + kPara +
                         "Please amend the component's " + name + " to a value above zero.");
      return;
    }
    const double bore = pipe.InnerDiameter_m;
    // Two hurdles: the coefficient must give a usable K in a bore of unit area, which judges the
    // coefficient alone, and then a usable loss coefficient in this pipe's bore. A value can pass
    // the first and fail the second in a very small or very large bore.
    if (IsUsableFlowCoefficient(component.PressureType, value) &&
        LossCoefficientIsAboveZero(FlowCoefficientK(component.PressureType, value, bore), bore)) {
      return;
    }
    // A small coefficient's loss overflows (or its flow underflows to
    // nothing), a large one's loss underflows to nothing.
    const bool small = value < 1;
    // K falls as a flow coefficient rises, so an unusable value below 1 lies at the small end and
    // one of 1 or above at the large end. That is enough to tell the user in which direction to
    // amend it.
    refuse(pipeId, prefix + "with a " + name + (small ? " too small" : " too large") +
                       " for its loss to be worked out" + kNotAllowed + kPara + "Please amend the component's " + name +
                       (small ? " to a larger value." : " to a smaller value."));
  };
  // There is no default branch, so a component type not listed here passes without a check. A new
  // type needs a case of its own.
  switch (component.PressureType) {
    case TPressureType::ComponentPressureFixed: {
      // Negated so that NaN is refused along with negative losses. Zero is accepted.
      if (!(component.FixedPressureLoss_mHd >= 0)) {
        refuse(pipeId, prefix +
                           (std::isnan(component.FixedPressureLoss_mHd) ? std::string("with a fixed loss") + kNotANumber
                                                                        : std::string("with a negative fixed loss")) +
                           kNotAllowed + kPara +
                           "Please amend the component's fixed loss to zero or a positive value.");
      }
      // NaN and negative losses cannot meet this limit, so a fixed loss gets one refusal at most.
      // An infinite loss is caught here.
      const TComponentLossLimit limit = ComponentLossLimit(component);
      if (component.FixedPressureLoss_mHd >= limit.Limit_m) {
        refuse(pipeId, prefix + "with a fixed loss of " + limit.Text + " or more" + kNotAllowed + kPara +
                           "Please amend the component's fixed loss to a value below " + limit.Text + ".");
      }
      break;
    }
    // Also used with the prefix built above, so messages on curve points name the pipe and the
    // component in the same way as those on single values.
    case TPressureType::ComponentPressureCurve:
      CheckLossCurve(component, prefix, pipeId, refuse);
      break;
    case TPressureType::ComponentPressureCv:
      coefficient("Cv", component.Cv);
      break;
    case TPressureType::ComponentPressureKv:
      coefficient("Kv", component.Kv);
      break;
    case TPressureType::ComponentPressureSprinklerKimperial:
      coefficient("Sprinkler K (Imperial)", component.SprinklerKimperial);
      break;
    case TPressureType::ComponentPressureSprinklerKmetric:
      coefficient("Sprinkler K (Metric)", component.SprinklerKmetric);
      break;
    case TPressureType::ComponentPressureOrifice:
      // Beyond these, the validation's orifice checks.
      CheckOrifice(component, pipe.InnerDiameter_m, prefix, pipeId, refuse);
      break;
  }
}

// A joint's in-flow and out-flow in the kind of flow they were entered in:
// zero or more (the one sign rule of demands), and not beyond the digits of
// the flow units the demand entries offer.
void CheckDemands(const TNode& node, const std::string& N, const std::function<void(const std::string&)>& refuse) {
  // The kind belongs to the node and covers both directions, so in-flow and out-flow are judged
  // and shown in the same kind of flow.
  const TFlowType kind = node.JointDemandUseFlowType;
  const auto flowOf = [&](bool inFlow, double flow_m3s, double flow_kgs, double flow_SCMH) {
    const std::string what = inFlow ? "in-flow" : "out-flow";
    const double flow = FlowOfKind(kind, flow_m3s, flow_kgs, flow_SCMH);
    // NaN is taken out first, so that the next branch has a number to show and the limit check is
    // reached only by a flow that passed the sign rule.
    if (std::isnan(flow)) {
      refuse(N + "has an " + what + kNotANumber + kNotAllowed + kPara + "Please amend its " + what + ".");
    } else if (!IsDemandFlowTaken(flow)) {
      // The amount is shown in the default unit of its kind, because FlowOfKind returned it in
      // that kind's held form and not in a unit the user picked.
      refuse(N + "has an " + what + " of " + ValueText(flow, 4) + " " +
             GetUnitDisplayName(DefaultFlowUnitOfType(kind)) + kNotAllowed + kPara + NegativeDemandReason(inFlow) +
             ". Please amend its " + what + " to zero or a positive value.");
    } else {
      RefuseFlowBeyondEntry(kind, flow_m3s, flow_kgs, flow_SCMH, 0, N + "has an " + what, "its " + what, refuse);
    }
  };
  // Both directions are checked one after the other, so a joint with two bad demands gets two
  // refusals.
  flowOf(true, node.JointSupply_m3s, node.JointSupply_kgs, node.JointSupply_SCMH);
  flowOf(false, node.JointDischarge_m3s, node.JointDischarge_kgs, node.JointDischarge_SCMH);
}

// A pressure in bar g shown in the system's surface pressure unit, for a
// refusal.
std::string SurfacePressureShown(const TConfigOptions& options, double value_bar_g) {
  // The atmosphere goes into the conversion because a gauge value cannot be turned into an
  // absolute unit without it. At 1.01325 bar, 0 bar g is 1.01325 bar a.
  const TUnit unit = options.UnitOfSurfacePressure;
  return ConvertAndFormatPressureDecimals(unt_Bar_G, unit, 4, value_bar_g, options.Atmosphere_bar_a, 0) + " " +
         GetUnitDisplayName(unit);
}

// A pressure in bar g below a perfect vacuum, shown in the system's surface
// pressure unit apart from the vacuum, for its refusal.
std::string BelowVacuumShown(const TConfigOptions& options, double value_bar_g) {
  const TUnit unit = options.UnitOfSurfacePressure;
  const double atmosphere = options.Atmosphere_bar_a;
  // Used for the pressure and for the vacuum it is set against, so both numbers in the comparison
  // are in the unit the user sees.
  const auto inUnit = [&](double bar_g) { return ConvertAnyPressureUnit(unt_Bar_G, unit, bar_g, atmosphere, 0); };
  // Judges a number as it would be shown: it is converted back to bar g and put to the same
  // tolerance test as the real pressure. Rounding could otherwise make a refused pressure read
  // like the vacuum itself.
  const auto taken = [&](double shown) {
    return !Below(ConvertAnyPressureUnit(unit, unt_Bar_G, shown, atmosphere, 0), -atmosphere);
  };
  return RefusedNumberText(inUnit(value_bar_g), 4, inUnit(-atmosphere), taken) + " " + GetUnitDisplayName(unit);
}

// The control valve an open pipe uses in the calculation: a pressure valve's
// set pressure below a perfect vacuum or beyond what the pressure entry
// takes, a flow valve's set flow beyond what its entry takes.
void CheckControlValve(const TNetwork& network, int pipeId, const TValueRefusalSink& refuse) {
  const TPipe& pipe = network.GetPipe(pipeId);
  // A valve that is not in the calculation may hold any value, since nothing is worked out from
  // it.
  if (!pipe.IsFlowControlInCalc()) return;
  const TFlowControl& valve = pipe.FlowControl;
  const TConfigOptions& options = network.ConfigOptions;
  // Decides the whole course of the check: a flow valve is judged by its set flow only, the other
  // control types by their set pressure only.
  const bool flowValve = valve.ControlType == TControlType::FCV;
  const std::string prefix = PipeNamed(network, pipeId) + (flowValve ? "has an " : "has a ") +
                             valve.getControlTypeString() + ", " + valve.Name + ", ";
  // Leaves before the pressure tests. The set pressure of a flow valve has no effect, and refusing
  // it would ask the user to amend a value that is not in use.
  if (flowValve) {
    RefuseFlowBeyondEntry(valve.FlowControlFlowType, valve.FlowControl_m3s, valve.FlowControl_kgs,
                          valve.FlowControl_SCMH, kValveSetFlowDigits, prefix + "with a set flow",
                          "the valve's set flow", [&](const std::string& message) { refuse(pipeId, message); });
    return;
  }
  const double pressure = valve.RegulatedPressure_Bar_g;
  const double atmosphere = options.Atmosphere_bar_a;
  const bool gas = network.IsAllGasSystem();
  // The branches are in order of narrowing. NaN goes first because every comparison with it is
  // false, and it would fall through the rest of the chain as if it were accepted.
  if (std::isnan(pressure)) {
    refuse(pipeId, prefix + "with a set pressure" + kNotANumber + kNotAllowed + kPara +
                       "Please amend the valve's set pressure.");
  } else if (IsRefusedForVacuum(pressure, atmosphere, false)) {
    // Asked with "false" for gas, so this branch takes only pressures truly below the vacuum, in
    // gas and liquid systems alike. At an atmosphere of 1.01325 bar a, -1.2 bar g lands here.
    refuse(pipeId, prefix + "with a set pressure of " + BelowVacuumShown(options, pressure) +
                       ", less than that of a perfect vacuum (0.0 bar absolute)" + kNotAllowed + kPara +
                       (gas ? kGasValveAboveVacuumAdvice
                            : "Please amend the valve's set pressure to that of a perfect vacuum or more."));
  } else if (IsRefusedForVacuum(pressure, atmosphere, gas)) {
    // What is left for this branch is a pressure equal to the vacuum within tolerance, and only in
    // a gas system. At 1.01325 bar a, a set pressure of -1.01325 bar g is refused here for gas and
    // accepted for liquid.
    refuse(pipeId, prefix + "with a set pressure of " + SurfacePressureShown(options, pressure) + kGasAtVacuum +
                       kNotAllowed + kPara + kGasValveAboveVacuumAdvice);
  } else if (IsBeyondEntrySurfacePressure(pressure)) {
    // The limit is converted from bar g to the user's unit, so the number in the text is the one
    // to compare with the entry field.
    const std::string limit = SurfacePressureShown(options, SmallestSurfacePressureNoEntryTakes_bar_g());
    refuse(pipeId, prefix + "with a set pressure of " + limit + " or more" + kNotAllowed + kPara +
                       "Please amend the valve's set pressure to a value below " + limit + ".");
  }
}

// A gas whose density at its pressure and temperature, by the ideal gas law,
// makes it heavier than any gas: a liquid marked as a gas, whose volume the
// gas equations would scale with its pressure.
void CheckGasIsAGas(const TFluid& fluid, const std::string& Z, const std::function<void(const std::string&)>& refuse) {
  // Also quiet when density, temperature or absolute pressure is not above zero, since those have
  // refusals of their own and give no molecular weight to judge.
  if (!IsHeavierThanAnyGas(fluid)) return;
  // Shows the three values the molecular weight was worked out from, because a wrong pressure or
  // temperature leads here just as a wrong density does.
  refuse(Z + "is a gas of " + LimitText(fluid.density_kgs_m3, 4, unt_kg_m3) + " at " +
         LimitText(fluid.pressure_bar_g, 4, unt_Bar_G) + " and " +
         LimitText(ConvertUnit(unt_degrees_K, unt_degrees_C, fluid.degrees_K), 2, unt_degrees_C) +
         ", heavier than any gas (more than " + FormatValue(0, kHeaviestGas_kg_kmol) + " kg/kmol)" + kNotAllowed +
         kPara +
         "The gas equations cannot be worked out for it. Please amend the fluid's density, or make the fluid "
         "a liquid.");
}

// What the fluid dialog takes beyond the physical limits CheckZoneFluidValues
// holds a zone fluid to; Z starts each refusal.
void CheckZoneFluidEntries(const TFluid& fluid, const std::string& Z,
                           const std::function<void(const std::string&)>& refuse) {
  // One pair of limits serves viscosity, density, temperature and the ratio of specific heats
  // alike, each in the unit it is compared in. With 3 decimals, for example, the smallest value
  // would be 0.001.
  const double smallest = LastDecimal(kFluidEntryDecimals);
  const double beyond = BeyondDigits(kFluidEntryDigits);
  // A value above zero and below the entry's last decimal (limit in its unit).
  const auto tooSmall = [&](const char* what, double value, const std::string& limit, const char* tail = "") {
    // Zero and negative values are left out on purpose: CheckFluidValues has already refused them
    // for viscosity, density and temperature, and the user should not get two messages for one
    // value. A value equal to the limit within tolerance is accepted.
    if (!(value > 0 && Below(value, smallest))) return;
    refuse(Z + "has a " + what + " below " + limit + kNotAllowed + kPara + "Please amend the fluid's " + what + " to " +
           limit + " or more" + tail + ".");
  };
  // A value with more digits than the entry takes, in the entry's largest unit
  // (lb/ft³, bar g, °C and psi a).
  const auto tooLarge = [&](const char* what, double value_inUnit, TUnit unit, const char* advice) {
    // The negation sends NaN home without a message, so each value passed here needs a NaN test
    // elsewhere.
    if (!(value_inUnit >= beyond)) return;
    const std::string limit = LimitText(beyond, kFluidEntryDecimals, unit);
    refuse(Z + "has a " + what + " of " + limit + " or more" + kNotAllowed + kPara + advice + limit + ".");
  };

  tooSmall("viscosity", fluid.centipoise, FormatValue(kFluidEntryDecimals, smallest) + " centipoise");
  // Spelled out instead of using tooLarge, because centipoise is written as plain text here and
  // that helper needs a unit to format with.
  if (fluid.centipoise >= beyond) {
    const std::string limit = FormatValue(kFluidEntryDecimals, beyond) + " centipoise";
    refuse(Z + "has a viscosity of " + limit + " or more" + kNotAllowed + kPara +
           "Please amend the fluid's viscosity to a value below " + limit + ".");
  }
  tooSmall("density", fluid.density_kgs_m3, LimitText(smallest, kFluidEntryDecimals, unt_kg_m3));
  // The limit is on digits in the entry, not on the density as held. 1000 kg/m³ is about 62.4
  // lb/ft³, so the same digits in lb/ft³ reach a density some 16 times higher than in kg/m³.
  tooLarge("density", ConvertUnit(unt_kg_m3, unt_lb_ft3, fluid.density_kgs_m3), unt_lb_ft3,
           "Please amend the fluid's density to a value below ");
  // Stricter than the pressure of a node, which may lie between vacuum and atmosphere: a zone
  // fluid's reference pressure must not be below 0 bar g.
  if (!(fluid.pressure_bar_g >= 0)) {
    refuse(Z + "has a " + (std::isnan(fluid.pressure_bar_g) ? "pressure that is not a number" : "negative pressure") +
           kNotAllowed + kPara + "Please amend the fluid's pressure to zero or a positive gauge pressure.");
  }
  tooLarge("pressure", fluid.pressure_bar_g, unt_Bar_G, "Please amend the fluid's pressure to a value below ");
  tooSmall("temperature", fluid.degrees_K, FormatValue(kFluidEntryDecimals, smallest) + " K");
  // The held kelvin value is turned into °C before the comparison. The number is 273.15 lower
  // there, so a temperature just above the limit in kelvin can still be one the entry takes.
  tooLarge("temperature", ConvertUnit(unt_degrees_K, unt_degrees_C, fluid.degrees_K), unt_degrees_C,
           "Please amend the fluid's temperature to a value below ");
  // Liquids end here. The ratio of specific heats and the weight test below concern gases only,
  // and a liquid may hold anything in that field.
  if (!fluid.FluidIsGas) {
    // NaN is handled here and a negative value in CheckFluidValues, where "< 0" is false for NaN,
    // so a liquid's vapour pressure gets one refusal for either fault.
    if (std::isnan(fluid.vapourPressure_bar_a)) {
      refuse(Z + "has a vapour pressure" + kNotANumber + kNotAllowed + kPara +
             "Please amend the fluid's vapour pressure to zero or a positive absolute pressure.");
    }
    tooLarge("vapour pressure", ConvertGaugeAbsolutePressureUnit(unt_Bar_A, unt_Psi_A, fluid.vapourPressure_bar_a, 0),
             unt_Psi_A, "Please amend the fluid's vapour pressure to a value below ");
    return;
  }
  // A ratio of zero is one not known.
  if (!(fluid.specificHeatRatio >= 0)) {
    refuse(Z + "has a " +
           (std::isnan(fluid.specificHeatRatio) ? "ratio of specific heats that is not a number"
                                                : "negative ratio of specific heats") +
           kNotAllowed + kPara +
           "Please amend the fluid's ratio of specific heats to a positive value, or to zero where it is not "
           "known.");
  }
  // The extra tail is needed because zero is a valid answer here, whereas for the other values
  // given to tooSmall it is not.
  tooSmall("ratio of specific heats", fluid.specificHeatRatio, FormatValue(kFluidEntryDecimals, smallest),
           ", or to zero where it is not known");
  // A gas's specific heat at constant pressure exceeds that at constant
  // volume by the work of its expansion: a ratio of 1 or less is no gas's.
  if (fluid.specificHeatRatio > 0 && !Below(fluid.specificHeatRatio, smallest) && !(fluid.specificHeatRatio > 1)) {
    // The rule as the refused number is judged when shown: above 1, or the zero that stands for
    // not known. It has to match the condition above.
    const auto gasRatio = [](double v) { return v > 1 || v == 0; };
    refuse(Z + "has a ratio of specific heats of " +
           RefusedValueText(fluid.specificHeatRatio, kFluidEntryDecimals, 1, gasRatio) + ", not above 1" + kNotAllowed +
           kPara +
           "A gas's ratio of specific heats is above 1. Please amend the fluid's ratio of specific heats to a value "
           "above 1, or to zero where it is not known.");
  }
  CheckGasIsAGas(fluid, Z, refuse);
  // The ratio has no unit, so its limit is formatted as a bare number here. NaN compares false and
  // was refused further up.
  if (fluid.specificHeatRatio >= beyond) {
    const std::string limit = FormatValue(kFluidEntryDecimals, beyond);
    refuse(Z + "has a ratio of specific heats of " + limit + " or more" + kNotAllowed + kPara +
           "Please amend the fluid's ratio of specific heats to a value below " + limit + ".");
  }
}

// An open pipe joining the same two nodes as an open pipe before it, in
// either direction: the equations have one loop fewer than they need, and
// the editor never joins two nodes twice.
void RefuseSecondPipeBetweenNodes(const TNetwork& network, int pipeId, int fromNodeId, int toNodeId,
                                  const TValueRefusalSink& refuse) {
  // Walks the open pipes in list order up to the pipe being checked. Of two pipes between the same
  // nodes only the later one is refused, so the pair gives one message and not two.
  for (int i = 1; i <= network.pNodeLinksCount(); ++i) {
    const TNodeLink& link = network.NodeLinks[i];
    // Stopping here both leaves out the pipe itself, which would match its own nodes, and limits
    // the search to the pipes before it.
    if (link.PipeId == pipeId) return;
    // Direction does not count: a pipe from node 3 to node 7 clashes with one from 7 to 3, as the
    // sign of the flow already covers both ways.
    const bool same = (link.FromNodeId == fromNodeId && link.ToNodeId == toNodeId) ||
                      (link.FromNodeId == toNodeId && link.ToNodeId == fromNodeId);
    if (!same) continue;
    const auto node = [&](int id) { return "Node " + IdText(id) + ", " + network.GetNode(id).Name; };
    refuse(pipeId, PipeNamed(network, pipeId) + "joins the same two nodes as Pipe " + IdText(link.PipeId) + ", " +
                       network.GetPipe(link.PipeId).Name + ": " + node(fromNodeId) + ", and " + node(toNodeId) +
                       kNotAllowed + kPara +
                       "Two pipes cannot join the same two nodes. Please remove one of them, or add a node at a "
                       "different location and connect the nodes again via the new node.");
    // One refusal for a pipe is enough. A third pipe between the same nodes names the first one
    // only.
    return;
  }
}

}  // namespace
}  // namespace value_checks

// Works the molecular weight back from density, pressure and temperature. Water marked as a gas,
// with 1000 kg/m³ at 0 bar g and 293.15 K, comes out near 24055 kg/kmol, while air at 1.2 kg/m³
// gives about 29.
bool IsHeavierThanAnyGas(const TFluid& fluid) {
  using value_checks::kZoneFluidReferenceAtmosphere_bar_a;
  const double absolute_bar_a = fluid.pressure_bar_g + kZoneFluidReferenceAtmosphere_bar_a;
  // The weight divides by the absolute pressure, so this guard must come first. The negated tests
  // also stop NaN. False here means "not judged", not that the values are in order.
  if (!(fluid.density_kgs_m3 > 0) || !(fluid.degrees_K > 0) || !(absolute_bar_a > 0)) return false;
  const double weight_kg_kmol = CalcGasMolecularWeight(fluid.density_kgs_m3, fluid.pressure_bar_g,
                                                       kZoneFluidReferenceAtmosphere_bar_a, fluid.degrees_K);
  // A weight equal to the limit still counts as a gas.
  return weight_kg_kmol > kHeaviestGas_kg_kmol;
}

// The first length that needs one digit too many. If the metre entry took 5 digits, this would be
// 100000 m, and 99999.9 would still fit. It is the shared upper limit for lengths, diameters,
// roughnesses, elevations and liquid levels.
double SmallestLengthNoEntryTakes_m() { return std::pow(10.0, GetUnitMaxPreDecimalDigits(unt_m)); }

// The limit itself counts as beyond. NaN gives false, so callers that can meet NaN have to test
// for it separately.
bool IsBeyondEntryLengths(double Value_m) { return Value_m >= SmallestLengthNoEntryTakes_m(); }

// A diameter of 1e-300 m is above zero, its area is not.
bool HasUsableBore(double Diameter_m) { return Diameter_m > 0 && Diameter_m * Diameter_m > 0; }

// The finest step over the units on offer, in metres. A step of 0.001 mm is 1e-6 m and would win
// over a step of 0.001 m. A unit added to the list can lower the result and so loosen the check.
double SmallestLengthAnEntryTakes_m() {
  using namespace value_checks;
  // Starts from a length far above what a last decimal can be, so that the first unit in the loop
  // replaces it.
  double smallest = SmallestLengthNoEntryTakes_m();
  for (const TUnit unit : kLengthUnits) {
    smallest = std::min(smallest, ConvertUnit(unit, unt_m, LastDecimal(GetUnitPostDecimalPlaces(unit))));
  }
  return smallest;
}

// Zero and negative lengths give false, because they are no matter of entry precision and are
// judged by other tests. The tolerance keeps a length at exactly the limit from being refused
// after a unit conversion.
bool IsBelowEntryLengths(double Value_m) {
  return Value_m > 0 && value_checks::Below(Value_m, SmallestLengthAnEntryTakes_m());
}

// As with lengths, a bore of zero or less is not "below the entry". The limit is the orifice
// entry's own and not the one for pipe lengths.
bool IsBelowEntryOrificeBore(double Diameter_m) {
  return Diameter_m > 0 && value_checks::Below(Diameter_m, SmallestOrificeBoreAnEntryTakes_m());
}

// The limit is a fixed share of the pipe's diameter, so it grows with the pipe: twice the pipe,
// twice the smallest orifice.
double SmallestSolvableOrificeBore_m(double PipeDiameter_m) { return kSmallestOrificeBoreRatio * PipeDiameter_m; }

bool IsBelowSolvableOrificeBore(double Diameter_m, double PipeDiameter_m) {
  // A pipe diameter no entry takes is refused with the pipe.
  if (!HasUsableBore(PipeDiameter_m) || IsBelowEntryLengths(PipeDiameter_m) || IsBeyondEntryLengths(PipeDiameter_m)) {
    return false;
  }
  // A plain comparison without tolerance: a bore exactly at the limit is accepted. CheckOrifice
  // rounds the limit it shows upwards to match this.
  return Diameter_m > 0 && Diameter_m < SmallestSolvableOrificeBore_m(PipeDiameter_m);
}

// Elevations may lie below the datum, so the size is judged without its sign. The caller has to
// look at the sign to know which end was passed.
bool IsBeyondEntryElevation(double Elevation_m) { return std::abs(Elevation_m) >= SmallestLengthNoEntryTakes_m(); }

// Looks at the upper end only. A negative level is refused by its own rule in CheckNodeValues.
bool IsBeyondEntryLiquidLevel(double Level_m) { return Level_m >= SmallestLengthNoEntryTakes_m(); }

// Takes the highest limit over the units on offer, so that no pressure a user could enter in one
// unit is refused in another. If 100000 psi g were the limit of one unit, about 6895 bar, and
// 10000 bar g that of another, the result would be 10000.
double SmallestSurfacePressureNoEntryTakes_bar_g() {
  using namespace value_checks;
  // Zero is a fit start, as the limits compared with it are positive gauge pressures.
  double highest_bar_g = 0;
  for (const TUnit unit : kSurfacePressureUnits) {
    highest_bar_g = std::max(
        highest_bar_g, ConvertGaugePressureUnit(unit, unt_Bar_G, BeyondDigits(GetUnitMaxPreDecimalDigits(unit)), 0));
  }
  return highest_bar_g;
}

// The limit itself counts as beyond, and NaN gives false. The chains that use this test for NaN
// before they come to it.
bool IsBeyondEntrySurfacePressure(double Pressure_bar_g) {
  return Pressure_bar_g >= SmallestSurfacePressureNoEntryTakes_bar_g();
}

// Wording for the pressure entry field, as opposed to the messages about a stored node. The limit
// is worked out in bar g and shown in the unit of the field, with the caller's atmosphere and
// density handed to the conversion.
std::string SurfacePressureBeyondEntryText(TUnit Unit, double Atmosphere_bar_a, double Density_kg_m3) {
  const std::string limit =
      ConvertAndFormatPressureDecimals(unt_Bar_G, Unit, 4, SmallestSurfacePressureNoEntryTakes_bar_g(),
                                       Atmosphere_bar_a, Density_kg_m3) +
      " " + GetUnitDisplayName(Unit);
  // A unit whose name ends in a full stop ("atm.") ends the sentence too.
  const std::string end = limit.ends_with('.') ? "" : ".";
  return "Pressure value is " + limit + " or more. \r\rPlease reset the Pressure to a value below " + limit + end;
}

// The one vacuum rule for nodes and valves. With an atmosphere of 1.01325 bar a the vacuum is at
// -1.01325 bar g: a liquid may sit exactly there, a gas must be above it.
bool IsRefusedForVacuum(double Pressure_bar_g, double Atmosphere_bar_a, bool GasSystem) {
  using namespace value_checks;
  // Without a usable atmosphere there is no known vacuum to compare with, so nothing is refused
  // here. CheckSystemValues refuses the atmosphere itself, which spares the user a message for
  // each node.
  if (!IsUsableAtmosphere(Atmosphere_bar_a)) return false;
  // The two parts do not overlap: Below leaves out values equal within tolerance, and SameValue
  // takes just those. Rounding in a unit conversion thus cannot push a liquid at the vacuum over
  // the edge.
  return Below(Pressure_bar_g, -Atmosphere_bar_a) || (GasSystem && SameValue(Pressure_bar_g, -Atmosphere_bar_a));
}

// For the entry field a single text covers both "at" and "below", where the checks of stored
// values have one for each.
std::string GasPressureAtVacuumEntryText() {
  using namespace value_checks;
  return std::string(
             "Pressure value is at or below that of a perfect vacuum (0.0 bar absolute), at which no gas can "
             "be held. ") +
         kPara + kGasAboveVacuumAdviceForEntries;
}

// Judges a coefficient without knowing the pipe. CheckComponent repeats the question for the real
// bore, as this answer alone does not settle it.
bool IsUsableFlowCoefficient(TPressureType Type, double Value) {
  using namespace value_checks;
  // In a bore of unit area the loss at unit velocity is K / 2g.
  const double unitAreaBore_m = std::sqrt(4 / std::numbers::pi);
  // A bore of sqrt(4/π), about 1.128 m, has an area of π/4 · 1.273 = 1 m², so velocity and volume
  // flow are the same number and K is not distorted by the bore.
  const double K = FlowCoefficientK(Type, Value, unitAreaBore_m);
  return Value > 0 && IsFiniteValue(Value) && K > 0 && IsFiniteValue(K);
}

// The tests stand side by side and do not stop at the first fault. Within one value, though, the
// conditions exclude each other, so that a length or a bore is refused for one reason only.
void CheckPipeValues(const TNetwork& Network, int PipeId, bool OpenPipe, const TValueRefusalSink& Refuse) {
  using namespace value_checks;
  const TPipe& pipe = Network.GetPipe(PipeId);
  const TConfigOptions& options = Network.ConfigOptions;
  const std::string P = PipeNamed(Network, PipeId);
  // A length, diameter or roughness at the limit or beyond.
  const auto tooLarge = [&](const char* what, TUnit unit, const char* advice) {
    // The limit is a number of metres but is shown in the unit chosen for the value, so the user
    // reads it in the same unit as the table. It appears twice, as the finding and in the advice.
    const std::string limit = Shown(unt_m, unit, SmallestLengthNoEntryTakes_m());
    Refuse(PipeId, P + what + limit + " or more" + kNotAllowed + kPara + advice + limit + ".");
  };
  // The tables show a closed pipe's length too.
  if (pipe.Length_m < 0) {
    Refuse(PipeId, P + kNegativeLength + RefusedShown(unt_m, options.UnitOfLength, pipe.Length_m, 0, IsZeroOrMore) +
                       ")" + kNotAllowed + kPara + kNegativeLengthAdvice);
  }
  // A length of zero is not refused by this test or the one before. The limit is shown in
  // millimetres whatever the options say, since it could round to zero in a larger unit.
  if (IsBelowEntryLengths(pipe.Length_m)) {
    const std::string limit =
        LimitText(ConvertUnit(unt_m, unt_mm, SmallestLengthAnEntryTakes_m()), GetUnitPostDecimalPlaces(unt_mm), unt_mm);
    Refuse(PipeId, P + "has a length below " + limit + kNotAllowed + kPara + "Please amend its length to " + limit +
                       " or more.");
  }
  if (IsBeyondEntryLengths(pipe.Length_m)) {
    tooLarge("has a length of ", options.UnitOfLength, "Please amend its length to a value below ");
  }
  // A closed pipe takes no part in the solve, so its zone and its connections are not judged. Its
  // sizes still are.
  if (OpenPipe) {
    // Zones count from 1. CheckZoneFluidValues passes over an index outside its table in silence,
    // so it is this test that reports a pipe in a zone that does not exist.
    if (pipe.FluidZoneIndex < 1 || pipe.FluidZoneIndex > Network.FluidZonesCount) {
      Refuse(PipeId, P + "lies in fluid zone " + IdText(pipe.FluidZoneIndex) + ", a zone the system does not hold" +
                         kNotAllowed + kPara + "Please place the pipe in one of the system's fluid zones.");
    }
    int fromNodeId = 0;
    int toNodeId = 0;
    Network.GetFromAndToNodeIds(PipeId, fromNodeId, toNodeId);
    // The ids start at 0 and count only if above it, so a pipe for which no nodes were filled in
    // is not taken for one that joins a node to itself.
    if (fromNodeId > 0 && fromNodeId == toNodeId) {
      Refuse(PipeId, P + "starts and ends at the same node, Node " + IdText(fromNodeId) + ", " +
                         Network.GetNode(fromNodeId).Name + kNotAllowed + kPara +
                         "Please connect the pipe between two different nodes.");
    } else if (fromNodeId > 0) {
      // Asked only when the two ends differ or the second is unset, so a pipe looped onto one node
      // is not also compared with its neighbours.
      RefuseSecondPipeBetweenNodes(Network, PipeId, fromNodeId, toNodeId, Refuse);
    }
  }
  // Wider than "zero or less": NaN fails, and so does a bore whose square underflows. A bore of
  // 1e-200 m is above zero but its square is 0, and velocities would divide by it.
  if (!HasUsableBore(pipe.InnerDiameter_m)) {
    Refuse(PipeId, P + kInsideDiameter +
                       RefusedShown(unt_m, options.UnitOfDiameter, pipe.InnerDiameter_m, 0, HasUsableBore) +
                       kNotAllowed + kPara + kInsideDiameterAdvice);
  }
  // The first condition leaves out bores with no area, such as 1e-200 m, which the test before has
  // refused. Without it they would get two messages.
  if (HasUsableBore(pipe.InnerDiameter_m) && IsBelowEntryLengths(pipe.InnerDiameter_m)) {
    const std::string limit =
        LimitText(ConvertUnit(unt_m, unt_mm, SmallestLengthAnEntryTakes_m()), GetUnitPostDecimalPlaces(unt_mm), unt_mm);
    Refuse(PipeId, P + "has an inside diameter below " + limit + kNotAllowed + kPara +
                       "Please amend its inside diameter to " + limit + " or more.");
  }
  if (IsBeyondEntryLengths(pipe.InnerDiameter_m)) {
    tooLarge(kInsideDiameter, options.UnitOfDiameter, "Please amend its inside diameter to a value below ");
  }
  // Zero is a smooth pipe and is accepted. The negation refuses NaN together with negative values.
  if (!(pipe.InnerRoughness_m >= 0)) {
    Refuse(PipeId, P + kNegativeRoughness +
                       RefusedShown(unt_m, options.UnitOfRoughness, pipe.InnerRoughness_m, 0, IsZeroOrMore) + ")" +
                       kNotAllowed + kPara + kNegativeRoughnessAdvice);
  }
  if (IsBeyondEntryLengths(pipe.InnerRoughness_m)) {
    tooLarge("has a roughness of ", options.UnitOfRoughness, "Please amend its roughness to a value below ");
  }
  // The sizes the results tables show beside the bore: no entry takes a
  // negative one, and a weight of zero is one not known.
  const auto sizeOf = [&](const char* article, const char* what, double value_m) {
    if (!(value_m >= 0)) {
      Refuse(PipeId, P +
                         (std::isnan(value_m)
                              ? "has " + std::string(article) + " " + what + kNotANumber
                              : "has a negative " + std::string(what) + " (" +
                                    RefusedShown(unt_m, options.UnitOfDiameter, value_m, 0, IsZeroOrMore) + ")") +
                         kNotAllowed + kPara + "Please amend its " + what + " to zero or a positive value.");
    } else if (IsBeyondEntryLengths(value_m)) {
      const std::string limit = Shown(unt_m, options.UnitOfDiameter, SmallestLengthNoEntryTakes_m());
      Refuse(PipeId, P + "has " + article + " " + what + " of " + limit + " or more" + kNotAllowed + kPara +
                         "Please amend its " + what + " to a value below " + limit + ".");
    }
  };
  // The two sizes are judged one at a time. Whether wall, bore and outer diameter fit together is
  // not tested here.
  sizeOf("a", "wall thickness", pipe.WallThickness_m);
  sizeOf("an", "outer diameter", pipe.OuterDiameter_m);
  const double weight = pipe.WeightPerMetre_kg;
  // The weight has a limit of its own, as it is entered in kilograms per metre and not as a
  // length. NaN needs its own wording since the bracketed form has to show a number.
  if (!(weight >= 0)) {
    Refuse(PipeId,
           P +
               (std::isnan(weight) ? std::string("has a weight") + kNotANumber
                                   : "has a negative weight (" +
                                         RefusedShown(unt_kgs_per_m, unt_kgs_per_m, weight, 0, IsZeroOrMore) + ")") +
               kNotAllowed + kPara + "Please amend its weight to zero or a positive value.");
  } else if (weight >= SmallestPipeWeightNoEntryTakes_kg_m()) {
    const std::string limit =
        LimitText(SmallestPipeWeightNoEntryTakes_kg_m(), GetUnitPostDecimalPlaces(unt_kgs_per_m), unt_kgs_per_m);
    Refuse(PipeId, P + "has a weight of " + limit + " or more" + kNotAllowed + kPara +
                       "Please amend its weight to a value below " + limit + ".");
  }
}

// Called for open pipes only. The order of the calls is the order in which the user gets the
// messages; the four checks do not depend on each other.
void CheckCarriedItemValues(const TNetwork& Network, int PipeId, const TValueRefusalSink& Refuse) {
  using namespace value_checks;
  CheckFittings(Network, PipeId, Refuse);
  CheckPumpValues(Network, PipeId, Refuse);
  CheckComponent(Network, PipeId, Refuse);
  CheckControlValve(Network, PipeId, Refuse);
}

// Takes the prefix and the callback from outside and needs no network, so it can judge a fluid
// that is not in a zone. The physical limits come first and the dialog's limits after them, the
// latter skipping what the former have refused.
void CheckFluidValues(const TFluid& Fluid, TUnit UnitOfDensity, TUnit UnitOfTemperature, const std::string& Prefix,
                      const std::function<void(const std::string&)>& Refuse) {
  using namespace value_checks;
  const TFluid& fluid = Fluid;
  const std::string& Z = Prefix;
  if (!(fluid.density_kgs_m3 > 0)) {
    Refuse(Z + kZoneDensity + RefusedShown(unt_kg_m3, UnitOfDensity, fluid.density_kgs_m3, 0, IsAboveZero) +
           kNotAllowed + kPara + kZoneDensityAdvice);
  }
  // Viscosity has no display unit among the arguments, so it is shown in centipoise. A value that
  // is not finite is put in words, since it cannot be formatted as a number.
  if (!(fluid.centipoise > 0)) {
    Refuse(Z + kZoneViscosity +
           (std::isfinite(fluid.centipoise) ? RefusedValueText(fluid.centipoise, 6, 0, IsAboveZero) + " centipoise"
                                            : std::string("not a number")) +
           kNotAllowed + kPara + kZoneViscosityAdvice);
  }
  // The held value is in kelvin, where absolute zero is 0 whatever unit the user sees: 0 K is
  // refused and shown as -273.15 in °C.
  if (!(fluid.degrees_K > 0)) {
    Refuse(Z + kZoneTemperature + RefusedShown(unt_degrees_K, UnitOfTemperature, fluid.degrees_K, 0, IsAboveZero) +
           kZoneTemperatureAtAbsoluteZero + kPara + kZoneTemperatureAdvice);
  }
  if (fluid.vapourPressure_bar_a < 0) {
    Refuse(Z + "has a negative vapour pressure" + kNotAllowed + kPara +
           "Please amend the fluid's vapour pressure to zero or a positive absolute pressure.");
  }
  // The dialog works the kinematic viscosity out from the viscosity and the
  // density it takes; the tables show it.
  if (!(fluid.centistokes > 0) || fluid.centistokes >= kLargestKinematicViscosity_cSt) {
    const auto kinematic = [](double v) { return v > 0 && v < kLargestKinematicViscosity_cSt; };
    Refuse(
        Z + "has a kinematic viscosity of " +
        RefusedValueText(fluid.centistokes, 6, fluid.centistokes > 0 ? kLargestKinematicViscosity_cSt : 0, kinematic) +
        " centistokes" + kNotAllowed + kPara +
        "Please choose the fluid again in the fluid dialog, which works its kinematic viscosity out from its "
        "viscosity and density.");
  }
  // Comes last because its lower limits look only at values above zero and count on the refusals
  // above for the rest.
  CheckZoneFluidEntries(fluid, Z, Refuse);
}

// Reaches the zones through the open pipes, so the fluid of a zone without an open pipe is not
// judged. It takes no part in the calculation.
void CheckZoneFluidValues(const TNetwork& Network, const TValueRefusalSink& Refuse) {
  using namespace value_checks;
  const TConfigOptions& options = Network.ConfigOptions;
  // One entry more than there are zones, as zones count from 1 and entry 0 stays unused.
  std::array<bool, kMaxFluidZones + 1> zoneChecked{};
  for (int i = 1; i <= Network.pNodeLinksCount(); ++i) {
    const int pipeId = Network.NodeLinks[i].PipeId;
    const int zone = Network.GetPipe(pipeId).FluidZoneIndex;
    // The bounds must be tested before the table is read, and the order of the conditions sees to
    // it. With zones 1, 1 and 2 on three pipes, the second pipe is passed over and two fluids are
    // checked.
    if (zone < 1 || zone > kMaxFluidZones || zoneChecked[static_cast<std::size_t>(zone)]) continue;
    zoneChecked[static_cast<std::size_t>(zone)] = true;
    const TFluid& fluid = Network.ZoneFluid(zone);
    // A zone has no place of its own in the refusals, so its messages are tied to the first open
    // pipe found in it.
    CheckFluidValues(fluid, options.UnitOfDensity, options.UnitOfTemperature,
                     "Fluid zone " + IdText(zone) + ", " + fluid.name + ", ",
                     [&](const std::string& message) { Refuse(pipeId, message); });
  }
}

void CheckNodeValues(const TNetwork& Network, const TNodeValueRefusalSink& Refuse) {
  using namespace value_checks;
  const TConfigOptions& options = Network.ConfigOptions;
  const double atmosphere = options.Atmosphere_bar_a;
  // The limits and the gas question are the same for all nodes, so they are settled once ahead of
  // the loop.
  const double farthest = SmallestLengthNoEntryTakes_m();
  const double highestPressure_bar_g = SmallestSurfacePressureNoEntryTakes_bar_g();
  const bool gas = Network.IsAllGasSystem();
  // Ids may have gaps, so the next one is asked for instead of counting up. Asking with 0 gives
  // the first, and a result of 0 or less ends the walk.
  for (int nodeId = Network.GetNextNodeId(0); nodeId > 0; nodeId = Network.GetNextNodeId(nodeId)) {
    const TNode& node = Network.GetNode(nodeId);
    const std::string N = "Node " + IdText(nodeId) + ", " + node.Name + ", ";
    const auto limit = [&](TUnit unit, double value_m) { return Shown(unt_m, unit, value_m); };

    const double elevation = node.Elevation_m;
    if (std::isnan(elevation)) {
      Refuse(nodeId, N + "has an elevation" + kNotANumber + kNotAllowed + kPara + "Please amend its elevation.");
    } else if (IsBeyondEntryElevation(elevation) && elevation > 0) {
      Refuse(nodeId, N + "has an elevation of " + limit(options.UnitOfElevation, farthest) + " or more" + kNotAllowed +
                         kPara + "Please amend its elevation to a value below " +
                         limit(options.UnitOfElevation, farthest) + ".");
    } else if (IsBeyondEntryElevation(elevation)) {
      Refuse(nodeId, N + "has an elevation of " + limit(options.UnitOfElevation, -farthest) + " or less" + kNotAllowed +
                         kPara + "Please amend its elevation to a value above " +
                         limit(options.UnitOfElevation, -farthest) + ".");
    }

    if (node.NodeType == TNodeType::Tank || node.NodeType == TNodeType::EndPressure) {
      // An end pressure's level adds to its set pressure though no entry
      // shows it; a change of the node to a tank and back clears it.
      const bool tank = node.NodeType == TNodeType::Tank;
      // The same fault needs other advice for an end pressure: its level has no entry field, so
      // the user is told how to clear it and amendTo is not used.
      const auto advice = [&](const std::string& amendTo) {
        return tank ? "Please amend its liquid level to " + amendTo + "."
                    : std::string(
                          "Please change the node to a tank and back to an end pressure, which clears its "
                          "liquid level.");
      };
      const double level = node.LiquidLevel_m;
      // Tells NaN from negative in the text. Zero is accepted, and an empty tank is no error.
      if (!(level >= 0)) {
        Refuse(nodeId, N +
                           (std::isnan(level)
                                ? std::string("has a liquid level") + kNotANumber
                                : "has a negative liquid level (" +
                                      RefusedShown(unt_m, options.UnitOfLiquidLevel, level, 0, IsZeroOrMore) + ")") +
                           kNotAllowed + kPara + advice("zero or a positive value"));
      } else if (IsBeyondEntryLiquidLevel(level)) {
        Refuse(nodeId, N + "has a liquid level of " + limit(options.UnitOfLiquidLevel, farthest) + " or more" +
                           kNotAllowed + kPara + advice("a value below " + limit(options.UnitOfLiquidLevel, farthest)));
      }
    }
    // Only joints carry demands; demand values left on a node of another type are not looked at.
    if (node.NodeType == TNodeType::Joint) CheckDemands(node, N, [&](const std::string& m) { Refuse(nodeId, m); });

    // From here on only nodes with a surface pressure matter. A test for all node types has to go
    // above this line.
    if (node.NodeType != TNodeType::Tank && node.NodeType != TNodeType::EndPressure) continue;
    const double pressure = node.Surface_Pressure_Bar_g;
    const TUnit unit = options.UnitOfSurfacePressure;
    const auto shownPressure = [&](double value_bar_g) {
      return ConvertAndFormatPressureDecimals(unt_Bar_G, unit, 4, value_bar_g, atmosphere, 0) + " " +
             GetUnitDisplayName(unit);
    };
    if (std::isnan(pressure)) {
      Refuse(nodeId, N + "has a pressure" + kNotANumber + kNotAllowed + kPara + "Please amend its pressure.");
    } else if (IsRefusedForVacuum(pressure, atmosphere, false)) {
      Refuse(nodeId,
             N + "has a pressure of " + BelowVacuumShown(options, pressure) +
                 ", less than that of a perfect vacuum (0.0 bar absolute)" + kNotAllowed + kPara +
                 (gas ? kGasAboveVacuumAdvice : "Please amend its pressure to that of a perfect vacuum or more."));
    } else if (IsRefusedForVacuum(pressure, atmosphere, gas)) {
      Refuse(nodeId, N + "has a pressure of " + shownPressure(pressure) + kGasAtVacuum + kNotAllowed + kPara +
                         kGasAboveVacuumAdvice);
    } else if (IsBeyondEntrySurfacePressure(pressure)) {
      Refuse(nodeId, N + "has a pressure of " + shownPressure(highestPressure_bar_g) + " or more" + kNotAllowed +
                         kPara + "Please amend its pressure to a value below " + shownPressure(highestPressure_bar_g) +
                         ".");
    }
  }
}

// Faults here belong to no pipe or node, so the callback gets only a message. The last part
// applies to some gas calculations only and sits behind early returns.
void CheckSystemValues(const TNetwork& Network, const TSystemValueRefusalSink& Refuse) {
  using namespace value_checks;
  const TConfigOptions& options = Network.ConfigOptions;
  const double atmosphere = options.Atmosphere_bar_a;
  const auto barA = [](double value) { return LimitText(value, kAtmosphereEntryDecimals, unt_Bar_A); };
  const double beyond_bar_a = kSmallestAtmosphereNotTaken_bar_a;
  // NaN fails both comparisons and so lands in this branch, where it is put in words. The two
  // branches exclude each other, so the atmosphere is refused once at most.
  if (!(atmosphere >= beyond_bar_a) && !IsUsableAtmosphere(atmosphere)) {
    Refuse(std::string("The atmospheric pressure of the system is ") +
           (std::isnan(atmosphere) ? std::string("not a number")
                                   : RefusedValueText(atmosphere, kAtmosphereEntryDecimals,
                                                      kSmallestAtmosphereTaken_bar_a, IsUsableAtmosphere) +
                                         " " + GetUnitDisplayName(unt_Bar_A)) +
           kNotAllowed + kPara + "Please amend the atmospheric pressure to " + barA(kMinimumAtmosphere_bar_a) +
           " or more.");
  } else if (atmosphere >= beyond_bar_a) {
    Refuse("The atmospheric pressure of the system is " + barA(beyond_bar_a) + " or more" + kNotAllowed + kPara +
           "Please amend the atmospheric pressure to a value below " + barA(beyond_bar_a) + ".");
  }

  // The calculations tab's entries: the final node balance and the tuning
  // values of the solver.
  const double balance = options.NodeBalancingToleranceFinal_bar;
  const double highestPressure_bar = SmallestSurfacePressureNoEntryTakes_bar_g();
  // A tolerance for a pressure balance cannot sensibly exceed the largest pressure that can be
  // entered, so that limit is reused. The negation covers NaN.
  if (!(balance >= 0) || balance >= highestPressure_bar) {
    const auto balanceTaken = [&](double v) { return v >= 0 && v < highestPressure_bar; };
    // The number is set against the limit it broke: zero for a negative balance, the highest
    // pressure for the others. The rule given along with it has to say the same as the condition
    // above.
    Refuse("The final node balance of the system is " +
           RefusedValueText(balance, 6, balance < 0 ? 0 : highestPressure_bar, balanceTaken) + " " +
           GetUnitDisplayNameNoSuffix(unt_Bar_G) + kNotAllowed + kPara +
           "Please amend the final node balance on the Calculations tab of the configuration options to zero or a "
           "positive value below " +
           FormatValue(0, highestPressure_bar) + " " + GetUnitDisplayNameNoSuffix(unt_Bar_G) + ".");
  }
  for (int k = 0; k < kCalculationParameterCount; ++k) {
    // The counter serves as enumerator, as index of the value and as index of the name, so the
    // three must be kept in the same order when a parameter is added.
    const auto parameter = static_cast<TCalculationParameter>(k);
    const double value = options.CalculationParameters[static_cast<std::size_t>(k)];
    if (IsAllowedCalculationParameter(parameter, value)) continue;
    Refuse(std::string("The calculation parameter \"") + CalculationParameterNames[static_cast<std::size_t>(k)] +
           "\" is " + RefusedCalculationParameterText(parameter, value) + kNotAllowed + kPara +
           "Please amend it on the Calculations tab of the configuration options to " +
           AllowedCalculationParameterText(parameter) + ".");
  }

  // Leaves the function for systems solved without the compressible engine, so a check that
  // applies to all systems has to go above this line.
  if (!Network.IsMethodOfSolutionCompressibleEngine()) return;
  // The two isothermal equations return here, before the pipeline efficiency is judged, so a stray
  // value in the options does not trouble them. A new equation that has no efficiency needs a case
  // here.
  switch (options.MethodOfCalculationCompressible) {
    case TMethodOfCalculationCompressible::CompleteIsothermalFlowEquation:
    case TMethodOfCalculationCompressible::GeneralIsothermalFlowEquation:
      return;
    default:
      break;
  }
  const double efficiency = options.PipelineEfficiencyE;
  // NaN needs its own test, since both comparisons are false for it. The lower end has a tolerance
  // and the upper end is exact.
  if (Below(efficiency, kSmallestPipelineEfficiency) || efficiency > kLargestPipelineEfficiency ||
      std::isnan(efficiency)) {
    const auto efficiencyTaken = [](double v) {
      return !Below(v, kSmallestPipelineEfficiency) && v <= kLargestPipelineEfficiency;
    };
    // The end that was broken, for the text. NaN compares false and is set against the upper end.
    const double broken =
        efficiency < kSmallestPipelineEfficiency ? kSmallestPipelineEfficiency : kLargestPipelineEfficiency;
    Refuse("The pipeline efficiency of the gas flow equation is " +
           RefusedValueText(efficiency, kPipelineEfficiencyEntryDecimals, broken, efficiencyTaken) + kNotAllowed +
           kPara + "Please amend the pipeline efficiency to a value from " +
           FormatValue(kPipelineEfficiencyEntryDecimals, kSmallestPipelineEfficiency) + " to " +
           FormatValue(kPipelineEfficiencyEntryDecimals, kLargestPipelineEfficiency) + ".");
  }
}

// Each refusal carries a pipe id and a node id, with 0 for the one that does not apply. The
// callback can thus lead the user to the item, or to none when both are 0.
void CheckItemValues(const TNetwork& Network, const TItemValueRefusalSink& Refuse) {
  const auto atPipe = [&](int PipeId, const std::string& Message) { Refuse(PipeId, 0, Message); };
  for (int i = 1; i <= Network.pNodeLinksCount(); ++i) {
    const int pipeId = Network.NodeLinks[i].PipeId;
    CheckPipeValues(Network, pipeId, true, atPipe);
    CheckCarriedItemValues(Network, pipeId, atPipe);
  }
  // Closed pipes are in a list of their own. Only their sizes are checked; their fittings, pumps,
  // components and valves are not.
  for (int i = 1; i <= Network.pNodeLinksClosedPipeCount(); ++i) {
    CheckPipeValues(Network, Network.NodeLinksClosedPipe[i].PipeId, false, atPipe);
  }
  CheckNodeValues(Network, [&](int NodeId, const std::string& Message) { Refuse(0, NodeId, Message); });
  // Runs on the open pipes once more, after the loop above, so a zone's fluid is reported once and
  // not with each pipe that lies in it.
  CheckZoneFluidValues(Network, atPipe);
  CheckSystemValues(Network, [&](const std::string& Message) { Refuse(0, 0, Message); });
}

}  // namespace corvane
