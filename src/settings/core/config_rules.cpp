/*
 * Decides what the settings form offers, shows and accepts, without touching a widget. Lists and
 * stored values are tied by position: a table gives the unit, method or caption at a row, and a
 * lookup such as UnitChoiceIndex or MethodOfSolutionPosition leads back from the value to its row.
 * The atmosphere is kept in bar a; AtmosphereFromBarA converts it for display, and
 * CheckAtmosphereEntry tests typed text and converts it back. Checks on typed text answer with a
 * result and a message, and leave the storing and showing to the caller. Nothing is remembered
 * between calls except the constant tables.
 */
#include "settings/core/config_rules.h"

#include <algorithm>
#include <cmath>

#include "engineering/errors.h"
#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"

namespace corvane {
namespace {

// Shared by the length, diameter, roughness, liquid level and elevation boxes, so a change of
// order or content reaches all five. ConfigUnitBoxes copies it on its first call, which therefore
// must not happen during the static initialisation of another source file.
const std::vector<TUnitChoice> kLengthChoices = {
    {"metres", unt_m}, {"millimetres", unt_mm}, {"feet", unt_ft}, {"inches", unt_inch}};

// Relies on the 19 flow units being consecutive in TUnit, starting at unt_m3_sec and in caption
// order: i = 12 pairs "UK gpm" with unt_m3_sec + 12. An enumerator inserted into that run would
// shift the units under the captions after it.
std::vector<TUnitChoice> VolumeFlowChoices() {
  static const char* const captions[] = {"m³/sec",      "m³/min",       "m³/hour ",     "Litres/sec ", "Litres/min ",
                                         "Litres/hour", "ft³/sec",      "ft³/min",      "ft³/hour ",   "inches³/sec",
                                         "inches³/min", "inches³/hour", "UK gpm",       "US gpm",      "UK MGD",
                                         "US MGD ",     "Barrels/min",  "Barrels/hour", "Barrels/day"};
  std::vector<TUnitChoice> choices;
  for (int i = 0; i < 19; ++i) choices.push_back({captions[i], static_cast<TUnit>(unt_m3_sec + i)});
  return choices;
}

// Built like VolumeFlowChoices, from ten consecutive units starting at unt_SCCM: "SCFM" at i = 5
// becomes unt_SCCM + 5.
std::vector<TUnitChoice> GasFlowChoices() {
  static const char* const captions[] = {"SCCM ", "SLM",  "SCMH", "MMSCMH", "MMSCMD",
                                         "SCFM",  "SCFH", "SCFD", "MMSCFH", "MMSCFD"};
  std::vector<TUnitChoice> choices;
  for (int i = 0; i < 10; ++i) choices.push_back({captions[i], static_cast<TUnit>(unt_SCCM + i)});
  return choices;
}

// A range test, so the absolute fluid heads have to stay next to each other in TUnit. These are
// the units whose conversion to bar needs the density of the fluid.
bool IsFluidHeadAbsolute(TUnit unit) { return unit >= unt_m_hd_fluid_A && unit <= unt_in_hd_fluid_A; }

constexpr double kRulesStandardAtmosphere_bar_a = 1.01325;

// "atm." of a system without an atmosphere (a damaged file) counts standard
// atmospheres.
double UsableAtmosphere(double Current_bar_a) {
  // The comparison also sends a negative or NaN atmosphere to the standard one. The result is a
  // divisor in AtmosphereFromBarA, so it must not be zero.
  return Current_bar_a > 0.0 ? Current_bar_a : kRulesStandardAtmosphere_bar_a;
}

}  // namespace

// Built on the first call and kept, so references and indexes into it stay good for the rest of
// the run. The order sets the place of each box on the units tab and has to match the form's
// labels. Each member pointer lets the form read and write the option without a switch over the
// quantities.
const std::vector<TUnitBox>& ConfigUnitBoxes() {
  static const std::vector<TUnitBox> boxes = {
      {"ComboBoxLengthUnits", kLengthChoices, &TConfigOptions::UnitOfLength},
      {"ComboBoxDiameterUnits", kLengthChoices, &TConfigOptions::UnitOfDiameter},
      {"ComboBoxRoughnessUnits", kLengthChoices, &TConfigOptions::UnitOfRoughness},
      {"ComboBoxWeightUnits", {{"kg", unt_kgs}, {"lb", unt_lbs}}, &TConfigOptions::UnitOfWeight},
      {"ComboBoxAreaUnits",
       {{"m²", unt_m2}, {"mm²", unt_mm2}, {"ft²", unt_ft2}, {"in²", unt_in2}},
       &TConfigOptions::UnitOfArea},
      {"ComboBoxFlowRateUnits", VolumeFlowChoices(), &TConfigOptions::UnitOfFlow},
      {"ComboBoxVelocityUnits", {{"m/sec", unt_m_Sec}, {"ft/sec", unt_ft_Sec}}, &TConfigOptions::UnitOfVelocity},
      {"ComboBoxVolumeUnits",
       {{"m³", unt_m3}, {"mm³", unt_mm3}, {"ft³", unt_ft3}, {"in³", unt_in3}},
       &TConfigOptions::UnitOfVolume},
      {"ComboBoxPressureLossUnits",
       {{"m fluid", unt_m_hd_fluid},
        {"ft fluid", unt_ft_hd_fluid},
        {"bar", unt_Bar_G},
        {"psi", unt_Psi_G},
        {"kPa", unt_kPa_G},
        {"m H2O", unt_m_H2O},
        {"mm H2O", unt_mm_H2O},
        {"mm Hg", unt_mm_Hg},
        {"ft H2O", unt_ft_H2O},
        {"in H2O", unt_in_H2O},
        {"in Hg", unt_in_Hg}},
       &TConfigOptions::UnitOfPressureLoss},
      {"ComboBoxMassFlowUnits",
       {{"kg/sec", unt_kg_sec},
        {"kg/min", unt_kg_min},
        {"kg/hour", unt_kg_hour},
        {"lb/sec", unt_lb_sec},
        {"lb/min", unt_lb_min},
        {"lb/hour", unt_lb_hour}},
       &TConfigOptions::UnitOfMassFlow},
      {"ComboBoxEnergyUnits", {{"KiloWatts", unt_KW}, {"HorsePower", unt_HP}}, &TConfigOptions::UnitOfEnergy},
      {"ComboBoxGasFlowUnits", GasFlowChoices(), &TConfigOptions::UnitOfGasFlow},
      {"ComboBoxTemperatureUnits",
       {{"°C - Centigrade", unt_degrees_C}, {"°F - Fahrenheit", unt_degrees_F}, {"°K - Kelvin", unt_degrees_K}},
       &TConfigOptions::UnitOfTemperature},
      {"ComboBoxDensityUnits", {{"kg/m³", unt_kg_m3}, {"lb/ft³", unt_lb_ft3}}, &TConfigOptions::UnitOfDensity},
      {"ComboBoxLiquidLevelUnits", kLengthChoices, &TConfigOptions::UnitOfLiquidLevel},
      {"ComboBoxElevationUnits", kLengthChoices, &TConfigOptions::UnitOfElevation},
      {"ComboBoxSurfacePressureUnits",
       {{"bar g", unt_Bar_G}, {"psi g", unt_Psi_G}, {"kPa g", unt_kPa_G}},
       &TConfigOptions::UnitOfSurfacePressure},
  };
  return boxes;
}

// Row for row the gauge partner of AbsolutePressureChoices: row 5 is mm Hg here and mm Hg a there.
// The form keeps the row when the reference changes, so both lists need the same length and order.
const std::vector<TUnitChoice>& GaugePressureChoices() {
  static const std::vector<TUnitChoice> choices = {{"bar g", unt_Bar_G}, {"psi g", unt_Psi_G},   {"kPa g", unt_kPa_G},
                                                   {"m H20", unt_m_H2O}, {"ft H20", unt_ft_H2O}, {"mm Hg", unt_mm_Hg},
                                                   {"in Hg", unt_in_Hg}};
  return choices;
}

const std::vector<TUnitChoice>& AbsolutePressureChoices() {
  static const std::vector<TUnitChoice> choices = {
      {"bar a", unt_Bar_A},       {"psi a", unt_Psi_A},     {"kPa a", unt_kPa_A},    {"m H20 a", unt_m_H2O_A},
      {"ft H20 a", unt_ft_H2O_A}, {"mm Hg a", unt_mm_Hg_A}, {"in Hg a", unt_in_Hg_A}};
  return choices;
}

const std::vector<TUnitChoice>& PressureChoices(TPressureReference TheReference) {
  return TheReference == TPressureReference::PressureAbsolute ? AbsolutePressureChoices() : GaugePressureChoices();
}

// The entries follow the values of the model enum, as the form casts the row to it. The array
// takes its size from the count: too many captions do not compile, but too few do, and leave null
// pointers at the end.
const std::array<const char*, kGasFlowTemperaturePressureModelCount> GasFlowModelCaptions = {
    "0°C, 100.000 kPa.a",  "0°C, 101.325 kPa.a",  "15°C, 101.325 kPa.a", "20°C, 101.325 kPa.a",
    "25°C, 101.325 kPa.a", "60°F,  14.696 psi.a", "68°F,  14.696 psi.a"};

// Returns the first row with the unit, or -1 when the list does not hold it, so test the result
// before using it as an index. In the length list unt_ft gives 2 and unt_km gives -1.
int UnitChoiceIndex(const std::vector<TUnitChoice>& TheChoices, TUnit TheUnit) {
  for (std::size_t i = 0; i < TheChoices.size(); ++i) {
    if (TheChoices[i].Unit == TheUnit) return static_cast<int>(i);
  }
  return -1;
}

// Kilometres count as metric although the length list does not offer them. Any other unit gives
// false, which the form shows as imperial.
bool IsMetricLengthUnit(TUnit TheUnit) { return TheUnit == unt_m || TheUnit == unt_mm || TheUnit == unt_km; }

// Gives the absolute unit in which the atmosphere is shown beside a pressure unit. Only
// EGeneralError is turned into the bar a fallback; other exceptions pass through.
TUnit AtmosphereUnitOf(TUnit ThePressureUnit) {
  try {
    return AbsolutePressureTwin(ThePressureUnit);
  } catch (const EGeneralError&) {
    // Not a pressure unit at all (a damaged file): bar a.
    return unt_Bar_A;
  }
}

// Takes one of three routes. unt_Atm is a ratio to the current atmosphere: 0.45 bar a at a current
// 0.9 gives 0.5. Absolute fluid heads are converted with the density, and the remaining units need
// neither figure, so 1.0 merely fills the atmosphere argument.
double AtmosphereFromBarA(TUnit TheAtmosphereUnit, double TheValue_bar_a, double Current_bar_a, double Density_kg_m3) {
  if (TheAtmosphereUnit == unt_Atm) return TheValue_bar_a / UsableAtmosphere(Current_bar_a);
  if (IsFluidHeadAbsolute(TheAtmosphereUnit)) {
    return ConvertPressureUnit(unt_Bar_A, TheAtmosphereUnit, TheValue_bar_a, 1.0, Density_kg_m3);
  }
  return ConvertGaugeAbsolutePressureUnit(unt_Bar_A, TheAtmosphereUnit, TheValue_bar_a, 1.0);
}

// The inverse of AtmosphereFromBarA, and it only undoes it when given the same current atmosphere
// and density: at 1.2 bar a, 1.5 atm becomes 1.8 bar a, and 1.8 / 1.2 leads back to 1.5.
double AtmosphereToBarA(TUnit TheAtmosphereUnit, double TheValue, double Current_bar_a, double Density_kg_m3) {
  // An absolute value does not depend on the atmosphere it is measured above.
  if (TheAtmosphereUnit == unt_Atm) return TheValue * UsableAtmosphere(Current_bar_a);
  if (IsFluidHeadAbsolute(TheAtmosphereUnit)) {
    return ConvertPressureUnit(TheAtmosphereUnit, unt_Bar_A, TheValue, 1.0, Density_kg_m3);
  }
  return ConvertGaugeAbsolutePressureUnit(TheAtmosphereUnit, unt_Bar_A, TheValue, 1.0);
}

// In unt_Atm the limit moves with the current atmosphere, because the fixed minimum in bar a is
// divided by it.
double MinimumAtmosphere(TUnit TheAtmosphereUnit, double Current_bar_a, double Density_kg_m3) {
  return AtmosphereFromBarA(TheAtmosphereUnit, kMinimumAtmosphere_bar_a, Current_bar_a, Density_kg_m3);
}

// Checks in two steps, first that the text is a number and then that it reaches the minimum, both
// in the unit the user sees. Value_bar_a is filled only for an accepted entry, so look at Check
// before using it. Unreadable text leaves Check at its initial value and sets only the message.
TAtmosphereEntry CheckAtmosphereEntry(const std::string& TheText, TUnit TheAtmosphereUnit, double Current_bar_a,
                                      double Density_kg_m3) {
  TAtmosphereEntry entry;
  bool valid = true;
  const double value = TextToReal(TheText, valid, true, false);
  if (!valid) {
    entry.Message = kAtmosphereInvalidMessage;
    return entry;
  }
  const double minimum = MinimumAtmosphere(TheAtmosphereUnit, Current_bar_a, Density_kg_m3);
  // The limit is lowered by the unit's tolerance, so that an entry a shade below the exact
  // minimum, as a rounded figure can be, is not refused for that alone. An accepted entry is
  // converted as typed and not raised to the minimum.
  if (value < minimum - AtmosphereEntryTolerance(TheAtmosphereUnit)) {
    entry.Check = TAtmosphereCheck::BelowMinimum;
    entry.Message = "Minimum Atmosphere value is " + FormatValueForUnit(TheAtmosphereUnit, minimum) + " " +
                    GetUnitDisplayName(TheAtmosphereUnit) + "\r\rPlease enter a valid Atmosphere value.";
    return entry;
  }
  entry.Check = TAtmosphereCheck::Accepted;
  entry.Value_bar_a = AtmosphereToBarA(TheAtmosphereUnit, value, Current_bar_a, Density_kg_m3);
  return entry;
}

// Converts a difference by converting both it and zero and subtracting, which cancels the offset
// of an absolute unit: 0.5 bar into bar a at 1.01325 is 1.51325 - 1.01325 = 0.5. Converting the
// difference alone would add the atmosphere to it.
double PressureDifferenceFromBar(TUnit TheUnit, double TheDifference_bar, double Current_bar_a, double Density_kg_m3) {
  const double atmosphere = UsableAtmosphere(Current_bar_a);
  try {
    return ConvertPressureUnit(unt_Bar_G, TheUnit, TheDifference_bar, atmosphere, Density_kg_m3) -
           ConvertPressureUnit(unt_Bar_G, TheUnit, 0.0, atmosphere, Density_kg_m3);
  } catch (const EGeneralError&) {
    // A unit that the conversion rejects returns the figure unchanged, still in bar.
    return TheDifference_bar;
  }
}

// Cancels the offset in the other direction: 0.5 in bar a at 1.01325 is -0.51325 bar g, zero is
// -1.01325, and the difference is 0.5 again. A rejected unit returns the number as given.
double PressureDifferenceToBar(TUnit TheUnit, double TheDifference, double Current_bar_a, double Density_kg_m3) {
  const double atmosphere = UsableAtmosphere(Current_bar_a);
  try {
    return ConvertPressureUnit(TheUnit, unt_Bar_G, TheDifference, atmosphere, Density_kg_m3) -
           ConvertPressureUnit(TheUnit, unt_Bar_G, 0.0, atmosphere, Density_kg_m3);
  } catch (const EGeneralError&) {
    return TheDifference;
  }
}

// The attribute indexes the name table unchecked, so callers must pass one that exists. The upper
// limit in the text follows kMaxDisplayDecimals, while the lower one is written out.
std::string InvalidDecimalsMessage(TUnitAttributeEnum TheAttribute) {
  return std::string("Invalid decimals value for ") + UnitAttributeNames[TheAttribute] + "." + "\r\r" +
         "Please enter a value between " + "0" + " and " + std::to_string(kMaxDisplayDecimals) + ".";
}

// ---- Calculations tab ----

int MethodOfSolutionPosition(TMethodOfSolution TheMethod) {
  // The rows match MethodOfSolutionCaptions. A method the list does not offer, such as
  // CompressibleFlowAdjust, gives -1.
  switch (TheMethod) {
    case TMethodOfSolution::LinearTheoryThenNewton:
      return 0;
    case TMethodOfSolution::LinearTheoryOnly:
      return 1;
    case TMethodOfSolution::CompressibleNodeAdjust:
      return 2;
    default:
      return -1;
  }
}

// Undoes MethodOfSolutionPosition for rows 0 to 2, but turns every other number into
// LinearTheoryThenNewton. A method that gave -1 is therefore not recovered by passing the -1 back.
TMethodOfSolution MethodOfSolutionAtPosition(int ThePosition) {
  switch (ThePosition) {
    case 1:
      return TMethodOfSolution::LinearTheoryOnly;
    case 2:
      return TMethodOfSolution::CompressibleNodeAdjust;
    default:
      return TMethodOfSolution::LinearTheoryThenNewton;
  }
}

// Includes CompressibleFlowAdjust, which has no row in the method list but can still be the stored
// method.
bool IsCompressibleMethod(TMethodOfSolution TheMethod) {
  return TheMethod == TMethodOfSolution::CompressibleNodeAdjust ||
         TheMethod == TMethodOfSolution::CompressibleFlowAdjust;
}

// The first value of each result is the equation's row, which has to agree with
// GasEquationAtPosition and GasEquationCaptions. The last is the caption of the factor: "Drag" for
// the AGA equation and "Efficiency" for the others.
TGasEquationDisplay GasEquationDisplay(TMethodOfCalculationCompressible TheEquation) {
  using E = TMethodOfCalculationCompressible;
  switch (TheEquation) {
    case E::GeneralIsothermalFlowEquation:
      return {0, 260, false, "Efficiency"};
    case E::CompleteIsothermalFlowEquation:
      return {1, 260, false, "Efficiency"};
    case E::AGAIsothermalFlowEquation:
      return {2, 210, true, "Drag"};
    case E::WeymouthIsothermalFlowEquation:
      return {3, 210, true, "Efficiency"};
    case E::PanhandleAIsomthermalFlowEquation:
      return {4, 210, true, "Efficiency"};
    case E::PanhandleBIsomthermalFlowEquation:
      return {5, 210, true, "Efficiency"};
    case E::IGTIsothermalFlowEquation:
      return {6, 210, true, "Efficiency"};
  }
  // Reached only by a value that matches no case, for instance a number cast to the enum; it is
  // then shown like the general equation.
  return {0, 260, false, "Efficiency"};
}

// The way back from a row to its equation. Any row outside the table, including the -1 of an empty
// selection, gives the general equation.
TMethodOfCalculationCompressible GasEquationAtPosition(int ThePosition) {
  using E = TMethodOfCalculationCompressible;
  static const std::array<E, kMethodOfCalculationCompressibleCount> order = {
      E::GeneralIsothermalFlowEquation,  E::CompleteIsothermalFlowEquation,    E::AGAIsothermalFlowEquation,
      E::WeymouthIsothermalFlowEquation, E::PanhandleAIsomthermalFlowEquation, E::PanhandleBIsomthermalFlowEquation,
      E::IGTIsothermalFlowEquation};
  if (ThePosition < 0 || ThePosition >= kMethodOfCalculationCompressibleCount) return order[0];
  return order[static_cast<std::size_t>(ThePosition)];
}

const std::array<const char*, 3> MethodOfSolutionCaptions = {"Non-Compressible Flow [Accurate] ",
                                                             "Non-Compressible Flow [Linear Approx]  ",
                                                             "Compressible Gas Flow [Node Adjust]"};

const std::array<const char*, kMethodOfCalculationCompressibleCount> GasEquationCaptions = {
    "General Fundamental Isothermal Flow Equation",
    "Complete Isothermal Flow Equation",
    "AGA Isothermal Flow Equation",
    "Weymouth Isothermal Flow Equation",
    "Panhandle A Isothermal FlowEquation",
    "Panhandle B Isothermal Flow Equation",
    "IGT Isothermal Flow Equation"};

const std::array<const char*, 3> CompressibilityModelCaptions = {"Ideal Gas Law", "Custom Compressibility Factor",
                                                                 "CNGA Compressibility Factor"};

// Returns parameter numbers, not list rows: the parameter on row k of the shown list is rows[k].
// Only an exact match of the method counts, so a method without parameters of its own gives an
// empty list.
std::vector<int> CalculationParameterRows(TMethodOfSolution TheMethod) {
  std::vector<int> rows;
  for (int i = 0; i < kCalculationParameterCount; ++i) {
    if (CalculationParameterMethod(static_cast<TCalculationParameter>(i)) == TheMethod) rows.push_back(i);
  }
  return rows;
}

std::string CalculationParameterText(double TheValue) {
  // Text longer than 20 characters is cut off there and not rounded to fit; shorter text comes
  // through whole.
  return FormatValue(kCalculationParameterEntryDecimals, TheValue).substr(0, 20);
}

// Value is written only on success, so a refused entry leaves the caller's figure as it was and
// explains itself in Message. On success Message is emptied, which removes the text of an earlier
// failure.
bool ReadCalculationParameter(const std::string& TheKey, const std::string& TheText, double& Value,
                              std::string& Message) {
  bool valid = true;
  const double read = TextToReal(TheText, valid, true, false);
  if (!valid) {
    Message = TheKey + " value = " + TheText + " is not valid." + "\r\r" + "This parameter value will not be updated.";
    return false;
  }
  // The list's keys are the parameters' names: a named parameter keeps to the
  // limits the checks before a solve hold it to.
  const auto named = std::find(CalculationParameterNames.begin(), CalculationParameterNames.end(), TheKey);
  if (named != CalculationParameterNames.end()) {
    // The position of the name becomes the enum value, so CalculationParameterNames has to follow
    // the order of TCalculationParameter. A key that is not among the names skips the limits and
    // needs only to be a number.
    const auto parameter = static_cast<TCalculationParameter>(named - CalculationParameterNames.begin());
    if (!IsAllowedCalculationParameter(parameter, read)) {
      Message = TheKey + " value = " + TheText + " is not allowed." + "\r\r" + "The value must be " +
                AllowedCalculationParameterText(parameter) + "." + "\r\r" + "This parameter value will not be updated.";
      return false;
    }
  }
  Value = read;
  Message.clear();
  return true;
}

// Lowers a value above the limit to the limit itself; the rest are returned as they came.
double StoredPipelineEfficiency(double TheValue) {
  return TheValue > kLargestPipelineEfficiency ? kLargestPipelineEfficiency : TheValue;
}

// The flag is true only when the factor was cut down, which tells the caller that the stored
// figure differs from the typed one. A factor exactly at the maximum passes without it.
TCompressibilityEntry StoredCompressibilityFactor(double TheValue) {
  if (TheValue > kMaximumCompressibilityFactor) return {kMaximumCompressibilityFactor, true};
  return {TheValue, false};
}

std::string MaximumCompressibilityFactorMessage() {
  // The figure is written out here and does not follow kMaximumCompressibilityFactor, so a change
  // of that constant needs a change of this text as well.
  return std::string("Maximum compressibility factor allowed is ") + "1.50" + " " + "\r\r";
}

// ---- Labels, results colours and editor tabs ----

void SetTextSizeFields(TConfigOptions& TheOptions, int ThePosition) {
  // Has to be set first, because the demand text size and the label spacing are offsets from it.
  // The position counts up from the smallest size and is not checked, so the caller has to keep it
  // within the list.
  TheOptions.DefaultTextSize = kSmallestDefaultTextSize + ThePosition;
  TheOptions.DemandTextSize = TheOptions.DefaultTextSize + kDemandTextSizeAboveTextSize;
  TheOptions.NodeLabelSpacingY = TheOptions.DefaultTextSize + kNodeLabelSpacingAboveTextSize;
}

int TextSizePosition(const TConfigOptions& TheOptions) {
  const std::int32_t size = TheOptions.DefaultTextSize;
  // Undoes SetTextSizeFields for sizes within the list. A size outside it is shown as row 0, while
  // the option itself keeps its value.
  return size >= kSmallestDefaultTextSize && size <= kLargestDefaultTextSize ? size - kSmallestDefaultTextSize : 0;
}

// The samples come in pairs, each odd row being the row before it with its three colours reversed.
const std::array<TGradientSample, 8> SampleGradients = {{
    {0x00FF00, 0x00FFFF, 0x0000FF},
    {0x0000FF, 0x00FFFF, 0x00FF00},
    {0xF0FF01, 0xFF80FF, 0x800080},
    {0x800080, 0xFF80FF, 0xF0FF01},
    {0x40FFFF, 0x0099FF, 0x0000FF},
    {0x0000FF, 0x0099FF, 0x40FFFF},
    {0xFFE79F, 0xFDCA2D, 0xFF0000},
    {0xFF0000, 0xFDCA2D, 0xFFE79F},
}};

// ---- Node tab ----

TDefaultPipeEntryCheck CheckDefaultPipeEntry(TDefaultPipeEntry TheEntry, const std::string& TheText, TUnit TheUnit) {
  // A refused number still leaves its converted figure in Value_m, so Taken decides whether the
  // entry may be used, not the value.
  TDefaultPipeEntryCheck check;
  bool number = false;
  const double typed = EditToReal(TheText, number, true, false);
  // A lone "-" reads as 0 without saying whether it is a number: it is not.
  if (!number || TheText == "-") {
    check.Message = kNumericEntryNotValid;
    return check;
  }
  // Converted before the tests, so one set of limits in metres serves every entry unit: 12 typed
  // in inches is tested as 0.3048.
  check.Value_m = ConvertUnit(TheUnit, unt_m, typed);
  switch (TheEntry) {
    case TDefaultPipeEntry::Length:
      check.Taken = IsPipeLengthTaken(check.Value_m, true);
      // A refused zero gets a message of its own; other refused lengths get the general one.
      if (!check.Taken) check.Message = check.Value_m == 0 ? kDefaultPipeLengthZeroMessage : kNumericEntryNotValid;
      break;
    case TDefaultPipeEntry::InternalDiameter:
      check.Taken = IsPipeBoreTaken(check.Value_m);
      if (!check.Taken) check.Message = check.Value_m == 0 ? kDefaultPipeDiameterZeroMessage : kNumericEntryNotValid;
      break;
    case TDefaultPipeEntry::Roughness:
      // Zero passes the lower test here, so roughness needs no separate message for it. Negative
      // figures and those beyond the entry lengths are refused.
      check.Taken = check.Value_m >= 0 && !IsBeyondEntryLengths(check.Value_m);
      if (!check.Taken) check.Message = kNumericEntryNotValid;
      break;
  }
  return check;
}

// Made for stepping one image at a time: one below the first gives the last, and one past the last
// gives 0. It is not a modulo, so -2 also gives the last image.
int WrapNodeImageIndex(int TheIndex) {
  if (TheIndex < 0) return kNodeImageCount - 1;
  if (TheIndex >= kNodeImageCount) return 0;
  return TheIndex;
}

// Mass flow is offered in every case and stands first; fluids that are neither all liquid nor all
// gas get nothing else. If both flags are true the liquid answer wins, because it is tested first.
std::vector<TFlowType> OfferedFlowTypes(bool AllLiquid, bool AllGas) {
  if (AllLiquid) return {TFlowType::MassFlow, TFlowType::VolumeFlow};
  if (AllGas) return {TFlowType::MassFlow, TFlowType::VolumeFlow, TFlowType::GasFlow};
  return {TFlowType::MassFlow};
}

// The order differs from that of OfferedFlowTypes, where row 0 is mass flow, so a row of that list
// cannot be used as an index here.
const std::array<const char*, 3> FlowTypeCaptions = {"Volume Flow", "Mass Flow", "Gas Flow"};

// Mass flow leaves the switch for the final return, which also serves a value that matches no
// case.
TUnit DemandUnitOf(TFlowType TheFlowType, const TConfigOptions& TheOptions) {
  switch (TheFlowType) {
    case TFlowType::VolumeFlow:
      return TheOptions.UnitOfFlow;
    case TFlowType::GasFlow:
      return TheOptions.UnitOfGasFlow;
    case TFlowType::MassFlow:
      break;
  }
  return TheOptions.UnitOfMassFlow;
}

// ---- The frame ----

const std::array<const char*, 7> ConfigTabCaptions = {"Labels",         "Units",        "Pipe Data", "Node Data",
                                                      "Results Colors", "Calculations", "Editor"};

std::string SaveDefaultsConfirmation() {
  // The tabs are picked by index, leaving out 3 and 5, Node Data and Calculations. Reordering
  // ConfigTabCaptions would change which names this question lists.
  return std::string("The following options will be saved as defaults:\r\r") + ConfigTabCaptions[0] + ", " +
         ConfigTabCaptions[1] + ", " + ConfigTabCaptions[2] + ", " + ConfigTabCaptions[4] + " & " +
         ConfigTabCaptions[6] + ".";
}

}  // namespace corvane
