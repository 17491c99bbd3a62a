// The model halves of the window's commands on the shown system: the pipe
// commands, units, the drawing modes and the edit commands. Each
// writes through the document, which marks the system changed and announces
// what changed.

#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "mainwindow/core/network_document.h"
#include "mainwindow/core/undo_replay.h"

namespace corvane {

// ---- Pipe commands ----

bool TNetworkDocument::HasPipeItem(int pipeId, TPipeItemKind kind) const {
  // Fittings are counted from the set itself, while the other three kinds are judged by the pipe's
  // count fields. An item left out of the calculation is still reported, because the use flags are
  // not looked at.
  const TPipe& pipe = network_->GetPipe(pipeId);
  switch (kind) {
    case TPipeItemKind::Fittings:
      return pipe.FittingSet.pFittingCount() > 0;
    case TPipeItemKind::Component:
      return pipe.ComponentPressureCount > 0;
    case TPipeItemKind::ControlValve:
      return pipe.FlowControlCount > 0;
    case TPipeItemKind::Pump:
      return pipe.PumpCount > 0;
  }
  // Reached only by a value outside the four kinds, since each case above returns.
  return false;
}

// Only the flag of the given kind is written. The item, its count and its place on the pipe stay,
// so including it again needs nothing restored. Whether the pipe holds such an item is not checked
// here; HasPipeItem answers that.
void TNetworkDocument::SetPipeItemIncluded(int pipeId, TPipeItemKind kind, bool included) {
  TPipe& pipe = network_->GetPipe(pipeId);
  switch (kind) {
    case TPipeItemKind::Fittings:
      pipe.FittingsUseInCalc = included;
      break;
    case TPipeItemKind::Component:
      pipe.ComponentPressureUseInCalc = included;
      break;
    case TPipeItemKind::ControlValve:
      pipe.FlowControlUseInCalc = included;
      break;
    case TPipeItemKind::Pump:
      pipe.PumpUseInCalc = included;
      break;
  }
  Changed(TChange::Data);
}

void TNetworkDocument::PastePipeItem(int pipeId, TPipeItemKind kind, const TPipe& slot,
                                     TGasFlowTemperaturePressureModel slotConditions) {
  TNetwork& n = *network_;
  TPipe& pipe = n.GetPipe(pipeId);
  // The conditions of the system pasted into, as opposed to `slotConditions`. The component and
  // valve cases convert from the latter to the former.
  const TGasFlowTemperaturePressureModel conditions = n.ConfigOptions.GasFlowTemperaturePressureModel;
  switch (kind) {
    case TPipeItemKind::Fittings:
      // Fittings have no separate count to set, as HasPipeItem reads the number from the copied
      // set. The three kinds below must set theirs to 1, or the pasted item would not be reported
      // as present.
      pipe.FittingSet.CopyFittingSet(slot.FittingSet);
      pipe.FittingsPositionPercentageAlongPipe = slot.FittingsPositionPercentageAlongPipe;
      pipe.FittingsUseInCalc = true;
      break;
    case TPipeItemKind::Component:
      pipe.ComponentPressure->CopyComponentPressure(*slot.ComponentPressure);
      pipe.ComponentPressureCount = 1;
      pipe.ComponentPressureUseInCalc = true;
      pipe.ComponentPressurePositionPercentageAlongPipe = slot.ComponentPressurePositionPercentageAlongPipe;
      // Must follow the copy, which would otherwise overwrite the converted flow with the slot's
      // figure. The conversion uses the fluid of the zone the receiving pipe is in, not that of
      // the slot's pipe.
      ReexpressOrificeStandardFlow(pipe.ComponentPressure->Orifice, n.ZoneFluid(pipe.FluidZoneIndex),
                                   n.ConfigOptions.Atmosphere_bar_a, slotConditions, conditions);
      break;
    case TPipeItemKind::ControlValve:
      pipe.FlowControl.CopyFlowControl(slot.FlowControl);
      pipe.FlowControlCount = 1;
      pipe.FlowControlUseInCalc = true;
      pipe.FlowControlPositionPercentageAlongPipe = slot.FlowControlPositionPercentageAlongPipe;
      // As for the orifice, the pipe's own copy of the valve is converted, so the slot keeps its
      // figures and can be pasted again, even into a system with other conditions.
      ReexpressValveStandardFlow(pipe.FlowControl, n.ZoneFluid(pipe.FluidZoneIndex), n.ConfigOptions.Atmosphere_bar_a,
                                 slotConditions, conditions);
      break;
    case TPipeItemKind::Pump:
      pipe.Pump->CopyPump(*slot.Pump);
      pipe.PumpCount = 1;
      pipe.PumpUseInCalc = true;
      pipe.PumpPositionPercentageAlongPipe = slot.PumpPositionPercentageAlongPipe;
      break;
  }
  Changed(TChange::Data);
}

bool TNetworkDocument::DeletePipeItem(int pipeId, TPipeItemKind kind) {
  TPipe& pipe = network_->GetPipe(pipeId);
  // The removal calls report a missing item by throwing. Catching it here turns that into a plain
  // false and skips the announcement, so a refused deletion does not mark the system changed.
  try {
    switch (kind) {
      case TPipeItemKind::Fittings:
        pipe.FittingSet.Clear();
        break;
      case TPipeItemKind::Component:
        pipe.RemoveComponentPressure();
        break;
      case TPipeItemKind::ControlValve:
        pipe.RemoveFlowControl();
        break;
      case TPipeItemKind::Pump:
        pipe.RemovePump();
        break;
    }
  } catch (const std::exception&) {
    // Nothing was there to remove: the pipe stays as it was.
    return false;
  }
  Changed(TChange::Data);
  return true;
}

void TNetworkDocument::ReversePipe(int pipeId) {
  network_->ReversePipeLink(pipeId);
  Changed(TChange::Data);
}

void TNetworkDocument::ToggleClosedPipe(int pipeId, IPrompt& prompt) {
  if (network_->IsPipeClosed(pipeId)) {
    // A refusal or a No leaves the pipe as it was.
    if (!network_->RestoreNodeLinkForClosedPipeIfPermitted(pipeId, prompt)) return;
  } else {
    network_->RemoveNodeLinkAddClosedPipeLink(pipeId);
  }
  // Shared by opening and closing. The early return above bypasses it, so a pipe that could not be
  // opened leaves the changed flag alone.
  Changed(TChange::Items | TChange::Data);
}

bool TNetworkDocument::TogglePreventBackflow(int pipeId) {
  TPipe& pipe = network_->GetPipe(pipeId);
  // The count is tested rather than the use flag, so a valve left out of the calculation also
  // blocks the switch.
  if (pipe.FlowControlCount != 0) return false;
  pipe.PreventBackflow = !pipe.PreventBackflow;
  Changed(TChange::Data);
  return true;
}

void TNetworkDocument::SetPipeStyle(int pipeId, TColor colour, int width) {
  TPipe& pipe = network_->GetPipe(pipeId);
  pipe.LineColor = colour;
  pipe.LineWidth = width;
  Changed(TChange::Data);
}

void TNetworkDocument::UsePipeAsDefault(int pipeId) {
  // Without a default pipe to write into, the command does nothing and the system is not marked
  // changed.
  if (network_->ConfigOptions.DefaultPipe == nullptr) return;
  network_->ConfigOptions.DefaultPipe->Copy(network_->GetPipe(pipeId));
  Changed(TChange::Data);
}

// The selected pipe's zone is the one the fluid display shows.
void TNetworkDocument::SetPipeFluidZone(int pipeId, int zone) {
  // The zone number is stored as given, with no range check, so the caller must pass a zone that
  // exists.
  network_->GetPipe(pipeId).FluidZoneIndex = zone;
  Changed(TChange::Data | TChange::Selection);
}

// ---- Units ----

void TNetworkDocument::SetUnitsPreset(bool metric) {
  // Read before the preset is applied, because the preset can replace these conditions and the
  // conversion below needs the old ones to start from.
  const TGasFlowTemperaturePressureModel previousConditions = network_->ConfigOptions.GasFlowTemperaturePressureModel;
  if (metric)
    network_->ConfigOptions.SetMetricUnits();
  else
    network_->ConfigOptions.SetImperialUnits();
  // The preset's standard conditions keep what every standard gas flow
  // stands for.
  network_->ReexpressGasFlowsFrom(previousConditions);
  Changed(TChange::Data);
}

// ---- Drawing modes ----

void TNetworkDocument::ToIsometricDrawing(IPrompt& prompt) {
  network_->RotateNormalDrawingToIso(prompt);
  Changed(TChange::Data | TChange::View);
}

void TNetworkDocument::ToStandardDrawing(IPrompt& prompt) {
  // SetIsometricTankView may have left the angle negative. It is made positive before the drawing
  // is turned back, so -0.5 becomes 0.5 and 0.5 stays as it is.
  network_->IsometricXRadAng = std::abs(network_->IsometricXRadAng);
  bool success = false;
  network_->RotateIsoDrawingToNormal(*states_, success, prompt);
  Changed(TChange::Data | TChange::View);
}

void TNetworkDocument::SetIsometricTankView(bool fromLeft) {
  // The sign alone carries the side viewed from, and the size of the angle is kept. Taking the
  // absolute value first makes repeated calls harmless: 0.5 seen from the right becomes -0.5 and
  // stays -0.5 on a second call, where a plain negation would flip it back.
  network_->IsometricXRadAng = fromLeft ? std::abs(network_->IsometricXRadAng) : -std::abs(network_->IsometricXRadAng);
  Changed(TChange::Data);
}

// The false passed to both calls selects the whole drawing; MirrorOrInvertSelection passes true to
// the same calls.
void TNetworkDocument::MirrorOrInvertDrawing(bool mirror) {
  if (mirror)
    network_->RotateMirrorLeftRight(*states_, false);
  else
    network_->RotateFlipUpDown(*states_, false);
  Changed(TChange::Data | TChange::View);
}

// ---- Edit commands ----

void TNetworkDocument::DeletePipe(int pipeId, TActionLog& log) {
  // Comes before any record is written, since it governs the records that follow it.
  HoldLogUnderConditions(log);
  TNetwork& n = *network_;
  // Earlier steps are dropped, which leaves this deletion as the only step in the history.
  log.Clear();
  int from = 0, to = 0;
  // The ends are looked up while the pipe is still linked, as the record needs them to link it
  // again.
  n.GetFromAndToNodeIds(pipeId, from, to);
  log.AddSeparator();
  // A closed pipe is recorded as closed, so that Undo brings it back closed.
  if (n.IsPipeClosed(pipeId))
    log.RemoveClosedPipeLink(from, to, n.GetPipe(pipeId));
  else
    log.RemovePipeLink(from, to, n.GetPipe(pipeId));
  // Removal comes last because the record above is made from the pipe still in the network.
  n.RemovePipeLink(pipeId);
  Changed(TChange::Items);
}

void TNetworkDocument::DeleteNode(int nodeId, TActionLog& log) {
  log.Clear();
  // The pipes go first, so that no link is left pointing at a node that has been removed.
  network_->RemoveAllPipeLinksFromToNode(nodeId);
  network_->RemoveNode(nodeId);
  Changed(TChange::Items);
}

void TNetworkDocument::DeleteSelection(TActionLog& log) {
  log.Clear();
  network_->DeleteSelectedItems();
  Changed(TChange::Items | TChange::Selection);
}

TPoint TNetworkDocument::RotateSelection(bool clockwise, IPrompt& prompt) {
  TNetwork& n = *network_;
  TNetworkStates& st = *states_;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // Measured before the turn, for the corner handed back at the end. The box is measured again
  // afterwards, because a quarter turn exchanges its width and height.
  n.GetMinMaxXYSelection(x1, y1, x2, y2, false);
  if (n.ConfigOptions.IsometricDrawingMode) {
    if (clockwise)
      n.RotateIsoDrawingPlus90Degrees(st, true, prompt);
    else
      n.RotateIsoDrawingMinus90Degrees(st, true, prompt);
  } else {
    bool success = false;
    if (clockwise)
      n.RotateNormalDrawingPlus90Degrees(success, st, true, prompt);
    else
      n.RotateNormalDrawingMinus90Degrees(success, st, true, prompt);
  }
  n.GetMinMaxXYSelection(st.SelectionStartX, st.SelectionStartY, st.SelectionEndX, st.SelectionEndY, false);
  Changed(TChange::Data | TChange::Selection);
  return TPoint{x1, y1};
}

void TNetworkDocument::MirrorOrInvertSelection(bool mirror, TNetworkStates& saved) {
  TNetwork& n = *network_;
  TNetworkStates& st = *states_;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  n.GetMinMaxXYSelection(x1, y1, x2, y2, false);
  // How far the selection's box lies from the start of its isometric rectangle, along the axis
  // being flipped. With x1 at 120 and SelectionIsoStartX at 100, a mirror gives 20. It is taken
  // before the flip, while both values describe the same unflipped drawing.
  const int offset = mirror ? x1 - st.SelectionIsoStartX : y1 - st.SelectionIsoStartY;
  if (mirror)
    n.RotateMirrorLeftRight(st, true);
  else
    n.RotateFlipUpDown(st, true);
  n.GetMinMaxXYSelection(st.SelectionStartX, st.SelectionStartY, st.SelectionEndX, st.SelectionEndY, false);
  // `saved` receives the new box and then the same rectangle flip with the same offset, so it
  // stays in step with the live state.
  saved.SelectionStartX = st.SelectionStartX;
  saved.SelectionStartY = st.SelectionStartY;
  saved.SelectionEndX = st.SelectionEndX;
  saved.SelectionEndY = st.SelectionEndY;
  if (mirror) {
    TNetwork::RotateIsoSelectionRectangleMirrorLeftRight(offset, st);
    TNetwork::RotateIsoSelectionRectangleMirrorLeftRight(offset, saved);
  } else {
    TNetwork::RotateIsoSelectionRectangleFlipUpDown(offset, st);
    TNetwork::RotateIsoSelectionRectangleFlipUpDown(offset, saved);
  }
  Changed(TChange::Data | TChange::Selection);
}

void TNetworkDocument::UnlinkPipeEnd(int pipeId, TPipe& kept, bool& keptClosed, TActionLog& log) {
  HoldLogUnderConditions(log);
  TNetwork& n = *network_;
  int from = 0, to = 0;
  n.GetFromAndToNodeIds(pipeId, from, to);
  // The copy is taken before the removal and is what RelinkPipe later links from. Unlike
  // DeletePipe, this leaves the earlier history in place and only adds a group to it.
  kept.Copy(n.GetPipe(pipeId));
  // A closed pipe is recorded and linked again as closed.
  keptClosed = n.IsPipeClosed(pipeId);
  log.AddSeparator();
  if (keptClosed)
    log.RemoveClosedPipeLink(from, to, n.GetPipe(pipeId));
  else
    log.RemovePipeLink(from, to, n.GetPipe(pipeId));
  n.RemovePipeLink(pipeId);
  Changed(TChange::Items | TChange::Selection);
}

int TNetworkDocument::RelinkPipe(int from, int to, const TPipe& kept, bool keptClosed) {
  TNetwork& n = *network_;
  // Starts as a failure value. A throw and a returned id below 1 both end as -1, and neither names
  // a pipe nor announces a change.
  int id = -1;
  try {
    id = keptClosed ? n.AddClosedPipeLink(from, to, kept) : n.AddPipeLink(from, to, kept);
  } catch (const std::exception&) {
    id = -1;
  }
  if (id < 1) return -1;
  // The name follows the new id and replaces the one copied from `kept`: a pipe given id 12 is
  // called "P12".
  n.GetPipe(id).SetName("P" + std::to_string(id));
  Changed(TChange::Items | TChange::Selection);
  return id;
}

void TNetworkDocument::TakeBackStep(TActionLog& log) {
  // Works on the network and the log together, so the items taken back and the records describing
  // them disappear in one call.
  RollBackGroupBeingWritten(*network_, log);
  Changed(TChange::Items | TChange::Selection);
}

}  // namespace corvane
