// The model halves of placing items on the drawing: new nodes, node types
// changed in place, a pipe split by a new joint and new pipes. The checks and
// the questions before them are the placing tools'.

#include <string>

#include "engineering/number_format.h"
#include "engineering/units.h"
#include "mainwindow/core/network_document.h"
#include "network/item_value_checks.h"

namespace corvane {
namespace {

std::string NodeName(int id) { return "N" + std::to_string(id); }
std::string PipeName(int id) { return "P" + std::to_string(id); }

}  // namespace

// Adds the node, names it after its id and makes it the current one. The name can only be given
// after AddNode has returned the id: node 7 becomes "N7". The log entry comes last so that it is
// made from the named node.
int TNetworkDocument::PlaceNode(const TNode& node, TActionLog& log) {
  // Comes before anything is written to the log, as in the other methods here that take one.
  HoldLogUnderConditions(log);
  TNetwork& n = *network_;
  const int id = n.AddNode(node);
  n.GetNode(id).SetName(NodeName(id));
  states_->CurrentNodeIdSelected = id;
  switch (node.NodeType) {
    case TNodeType::Tank:
      log.AddSupply(id, n.GetNode(id));
      break;
    case TNodeType::EndPressure:
      log.AddEndPressure(id, n.GetNode(id));
      break;
    // Every type other than a tank or an end pressure is logged as a joint.
    default:
      log.AddJoint(id, n.GetNode(id));
      break;
  }
  Changed(TChange::Items | TChange::Selection);
  return id;
}

void TNetworkDocument::ConvertNodeType(int nodeId, TNodeType type, int imageIndex, TActionLog& log) {
  HoldLogUnderConditions(log);
  TNode& node = network_->GetNode(nodeId);
  // Logged before the first change, while the node still has its old type, level, image and label
  // position.
  log.ChangeNodeType(nodeId, node);
  if (type == TNodeType::EndPressure) node.LiquidLevel_m = 0;
  node.NodeType = type;
  node.NodeImageIndex = imageIndex;
  node.labelRelativex = 0;
  node.labelRelativey = 0;
  // Tanks and end pressures lose their demands; a node turned into a joint keeps what it has. The
  // liquid level is zeroed for an end pressure only.
  if (type == TNodeType::Tank || type == TNodeType::EndPressure) ZeroDemands(node);
  states_->CurrentNodeIdSelected = nodeId;
  Changed(TChange::Data | TChange::Selection);
}

// Replaces the pipe by two halves that meet in a new joint, and returns the joint's id. It does
// not check the length itself; SplitPipeRefusal is there to be asked first.
int TNetworkDocument::SplitPipe(int pipeId, int x, int y, TActionLog& log) {
  HoldLogUnderConditions(log);
  TNetwork& n = *network_;
  const bool closed = n.IsPipeClosed(pipeId);
  int from = 0;
  int to = 0;
  n.GetFromAndToNodeIds(pipeId, from, to);
  // Refers to the pipe inside the network, so everything needed from it, including the log entry,
  // is taken before RemovePipeLink.
  const TPipe& pipe = n.GetPipe(pipeId);
  TPipe first;
  first.Copy(pipe);
  // Each half gets half the length wherever the click fell: 100 m becomes 50 m and 50 m. The
  // second is copied from the first after this line, so it must not be halved again.
  first.Length_m = pipe.Length_m / 2;
  TPipe second;
  second.Copy(first);
  // The first half now ends and the second now begins at the joint, so exit fittings stay only
  // with the second and entry fittings only with the first.
  first.FittingSet.RemoveExitFittings();
  second.FittingSet.RemoveEntryFittings();
  second.Pump->ClearPumpCurves();
  second.PumpCount = 0;
  // One half keeps the valve: a BPV stays on the first half, every other type goes to the second.
  if (pipe.FlowControlCount > 0 && pipe.FlowControl.ControlType == TControlType::BPV) {
    second.RemoveFlowControl();
  } else {
    first.RemoveFlowControl();
  }
  // The component stays on the first half only if it sat before the middle and that half has no
  // pump. At 30 % without a pump it stays there; at 30 % with a pump, or at exactly 50 %, it goes
  // to the second half.
  if (pipe.ComponentPressureCount > 0 && pipe.ComponentPressurePositionPercentageAlongPipe < 50 &&
      first.PumpCount <= 0) {
    second.RemoveComponentPressure();
  } else {
    first.RemoveComponentPressure();
  }
  if (closed) {
    log.RemoveClosedPipeLink(from, to, pipe);
  } else {
    log.RemovePipeLink(from, to, pipe);
  }
  n.RemovePipeLink(pipeId);

  TNode node;
  node.Clear();
  node.SetType(TNodeType::Joint);
  // The joint takes the start node's elevation; nothing is interpolated between the two ends.
  node.Elevation_m = n.GetNode(from).Elevation_m;
  node.x = x;
  node.y = y;
  const int joint = n.AddNode(node);
  n.GetNode(joint).SetName(NodeName(joint));
  states_->CurrentNodeIdSelected = joint;
  // A closed pipe gives two closed halves. The flag was read at the top because the old pipe is
  // gone by now.
  const int firstId = closed ? n.AddClosedPipeLink(from, joint, first) : n.AddPipeLink(from, joint, first);
  const int secondId = closed ? n.AddClosedPipeLink(joint, to, second) : n.AddPipeLink(joint, to, second);
  n.GetPipe(secondId).SetName(PipeName(secondId));
  log.AddJoint(joint, n.GetNode(joint));
  log.AddPipeLink(from, joint, firstId, n.GetPipe(firstId));
  log.AddPipeLink(joint, to, secondId, n.GetPipe(secondId));
  Changed(TChange::Items | TChange::Selection);
  return joint;
}

std::string TNetworkDocument::SplitPipeRefusal(int pipeId) const {
  const TPipe& pipe = network_->GetPipe(pipeId);
  // An empty text means the pipe may be split. The test is on the half length, so a 1 m pipe is
  // judged by 0.5 m.
  if (!IsBelowEntryLengths(pipe.Length_m / 2)) return {};
  const std::string named = "Pipe " + std::to_string(pipeId) + (pipe.Name.empty() ? "" : ", " + pipe.Name + ",");
  return named + " cannot be split: each half would be shorter than " +
         FormatValue(3, ConvertUnit(unt_m, unt_mm, SmallestLengthAnEntryTakes_m())) +
         " mm, the shortest pipe a calculation takes.\r\rThe pipe is left as it is.";
}

int TNetworkDocument::PlacePipe(int from, int to, int zone, TActionLog& log, bool* ValveLeftOff) {
  HoldLogUnderConditions(log);
  TNetwork& n = *network_;
  // The zone is written into the shared default pipe, which the new pipe is then made from. It
  // stays there afterwards, even when no pipe could be added.
  n.ConfigOptions.DefaultPipe->FluidZoneIndex = zone;
  const int id = n.AddPipeLink(from, to, *n.ConfigOptions.DefaultPipe);
  if (ValveLeftOff != nullptr) *ValveLeftOff = false;
  // Without a new pipe the caller gets 0, and nothing is selected, logged or announced.
  if (id < 1) return 0;
  states_->PipeIdClick1 = id;
  states_->CurrentPipeIdSelected = id;
  TPipe& placed = n.GetPipe(id);
  placed.SetName(PipeName(id));
  // The check needs the id of a pipe already in the network, so a valve from the default pipe is
  // taken off after adding. The caller learns of it through ValveLeftOff, which may be null.
  if (placed.FlowControlCount > 0 && !n.IsPipeOkToAddFlowControl(id)) {
    placed.RemoveFlowControl();
    if (ValveLeftOff != nullptr) *ValveLeftOff = true;
  }
  // Logged after the name and the valve are settled, so the entry is made from the pipe as it
  // stays.
  log.AddPipeLink(from, to, id, n.GetPipe(id));
  Changed(TChange::Items | TChange::Selection);
  return id;
}

}  // namespace corvane
