/*
 * Decides whether a control valve may sit on a pipe, checks the texts and values of its settings
 * and words the resulting messages and warnings. The text checks come first, as they establish
 * that an entry reads as a number; the limit checks then work on values already converted or
 * stored in the valve. A check that returns a string gives an empty one when there is nothing to
 * report, and otherwise the first problem found. Nothing here changes the valve or the network.
 */
#include "itemdialogs/core/valve_rules.h"

#include "engineering/gas_flow.h"
#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "network/item_value_checks.h"
#include "network/network.h"

namespace corvane {

// Uses the network's own refusal text, so the wording has one source.
const char* const kValveNotAllowedNextToValveMessage = TNetwork::kValveNextToValveRefusal;
// This text and several below announce a change, such as the type becoming FCV or a value becoming
// zero. The rules here only supply the words; making the change is up to the code that shows them.
const char* const kPRVNotIntoJoinPointMessage =
    "A PRV cannot be placed on a pipe that flows in to a Tank or End Pressure node. \r\rA PRV control can only be "
    "added to a pipe that flows in to a Join Point. \r\rThe control valve type will be set to FCV (Flow Control "
    "Valve).";
const char* const kBPVNotOutOfJoinPointMessage =
    "A BPV cannot be placed on a pipe that comes out of a Tank.\r\rA BPV control can only be added to a pipe that "
    "flows out of a Join Point. \r\rThe control valve type will be set to FCV (Flow Control Valve).";
const char* const kValvePressureBelowVacuumMessage =
    "The pressure value is less than that of a perfect vacuum, i.e. < 0.0 bar absolute.\r\rThe  value will be set to "
    "0.0 bar absolute (or equivalent in other units).\r\r ";
const char* const kValveFlowEmptyMessage =
    "Flow value is empty. \r\rFlow will be set to zero. \r\rPlease reset the Flow to a valid value.";
const char* const kValveFlowInvalidMessage =
    "Flow value entered is invalid. \r\rPlease reset the Flow to a valid value.";
const char* const kValvePressureEmptyMessage =
    "Pressure value is empty. \r\rPressure will be set to zero. \r\rPlease reset the Pressure to a valid value.";
const char* const kValvePressureInvalidMessage =
    "Pressure value entered is invalid. \r\rPlease reset the Pressure to a valid value.";
const char* const kValveFromDpEmptyMessage =
    "From dP value is empty. \r\rFrom dP will be set to zero. \r\rPlease reset the From dP to a valid value.";
const char* const kValveFromDpInvalidMessage =
    "From dP value entered is invalid. \r\rPlease reset the From dP to a valid value.";
const char* const kValveToDpEmptyMessage =
    "To dP value is empty. \r\rTo dP will be set to zero. \r\rPlease reset the To dP to a valid value.";
const char* const kValveToDpInvalidMessage =
    "To dP value entered is invalid. \r\rPlease reset the To dP to a valid value.";
const char* const kValveDpRangeInvalidMessage =
    "The dP range entered is invalid. \r\rPlease reset the From dP to be less than the To dP value.";
const char* const kValveFlowZeroMessage = "Flow value is zero. \r\rPlease reset the Flow to a value above zero.";
const char* const kValveFlowNegativeMessage =
    "Flow value is below zero. \r\rPlease reset the Flow to a value above zero.";

// The default pipe passes before the node is looked at, so a null node is fine there; on other
// pipes a null node means not allowed.
bool IsPRVAllowed(bool IsDefaultPipe, const TNode* EndNode) {
  return IsDefaultPipe || (EndNode != nullptr && EndNode->NodeType == TNodeType::Joint);
}

// Mirrors IsPRVAllowed, but looks at the node the pipe starts from, because this valve needs the
// join point upstream.
bool IsBPVAllowed(bool IsDefaultPipe, const TNode* StartNode) {
  return IsDefaultPipe || (StartNode != nullptr && StartNode->NodeType == TNodeType::Joint);
}

bool IsSetPressureBelowVacuum(double Value, TUnit Unit, double Atmosphere_bar_a, double Density_kg_m3,
                              std::string& Replacement) {
  const double pressure_bar_g = ConvertPressureUnit(Unit, unt_Bar_G, Value, Atmosphere_bar_a, Density_kg_m3);
  if (!(pressure_bar_g < -Atmosphere_bar_a)) return false;
  // With the unit's decimals, unless rounding them would read back below the
  // vacuum: then as many more as keep it at or above.
  const double zero = ConvertPressureUnit(unt_Bar_A, Unit, 0, Atmosphere_bar_a, Density_kg_m3);
  // Rounding a negative gauge value can push it past the vacuum. For -14.69594 two decimals give
  // -14.70 and three give -14.696, both lower, and four give -14.6959, which is kept. The loop
  // stops at 8 decimals even if the text still reads lower.
  int decimals = GetUnitPostDecimalPlaces(Unit);
  Replacement = FormatValue(decimals, zero);
  bool valid = true;
  while (decimals < 8 && TextToReal(Replacement, valid, true, true) < zero) Replacement = FormatValue(++decimals, zero);
  return true;
}

namespace {

// A text the valve's fields take: digits, a minus sign and a decimal mark
// that read as a number ("-", "." or "1-" do not).
bool IsValveNumberText(const std::string& text) {
  // The number itself is dropped. The flags match those CheckDpRangeTexts reads with, so a text
  // accepted here is read the same way there.
  bool valid = true;
  TextToReal(text, valid, true, true);
  return valid;
}

}  // namespace

// Looks only at whether the text reads as a number, so zero and negative entries pass;
// CheckSetFlowLimit and CheckSetPressureLimit judge the value.
std::string CheckSetValueText(const std::string& Text, bool IsFlow) {
  if (Text.empty()) return IsFlow ? kValveFlowEmptyMessage : kValvePressureEmptyMessage;
  if (!IsValveNumberText(Text)) return IsFlow ? kValveFlowInvalidMessage : kValvePressureInvalidMessage;
  return {};
}

std::string CheckSetPressureLimit(double Pressure_bar_g, TUnit Unit, double Atmosphere_bar_a, double Density_kg_m3,
                                  bool GasSystem) {
  // The vacuum refusal applies to gas systems only and comes before the upper limit, which holds
  // for liquids too.
  if (GasSystem && IsRefusedForVacuum(Pressure_bar_g, Atmosphere_bar_a, true)) return GasPressureAtVacuumEntryText();
  if (!IsBeyondEntrySurfacePressure(Pressure_bar_g)) return {};
  return SurfacePressureBeyondEntryText(Unit, Atmosphere_bar_a, Density_kg_m3);
}

std::string CheckSetFlowLimit(const TFlowControl& Valve) {
  // The sign only picks the wording: below zero and zero each have their own message, and both are
  // refused.
  if (!HasSetFlow(Valve)) return SetFlowOfItsKind(Valve) < 0 ? kValveFlowNegativeMessage : kValveFlowZeroMessage;
  if (!IsBeyondEntrySetFlow(Valve)) return {};
  // The limit is the smallest flow the entry refuses, so the message asks for a value below it and
  // not up to it. It comes with its own unit, which supplies both the decimals and the unit name
  // shown.
  const TEntryFlowLimit beyond = SmallestFlowNoEntryTakes(Valve.FlowControlFlowType, kValveSetFlowDigits);
  const std::string limit =
      FormatValue(GetUnitPostDecimalPlaces(beyond.Unit), beyond.InUnit) + " " + GetUnitDisplayName(beyond.Unit);
  return "Flow value is " + limit + " or more. \r\rPlease reset the Flow to a value below " + limit + ".";
}

// From is checked completely before To, so with both fields wrong the user is told about From
// first. The comparison comes last because it needs two readable numbers.
std::string CheckDpRangeTexts(const std::string& FromText, const std::string& ToText) {
  if (FromText.empty()) return kValveFromDpEmptyMessage;
  if (!IsValveNumberText(FromText)) return kValveFromDpInvalidMessage;
  if (ToText.empty()) return kValveToDpEmptyMessage;
  if (!IsValveNumberText(ToText)) return kValveToDpInvalidMessage;
  bool valid = true;
  const double from = TextToReal(FromText, valid, true, true);
  const double to = TextToReal(ToText, valid, true, true);
  // Equal ends are refused, so 0.5 to 0.5 fails. Signs are not checked: -1 to 0 is accepted as a
  // range.
  if (!(to > from)) return kValveDpRangeInvalidMessage;
  return {};
}

// The comparison is made in m/s and only the text is converted to the display unit. A velocity
// exactly at the limit gives no warning, nor does one that is not a number.
std::string HighLiquidVelocityWarning(double Velocity_ms, double HighVelocity_ms, TUnit UnitOfVelocity) {
  if (!(Velocity_ms > HighVelocity_ms)) return {};
  return "The set flow rate is high in comparison to the current diameter of the pipe.\r\rThis will cause a High "
         "Liquid Flow Velocity (" +
         ConvertUnitToStr(unt_m_Sec, UnitOfVelocity, 3, Velocity_ms) + GetUnitDisplayName(UnitOfVelocity) + ")";
}

// Gas speeds up as its pressure falls, so the same set flow may be acceptable or too fast
// depending on the pressure after the valve. The warning therefore states the pressure below which
// the limit would be exceeded, worked out from the zone's density, pressure and temperature.
std::string HighGasVelocityWarning(double Velocity_ms, double HighVelocity_ms, const TFluid& ZoneFluid,
                                   const TConfigOptions& Options, const TNode* EndNode) {
  if (!(Velocity_ms > HighVelocity_ms)) return {};
  const double limit_bar_g = CalcPressureForGasVelocityLimit(HighVelocity_ms, Velocity_ms, ZoneFluid.density_kgs_m3,
                                                             ZoneFluid.pressure_bar_g, 1.01325, ZoneFluid.degrees_K);
  // A tank or end pressure already fixes the pressure at the pipe's end. If that is above the
  // limit the gas there stays slow enough and no warning is given: with a limit of 5 bar g, an end
  // at 6 is silent and one at exactly 5 still warns. A null node skips this test and gets the
  // warning.
  if (EndNode != nullptr && (EndNode->NodeType == TNodeType::Tank || EndNode->NodeType == TNodeType::EndPressure) &&
      EndNode->getSurfacePlusLiquidPressure_bar_g(Options.Atmosphere_bar_a, ZoneFluid.density_kgs_m3) > limit_bar_g)
    return {};
  return "When the system is solved:\r\rIf the pressure after the FCV is lower than " +
         ConvertAndFormatPressure(unt_Bar_G, Options.UnitOfPressure, limit_bar_g, Options.Atmosphere_bar_a,
                                  ZoneFluid.density_kgs_m3) +
         " " + GetUnitDisplayName(Options.UnitOfPressure) + " then this will cause a Gas Flow Velocity > " +
         ConvertUnitToStr(unt_m_Sec, Options.UnitOfVelocity, 3, HighVelocity_ms) + " " +
         GetUnitDisplayName(Options.UnitOfVelocity) + "\r\r" +
         "The high velocity warning value can be set on the Calculations Tab of Configuration Options screen.";
}

std::string VolumetricSetFlowNotice(TUnit FlowUnit, double ZoneDensity_kg_m3, TUnit UnitOfDensity) {
  return "The FCV is currently showing in units of volumetric flow (" + GetUnitDisplayName(FlowUnit) + ") " + "\r\r" +
         "The flow rate refers to the volume of flow " + "at the current fluid zone density used with this pipe (" +
         ConvertAndFormatUnit(unt_kg_m3, UnitOfDensity, ZoneDensity_kg_m3) + GetUnitDisplayName(UnitOfDensity) + ")." +
         "\r\r" + "NOTE: " + "\r" +
         "This is not a volume at standard conditions (unless the fluid data is defined for standard conditions)." +
         "\r\r" + "Use Gas Flow units such as SCMH to define flow rate in standard volume." + "\r";
}

}  // namespace corvane
