/*
 * Carries out edits on the network it owns, marks the shared states as changed and tells a
 * listener what kind of change took place. A typed value passes through a field rule, and only if
 * that stores it does Changed set the flag and notify. The first key in a panel field records the
 * earlier value as the pending entry, which EndPanelEntry hands over and SaveSystemFile uses to
 * keep unfinished typing out of the file. The Judge methods run the same rules on a copy, so they
 * leave the network as it is. Undo, redo and paste work on the same network and end with an
 * announcement.
 */
#include "mainwindow/core/network_document.h"

#include <exception>
#include <stdexcept>

#include "mainwindow/core/undo_replay.h"

namespace corvane {

// A redraw does not count as a change only when no item is picked and the tool is one of the three
// quiet ones. A picked node, or any other tool, is enough for true.
bool RedrawMarksChanged(const TNetworkStates& s) {
  const bool nothingPicked = s.CurrentNodeIdSelected <= 0 && s.CurrentPipeIdSelected <= 0 && s.DemandOutNodeId <= 0 &&
                             s.DemandinNodeId <= 0 && s.TextNodeId <= 0 && s.FreeTextId <= 0;
  const bool quietTool = s.DrawingObject == TDrawingObjectEnum::DrawingNone ||
                         s.DrawingObject == TDrawingObjectEnum::DrawingPipeAdd ||
                         s.DrawingObject == TDrawingObjectEnum::DrawingStandardCursor;
  return !(nothingPicked && quietTool);
}

// The states are not owned and must outlive the document. A network exists from the start, and
// ReplaceNetwork refuses null, so the methods use network_ without testing it.
TNetworkDocument::TNetworkDocument(TNetworkStates& states) : network_(std::make_unique<TNetwork>()), states_(&states) {}

std::unique_ptr<TNetwork> TNetworkDocument::ReplaceNetwork(std::unique_ptr<TNetwork> replacement) {
  if (!replacement) throw std::invalid_argument("no network");
  // After the swap, replacement holds the old network, which passes to the caller. No change is
  // announced and the flag is not touched here.
  std::swap(network_, replacement);
  // The entry names an item by its id in the old network; put back later, it would write into
  // whatever item has that id in the new one.
  pendingEntry_.reset();
  return replacement;
}

void TNetworkDocument::Changed(TChange what) {
  // The flag is set before the listener is called, so the listener already sees the new state.
  states_->SystemUpdatedSinceLoad = true;
  Announce(what);
}

void TNetworkDocument::Announce(TChange what) {
  if (listener_ != nullptr && what != TChange::None) listener_->DocumentChanged(what);
}

void TNetworkDocument::Unchanged(TChange what) {
  states_->SystemUpdatedSinceLoad = false;
  Announce(what);
}

void TNetworkDocument::Redrawn() {
  // A redraw can set the flag but never clears it, and the listener is not called.
  if (RedrawMarksChanged(*states_)) states_->SystemUpdatedSinceLoad = true;
}

// ---- Side-panel fields ----

namespace {

// The field's rule on the pipe or the node given: the network's own, or a
// copy that a judgement writes on.
TFieldOutcome StorePipeField(const TNetwork& network, TPanelField field, int pipeId, const std::string& typed,
                             const TPipeNominalSizeSet& sizes, TPipe& pipe) {
  const TConfigOptions& o = network.ConfigOptions;
  switch (field) {
    case TPanelField::PipeLength:
      // The length rule is also told whether the pipe is open, which the pipe alone does not
      // answer here.
      return StorePipeLength(typed, o.UnitOfLength, !network.IsPipeClosed(pipeId), pipe);
    case TPanelField::PipeDiameter:
      return StorePipeDiameter(typed, o.UnitOfDiameter, pipe, sizes);
    case TPanelField::PipeRoughness:
      return StorePipeRoughness(typed, o.UnitOfRoughness, pipe);
    default:
      return TFieldOutcome{};
  }
}

TFieldOutcome StoreNodeField(const TNetwork& network, TPanelField field, int nodeId, const std::string& typed,
                             TNode& node) {
  const TConfigOptions& o = network.ConfigOptions;
  // Every conversion of a node's value uses the fluid of the node's own zone.
  const TFluid& fluid = network.ZoneFluid(network.GetNodeFluidZoneIndex(nodeId));
  switch (field) {
    case TPanelField::SurfacePressure:
      // This rule takes two densities, that of the node's own zone and that of zone 1.
      return StoreSurfacePressure(typed, o, fluid.density_kgs_m3, network.ZoneFluid(1).density_kgs_m3,
                                  network.IsAllGasSystem(), node);
    case TPanelField::LiquidLevel:
      return StoreLiquidLevel(typed, o.UnitOfLiquidLevel, fluid.FluidIsGas, node);
    case TPanelField::TankElevation:
    case TPanelField::JointElevation:
      return StoreElevation(typed, o.UnitOfElevation, node);
    case TPanelField::DemandInFlow:
    case TPanelField::DemandOutFlow:
      return StoreDemand(typed, o.UnitOfFlow, field == TPanelField::DemandInFlow, node);
    default:
      return TFieldOutcome{};
  }
}

}  // namespace

TFieldOutcome TNetworkDocument::TypePipeField(TPanelField field, int pipeId, const std::string& typed,
                                              const TPipeNominalSizeSet& sizes) {
  if (pipeId < 1 || !network_->PipeSet.IsPipeUsed(pipeId)) return TFieldOutcome{};
  // This must come before the rule writes to the pipe; afterwards the entry would record the new
  // value as the old one.
  BeginPanelEntry(field, pipeId);
  const TFieldOutcome outcome = StorePipeField(*network_, field, pipeId, typed, sizes, network_->GetPipe(pipeId));
  // Text that the rule did not store leaves the flag alone and is not announced.
  if (outcome.StoredValue()) Changed(TChange::Typed);
  return outcome;
}

TFieldOutcome TNetworkDocument::TypeNodeField(TPanelField field, int nodeId, const std::string& typed) {
  if (nodeId < 1 || !network_->NodeSet.IsNodeUsed(nodeId)) return TFieldOutcome{};
  BeginPanelEntry(field, nodeId);
  const TFieldOutcome outcome = StoreNodeField(*network_, field, nodeId, typed, network_->GetNode(nodeId));
  if (outcome.StoredValue()) Changed(TChange::Typed);
  return outcome;
}

TFieldOutcome TNetworkDocument::JudgePipeField(TPanelField field, int pipeId, const std::string& typed,
                                               const TPipeNominalSizeSet& sizes) const {
  if (pipeId < 1 || !network_->PipeSet.IsPipeUsed(pipeId)) return TFieldOutcome{};
  TPipe copy;
  // The rule writes to this copy, so the outcome can be learned without touching the network or
  // opening a pending entry.
  copy.Copy(network_->GetPipe(pipeId));
  return StorePipeField(*network_, field, pipeId, typed, sizes, copy);
}

TFieldOutcome TNetworkDocument::JudgeNodeField(TPanelField field, int nodeId, const std::string& typed) const {
  if (nodeId < 1 || !network_->NodeSet.IsNodeUsed(nodeId)) return TFieldOutcome{};
  TNode copy = network_->GetNode(nodeId);
  return StoreNodeField(*network_, field, nodeId, typed, copy);
}

TPanelFieldEntry TNetworkDocument::EnterPanelField(TPanelField field, int itemId) const {
  TPanelFieldEntry entry;
  entry.Field = field;
  if (itemId < 1) return entry;
  if (IsPipePanelField(field)) {
    if (!network_->PipeSet.IsPipeUsed(itemId)) return entry;
    const TPipe& pipe = network_->GetPipe(itemId);
    entry.Value = *PanelFieldValue(field, pipe);
    // The nominal size is recorded for each pipe field, but PutPanelField writes it back only for
    // the diameter.
    entry.NominalDiameterMetric = pipe.NominalDiameterMetric;
    entry.NominalDiameterMetricString = pipe.NominalDiameterMetricString;
    entry.NominalDiameterImperialString = pipe.NominalDiameterImperialString;
  } else {
    if (!network_->NodeSet.IsNodeUsed(itemId)) return entry;
    entry.Value = *PanelFieldValue(field, network_->GetNode(itemId));
  }
  // Set only once a value has been read; BeginPanelEntry tests it to tell a filled entry from one
  // for an unused item.
  entry.ItemId = itemId;
  return entry;
}

bool TNetworkDocument::RestorePanelField(const TPanelFieldEntry& entry) {
  const bool differs = PutPanelField(entry);
  // Putting back a value that is already there does not mark the system as changed.
  if (differs) Changed(TChange::Typed);
  return differs;
}

// Writes an entry back without setting the flag or calling the listener, and reports whether
// anything differed. RestorePanelField adds the notice; SaveSystemFile relies on there being none.
bool TNetworkDocument::PutPanelField(const TPanelFieldEntry& entry) {
  if (entry.ItemId < 1) return false;
  bool differs = false;
  // Shared by fields of different types; a value is written only when it differs, which is also
  // what sets the result.
  const auto put = [&differs](auto& held, const auto& was) {
    if (held == was) return;
    held = was;
    differs = true;
  };
  if (IsPipePanelField(entry.Field)) {
    if (!network_->PipeSet.IsPipeUsed(entry.ItemId)) return false;
    TPipe& pipe = network_->GetPipe(entry.ItemId);
    put(*PanelFieldValue(entry.Field, pipe), entry.Value);
    // A diameter and its nominal size belong together, so they are put back as one; otherwise the
    // pipe would show the size of the typed value beside the old diameter.
    if (entry.Field == TPanelField::PipeDiameter) {
      put(pipe.NominalDiameterMetric, entry.NominalDiameterMetric);
      // The two texts go through their setters and are written as a pair even if only one differs.
      if (pipe.NominalDiameterMetricString != entry.NominalDiameterMetricString ||
          pipe.NominalDiameterImperialString != entry.NominalDiameterImperialString) {
        pipe.SetNominalDiameterMetricString(entry.NominalDiameterMetricString);
        pipe.SetNominalDiameterImperialString(entry.NominalDiameterImperialString);
        differs = true;
      }
    }
  } else {
    if (!network_->NodeSet.IsNodeUsed(entry.ItemId)) return false;
    put(*PanelFieldValue(entry.Field, network_->GetNode(entry.ItemId)), entry.Value);
  }
  return differs;
}

void TNetworkDocument::BeginPanelEntry(TPanelField field, int itemId) {
  // Later keys in the same field keep the first record: a value of 100 overtyped with 2, 25 and
  // 250 stays 100 in the entry.
  if (pendingEntry_ && pendingEntry_->Field == field && pendingEntry_->ItemId == itemId) return;
  // An entry still pending for another field or item is lost at this point, so it has to be
  // collected with EndPanelEntry beforehand.
  const TPanelFieldEntry entry = EnterPanelField(field, itemId);
  if (entry.ItemId >= 1)
    pendingEntry_ = entry;
  else
    pendingEntry_.reset();
}

std::optional<TPanelFieldEntry> TNetworkDocument::EndPanelEntry() {
  std::optional<TPanelFieldEntry> ended;
  // The swap also empties the member, so a second call returns nothing until a new entry begins.
  std::swap(ended, pendingEntry_);
  return ended;
}

bool TNetworkDocument::SaveSystemFile(const std::filesystem::path& fileName, std::string* error) {
  if (!pendingEntry_) return network_->SaveSystemFile(fileName, error);
  // The item holds the keys typed so far: it is written as it was before
  // them, and takes them back after.
  const TPanelFieldEntry typed = EnterPanelField(pendingEntry_->Field, pendingEntry_->ItemId);
  // With 100 overtyped by 25, the file receives 100 and the item holds 25 again afterwards. The
  // pending entry itself is left in place, so typing can go on after the save.
  PutPanelField(*pendingEntry_);
  const bool saved = network_->SaveSystemFile(fileName, error);
  // A save that returns false passes through here too, so the typed value comes back either way.
  PutPanelField(typed);
  return saved;
}

void TNetworkDocument::TypeNodeName(int nodeId, const std::string& typed) {
  if (nodeId < 1 || !network_->NodeSet.IsNodeUsed(nodeId)) return;
  // No pending entry is opened for a name, and every call on a used node counts as a change.
  StoreNodeName(typed, network_->GetNode(nodeId));
  Changed(TChange::Typed);
}

void TNetworkDocument::TypePipeName(int pipeId, const std::string& typed) {
  if (pipeId < 1 || !network_->PipeSet.IsPipeUsed(pipeId)) return;
  StorePipeName(typed, network_->GetPipe(pipeId));
  Changed(TChange::Typed);
}

std::string TNetworkDocument::TypeNodeNotes(int nodeId, const std::string& typed) {
  // For an unused id the caller gets its own text back; otherwise it gets the text StoreNotes
  // returned, which may not be the one typed.
  if (nodeId < 1 || !network_->NodeSet.IsNodeUsed(nodeId)) return typed;
  const std::string kept = StoreNotes(typed, TNode::kNotesCapacity, network_->GetNode(nodeId).Notes);
  Changed(TChange::Typed);
  return kept;
}

std::string TNetworkDocument::TypePipeNotes(int pipeId, const std::string& typed) {
  if (pipeId < 1 || !network_->PipeSet.IsPipeUsed(pipeId)) return typed;
  const std::string kept = StoreNotes(typed, TPipe::kNotesCapacity, network_->GetPipe(pipeId).Notes);
  Changed(TChange::Typed);
  return kept;
}

TFieldOutcome TNetworkDocument::ChangeNodeType(int nodeId, int entry) {
  if (nodeId < 1 || !network_->NodeSet.IsNodeUsed(nodeId)) return TFieldOutcome{};
  // The rule receives the whole network and not just the node, and the change is announced as Data
  // rather than Typed.
  const TFieldOutcome outcome = StoreNodeType(entry, nodeId, *network_);
  if (outcome.StoredValue()) Changed(TChange::Data);
  return outcome;
}

// ---- Undo and Redo ----

void TNetworkDocument::HoldLogUnderConditions(TActionLog& log) const {
  log.HoldGasFlowsUnder(network_->ConfigOptions.GasFlowTemperaturePressureModel);
}

// Whatever came back is a change; the selection is cleared either way.
bool TNetworkDocument::Replayed(bool replayed) {
  // When nothing was replayed, the changed flag stays as it was and only the selection is
  // announced.
  if (replayed)
    Changed(TChange::Items | TChange::Data | TChange::Selection);
  else
    Announce(TChange::Selection);
  return replayed;
}

bool TNetworkDocument::Undo(TActionLog& log) {
  return Replayed(ReplayOneGroup(*network_, log, TReplayDirection::Undo));
}

bool TNetworkDocument::Redo(TActionLog& log) {
  return Replayed(ReplayOneGroup(*network_, log, TReplayDirection::Redo));
}

// ---- Paste ----

bool TNetworkDocument::PasteSelection(const TNetwork& clipboard, TPasteZoneAction zones) {
  TNetwork& network = *network_;
  TNetworkStates& st = *states_;
  // The clipboard's zones go in before its items are added.
  if (zones == TPasteZoneAction::Replace) network.CopyFluidZonesFrom(clipboard);
  // The steps below act on the selection, so items still selected from before would be moved and
  // rezoned together with the pasted ones.
  network.DeselectItems();
  try {
    network.AddOnNetworkSelection(clipboard);
  } catch (const std::exception&) {
    // The pools refuse before any change.
    Announce(TChange::Selection | TChange::Data);
    return false;
  }
  network.MoveSelectedNodes(10, 10);
  // The bounds are taken after the move, so that the stored rectangle fits the items where they
  // now lie.
  network.GetMinMaxXYSelection(st.SelectionStartX, st.SelectionStartY, st.SelectionEndX, st.SelectionEndY, false);
  int ix1 = 0, iy1 = 0, ix2 = 0, iy2 = 0;
  network.GetMinMaxIsoXYSelection(ix1, iy1, ix2, iy2);
  // The isometric bounds get the offset of 10 added here: a left edge of 40 is stored as 50.
  st.SelectionIsoStartX = ix1 + 10;
  st.SelectionIsoStartY = iy1 + 10;
  st.SelectionIsoEndX = ix2 + 10;
  st.SelectionIsoEndY = iy2 + 10;
  st.SelectionPasted = true;
  st.SelectionStatus = 2;
  if (zones == TPasteZoneAction::UseZone1) network.UpdateSelectedItemsToFluidZone(1);
  // Copied from a system of other standard conditions, a standard gas flow
  // is the same mass flow here.
  network.ReexpressSelectedGasFlowsFrom(clipboard.ConfigOptions.GasFlowTemperaturePressureModel);
  // Announced once, after the last step, so the listener finds the items, zones, flows and
  // selection bounds complete.
  Changed(TChange::Items | TChange::Data | TChange::Selection);
  return true;
}

}  // namespace corvane
