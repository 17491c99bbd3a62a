#pragma once

// One tab's system as the main window edits it: the network, the interaction
// state it is shown with, and the one path every edit takes. An edit goes
// through the document, which writes it (or runs the writing step it is
// given), marks the system changed by the unsaved-changes rule and announces
// what changed to its listener (the window's screen updater), which redraws
// once for all the announcements of a turn of the event loop.
//
// The unsaved-changes rule: every edit sets the changed flag
// (SystemUpdatedSinceLoad of the interaction state), and so does a redraw
// while an item is selected or an editing tool is active; only a load, a
// completed save, a new empty system and a new tab clear it. Clearing the
// interaction state never clears it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engineering/canvas.h"
#include "items/action_log.h"
#include "items/item_edits.h"
#include "items/pipe_nominal_size_set.h"
#include "mainwindow/core/panel_field_rules.h"
#include "mainwindow/core/paste_fluid_zones.h"
#include "network/network.h"
#include "network/network_types.h"
#include "windowports/core/change_kinds.h"
#include "windowports/core/grid_edits.h"
#include "windowports/core/settings_edits.h"

namespace corvane {

// The redraw rule: a redraw while an item is selected or a tool other than
// none, add-pipe or the standard cursor is active counts as a change.
bool RedrawMarksChanged(const TNetworkStates& states);

// The pipe's zone (a pipe given, in a zone in use) made the network's
// current one.
void FollowPipeZone(TNetwork& network, int pipeId);

// The items a pipe carries, as the pipe commands name them.
enum class TPipeItemKind : std::uint8_t { Fittings = 0, Component = 1, ControlValve = 2, Pump = 3 };

// Where a placing tool put a new item on a pipe: the point clicked on it
// (for a pump, the point on the pipe's line). Not placed: the item's dialog
// was opened from the pipe panel or the item's mark.
struct TItemPlacing {
  bool Placed = false;
  int x = 0;
  int y = 0;
};

// Who hears the document's announcements.
class IDocumentListener {
 public:
  virtual ~IDocumentListener() = default;
  virtual void DocumentChanged(TChange what) = 0;
};

class TNetworkDocument : public IGridEdits, public ISettingsEdits {
 public:
  // A document of its own empty network, shown with `states`.
  explicit TNetworkDocument(TNetworkStates& states);
  TNetworkDocument(const TNetworkDocument&) = delete;
  TNetworkDocument& operator=(const TNetworkDocument&) = delete;

  TNetwork& Network() { return *network_; }
  const TNetwork& Network() const { return *network_; }
  TNetworkStates& States() { return *states_; }
  const TNetworkStates& States() const { return *states_; }
  // Puts `replacement` in the network's place and hands back the one it
  // replaced (a load reads into a scratch network that swaps in on success).
  std::unique_ptr<TNetwork> ReplaceNetwork(std::unique_ptr<TNetwork> replacement);
  void SetListener(IDocumentListener* listener) { listener_ = listener; }

  // ---- The change path ----
  // The system was edited: marked changed, `what` announced.
  void Changed(TChange what);
  // Runs `write` on the network as an edit.
  template <class TWrite>
  void Edit(TChange what, TWrite&& write) {
    write(*network_);
    Changed(what);
  }
  // Announces a change that is no edit of the system (the selection, the
  // view, results shown).
  void Announce(TChange what);
  // A dialog still open on the system reported what it changed: an edit
  // when it changed items or data, else only shown again.
  void DialogChanged(TChange what) { HasAny(what, kEdits) ? Changed(what) : Announce(what); }
  // The system holds nothing unsaved: after a load, a completed save, a new
  // empty system; `what` announced.
  void Unchanged(TChange what = TChange::None);
  bool SystemChanged() const { return states_->SystemUpdatedSinceLoad; }
  // The redraw rule: a redraw while an item is selected or an editing tool
  // is active counts as a change.
  void Redrawn();

  // ---- Side-panel fields (the highlighted pipe or node) ----
  TFieldOutcome TypePipeField(TPanelField field, int pipeId, const std::string& typed,
                              const TPipeNominalSizeSet& sizes);
  TFieldOutcome TypeNodeField(TPanelField field, int nodeId, const std::string& typed);
  // What the typed text would store, judged on a copy of the item: the
  // reason a field left or confirmed shows its item's value again.
  TFieldOutcome JudgePipeField(TPanelField field, int pipeId, const std::string& typed,
                               const TPipeNominalSizeSet& sizes) const;
  TFieldOutcome JudgeNodeField(TPanelField field, int nodeId, const std::string& typed) const;
  // What the field holds of its pipe or node as it stands, taken when the
  // field is entered (nothing of an item that is not there: ItemId 0).
  TPanelFieldEntry EnterPanelField(TPanelField field, int itemId) const;
  // Puts back what the field held when it was entered, a typed change as the
  // keys on the way were; false, nothing announced, when nothing differs or
  // the item is gone.
  bool RestorePanelField(const TPanelFieldEntry& entry);
  // The entry being typed in a panel field: the first key typed into a
  // field begins it with what the field's item held, and the step that
  // confirms the field (leaving it, Return, or any command given while the
  // field is still being typed in) ends it.
  const std::optional<TPanelFieldEntry>& PendingPanelEntry() const { return pendingEntry_; }
  // Nothing while an entry of the same field and item is pending.
  void BeginPanelEntry(TPanelField field, int itemId);
  // The entry that was pending, if any; none pending after.
  std::optional<TPanelFieldEntry> EndPanelEntry();
  // The system written into a file as TNetwork::SaveSystemFile writes it,
  // with the item of a pending panel entry as it was before the keys typed
  // into the field (the file never holds a value half typed); the item
  // keeps the keys. Nothing is marked or announced.
  bool SaveSystemFile(const std::filesystem::path& fileName, std::string* error = nullptr);
  void TypeNodeName(int nodeId, const std::string& typed);
  void TypePipeName(int pipeId, const std::string& typed);
  // The notes as kept (cut to their capacity).
  std::string TypeNodeNotes(int nodeId, const std::string& typed);
  std::string TypePipeNotes(int pipeId, const std::string& typed);
  // The type list's entry picked for the node.
  TFieldOutcome ChangeNodeType(int nodeId, int entry);

  // ---- Undo and Redo over the window's history ----
  // Takes back the newest step that changed anything; true when anything
  // came back.
  bool Undo(TActionLog& log);
  // Does the next step that changed anything again; true when anything was
  // redone.
  bool Redo(TActionLog& log);

  // ---- Paste ----
  // Appends the clipboard's items as a selection moved 10 units right and
  // down, its box in the interaction state, after the zones are dealt with
  // as `zones` says. False, with the network as it was, when the pools
  // refuse the items.
  bool PasteSelection(const TNetwork& clipboard, TPasteZoneAction zones);

  // ---- Pipe commands (the pipe given exists) ----
  bool HasPipeItem(int pipeId, TPipeItemKind kind) const;
  void SetPipeItemIncluded(int pipeId, TPipeItemKind kind, bool included);
  // The item of `slot` (the pipe-item clipboard) put on the pipe and
  // included in the calculation; its standard gas flow, held under the
  // standard conditions `slotConditions` of the system it was copied from,
  // is the same mass flow under this system's.
  void PastePipeItem(int pipeId, TPipeItemKind kind, const TPipe& slot,
                     TGasFlowTemperaturePressureModel slotConditions);
  // False, the pipe unchanged, when it holds no such item.
  bool DeletePipeItem(int pipeId, TPipeItemKind kind);
  void ReversePipe(int pipeId);
  // A closed pipe opened again where its length and its ends allow it (the
  // prompt says when they do not: TNetwork's
  // RestoreNodeLinkForClosedPipeIfPermitted), an open one closed.
  void ToggleClosedPipe(int pipeId, IPrompt& prompt);
  // Back-flow protection switched; false, unchanged, for a pipe holding a
  // control valve (which prevents back flow already).
  bool TogglePreventBackflow(int pipeId);
  void SetPipeStyle(int pipeId, TColor colour, int width);
  void UsePipeAsDefault(int pipeId);
  void SetPipeFluidZone(int pipeId, int zone);

  // ---- Item dialogs (the pipe or node given exists) ----
  // The dialogs edit copies: a pipe copied as its item's dialog is shown it,
  // and the edit the dialog hands back applied by one operation per item
  // kind, which marks the system changed and announces data.
  //
  // A copy of the pipe: its input, items, places, solved flow and pump
  // place.
  TPipe PipeCopy(int pipeId) const;
  // The copy an item dialog opens on. A pipe without the item has it new: a
  // cleared pump, fittings or a component used in the calculation, and the
  // fittings, the component or the valve where a placing tool's click put
  // them. A pump placed by the pump tool stands at the pipe's start, at the
  // start node's elevation, named "Pump" at the point given, its set flow
  // and set head in the length units' system, used in the calculation.
  TPipe ItemDialogPipe(int pipeId, TPipeItemKind kind, const TItemPlacing& placing = {}) const;
  // What opening an item dialog writes onto a pipe without the item, kept
  // when the dialog is cancelled: the new item's use in the calculation, its
  // place and, for a pump, the cleared pump (named, placed and raised as
  // above when placed by the pump tool). Nothing is marked or announced.
  void KeepItemDialogOpening(int pipeId, TPipeItemKind kind, const TItemPlacing& placing = {});
  // The pipe's nominal size worked out again from the size tables (derived
  // data brought up to date before and after a dialog shows it: no edit,
  // nothing marked or announced).
  void RefreshNominalPipeSize(int pipeId, const TPipeNominalSizeSet& sizes);
  // A pump saved onto the pipe (new: cleared first and used in the
  // calculation) or taken off it.
  void ApplyPump(int pipeId, const TPumpEdit& edit);
  // The fittings saved onto the pipe; a pipe that had none has them used in
  // the calculation, and placed where a placing tool's click put them.
  void ApplyFittings(int pipeId, const TFittingSet& fittings, const TItemPlacing& placing = {});
  // A component put on the pipe (new: used in the calculation; the
  // equivalent mass flows of every component follow), taken off it, or only
  // moved (an orifice to the pipe's end).
  void ApplyComponent(int pipeId, const TComponentEdit& edit);
  // A control valve put on the pipe (new: used in the calculation) or
  // cleared off it.
  void ApplyControlValve(int pipeId, const TControlValveEdit& edit);
  // The size and material saved onto the pipe, its nominal size worked out
  // again from the size tables.
  void ApplyPipeSize(int pipeId, const TPipeSizeEdit& edit, const TPipeNominalSizeSet& sizes);
  // A join point's demands (an unset demand's marker back beside the node).
  void ApplyDemands(int nodeId, const TDemandsEdit& edit);

  // ---- Units and fluids ----
  void SetUnitsPreset(bool metric);
  // The current zone's fluid was saved: the demands' master units and the
  // equivalent mass flows follow it.
  void FluidSaved();
  // A new zone of water, made the current one; false at the limit of zones.
  bool AddFluidZone();
  // The zone made by AddFluidZone taken back (its fluid was not chosen): the
  // current zone is the highlighted pipe's again, or zone 1.
  void DropNewFluidZone();
  // The zone's pipes go to zone 1 and the zones after it move down; the
  // current zone is the highlighted pipe's, or zone 1.
  void DeleteFluidZone(int zone);
  void SetFluidZoneColour(int zone, TColor colour);
  void ToggleFluidZoneColours();
  void ResetFluidZoneColours();
  void EmptyGasTanks();
  // The zone picked in the fluid list made the current one; the list shows
  // it at once (before a question about it).
  void ChooseFluidZone(int zone);
  // The highlighted pipe, if any, asked `question` about joining the current
  // zone: moved into it on Yes; on No no longer highlighted, nor clicked by
  // the pipe tool.
  void OfferCurrentZoneToHighlightedPipe(const std::string& question, IPrompt& prompt);
  // No pipe highlighted any more.
  void ReleaseHighlightedPipe();

  // ---- Drawing modes ----
  void ToIsometricDrawing(IPrompt& prompt);
  void ToStandardDrawing(IPrompt& prompt);
  void SetIsometricTankView(bool fromLeft);
  // The whole drawing mirrored left to right, or turned upside down.
  void MirrorOrInvertDrawing(bool mirror);

  // ---- Placing items (the caller opens the undo group) ----
  // A new node, named "N" and its id, recorded and selected; its id.
  int PlaceNode(const TNode& node, TActionLog& log);
  // An existing node turned into another type with the symbol given (its
  // label put back; a tank or an end pressure keeps no demand, an end
  // pressure no liquid), recorded as it was and selected.
  void ConvertNodeType(int nodeId, TNodeType type, int imageIndex, TActionLog& log);
  // A new joint at (x, y) splitting the pipe in two halves, each with the
  // items of its end; the new pipe named "P" and its id; all recorded and the
  // joint selected. The joint's id.
  int SplitPipe(int pipeId, int x, int y, TActionLog& log);
  // Why the pipe cannot be split in two halves, "" when it can: each half
  // would be shorter than the shortest pipe the checks before a solve take.
  std::string SplitPipeRefusal(int pipeId) const;
  // A pipe of the default pipe's data in `zone` from -> to, named "P" and
  // its id, recorded and selected; its id, or 0 when the pools refuse. A
  // default pipe's control valve that the placement rule keeps off the new
  // pipe (a pipe at either node carries one) is left off it: ValveLeftOff,
  // when given, says whether it was.
  int PlacePipe(int from, int to, int zone, TActionLog& log, bool* ValveLeftOff = nullptr);

  // ---- Edit commands ----
  // Removed with the record Undo brings it back by (a closed pipe closed).
  void DeletePipe(int pipeId, TActionLog& log);
  // Removed with its pipes; the history is emptied (no undo of it).
  void DeleteNode(int nodeId, TActionLog& log);
  // The selected items removed; the history emptied.
  void DeleteSelection(TActionLog& log);
  // The selection turned 90 degrees, its box following; the box's top-left
  // corner before the turn is handed back.
  TPoint RotateSelection(bool clockwise, IPrompt& prompt);
  // The selection mirrored left to right or turned upside down.
  void MirrorOrInvertSelection(bool mirror, TNetworkStates& saved);
  // The pipe's end unlinked for the pipe tool to link it again: the pipe
  // kept in `kept` (closed: `keptClosed`), its removal recorded.
  void UnlinkPipeEnd(int pipeId, TPipe& kept, bool& keptClosed, TActionLog& log);
  // The pipe kept by UnlinkPipeEnd linked again from -> to (closed when it
  // was), named "P" and its id; its id, or -1 when the pools refuse. The
  // caller records it.
  int RelinkPipe(int from, int to, const TPipe& kept, bool keptClosed);
  // The placing step being written to the history taken back whole: its
  // records reversed newest first and withdrawn with their separator.
  void TakeBackStep(TActionLog& log);

  // ---- The edit grid and the results sheet (IGridEdits) ----
  TCellEditResult TypeGridCell(int Sheet, int Col, int Id, const std::string& Text,
                               const TPipeNominalSizeSet& Sizes) override;
  void RestoreGridCell(const TCellEditSnapshot& Snapshot) override;
  bool UpdateGridRows(int Sheet, int Entry, const std::vector<int>& Ids, const std::string& Text) override;
  void ApplyGridPump(int PipeId, const TPumpEdit& Edit) override;
  void DeselectAllItems() override;
  void SelectListedItems(bool Nodes, const std::vector<int>& Ids) override;
  bool PlaceGridWindow(TGridWindow Window, const TDockFrame& Frame, bool MaximisedOrMinimised,
                       const TDockBounds& Current, TDockBounds& Bounds) override;
  bool DockGridWindow(TGridWindow Window, TDockPosition Position, const TDockFrame& Frame, bool Visible,
                      TDockBounds& Bounds) override;
  void GridWindowMovedByUser(TGridWindow Window, const TDockBounds& Bounds) override;
  void UndockGridWindow(TGridWindow Window) override;
  double ResultsColourPipeValue(int PipeId) override;

 private:
  // Every node and pipe unselected, the selection box's items taken again.
  void ClearSelectionMarks();
  // A group selection (state 9) left holding no item ends: no selection.
  void EndEmptyGroupSelection();

 public:
  // ---- Settings dialogs (network_document_settings.cpp) ----
  void KeepSelectionForTicks() override;
  void TickPipes(const TItemTicks& ticks, int openingStatus) override;
  void TickNodes(const TItemTicks& ticks, int openingStatus) override;
  TConfigCopyReport CopyDefaultPipeToPipes(TPipeCopyPart part, const TPipe& defaultPipe,
                                           const std::vector<int>& pipeIds, const TConfigOptions& options) override;
  TConfigCopyReport OpenPipes(const std::vector<int>& pipeIds, const TConfigOptions& options) override;
  TConfigCopyReport ClosePipes(const std::vector<int>& pipeIds, const TConfigOptions& options) override;
  TConfigCopyReport CopyToNodes(TNodeCopyPart part, int imageIndex, double elevation_m, const std::vector<int>& nodeIds,
                                const TConfigOptions& options) override;
  TConfigCopyReport SetJointDemands(bool inFlow, TFlowType flowType, double value, const std::vector<int>& nodeIds,
                                    const TConfigOptions& options) override;
  TConfigCopyReport MultiplyJointDemands(bool inFlow, double factor, const std::vector<int>& nodeIds,
                                         const TConfigOptions& options) override;
  void ApplyConfigOptions(const TConfigOptions& options, const TPipe& defaultPipe, bool resultsMode) override;
  void SetBackgroundImageLook(int index, const TBackgroundImageLook& look, bool regenerate) override;
  void DeleteBackgroundImage(int index) override;
  void SetReportOptions(const TReportOptions& options) override;
  void SaveCurrentZoneFluid(const TFluid& fluid) override;
  bool ApplyFreeText(int id, const TFreeTextEdit& edit) override;

 private:
  // A node copy: an edit when it changed a node, else only shown again.
  void NodesCopied(bool changed);
  bool Replayed(bool replayed);
  // The records written to the log from now on hold their copies under the
  // system's standard conditions of gas flows.
  void HoldLogUnderConditions(TActionLog& log) const;
  // How far along the pipe (percent of its drawn length) a point is.
  double PercentageAlongPipe(int pipeId, int x, int y) const;
  // What the entry holds put into its item, nothing marked or announced;
  // false when nothing differs or the item is gone.
  bool PutPanelField(const TPanelFieldEntry& entry);

  std::unique_ptr<TNetwork> network_;
  TNetworkStates* states_;
  IDocumentListener* listener_ = nullptr;
  std::optional<TPanelFieldEntry> pendingEntry_;
};

}  // namespace corvane
