#pragma once

// How values are shown in their display units: unit names with and without
// their pressure suffix, default decimals, the digits numeric entry accepts
// before the decimal mark, decimals by magnitude, convert-and-format helpers
// and the unit summaries of the metric and imperial presets.

#include <array>
#include <string>

#include "engineering/units.h"

namespace corvane {

// UTF-8 texts indexed by TUnit.
extern const std::array<const char*, kUnitCount> UnitDisplayNames;
extern const std::array<const char*, kUnitCount> UnitDisplayNamesNoSuffix;
extern const std::array<int, kUnitCount> UnitPostDecimalPlaces;
extern const std::array<int, kUnitCount> UnitMaxPreDecimalDigits;

std::string GetUnitDisplayName(TUnit unit);
std::string GetUnitDisplayNameNoSuffix(TUnit unit);
int GetUnitPostDecimalPlaces(TUnit unit);
int GetUnitMaxPreDecimalDigits(TUnit unit);

// 4 decimals below 0.99 (negative values included), 2 below 99.99, else 0;
// the million-standard gas-flow units keep their default decimals.
int GetUnitPostDecimalPlacesForValue(TUnit unit, double value);

std::string FormatValueForUnit(TUnit unit, double value);
// FormatValue, then "0" put in front until the text has at least
// integerDigits + decimals + 1 characters (never shortened); a value that is
// not known is shown as FormatValue shows it.
std::string FormatValueZeroPadded(int integerDigits, int decimals, double value);

std::string ConvertAndFormatUnit(TUnit sourceUnit, TUnit targetUnit, double value);
std::string ConvertAndFormatUnitDecimals(TUnit sourceUnit, TUnit targetUnit, int decimals, double value);
std::string ConvertAndFormatPressure(TUnit sourceUnit, TUnit targetUnit, double value, double Atmosphere_bar_a,
                                     double Density_kg_m3);
std::string ConvertAndFormatPressureDecimals(TUnit sourceUnit, TUnit targetUnit, int decimals, double value,
                                             double Atmosphere_bar_a, double Density_kg_m3);

// The units the metric and imperial presets set, one per line, lines joined by "\r".
std::string GetMetricUnitsSummary(TPressureReference pressureReference, bool allLiquidSystem);
std::string GetImperialUnitsSummary(TPressureReference pressureReference, bool allLiquidSystem);

}  // namespace corvane
