/*
 * Turns a click of a drawing tool into a change of the current network. The node routines look for
 * a node already at the point and then convert it, refuse, or place a new one; the routines for
 * items on pipes first find the pipe through PipeForItem. Changes mostly go through the document,
 * which gets the action log where nodes and pipes are placed, converted or split. The item dialogs
 * work on a pipe obtained from ItemDialogPipe and hand back an optional edit, and an empty one
 * means there is nothing to apply. Callers set the selected id before a dialog opens, because
 * ShowBeforeDialog redraws from that shared state.
 */
#include "mainwindow/item_placement.h"

#include <QComboBox>
#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "items/node_set.h"
#include "items/pipe_set.h"
#include "mainwindow/core/hit_testing.h"
#include "mainwindow/core/panel_field_rules.h"
#include "network/line_geometry.h"

namespace corvane {
namespace {

// Shared by AddNewSupplyNode and AddJoint, so both refuse a crowded spot in the same words.
constexpr const char* kTooCloseMessage = "Node cannot be added at a position too close to another scaled up node.\r\r";
// The common ending of the two refusals at a pipe crossing; each caller puts its own first
// sentence and the blank line in front.
constexpr const char* kConnectCrossingTail =
    "If you wish to connect the pipes at this point then remove the existing pipes, add a joint node at this point, "
    "and then re-draw the pipes to the node.";
constexpr const char* kPassesThroughNodesMessage =
    "Pipe cannot be added. \r\rThe pipe would pass through other nodes on the drawing and then some nodes would "
    "appear to be connected when they were not.\r\rThis is not allowed so as to avoid confusion.\r\rIn order to "
    "create a flow between the chosen points, first add a separate joint elsewhere and then connect the nodes via "
    "the joint.";

// After the placement rule's refusal: what became of the pipe drawn or moved.
constexpr const char* kDefaultPipeValveLeftOff = "The pipe has been drawn without the default pipe's control valve.";
constexpr const char* kMovedValvePipeNotLinked =
    "The pipe carries a control valve: its end has not been moved to this node.";

}  // namespace

bool TItemPlacement::TooCloseToScaledUpNode(int x, int y) {
  // The reach is one and a half grid steps in each direction, cut down to a whole number: a
  // spacing of 25 gives 37.5 and so 37. The two spacings are taken separately, so a grid with
  // unequal steps gets a different reach across and down.
  const TNetwork& n = Net();
  return n.ExistsNodeWithinGivenDistance(x, y, static_cast<int>(std::trunc(n.MetaFileDrawing_XGridSpacing * 1.5)),
                                         static_cast<int>(std::trunc(n.MetaFileDrawing_YGridSpacing * 1.5)), 1.5,
                                         0) > 0;
}

// Tanks and end pressures share the new-node steps; only the texts and the
// undo record differ.
void TItemPlacement::AddNewSupplyNode(TNodeType type, int MetaFileX, int MetaFileY, int NodeImageIndex) {
  TNetwork& n = Net();
  // The callers have already dealt with a node at this very point, so what is tested here is a
  // neighbour that lies near it.
  if (TooCloseToScaledUpNode(MetaFileX, MetaFileY)) {
    c_.Prompt.Information(kTooCloseMessage);
    return;
  }
  // An exception derived from std::exception ends as a message here and does not reach the drawing
  // tool. The method returns nothing, so the caller cannot tell a placed node from a refused one.
  try {
    TNode node;
    node.Clear();
    node.SetType(type);
    node.x = MetaFileX;
    node.y = MetaFileY;
    node.NodeImageIndex = NodeImageIndex;
    // Read after SetType, because the refusals below use the name that belongs to the new type.
    const std::string name = node.getNodeTypeString();
    // The limit is the highest count allowed: with kMaxNodes nodes present the next one is
    // refused, with one fewer it still goes in.
    if (n.GetNodeCount() >= kMaxNodes) {
      c_.Prompt.Information((type == TNodeType::Tank ? std::string("Node") : name + " node") +
                            " cannot be added. Maximum number of Nodes reached. ");
      return;
    }
    // One lookup covers open and closed pipes. A result above 0 is a pipe under the point, -1 is a
    // crossing, and otherwise the spot is free and the node is placed.
    const int onPipe = n.IsPointOnAnyIncludingClosedNetworkLine(MetaFileX, MetaFileY);
    if (onPipe > 0) {
      c_.Prompt.Information(name + " node cannot be added on top of an existing pipe.");
    } else if (onPipe == -1) {
      c_.Prompt.Information("A " + name + " node cannot be added at a point where pipes cross. " + "\r\r" +
                            kConnectCrossingTail);
    } else {
      c_.Document().PlaceNode(node, *c_.State.ActionLog);
    }
  } catch (const std::exception&) {
    c_.Prompt.Information("Node cannot be created. Unexpected Error occured. ");
  }
}

void TItemPlacement::AddTankContainer(int MetaFileX, int MetaFileY, int NodeImageIndex) {
  TNetwork& n = Net();
  // A result of 0 or less means that no node is here, and the click places a new tank. Otherwise
  // the click is about changing the type of the node found.
  const int existing = n.ExistsNodeWithSamePosition(MetaFileX, MetaFileY, 0);
  if (existing <= 0) {
    AddNewSupplyNode(TNodeType::Tank, MetaFileX, MetaFileY, NodeImageIndex);
    return;
  }
  TNode& node = n.GetNode(existing);
  // A click on a node that is a tank already ends quietly, with no question and no entry in the
  // action log.
  if (node.NodeType == TNodeType::Tank) return;
  // The valve refusals come before the question, so the user is not asked to confirm a change that
  // would then be turned down.
  if (n.IsNodeAssociatedWithAnyPRV(existing)) {
    c_.Prompt.Information(kTankRefusedPRV);
  } else if (n.IsNodeAssociatedWithAnyBPV(existing)) {
    c_.Prompt.Information(kTankRefusedBPV);
  } else if (c_.Prompt.YesNo("Do you wish to change the type of the node to a tank?\r")) {
    c_.Document().ConvertNodeType(existing, TNodeType::Tank, NodeImageIndex, *c_.State.ActionLog);
  }
}

void TItemPlacement::AddDemandPressure(int MetaFileX, int MetaFileY, int NodeImageIndex) {
  TNetwork& n = Net();
  const int existing = n.ExistsNodeWithSamePosition(MetaFileX, MetaFileY, 0);
  if (existing <= 0) {
    AddNewSupplyNode(TNodeType::EndPressure, MetaFileX, MetaFileY, NodeImageIndex);
    return;
  }
  TNode& node = n.GetNode(existing);
  if (node.NodeType == TNodeType::EndPressure) return;
  // Besides the two valve refusals, the pipes at the node decide. It may have no outflow pipe and
  // at most one inflow pipe: one in and none out reaches the question, while a single pipe out, or
  // two in, is refused.
  if (n.IsNodeAssociatedWithAnyPRV(existing)) {
    c_.Prompt.Information(kEndPressureRefusedPRV);
  } else if (n.IsNodeAssociatedWithAnyBPV(existing)) {
    c_.Prompt.Information(kEndPressureRefusedBPV);
  } else if (n.GetNumberOfOutFlowPipes(existing) > 0 || n.GetNumberOfInFlowPipes(existing) > 1) {
    c_.Prompt.Information(kEndPressureRefusedSinglePipe);
  } else if (c_.Prompt.YesNo("Do you wish to change the type of the node to an end demand pressure?\r")) {
    c_.Document().ConvertNodeType(existing, TNodeType::EndPressure, 5, *c_.State.ActionLog);
  }
}

void TItemPlacement::AddDemandFlow(int MetaFileX, int MetaFileY) {
  TNetwork& n = Net();
  // A demand belongs to an existing node, so unlike the tank and end pressure routines this one
  // does not create a node on an empty spot.
  const int id = n.ExistsNodeWithSamePosition(MetaFileX, MetaFileY, 0);
  if (id <= 0) {
    c_.Prompt.Information(
        "Cannot add a flow demand at this point.\r\rClick on a regular joint node to add a flow demand at that "
        "point.");
    return;
  }
  if (n.GetNode(id).NodeType != TNodeType::Joint) {
    c_.Prompt.Information(
        "Flow demands can only be added at nodes that are\rnot of type tank or end pressure.\r\rClick on a regular "
        "node to add a flow demand at that point.");
    return;
  }
  // Must be set before ShowBeforeDialog, which passes no id and relies on the selection held in
  // the states.
  States().CurrentNodeIdSelected = id;
  ShowBeforeDialog();
  OpenDemandsDialog(id);
}

void TItemPlacement::ShowBeforeDialog() {
  // The change is announced first and the screen is then drawn at once, so the drawing is brought
  // up to date before the dialog opens and not after it closes.
  c_.Document().Announce(TChange::Selection);
  c_.Screen->DrawNow();
}

void TItemPlacement::OpenDemandsDialog(int TheNodeId) {
  // The network is held here as const: the form returns its result as an edit, and ApplyDemands is
  // the one step that changes the node. If the optional is empty, nothing is applied.
  TNetworkDocument& document = c_.Document();
  const TNetwork& n = document.Network();
  if (const std::optional<TDemandsEdit> edit =
          c_.Ports.DemandsForm->OpenForm(n.GetNode(TheNodeId), TheNodeId, n.ConfigOptions,
                                         n.ZoneFluid(n.GetNodeFluidZoneIndex(TheNodeId)), c_.State.ResultsMode))
    document.ApplyDemands(TheNodeId, *edit);
}

int TItemPlacement::AddJoint(int MetaFileX, int MetaFileY, double Elevation_m, int NodeImageIndex) {
  TNetwork& n = Net();
  if (n.GetPipeCount() >= kMaxPipes) {
    c_.Prompt.Information(
        std::string("Node cannot be added.\r\rThe pipe would need to be split in to two pipes, therefore adding a pipe "
                    "to the system.\r\rMaximum number of ") +
        "1000" + " pipes reached. ");
    return -1;
  }
  // This lookup precedes the distance test, so a click right on a node leads to the question about
  // its type and not to the message about a node too close.
  const int existing = n.ExistsNodeWithSamePosition(MetaFileX, MetaFileY, 0);
  if (existing > 0) {
    TNode& node = n.GetNode(existing);
    // A joint clicked again with the joint tool needs no change and gives no message.
    if (node.NodeType == TNodeType::Joint) return -1;
    if (c_.Prompt.YesNo("Do you wish to change the type of the node to a joint?\r"))
      c_.Document().ConvertNodeType(existing, TNodeType::Joint, 0, *c_.State.ActionLog);
    // Returned after a conversion as well as after a No. The result stands for a newly made node,
    // so a caller must not read -1 as proof that the network is unchanged.
    return -1;
  }
  if (TooCloseToScaledUpNode(MetaFileX, MetaFileY)) {
    c_.Prompt.Information(kTooCloseMessage);
    return -1;
  }
  if (n.GetNodeCount() >= kMaxNodes) {
    c_.Prompt.Information("Action cannot be performed. Maximum number of Nodes reached. ");
    return -1;
  }
  // Open and closed pipes are looked up separately and merged into one answer: 0 for a free spot,
  // an id for a single pipe, -1 for a crossing. With open pipe 4 and nothing closed the answer is
  // 4; with nothing open and closed pipe 9 it is 9; with both 4 and 9 under the point it becomes
  // -1. A crossing among the open pipes stays -1.
  int pipe = n.IsPointOnAnyNetworkLine(MetaFileX, MetaFileY);
  if (pipe == 0) {
    pipe = n.IsPointOnAnyClosedNetworkLine(MetaFileX, MetaFileY);
  } else if (pipe > 0 && n.IsPointOnAnyClosedNetworkLine(MetaFileX, MetaFileY) != 0) {
    pipe = -1;
  }
  // Free spot: the node is filled in completely before it is handed over, and the result of
  // PlaceNode becomes the result of this method.
  if (pipe == 0) {
    TNode node;
    node.Clear();
    node.SetType(TNodeType::Joint);
    node.Elevation_m = Elevation_m;
    node.NodeImageIndex = NodeImageIndex;
    node.x = MetaFileX;
    node.y = MetaFileY;
    return c_.Document().PlaceNode(node, *c_.State.ActionLog);
  }
  if (pipe == -1) {
    c_.Prompt.Information(std::string("A Node cannot be added at a point where pipes cross. \r\r") +
                          kConnectCrossingTail);
    return -1;
  }
  // From here on the value is the id of one pipe. The document is asked whether that pipe may be
  // split before the user is, so nobody agrees to a split that is then refused. An empty text
  // means there is no objection.
  if (const std::string refused = c_.Document().SplitPipeRefusal(pipe); !refused.empty()) {
    c_.Prompt.Information(refused);
    return -1;
  }
  // Splitting changes the existing pipe as well as adding a node, so it needs the user's consent;
  // a No leaves the network as it was.
  if (!c_.Prompt.YesNo(
          "A Node cannot be added on top of an existing pipe line in the Network without splitting the pipe into two "
          "sections. \r\rIf the pipe is split you will need to reset the pipe details manually. \r\rDo you wish to add "
          "the node and split the pipe?")) {
    return -1;
  }
  return c_.Document().SplitPipe(pipe, MetaFileX, MetaFileY, *c_.State.ActionLog);
}

void TItemPlacement::AskFirstPipeReminder() {
  TNetwork& n = Net();
  TConfigOptions& o = n.ConfigOptions;
  // The default pipe holds length, diameter and roughness in metres. Each is converted to the unit
  // chosen for it in the options, so the three lines of the reminder can show three different
  // units.
  const TPipe& d = *o.DefaultPipe;
  const std::string text =
      "First Pipe Reminder \r\rThe default pipe values for drawing are:\r\r" + d.Material + " " + d.ScheduleClass +
      "\r" + "Length = " + ConvertAndFormatUnit(unt_m, o.UnitOfLength, d.Length_m) + " " +
      GetUnitDisplayName(o.UnitOfLength) + "\r" +
      "Diameter = " + ConvertAndFormatUnit(unt_m, o.UnitOfDiameter, d.InnerDiameter_m) + " " +
      GetUnitDisplayName(o.UnitOfDiameter) + "\r" +
      "Roughness = " + FormatValue(6, ConvertUnit(unt_m, o.UnitOfRoughness, d.InnerRoughness_m)) + " " +
      GetUnitDisplayName(o.UnitOfRoughness) + "\r\r" + "Do you wish to change these values now?";
  // AddPipeLink calls this before it places the pipe, so a change to the defaults comes ahead of
  // the first pipe. A No goes straight back to drawing.
  if (!c_.Prompt.YesNo(text)) return;
  // The form receives this network's own options and opens on the page of defaults.
  // ApplyConfigEditorOptions follows after it returns, whatever the user did in it.
  c_.Ports.ConfigForm->openForm(TConfigTabs::ConfigDefaults, o, n, c_.State.PumpDatabase, c_.State.ResultsMode, false);
  e_.Links.Commands->ApplyConfigEditorOptions();
}

bool TItemPlacement::AddPipeLink(int FromNodeId, int ToNodeId) {
  TNetwork& n = Net();
  if (n.GetPipeCount() >= kMaxPipes) {
    c_.Prompt.Information(std::string("Pipe cannot be added. Maximum number of ") + "1000" + " pipes reached. ");
    return false;
  }
  // Open and closed links are both checked, since a closed pipe still joins its two nodes and a
  // second pipe between them is refused just the same.
  if (n.ExistsPipeLink(FromNodeId, ToNodeId) || n.ExistsClosedPipeLink(FromNodeId, ToNodeId)) {
    c_.Prompt.Information(
        "The nodes are already connected. \r\rIf you need to create another flow between these nodes then first add a "
        "node at a different location and then connect the nodes again via the new node.\r\rIf you are trying to "
        "highlight this node to draw from, then you first need to unselect the current node by clicking on the "
        "yellow highlight.");
    return false;
  }
  if (n.ExistsNodesOnPipeLinkLine(FromNodeId, ToNodeId)) {
    c_.Prompt.Information(kPassesThroughNodesMessage);
    return false;
  }
  // Asked when the network has neither open nor closed pipes, so a single closed pipe is enough to
  // keep the reminder away.
  if (n.pNodeLinksCount() == 0 && n.pNodeLinksClosedPipeCount() == 0 && n.ConfigOptions.FirstPipeReminder)
    AskFirstPipeReminder();
  int id = 0;
  bool valveLeftOff = false;
  if (States().MovingPipe) {
    // A moved pipe keeps its control valve only where the placement rule
    // allows one (a closed pipe is checked when it is opened).
    if (!c_.State.WorkPipeClosed && c_.State.WorkPipe.FlowControlCount > 0 &&
        !n.IsLinkOkToAddFlowControl(FromNodeId, ToNodeId)) {
      // This return leaves MovingPipe set, so the next call is still handled as the move and
      // another end node can be tried.
      c_.Prompt.Information(std::string(TNetwork::kValveNextToValveRefusal) + "\r\r" + kMovedValvePipeNotLinked);
      return false;
    }
    // A moved closed pipe is linked again closed.
    id = e_.Links.SelectionTool->AddMovedPipeLink(FromNodeId, ToNodeId);
    // Cleared before the id is looked at, so the move is over even if the link failed. The
    // selection and the record of the move are updated for a valid id alone.
    States().MovingPipe = false;
    if (id >= 1) {
      States().PipeIdClick1 = id;
      States().CurrentPipeIdSelected = id;
      e_.Links.SelectionTool->RecordMovedPipeLink(FromNodeId, ToNodeId, id);
    }
  } else {
    // The first pipe out of a node is free to take the zone picked in the combo box. The index
    // counts from 0 and zones from 1, so index 2 gives zone 3; a box with no choice reports -1,
    // which gives 0 and is raised to 1.
    if (n.GetNumberOfOutFlowPipes(FromNodeId) == 0) {
      n.CurrentFluidZone = std::max(1, e_.Widgets.ComboBoxFluidZone->currentIndex() + 1);
    } else {
      // Pipes already leaving the node fix the zone. If the current zone is 2 and the node's is 1,
      // the user is told, and the current zone becomes 1 before the pipe is placed.
      const int zone = n.GetNodeFluidZoneIndex(FromNodeId);
      if (zone != n.CurrentFluidZone)
        c_.Prompt.Information(
            "All pipes leaving a node must have the same fluid zone.\r\rThe fluid zone of the new pipe will be set to "
            "match the fluid zone of other pipes leaving this node.");
      n.CurrentFluidZone = zone;
    }
    // PlacePipe reports through the last argument that the default pipe's valve was left off. That
    // is not a failure: the pipe exists, the user gets a note further down, and the method still
    // returns true.
    id = c_.Document().PlacePipe(FromNodeId, ToNodeId, n.CurrentFluidZone, *c_.State.ActionLog, &valveLeftOff);
  }
  // Checks the outcome of both branches, the moved pipe and the new one.
  if (id < 1) {
    c_.Prompt.Information("Pipe cannot be added. \r\rThe maximum number of pipes may have been reached.");
    return false;
  }
  if (valveLeftOff) {
    c_.Prompt.Information(std::string(TNetwork::kValveNextToValveRefusal) + "\r\r" + kDefaultPipeValveLeftOff);
  }
  return true;
}

int TItemPlacement::PipeForItem(int x, int y, int sx, int sy, const char* onNodeMessage, const char* offPipeMessage) {
  TNetwork& n = Net();
  // The node test uses the grid point and the pipe lookup uses the click itself, because a pipe
  // can run between grid points and snapping could move the point off its line.
  if (n.ExistsNodeWithSamePosition(sx, sy, 0) > 0) {
    c_.Prompt.Information(onNodeMessage);
    return 0;
  }
  // An open pipe is preferred: with open pipe 4 and closed pipe 9 under the click the answer is 4.
  // Closed pipes are tried if that gives no id, and whatever is then still 0 or less, a crossing
  // included, ends in the second message and 0.
  int pipe = n.IsPointOnAnyNetworkLine(x, y);
  if (pipe <= 0) pipe = n.IsPointOnAnyClosedNetworkLine(x, y);
  if (pipe <= 0) {
    c_.Prompt.Information(offPipeMessage);
    return 0;
  }
  return pipe;
}

void TItemPlacement::AddPump(int MetaFileX, int MetaFileY, int MetaFileXSnappedToGrid, int MetaFileYSnappedToGrid) {
  TNetwork& n = Net();
  const int id = PipeForItem(
      MetaFileX, MetaFileY, MetaFileXSnappedToGrid, MetaFileYSnappedToGrid,
      "Pump cannot be added at same position as an existing node. \r\rA Pump must be added to a pipe by clicking on "
      "the pipe",
      "Pump cannot be added on to a blank section of the drawing or at points where pipes cross. \r\rA Pump must be "
      "added to a pipe by clicking on the pipe");
  if (id <= 0) return;
  // A pump and a control valve exclude each other on one pipe. AddFlowControl makes the opposite
  // check, so the two must be kept in step.
  const TPipe& pipe = n.GetPipe(id);
  if (pipe.FlowControlCount > 0) {
    c_.Prompt.Information(
        "Pump cannot be added to a pipe where a Control Valve already exists. \r\rEither remove the control valve, or "
        "add the pump to a different pipe.\r");
    return;
  }
  States().CurrentPipeIdSelected = id;
  // A pipe without a pump gets a new one here; on a pipe that has one, the same click opens the
  // data of the existing pump.
  if (pipe.PumpCount <= 0) {
    int from = 0;
    int to = 0;
    n.GetFromAndToNodeIds(id, from, to);
    int px = MetaFileX;
    int py = MetaFileY;
    const TNode& f = n.GetNode(from);
    const TNode& t = n.GetNode(to);
    // The click may lie slightly beside the pipe, so px and py are moved in place onto the line
    // between its end nodes. The original click stays untouched in the parameters.
    SnapPointToLine(px, py, f.x, f.y, t.x, t.y);
    // A snapped point at 0 or below on either axis ends the action before the document is asked
    // for a pump.
    if (px <= 0 || py <= 0) return;
    const TItemPlacing placing{true, px, py};
    // Asked for before the question, because the text shows the elevation this pipe would have. A
    // No then applies the pump from this same pipe, so what was shown is what is stored.
    const TPipe placed = c_.Document().ItemDialogPipe(id, TPipeItemKind::Pump, placing);
    const TUnit elevation = n.ConfigOptions.UnitOfElevation;
    const std::string question = "Add Pump to the pipe:\r\rThe pump elevation was set to " +
                                 ConvertAndFormatUnit(unt_m, elevation, placed.PumpElevation_m) +
                                 GetUnitDisplayName(elevation) + "\r" + " ( same elevation as the start of the pipe )" +
                                 "\r\r" + "The pump is always positoned at the start of the pipe." + "\r\r" +
                                 "Further information about the pump is required." + "\r\r" +
                                 "Do you want to enter the pump data now?";
    if (c_.Prompt.YesNo(question)) {
      OpenPumpDialog(id, placing);
    } else {
      // The pump goes on the pipe as placed, its data to come.
      TPumpEdit edit;
      edit.Pump = *placed.Pump;
      // The zone index is forced into the range 1 to kMaxFluidZones before the lookup, so an index
      // of 0 reads the fluid of zone 1.
      edit.FluidDensity_kgs_m3 = n.ZoneFluid(std::clamp(placed.FluidZoneIndex, 1, kMaxFluidZones)).density_kgs_m3;
      edit.PumpElevation_m = placed.PumpElevation_m;
      c_.Document().ApplyPump(id, edit);
    }
    States().CurrentPipeIdSelected = id;
    c_.Document().Changed(TChange::Data | TChange::Selection);
  } else {
    OpenPumpDialog(id);
  }
  e_.Selection.ToolButtonCursorArrowClick();
}

void TItemPlacement::OpenPumpDialog(int ThePipeId, const TItemPlacing& Placing) {
  // This dialog does its own redraw. The fittings, pressure loss and valve dialogs do not, and
  // there the placing routine calls ShowBeforeDialog beforehand.
  ShowBeforeDialog();
  TNetworkDocument& document = c_.Document();
  const TPipe pipe = document.ItemDialogPipe(ThePipeId, TPipeItemKind::Pump, Placing);
  const std::optional<TPumpEdit> edit = c_.Ports.PumpDataForm->OpenForm(c_.State.PumpDatabase, *pipe.Pump, ThePipeId,
                                                                        pipe, document.Network(), c_.State.ResultsMode);
  // No edit came back, so no pump data is applied. The document is told instead, with the same
  // pipe, item kind and placing that the dialog was opened with.
  if (!edit) {
    document.KeepItemDialogOpening(ThePipeId, TPipeItemKind::Pump, Placing);
    return;
  }
  document.ApplyPump(ThePipeId, *edit);
  // Deleting a pump through the dialog empties the undo history, so steps recorded before it can
  // no longer be undone.
  if (edit->Delete) c_.State.ActionLog->Clear();
}

void TItemPlacement::OpenFittingsDialog(int ThePipeId, TFittingPosition ThePosition, const TItemPlacing& Placing) {
  TNetworkDocument& document = c_.Document();
  // Must come before ItemDialogPipe: the pipe taken there supplies the nominal diameter passed to
  // the fitting manager, and in the other order it would carry the value from before the refresh.
  document.RefreshNominalPipeSize(ThePipeId, *c_.State.PipeNominalSizeSet);
  const TPipe pipe = document.ItemDialogPipe(ThePipeId, TPipeItemKind::Fittings, Placing);
  if (const std::optional<TFittingSet> fittings = c_.Ports.FittingManagerForm->OpenFittingManager(
          pipe.FittingSet, ThePipeId,
          pipe.GetPipeNameSizeInternalDiameterString(document.Network().ConfigOptions.UnitOfDiameter),
          pipe.NominalDiameterMetric, c_.State.ResultsMode, ThePosition))
    document.ApplyFittings(ThePipeId, *fittings, Placing);
  else
    document.KeepItemDialogOpening(ThePipeId, TPipeItemKind::Fittings, Placing);
}

void TItemPlacement::OpenComponentDialog(int ThePipeId, const TItemPlacing& Placing) {
  TNetworkDocument& document = c_.Document();
  // Same pattern as the pump: take the pipe, let the form return an edit, then apply it or report
  // the opening without one. The placing goes to ItemDialogPipe, so ApplyComponent does not need
  // it again.
  const TPipe pipe = document.ItemDialogPipe(ThePipeId, TPipeItemKind::Component, Placing);
  if (const std::optional<TComponentEdit> edit = c_.Ports.ComponentPressureForm->OpenForm(
          *pipe.ComponentPressure, pipe, ThePipeId, document.Network(), c_.State.ResultsMode))
    document.ApplyComponent(ThePipeId, *edit);
  else
    document.KeepItemDialogOpening(ThePipeId, TPipeItemKind::Component, Placing);
}

void TItemPlacement::OpenFlowControlDialog(int ThePipeId, const TItemPlacing& Placing) {
  TNetworkDocument& document = c_.Document();
  const TNetwork& n = document.Network();
  // The form gets the network as const and the pipe as a local value, so the valve reaches the
  // network through ApplyControlValve.
  const TPipe pipe = document.ItemDialogPipe(ThePipeId, TPipeItemKind::ControlValve, Placing);
  if (const std::optional<TControlValveEdit> edit =
          c_.Ports.FlowControlForm->OpenForm(n, pipe, ThePipeId, n.ConfigOptions, c_.State.ResultsMode))
    document.ApplyControlValve(ThePipeId, *edit);
  else
    document.KeepItemDialogOpening(ThePipeId, TPipeItemKind::ControlValve, Placing);
}

void TItemPlacement::AddFittings(int MetaFileX, int MetaFileY, int MetaFileXSnappedToGrid, int MetaFileYSnappedToGrid) {
  const int id = PipeForItem(
      MetaFileX, MetaFileY, MetaFileXSnappedToGrid, MetaFileYSnappedToGrid,
      "Fittings cannot be added at same position as an existing node. \r\rFittings must be added to a pipe by "
      "clicking on the pipe",
      "Fittings cannot be added on to a blank section of the drawing or at points where pipes cross. \r\rFittings "
      "must be added to a pipe by clicking on the pipe");
  if (id <= 0) return;
  States().CurrentPipeIdSelected = id;
  ShowBeforeDialog();
  OpenFittingsDialog(id, TFittingPosition::EntryFitting, TItemPlacing{true, MetaFileX, MetaFileY});
  // Announced whether the dialog returned fittings or not.
  c_.Document().Changed(TChange::Data);
}

void TItemPlacement::AddComponentPressureLoss(int MetaFileX, int MetaFileY, int MetaFileXSnappedToGrid,
                                              int MetaFileYSnappedToGrid) {
  const int id = PipeForItem(
      MetaFileX, MetaFileY, MetaFileXSnappedToGrid, MetaFileYSnappedToGrid,
      "Fixed Pressure Loss component cannot be added at same position as an existing node. \r\rA Fixed Pressure Loss "
      "component must be added to a pipe by clicking on the pipe.",
      "Fixed Pressure Loss component cannot be added on to a blank section of the drawing or at points where pipes "
      "cross. \r\rA Fixed Pressure Loss component must be added to a pipe by clicking on the pipe.");
  if (id <= 0) return;
  // Selected before the redraw, so the pipe that will carry the component is the one marked while
  // the dialog is open.
  States().CurrentPipeIdSelected = id;
  ShowBeforeDialog();
  OpenComponentDialog(id, TItemPlacing{true, MetaFileX, MetaFileY});
  c_.Document().Changed(TChange::Data);
  e_.Selection.ToolButtonCursorArrowClick();
}

void TItemPlacement::AddFlowControl(int MetaFileX, int MetaFileY, int MetaFileXSnappedToGrid,
                                    int MetaFileYSnappedToGrid) {
  const int id = PipeForItem(
      MetaFileX, MetaFileY, MetaFileXSnappedToGrid, MetaFileYSnappedToGrid,
      "Control Valve component cannot be added at same position as an existing node. \r\rA Control Valve component "
      "must be added to a pipe by clicking on the pipe",
      "Control valve component cannot be added on to a blank section of the drawing or at points where pipes cross. "
      "\r\rA Control valve component must be added to a pipe by clicking on the pipe");
  if (id <= 0) return;
  States().CurrentPipeIdSelected = id;
  ShowBeforeDialog();
  // Tested after the selection and the redraw, so a refused pipe is already selected when the
  // message appears. This is the counterpart of the valve check in AddPump.
  if (Net().GetPipe(id).PumpCount > 0) {
    c_.Prompt.Information(
        "Control valve component cannot be added on to a pipe with a pump on. \r\rEither remove the pump, or add the "
        "control valve to a different pipe.\r\rNote: If the pump type is 'variable speed' then the flow can be set "
        "directly on the pump.");
    return;
  }
  OpenFlowControlDialog(id, TItemPlacing{true, MetaFileX, MetaFileY});
  c_.Document().Changed(TChange::Data);
  e_.Selection.ToolButtonCursorArrowClick();
}

void TItemPlacement::AddFreeText(int MetaFileX, int MetaFileY) {
  TNetwork& n = Net();
  TWindowState& s = c_.State;
  // A click on an existing text gives its id and skips the creation below, so the same tool both
  // adds and edits.
  int id = CheckFreeTextClick(n, MetaFileX, MetaFileY);
  if (id <= 0) {
    // At the limit the click does nothing and shows no message; existing texts can still be
    // edited, as they do not come this way.
    if (n.pFreeTextsCount() >= kMaxFreeTexts) return;
    id = n.AddFreeText("", 0, 0, 0, 10, TFontStyles{});
    if (id <= 0) return;
    TFreeText& text = n.GetFreeText(id);
    text.Clear();
    text.TextStrings.clear();
    // A new text starts with the colour, size, style and angle of the text last edited.
    text.Color = s.lastFreeTextColor;
    text.Size = s.lastFreeTextSize;
    text.Style = s.lastFreeTextStyle;
    text.Angle = s.lastFreeTextAngle;
    text.x = MetaFileX;
    text.y = MetaFileY;
  }
  // Counted after a new text was added, so a removal shows as a drop. With 5 texts a new one makes
  // 6; left blank it is removed, the count is 5 again, and the method stops before looking up an
  // id that is gone.
  const int countBefore = n.pFreeTextsCount();
  c_.Document().ApplyFreeText(id, c_.Ports.FreeTextsForm->OpenForm(n.GetFreeText(id), id, n));
  // A text left blank was removed: there is nothing to take the values from.
  if (n.pFreeTextsCount() < countBefore) return;
  // Looked up again after ApplyFreeText, so the values remembered for the next new text are those
  // that were applied. Editing an older text updates them too.
  const TFreeText& text = n.GetFreeText(id);
  s.lastFreeTextColor = text.Color;
  s.lastFreeTextSize = text.Size;
  s.lastFreeTextStyle = text.Style;
  s.lastFreeTextAngle = text.Angle;
}

}  // namespace corvane
