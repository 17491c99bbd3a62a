/*
 * Turns the text typed in a side panel field into a value stored in a node or pipe, and reports
 * the result as a TFieldOutcome. The numeric store functions share one path: ReadPanelField checks
 * the text against the field's row in the rule table, the number is converted to the unit the item
 * holds, checks that need the item or its surroundings follow, and only then is the item written.
 * A refusal therefore leaves the item as it was. The node type change keeps the same order, asking
 * the network about the node's pipes before it touches the node.
 */
#include "mainwindow/core/panel_field_rules.h"

#include <array>
#include <utility>

#include "engineering/input_validation.h"
#include "engineering/numeric.h"
#include "engineering/text_encoding.h"
#include "engineering/unit_display.h"
#include "items/record_fields.h"
#include "network/item_value_checks.h"
#include "network/network.h"
#include "network/orifice_pipe_rules.h"

namespace corvane {
namespace {

// Carries a failed read over to the caller's result. The number read is dropped and FieldText
// stays unset, so the typed text is not replaced here.
TFieldOutcome Outcome(const TTypedNumber& read) {
  TFieldOutcome outcome;
  outcome.Verdict = read.Verdict;
  outcome.Message = read.Message;
  return outcome;
}

TFieldOutcome Refused(std::string message) {
  TFieldOutcome outcome;
  outcome.Verdict = TFieldVerdict::Refused;
  outcome.Message = std::move(message);
  return outcome;
}

TFieldOutcome Stored() {
  TFieldOutcome outcome;
  outcome.Verdict = TFieldVerdict::Stored;
  return outcome;
}

}  // namespace

// Clears the volume, mass and standard-volume pairs together, so no figure is left behind in a
// flow type that is not the current one.
void ZeroDemands(TNode& node) {
  node.JointDemandUseFlowType = TFlowType::VolumeFlow;
  node.JointSupply_m3s = node.JointDischarge_m3s = 0;
  node.JointSupply_kgs = node.JointDischarge_kgs = 0;
  node.JointSupply_SCMH = node.JointDischarge_SCMH = 0;
}

// Must stay in step with the cases of PipeFieldValue: a field named here is one that finds its
// value in a pipe and not in a node.
bool IsPipePanelField(TPanelField field) {
  return field == TPanelField::PipeLength || field == TPanelField::PipeDiameter || field == TPanelField::PipeRoughness;
}

const TPanelFieldRule& PanelFieldRule(TPanelField field) {
  // The rows stand in the order of TPanelField, because the enum value is the index. A new
  // enumerator needs its row at the same position and a larger array size. The columns are zero
  // allowed, negative allowed and refusal text; rows that allow both have an empty text since no
  // number fails them.
  static const std::array<TPanelFieldRule, 9> rules = {{
      {true, false, kPipeLengthRefused},
      {false, false, kPipeDiameterRefused},
      {false, false, kPipeRoughnessRefused},
      {true, true, ""},
      {true, false, kLiquidLevelRefused},
      {true, true, ""},
      {true, true, ""},
      {true, false, kDemandRefused},
      {true, false, kDemandRefused},
  }};
  return rules[static_cast<std::size_t>(field)];
}

// Reads the text twice. The first pass allows zero and negatives, so it only settles whether the
// text is a number; the second applies the field's own limits. That is how "abc" and "0" in a
// diameter get different verdicts: NotANumber for the first, Refused with the field's reason for
// the second. After a refusal Value still holds the number read.
TTypedNumber ReadPanelField(TPanelField field, const std::string& typed) {
  TTypedNumber read;
  bool number = false;
  read.Value = EditToReal(typed, number, true, true);
  // A lone "-" reads as 0 without saying whether it is a number: it is not.
  if (!number || typed == "-") {
    read.Verdict = TFieldVerdict::NotANumber;
    read.Value = 0;
    read.Message = kNumericEntryNotValid;
    return read;
  }
  const TPanelFieldRule& rule = PanelFieldRule(field);
  bool valid = false;
  EditToReal(typed, valid, rule.AllowZero, rule.AllowNegative);
  if (!valid) {
    read.Verdict = TFieldVerdict::Refused;
    read.Message = rule.Refusal;
    return read;
  }
  read.Verdict = TFieldVerdict::Stored;
  return read;
}

TFieldOutcome StorePipeLength(const std::string& typed, TUnit unitOfLength, bool openPipe, TPipe& pipe) {
  const TTypedNumber read = ReadPanelField(TPanelField::PipeLength, typed);
  if (read.Verdict != TFieldVerdict::Stored) return Outcome(read);
  const double length_m = ConvertUnit(unitOfLength, TUnit::unt_m, read.Value);
  // Compared in metres, so the limit is the same whatever unit is displayed; the message converts
  // that limit back to the unit the user typed in.
  if (IsBeyondEntryLengths(length_m)) {
    return Refused("The length of a pipe must be less than " +
                   ConvertAndFormatUnit(TUnit::unt_m, unitOfLength, SmallestLengthNoEntryTakes_m()) + " " +
                   GetUnitDisplayName(unitOfLength) + ".\r\rThe pipe keeps the length it had.");
  }
  // Zero gets past the rule table because whether it is allowed depends on openPipe, which the
  // table does not know. A refused 0 gets the open pipe text, any other refused length the general
  // one.
  if (!IsPipeLengthTaken(length_m, openPipe))
    return Refused(length_m == 0 ? kOpenPipeLengthZeroRefused : kPipeLengthRefused);
  pipe.Length_m = length_m;
  return Stored();
}

TFieldOutcome StorePipeDiameter(const std::string& typed, TUnit unitOfDiameter, TPipe& pipe,
                                const TPipeNominalSizeSet& sizes) {
  const TTypedNumber read = ReadPanelField(TPanelField::PipeDiameter, typed);
  if (read.Verdict != TFieldVerdict::Stored) return Outcome(read);
  const double diameter_m = ConvertUnit(unitOfDiameter, TUnit::unt_m, read.Value);
  // An empty text means the bore is accepted. The check comes before the assignment, so a refused
  // bore leaves both the diameter and its nominal size alone.
  if (std::string refused = PipeBoreRefusal(pipe, diameter_m, BoreEntryInUnit(unitOfDiameter)); !refused.empty())
    return Refused(std::move(refused));
  pipe.InnerDiameter_m = diameter_m;
  // Runs after the new bore is in the pipe, since the call is given only the size tables and the
  // pipe and has no other way to learn the diameter.
  TNetwork::SetNominalPipeSize(sizes, pipe);
  return Stored();
}

TFieldOutcome StorePipeRoughness(const std::string& typed, TUnit unitOfRoughness, TPipe& pipe) {
  const TTypedNumber read = ReadPanelField(TPanelField::PipeRoughness, typed);
  if (read.Verdict != TFieldVerdict::Stored) return Outcome(read);
  pipe.InnerRoughness_m = ConvertUnit(unitOfRoughness, TUnit::unt_m, read.Value);
  return Stored();
}

TFieldOutcome StoreSurfacePressure(const std::string& typed, const TConfigOptions& options, double nodeDensity_kgm3,
                                   double zone1Density_kgm3, bool gasSystem, TNode& node) {
  const TTypedNumber read = ReadPanelField(TPanelField::SurfacePressure, typed);
  if (read.Verdict != TFieldVerdict::Stored) return Outcome(read);
  // Atmosphere and density go along because the display unit may be absolute or a head of liquid,
  // and neither converts to bar gauge without them.
  const double typed_bar_g = ConvertAnyPressureUnit(options.UnitOfSurfacePressure, TUnit::unt_Bar_G, read.Value,
                                                    options.Atmosphere_bar_a, nodeDensity_kgm3);
  // Zero bar absolute expressed as gauge: with an atmosphere of 1.013 bar this is -1.013. It is
  // the floor for the value stored below.
  const double vacuum_bar_g =
      ConvertAnyPressureUnit(TUnit::unt_Bar_A, TUnit::unt_Bar_G, 0, options.Atmosphere_bar_a, zone1Density_kgm3);
  // A pressure the checks before a solve would refuse is not taken, whatever
  // the unit: six digits of atmospheres or of a dense liquid's head go beyond.
  if (IsBeyondEntrySurfacePressure(typed_bar_g)) {
    TFieldOutcome outcome;
    outcome.Verdict = TFieldVerdict::Refused;
    outcome.Message =
        SurfacePressureBeyondEntryText(options.UnitOfSurfacePressure, options.Atmosphere_bar_a, nodeDensity_kgm3);
    return outcome;
  }
  // A gas at a perfect vacuum holds no mass: the vacuum is no value to put
  // in place of the one typed.
  if (gasSystem && IsRefusedForVacuum(typed_bar_g, options.Atmosphere_bar_a, true)) {
    TFieldOutcome outcome;
    outcome.Verdict = TFieldVerdict::Refused;
    outcome.Message = GasPressureAtVacuumEntryText();
    return outcome;
  }
  TFieldOutcome outcome = Stored();
  // The verdict stays Stored although the value was changed. With an atmosphere of 1.013 bar, a
  // typed -2 bar gauge is stored as -1.013, and Message and FieldText tell the panel to say so and
  // show the replaced value in the display unit.
  if (typed_bar_g < vacuum_bar_g) {
    node.Surface_Pressure_Bar_g = vacuum_bar_g;
    outcome.Message = kBelowVacuumMessage;
    outcome.FieldText = ConvertAndFormatPressure(TUnit::unt_Bar_G, options.UnitOfSurfacePressure, vacuum_bar_g,
                                                 options.Atmosphere_bar_a, nodeDensity_kgm3);
  } else {
    node.Surface_Pressure_Bar_g = typed_bar_g;
  }
  return outcome;
}

TFieldOutcome StoreLiquidLevel(const std::string& typed, TUnit unitOfLiquidLevel, bool gasTank, TNode& node) {
  const TTypedNumber read = ReadPanelField(TPanelField::LiquidLevel, typed);
  if (read.Verdict != TFieldVerdict::Stored) return Outcome(read);
  node.LiquidLevel_m = ConvertUnit(unitOfLiquidLevel, TUnit::unt_m, read.Value);
  // Comes after the read, so a negative level is refused for a gas tank too and does not silently
  // become 0.
  if (node.NodeType == TNodeType::Tank && gasTank) node.LiquidLevel_m = 0;
  return Stored();
}

// Serves tanks as well as joints: the rows for TankElevation and JointElevation have the same
// limits, so reading by the joint's row gives the same result.
TFieldOutcome StoreElevation(const std::string& typed, TUnit unitOfElevation, TNode& node) {
  const TTypedNumber read = ReadPanelField(TPanelField::JointElevation, typed);
  if (read.Verdict != TFieldVerdict::Stored) return Outcome(read);
  node.Elevation_m = ConvertUnit(unitOfElevation, TUnit::unt_m, read.Value);
  return Stored();
}

TFieldOutcome StoreDemand(const std::string& typed, TUnit unitOfFlow, bool inFlow, TNode& node) {
  const TTypedNumber read = ReadPanelField(inFlow ? TPanelField::DemandInFlow : TPanelField::DemandOutFlow, typed);
  if (read.Verdict != TFieldVerdict::Stored) return Outcome(read);
  return StoreDemandValue(read.Value, unitOfFlow, inFlow, node);
}

// Takes the value without the field rules, so the caller must already have ruled out negatives, as
// StoreDemand does through ReadPanelField.
TFieldOutcome StoreDemandValue(double typed, TUnit unitOfFlow, bool inFlow, TNode& node) {
  double& own = inFlow ? node.JointSupply_m3s : node.JointDischarge_m3s;
  // Written before the comparison, which reads both demands from the node.
  own = ConvertUnit(unitOfFlow, TUnit::unt_m3_sec, typed);
  TFieldOutcome outcome = Stored();
  // The test for above 0 keeps the ordinary state of no demands, where both are 0, from counting
  // as a clash. When they do clash, the demand just typed is the one zeroed: with an out-flow of 5
  // stored, typing 5 as in-flow leaves in-flow 0 and out-flow 5.
  if (typed > 0 && SameValue(node.JointSupply_m3s, node.JointDischarge_m3s)) {
    own = 0;
    outcome.Message = inFlow ? kEqualDemandsInFlowZeroed : kEqualDemandsOutFlowZeroed;
    outcome.FieldText = "0";
  }
  return outcome;
}

namespace {

// One body serves both overloads: a const pipe makes the deduced return type a pointer to const, a
// plain pipe a writable one. The pointer leads into the pipe itself, so it must not outlive it.
template <class TPipeItem>
auto PipeFieldValue(TPanelField field, TPipeItem& pipe) -> decltype(&pipe.Length_m) {
  switch (field) {
    case TPanelField::PipeLength:
      return &pipe.Length_m;
    case TPanelField::PipeDiameter:
      return &pipe.InnerDiameter_m;
    case TPanelField::PipeRoughness:
      return &pipe.InnerRoughness_m;
    default:
      return nullptr;
  }
}

template <class TNodeItem>
auto NodeFieldValue(TPanelField field, TNodeItem& node) -> decltype(&node.Elevation_m) {
  switch (field) {
    case TPanelField::SurfacePressure:
      return &node.Surface_Pressure_Bar_g;
    case TPanelField::LiquidLevel:
      return &node.LiquidLevel_m;
    // Both elevation fields share one member, so writing through either changes the same value.
    case TPanelField::TankElevation:
    case TPanelField::JointElevation:
      return &node.Elevation_m;
    case TPanelField::DemandInFlow:
      return &node.JointSupply_m3s;
    case TPanelField::DemandOutFlow:
      return &node.JointDischarge_m3s;
    default:
      return nullptr;
  }
}

}  // namespace

double* PanelFieldValue(TPanelField field, TPipe& pipe) { return PipeFieldValue(field, pipe); }
const double* PanelFieldValue(TPanelField field, const TPipe& pipe) { return PipeFieldValue(field, pipe); }
double* PanelFieldValue(TPanelField field, TNode& node) { return NodeFieldValue(field, node); }
const double* PanelFieldValue(TPanelField field, const TNode& node) { return NodeFieldValue(field, node); }

void StoreNodeName(const std::string& typed, TNode& node) { node.SetName(typed); }

void StorePipeName(const std::string& typed, TPipe& pipe) { pipe.SetName(typed); }

// The lines are built from the text already cut, so the stored notes and the returned text agree.
std::string StoreNotes(const std::string& typed, std::size_t capacity, std::vector<std::string>& notes) {
  const std::string kept = CutLinesToCapacity(typed, capacity);
  notes = JoinedTextToLines(kept);
  return kept;
}

// The node is fetched before the entry is looked at, so nodeId must be valid even for an unknown
// entry. Each refusal returns before the first write, so the node never ends up half changed.
TFieldOutcome StoreNodeType(int entry, int nodeId, TNetwork& network) {
  TNode& node = network.GetNode(nodeId);
  switch (entry) {
    case 0:
      if (network.IsNodeAssociatedWithAnyPRV(nodeId)) return Refused(kTankRefusedPRV);
      if (network.IsNodeAssociatedWithAnyBPV(nodeId)) return Refused(kTankRefusedBPV);
      node.NodeType = TNodeType::Tank;
      node.NodeImageIndex = 0;
      ZeroDemands(node);
      return Stored();
    case 1:
      if (network.IsNodeAssociatedWithAnyPRV(nodeId)) return Refused(kEndPressureRefusedPRV);
      if (network.IsNodeAssociatedWithAnyBPV(nodeId)) return Refused(kEndPressureRefusedBPV);
      // An end pressure takes no leaving pipe and at most one arriving: none at all passes, two
      // arriving are refused.
      if (network.GetNumberOfOutFlowPipes(nodeId) > 0 || network.GetNumberOfInFlowPipes(nodeId) > 1)
        return Refused(kEndPressureRefusedSinglePipe);
      ZeroDemands(node);
      node.NodeType = TNodeType::EndPressure;
      node.LiquidLevel_m = 0;
      node.NodeImageIndex = 5;
      return Stored();
    case 2:
      // No pipe check is needed for a joint, and demands and liquid level are left as they stand.
      node.NodeType = TNodeType::Joint;
      node.NodeImageIndex = 0;
      return Stored();
    default:
      // An entry outside the list changes nothing and returns the default verdict, NotANumber.
      return TFieldOutcome{};
  }
}

}  // namespace corvane
