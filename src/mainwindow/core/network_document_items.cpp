// The item dialogs' edits: the copies the dialogs open on, and the edits
// they hand back put onto the network's pipes and nodes. The rules of a new
// item (cleared, used in the calculation, placed where a placing tool's
// click put it) hold here for both ways of opening a dialog, the pipe
// panel's buttons and the placing tools.

#include <cmath>

#include "mainwindow/core/network_document.h"
#include "network/network.h"

namespace corvane {
namespace {

// Only metres, millimetres and kilometres count as metric; every other unit takes the imperial
// side where a new pump's display units are chosen.
bool IsMetricLength(TUnit unit) { return unit == unt_m || unit == unt_mm || unit == unt_km; }

}  // namespace

// Measures the straight distance from the pipe's start node to the point, as a share of the
// distance between the two end nodes. With nodes at (0,0) and (200,0), a click at (50,0) gives 25.
// The point is not projected onto the pipe and the result is not capped, so a click beyond the end
// node gives more than 100.
double TNetworkDocument::PercentageAlongPipe(int pipeId, int x, int y) const {
  int from = 0;
  int to = 0;
  network_->GetFromAndToNodeIds(pipeId, from, to);
  // A pipe without both end nodes gives 0, and so does one whose nodes lie on the same spot, which
  // also avoids a division by zero below.
  if (from <= 0 || to <= 0) return 0;
  const TNode& f = network_->GetNode(from);
  const TNode& t = network_->GetNode(to);
  const double length = std::hypot(double(t.x - f.x), double(t.y - f.y));
  if (length <= 0) return 0;
  return std::hypot(double(x - f.x), double(y - f.y)) / length * 100;
}

TPipe TNetworkDocument::PipeCopy(int pipeId) const {
  const TPipe& pipe = network_->GetPipe(pipeId);
  TPipe copy;
  copy.Copy(pipe);
  // The pump's distance and percentage are set by hand after Copy, so the dialog's copy holds them
  // whatever Copy itself carries over.
  copy.PumpDistanceFromStartOfPipe_m = pipe.PumpDistanceFromStartOfPipe_m;
  copy.PumpPositionPercentageAlongPipe = pipe.PumpPositionPercentageAlongPipe;
  return copy;
}

// Builds the pipe a dialog opens on without touching the network. An item the pipe already has is
// shown as it is; only a missing one gets the starting values, and its position is worked out only
// when a placing tool supplied a click.
TPipe TNetworkDocument::ItemDialogPipe(int pipeId, TPipeItemKind kind, const TItemPlacing& placing) const {
  TPipe copy = PipeCopy(pipeId);
  const auto placedAt = [&] { return PercentageAlongPipe(pipeId, placing.x, placing.y); };
  switch (kind) {
    case TPipeItemKind::Fittings:
      if (copy.FittingSet.pFittingCount() != 0) break;
      copy.FittingsUseInCalc = true;
      if (placing.Placed) copy.FittingsPositionPercentageAlongPipe = placedAt();
      break;
    case TPipeItemKind::Component:
      if (copy.ComponentPressureCount != 0) break;
      copy.ComponentPressureUseInCalc = true;
      if (placing.Placed) copy.ComponentPressurePositionPercentageAlongPipe = placedAt();
      break;
    case TPipeItemKind::ControlValve:
      // Unlike fittings and components, a new control valve gets no use-in-calculation tick here,
      // only its position.
      if (copy.FlowControlCount == 0 && placing.Placed) copy.FlowControlPositionPercentageAlongPipe = placedAt();
      break;
    case TPipeItemKind::Pump: {
      if (copy.PumpCount > 0) break;
      TPump& pump = copy.Pump.Get();
      // The pump is cleared for both ways of opening. Without a click the case ends right after
      // this, so name, units and position are then not filled in.
      pump.Clear();
      if (!placing.Placed) break;
      copy.PumpUseInCalc = true;
      pump.Name = "Pump";
      pump.x = placing.x;
      pump.y = placing.y;
      // The display units of a new pump follow the system's length unit: millimetres lead to cubic
      // metres per second and metres of head, feet to cubic feet per second and feet of head.
      const bool metric = IsMetricLength(network_->ConfigOptions.UnitOfLength);
      pump.SetFlowRateDisplayUnit = metric ? unt_m3_sec : unt_ft3_sec;
      pump.SetFixedHeadDisplayUnit = metric ? unt_m_hd_fluid : unt_ft_hd_fluid;
      int from = 0;
      int to = 0;
      network_->GetFromAndToNodeIds(pipeId, from, to);
      // A placed pump starts at the beginning of the pipe, at distance 0 and with the start node's
      // elevation, wherever the click fell. The click itself is kept only in the pump's x and y.
      copy.PumpElevation_m = network_->GetNode(from).Elevation_m;
      copy.PumpDistanceFromStartOfPipe_m = 0;
      copy.PumpPositionPercentageAlongPipe = 0;
      break;
    }
  }
  return copy;
}

void TNetworkDocument::KeepItemDialogOpening(int pipeId, TPipeItemKind kind, const TItemPlacing& placing) {
  // Goes through ItemDialogPipe again, so the pipe in the network gets the same starting values as
  // the dialog's copy. No change is reported here.
  const TPipe opened = ItemDialogPipe(pipeId, kind, placing);
  TPipe& pipe = network_->GetPipe(pipeId);
  switch (kind) {
    case TPipeItemKind::Fittings:
      pipe.FittingsUseInCalc = opened.FittingsUseInCalc;
      pipe.FittingsPositionPercentageAlongPipe = opened.FittingsPositionPercentageAlongPipe;
      break;
    case TPipeItemKind::Component:
      pipe.ComponentPressureUseInCalc = opened.ComponentPressureUseInCalc;
      pipe.ComponentPressurePositionPercentageAlongPipe = opened.ComponentPressurePositionPercentageAlongPipe;
      break;
    case TPipeItemKind::ControlValve:
      pipe.FlowControlPositionPercentageAlongPipe = opened.FlowControlPositionPercentageAlongPipe;
      break;
    case TPipeItemKind::Pump:
      // The whole pump is assigned below, so a pipe that already has one must be left out.
      // PumpCount is not raised, and the pipe still counts as having no pump until an edit is
      // applied.
      if (pipe.PumpCount > 0) break;
      pipe.Pump.Get() = *opened.Pump;
      pipe.PumpUseInCalc = opened.PumpUseInCalc;
      pipe.PumpElevation_m = opened.PumpElevation_m;
      pipe.PumpDistanceFromStartOfPipe_m = opened.PumpDistanceFromStartOfPipe_m;
      pipe.PumpPositionPercentageAlongPipe = opened.PumpPositionPercentageAlongPipe;
      break;
  }
}

void TNetworkDocument::RefreshNominalPipeSize(int pipeId, const TPipeNominalSizeSet& sizes) {
  // Only refreshes the nominal size; unlike ApplyPipeSize it reports no change.
  TNetwork::SetNominalPipeSize(sizes, network_->GetPipe(pipeId));
}

void TNetworkDocument::ApplyPump(int pipeId, const TPumpEdit& edit) {
  ApplyPumpEdit(network_->GetPipe(pipeId), edit);
  Changed(TChange::Data);
}

void TNetworkDocument::ApplyFittings(int pipeId, const TFittingSet& fittings, const TItemPlacing& placing) {
  TPipe& pipe = network_->GetPipe(pipeId);
  // Must be tested before the set is copied in, because afterwards a pipe that just got its first
  // fittings would look as if it had them all along. A pipe with fittings keeps its tick and its
  // position.
  if (pipe.FittingSet.pFittingCount() == 0) {
    pipe.FittingsUseInCalc = true;
    if (placing.Placed) pipe.FittingsPositionPercentageAlongPipe = PercentageAlongPipe(pipeId, placing.x, placing.y);
  }
  pipe.FittingSet.CopyFittingSet(fittings);
  Changed(TChange::Data);
}

void TNetworkDocument::ApplyComponent(int pipeId, const TComponentEdit& edit) {
  ApplyComponentEdit(network_->GetPipe(pipeId), edit);
  // Runs after the edit has been put onto the pipe, and only for a saved one; other outcomes skip
  // it.
  if (edit.Outcome == TComponentEdit::TOutcome::Saved) network_->SetAllComponentEquivalentMassFlowRates();
  Changed(TChange::Data);
}

void TNetworkDocument::ApplyControlValve(int pipeId, const TControlValveEdit& edit) {
  ApplyControlValveEdit(network_->GetPipe(pipeId), edit);
  Changed(TChange::Data);
}

void TNetworkDocument::ApplyPipeSize(int pipeId, const TPipeSizeEdit& edit, const TPipeNominalSizeSet& sizes) {
  TPipe& pipe = network_->GetPipe(pipeId);
  ApplyPipeSizeEdit(pipe, edit);
  // Follows the edit so that the nominal size is set on the pipe's new dimensions.
  TNetwork::SetNominalPipeSize(sizes, pipe);
  Changed(TChange::Data);
}

void TNetworkDocument::ApplyDemands(int nodeId, const TDemandsEdit& edit) {
  ApplyDemandsEdit(network_->GetNode(nodeId), edit);
  Changed(TChange::Data);
}

}  // namespace corvane
