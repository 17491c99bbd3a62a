// The pipe's item commands: the four item submenus of the pipe menu (Add,
// Edit, Copy, Paste, Delete of fittings, component, control valve and pump),
// the item dialogs, the include boxes, diameter and material, closing,
// reversing and back-flow protection of a pipe, the open/close tool and the
// pick menu among several items under the mouse. None of them writes an undo
// record.

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <optional>
#include <utility>

#include "items/pipe.h"
#include "mainwindow/commands_controller.h"
#include "mainwindow/widget_helpers.h"
#include "network/item_value_checks.h"
#include "network/orifice_pipe_rules.h"

namespace corvane {

namespace {

// Both ways of putting a valve on a pipe, PasteItem and BitBtnFlowControlClick, refuse with this
// text when the pipe carries a pump.
constexpr const char* kValveOnPumpPipeMessage =
    "Control valve component cannot be added on to a pipe with a pump on. \r\rEither remove the pump, or add the "
    "control valve to a different pipe.\r\rNote: If the pump type is 'variable speed' then the flow can be set "
    "directly on the pump.";
// The pump has two wordings for the same refusal: this one answers a paste, the next one answers
// the pump dialog's command.
constexpr const char* kPastePumpOnValvePipeMessage =
    "Pump cannot be added to a pipe where a Control Valve already exists. \r\rEither remove the control valve, or add "
    "the pump to a different pipe.\r";
constexpr const char* kPumpOnValvePipeMessage =
    "Pump cannot be added on to a pipe with a Control Valve on. \r\rEither remove the Control Valve, or add the Pump "
    "to a different pipe.\r";
// Shown when TogglePreventBackflow returns false, which is how the document reports that it did
// not switch the setting.
constexpr const char* kBackflowAlreadyPreventedMessage =
    "Backflow is already prevented on pipes that contain a control valve (FCV,PRV,BPV).\r ";
// A pipe named by its id and name: "pipe 3, P3".
std::string PipeNamed(int pipeId, const TPipe& pipe) {
  // An empty name drops the comma as well, so pipe 3 without a name reads "pipe 3". The messages
  // put this in the middle of a sentence, hence the small first letter.
  return "pipe " + std::to_string(pipeId) + (pipe.Name.empty() ? "" : ", " + pipe.Name);
}

constexpr const char* kClosePipeToolHint =
    " Toggle to Open /Close Pipe: Left click on a pipe to toggle between closed and open.";

}  // namespace

// What tells the four kinds apart.
struct TCommandsController::TItemRules {
  // The rows of the table in Rules are filled by position, so a change in the order of these
  // fields must be made in every row there too.
  const char* NothingCopied;
  const char* Overwrite;
  const char* DeleteQuestion;
};

const TCommandsController::TItemRules& TCommandsController::Rules(TItemKind kind) {
  // The rows are found by the numeric value of the kind, so their order must match the
  // enumerators: fittings, component, control valve, pump. Being static, the table is built once
  // and the returned reference stays valid.
  static const std::array<TItemRules, 4> rules = {{
      {"No fittings have been copied to the clipboard.\r\rCannot paste fittings.",
       "Overwrite existing fittings on this pipe?",
       "Are you sure you wish to delete the fittings data from this pipe?"},
      {"No component has been copied to the clipboard.\r\rCannot paste component.",
       "Overwrite existing component on this pipe?",
       "Are you sure you wish to delete the component and its data from this pipe?"},
      {"No control valve has been copied to the clipboard.\r\rCannot paste control valve.",
       "Overwrite existing control valve on this pipe?",
       "Are you sure you wish to delete the control valve from this pipe?"},
      {"No pump has been copied to the clipboard.\r\rCannot paste pump.", "Overwrite existing pump on this pipe?",
       "Are you sure you wish to delete the pump from this pipe?"},
  }};
  // The index is not range checked. A new kind needs its own row and a larger array size, or this
  // reads past the end.
  return rules[static_cast<std::size_t>(kind)];
}

// Gives null when no pipe is selected, which is any id of zero or below. The commands here use
// that as their test for having something to work on. The pointer leads into the current network
// itself, not to a copy.
TPipe* TCommandsController::SelectedPipe() {
  const int id = c_.State.CurrentNetworkStates.CurrentPipeIdSelected;
  if (id <= 0) return nullptr;
  return &c_.State.CurrentNetwork->GetPipe(id);
}

// Each kind has its own flag, set by CopyItem, so a copied pump and copied fittings can both be
// ready to paste at once.
bool TCommandsController::SlotFilled(TItemKind kind) const {
  switch (kind) {
    case TItemKind::Fittings:
      return c_.State.ClipboardFittingsFilled;
    case TItemKind::Component:
      return c_.State.ClipboardComponentFilled;
    case TItemKind::ControlValve:
      return c_.State.ClipboardControlValveFilled;
    case TItemKind::Pump:
      return c_.State.ClipboardPumpFilled;
  }
  // Reached only by a value outside the four kinds; it counts as nothing copied.
  return false;
}

// Sets up one submenu from the selected pipe just before it is used. Add and Edit share a place:
// one is hidden whenever the other is shown. With no pipe selected the entries keep their last
// state.
void TCommandsController::OpenItemMenu(TItemKind kind) {
  const TPipe* pipe = SelectedPipe();
  if (pipe == nullptr) return;
  const TCommandsWidgets::TItemMenu& menu = Widgets.ItemMenus[static_cast<std::size_t>(kind)];
  // Only the menu pointer is tested. The five actions are used without a check, so whoever fills
  // in Menu must fill in its actions as well.
  if (menu.Menu == nullptr) return;
  const bool has = c_.Document().HasPipeItem(c_.State.CurrentNetworkStates.CurrentPipeIdSelected, kind);
  menu.Add->setVisible(!has);
  menu.Edit->setVisible(has);
  menu.Copy->setEnabled(has);
  menu.Delete->setEnabled(has);
  // Paste depends on the clipboard alone, not on the pipe. It stays available on a pipe that
  // already has the item, and PasteItem then asks before overwriting.
  menu.Paste->setEnabled(SlotFilled(kind));
}

// Add and Edit both end here, because each dialog command reads the selected pipe for itself and
// shows whatever that pipe holds.
void TCommandsController::OpenItemDialog(TItemKind kind) {
  switch (kind) {
    case TItemKind::Fittings:
      BitBtnPipeFittingsClick();
      break;
    case TItemKind::Component:
      BitBtnComponentPressureClick();
      break;
    case TItemKind::ControlValve:
      BitBtnFlowControlClick();
      break;
    case TItemKind::Pump:
      BitBtnPumpClick();
      break;
  }
}

// Copies one kind of item from the selected pipe into the clipboard pipe and marks that kind as
// filled. It does not test whether the pipe has the item; OpenItemMenu disables Copy when it has
// not.
void TCommandsController::CopyItem(TItemKind kind) {
  const TPipe* pipe = SelectedPipe();
  if (pipe == nullptr) return;
  TWindowState& s = c_.State;
  // One spare pipe serves as the clipboard for all four kinds. Each branch writes only its own
  // part of it, so copying a valve leaves an earlier copied pump in place.
  TPipe& slot = s.ClipboardItemsPipe;
  switch (kind) {
    case TItemKind::Fittings:
      slot.FittingSet.CopyFittingSet(pipe->FittingSet);
      // The position along the pipe is kept beside the item rather than in it, so each branch has
      // to copy it separately.
      slot.FittingsPositionPercentageAlongPipe = pipe->FittingsPositionPercentageAlongPipe;
      s.ClipboardFittingsFilled = true;
      break;
    case TItemKind::Component:
      slot.ComponentPressure->CopyComponentPressure(*pipe->ComponentPressure);
      slot.ComponentPressurePositionPercentageAlongPipe = pipe->ComponentPressurePositionPercentageAlongPipe;
      s.ClipboardComponentFilled = true;
      // The gas model in force at the time of copying is kept with the component, since the
      // network's setting may be different by the time of the paste. The control valve keeps its
      // own value in the same way.
      s.ClipboardComponentConditions = s.CurrentNetwork->ConfigOptions.GasFlowTemperaturePressureModel;
      break;
    case TItemKind::ControlValve:
      slot.FlowControl.CopyFlowControl(pipe->FlowControl);
      slot.FlowControlPositionPercentageAlongPipe = pipe->FlowControlPositionPercentageAlongPipe;
      s.ClipboardControlValveFilled = true;
      s.ClipboardControlValveConditions = s.CurrentNetwork->ConfigOptions.GasFlowTemperaturePressureModel;
      break;
    case TItemKind::Pump:
      slot.Pump->CopyPump(*pipe->Pump);
      slot.PumpPositionPercentageAlongPipe = pipe->PumpPositionPercentageAlongPipe;
      s.ClipboardPumpFilled = true;
      break;
  }
}

// Pastes in three stages: an empty clipboard ends it at once, then the refusals are tried in turn,
// then an overwrite is confirmed. Only a paste that passes all three reaches the document.
void TCommandsController::PasteItem(TItemKind kind) {
  if (!SlotFilled(kind)) {
    c_.Prompt.Information(Rules(kind).NothingCopied);
    return;
  }
  if (TPipe* pipe = SelectedPipe()) {
    const int id = c_.State.CurrentNetworkStates.CurrentPipeIdSelected;
    // The copied pump is only read here, for its type, its range test and its name, so it is
    // reached through the const side of the clipboard pipe.
    const TPump& copiedPump = *std::as_const(c_.State.ClipboardItemsPipe).Pump;
    bool go = true;
    // The tests form one chain, so the user sees the first refusal that applies and no other. The
    // neighbour test that follows is skipped when the pipe already has a valve, because the paste
    // then replaces a valve instead of adding one.
    if (kind == TItemKind::ControlValve && pipe->PumpCount > 0) {
      c_.Prompt.Information(kValveOnPumpPipeMessage);
      go = false;
    } else if (kind == TItemKind::ControlValve && pipe->FlowControlCount == 0 &&
               !c_.State.CurrentNetwork->IsPipeOkToAddFlowControl(id)) {
      // The placement rule every route that puts a valve on a pipe holds to.
      c_.Prompt.Information(TNetwork::kValveNextToValveRefusal);
      go = false;
    } else if (kind == TItemKind::Pump && pipe->FlowControlCount > 0) {
      // A pump and a control valve exclude each other on a pipe. This is the mirror of the first
      // test, which turns a valve away from a pipe with a pump.
      c_.Prompt.Information(kPastePumpOnValvePipeMessage);
      go = false;
    } else if (const std::string refused = kind == TItemKind::Pump && copiedPump.PumpType == TPumpType::PumpFixedSpeed
                                               ? PumpRangeRefusal(copiedPump)
                                               : std::string();
               !refused.empty()) {
      // Only a fixed speed pump is put through the range test. For other pump types and other
      // kinds of item the string stays empty, which means no objection, and the chain moves on to
      // the component test.
      c_.Prompt.Information("The pump, " + copiedPump.Name + ", cannot be pasted on to " + PipeNamed(id, *pipe) +
                            ": the pump data dialog does not save a pump with its speed and impeller data, and the "
                            "calculation refuses it.\r\r" +
                            refused);
      go = false;
    } else if (const std::string misfit =
                   kind == TItemKind::Component
                       ? ComponentInPipeRefusal(*c_.State.ClipboardItemsPipe.ComponentPressure, pipe->InnerDiameter_m)
                       : std::string();
               !misfit.empty()) {
      // The pasted component is used in the calculation.
      c_.Prompt.Information("The orifice cannot be pasted on to " +
                            PipeNamed(c_.State.CurrentNetworkStates.CurrentPipeIdSelected, *pipe) + ".\r\r" + misfit);
      go = false;
    }
    // The question comes after the refusals, so nobody is asked to confirm an overwrite that would
    // then be turned down. Answering no clears go and leaves the pipe as it was.
    if (go && c_.Document().HasPipeItem(c_.State.CurrentNetworkStates.CurrentPipeIdSelected, kind))
      go = c_.Prompt.YesNo(Rules(kind).Overwrite);
    if (go) {
      const TWindowState& s = c_.State;
      // A component travels with the gas model recorded when it was copied. Every other kind is
      // handed the value recorded for the control valve, although fittings and pumps record none
      // of their own in CopyItem.
      c_.Document().PastePipeItem(
          s.CurrentNetworkStates.CurrentPipeIdSelected, kind, s.ClipboardItemsPipe,
          kind == TItemKind::Component ? s.ClipboardComponentConditions : s.ClipboardControlValveConditions);
    }
  }
}

// The pipe is tested before the question, so the user is not asked about deleting from nothing.
// The document does the removal.
void TCommandsController::DeleteItem(TItemKind kind) {
  if (SelectedPipe() == nullptr) return;
  if (!c_.Prompt.YesNo(Rules(kind).DeleteQuestion)) return;
  c_.Document().DeletePipeItem(c_.State.CurrentNetworkStates.CurrentPipeIdSelected, kind);
}

// Runs when an include box is clicked. The change goes to the document unless it would bring an
// orifice that does not fit the pipe into the calculation.
void TCommandsController::SetItemIncluded(TItemKind kind, bool Checked) {
  const TPipe* pipe = SelectedPipe();
  if (pipe == nullptr) return;
  const int id = c_.State.CurrentNetworkStates.CurrentPipeIdSelected;
  // Only ticking the box of a component that is present is tested. Unticking always goes through,
  // so a component that does not fit can still be taken out of the calculation.
  if (Checked && kind == TItemKind::Component && pipe->ComponentPressureCount > 0) {
    if (const std::string misfit = ComponentInPipeRefusal(*pipe->ComponentPressure, pipe->InnerDiameter_m);
        !misfit.empty()) {
      // The box shows the pipe's own state again.
      c_.Document().Announce(TChange::Data);
      c_.Prompt.Information("The orifice of " + PipeNamed(id, *pipe) + " cannot be used in the calculation.\r\r" +
                            misfit);
      return;
    }
  }
  c_.Document().SetPipeItemIncluded(id, kind, Checked);
}

// These four prepare the submenus; the handlers after them carry out the entries. All of them only
// name the kind and leave the work to the shared commands above.
void TCommandsController::AddEditFittings1Click() { OpenItemMenu(TItemKind::Fittings); }
void TCommandsController::AddEditComponentLoss1Click() { OpenItemMenu(TItemKind::Component); }
void TCommandsController::AddEditControlValve1Click() { OpenItemMenu(TItemKind::ControlValve); }
void TCommandsController::AddEditPump1Click() { OpenItemMenu(TItemKind::Pump); }

// Add and Edit are separate menu entries with the same effect. Which of the two is visible was
// settled by OpenItemMenu.
void TCommandsController::AddFittingsSubMenuClick() { OpenItemDialog(TItemKind::Fittings); }
void TCommandsController::EditFittingsSubMenuClick() { OpenItemDialog(TItemKind::Fittings); }
void TCommandsController::CopyFittingsSubMenuClick() { CopyItem(TItemKind::Fittings); }
void TCommandsController::PasteFittingsSubMenuClick() { PasteItem(TItemKind::Fittings); }
void TCommandsController::DeleteFittingsSubMenuClick() { DeleteItem(TItemKind::Fittings); }
void TCommandsController::AddComponentSubMenuClick() { OpenItemDialog(TItemKind::Component); }
void TCommandsController::EditComponentSubMenuClick() { OpenItemDialog(TItemKind::Component); }
void TCommandsController::CopyComponentSubMenuClick() { CopyItem(TItemKind::Component); }
void TCommandsController::PasteComponentSubMenuClick() { PasteItem(TItemKind::Component); }
void TCommandsController::DeleteComponentSubMenuClick() { DeleteItem(TItemKind::Component); }
void TCommandsController::AddControlValveSubMenuClick() { OpenItemDialog(TItemKind::ControlValve); }
void TCommandsController::EditControlValveSubMenuClick() { OpenItemDialog(TItemKind::ControlValve); }
void TCommandsController::CopyControlValveSubMenuClick() { CopyItem(TItemKind::ControlValve); }
void TCommandsController::PasteControlValveSubMenuClick() { PasteItem(TItemKind::ControlValve); }
void TCommandsController::DeleteControlValveSubMenuClick() { DeleteItem(TItemKind::ControlValve); }
void TCommandsController::AddPumpSubMenuClick() { OpenItemDialog(TItemKind::Pump); }
void TCommandsController::EditPumpSubMenuClick() { OpenItemDialog(TItemKind::Pump); }
void TCommandsController::CopyPumpSubMenuClick() { CopyItem(TItemKind::Pump); }
void TCommandsController::PastePumpSubMenuClick() { PasteItem(TItemKind::Pump); }
void TCommandsController::DeletePumpSubMenuClick() { DeleteItem(TItemKind::Pump); }

// Checked is the new state of the box, not a request to toggle.
void TCommandsController::CheckBoxCalcFittingsClick(bool Checked) { SetItemIncluded(TItemKind::Fittings, Checked); }
void TCommandsController::CheckBoxCalcComponentPressureClick(bool Checked) {
  SetItemIncluded(TItemKind::Component, Checked);
}
void TCommandsController::CheckBoxCalcFlowControlClick(bool Checked) {
  SetItemIncluded(TItemKind::ControlValve, Checked);
}
void TCommandsController::CheckBoxCalcPumpClick(bool Checked) { SetItemIncluded(TItemKind::Pump, Checked); }

// Opens the fittings dialog on a copy of the pipe. A returned set is applied through the document;
// an empty result means the dialog gave nothing to apply.
void TCommandsController::BitBtnPipeFittingsClick() {
  const int id = c_.State.CurrentNetworkStates.CurrentPipeIdSelected;
  if (SelectedPipe() == nullptr) return;
  TNetworkDocument& document = c_.Document();
  // The nominal size is refreshed before the copy is taken, because the dialog is given the pipe's
  // size text and nominal diameter from that copy.
  document.RefreshNominalPipeSize(id, *c_.State.PipeNominalSizeSet);
  const TPipe pipe = document.ItemDialogPipe(id, TPipeItemKind::Fittings);
  const std::optional<TFittingSet> fittings = c_.Ports.FittingManagerForm->OpenFittingManager(
      pipe.FittingSet, id, pipe.GetPipeNameSizeInternalDiameterString(document.Network().ConfigOptions.UnitOfDiameter),
      pipe.NominalDiameterMetric, c_.State.ResultsMode, TFittingPosition::EntryFitting);
  if (fittings) {
    document.ApplyFittings(id, *fittings);
  } else {
    // Without a result the document is still told that the dialog was opened, and the change is
    // announced so that the displays are brought up to date.
    document.KeepItemDialogOpening(id, TPipeItemKind::Fittings);
    document.Announce(TChange::Data);
  }
}

// Same course as the fittings dialog: work on a copy, then apply the edit or announce.
void TCommandsController::BitBtnComponentPressureClick() {
  const int id = c_.State.CurrentNetworkStates.CurrentPipeIdSelected;
  if (SelectedPipe() != nullptr) {
    TNetworkDocument& document = c_.Document();
    const TPipe pipe = document.ItemDialogPipe(id, TPipeItemKind::Component);
    if (const std::optional<TComponentEdit> edit = c_.Ports.ComponentPressureForm->OpenForm(
            *pipe.ComponentPressure, pipe, id, document.Network(), c_.State.ResultsMode)) {
      document.ApplyComponent(id, *edit);
      // Returning here skips the announcement at the end, which serves the cases where no edit was
      // applied, including that of no selected pipe.
      return;
    }
    document.KeepItemDialogOpening(id, TPipeItemKind::Component);
  }
  c_.Document().Announce(TChange::Data);
}

// A pipe with a pump is refused before the dialog opens, so the user does not fill in valve data
// that cannot be kept.
void TCommandsController::BitBtnFlowControlClick() {
  const int id = c_.State.CurrentNetworkStates.CurrentPipeIdSelected;
  if (const TPipe* selected = SelectedPipe()) {
    if (selected->PumpCount > 0) {
      c_.Prompt.Information(kValveOnPumpPipeMessage);
      return;
    }
    TNetworkDocument& document = c_.Document();
    const TNetwork& network = document.Network();
    // The dialog gets a copy, so nothing it does to the pipe reaches the network until
    // ApplyControlValve is called with the returned edit.
    const TPipe pipe = document.ItemDialogPipe(id, TPipeItemKind::ControlValve);
    if (const std::optional<TControlValveEdit> edit =
            c_.Ports.FlowControlForm->OpenForm(network, pipe, id, network.ConfigOptions, c_.State.ResultsMode)) {
      document.ApplyControlValve(id, *edit);
      return;
    }
  }
  c_.Document().Announce(TChange::Data);
}

// The counterpart of BitBtnFlowControlClick: a pipe with a control valve is refused before the
// dialog opens. The pump database goes along with the copied pump.
void TCommandsController::BitBtnPumpClick() {
  const int id = c_.State.CurrentNetworkStates.CurrentPipeIdSelected;
  const TPipe* selected = SelectedPipe();
  if (selected == nullptr) return;
  if (selected->FlowControlCount > 0) {
    c_.Prompt.Information(kPumpOnValvePipeMessage);
    return;
  }
  TNetworkDocument& document = c_.Document();
  const TPipe pipe = document.ItemDialogPipe(id, TPipeItemKind::Pump);
  if (const std::optional<TPumpEdit> edit = c_.Ports.PumpDataForm->OpenForm(c_.State.PumpDatabase, *pipe.Pump, id, pipe,
                                                                            document.Network(), c_.State.ResultsMode))
    document.ApplyPump(id, *edit);
  else {
    document.KeepItemDialogOpening(id, TPipeItemKind::Pump);
    document.Announce(TChange::Data);
  }
}

// Serves both the diameter and the material button; the flag passes on to the dialog whether the
// material change is to be shown.
void TCommandsController::OpenPipeDiameterManager(bool DisplayChangeMaterial) {
  const int id = c_.State.CurrentNetworkStates.CurrentPipeIdSelected;
  if (SelectedPipe() == nullptr) return;
  TNetworkDocument& document = c_.Document();
  const TUnit diameter = document.Network().ConfigOptions.UnitOfDiameter;
  // Metres and millimetres count as metric, any other diameter unit does not. With unt_mm the
  // dialog is told true.
  const bool metric = diameter == TUnit::unt_m || diameter == TUnit::unt_mm;
  // A reference to the set held in the window state, not a copy. The refresh, the dialog and
  // ApplyPipeSize must all work on this same set.
  TPipeNominalSizeSet& sizes = *c_.State.PipeNominalSizeSet;
  document.RefreshNominalPipeSize(id, sizes);
  const std::optional<TPipeSizeEdit> size = c_.Ports.PipeDiameterDataForm->OpenPipeDiameterManager(
      sizes, document.PipeCopy(id), id, metric, DisplayChangeMaterial);
  if (size) {
    // The set is passed along with the edit, so the size is applied against the same nominal sizes
    // the user chose from.
    document.ApplyPipeSize(id, *size, sizes);
  } else {
    // The manager may have rebuilt the nominal sizes from the tables.
    document.RefreshNominalPipeSize(id, sizes);
    document.Announce(TChange::Data);
  }
}

void TCommandsController::BitBtnPipeDiameterClick() { OpenPipeDiameterManager(false); }

void TCommandsController::BitBtnPipeMaterialClick() { OpenPipeDiameterManager(true); }

void TCommandsController::ClosePipe1Click() {
  const int id = c_.State.CurrentNetworkStates.CurrentPipeIdSelected;
  if (id <= 0) return;
  // The prompt is handed over so that the document can speak to the user itself while it toggles
  // the pipe.
  c_.Document().ToggleClosedPipe(id, c_.Prompt);
}

void TCommandsController::BitBtnReversePipeClick() {
  const int id = c_.State.CurrentNetworkStates.CurrentPipeIdSelected;
  // Reverses at once, with no question first.
  if (id > 0) c_.Document().ReversePipe(id);
}

void TCommandsController::PreventBackflow1Click() {
  const int id = c_.State.CurrentNetworkStates.CurrentPipeIdSelected;
  if (SelectedPipe() == nullptr) return;
  if (!c_.Document().TogglePreventBackflow(id)) c_.Prompt.Information(kBackflowAlreadyPreventedMessage);
}

// Opens the pipe menu beside the button, level with its top edge and five pixels clear of its
// right side. A button 40 pixels wide puts the menu 45 pixels from its left edge. popup needs
// screen coordinates, hence mapToGlobal.
void TCommandsController::BitBtnPipePopupMenuClick(QPushButton* Button) {
  if (Widgets.PopupMenu1 == nullptr || Button == nullptr) return;
  Widgets.PopupMenu1->popup(Button->mapToGlobal(QPoint(Button->width() + 5, 0)));
}

// Starts the open/close tool: the other tools are released, the hint is shown, and selection and
// click state are wiped so that the next click on a pipe starts afresh.
void TCommandsController::ToolButtonClosePipeClick() {
  // The tools are looked up by object name, so renaming one in the window quietly drops it from
  // this list. A name that is not found is passed over.
  for (const char* name : {"ToolButtonCursorArrow", "ToolButtonHand1", "ToolButtonSelection", "ToolButtonSelection2"})
    if (QAction* tool = w_.Window->findChild<QAction*>(name)) tool->setChecked(false);
  links_.StatusBar->ShowStatusBarHint(kClosePipeToolHint);
  TWindowState& s = c_.State;
  TNetworkStates& states = s.CurrentNetworkStates;
  // The drawing mode is held both in the window state and in the network states, and the two must
  // be set together.
  s.CurrentDrawingObject = TDrawingObjectEnum::DrawingClosePipe;
  states.DrawingObject = TDrawingObjectEnum::DrawingClosePipe;
  // Zero stands for no item in these ids, as SelectedPipe shows. Clearing them drops a pair of
  // clicks begun with another tool.
  states.NodeIdClick1 = 0;
  states.NodeIdClick2 = 0;
  states.CurrentNodeIdSelected = 0;
  states.CurrentPipeIdSelected = 0;
  states.PipeIdClick1 = 0;
  states.PipeIdClick2 = 0;
  states.RubberBand = false;
  states.SelectionStatus = 0;
  // Announced last, once every field is cleared, so listeners see the finished state.
  c_.Document().Announce(TChange::Selection);
}

// The pick menu's four commands work by elimination: each clears the pipe ids of the other three
// kinds and leaves its own as the press recorded it. Here only FittingsPipeId survives.
void TCommandsController::ShowFittings1Click() {
  TNetworkStates& states = c_.State.CurrentNetworkStates;
  states.FlowControlPipeId = 0;
  states.ComponentPressurePipeId = 0;
  states.PumpPipeId = 0;
}

// Leaves FlowControlPipeId as the only id still standing.
void TCommandsController::ShowControlValve1Click() {
  TNetworkStates& states = c_.State.CurrentNetworkStates;
  states.FittingsPipeId = 0;
  states.ComponentPressurePipeId = 0;
  states.PumpPipeId = 0;
}

// Leaves ComponentPressurePipeId as the only id still standing.
void TCommandsController::ShowComponent1Click() {
  TNetworkStates& states = c_.State.CurrentNetworkStates;
  states.FittingsPipeId = 0;
  states.FlowControlPipeId = 0;
  states.PumpPipeId = 0;
}

// Leaves PumpPipeId as the only id still standing. A further kind of item would have to be cleared
// in all four commands.
void TCommandsController::ShowPump1Click() {
  TNetworkStates& states = c_.State.CurrentNetworkStates;
  states.FittingsPipeId = 0;
  states.FlowControlPipeId = 0;
  states.ComponentPressurePipeId = 0;
}

}  // namespace corvane
