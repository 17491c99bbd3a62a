/*
 * Turns what is typed or picked in the pump dialog's single fields into values held on the pump,
 * and turns those values back into field text. Typed text goes through one reader; a set flow is
 * then stored as a mass and a volume pair, a set head as one number with a flag for its kind of
 * metre. Changing the flow unit reads the field again, while changing the head unit works from the
 * stored number. The step functions touch no pump and return the new speed or diameter.
 */
#include "pumps/core/pump_form_rules.h"

#include <algorithm>
#include <cmath>

#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/numeric.h"
#include "engineering/unit_display.h"
#include "items/pump_entry_limits.h"
#include "pumps/core/pump_form_units.h"

namespace corvane {

namespace {

// The value is written even when the text is refused, so callers test the result before using it.
bool ReadSetValue(const std::string& Text, double& value) {
  bool valid = false;
  value = EditToReal(Text, valid, true, false);
  return valid;
}

// The kind of flow named by massFlow is converted straight from the typed unit and the other
// follows through the density: 36 m³/hour at 1000 kg/m³ gives 0.01 m³/s, then 10 kg/s. At a
// density of 0 a typed mass flow keeps its kg/s with 0 m³/s, while a typed volume flow leaves both
// at 0.
void DeriveSetFlows(TPump& p, double value, bool massFlow, TUnit from, double density) {
  if (massFlow) {
    p.SetFlowRate_kgs = ConvertPumpFlow(from, unt_kg_sec, value, density);
    p.SetFlowRate_m3s = density > 0 ? p.SetFlowRate_kgs / density : 0;
  } else {
    p.SetFlowRate_m3s = ConvertPumpFlow(from, unt_m3_sec, value, density);
    p.SetFlowRate_kgs = p.SetFlowRate_m3s * density;
  }
}

}  // namespace

bool SetPumpSetFlowFromText(TPump& ThePump, const std::string& Text, double FluidDensity_kgs_m3) {
  double value = 0;
  if (!ReadSetValue(Text, value)) return false;
  DeriveSetFlows(ThePump, value, ThePump.isSetFlowRateUsingMassFlow(), ThePump.SetFlowRateDisplayUnit,
                 FluidDensity_kgs_m3);
  return true;
}

std::string ChangePumpSetFlowUnit(TPump& ThePump, const std::string& Text, int NewIndex, double FluidDensity_kgs_m3) {
  // Holds an index such as -1 within the list, since it picks an array item below.
  NewIndex = std::clamp(NewIndex, 0, kPumpFlowUnitCount - 1);
  double value = 0;
  if (ReadSetValue(Text, value)) {
    // The new item decides which flow is converted directly, but the text is still in the old
    // unit, so the display unit may only be replaced afterwards. With 36 in m³/hour and item 14
    // (kg/sec) picked at 1000 kg/m³, the field comes back as 10.
    DeriveSetFlows(ThePump, value, NewIndex > kPumpLastVolumeFlowIndex, ThePump.SetFlowRateDisplayUnit,
                   FluidDensity_kgs_m3);
  } else {
    ThePump.SetFlowRate_m3s = 0;
    ThePump.SetFlowRate_kgs = 0;
  }
  ThePump.SetFlowRateDisplayUnit = PumpFlowUnitItems[static_cast<std::size_t>(NewIndex)].Unit;
  return PumpSetFlowText(ThePump, FluidDensity_kgs_m3);
}

std::string PumpSetFlowText(const TPump& ThePump, double FluidDensity_kgs_m3) {
  const bool mass = ThePump.isSetFlowRateUsingMassFlow();
  return FormatValue(4, ConvertPumpFlow(mass ? unt_kg_sec : unt_m3_sec, ThePump.SetFlowRateDisplayUnit,
                                        mass ? ThePump.SetFlowRate_kgs : ThePump.SetFlowRate_m3s, FluidDensity_kgs_m3));
}

bool SetPumpSetHeadFromText(TPump& ThePump, const std::string& Text, double FluidDensity_kgs_m3,
                            double Atmosphere_bar_a) {
  double value = 0;
  if (!ReadSetValue(Text, value)) return false;
  // Set before the conversion, whose target unit depends on this flag.
  ThePump.SetFixedHead_Stored_mH2O = !IsFluidHeadUnit(ThePump.SetFixedHeadDisplayUnit);
  ThePump.SetFixedHead_FluidHead_m = ConvertPressureUnit(ThePump.SetFixedHeadDisplayUnit,
                                                         ThePump.SetFixedHead_Stored_mH2O ? unt_m_H2O : unt_m_hd_fluid,
                                                         value, Atmosphere_bar_a, FluidDensity_kgs_m3);
  return true;
}

std::string ChangePumpSetHeadUnit(TPump& ThePump, int NewIndex, double FluidDensity_kgs_m3, double Atmosphere_bar_a) {
  NewIndex = std::clamp(NewIndex, 0, kPumpHeadUnitCount - 1);
  // Stored first, because the text returned below is written in the pump's display unit.
  ThePump.SetFixedHeadDisplayUnit = PumpSetHeadUnitItems[static_cast<std::size_t>(NewIndex)].Unit;
  ThePump.UpdateToStoredFluidHeadIfDisplaySetFluidHead(FluidDensity_kgs_m3);
  return PumpSetHeadText(ThePump, FluidDensity_kgs_m3, Atmosphere_bar_a);
}

std::string PumpSetHeadText(const TPump& ThePump, double FluidDensity_kgs_m3, double Atmosphere_bar_a) {
  const TUnit unit = ThePump.SetFixedHeadDisplayUnit;
  return FormatValue(GetUnitPostDecimalPlaces(unit),
                     ConvertPressureUnit(ThePump.SetFixedHead_Stored_mH2O ? unt_m_H2O : unt_m_hd_fluid, unit,
                                         ThePump.SetFixedHead_FluidHead_m, Atmosphere_bar_a, FluidDensity_kgs_m3));
}

std::string PumpSpeedRefusal() {
  return "The running speed of a pump must be from " + std::to_string(kSmallestPumpSpeed_rpm) + " to " +
         std::to_string(kLargestPumpSpeed_rpm) + " rpm, or " + std::to_string(kPumpSpeedNotGiven_rpm) +
         " where it is not known.\r\rThe pump keeps the speed it had.";
}

std::string PreferredRegionRefusal() {
  return "The ends of the preferred operating region must be whole percentages of the best efficiency flow from 0 "
         "to " +
         std::to_string(kLargestPreferredRegionPercent) +
         " (0 where an end is not set).\r\rThe pump keeps the end it had.";
}

int StepPumpSpeed(int Speed_rpm, int Min_rpm, int Max_rpm, bool Up) {
  const int stepped = Speed_rpm + (Up ? 10 : -10);
  // The minimum is applied last, so it wins if the limits are crossed. With a maximum of 1460,
  // 1455 steps up to 1460.
  return std::max(Min_rpm, std::min(stepped, Max_rpm));
}

double StepPumpImpellerDiameter(double Diameter_m, double Min_m, double Max_m, TUnit DisplayUnit, bool Up) {
  double step = 0;
  TPump::GetImpellerDiameterIncrement(step, DisplayUnit);
  // Without this, a diameter lying on an increment could divide to just under a whole number, and
  // the truncation below would step down two increments instead of one.
  const long double q = WholeIfNear(static_cast<long double>(Diameter_m) / step);
  // On 1 mm increments, 0.2504 m is 250.4 steps: up gives 251 (0.251 m), down gives 249 (0.249 m).
  // From 0.2506 m, up rounds to 251 first and gives 0.252 m.
  const long double increments = Up ? static_cast<long double>(Round(q) + 1) : static_cast<long double>(Trunc(q) - 1);
  const double stepped = static_cast<double>(increments * step);
  return std::max(Min_m, std::min(stepped, Max_m));
}

}  // namespace corvane
