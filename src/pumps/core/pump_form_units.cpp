/*
 * Holds the dialog's unit lists and translates between a unit and its place in a list. An item's
 * position is the index the form rules receive, so the order of each table matters as much as its
 * content. Lookups go from unit to index, with head units first replaced by the ones the lists can
 * show. The flow conversion here serves the set flow fields.
 */
#include "pumps/core/pump_form_units.h"

namespace corvane {

// Volume units fill items 0 to 13 and mass units 14 to 19. The split must stay in step with
// kPumpLastVolumeFlowIndex, which ChangePumpSetFlowUnit compares with the index instead of asking
// the unit.
const std::array<TPumpUnitItem, kPumpFlowUnitCount> PumpFlowUnitItems = {{
    {"m³/sec", unt_m3_sec},     {"m³/min", unt_m3_min},     {"m³/hour", unt_m3_hour},   {"l/sec", unt_L_sec},
    {"l/min", unt_L_min},       {"l/hour", unt_L_hour},     {"ft³/sec", unt_ft3_sec},   {"ft³/min", unt_ft3_min},
    {"ft³/hour", unt_ft3_hour}, {"in³/sec", unt_inch3_sec}, {"in³/min", unt_inch3_min}, {"in³/hour", unt_inch3_hour},
    {"UK gpm", unt_gpm_UK},     {"US gpm", unt_gpm_USA},    {"kg/sec", unt_kg_sec},     {"kg/min", unt_kg_min},
    {"kg/hour", unt_kg_hour},   {"lb/sec", unt_lb_sec},     {"lb/min", unt_lb_min},     {"lb/hour", unt_lb_hour},
}};

// The third column is always a fluid head: fluid units pair with themselves, the other units with
// metres or feet of fluid.
const std::array<TPumpHeadUnitItem, kPumpHeadUnitCount> PumpHeadUnitItems = {{
    {"m Fluid", unt_m_hd_fluid, unt_m_hd_fluid},
    {"ft Fluid", unt_ft_hd_fluid, unt_ft_hd_fluid},
    {"mm Fluid", unt_mm_hd_fluid, unt_mm_hd_fluid},
    {"in. Fluid", unt_in_hd_fluid, unt_in_hd_fluid},
    {"bar", unt_Bar_G, unt_m_hd_fluid},
    {"psi", unt_Psi_G, unt_ft_hd_fluid},
    {"kPa", unt_kPa_G, unt_m_hd_fluid},
    {"mm Hg", unt_mm_Hg, unt_m_hd_fluid},
    {"in. Hg", unt_in_Hg, unt_ft_hd_fluid},
    {"mm.H²O", unt_mm_H2O, unt_m_hd_fluid},
    {"in.H²O", unt_in_H2O, unt_ft_hd_fluid},
}};

// Same units in the same order as PumpHeadUnitItems; a change to one table's order should be made
// in both.
const std::array<TPumpUnitItem, kPumpHeadUnitCount> PumpSetHeadUnitItems = {{
    {"m Fluid", unt_m_hd_fluid},
    {"ft Fluid", unt_ft_hd_fluid},
    {"mm Fluid", unt_mm_hd_fluid},
    {"in. Fluid", unt_in_hd_fluid},
    {"bar", unt_Bar_G},
    {"psi", unt_Psi_G},
    {"kPa", unt_kPa_G},
    {"mm Hg", unt_mm_Hg},
    {"in. Hg", unt_in_Hg},
    {"mm H20", unt_mm_H2O},
    {"in. H20", unt_in_H2O},
}};

const std::array<TPumpUnitItem, kPumpImpellerUnitCount> PumpImpellerUnitItems = {{
    {"metres", unt_m},
    {"millimetres", unt_mm},
    {"feet", unt_ft},
    {"inches", unt_inch},
}};

const std::array<TPumpUnitItem, kPumpImpellerUnitCount> DigitiserImpellerUnitItems = {{
    {"m", unt_m},
    {"mm", unt_mm},
    {"ft", unt_ft},
    {"inch", unt_inch},
}};

namespace {

// A result of 0 can mean the first item or no match; callers cannot tell which.
template <typename Items>
int IndexOf(const Items& items, TUnit unit) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].Unit == unit) return static_cast<int>(i);
  }
  return 0;
}

}  // namespace

int PumpFlowUnitIndex(TUnit unit) { return IndexOf(PumpFlowUnitItems, unit); }
// Translated first, as m of water is not in the list: it is found as mm of water, item 9, instead
// of falling back to item 0, a fluid head.
int PumpSetHeadUnitIndex(TUnit unit) { return IndexOf(PumpSetHeadUnitItems, PumpShownHeadUnit(unit)); }
int PumpImpellerUnitIndex(TUnit unit) { return IndexOf(PumpImpellerUnitItems, unit); }

int PumpHeadUnitIndex(TUnit unit) {
  const TUnit shown = PumpShownHeadUnit(unit);
  for (std::size_t i = 0; i < PumpHeadUnitItems.size(); ++i) {
    if (PumpHeadUnitItems[i].HeadUnit == shown) return static_cast<int>(i);
  }
  return 0;
}

TUnit PumpShownHeadUnit(TUnit unit) {
  if (unit == unt_m_H2O) return unt_mm_H2O;
  if (unit == unt_ft_H2O) return unt_in_H2O;
  return unit;
}

double ConvertPumpFlow(TUnit from, TUnit to, double value, double Density_kg_m3) {
  // Applies to volume-to-volume conversions too, and written this way it also catches a density
  // that is not a number.
  if (!IsMassFlowUnit(to) && !(Density_kg_m3 > 0)) return 0;
  return ConvertFlowUnit(from, to, value, Density_kg_m3, 0, 288.15, 1.01325, std_15degC_101325Pa);
}

}  // namespace corvane
