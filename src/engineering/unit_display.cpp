/*
 * Holds the display tables of the units and turns values into text with them. The lookups by unit
 * pass through UnitIndex, which refuses a number outside the tables. The convert-and-format
 * helpers let units.h do the arithmetic and FormatValue do the text, and differ in where the
 * decimals come from: the target unit's table entry or the caller. The two summaries feed a fixed
 * preset of units to one shared text builder.
 */
#include "unit_display.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "engineering/number_format.h"

namespace corvane {

// The position of a name is its TUnit value, so the order here must follow the enum. Leaving a
// name out still compiles: every later name moves down one place and the last entry becomes a null
// pointer.
const std::array<const char*, kUnitCount> UnitDisplayNames = {
    "m",           "mm",          "ft",          "inch",     "km",        "mile",       "m²",         "mm²",
    "ft²",         "in²",         "m³",          "mm³",      "ft³",       "in³",        "m/sec",      "ft/sec",
    "kW",          "HP",          "lb",          "kg",       "lb/ft",     "kg/m",       "°C",         "°F",
    "°K",          "m³/sec",      "m³/min",      "m³/hour",  "l/sec",     "l/min",      "l/hour",     "ft³/sec",
    "ft³/min",     "ft³/hour",    "in³/sec",     "in³/min",  "in³/hour",  "UK gpm ",    "US gpm",     "UK MGD",
    "US MGD",      "Brls/min",    "Brls/hr",     "Brls/day", "bar.g",     "psi.g",      "N/m².g",     "Pa.g",
    "kPa.g",       "m.H2O",       "mm.H2O",      "ft.H2O",   "in.H2O",    "mm Hg",      "in. Hg",     "m.hd Fluid",
    "mm.hd Fluid", "ft.hd Fluid", "in.hd Fluid", "atm.",     "bar.a",     "psi.a",      "N/m².a",     "Pa.a",
    "kPa.a",       "m.H2O.a",     "mm.H2O.a",    "ft.H2O.a", "in.H2O.a",  "mm Hg.a",    "in. Hg.a",   "m.hd.a",
    "mm.hd.a",     "ft.hd.a",     "in.hd.a",     "litres",   "UK gallon", "USA gallon", "Brls (oil)", "kg/m³",
    "lb/ft³",      "kg/sec",      "kg/min",      "kg/hour",  "kN/sec",    "kN/min",     "kN/hour",    "lb/sec",
    "lb/min",      "lb/hour",     "SCCM",        "SLM",      "SCMH",      "MMSCMH",     "MMSCMD",     "SCFM",
    "SCFH",        "SCFD",        "MMSCFH",      "MMSCFD",
};

namespace {

std::array<const char*, kUnitCount> MakeNamesNoSuffix() {
  std::array<const char*, kUnitCount> names = UnitDisplayNames;
  // Starts from the full names and replaces the ones listed, so a unit not listed keeps its name.
  // Gauge and absolute units of one scale end up with the same text, such as "bar", which means
  // these names alone cannot tell them apart. "UK gpm" is listed to lose its trailing space.
  const std::initializer_list<std::pair<TUnit, const char*>> bareNames = {
      {unt_gpm_UK, "UK gpm"},
      {unt_Bar_G, "bar"},
      {unt_Bar_A, "bar"},
      {unt_Psi_G, "psi"},
      {unt_Psi_A, "psi"},
      {unt_N_m2_G, "N/m²"},
      {unt_N_m2_A, "N/m²"},
      {unt_Pa_G, "Pa"},
      {unt_Pa_A, "Pa"},
      {unt_kPa_G, "kPa"},
      {unt_kPa_A, "kPa"},
      {unt_m_hd_fluid, "m.hd"},
      {unt_m_hd_fluid_A, "m.hd"},
      {unt_mm_hd_fluid, "mm.hd"},
      {unt_mm_hd_fluid_A, "mm.hd"},
      {unt_ft_hd_fluid, "ft.hd"},
      {unt_ft_hd_fluid_A, "ft.hd"},
      {unt_in_hd_fluid, "in.hd"},
      {unt_in_hd_fluid_A, "in.hd"},
      {unt_m_H2O_A, "m.H2O"},
      {unt_mm_H2O_A, "mm.H2O"},
      {unt_ft_H2O_A, "ft.H2O"},
      {unt_in_H2O_A, "in.H2O"},
      {unt_mm_Hg_A, "mm Hg"},
      {unt_in_Hg_A, "in. Hg"},
  };
  for (const auto& [unit, name] : bareNames) names[unit] = name;
  return names;
}

// Each entry: the decimals of the units from the entry's unit up to the next entry's.
std::array<int, kUnitCount> MakePostDecimalPlaces() {
  // The first number is a TUnit value and the second its decimals. The entries must stay in
  // ascending order, and the first must begin at 0 so that each unit gets a count.
  const std::initializer_list<std::pair<int, int>> bands = {
      {0, 3},  {25, 4}, {26, 3}, {29, 2}, {31, 4}, {32, 3}, {35, 2}, {41, 3}, {44, 4}, {46, 3},
      {50, 1}, {51, 2}, {52, 1}, {55, 3}, {56, 1}, {57, 2}, {58, 1}, {59, 4}, {62, 3}, {66, 1},
      {67, 2}, {68, 1}, {71, 3}, {72, 1}, {73, 2}, {74, 1}, {75, 3}, {79, 6}, {81, 4},
  };
  std::array<int, kUnitCount> decimals{};
  for (const auto& [firstUnit, count] : bands) {
    // Each band writes to the end of the table and the next overwrites the rest. The entry for 25
    // puts 4 everywhere from there on, then the entry for 26 puts 3 from 26, which leaves 4
    // decimals for m³/sec alone.
    for (std::size_t unit = static_cast<std::size_t>(firstUnit); unit < decimals.size(); ++unit) {
      decimals[unit] = count;
    }
  }
  return decimals;
}

// Six digits unless changed below: five for gauge bar and psi, nine for the standard gas flows,
// which must be numbered without a gap from unt_SCCM to unt_MMSCFD.
std::array<int, kUnitCount> MakeMaxPreDecimalDigits() {
  std::array<int, kUnitCount> digits{};
  digits.fill(6);
  digits[unt_Bar_G] = 5;
  digits[unt_Psi_G] = 5;
  for (int unit = unt_SCCM; unit <= unt_MMSCFD; ++unit) digits[static_cast<std::size_t>(unit)] = 9;
  return digits;
}

std::size_t UnitIndex(TUnit unit) {
  // kUnitCount itself is refused too, since the last valid index is one less.
  if (unit >= kUnitCount) throw EConversionsClass("Conversions failed : routine does not exist");
  return unit;
}

// The presets fill this by position, and almost all members have the same type, so two units in
// the wrong order would compile and show up only in the summary.
struct TUnitsPreset {
  TUnit length, diameter, flow, massFlow, gasFlow, velocity, weight, area, volume, pressureLoss, gaugePressure,
      absolutePressure;
  TGasFlowTemperaturePressureModel gasModel;
};

// Some units serve several lines: the diameter unit also labels roughness, and the length unit
// also labels liquid level and elevation. The gas line is left out for an all-liquid system. The
// last line has no closing "\r", so the text ends without an empty line.
std::string UnitsSummary(const TUnitsPreset& preset, TPressureReference pressureReference, bool allLiquidSystem) {
  const auto line = [](const char* label, TUnit unit) { return label + GetUnitDisplayName(unit) + "\r"; };
  std::string text = line("Pipes\r--------\rLength: ", preset.length);
  text += line("Diameter: ", preset.diameter);
  text += line("Roughness: ", preset.diameter);
  text += line("Flow: ", preset.flow);
  text += line("Mass Flow: ", preset.massFlow);
  if (!allLiquidSystem) {
    text += "Gas Flow: " + GetUnitDisplayName(preset.gasFlow) + " @ Standard " +
            GetGasFlowModelString(preset.gasModel) + "\r";
  }
  text += line("Velocity: ", preset.velocity);
  text += line("Weight: ", preset.weight);
  text += line("Area: ", preset.area);
  text += line("Volume: ", preset.volume);
  text += line("Pressure Loss: ", preset.pressureLoss);
  text += "\rNodes\r--------\r";
  text += line("Surface Pressure: ", preset.gaugePressure);
  text += line("Liquid Level: ", preset.length);
  text += line("Elevation: ", preset.length);
  text += "Other Pressures: " + GetUnitDisplayName(pressureReference == TPressureReference::PressureGage
                                                       ? preset.gaugePressure
                                                       : preset.absolutePressure);
  return text;
}

}  // namespace

// These tables are built by function calls, and the language fixes no order for such initialisers
// across source files, so a static object elsewhere cannot count on them being filled.
const std::array<const char*, kUnitCount> UnitDisplayNamesNoSuffix = MakeNamesNoSuffix();
const std::array<int, kUnitCount> UnitPostDecimalPlaces = MakePostDecimalPlaces();
const std::array<int, kUnitCount> UnitMaxPreDecimalDigits = MakeMaxPreDecimalDigits();

std::string GetUnitDisplayName(TUnit unit) { return UnitDisplayNames[UnitIndex(unit)]; }
std::string GetUnitDisplayNameNoSuffix(TUnit unit) { return UnitDisplayNamesNoSuffix[UnitIndex(unit)]; }
int GetUnitPostDecimalPlaces(TUnit unit) { return UnitPostDecimalPlaces[UnitIndex(unit)]; }
int GetUnitMaxPreDecimalDigits(TUnit unit) { return UnitMaxPreDecimalDigits[UnitIndex(unit)]; }

// The bands are compared in extended precision: a value equal to the double
// nearest 0.99 (just below 0.99) counts as below 0.99, and likewise at 99.99.
int GetUnitPostDecimalPlacesForValue(TUnit unit, double value) {
  if (unit == unt_MMSCMH || unit == unt_MMSCMD || unit == unt_MMSCFH || unit == unt_MMSCFD) {
    return GetUnitPostDecimalPlaces(unit);
  }
  const long double x = value;
  // The value itself is compared, not its magnitude, so -250 gets 4 decimals. 45.2 gets 2 and 100
  // gets 0; a NaN fails each test and gets 0 as well.
  if (x < 0.99L) return 4;
  if (x < 9.99L) return 2;
  if (x < 99.99L) return 2;
  return 0;
}

std::string FormatValueForUnit(TUnit unit, double value) { return FormatValue(GetUnitPostDecimalPlaces(unit), value); }

std::string FormatValueZeroPadded(int integerDigits, int decimals, double value) {
  std::string text = FormatValue(decimals, value);
  if (!std::isfinite(value)) return text;
  // The extra 1 is the place of the decimal mark. With 3 integer digits and 2 decimals the width
  // is 6, so "7.50" becomes "007.50". The sum is made in long long so that large arguments cannot
  // overflow int.
  const long long width = static_cast<long long>(integerDigits) + decimals + 1;
  if (static_cast<long long>(text.size()) < width) {
    text.insert(0, static_cast<std::size_t>(width - static_cast<long long>(text.size())), '0');
  }
  return text;
}

std::string ConvertAndFormatUnit(TUnit sourceUnit, TUnit targetUnit, double value) {
  // ConvertUnit knows only units related by fixed factors, so pressures against the atmosphere or
  // a fluid column need the pressure helpers below.
  return FormatValue(GetUnitPostDecimalPlaces(targetUnit), ConvertUnit(sourceUnit, targetUnit, value));
}

std::string ConvertAndFormatUnitDecimals(TUnit sourceUnit, TUnit targetUnit, int decimals, double value) {
  return FormatValue(decimals, ConvertUnit(sourceUnit, targetUnit, value));
}

std::string ConvertAndFormatPressure(TUnit sourceUnit, TUnit targetUnit, double value, double Atmosphere_bar_a,
                                     double Density_kg_m3) {
  return ConvertAndFormatPressureDecimals(sourceUnit, targetUnit, GetUnitPostDecimalPlaces(targetUnit), value,
                                          Atmosphere_bar_a, Density_kg_m3);
}

std::string ConvertAndFormatPressureDecimals(TUnit sourceUnit, TUnit targetUnit, int decimals, double value,
                                             double Atmosphere_bar_a, double Density_kg_m3) {
  return FormatValue(decimals, ConvertAnyPressureUnit(sourceUnit, targetUnit, value, Atmosphere_bar_a, Density_kg_m3));
}

std::string GetMetricUnitsSummary(TPressureReference pressureReference, bool allLiquidSystem) {
  // The order is that of TUnitsPreset: length, diameter, flow and so on, with the gas reference
  // condition last.
  static constexpr TUnitsPreset kMetric = {
      unt_m,  unt_mm, unt_m3_sec,     unt_kg_sec, unt_SCMH,  unt_m_Sec,          unt_kgs,
      unt_m2, unt_m3, unt_m_hd_fluid, unt_Bar_G,  unt_Bar_A, std_15degC_101325Pa};
  return UnitsSummary(kMetric, pressureReference, allLiquidSystem);
}

std::string GetImperialUnitsSummary(TPressureReference pressureReference, bool allLiquidSystem) {
  static constexpr TUnitsPreset kImperial = {
      unt_ft,  unt_inch, unt_ft3_sec,     unt_lb_sec, unt_SCFM,  unt_ft_Sec,           unt_lbs,
      unt_ft2, unt_ft3,  unt_ft_hd_fluid, unt_Psi_G,  unt_Psi_A, std_60degF_14pt696Psi};
  return UnitsSummary(kImperial, pressureReference, allLiquidSystem);
}

}  // namespace corvane
