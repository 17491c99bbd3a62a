// The configuration dialog's bulk edits: the default pipe's parts copied onto
// ticked pipes with the checks that keep control valves apart and pumps and
// valves off one pipe, the opening and closing of ticked pipes, and the node
// image, elevation and demands set on ticked nodes. Each returns the log the
// dialog shows.

#include <algorithm>
#include <array>
#include <exception>
#include <string>
#include <vector>

#include "engineering/errors.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "network/item_value_checks.h"
#include "network/network.h"
#include "network/orifice_pipe_rules.h"

namespace corvane {
namespace {

// Indexed by the node type's numeric value in ConfigNodeDescription, so the order has to follow
// TNodeType. The array's size is fixed by kNodeTypeCount: a missing entry would be a null pointer,
// which must not be appended to a string.
constexpr std::array<const char*, kNodeTypeCount> kConfigNodeTypeNames = {"Joint", "Tank", "EndPressure", "NotSet"};

std::string ItemLine(const std::string& description) { return "  " + description; }

// Sections of a check, written in order; an empty one is left out, and each
// after the first is set apart by an empty line and the rule.
class TSectionLog {
 public:
  // The report is held by reference and must outlive this object. What was written before is read
  // from the report itself, so a short-lived TSectionLog can carry on a log that another one
  // began.
  explicit TSectionLog(TConfigCopyReport& report) : report_(report) {}
  // LoggedCount grows by the item lines alone, not by titles, rules or empty lines. Sections of 2
  // lines and 1 line give 7 log entries (title, 2 lines, empty line, rule, title, 1 line) and a
  // LoggedCount of 3.
  void Add(const char* title, const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    if (!report_.Log.empty()) {
      report_.Log.emplace_back();
      report_.Log.push_back(config_copy::SectionRule());
    }
    report_.Log.emplace_back(title);
    report_.Log.insert(report_.Log.end(), lines.begin(), lines.end());
    report_.LoggedCount += static_cast<int>(lines.size());
  }

 private:
  TConfigCopyReport& report_;
};

bool ShareANode(const TNetwork& network, int pipeA, int pipeB) {
  int fromA = -1, toA = -1, fromB = -1, toB = -1;
  network.GetPipeNodes(pipeA, fromA, toA);
  network.GetPipeNodes(pipeB, fromB, toB);
  // The ids start at -1, so a start node that is still negative means there are no ends to
  // compare. Without this test two such pipes would match as -1 == -1 and seem to meet.
  if (fromA < 0 || fromB < 0) return false;
  return fromA == fromB || fromA == toB || toA == fromB || toA == toB;
}

// Another ticked pipe meets this one at a node (and passes the filter).
template <class TFilter>
bool AnotherTickedPipeAdjoins(const TNetwork& network, int pipeId, const std::vector<int>& ticked, TFilter&& filter) {
  for (const int other : ticked) {
    // The id test keeps a pipe from being its own neighbour, even when the list holds it twice.
    // The filter runs before the node lookup, so a pipe it turns down costs no lookup.
    if (other != pipeId && filter(other) && ShareANode(network, pipeId, other)) return true;
  }
  return false;
}

// A flow in one unit converted to another with a zone's fluid; 0 when the
// fluid gives the conversion no meaning (a standard gas flow of a liquid
// without density).
double ConvertDemand(TUnit from, TUnit to, double value, const TFluid& fluid, const TConfigOptions& options) {
  // EGeneralError becomes 0 here so that one node's fluid does not stop a loop over the ticked
  // nodes. Other exceptions pass through to the caller.
  try {
    return ConvertFlowUnit(from, to, value, fluid.density_kgs_m3, fluid.pressure_bar_g, fluid.degrees_K,
                           options.Atmosphere_bar_a, options.GasFlowTemperaturePressureModel);
  } catch (const EGeneralError&) {
    return 0.0;
  }
}

// A mass flow as the standard flow held beside it under the options'
// standard conditions; 0 when the fluid gives the conversion no meaning.
double HeldStandardFlow(double mass_kgs, const TFluid& fluid, const TConfigOptions& options) {
  try {
    return StandardFlowOfMass_SCMH(mass_kgs, fluid.density_kgs_m3, fluid.pressure_bar_g, fluid.degrees_K,
                                   options.Atmosphere_bar_a, options.GasFlowTemperaturePressureModel);
  } catch (const EGeneralError&) {
    return 0.0;
  }
}

TUnit DemandUnit(TFlowType type, const TConfigOptions& options) {
  switch (type) {
    case TFlowType::VolumeFlow:
      return options.UnitOfFlow;
    case TFlowType::GasFlow:
      return options.UnitOfGasFlow;
    case TFlowType::MassFlow:
      // Mass flow leaves the switch for the return after it, which also serves a value outside the
      // three cases, so the function returns a unit on every path.
      break;
  }
  return options.UnitOfMassFlow;
}

}  // namespace

std::string config_copy::SectionRule() { return std::string(152, '-'); }

// The sizes are held in metres and shown in the units of the options passed in, not those of the
// network's own ConfigOptions, so the log matches what the dialog has on screen. Roughness is
// given 6 decimals because it is small: 0.000046 m would lose its digits with fewer.
std::string TNetwork::ConfigPipeDescription(int ThePipeId, const TConfigOptions& TheOptions) const {
  const TPipe& pipe = GetPipe(ThePipeId);
  return pipe.Name + ", " + ConvertAndFormatUnit(unt_m, TheOptions.UnitOfDiameter, pipe.InnerDiameter_m) + " " +
         GetUnitDisplayName(TheOptions.UnitOfDiameter) + ", " +
         ConvertAndFormatUnitDecimals(unt_m, TheOptions.UnitOfRoughness, 6, pipe.InnerRoughness_m) + " " +
         GetUnitDisplayName(TheOptions.UnitOfRoughness) + ", " +
         ConvertAndFormatUnit(unt_m, TheOptions.UnitOfLength, pipe.Length_m) + " " +
         GetUnitDisplayName(TheOptions.UnitOfLength);
}

std::string TNetwork::ConfigNodeDescription(int TheNodeId, const TConfigOptions& TheOptions,
                                            TFlowType TheFlowType) const {
  const TNode& node = GetNode(TheNodeId);
  std::string text = node.Name + ", " + kConfigNodeTypeNames[static_cast<std::size_t>(node.NodeType)] + ", " +
                     ConvertAndFormatUnit(unt_m, TheOptions.UnitOfElevation, node.Elevation_m) + " " +
                     GetUnitDisplayName(TheOptions.UnitOfElevation);
  const TUnit unit = DemandUnit(TheFlowType, TheOptions);
  // Picks, by the flow type asked for, one of the three forms in which a demand is held. Volume
  // and mass flow need only a change of unit; the standard gas flow also needs the fluid of the
  // node's zone.
  const auto flowText = [&](double m3s, double kgs, double scmh) {
    switch (TheFlowType) {
      case TFlowType::VolumeFlow:
        return ConvertAndFormatUnit(unt_m3_sec, unit, m3s);
      case TFlowType::GasFlow:
        // Held under the system's standard conditions, shown under the
        // options': by way of the mass flow where the two differ.
        return FormatValue(
            4, TheOptions.GasFlowTemperaturePressureModel == ConfigOptions.GasFlowTemperaturePressureModel
                   ? ConvertDemand(unt_SCMH, unit, scmh, ZoneFluid(GetNodeFluidZoneIndex(TheNodeId)), TheOptions)
                   : ConvertDemand(unt_kg_sec, unit, kgs, ZoneFluid(GetNodeFluidZoneIndex(TheNodeId)), TheOptions));
      case TFlowType::MassFlow:
        break;
    }
    return ConvertAndFormatUnit(unt_kg_sec, unit, kgs);
  };
  // Whether a demand is shown is decided by its mass flow whichever flow type is displayed. Supply
  // and discharge are tested apart, so a joint may show both, one or neither.
  if (node.JointSupply_kgs > 0) {
    text += ", Demand In=" + flowText(node.JointSupply_m3s, node.JointSupply_kgs, node.JointSupply_SCMH) + " " +
            GetUnitDisplayName(unit);
  }
  if (node.JointDischarge_kgs > 0) {
    text += ", Demand Out=" + flowText(node.JointDischarge_m3s, node.JointDischarge_kgs, node.JointDischarge_SCMH) +
            " " + GetUnitDisplayName(unit);
  }
  return text;
}

// Gives the open pipes by ascending id, then the closed ones by ascending id. Open pipes 7 and 2
// with closed pipes 5 and 1 give 2, 7, 1, 5. Both link arrays are counted from 1, so the loops run
// up to and including the count.
std::vector<int> TNetwork::ConfigPipeListIds() const {
  std::vector<int> open;
  std::vector<int> closed;
  for (int i = 1; i <= NodeLinksCount; ++i) open.push_back(NodeLinks[i].PipeId);
  for (int i = 1; i <= NodeLinksClosedPipeCount; ++i) closed.push_back(NodeLinksClosedPipe[i].PipeId);
  // The two lists are sorted before they are joined; sorting the joined list would mix closed
  // pipes in among the open ones.
  std::sort(open.begin(), open.end());
  std::sort(closed.begin(), closed.end());
  open.insert(open.end(), closed.begin(), closed.end());
  return open;
}

// ---- Checks ----

TConfigCopyReport TNetwork::CheckCopyControlValveToPipes(const TPipe& TheDefaultPipe,
                                                         const std::vector<int>& TickedPipeIds,
                                                         const TConfigOptions& TheOptions) const {
  TConfigCopyReport report;
  // Copying from a default pipe without a valve takes valves away, so no valve can end up next to
  // another and there is nothing to check.
  if (TheDefaultPipe.FlowControlCount == 0) return report;
  std::vector<std::string> adjoining;
  std::vector<std::string> notAllowed;
  std::vector<std::string> pumps;
  for (const int id : TickedPipeIds) {
    const TPipe& pipe = GetPipe(id);
    // A pipe that already has a valve skips the first two branches, as the copy adds no further
    // valve to it. A pipe lands in one list at most: one with a pump but no valve is listed under
    // pumps only if adding a valve is allowed and no ticked pipe adjoins it.
    const bool noValve = pipe.FlowControlCount == 0;
    const bool allowed = IsPipeOkToAddFlowControl(id);
    const std::string line = ItemLine(ConfigPipeDescription(id, TheOptions));
    // IsPipeOkToAddFlowControl judges the network before the copy and is not told of the valves
    // about to be added. The second test covers those: the copy puts a valve on each ticked pipe,
    // so any ticked neighbour counts and the filter accepts all.
    if (noValve && allowed && AnotherTickedPipeAdjoins(*this, id, TickedPipeIds, [](int) { return true; })) {
      adjoining.push_back(line);
    } else if (noValve && !allowed) {
      notAllowed.push_back(line);
    } else if (pipe.PumpCount > 0) {
      pumps.push_back(line);
    }
  }
  TSectionLog log(report);
  log.Add(config_copy::kAdjoiningValvesSection, adjoining);
  log.Add(config_copy::kValveNotAllowedSection, notAllowed);
  log.Add(config_copy::kPumpRemovedByValveSection, pumps);
  return report;
}

TConfigCopyReport TNetwork::CheckCopyPumpToPipes(const TPipe& TheDefaultPipe, const std::vector<int>& TickedPipeIds,
                                                 const TConfigOptions& TheOptions) const {
  TConfigCopyReport report;
  if (TheDefaultPipe.PumpCount == 0) return report;
  std::vector<std::string> valves;
  for (const int id : TickedPipeIds) {
    // The pump copy sets FlowControlCount to 0 on its target, so a ticked pipe listed here is one
    // that would lose its valve.
    if (GetPipe(id).FlowControlCount > 0) valves.push_back(ItemLine(ConfigPipeDescription(id, TheOptions)));
  }
  TSectionLog(report).Add(config_copy::kValveRemovedByPumpSection, valves);
  return report;
}

TConfigCopyReport TNetwork::CheckCopyAllPipeDataToPipes(const TPipe& TheDefaultPipe,
                                                        const std::vector<int>& TickedPipeIds,
                                                        const TConfigOptions& TheOptions) const {
  TConfigCopyReport report = CheckCopyControlValveToPipes(TheDefaultPipe, TickedPipeIds, TheOptions);
  const TConfigCopyReport pump = CheckCopyPumpToPipes(TheDefaultPipe, TickedPipeIds, TheOptions);
  // The pump log holds one section, so its first entry is the title and the rest are lines. The
  // title is dropped with begin() + 1 because Add writes it again, and Add also brings LoggedCount
  // up to date. The empty test keeps begin() + 1 within the log.
  if (!pump.Log.empty()) {
    // The pump check's one section, set apart like the sections before it.
    TSectionLog(report).Add(config_copy::kValveRemovedByPumpSection,
                            std::vector<std::string>(pump.Log.begin() + 1, pump.Log.end()));
  }
  return report;
}

TConfigCopyReport TNetwork::CheckOpenPipes(const std::vector<int>& TickedPipeIds,
                                           const TConfigOptions& TheOptions) const {
  TConfigCopyReport report;
  std::vector<std::string> lines;
  // A pipe its length keeps closed neither opens nor meets another's valve.
  const auto opens = [this](int id) { return IsPipeClosed(id) && PipeOpeningLengthObjection(*this, id).empty(); };
  // Only pipes that would open in this same step count as neighbours here. If closed pipes 3 and 4
  // share a node, both hold valves and both are ticked, each finds the other and both are listed.
  const auto closedWithValve = [&](int id) { return opens(id) && GetPipe(id).FlowControlCount > 0; };
  for (const int id : TickedPipeIds) {
    if (!opens(id)) continue;
    const std::string line = ItemLine(ConfigPipeDescription(id, TheOptions));
    // This asks about the network as it stands, while the next test asks about ticked pipes
    // opening along with this one. The two are independent, so a pipe that meets both conditions
    // gets a line for each.
    if (!IsPipeOkToOpen_AdjacentFlowControlCheck(id)) lines.push_back(line);
    if (GetPipe(id).FlowControlCount > 0 && AnotherTickedPipeAdjoins(*this, id, TickedPipeIds, closedWithValve)) {
      lines.push_back(line);
    }
  }
  TSectionLog(report).Add(config_copy::kCannotOpenSection, lines);
  return report;
}

// Returns the refusal for the first ticked pipe that would not fit, or an empty string when the
// copy may go ahead. It changes nothing, so it has to be called before CopyDefaultPipeToPipes,
// which does not repeat the test.
std::string TNetwork::CheckCopyKeepsOrificesFitting(TPipeCopyPart ThePart, const TPipe& TheDefaultPipe,
                                                    const std::vector<int>& TickedPipeIds,
                                                    const TConfigOptions& TheOptions) const {
  const TPipe& from = TheDefaultPipe;
  for (const int id : TickedPipeIds) {
    const TPipe& pipe = GetPipe(id);
    std::string misfit;
    switch (ThePart) {
      case TPipeCopyPart::InternalDiameter:
      case TPipeCopyPart::InternalAndOuter:
        // The bore is what changes here, so the new bore is tried against the component the ticked
        // pipe already has. In the component case below it is the other way round: the new
        // component against the pipe's own bore.
        misfit = PipeBoreRefusal(pipe, from.InnerDiameter_m, BoreEntryInUnit(TheOptions.UnitOfDiameter));
        break;
      case TPipeCopyPart::Component:
        // A pipe without a component takes the copy into the calculation;
        // one with a component keeps its own choice.
        if (from.ComponentPressureCount > 0 && (pipe.ComponentPressureCount == 0 || pipe.ComponentPressureUseInCalc))
          misfit = ComponentInPipeRefusal(*from.ComponentPressure, pipe.InnerDiameter_m);
        break;
      case TPipeCopyPart::AllPipeData:
        // Bore and component both come from the default pipe, so the outcome does not depend on
        // the ticked pipe; a misfit is reported with the first ticked pipe's id.
        if (from.ComponentPressureCount > 0 && from.ComponentPressureUseInCalc)
          misfit = ComponentInPipeRefusal(*from.ComponentPressure, from.InnerDiameter_m);
        break;
      // The remaining parts change neither the bore nor the component, so they cannot cause a
      // misfit.
      default:
        break;
    }
    if (!misfit.empty()) {
      // The name is put between commas only when there is one: id 12 named Main reads "pipe 12,
      // Main, with an orifice", and without a name "pipe 12 with an orifice".
      return "The copy would leave pipe " + std::to_string(id) + (pipe.Name.empty() ? "" : ", " + pipe.Name + ",") +
             " with an orifice that does not fit it, which the calculation refuses. Nothing has been copied.\r\r" +
             misfit;
    }
  }
  return {};
}

// Looks at the default pipe's pump alone, since the same pump goes onto each ticked pipe. An empty
// result means no objection; pumps other than fixed speed ones are not tested here.
std::string TNetwork::CheckCopyKeepsPumpRanges(TPipeCopyPart ThePart, const TPipe& TheDefaultPipe) {
  if (ThePart != TPipeCopyPart::Pump && ThePart != TPipeCopyPart::AllPipeData) return {};
  if (TheDefaultPipe.PumpCount <= 0) return {};
  const TPump& pump = *TheDefaultPipe.Pump;
  if (pump.PumpType != TPumpType::PumpFixedSpeed) return {};
  const std::string refused = PumpRangeRefusal(pump);
  if (refused.empty()) return {};
  return "The default pipe's pump, " + pump.Name +
         ", cannot be copied: the pump data dialog does not save a pump with its speed and impeller data, and the "
         "calculation refuses it. Nothing has been copied.\r\r" +
         refused;
}

// ---- Copies onto pipes ----

TConfigCopyReport TNetwork::CopyDefaultPipeToPipes(TPipeCopyPart ThePart, const TPipe& TheDefaultPipe,
                                                   const std::vector<int>& TickedPipeIds,
                                                   const TConfigOptions* EnteredUnder) {
  // Copies without running any of the checks above, so the caller must have run them and settled
  // their outcome first. A part the default pipe does not have is removed from the ticked pipes.
  TConfigCopyReport report;
  const TPipe& from = TheDefaultPipe;
  // These are the parts that can bring a set flow with them; the others need no re-expression
  // after the copy.
  const bool setFlows = ThePart == TPipeCopyPart::ControlValve || ThePart == TPipeCopyPart::Component ||
                        ThePart == TPipeCopyPart::AllPipeData;
  for (const int id : TickedPipeIds) {
    TPipe& pipe = GetPipe(id);
    switch (ThePart) {
      case TPipeCopyPart::Length:
        pipe.Length_m = from.Length_m;
        break;
      case TPipeCopyPart::InternalDiameter:
        pipe.InnerDiameter_m = from.InnerDiameter_m;
        break;
      case TPipeCopyPart::InternalAndOuter:
        pipe.InnerDiameter_m = from.InnerDiameter_m;
        pipe.NominalDiameterMetric = from.NominalDiameterMetric;
        pipe.NominalDiameterMetricString = from.NominalDiameterMetricString;
        pipe.NominalDiameterImperialString = from.NominalDiameterImperialString;
        pipe.OuterDiameter_m = from.OuterDiameter_m;
        pipe.WallThickness_m = from.WallThickness_m;
        pipe.WeightPerMetre_kg = from.WeightPerMetre_kg;
        break;
      case TPipeCopyPart::Roughness:
        pipe.InnerRoughness_m = from.InnerRoughness_m;
        break;
      case TPipeCopyPart::MaterialData:
        pipe.InnerRoughness_m = from.InnerRoughness_m;
        pipe.Material = from.Material;
        pipe.ScheduleClass = from.ScheduleClass;
        pipe.PipeDataFilename = from.PipeDataFilename;
        break;
      case TPipeCopyPart::ColorAndStyle:
        pipe.LineColor = from.LineColor;
        pipe.LineWidth = from.LineWidth;
        break;
      case TPipeCopyPart::Fittings:
        // The count has to be read before the set is cleared, or it could no longer tell whether
        // the pipe had fittings. A pipe without any gets its new fittings used in the calculation;
        // one that had some keeps its own choice.
        if (pipe.GetFittingCount() == 0) pipe.FittingsUseInCalc = true;
        pipe.FittingSet.Clear();
        pipe.FittingSet.CopyFittingSet(from.FittingSet);
        pipe.FittingsPositionPercentageAlongPipe = from.FittingsPositionPercentageAlongPipe;
        break;
      case TPipeCopyPart::Component:
        if (from.ComponentPressureCount == 0) {
          pipe.ComponentPressure.Release();
          pipe.ComponentPressureCount = 0;
        } else {
          pipe.ComponentPressure->CopyComponentPressure(*from.ComponentPressure);
          pipe.ComponentPressurePositionPercentageAlongPipe = from.ComponentPressurePositionPercentageAlongPipe;
          // Tested before the count becomes 1 on the next line. In the other order the test would
          // never hold, and a first component would not be switched on.
          if (pipe.ComponentPressureCount == 0) pipe.ComponentPressureUseInCalc = true;
          pipe.ComponentPressureCount = 1;
        }
        break;
      case TPipeCopyPart::ControlValve:
        if (from.FlowControlCount == 0) {
          pipe.FlowControl.Clear();
          pipe.FlowControlCount = 0;
        } else {
          // A pipe holds a valve or a pump, not both, so the pump gives way here as the valve does
          // in the pump case. Only the count is cleared; the pump's own data is not released.
          pipe.PumpCount = 0;
          if (pipe.FlowControlCount == 0) pipe.FlowControlUseInCalc = true;
          pipe.FlowControl.CopyFlowControl(from.FlowControl);
          pipe.FlowControlPositionPercentageAlongPipe = from.FlowControlPositionPercentageAlongPipe;
          pipe.FlowControlCount = 1;
        }
        break;
      case TPipeCopyPart::Pump:
        if (from.PumpCount == 0) {
          pipe.Pump.Release();
          pipe.PumpCount = 0;
        } else {
          pipe.FlowControlCount = 0;
          pipe.PumpPositionPercentageAlongPipe = from.PumpPositionPercentageAlongPipe;
          if (pipe.PumpCount == 0) pipe.PumpUseInCalc = true;
          pipe.PumpCount = 1;
          pipe.Pump->CopyPump(*from.Pump);
          try {
            // The curves are worked out for the density of the receiving pipe's zone, so the same
            // pump may get different curves on pipes in different zones.
            pipe.Pump->calcPumpCurves(ZoneFluid(pipe.FluidZoneIndex).density_kgs_m3);
          } catch (const std::exception&) {
            // The pump stays on the pipe and the loop goes on. The flag covers the whole copy and
            // does not tell which pipe failed.
            report.PumpCurvesFailed = true;
          }
        }
        break;
      case TPipeCopyPart::AllPipeData: {
        // The name and the fluid zone belong to the ticked pipe, so they are set aside before Copy
        // and put back after it. Without this the pipes would take on the default pipe's name and
        // zone.
        const std::string name = pipe.Name;
        const int zone = pipe.FluidZoneIndex;
        pipe.Copy(from);
        pipe.SetName(name);
        pipe.FluidZoneIndex = zone;
        pipe.Selected = true;
        break;
      }
    }
    // The set flows copied are held under the system's standard conditions.
    if (setFlows && EnteredUnder != nullptr)
      ReexpressPipeGasFlowsFrom(id, EnteredUnder->GasFlowTemperaturePressureModel);
    ++report.ChangedCount;
  }
  return report;
}

TConfigCopyReport TNetwork::OpenPipes(const std::vector<int>& TickedPipeIds, const TConfigOptions& TheOptions) {
  TConfigCopyReport report;
  std::vector<std::string> keptClosed;
  for (const int id : TickedPipeIds) {
    // Pipes already open are passed over without being counted or logged. With pipe 1 open, pipe 2
    // closed and pipe 3 closed with a length objection, ChangedCount and LoggedCount both end at
    // 1.
    if (!IsPipeClosed(id)) continue;
    if (const std::string objection = PipeOpeningLengthObjection(*this, id); !objection.empty()) {
      keptClosed.push_back(ItemLine(ConfigPipeDescription(id, TheOptions)) + ": " + objection + ".");
      continue;
    }
    // The valve test of CheckOpenPipes is not repeated here; only the length objection holds a
    // pipe back, so the caller must act on that check beforehand.
    RestoreNodeLinkForClosedPipe(id);
    ++report.ChangedCount;
  }
  TSectionLog(report).Add(config_copy::kOpenLengthSection, keptClosed);
  return report;
}

TConfigCopyReport TNetwork::ClosePipes(const std::vector<int>& TickedPipeIds, const TConfigOptions& TheOptions) {
  TConfigCopyReport report;
  std::vector<std::string> closed;
  for (const int id : TickedPipeIds) {
    // Unlike OpenPipes, which passes over pipes already in the wanted state, this logs them.
    // Skipping them also keeps a closed pipe from being put through the removal of its link a
    // second time.
    if (IsPipeClosed(id)) {
      closed.push_back(ItemLine(ConfigPipeDescription(id, TheOptions)));
      continue;
    }
    RemoveNodeLinkAddClosedPipeLink(id);
    ++report.ChangedCount;
  }
  TSectionLog(report).Add(config_copy::kAlreadyClosedLine, closed);
  return report;
}

// ---- Copies onto nodes ----

TConfigCopyReport TNetwork::CopyToNodes(TNodeCopyPart ThePart, int TheImageIndex, double TheElevation_m,
                                        const std::vector<int>& TickedNodeIds, const TConfigOptions& TheOptions) {
  TConfigCopyReport report;
  std::vector<std::string> logged;
  for (const int id : TickedNodeIds) {
    TNode& node = GetNode(id);
    // The part is tested by exclusion: Image leaves out the elevation, Elevation leaves out the
    // image, and any other part sets both.
    if (ThePart != TNodeCopyPart::Image) node.Elevation_m = TheElevation_m;
    if (ThePart != TNodeCopyPart::Elevation) {
      if (node.NodeType == TNodeType::Joint) {
        node.NodeImageIndex = TheImageIndex;
      } else {
        // The image is for joints only. When both are being set, the elevation has been written by
        // now, so the logged line shows the new one, though the node is not counted as changed.
        logged.push_back(ItemLine(ConfigNodeDescription(id, TheOptions, TFlowType::MassFlow)));
        continue;
      }
    }
    ++report.ChangedCount;
  }
  TSectionLog(report).Add(config_copy::kNodeImageLine, logged);
  return report;
}

TConfigCopyReport TNetwork::SetJointDemands(bool InFlow, TFlowType TheFlowType, double TheValue,
                                            const std::vector<int>& TickedNodeIds, const TConfigOptions& TheOptions) {
  TConfigCopyReport report;
  std::vector<std::string> logged;
  const TUnit unit = DemandUnit(TheFlowType, TheOptions);
  for (const int id : TickedNodeIds) {
    TNode& node = GetNode(id);
    if (node.NodeType != TNodeType::Joint) {
      logged.push_back(ItemLine(ConfigNodeDescription(id, TheOptions, TheFlowType)));
      continue;
    }
    // The fluid is looked up for each joint, so one entered value may be held as different flows
    // in different zones. An entry of 3.6 m3/h in a liquid zone of 1000 kg/m3 is held as 0.001
    // m3/s and 1 kg/s.
    const TFluid& fluid = ZoneFluid(GetNodeFluidZoneIndex(id));
    // A conversion that has no meaning for the fluid gives 0, which is stored like any other
    // result, and the joint still counts as changed.
    const double m3s = ConvertDemand(unit, unt_m3_sec, TheValue, fluid, TheOptions);
    const double kgs = ConvertDemand(unit, unt_kg_sec, TheValue, fluid, TheOptions);
    // The standard flow is held under the system's own standard conditions,
    // which the dialog's may differ from until its OK: as the same mass flow.
    const double scmh = TheOptions.GasFlowTemperaturePressureModel == ConfigOptions.GasFlowTemperaturePressureModel
                            ? ConvertDemand(unit, unt_SCMH, TheValue, fluid, TheOptions)
                            : HeldStandardFlow(kgs, fluid, ConfigOptions);
    // The node has one flow type for supply and discharge together, so setting either side changes
    // it for both. The three amounts below are written on the chosen side only.
    node.JointDemandUseFlowType = TheFlowType;
    (InFlow ? node.JointSupply_m3s : node.JointDischarge_m3s) = m3s;
    (InFlow ? node.JointSupply_kgs : node.JointDischarge_kgs) = kgs;
    (InFlow ? node.JointSupply_SCMH : node.JointDischarge_SCMH) = scmh;
    // One joint in a gas zone is enough to raise this for the whole report; it is never lowered
    // again within the call.
    if (TheFlowType == TFlowType::VolumeFlow && fluid.FluidIsGas) report.GasVolumeDemandSet = true;
    ++report.ChangedCount;
  }
  TSectionLog(report).Add(config_copy::kNodeDemandLine, logged);
  return report;
}

// The three held forms of a demand are scaled by the same factor, so they stay in step without any
// conversion or fluid: 2 kg/s with 0.002 m3/s times 1.5 gives 3 kg/s with 0.003 m3/s. The node's
// flow type is left alone.
TConfigCopyReport TNetwork::MultiplyJointDemands(bool InFlow, double TheFactor, const std::vector<int>& TickedNodeIds,
                                                 const TConfigOptions& TheOptions) {
  TConfigCopyReport report;
  std::vector<std::string> logged;
  for (const int id : TickedNodeIds) {
    TNode& node = GetNode(id);
    if (node.NodeType != TNodeType::Joint) {
      logged.push_back(ItemLine(ConfigNodeDescription(id, TheOptions, TFlowType::MassFlow)));
      continue;
    }
    (InFlow ? node.JointSupply_m3s : node.JointDischarge_m3s) *= TheFactor;
    (InFlow ? node.JointSupply_kgs : node.JointDischarge_kgs) *= TheFactor;
    (InFlow ? node.JointSupply_SCMH : node.JointDischarge_SCMH) *= TheFactor;
    // Counts the joints handled, not the values that moved: a joint with no demand stays at 0 and
    // is still counted.
    ++report.ChangedCount;
  }
  TSectionLog(report).Add(config_copy::kNodeDemandLine, logged);
  return report;
}

}  // namespace corvane
