/*
 * Runs the checks that field_sweep makes in process on one case: saving a state and reading it
 * back, looking for impossible results in a solved network, and passing defaults and report
 * options files through their readers. Findings come back as an outcome with a one-line text, or
 * as a string whose emptiness means that nothing was found. The network checks walk the table of
 * open pipes, so a closed pipe joins nothing and brings no fluid zone into use. The defaults case
 * uses the save check too, on a system drawn with the defaults. The independent check changes the
 * network it is given, so it needs a copy.
 */
#include "field_sweep_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <numeric>
#include <set>
#include <utility>
#include <vector>

#include "engineering/binary_stream.h"
#include "engineering/liquid_flow.h"
#include "field_sweep_map.h"
#include "network/batch_prompt.h"
#include "network/calculate_command.h"
#include "network/network_file_texts.h"
#include "network/report_options.h"
#include "support/solution_check.h"

namespace corvane::sweep {
namespace {

namespace fs = std::filesystem;

// A shown viscosity this far from the one worked out from the others is one
// the solve did not use (the fluid tables' rounding stays well inside it).
constexpr double kViscosityDisagreement = 0.05;

// Six significant digits, so 0.0012345678 is shown as 0.00123457; 40 characters hold the longest
// text this format gives.
std::string Number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// Read in binary mode so that no byte is translated. A file that does not open gives an empty
// vector rather than an error, which a comparison then shows as a difference at byte 0.
std::vector<std::uint8_t> BytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string LastMessage(const TBatchPrompt& prompt) {
  return prompt.Records().empty() ? std::string() : prompt.Records().back().Text;
}

// Joins the lines of a message with " / ", so that a finding stays on one line of the report.
std::string OneLineOf(const std::string& text) {
  std::string line;
  for (const std::string& part : TBatchPrompt::TextLines(text)) line += (line.empty() ? "" : " / ") + part;
  return line;
}

// Reads a system file as File Open does; empty when it reads, else why not.
std::string ReadSystem(TNetwork& network, const fs::path& file) {
  TBatchPrompt prompt;
  std::string error;
  try {
    if (network.LoadSystemFile(file, prompt, &error)) return std::string();
  } catch (const std::exception& e) {
    return std::string("an error escaped the read: ") + e.what();
  }
  // The reader's own error text is preferred; the last message put to the prompt serves only when
  // that text is empty.
  const std::string why = error.empty() ? LastMessage(prompt) : error;
  // Callers take an empty string as success, so a refusal that gave no text still needs words
  // here.
  return why.empty() ? "refused without a message" : OneLineOf(why);
}

// Where two savings of one system first differ, by the map of the second.
std::string FirstDifference(TNetwork& network, const std::vector<std::uint8_t>& first,
                            const std::vector<std::uint8_t>& second) {
  // When one saving is the beginning of the other, this stops at the length of the shorter one.
  std::size_t at = 0;
  while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
  std::string where = "byte " + std::to_string(at);
  TFileMap map;
  std::string error;
  if (MapSystemFile(network, map, error)) {
    for (const TFileField& field : map.Fields) {
      // No break: each field that starts at or before the byte replaces the one before, so with
      // fields in file order the last such field is kept. With offsets 0, 8 and 16, byte 11 is
      // reported in the field at 8. If no map can be made, the bare byte number stays.
      if (field.Offset <= at) where = field.Record + " " + field.Field + " (byte " + std::to_string(at) + ")";
    }
  }
  return where;
}

// The same demand may be held by volume, by mass or as gas, so a nonzero value in one of the six
// fields is enough.
bool HasDemand(const TNode& node) {
  for (const double flow : {node.JointDischarge_m3s, node.JointSupply_m3s, node.JointDischarge_kgs,
                            node.JointSupply_kgs, node.JointDischarge_SCMH, node.JointSupply_SCMH}) {
    if (flow != 0) return true;
  }
  return false;
}

// Finds the node that stands for the whole connected group of id. The parent table must start with
// each node as its own parent, since that is what ends the loop.
int Root(std::vector<int>& parent, int id) {
  while (parent[static_cast<std::size_t>(id)] != id) {
    // Points the node at its grandparent on the way up, which shortens later searches. With 5
    // under 3 and 3 under 1, a search from 5 puts 5 directly under 1 and returns 1.
    parent[static_cast<std::size_t>(id)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(id)])];
    id = parent[static_cast<std::size_t>(id)];
  }
  return id;
}

std::string NodeNamed(const TNetwork& network, int id) {
  return "Node " + std::to_string(id) + " (" + network.GetNode(id).Name + ")";
}

// Groups the nodes that open pipes connect, marks the groups holding a tank or an end pressure,
// then returns the first joint with a demand or supply outside those groups.
std::string DemandNoPipeCarries(const TNetwork& network) {
  // Indexed directly by node id, hence one entry more than the highest id.
  std::vector<int> parent(static_cast<std::size_t>(kMaxNodeIds) + 1);
  std::iota(parent.begin(), parent.end(), 0);
  for (int k = 1; k <= network.pNodeLinksCount(); ++k) {
    const TNodeLink link = network.GetNodeLink(k);
    // Joins the two groups by their roots, not by the nodes themselves, so that everything already
    // under either root moves together. For two nodes of one group it sets a root to itself, which
    // changes nothing.
    parent[static_cast<std::size_t>(Root(parent, link.FromNodeId))] = Root(parent, link.ToNodeId);
  }
  std::set<int> referenced;
  // Roots are collected only after every open pipe has been joined, because a root found earlier
  // could since have been put under another.
  for (int id = network.GetNextNodeId(0); id > 0; id = network.GetNextNodeId(id)) {
    const TNodeType type = network.GetNode(id).NodeType;
    if (type == TNodeType::Tank || type == TNodeType::EndPressure) referenced.insert(Root(parent, id));
  }
  for (int id = network.GetNextNodeId(0); id > 0; id = network.GetNextNodeId(id)) {
    const TNode& node = network.GetNode(id);
    if (node.NodeType != TNodeType::Joint || !HasDemand(node)) continue;
    if (referenced.count(Root(parent, id)) > 0) continue;
    return NodeNamed(network, id) + " has a demand or supply (" + Number(node.JointDischarge_kgs) + " kg/s out, " +
           Number(node.JointSupply_kgs) + " kg/s in) that no open pipe joins to a tank or an end pressure";
  }
  return std::string();
}

std::string ViscosityNotUsed(const TNetwork& network) {
  std::set<int> zones;
  for (int k = 1; k <= network.pNodeLinksCount(); ++k) {
    const int zone = network.GetPipe(network.GetNodeLink(k).PipeId).FluidZoneIndex;
    // A zone index outside the zones in use is passed over, so ZoneFluid below is asked only for
    // zones from 1 to the count.
    if (zone >= 1 && zone <= network.FluidZonesCount) zones.insert(zone);
  }
  for (const int zone : zones) {
    const TFluid& fluid = network.ZoneFluid(zone);
    const std::string named = "Fluid zone " + std::to_string(zone) + " (" + fluid.name + ")";
    // Centipoise over kg/m3 times 1000 gives centistokes: 1 cP at 1000 kg/m3 is 1 cSt, and 8 cP at
    // 800 kg/m3 is 10 cSt.
    const double derived = fluid.centipoise / fluid.density_kgs_m3 * 1000.0;
    // Written as a negation so that NaN is caught along with infinity from a zero density, and
    // zero or negative results.
    if (!(std::isfinite(derived) && derived > 0)) {
      return named + " shows " + Number(fluid.centistokes) + " cSt, but its " + Number(fluid.centipoise) + " cP at " +
             Number(fluid.density_kgs_m3) + " kg/m3 give no viscosity";
    }
    // The tolerance is relative to the derived value: at 10 cSt a shown value may differ by up to
    // 0.5 cSt.
    if (std::fabs(fluid.centistokes - derived) > kViscosityDisagreement * derived) {
      return named + " shows " + Number(fluid.centistokes) + " cSt; the solve used " + Number(fluid.centipoise) +
             " cP at " + Number(fluid.density_kgs_m3) + " kg/m3, which is " + Number(derived) + " cSt";
    }
  }
  return std::string();
}

// The defaults reader's message that names no field: its words alone.
bool IsBareDefaultsMessage(const std::string& text) {
  // Both texts are compared as lists of lines, so a message with one word more, such as a field's
  // name, does not match.
  return TBatchPrompt::TextLines(text) == TBatchPrompt::TextLines(kDefaultsFileReadError);
}

}  // namespace

// Stops at the first step that fails, in the order save, read, compare. After a refused save or
// read, ReadBack is left untouched.
TSaveFinding SaveAndReadBack(TNetwork& Network, const fs::path& File, const std::string& When,
                             std::unique_ptr<TNetwork>* ReadBack) {
  TSaveFinding finding;
  std::string error;
  bool saved = false;
  try {
    saved = Network.SaveSystemFile(File, &error);
  } catch (const std::exception& e) {
    error = std::string("an error escaped the save: ") + e.what();
  }
  // Reached with saved still false when the save threw, so an escaped error and a plain refusal
  // give the same outcome and differ only in the detail.
  if (!saved) {
    finding.Fault = true;
    finding.Outcome = TOutcome::SaveRefused;
    finding.Detail = "the state " + When + " is not saved: " + OneLineOf(error);
    return finding;
  }
  auto read = std::make_unique<TNetwork>();
  const std::string refusal = ReadSystem(*read, File);
  if (!refusal.empty()) {
    finding.Fault = true;
    finding.Outcome = TOutcome::SavedFileRefused;
    finding.Detail = "the state " + When + ", saved, is refused at read: " + refusal;
    return finding;
  }
  const std::vector<std::uint8_t> first = BytesOf(File);
  // The second saving goes to memory, so File keeps the first one for whoever uses it next.
  TBinaryWriter again;
  read->Save(again);
  if (again.Bytes() != first) {
    finding.Fault = true;
    finding.Outcome = TOutcome::SavedFileChanged;
    finding.Detail = "the state " + When + ", saved and read back, saves differently from " +
                     FirstDifference(*read, first, again.Bytes());
  }
  // Handed over even when the bytes differ, since the network was still read.
  if (ReadBack != nullptr) *ReadBack = std::move(read);
  return finding;
}

// Reports one finding at most; the viscosities are looked at only when no demand is cut off.
std::string SolvedNonsense(const TNetwork& Network) {
  std::string nonsense = DemandNoPipeCarries(Network);
  if (nonsense.empty()) nonsense = ViscosityNotUsed(Network);
  return nonsense;
}

bool IndependentCheckApplies(const TNetwork& Network) {
  if (!Network.IsAllLiquidSystem()) return false;
  // With no open pipe the loop finds nothing against the check, and a liquid system passes.
  for (int k = 1; k <= Network.pNodeLinksCount(); ++k) {
    if (Network.GetPipe(Network.GetNodeLink(k).PipeId).FluidZoneIndex != 1) return false;
  }
  return true;
}

// Works in two stages: it first rewrites the copy into terms that CheckSolution can judge, then
// compares the residuals with the tolerances. The preparation must come first, as the later steps
// adjust what it worked out.
std::string IndependentCheckFailure(TNetwork& Copy, double Flow_kgs) {
  // What the checks before a solve work out and a file does not hold: the
  // equivalent mass flows and the orifices' loss coefficients. An orifice's
  // coefficient is worked out from the bores the file keeps, those of its
  // pipe and the pipe after it when the solve ran: a pipe the solve turned
  // round to show its flow positive now ends at another node, whose pipes
  // the checks before the next solve would take for the orifice's.
  PrepareNetworkForCalculate(Copy);
  for (int k = 1; k <= Copy.pNodeLinksCount(); ++k) {
    TPipe& pipe = Copy.GetPipe(Copy.GetNodeLink(k).PipeId);
    if (!pipe.IsComponentPressureInCalc() ||
        std::as_const(pipe).ComponentPressure->PressureType != TPressureType::ComponentPressureOrifice) {
      continue;
    }
    TOrifice& orifice = pipe.ComponentPressure->Orifice;
    // Passes back the two bores the orifice already holds, so only the coefficient is worked out
    // anew.
    orifice.UpdatePipeInfoAndCalculateK0(orifice.PipeD1_m, orifice.PipeD2_m);
  }
  // A pipe that prevents backflow and carries nothing is shut, as a check
  // valve: it holds whatever its ends differ by.
  std::vector<int> shut;
  // The ids are gathered before any pipe is closed, because closing takes pipes out of the open
  // pipe table that this loop walks.
  for (int k = 1; k <= Copy.pNodeLinksCount(); ++k) {
    const TPipe& pipe = Copy.GetPipe(Copy.GetNodeLink(k).PipeId);
    if (pipe.PreventBackflow && pipe.FlowUncompressed_m3s == 0) shut.push_back(Copy.GetNodeLink(k).PipeId);
  }
  for (const int pipe : shut) Copy.RemoveNodeLinkAddClosedPipeLink(pipe);
  // A pump of fixed flow gives whatever head its flow takes: an FCV at its
  // flow that may add head, whose setting the check holds it to.
  for (int k = 1; k <= Copy.pNodeLinksCount(); ++k) {
    TPipe& pipe = Copy.GetPipe(Copy.GetNodeLink(k).PipeId);
    const bool fixedFlow = pipe.PumpCount > 0 && pipe.PumpUseInCalc && pipe.Pump->PumpType == TPumpType::PumpFixedFlow;
    // A pipe with a flow control already in use keeps it, as the conversion would overwrite that
    // control's type and setting.
    if (!fixedFlow || (pipe.FlowControlCount > 0 && pipe.FlowControlUseInCalc)) continue;
    const double flow_m3s = pipe.Pump->SetFlowRate_m3s;
    // The pump is taken out of the count so that the pipe is judged by its FCV setting alone.
    pipe.PumpCount = 0;
    pipe.FlowControlCount = 1;
    pipe.FlowControlUseInCalc = true;
    pipe.FlowControl.ControlType = TControlType::FCV;
    pipe.FlowControl.FlowControl_m3s = flow_m3s;
  }
  // An end pressure's liquid level adds to its set pressure, as in the solve.
  for (int id = Copy.GetNextNodeId(0); id > 0; id = Copy.GetNextNodeId(id)) {
    TNode& node = Copy.GetNode(id);
    if (node.NodeType != TNodeType::EndPressure || node.LiquidLevel_m == 0) continue;
    // Density times gravity times height gives pascals, and 1e5 turns them into bar: 2 m of liquid
    // at 1000 kg/m3 adds about 0.196 bar. The level is then set to zero so that it is not counted
    // twice.
    node.Surface_Pressure_Bar_g += node.LiquidLevel_m * Copy.ZoneFluid(1).density_kgs_m3 * kGravity_ms2 / 1e5;
    node.LiquidLevel_m = 0;
  }
  const testing::TSolutionResiduals r = testing::CheckSolution(Copy);
  const double density = Copy.ZoneFluid(1).density_kgs_m3;
  const double loop_bar = Copy.ConfigOptions.CalculationParameters[NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar];
  std::string out;
  const auto note = [&](bool bad, const char* what, double value) {
    if (bad) out += std::string(out.empty() ? "" : ", ") + what + " " + Number(value);
  };
  // The residual is by volume and the accuracy by mass, hence the density: 1e-6 m3/s at 1000 kg/m3
  // is 0.001 kg/s. The floor of 1e-9 keeps an accuracy of zero from turning rounding into a
  // finding.
  note(r.Continuity_m3s * density > std::max(Flow_kgs, 1e-9), "a joint's flows out of balance by (kg/s)",
       r.Continuity_m3s * density);
  note(!r.LoopsWalk, "a loop of the solve that is no walk", 0);
  note(r.LoopEnergy_bar > loop_bar, "a loop's losses out of balance by (bar)", r.LoopEnergy_bar);
  // Paths between references are allowed five times the loop tolerance: with 0.001 bar for a loop,
  // up to 0.005 bar passes.
  note(r.Energy_bar > 5 * loop_bar, "the losses between references out of balance by (bar)", r.Energy_bar);
  note(r.ValvePressure_bar > 1e-9, "a PRV or BPV off its setting by (bar)", r.ValvePressure_bar);
  note(r.ValveFlow_m3s > 1e-12, "an FCV off its setting by (m3/s)", r.ValveFlow_m3s);
  return out.empty() ? out : "the independent check of the solution finds " + out;
}

bool FluidZonesMeet(const TNetwork& Network) {
  // Holds the zone of the first open pipe met at each node, with 0 for none met yet. If a pipe of
  // zone 1 and then one of zone 2 end at the same node, the second finds 1 there and the answer is
  // true.
  std::vector<int> zoneAt(static_cast<std::size_t>(kMaxNodeIds) + 1, 0);
  for (int k = 1; k <= Network.pNodeLinksCount(); ++k) {
    const TNodeLink link = Network.GetNodeLink(k);
    const int zone = Network.GetPipe(link.PipeId).FluidZoneIndex;
    for (const int node : {link.FromNodeId, link.ToNodeId}) {
      int& seen = zoneAt[static_cast<std::size_t>(node)];
      if (seen != 0 && seen != zone) return true;
      seen = zone;
    }
  }
  return false;
}

// Changes the network it is given, including the default pipe's fluid zone, so anything that needs
// the defaults as read must be done before this call.
void DrawNewSystem(TNetwork& Network) {
  Network.CurrentFluidZone = 1;
  Network.FluidZonesCount = 1;
  const auto node = [&](TNodeType type, int x, double elevation_m) {
    TNode n;
    n.Clear();
    n.SetType(type);
    n.x = x;
    n.y = 100;
    n.Elevation_m = elevation_m;
    const int id = Network.AddNode(n);
    // The name contains the id, which is known only once the node has been added.
    Network.GetNode(id).SetName("N" + std::to_string(id));
    return id;
  };
  const int tank = node(TNodeType::Tank, 100, 10);
  const int joint = node(TNodeType::Joint, 300, 0);
  const int end = node(TNodeType::EndPressure, 500, 0);
  Network.GetNode(tank).LiquidLevel_m = 2;
  TNode& demand = Network.GetNode(joint);
  demand.JointDischarge_m3s = 0.001;
  // Only the flow by volume was set above; this fills in the equivalent mass and gas flows from
  // it, using the fluid of zone 1.
  demand.SetAllJointInFlowOutFlowVolumetricMassAndGasFlowsEquivalent(
      Network.ZoneFluid(1), Network.ConfigOptions.Atmosphere_bar_a,
      Network.ConfigOptions.GasFlowTemperaturePressureModel);
  for (const auto& [from, to] : {std::pair{tank, joint}, {joint, end}}) {
    // The system has one zone, so the pipe must be in zone 1 whatever zone the defaults file gave
    // it.
    Network.ConfigOptions.DefaultPipe->FluidZoneIndex = 1;
    const int id = Network.AddPipeLink(from, to, *Network.ConfigOptions.DefaultPipe);
    // Without a positive id there is no pipe to name, and the system goes on without it.
    if (id > 0) Network.GetPipe(id).SetName("P" + std::to_string(id));
  }
}

TDefaultsCaseResult RunDefaultsCase(const fs::path& DefaultsFile, const fs::path& TwinFile, const fs::path& Scratch,
                                    const fs::path& NewSystemFile) {
  TDefaultsCaseResult result;
  TNetwork network;
  TBatchPrompt prompt;
  try {
    network.LoadDefaultConfigOptionsFile(DefaultsFile, prompt);
  } catch (const std::exception& e) {
    result.Outcome = TOutcome::UnexpectedError;
    result.Detail = std::string("an error escaped the defaults reader: ") + e.what();
    return result;
  }
  std::string said;
  bool bare = false;
  // All messages are kept in the detail, but a single bare one is enough for the outcome that
  // names nothing.
  for (const TBatchPrompt::TRecord& record : prompt.Records()) {
    said += (said.empty() ? "" : " / ") + OneLineOf(record.Text);
    if (IsBareDefaultsMessage(record.Text)) bare = true;
  }
  std::string twinRefusal;
  if (!TwinFile.empty()) {
    TNetwork twin;
    twinRefusal = ReadSystem(twin, TwinFile);
  }
  // What the defaults reader said comes first; the twin's refusal decides the outcome only when
  // that reader was silent.
  if (!said.empty()) {
    result.Outcome = bare ? TOutcome::ReadRefusedNamingNothing : TOutcome::ReadRefusedNamed;
    result.Detail = said;
  } else if (!twinRefusal.empty()) {
    result.Outcome = TOutcome::DefaultsTakenSilently;
    result.Detail = "the system reader refuses the same field: " + twinRefusal;
  }

  // The defaults as the program writes them again, read back.
  std::string error;
  // Saved before the new system is drawn, because drawing alters the default pipe.
  if (!TNetwork::SaveDefaultConfigOptionsFile(network.ConfigOptions, Scratch, &error)) {
    result.Save = {true, TOutcome::SaveRefused, "the defaults read are not saved again: " + OneLineOf(error)};
  } else {
    TNetwork again;
    TBatchPrompt againPrompt;
    again.LoadDefaultConfigOptionsFile(Scratch, againPrompt);
    // At start-up a refusal shows as a message, so any record at all counts as one.
    if (!againPrompt.Records().empty()) {
      result.Save = {true, TOutcome::SavedFileRefused,
                     "the defaults read, saved again, are refused at start-up: " + OneLineOf(LastMessage(againPrompt))};
    }
  }

  // A new system drawn with them.
  try {
    DrawNewSystem(network);
  } catch (const std::exception& e) {
    result.Outcome = TOutcome::UnexpectedError;
    // The outcome is replaced, but what the reader had said is kept in brackets.
    result.Detail = std::string("an error escaped drawing a new system with these defaults: ") + e.what() +
                    (result.Detail.empty() ? "" : " (" + result.Detail + ")");
    return result;
  }
  const TSaveFinding saved = SaveAndReadBack(network, NewSystemFile, "of a new system drawn with these defaults");
  // A fault in saving the defaults themselves is not overwritten by a later one from the new
  // system.
  if (saved.Fault && !result.Save.Fault) result.Save = saved;
  // A file that reads back but saves differently can still be solved; one that was not saved or
  // was refused cannot.
  result.NewSystemSaved = !saved.Fault || saved.Outcome == TOutcome::SavedFileChanged;
  return result;
}

TCaseResult RunReportOptionsCase(const fs::path& File, bool AllGas, const fs::path& Scratch) {
  TCaseResult result;
  TReportOptions options;
  TPicture logo;
  TBatchPrompt prompt;
  std::string error;
  std::string refused;
  bool read = false;
  try {
    read = LoadReportOptionsFile(File, options, AllGas, TPaperSize::PaperSizeA3, logo, prompt, &error, &refused);
  } catch (const std::exception& e) {
    result.Outcome = TOutcome::UnexpectedError;
    result.Detail = std::string("an error escaped the report options reader: ") + e.what();
    return result;
  }
  if (!read) {
    // The text in refused decides whether the refusal names something; without it the general
    // error is shown instead.
    result.Outcome = refused.empty() ? TOutcome::ReadRefusedNamingNothing : TOutcome::ReadRefusedNamed;
    result.Detail = OneLineOf(refused.empty() ? error : refused);
    return result;
  }
  // Stays the outcome of the read from here on; what goes wrong in saving or reading back is
  // recorded separately in the save fields.
  result.Outcome = TOutcome::ReadKept;
  std::string saveError;
  if (!SaveReportOptionsFile(Scratch, options, AllGas, logo, &saveError)) {
    result.SaveFault = true;
    result.Save = TOutcome::SaveRefused;
    result.SaveDetail = "the options read are not saved again: " + OneLineOf(saveError);
    return result;
  }
  TReportOptions again;
  TPicture againLogo;
  TBatchPrompt againPrompt;
  std::string againError;
  std::string againRefused;
  // Read with the same system kind and paper size as the first time, so that a difference in the
  // options comes from the file and not from the arguments.
  if (!LoadReportOptionsFile(Scratch, again, AllGas, TPaperSize::PaperSizeA3, againLogo, againPrompt, &againError,
                             &againRefused)) {
    result.SaveFault = true;
    result.Save = TOutcome::SavedFileRefused;
    result.SaveDetail =
        "the options read, saved again, are refused: " + OneLineOf(againRefused.empty() ? againError : againRefused);
  } else if (!(again == options)) {
    result.SaveFault = true;
    result.Save = TOutcome::SavedFileChanged;
    result.SaveDetail = "the options read, saved again and read back, differ from those saved";
  }
  return result;
}

}  // namespace corvane::sweep
