#pragma once

// The rules of the side panels' fields: what a typed text stores in the
// highlighted node or pipe. Each rule takes the typed text, the display unit
// and the item and says what came of it; the panels show its message and put
// its text into the field. A text that is no number yet ("", "-") or a number
// the field does not take (0 for a diameter) stores nothing: while the user
// types, nothing is said; when the field is left or confirmed, the panel
// shows the reason and puts the stored value back.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engineering/units.h"
#include "items/node.h"
#include "items/pipe.h"
#include "items/pipe_nominal_size_set.h"
#include "network/config_options.h"

namespace corvane {

class TNetwork;

inline constexpr const char* kBelowVacuumMessage =
    "The pressure value is less than that of a perfect vacuum, i.e. < 0.0 bar absolute.\r\rThe  value will be set to "
    "0.0 bar absolute (or equivalent in other units).\r\r ";
inline constexpr const char* kEqualDemandsOutFlowZeroed =
    "In-flow and Out-flow demands are set to the same value.\r\rThis is not allowed since it has no effect on the "
    "solved system results.\r\rDemand flows define an amount of flow entering or leaving the system at a specific "
    "point (from or to an external source). \r\rThe Out-flow demand will be set to zero.\r\rPlease re-enter the "
    "demand flows as appropriate.";
inline constexpr const char* kEqualDemandsInFlowZeroed =
    "In-flow and Out-flow demands are set to the same value.\r\rThis is not allowed since it has no effect on the "
    "solved system results.\r\rDemand flows define an amount of flow entering or leaving the system at a specific "
    "point (from or to an external source). \r\rThe In-flow demand will be set to zero.\r\rPlease re-enter the "
    "demand flows as appropriate.";
inline constexpr const char* kTankRefusedPRV =
    "Node cannot be changed to a tank. \r\rAt least one pipe coming in to the node contains a PRV, which is not "
    "allowed.";
inline constexpr const char* kTankRefusedBPV =
    "Node cannot be changed to a tank.\r\rAt least one pipe leaving the node contains a BPV, which is not allowed.";
inline constexpr const char* kEndPressureRefusedPRV =
    "The node cannot be converted to an End Pressure node.\r\rAn End Pressure node cannot be at the end of a pipe "
    "that contains a PRV control.";
inline constexpr const char* kEndPressureRefusedBPV =
    "The node cannot be converted to an End Pressure node.\r\rAn End Pressure node cannot be at the start of a pipe "
    "that contains a BPV control.";
inline constexpr const char* kEndPressureRefusedSinglePipe =
    "The node cannot be converted to an End Pressure node.\r\rDemand Pressure nodes must be at the end of a single "
    "pipe.";

// The refusals of the numeric fields that do not take every number.
inline constexpr const char* kPipeLengthRefused =
    "The length of a pipe cannot be negative.\r\rThe pipe keeps the length it had.";
inline constexpr const char* kOpenPipeLengthZeroRefused =
    "An open pipe must have a length greater than zero.\r\rThe pipe keeps the length it had.";
inline constexpr const char* kPipeDiameterRefused =
    "The diameter of a pipe must be greater than zero.\r\rThe pipe keeps the diameter it had.";
inline constexpr const char* kPipeRoughnessRefused =
    "The roughness of a pipe must be greater than zero.\r\rThe pipe keeps the roughness it had.";
inline constexpr const char* kLiquidLevelRefused =
    "The liquid level of a tank cannot be negative.\r\rThe tank keeps the level it had.";
inline constexpr const char* kDemandRefused = "A demand flow cannot be negative.\r\rThe node keeps the demand it had.";

// The numeric fields of the node and pipe panels.
enum class TPanelField : std::uint8_t {
  PipeLength,
  PipeDiameter,
  PipeRoughness,
  SurfacePressure,
  LiquidLevel,
  TankElevation,
  JointElevation,
  DemandInFlow,
  DemandOutFlow,
};

// The length, diameter and roughness of the pipe panel.
bool IsPipePanelField(TPanelField field);

// Whether a field takes zero and negative values, and what it says of a
// number it does not take.
struct TPanelFieldRule {
  bool AllowZero = true;
  bool AllowNegative = true;
  const char* Refusal = "";
};
const TPanelFieldRule& PanelFieldRule(TPanelField field);

enum class TFieldVerdict : std::uint8_t {
  Stored,      // the value is in the item
  NotANumber,  // the text is no number (yet): nothing stored
  Refused,     // a number the field does not take: nothing stored
};

struct TFieldOutcome {
  TFieldVerdict Verdict = TFieldVerdict::NotANumber;
  // Stored: a note of the rule to show now (empty for none). Otherwise why
  // nothing was stored, shown when the field is left or confirmed.
  std::string Message;
  // The text the field shows instead of the one typed (a stored value that
  // differs from it).
  std::optional<std::string> FieldText;
  bool StoredValue() const { return Verdict == TFieldVerdict::Stored; }
};

// The typed text read by the field's rule, in the field's unit; nothing is
// stored.
struct TTypedNumber {
  TFieldVerdict Verdict = TFieldVerdict::NotANumber;
  double Value = 0;
  std::string Message;
};
TTypedNumber ReadPanelField(TPanelField field, const std::string& typed);

// A node without demands (in volume flow): what a tank or end pressure holds.
void ZeroDemands(TNode& node);

// ---- Pipe fields ----
// An open pipe takes no length of zero, which no solve takes; a closed pipe,
// never calculated, does.
TFieldOutcome StorePipeLength(const std::string& typed, TUnit unitOfLength, bool openPipe, TPipe& pipe);
// The diameter, then the nominal size that the size tables give it. A bore
// below the orifice the pipe uses in the calculation is refused as the pipe
// manager refuses it, in the field's unit and decimals.
TFieldOutcome StorePipeDiameter(const std::string& typed, TUnit unitOfDiameter, TPipe& pipe,
                                const TPipeNominalSizeSet& sizes);
TFieldOutcome StorePipeRoughness(const std::string& typed, TUnit unitOfRoughness, TPipe& pipe);

// ---- Node fields ----
// The pressure converted with the atmosphere and the density of the node's
// own fluid; below a perfect vacuum (0 bar absolute, converted with zone 1's
// density) the vacuum is stored, said and shown. In a system of gas, which a
// perfect vacuum cannot hold, a pressure at or below it is refused.
TFieldOutcome StoreSurfacePressure(const std::string& typed, const TConfigOptions& options, double nodeDensity_kgm3,
                                   double zone1Density_kgm3, bool gasSystem, TNode& node);
// A tank holding a gas keeps no liquid: its level is stored as 0.
TFieldOutcome StoreLiquidLevel(const std::string& typed, TUnit unitOfLiquidLevel, bool gasTank, TNode& node);
TFieldOutcome StoreElevation(const std::string& typed, TUnit unitOfElevation, TNode& node);
// The in-flow (inFlow) or out-flow demand of a joint in m³/s; when it is
// above 0 and both demands are then the same, the other one is set to 0 and
// said, and the field shows 0.
TFieldOutcome StoreDemand(const std::string& typed, TUnit unitOfFlow, bool inFlow, TNode& node);
// The same for a value read already (in unitOfFlow).
TFieldOutcome StoreDemandValue(double typed, TUnit unitOfFlow, bool inFlow, TNode& node);

// ---- What a field held when it was entered ----
// The field's value in its pipe or node, as it stood when the field was
// entered: the keys typed after it are stored as they come, so a refusal
// when the field is left puts this back.
struct TPanelFieldEntry {
  TPanelField Field = TPanelField::PipeLength;
  int ItemId = 0;
  double Value = 0;
  // A bore brings its nominal size with it.
  std::int32_t NominalDiameterMetric = 0;
  std::string NominalDiameterMetricString;
  std::string NominalDiameterImperialString;
};
// The value a field's rule writes, in the item of its kind; nullptr for a
// field of the other kind.
double* PanelFieldValue(TPanelField field, TPipe& pipe);
const double* PanelFieldValue(TPanelField field, const TPipe& pipe);
double* PanelFieldValue(TPanelField field, TNode& node);
const double* PanelFieldValue(TPanelField field, const TNode& node);

// ---- Texts ----
// Names are cut to the item's capacity by the item.
void StoreNodeName(const std::string& typed, TNode& node);
void StorePipeName(const std::string& typed, TPipe& pipe);
// The notes' text cut to their capacity (200 characters) as the system file
// holds them, each line break two characters (CR LF); the text kept.
std::string StoreNotes(const std::string& typed, std::size_t capacity, std::vector<std::string>& notes);

// ---- Node type ----
// The type list's entries: 0 "Tank", 1 "End Pressure", 2 "Join Point".
// Refused (with the reason) when the node's pipes do not allow the type.
TFieldOutcome StoreNodeType(int entry, int nodeId, TNetwork& network);

}  // namespace corvane
