#pragma once

// The configuration dialog's rules that need no window: the unit boxes of the
// units tab with the fields they write, the atmosphere's unit and smallest
// accepted value, the display decimals, the calculation engine's positions
// and parameter rows, the entry clamps, the text-size fields, the sample
// gradients, the node image steps and flow types, and the texts of the
// dialog's messages.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engineering/constants.h"
#include "engineering/units.h"
#include "network/config_option_limits.h"
#include "network/config_options.h"
#include "network/item_value_checks.h"

namespace corvane {

// ---- Units tab ----

struct TUnitChoice {
  const char* Caption;
  TUnit Unit;
};

// A unit box of the units tab: its object name, its items and the field of
// the options that it shows and writes.
struct TUnitBox {
  const char* ObjectName;
  std::vector<TUnitChoice> Items;
  TUnit TConfigOptions::*Field;
};

// Every unit box but the pressure box, in the tab's order.
const std::vector<TUnitBox>& ConfigUnitBoxes();
// The pressure box's gauge and absolute lists.
const std::vector<TUnitChoice>& GaugePressureChoices();
const std::vector<TUnitChoice>& AbsolutePressureChoices();
const std::vector<TUnitChoice>& PressureChoices(TPressureReference TheReference);
// The reference conditions of standard gas flows, in model order.
extern const std::array<const char*, kGasFlowTemperaturePressureModelCount> GasFlowModelCaptions;

// The position of the unit among the choices; -1 when it is not one of them.
int UnitChoiceIndex(const std::vector<TUnitChoice>& TheChoices, TUnit TheUnit);
// "Metric" is shown for metres, millimetres and kilometres.
bool IsMetricLengthUnit(TUnit TheUnit);

// The atmosphere is shown in the absolute twin of the pressure unit (a fluid
// head gives its absolute fluid head, atm. stays atm.). Fluid heads are
// converted with the given density; "atm." counts multiples of the
// atmosphere the system holds now (Current_bar_a).
TUnit AtmosphereUnitOf(TUnit ThePressureUnit);
double AtmosphereFromBarA(TUnit TheAtmosphereUnit, double TheValue_bar_a, double Current_bar_a, double Density_kg_m3);
double AtmosphereToBarA(TUnit TheAtmosphereUnit, double TheValue, double Current_bar_a, double Density_kg_m3);

// The smallest atmosphere the solver accepts (kMinimumAtmosphere_bar_a), in
// the atmosphere unit; a typed value may fall below it by
// AtmosphereEntryTolerance.
double MinimumAtmosphere(TUnit TheAtmosphereUnit, double Current_bar_a, double Density_kg_m3);

// The atmosphere entry read at OK and before saving defaults.
enum class TAtmosphereCheck { Accepted, Invalid, BelowMinimum };
struct TAtmosphereEntry {
  TAtmosphereCheck Check = TAtmosphereCheck::Invalid;
  double Value_bar_a = 0.0;
  // The message of a refusal, empty when accepted.
  std::string Message;
};
TAtmosphereEntry CheckAtmosphereEntry(const std::string& TheText, TUnit TheAtmosphereUnit, double Current_bar_a,
                                      double Density_kg_m3);
inline constexpr const char* kAtmosphereInvalidMessage = "Atmosphere value is invalid.";

// A pressure difference (the final node balance) between bar and a pressure
// unit: the same difference above any base, "atm." counting the system's
// atmosphere and fluid heads the given density.
double PressureDifferenceFromBar(TUnit TheUnit, double TheDifference_bar, double Current_bar_a, double Density_kg_m3);
double PressureDifferenceToBar(TUnit TheUnit, double TheDifference, double Current_bar_a, double Density_kg_m3);

// Display decimals 0 to kMaxDisplayDecimals; the message of a larger value.
std::string InvalidDecimalsMessage(TUnitAttributeEnum TheAttribute);

// ---- Calculations tab ----

// The method box: the position of a method (-1: none selected) and the
// method a position stands for.
int MethodOfSolutionPosition(TMethodOfSolution TheMethod);
TMethodOfSolution MethodOfSolutionAtPosition(int ThePosition);
bool IsCompressibleMethod(TMethodOfSolution TheMethod);

// The gas equation box: position, box width, and the efficiency entry.
struct TGasEquationDisplay {
  int Position;
  int BoxWidth;
  bool EfficiencyShown;
  const char* EfficiencyLabel;
};
TGasEquationDisplay GasEquationDisplay(TMethodOfCalculationCompressible TheEquation);
TMethodOfCalculationCompressible GasEquationAtPosition(int ThePosition);
extern const std::array<const char*, 3> MethodOfSolutionCaptions;
extern const std::array<const char*, kMethodOfCalculationCompressibleCount> GasEquationCaptions;
extern const std::array<const char*, 3> CompressibilityModelCaptions;

// The rows of the parameter list shown for a method: the parameters whose
// method it is, in parameter order.
std::vector<int> CalculationParameterRows(TMethodOfSolution TheMethod);
// A parameter as the list shows it: 12 decimals, at most 20 characters.
std::string CalculationParameterText(double TheValue);
// A parameter read back at OK: zero allowed, negative not, and a parameter
// named by its key kept to IsAllowedCalculationParameter, the limits the
// checks before a solve hold it to. Invalid leaves Value alone and gives the
// message naming the parameter and, for a value outside its limits, them.
bool ReadCalculationParameter(const std::string& TheKey, const std::string& TheText, double& Value,
                              std::string& Message);

// The pipeline efficiency stored for a valid entry (above 0): at most 1.
double StoredPipelineEfficiency(double TheValue);
// The compressibility factor stored for a valid entry (above 0): at most 1.5,
// Clamped telling that the entry must read "1.50" with the message.
inline constexpr double kMaximumCompressibilityFactor = 1.5;
struct TCompressibilityEntry {
  double Stored;
  bool Clamped;
};
TCompressibilityEntry StoredCompressibilityFactor(double TheValue);
std::string MaximumCompressibilityFactorMessage();

// ---- Labels, results colours and editor tabs ----

// The text size box lists "7" to "12" (kTextSizeItemCount sizes); a
// position sets three fields.
void SetTextSizeFields(TConfigOptions& TheOptions, int ThePosition);
// The box position of the stored default text size (0 when outside).
int TextSizePosition(const TConfigOptions& TheOptions);

struct TGradientSample {
  TColor Low;
  TColor Middle;
  TColor High;
};
extern const std::array<TGradientSample, 8> SampleGradients;

// ---- Pipe data tab ----

// The default pipe's entries; new pipes are drawn with the default pipe.
enum class TDefaultPipeEntry : std::uint8_t { Length, InternalDiameter, Roughness };
struct TDefaultPipeEntryCheck {
  bool Taken = false;
  double Value_m = 0;
  // The message of a refusal, empty when taken.
  std::string Message;
};
// The text of an entry, in its display unit: taken when it is a number the
// checks before a solve take for a new pipe, which is open (a length and an
// internal diameter above zero, a roughness of zero or more).
TDefaultPipeEntryCheck CheckDefaultPipeEntry(TDefaultPipeEntry TheEntry, const std::string& TheText, TUnit TheUnit);
inline constexpr const char* kDefaultPipeLengthZeroMessage =
    "The length of the default pipe must be greater than zero: new pipes are drawn with it.\r\rThe default pipe "
    "keeps the length it had.";
inline constexpr const char* kDefaultPipeDiameterZeroMessage =
    "The internal diameter of the default pipe must be greater than zero: new pipes are drawn with it.\r\rThe "
    "default pipe keeps the diameter it had.";

// ---- Node tab ----

// The node image index after a step: below 0 becomes 5, above 5 becomes 0.
inline constexpr int kNodeImageCount = 6;
int WrapNodeImageIndex(int TheIndex);
// The flow types the flow type box offers: mass flow always, volume flow for
// an all-liquid system, volume and gas flow for an all-gas one.
std::vector<TFlowType> OfferedFlowTypes(bool AllLiquid, bool AllGas);
extern const std::array<const char*, 3> FlowTypeCaptions;  // by TFlowType
TUnit DemandUnitOf(TFlowType TheFlowType, const TConfigOptions& TheOptions);

// ---- The frame ----

extern const std::array<const char*, 7> ConfigTabCaptions;
// The confirmation of "Save As Default Options".
std::string SaveDefaultsConfirmation();

}  // namespace corvane
