/*
 * Ties the entries of the flow and loss unit lists to units by position. A chosen entry indexes an
 * array of units, a unit is searched for in the same array, and the texts run parallel to it. The
 * liquid flow list is the first 20 entries of the gas one, so an entry number means the same unit
 * in both.
 */
#include "itemdialogs/core/flow_unit_lists.h"

#include <array>

namespace corvane {

namespace {

// Volume flows stand at 0 to 13, mass flows at 14 to 19 and gas flows from 20. An entry that moves
// must take its text in kFlowTexts with it.
constexpr std::array<TUnit, kFlowUnitListGasCount> kFlowUnits = {
    unt_m3_sec,   unt_m3_min,    unt_m3_hour,   unt_L_sec,      unt_L_min,  unt_L_hour,  unt_ft3_sec, unt_ft3_min,
    unt_ft3_hour, unt_inch3_sec, unt_inch3_min, unt_inch3_hour, unt_gpm_UK, unt_gpm_USA, unt_kg_sec,  unt_kg_min,
    unt_kg_hour,  unt_lb_sec,    unt_lb_min,    unt_lb_hour,    unt_SCCM,   unt_SLM,     unt_SCMH,    unt_MMSCMH,
    unt_MMSCMD,   unt_SCFM,      unt_SCFH,      unt_SCFD,       unt_MMSCFH, unt_MMSCFD};

constexpr std::array<const char*, kFlowUnitListGasCount> kFlowTexts = {
    "m³/sec",  "m³/min",   "m³/hour", "l/sec",  "l/min",  "l/hour", "ft³/sec", "ft³/min", "ft³/hour", "in³/sec",
    "in³/min", "in³/hour", "UK gpm",  "US gpm", "kg/sec", "kg/min", "kg/hour", "lb/sec",  "lb/min",   "lb/hour",
    "SCCM",    "SLM",      "SCMH",    "MMSCMH", "MMSCMD", "SCFM",   "SCFH",    "SCFD",    "MMSCFH",   "MMSCFD"};

constexpr std::array<TUnit, 11> kLossUnits = {unt_m_hd_fluid, unt_ft_hd_fluid, unt_mm_hd_fluid, unt_in_hd_fluid,
                                              unt_Bar_G,      unt_Psi_G,       unt_kPa_G,       unt_mm_Hg,
                                              unt_in_Hg,      unt_mm_H2O,      unt_in_H2O};

// The texts must keep the order of kLossUnits; the spellings that can differ between lists are
// passed in.
std::vector<std::string> LossTexts(const char* bar, const char* psi, const char* kPa, const char* mmH2O,
                                   const char* inH2O) {
  return {"m Fluid", "ft Fluid", "mm Fluid", "in. Fluid", bar, psi, kPa, "mm Hg", "in. Hg", mmH2O, inH2O};
}

}  // namespace

std::vector<std::string> FlowUnitListTexts(bool WithGasEntries, TFlowUnitListSpelling Spelling) {
  const int count = WithGasEntries ? kFlowUnitListGasCount : kFlowUnitListLiquidCount;
  std::vector<std::string> texts(kFlowTexts.begin(), kFlowTexts.begin() + count);
  // Positions 12 and 13 are the UK and US gallons, which both list lengths include.
  if (Spelling == TFlowUnitListSpelling::CurveList) {
    texts[12] = "gpm,UK";
    texts[13] = "gpm,US";
  }
  return texts;
}

TUnit FlowUnitOfListEntry(int Entry) {
  // The -1 that FlowUnitListEntry gives for an unlisted unit would become m³/sec here, so a caller
  // that must tell the two apart tests for -1 first.
  if (Entry < 0 || Entry >= kFlowUnitListGasCount) return unt_m3_sec;
  return kFlowUnits[static_cast<std::size_t>(Entry)];
}

int FlowUnitListEntry(TUnit Unit, bool WithGasEntries) {
  const int count = WithGasEntries ? kFlowUnitListGasCount : kFlowUnitListLiquidCount;
  for (int i = 0; i < count; ++i)
    if (kFlowUnits[static_cast<std::size_t>(i)] == Unit) return i;
  return -1;
}

// Volume is what remains after the mass and gas tests, so a new unit of those kinds must be known
// to them.
TFlowType FlowTypeOfUnit(TUnit Unit) {
  if (IsMassFlowUnit(Unit)) return TFlowType::MassFlow;
  if (IsGasFlowUnit(Unit)) return TFlowType::GasFlow;
  return TFlowType::VolumeFlow;
}

TUnit LossUnitOfListEntry(int Entry) {
  if (Entry < 0 || Entry >= static_cast<int>(kLossUnits.size())) return unt_m_hd_fluid;
  return kLossUnits[static_cast<std::size_t>(Entry)];
}

// Gives -1 for a unit outside the list, which LossUnitOfListEntry would turn into metres of fluid.
int LossUnitListEntry(TUnit Unit) {
  for (std::size_t i = 0; i < kLossUnits.size(); ++i)
    if (kLossUnits[i] == Unit) return static_cast<int>(i);
  return -1;
}

std::vector<std::string> CurveLossUnitListTexts() { return LossTexts("bar.g", "psi.g", "kPa.g", "mm.H²O", "in.H²O"); }
std::vector<std::string> FixedLossUnitListTexts() { return LossTexts("bar", "psi", "kPa", "mm.H²O", "in.H²O"); }
std::vector<std::string> CalculatorLossUnitListTexts() { return LossTexts("bar", "psi", "kPa", "mm H20", "in. H20"); }

}  // namespace corvane
