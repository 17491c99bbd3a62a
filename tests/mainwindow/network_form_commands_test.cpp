// The commands on the whole system driven through the window's own menus,
// buttons and lists: the pipe's item commands, units, fluid and fluid zones,
// the view and configuration commands.

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engineering/recording_canvas.h"
#include "engineering/unit_display.h"
#include "form_fixture.h"
#include "mainwindow/commands_controller.h"
#include "mainwindow/file_controller.h"
#include "mainwindow/screen_updater.h"
#include "mainwindow/view_controller.h"
#include "recording_services.h"
#include "support/broken_networks.h"
#include "support/network_builder.h"
#include "windowports/pipe_colours_list.h"

namespace corvane::testing {
namespace {

// Drives the window's commands as a user would, by triggering named actions, clicking buttons and
// opening submenus, then checks the network, the widgets and the records kept by the dialog stubs.
// A test starts the window, builds or loads a network, sets the selected pipe, queues the prompts
// it expects and only then runs the command, because a question is answered while the command is
// still running. The helpers write selections and item data straight into the shared state, so a
// test that depends on what the window shows has to refresh the display as well.
class CommandsTest : public FormTest {
 protected:
  TCommandsController& Commands() { return Form().Commands(); }
  // Follows the current-network pointer afresh at each call, so it yields whichever network is
  // current at that moment. A reference kept from it should therefore be taken after a file is
  // loaded, as the example tests do.
  TNetwork& Net() { return *State().CurrentNetwork; }
  TPipe& Pipe(int id) { return Net().GetPipe(id); }
  // Writes the id only: nothing is redrawn and the current fluid zone does not follow until the
  // display is refreshed. Id 0 means that no pipe is highlighted.
  void SelectPipe(int id) { State().CurrentNetworkStates.CurrentPipeIdSelected = id; }
  // The window on the fixed-control system (pump on P8, FCV on P2, PRV on P4,
  // BPV on P6, orifice on P11).
  TFixedControlIds StartOnFixedControls() {
    Start();
    const TFixedControlIds ids = BuildFixedControlNetwork(Net());
    // The network was built behind the window's back, so the zone list and the drawing are brought
    // up to date here before a test reads widgets or counts surface passes.
    Commands().RefillFluidZoneList();
    Form().View().RefreshScreen(true);
    return ids;
  }
  // Opens an item submenu of the pipe menu as the toolkit does before it shows.
  void OpenSubmenu(const char* name) {
    QMenu* menu = Find<QMenu>(name);
    // A failed ASSERT leaves only this helper, not the calling test, so Pick would still go on to
    // trigger the entry after the failure is reported.
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();
  }
  // Opens the item submenu as the toolkit does, then picks the entry.
  void Pick(const char* submenu, const char* name) {
    // Opening comes first because the window sets which entries are shown and enabled for the
    // selected pipe and the clipboard as the submenu opens.
    OpenSubmenu(submenu);
    Trigger(name);
  }
  void Trigger(const char* name) {
    QAction* action = Action(name);
    ASSERT_NE(action, nullptr);
    // The command has run to its end, questions included, when this returns. Expected prompts must
    // be queued before the call, and results can be checked right after it.
    action->trigger();
  }
  // What each pipe carries, as one line per pipe.
  std::vector<std::string> ItemsOfAllPipes() {
    std::vector<std::string> lines;
    // Ids start at 1, so pipe n is at index n - 1 of the result. The bounds suit the fixed-control
    // system; a network without pipes 1 to 13 cannot be listed this way.
    for (int id = 1; id <= 13; ++id) {
      const TPipe& p = Pipe(id);
      // Each item gives its count and then its in-calculation flag, in the order fittings,
      // component, control valve, pump, followed by the backflow flag and the zone. "0101011101"
      // is thus no fittings, component or valve but their flags on, one pump in use, backflow
      // allowed, zone 1. Item types are not in the line, so a swap of one valve for another has to
      // be checked separately.
      lines.push_back(std::to_string(p.FittingSet.pFittingCount()) + std::to_string(p.FittingsUseInCalc) +
                      std::to_string(p.ComponentPressureCount) + std::to_string(p.ComponentPressureUseInCalc) +
                      std::to_string(p.FlowControlCount) + std::to_string(p.FlowControlUseInCalc) +
                      std::to_string(p.PumpCount) + std::to_string(p.PumpUseInCalc) +
                      std::to_string(p.PreventBackflow) + std::to_string(p.FluidZoneIndex));
    }
    return lines;
  }
  // Compared before and after a command to show whether it wrote an undo record.
  int UndoRecords() { return State().ActionLog->pItemCount(); }
};

// ---- Pipe item commands ----

TEST_F(CommandsTest, APumpCopiedFromOnePipeIsPastedOntoAnotherAndNothingElseChanges) {
  const TFixedControlIds ids = StartOnFixedControls();
  // A position set by hand lets the test tell a copied position from whatever pipe 1 had before.
  Pipe(ids.Pump).PumpPositionPercentageAlongPipe = 30;
  const int undo = UndoRecords();
  SelectPipe(ids.Pump);
  Trigger("CopyPumpSubMenu");
  EXPECT_TRUE(State().ClipboardPumpFilled);
  SelectPipe(1);
  // The snapshot is taken after the copy and only P1's line is edited, so the later comparison of
  // the whole list also proves that the source pipe and the other pipes kept their items.
  std::vector<std::string> expected = ItemsOfAllPipes();
  expected[0] = "0101011101";  // P1: a pump, included
  OpenSubmenu("AddEditPump1");
  EXPECT_TRUE(Action("PastePumpSubMenu")->isEnabled());
  // Pipe 1 has no pump yet, so the submenu offers Add and hides Edit.
  EXPECT_TRUE(Action("AddPumpSubMenu")->isVisible());
  EXPECT_FALSE(Action("EditPumpSubMenu")->isVisible());
  Trigger("PastePumpSubMenu");
  EXPECT_EQ(ItemsOfAllPipes(), expected);
  // The item line holds only the pump count, so the type is compared on its own to show that the
  // copied pump arrived and not a default one.
  EXPECT_EQ(Pipe(1).Pump->PumpType, Pipe(ids.Pump).Pump->PumpType);
  EXPECT_DOUBLE_EQ(Pipe(1).PumpPositionPercentageAlongPipe, 30);
  EXPECT_EQ(UndoRecords(), undo);  // the item commands write no undo record
  EXPECT_TRUE(prompt_.Asked().empty());
}

TEST_F(CommandsTest, APumpIsNotPastedOntoAPipeWithAControlValve) {
  const TFixedControlIds ids = StartOnFixedControls();
  SelectPipe(ids.Pump);
  Trigger("CopyPumpSubMenu");
  SelectPipe(ids.Fcv);
  const std::vector<std::string> before = ItemsOfAllPipes();
  // Counted after the set-up drawing, so any difference at the end comes from the refused paste.
  const int passes = Form().View().SurfacePassCount();
  prompt_.Expect(kInformation,
                 "Pump cannot be added to a pipe where a Control Valve already exists. \r\rEither remove the control "
                 "valve, or add the pump to a different pipe.\r");
  Pick("AddEditPump1", "PastePumpSubMenu");
  EXPECT_EQ(ItemsOfAllPipes(), before);
  EXPECT_EQ(Form().View().SurfacePassCount(), passes);  // nothing changed, nothing drawn
}

TEST_F(CommandsTest, AValveIsNotPastedOntoAPipeWithAPump) {
  const TFixedControlIds ids = StartOnFixedControls();
  // The mirror of the pump case: a pipe holds a pump or a control valve, not both, whichever of
  // them is pasted second.
  SelectPipe(ids.Fcv);
  Trigger("CopyControlValveSubMenu");
  SelectPipe(ids.Pump);
  const std::vector<std::string> before = ItemsOfAllPipes();
  prompt_.ExpectContaining(kInformation, "Control valve component cannot be added on to a pipe with a pump on.");
  Pick("AddEditControlValve1", "PasteControlValveSubMenu");
  EXPECT_EQ(ItemsOfAllPipes(), before);
}

// The pipe menu's Paste puts a control valve only where the valve tool does:
// onto the pipe leaving the FCV's outlet node (which reaches the PRV's inlet
// node too) it is refused with the placement rule's message and nothing
// changes; onto a pipe with no valve beside it, it goes.
TEST_F(CommandsTest, AValveIsNotPastedBesideAnotherValve) {
  const TFixedControlIds ids = StartOnFixedControls();
  SelectPipe(ids.Fcv);
  Trigger("CopyControlValveSubMenu");
  int from = 0;
  int to = 0;
  // The FCV's outlet is the "to" node of its pipe; a pipe that starts there is directly beside the
  // valve.
  Net().GetFromAndToNodeIds(ids.Fcv, from, to);
  int leaving = 0;
  // The scan does not stop at the first hit, so the last link leaving the node would win if there
  // were several.
  for (int i = 1; i <= Net().pNodeLinksCount(); ++i)
    if (Net().GetNodeLink(i).FromNodeId == to) leaving = Net().GetNodeLink(i).PipeId;
  // Without this, a network with no pipe leaving the node would carry id 0 on, which selects no
  // pipe, and the refusal would not be tested.
  ASSERT_GT(leaving, 0);
  SelectPipe(leaving);
  const std::vector<std::string> before = ItemsOfAllPipes();
  prompt_.Expect(kInformation, TNetwork::kValveNextToValveRefusal);
  Pick("AddEditControlValve1", "PasteControlValveSubMenu");
  // Confirms the refusal was really shown before the second half, which expects no prompt at all.
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(ItemsOfAllPipes(), before);
  // Pipe 10 joins J9 and J10, where no open pipe carries a valve.
  ASSERT_TRUE(Net().IsPipeOkToAddFlowControl(10));
  SelectPipe(10);
  Pick("AddEditControlValve1", "PasteControlValveSubMenu");
  EXPECT_EQ(Pipe(10).FlowControlCount, 1);
  // The clipboard still holds the FCV after the refused paste, so the same copy can go on to
  // another pipe without copying again.
  EXPECT_EQ(Pipe(10).FlowControl.ControlType, TControlType::FCV);
  EXPECT_TRUE(prompt_.AllAnswered());
}

// A curve pump copied from a pipe whose file ran it on an impeller beyond
// its range is not pasted on: the pump dialog's message names the pump and
// the pipe, and the pipe keeps what it had.
TEST_F(CommandsTest, APumpBeyondItsImpellerRangeIsNotPasted) {
  const TFixedControlIds ids = StartOnFixedControls();
  // The pump is altered in place on its pipe, giving a running impeller of 999 mm against a range
  // of 160 to 219 mm.
  RunBeyondItsImpellerRange(*Pipe(ids.Pump).Pump);
  SelectPipe(ids.Pump);
  // Copying takes the pump without complaint; the range is checked when it is pasted, where the
  // receiving pipe can be named in the message.
  Trigger("CopyPumpSubMenu");
  SelectPipe(1);
  const std::vector<std::string> before = ItemsOfAllPipes();
  prompt_.Expect(kInformation,
                 "The pump, P-101, cannot be pasted on to pipe 1, P1: the pump data dialog does not save a pump with "
                 "its speed and impeller data, and the calculation refuses it.\r\rThe pump's running Impeller "
                 "Diameter must be between the Min Impeller size and the Max Impeller size.\r\rRunning Impeller "
                 "Diameter 999.000 mm; Min 160.000 mm, Max 219.000 mm.");
  Pick("AddEditPump1", "PastePumpSubMenu");
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(ItemsOfAllPipes(), before);
}

TEST_F(CommandsTest, OverwriteAnsweredNoKeepsTheItemAndYesReplacesIt) {
  const TFixedControlIds ids = StartOnFixedControls();
  SelectPipe(ids.Fcv);
  Trigger("CopyControlValveSubMenu");
  SelectPipe(ids.Prv);
  // Read before the first paste so that the answer No can be checked against the valve the pipe
  // really had.
  const TControlType prv = Pipe(ids.Prv).FlowControl.ControlType;
  prompt_.Expect(kConfirmation, "Overwrite existing control valve on this pipe?", TModalResult::mrNo);
  Pick("AddEditControlValve1", "PasteControlValveSubMenu");
  EXPECT_EQ(Pipe(ids.Prv).FlowControl.ControlType, prv);
  prompt_.Expect(kConfirmation, "Overwrite existing control valve on this pipe?", TModalResult::mrYes);
  // The answer No does not use up the clipboard: the same copy is pasted again and this time
  // replaces the valve.
  Pick("AddEditControlValve1", "PasteControlValveSubMenu");
  EXPECT_EQ(Pipe(ids.Prv).FlowControl.ControlType, Pipe(ids.Fcv).FlowControl.ControlType);
}

TEST_F(CommandsTest, TheFourSlotsAreIndependentAndAPasteIncludesTheItem) {
  StartOnFixedControls();
  TFitting elbow;
  // After the paste pipe 5 is checked for a pFittingCount of 1, so the 2 passed here is not what
  // that count reports.
  Pipe(3).FittingSet.AddFitting(elbow, 2, TFittingPosition::EntryFitting);
  Pipe(3).FittingsPositionPercentageAlongPipe = 25;
  SelectPipe(3);
  Trigger("CopyFittingsSubMenu");
  SelectPipe(8);
  // A second kind is copied before the first is pasted; if the kinds shared a slot, the pump would
  // push out the fittings.
  Trigger("CopyPumpSubMenu");
  SelectPipe(5);
  // Switched off first so that the check below can only pass if the paste itself puts the fittings
  // into the calculation.
  Pipe(5).FittingsUseInCalc = false;
  Pick("AddEditFittings1", "PasteFittingsSubMenu");
  EXPECT_EQ(Pipe(5).FittingSet.pFittingCount(), 1);
  EXPECT_TRUE(Pipe(5).FittingsUseInCalc);
  // The position goes with the copy (the drawing pass then places the marks).
  EXPECT_DOUBLE_EQ(State().ClipboardItemsPipe.FittingsPositionPercentageAlongPipe, 25);
  EXPECT_TRUE(State().ClipboardPumpFilled);
  // No component was copied, so its slot must not have been marked as filled by the two copies of
  // other kinds.
  EXPECT_FALSE(State().ClipboardComponentFilled);
}

TEST_F(CommandsTest, PasteEntriesStayDisabledUntilTheirKindWasCopied) {
  const TFixedControlIds ids = StartOnFixedControls();
  SelectPipe(ids.Orifice);
  // The two arrays run in parallel: pastes[k] is the entry inside menus[k], and k == 1 is the
  // component.
  const char* menus[] = {"AddEditFittings1", "AddEditComponentLoss1", "AddEditControlValve1", "AddEditPump1"};
  const char* pastes[] = {"PasteFittingsSubMenu", "PasteComponentSubMenu", "PasteControlValveSubMenu",
                          "PastePumpSubMenu"};
  for (int k = 0; k < 4; ++k) {
    OpenSubmenu(menus[k]);
    EXPECT_FALSE(Action(pastes[k])->isEnabled()) << pastes[k];
  }
  Trigger("CopyComponentSubMenu");
  for (int k = 0; k < 4; ++k) {
    // Each submenu is opened again because its entries are set on opening and would otherwise
    // still show the state from before the copy.
    OpenSubmenu(menus[k]);
    EXPECT_EQ(Action(pastes[k])->isEnabled(), k == 1) << pastes[k];
  }
  // The orifice pipe has a component: Edit, Copy and Delete, no Add.
  OpenSubmenu("AddEditComponentLoss1");
  EXPECT_FALSE(Action("AddComponentSubMenu")->isVisible());
  EXPECT_TRUE(Action("EditComponentSubMenu")->isVisible());
  EXPECT_TRUE(Action("DeleteComponentSubMenu")->isEnabled());
  OpenSubmenu("AddEditPump1");
  // Copy and Delete need an item on the pipe, and the orifice pipe has no pump.
  EXPECT_FALSE(Action("CopyPumpSubMenu")->isEnabled());
  EXPECT_FALSE(Action("DeletePumpSubMenu")->isEnabled());
}

// A pasted component is used in the calculation: an orifice is pasted only
// on a pipe it fits, by the orifice dialog's rule and message.
TEST_F(CommandsTest, AnOrificeIsPastedOnlyOnAPipeItFits) {
  const TFixedControlIds ids = StartOnFixedControls();
  TOrifice& orifice = Pipe(ids.Orifice).ComponentPressure->Orifice;
  // With automatic sizing off, the orifice keeps its own diameter, which is then compared with
  // that of the receiving pipe.
  orifice.AutoSize = false;
  // The refusal prints diameters in this unit, which is why 0.04 m appears as 40.0000 mm in the
  // expected text.
  orifice.D0_DisplayUnit = unt_mm;
  SelectPipe(ids.Orifice);
  Trigger("CopyComponentSubMenu");
  // The orifice is 0.05 m, as the last check shows, so a bore of 0.04 m is too small for it.
  Pipe(1).InnerDiameter_m = 0.04;
  SelectPipe(1);
  prompt_.Expect(kInformation,
                 "The orifice cannot be pasted on to pipe 1, P1.\r\rThe orifice diameter cannot be greater than the "
                 "pipe diameter.\r\rThe pipe's inside diameter is 40.0000 mm: please reset the orifice diameter to "
                 "40.0000 mm or less.");
  Pick("AddEditComponentLoss1", "PasteComponentSubMenu");
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(Pipe(1).ComponentPressureCount, 0);
  // Now the bore equals the orifice diameter exactly. The rule refuses only a larger orifice, so
  // this boundary case must be accepted.
  Pipe(1).InnerDiameter_m = 0.05;
  Pick("AddEditComponentLoss1", "PasteComponentSubMenu");
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(Pipe(1).ComponentPressureCount, 1);
  EXPECT_EQ(Pipe(1).ComponentPressure->Orifice.D0_m, 0.05);
}

TEST_F(CommandsTest, PastingWithAnEmptySlotOnlySaysSo) {
  StartOnFixedControls();
  SelectPipe(1);
  const int passes = Form().View().SurfacePassCount();
  prompt_.Expect(kInformation, "No pump has been copied to the clipboard.\r\rCannot paste pump.");
  // The menu entry is disabled while the slot is empty, so the command is called directly to reach
  // its own check.
  Commands().PastePumpSubMenuClick();
  EXPECT_EQ(Form().View().SurfacePassCount(), passes);
}

TEST_F(CommandsTest, DeleteAsksAndNoKeepsTheItem) {
  const TFixedControlIds ids = StartOnFixedControls();
  SelectPipe(ids.Pump);
  prompt_.Expect(kConfirmation, "Are you sure you wish to delete the pump from this pipe?", TModalResult::mrNo);
  Trigger("DeletePumpSubMenu");
  EXPECT_EQ(Pipe(ids.Pump).PumpCount, 1);
  prompt_.Expect(kConfirmation, "Are you sure you wish to delete the pump from this pipe?", TModalResult::mrYes);
  // The same command is asked again and answered Yes, so the only thing that differs from the kept
  // pump above is the answer.
  Trigger("DeletePumpSubMenu");
  EXPECT_EQ(Pipe(ids.Pump).PumpCount, 0);
  // Deleting a pump that is not there is swallowed.
  prompt_.Expect(kConfirmation, "Are you sure you wish to delete the pump from this pipe?", TModalResult::mrYes);
  // The submenu is not opened in between, since opening it would disable Delete on a pipe without
  // a pump. The question still comes first; the missing pump is met only after the Yes.
  Trigger("DeletePumpSubMenu");
  EXPECT_EQ(Pipe(ids.Pump).PumpCount, 0);
}

TEST_F(CommandsTest, PreventBackflowTwiceReturnsToTheFirstStateAndAValvePipeRefuses) {
  const TFixedControlIds ids = StartOnFixedControls();
  SelectPipe(1);
  // The starting value is read and not assumed, so the test checks that the command toggles
  // whichever way the pipe begins.
  const bool first = Pipe(1).PreventBackflow;
  Trigger("PreventBackflow1");
  EXPECT_NE(Pipe(1).PreventBackflow, first);
  Trigger("PreventBackflow1");
  EXPECT_EQ(Pipe(1).PreventBackflow, first);
  SelectPipe(ids.Fcv);
  prompt_.Expect(kInformation, "Backflow is already prevented on pipes that contain a control valve (FCV,PRV,BPV).\r ");
  Trigger("PreventBackflow1");
  // On a valve pipe the flag itself stays off: the valve prevents the backflow, and the refused
  // command must not record it a second time on the pipe.
  EXPECT_FALSE(Pipe(ids.Fcv).PreventBackflow);
}

TEST_F(CommandsTest, TheItemDialogsWriteOnlyOnOk) {
  const TFixedControlIds ids = StartOnFixedControls();
  TStubDialogPorts& stubs = StubPorts();
  SelectPipe(1);
  const int undo = UndoRecords();
  // Pump: Cancel leaves the pipe without a pump, OK gives it one, included.
  Trigger("AddPumpSubMenu");
  EXPECT_EQ(Pipe(1).PumpCount, 0);
  stubs.PumpDataForm.Answers = {true};
  // Cleared so that OK has to switch the pump on in the calculation as well as add it.
  Pipe(1).PumpUseInCalc = false;
  Trigger("AddPumpSubMenu");
  EXPECT_EQ(Pipe(1).PumpCount, 1);
  EXPECT_TRUE(Pipe(1).PumpUseInCalc);
  // The dialog opened for the cancelled attempt too, so two identical calls are recorded.
  EXPECT_EQ(stubs.PumpDataForm.Calls, (std::vector<std::string>{"OpenForm 1 0", "OpenForm 1 0"}));
  // A valve on the pump's pipe is refused before the dialog.
  prompt_.ExpectContaining(kInformation, "Control valve component cannot be added on to a pipe with a pump on.");
  Trigger("AddControlValveSubMenu");
  // An empty record proves the refusal came before the dialog, so the user never fills in a valve
  // that could not be kept.
  EXPECT_TRUE(stubs.FlowControlForm.Calls.empty());
  // Component and fittings through their dialogs.
  SelectPipe(3);
  stubs.ComponentPressureForm.Answers = {true};
  Trigger("AddComponentSubMenu");
  EXPECT_EQ(Pipe(3).ComponentPressureCount, 1);
  stubs.FittingManagerForm.Answers = {true};
  // WriteBack plays the user's editing: it changes the set handed to the dialog, and OK then
  // brings that set to the pipe.
  stubs.FittingManagerForm.WriteBack = [](TFittingSet& set) {
    TFitting tee;
    set.AddFitting(tee, 1, TFittingPosition::ExitFitting);
  };
  Trigger("AddFittingsSubMenu");
  EXPECT_EQ(Pipe(3).FittingSet.pFittingCount(), 1);
  ASSERT_EQ(stubs.FittingManagerForm.Calls.size(), 1u);
  // Searching backwards from position 0 tests only the start of the record, so the rest of the
  // call's arguments are left out of the comparison.
  EXPECT_EQ(stubs.FittingManagerForm.Calls[0].rfind("OpenFittingManager 3 ", 0), 0u);
  // The pump's pipe refuses a valve, the valve's pipe a pump.
  SelectPipe(ids.Fcv);
  prompt_.Expect(kInformation,
                 "Pump cannot be added on to a pipe with a Control Valve on. \r\rEither remove the Control Valve, or "
                 "add the Pump to a different pipe.\r");
  // This goes through the button's handler and not the menu, so the pump and valve rule is shown
  // to hold on that route as well.
  Form().Commands().BitBtnPumpClick();
  EXPECT_EQ(Pipe(ids.Fcv).PumpCount, 0);
  EXPECT_EQ(UndoRecords(), undo);
}

TEST_F(CommandsTest, DiameterAndMaterialOpenTheSizeManagerOnTheirPage) {
  StartOnFixedControls();
  SelectPipe(4);
  // Both commands open the same manager for pipe 4; the last number in the record tells the pages
  // apart, 0 for the diameter and 1 for the material.
  Trigger("ChangePipeDiameter1");
  Trigger("ChangePipeMaterial1");
  EXPECT_EQ(StubPorts().PipeDiameterDataForm.Calls,
            (std::vector<std::string>{"OpenPipeDiameterManager 4 1 0", "OpenPipeDiameterManager 4 1 1"}));
}

TEST_F(CommandsTest, ThePickMenuKeepsOnlyTheChosenKind) {
  Start();
  TNetworkStates& states = State().CurrentNetworkStates;
  // Fills the four picks with distinct non-zero ids, as when a click hits several items at once. A
  // kept id can then be told from the others, and a sum of zero means the other three were
  // cleared.
  auto all = [&] {
    states.FittingsPipeId = 1;
    states.FlowControlPipeId = 2;
    states.ComponentPressurePipeId = 3;
    states.PumpPipeId = 4;
  };
  all();
  Trigger("ShowComponent1");
  EXPECT_EQ(states.FittingsPipeId + states.FlowControlPipeId + states.PumpPipeId, 0);
  EXPECT_EQ(states.ComponentPressurePipeId, 3);
  // The first command cleared three of the picks, so they are filled again before the second kind
  // is chosen.
  all();
  Trigger("ShowPump1");
  EXPECT_EQ(states.FittingsPipeId + states.FlowControlPipeId + states.ComponentPressurePipeId, 0);
  EXPECT_EQ(states.PumpPipeId, 4);
}

TEST_F(CommandsTest, TheOpenCloseToolClearsThePicks) {
  StartOnFixedControls();
  SelectPipe(3);
  // A half-finished pipe, with its first node already clicked, must not survive the change of
  // tool, or the next click could be taken as its other end.
  State().CurrentNetworkStates.NodeIdClick1 = 2;
  Form().Commands().ToolButtonClosePipeClick();
  EXPECT_EQ(State().CurrentDrawingObject, TDrawingObjectEnum::DrawingClosePipe);
  EXPECT_EQ(State().CurrentNetworkStates.CurrentPipeIdSelected, 0);
  EXPECT_EQ(State().CurrentNetworkStates.NodeIdClick1, 0);
  EXPECT_EQ(Form().StatusBarPanels[2]->text().toStdString(),
            " Toggle to Open /Close Pipe: Left click on a pipe to toggle between closed and open.");
}

TEST_F(CommandsTest, ClosingAndReopeningAPipe) {
  StartOnFixedControls();
  SelectPipe(3);
  Trigger("ClosePipe1");
  EXPECT_TRUE(Net().IsPipeClosed(3));
  // One command does both: it closes an open pipe and opens a closed one.
  Trigger("ClosePipe1");
  EXPECT_FALSE(Net().IsPipeClosed(3));
}

// ---- Units ----

std::string UnitQuestion(bool metric, TPressureReference reference, bool allLiquid) {
  // Builds the complete question, taking the list of units from the program's own summary
  // functions. The flags must match the system under test: pressure reference picks gauge or
  // absolute, and allLiquid must be false once a gas is present.
  return std::string(metric ? "Change To Metric Units" : "Change To Imperial Units") +
         "\r\rThe Units will be set as follows: \r\r" +
         (metric ? GetMetricUnitsSummary(reference, allLiquid) : GetImperialUnitsSummary(reference, allLiquid)) +
         "\r\rAll existing values will be converted to the new units.\r\rDo you wish to proceed?";
}

TEST_F(CommandsTest, ImperialAndBackToMetricChangesNoStoredValue) {
  Start();
  TNetwork& network = Net();
  BuildFixedControlNetwork(network);
  network.ConfigOptions.SetMetricUnits();
  // Brings the buttons in line with the units just set, without a question. Otherwise the first
  // click might not be a change at all.
  Commands().SetUnitRadioButtons(true);
  Form().View().RefreshScreen(true);
  // Saved only after the refresh, so that values settled by the drawing pass are in both files and
  // cannot look like a conversion error.
  ASSERT_TRUE(network.SaveSystemFile(Work() / "before.cvn"));
  prompt_.Expect(kConfirmation, UnitQuestion(false, TPressureReference::PressureGage, true), TModalResult::mrYes);
  QTest::mouseClick(Find<QRadioButton>("RadioButtonImperial"), Qt::LeftButton);
  EXPECT_EQ(network.ConfigOptions.UnitOfLength, TUnit::unt_ft);
  EXPECT_TRUE(Find<QRadioButton>("RadioButtonImperial")->isChecked());
  prompt_.Expect(kConfirmation, UnitQuestion(true, TPressureReference::PressureGage, true), TModalResult::mrYes);
  QTest::mouseClick(Find<QRadioButton>("RadioButtonMetric"), Qt::LeftButton);
  ASSERT_TRUE(network.SaveSystemFile(Work() / "after.cvn"));
  // Comparing whole files catches drift in any stored value or unit, down to the last printed
  // digit, and not only in fields a test would think to name.
  EXPECT_EQ(FileBytes(Work() / "before.cvn"), FileBytes(Work() / "after.cvn"));
  // Clicking the button already checked does nothing.
  QTest::mouseClick(Find<QRadioButton>("RadioButtonMetric"), Qt::LeftButton);
}

// Inherits the fixture and takes a file name as its parameter, so the same round trip runs on each
// listed example system.
class ShippedExamples : public CommandsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShippedExamples, ImperialAndBackToMetricChangesNoStoredValue) {
  Start();
  Form().Files().LoadFileName(Example(GetParam()).string());
  TNetwork& network = Net();
  // Examples may be saved in other units; the round trip must begin in metric so that it can end
  // where it began.
  network.ConfigOptions.SetMetricUnits();
  Commands().SetUnitRadioButtons(true);
  Form().View().RefreshScreen(true);
  ASSERT_TRUE(network.SaveSystemFile(Work() / "before.cvn"));
  prompt_.ExpectContaining(kConfirmation, "Change To Imperial Units", TModalResult::mrYes);
  QTest::mouseClick(Find<QRadioButton>("RadioButtonImperial"), Qt::LeftButton);
  EXPECT_EQ(network.ConfigOptions.UnitOfFlow, TUnit::unt_ft3_sec);
  // Drawing while the units are imperial is part of the check: anything the drawing wrote back in
  // converted form would show up in the second file.
  Form().View().RefreshScreen(true);
  prompt_.ExpectContaining(kConfirmation, "Change To Metric Units", TModalResult::mrYes);
  QTest::mouseClick(Find<QRadioButton>("RadioButtonMetric"), Qt::LeftButton);
  ASSERT_TRUE(network.SaveSystemFile(Work() / "after.cvn"));
  EXPECT_EQ(FileBytes(Work() / "before.cvn"), FileBytes(Work() / "after.cvn"));
}

INSTANTIATE_TEST_SUITE_P(Examples, ShippedExamples,
                         ::testing::Values("Common_PumpedTankTransfer.cvn", "General_ControlValves.cvn",
                                           "General_LoopedWaterDistribution.cvn", "General_PressureLossComponents.cvn"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // Test names allow no dots, so the extension is cut off:
                           // "General_ControlValves.cvn" becomes "General_ControlValves".
                           std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

TEST_F(CommandsTest, ImperialOnAnAbsoluteSystemUsesPsiAbsoluteAndNamesTheGasLineOnlyWithGas) {
  Start();
  TNetwork& network = Net();
  BuildValidGasLine(network);
  network.ConfigOptions.PressureReference = TPressureReference::PressureAbsolute;
  // Guards the test itself: if both summaries were equal, the question below could not show that
  // the gas line was included.
  ASSERT_NE(GetImperialUnitsSummary(TPressureReference::PressureAbsolute, false),
            GetImperialUnitsSummary(TPressureReference::PressureAbsolute, true));
  prompt_.Expect(kConfirmation, UnitQuestion(false, TPressureReference::PressureAbsolute, false), TModalResult::mrYes);
  Trigger("ImperialUnits1");
  EXPECT_EQ(network.ConfigOptions.UnitOfPressure, TUnit::unt_Psi_A);
  EXPECT_EQ(network.ConfigOptions.UnitOfAtmosphere, TUnit::unt_Psi_A);
  // The command came from the menu, and the radio buttons must follow it.
  EXPECT_TRUE(Find<QRadioButton>("RadioButtonImperial")->isChecked());
}

TEST_F(CommandsTest, AUnitChangeAnsweredNoPutsTheButtonsBack) {
  Start();
  // A copy, not a reference, so it keeps the old units whatever the command does to the network.
  const TConfigOptions before = Net().ConfigOptions;
  Commands().SetUnitRadioButtons(true);
  prompt_.Expect(kConfirmation, UnitQuestion(false, TPressureReference::PressureGage, true), TModalResult::mrNo);
  QTest::mouseClick(Find<QRadioButton>("RadioButtonImperial"), Qt::LeftButton);
  // The click has already moved the mark to Imperial when the question appears, so on No the
  // window has to move it back itself.
  EXPECT_TRUE(Find<QRadioButton>("RadioButtonMetric")->isChecked());
  EXPECT_FALSE(Find<QRadioButton>("RadioButtonImperial")->isChecked());
  EXPECT_TRUE(Net().ConfigOptions == before);
  // The switch that makes a unit change ask must be on again afterwards, or the next change would
  // go through without a question.
  EXPECT_TRUE(State().AskBeforeUnitChange);
}

TEST_F(CommandsTest, ASystemSavedInMillimetresChecksMetricWithoutAsking) {
  Start();
  // A separate network, used only to write the file; the window's own network is replaced by
  // loading it.
  TNetwork network;
  TNetworkBuilder build(network);
  build.Pipe(build.Joint(10000, 6000), build.Joint(12000, 6000));
  // Leaves a deliberately mixed set: length in millimetres, the other units still imperial, such
  // as the diameter in inches.
  network.ConfigOptions.SetImperialUnits();
  network.ConfigOptions.UnitOfLength = TUnit::unt_mm;
  ASSERT_TRUE(network.SaveSystemFile(Work() / "mm.cvn"));
  // The buttons start on Imperial, so the load has to move them for the check to pass.
  Commands().SetUnitRadioButtons(false);
  Form().Files().LoadFileName((Work() / "mm.cvn").string());
  EXPECT_TRUE(Find<QRadioButton>("RadioButtonMetric")->isChecked());
  EXPECT_EQ(Net().ConfigOptions.UnitOfLength, TUnit::unt_mm);
  // Checking Metric after a load only reflects the length unit. It must not convert anything, so
  // the inches in the file survive, and no question is queued because none may appear.
  EXPECT_EQ(Net().ConfigOptions.UnitOfDiameter, TUnit::unt_inch);
}

TEST_F(CommandsTest, SpecifyUnitsOpensTheUnitsPage) {
  Start();
  Trigger("ChangeUnits1");
  QTest::mouseClick(Find<QPushButton>("BitBtnUnits"), Qt::LeftButton);
  Trigger("ToolButtonConfigureUnits");
  // The menu entry, the button and the toolbar button each lead to the same page, so the three
  // records are identical.
  EXPECT_EQ(StubPorts().ConfigForm.Calls, (std::vector<std::string>(3, "openForm 1 0 0")));
}

// ---- Fluid and fluid zones ----

TEST_F(CommandsTest, Zone20IsCreatedAndA21stRefused) {
  Start();
  // The count is set directly, which spares creating 18 zones through the dialog and puts the test
  // one below the limit.
  Net().FluidZonesCount = 19;
  Commands().RefillFluidZoneList();
  // The new zone is kept only if its fluid is accepted; a cancelled dialog would take it away
  // again.
  StubPorts().FluidDataManagerForm.Answers = {true};
  prompt_.ExpectContaining(kConfirmation, "Do you wish to create a new Fluid Zone within your pipe system?",
                           TModalResult::mrYes);
  Trigger("CreateNewFluidZone1");
  EXPECT_EQ(Net().FluidZonesCount, 20);
  EXPECT_EQ(Net().CurrentFluidZone, 20);
  EXPECT_EQ(Find<QComboBox>("ComboBoxFluidZone")->count(), 20);
  prompt_.Expect(kInformation, "A maximum of 20 Fluid Zones are allowed.\r\r ");
  // At the limit the refusal replaces the usual question, and the count stays at 20.
  Trigger("AddFluidNewZone1");
  EXPECT_EQ(Net().FluidZonesCount, 20);
}

TEST_F(CommandsTest, CreateThenCancelDropsTheNewZoneAndChangeFluidNeverDoes) {
  Start();
  Net().FluidZonesCount = 2;
  prompt_.ExpectContaining(kConfirmation, "Do you wish to create a new Fluid Zone", TModalResult::mrYes);
  // The question is answered Yes but the fluid dialog is cancelled, as no answer is queued for it.
  // The third zone made for the dialog is removed and zone 1 is current again.
  Trigger("CreateNewFluidZone1");
  EXPECT_EQ(Net().FluidZonesCount, 2);
  EXPECT_EQ(Net().CurrentFluidZone, 1);
  EXPECT_FALSE(Commands().FluidDialogSaved());
  Net().CurrentFluidZone = 2;
  // Here the zone existed before the command, so a cancelled dialog has nothing to take back: the
  // count stays at 2 and zone 2 stays current.
  Trigger("ChangeFluid1");
  EXPECT_EQ(Net().FluidZonesCount, 2);
  EXPECT_EQ(Net().CurrentFluidZone, 2);
  EXPECT_EQ(StubPorts().FluidDataManagerForm.Calls.size(), 2u);
}

TEST_F(CommandsTest, ASavedFluidGoesIntoTheCurrentZoneAndTheSelectedPipeMayJoinTheNewZone) {
  Start();
  TNetworkBuilder build(Net());
  const int pipe = build.Pipe(build.Joint(10000, 6000), build.Joint(12000, 6000));
  SelectPipe(pipe);
  StubPorts().FluidDataManagerForm.Answers = {true};
  // Names the fluid while the dialog is open, so the name can be followed into zone 2 and into the
  // edit box.
  StubPorts().FluidDataManagerForm.WriteBack = [](TFluid& fluid) { fluid.SetName("Glycol"); };
  prompt_.ExpectContaining(kConfirmation, "Do you wish to create a new Fluid Zone", TModalResult::mrYes);
  // This second question is asked only because a pipe is highlighted, and it comes after the fluid
  // has been accepted.
  prompt_.Expect(kConfirmation, "Do you wish to change the current highlighted pipe to use the new fluid zone?\r",
                 TModalResult::mrYes);
  Trigger("CreateNewFluidZone1");
  EXPECT_EQ(Pipe(pipe).FluidZoneIndex, 2);
  EXPECT_EQ(Net().ZoneFluid(2).name, "Glycol");
  EXPECT_EQ(Find<QLineEdit>("EditFluid")->text().toStdString(), "Glycol");
}

// What the fluid list shows, at a question or after a command: the current
// zone, the entry shown, the fluid's name and the highlighted pipe.
struct TFluidShown {
  int Zone = 0;
  // An index into the list, so one less than the zone number; -1 is what a combo box gives when it
  // has no current entry.
  int Entry = -1;
  std::string Fluid;
  int Pipe = 0;
  // Member-wise equality lets a whole step be compared in one check, so a wrong field cannot slip
  // by unlisted.
  bool operator==(const TFluidShown&) const = default;
};

// Found by the test framework through the argument's namespace and used when a comparison fails,
// so the values appear as text and not as raw bytes.
void PrintTo(const TFluidShown& s, std::ostream* os) {
  *os << "{zone " << s.Zone << ", entry " << s.Entry << ", \"" << s.Fluid << "\", pipe " << s.Pipe << "}";
}

// A fluid command as one turn of the program: what it drew, what the list
// showed at its questions and after it, and whether the tab changed.
struct TFluidStep {
  // The label is compared as well, so the expected step must repeat the text given to Run.
  std::string Command;
  int Updates = 0;
  std::vector<TFluidShown> Asked;
  TFluidShown After;
  bool Changed = false;
  bool operator==(const TFluidStep&) const = default;
};

void PrintTo(const TFluidStep& s, std::ostream* os) {
  *os << "{" << s.Command << ": " << s.Updates << " updates, asked at [";
  for (const TFluidShown& a : s.Asked) PrintTo(a, os);
  *os << "], after ";
  PrintTo(s.After, os);
  *os << (s.Changed ? ", changed}" : ", unchanged}");
}

// What the documents announce, on its way to the screen updater.
class TAnnouncements : public IDocumentListener {
 public:
  // Keeps only a reference, so the next listener must outlive this object.
  explicit TAnnouncements(IDocumentListener& next) : next_(next) {}
  void DocumentChanged(TChange what) override {
    // Recorded first and then passed on; without the forwarding the screen updater would not hear
    // of the change and the redraw counts would be wrong.
    Heard.push_back(what);
    next_.DocumentChanged(what);
  }
  std::vector<TChange> Heard;

 private:
  IDocumentListener& next_;
};

class FluidCommandsTest : public CommandsTest {
 protected:
  // Zones 1 to 3 of water, "Glycol" and "Brine", a pipe in each, the pipe
  // of zone 2 highlighted and its zone current; nothing unsaved.
  void StartOnThreeZones() {
    // Set before the window starts; a test that is already running sets the dialog through the
    // window's context instead.
    ports_.ColorDialog = &colours_;
    Start();
    TNetworkBuilder build(Net());
    Net().FluidZonesCount = 3;
    Net().ZoneFluid(2).SetName("Glycol");
    Net().ZoneFluid(3).SetName("Brine");
    // The pipes are indexed by zone, so pipes_[2] lies in zone 2 and slot 0 is unused.
    for (int z = 1; z <= 3; ++z)
      pipes_[z] = build.Pipe(build.Joint(1000 * z, 1000), build.Joint(1000 * z, 2000), 10, 0.1, 4.6e-5, z);
    Highlight(pipes_[2]);
    // Takes its picture at the moment of asking, which is the only way to check what the user sees
    // behind an open question.
    prompt_.OnAsk = [this](const std::string&) { asked_.push_back(Shown()); };
    // Needs the started window, since it forwards to that window's screen updater. It is then put
    // in as the document listener, between the two.
    announcements_ = std::make_unique<TAnnouncements>(Form().Screen());
    State().SetDocumentListener(announcements_.get());
  }
  void Highlight(int pipe) {
    SelectPipe(pipe);
    // With true the display follows the highlighted pipe to its zone; with false, used in the
    // deletion test, it keeps the current zone.
    Form().Commands().UpdateFluidDisplay(true);
    // Cleared last, after the display update, so that the flag read by the next Run tells about
    // that command alone.
    State().CurrentNetworkStates.SystemUpdatedSinceLoad = false;
  }
  TFluidShown Shown() {
    // Entry and fluid name are read from the widgets and not from the network, so a display left
    // behind by a command is noticed.
    return TFluidShown{Net().CurrentFluidZone, Find<QComboBox>("ComboBoxFluidZone")->currentIndex(),
                       Find<QLineEdit>("EditFluid")->text().toStdString(),
                       State().CurrentNetworkStates.CurrentPipeIdSelected};
  }
  // The command as one turn; what it announced is kept in announced_.
  TFluidStep Run(const char* command, const std::function<void()>& act) {
    // Old records are dropped first, so what is found afterwards belongs to this one command. The
    // display at the end is read only after its redraws have been counted.
    asked_.clear();
    announcements_->Heard.clear();
    const TRedraws drawn = RedrawsOf(act);
    announced_ = announcements_->Heard;
    return TFluidStep{command, drawn.Updates, asked_, Shown(), State().CurrentNetworkStates.SystemUpdatedSinceLoad};
  }
  // Zone numbers start at 1 and list entries at 0. Emitting the signal does not move the list's
  // own index, so the entry seen afterwards was set by the window.
  void ChooseZone(int zone) { emit Find<QComboBox>("ComboBoxFluidZone")->activated(zone - 1); }

  TStubColorDialog colours_;
  int pipes_[4] = {};
  std::vector<TFluidShown> asked_;
  std::unique_ptr<TAnnouncements> announcements_;
  std::vector<TChange> announced_;
};

// Kinds of change can be joined with |, so one announcement may carry several: kWritten |
// kSelected is a single entry in the record.
constexpr TChange kZoneShown = TChange::CurrentZone;
constexpr TChange kSelected = TChange::Selection;
constexpr TChange kWritten = TChange::Data;

TEST_F(FluidCommandsTest, AZoneChosenInTheListIsShownAtTheQuestionAndTheAnswerDecidesThePipe) {
  StartOnThreeZones();
  prompt_.Expect(kConfirmation, "Do you wish to change the current highlighted pipe to use this fluid zone?\r",
                 TModalResult::mrNo);
  const TFluidStep refused = Run("zone 3, no", [&] { ChooseZone(3); });
  // The list already shows zone 3 while the question is open and pipe 2 is still highlighted. On
  // No the highlight goes, the zone stays shown, and the system does not count as changed.
  EXPECT_EQ(refused, (TFluidStep{"zone 3, no", 1, {{3, 2, "Brine", pipes_[2]}}, {3, 2, "Brine", 0}, false}));
  // Three announcements lead to a single screen update, since they are gathered over the command's
  // turn.
  EXPECT_EQ(announced_, (std::vector<TChange>{kZoneShown, kSelected, kSelected}));
  Highlight(pipes_[1]);
  prompt_.Expect(kConfirmation, "Do you wish to change the current highlighted pipe to use this fluid zone?\r",
                 TModalResult::mrYes);
  const TFluidStep joined = Run("zone 2, yes", [&] { ChooseZone(2); });
  // On Yes the pipe joins zone 2 and stays highlighted, and now the system counts as changed.
  EXPECT_EQ(joined, (TFluidStep{"zone 2, yes", 1, {{2, 1, "Glycol", pipes_[1]}}, {2, 1, "Glycol", pipes_[1]}, true}));
  EXPECT_EQ(announced_, (std::vector<TChange>{kZoneShown, kWritten | kSelected, kSelected}));
  EXPECT_EQ(Pipe(pipes_[1]).FluidZoneIndex, 2);
  // Only the selection is cleared here. The unsaved flag is still set from the step before, which
  // is why the next step is expected to read as changed.
  SelectPipe(0);
  const TFluidStep nothingHighlighted = Run("zone 1", [&] { ChooseZone(1); });
  EXPECT_EQ(nothingHighlighted, (TFluidStep{"zone 1", 1, {}, {1, 0, "Water", 0}, true}));
  EXPECT_EQ(announced_, (std::vector<TChange>{kZoneShown, kSelected}));
  EXPECT_TRUE(prompt_.AllAnswered());
}

TEST_F(FluidCommandsTest, ANewZoneIsShownWhileItsFluidIsChosenAndTakenBackWhenNoneIs) {
  StartOnThreeZones();
  // The first dialog is accepted and the second cancelled, in the order of the two commands below.
  StubPorts().FluidDataManagerForm.Answers = {true, false};
  StubPorts().FluidDataManagerForm.WriteBack = [](TFluid& fluid) { fluid.SetName("Oil"); };
  prompt_.ExpectContaining(kConfirmation, "Do you wish to create a new Fluid Zone", TModalResult::mrYes);
  prompt_.Expect(kConfirmation, "Do you wish to change the current highlighted pipe to use the new fluid zone?\r",
                 TModalResult::mrNo);
  // Two questions are asked: the first with zone 2 still shown, the second with zone 4 and its new
  // fluid. Answering No leaves the pipe in its zone and clears the highlight.
  const TFluidStep kept = Run("new zone, pipe stays", [&] { Trigger("CreateNewFluidZone1"); });
  EXPECT_EQ(
      kept,
      (TFluidStep{
          "new zone, pipe stays", 2, {{2, 1, "Glycol", pipes_[2]}, {4, 3, "Oil", pipes_[2]}}, {4, 3, "Oil", 0}, true}));
  EXPECT_EQ(announced_, (std::vector<TChange>{kWritten, kWritten, kSelected, kSelected}));
  Highlight(pipes_[3]);
  prompt_.ExpectContaining(kConfirmation, "Do you wish to create a new Fluid Zone", TModalResult::mrYes);
  const TFluidStep dropped = Run("new zone, no fluid", [&] { Trigger("CreateNewFluidZone1"); });
  // The dropped zone leaves no trace in the list: zone 3, its fluid and the highlighted pipe are
  // back. The system still reads as changed, because a zone was written and removed.
  EXPECT_EQ(dropped,
            (TFluidStep{"new zone, no fluid", 1, {{3, 2, "Brine", pipes_[3]}}, {3, 2, "Brine", pipes_[3]}, true}));
  EXPECT_EQ(announced_, (std::vector<TChange>{kWritten, kWritten, kSelected}));
  // Three zones at the start and one kept from the first command make four; the second command's
  // zone is gone.
  EXPECT_EQ(Net().FluidZonesCount, 4);
  EXPECT_TRUE(prompt_.AllAnswered());
}

TEST_F(FluidCommandsTest, TheCurrentFluidEditedOrItsColourChangedStaysShown) {
  StartOnThreeZones();
  // One answer for each fluid dialog in turn: the changed fluid, the edited fluid and the one not
  // saved.
  StubPorts().FluidDataManagerForm.Answers = {true, true, false};
  StubPorts().FluidDataManagerForm.WriteBack = [](TFluid& fluid) { fluid.SetName("Ethanol"); };
  const TFluidStep changed = Run("change fluid", [&] { Trigger("ChangeFluid1"); });
  EXPECT_EQ(changed, (TFluidStep{"change fluid", 1, {}, {2, 1, "Ethanol", pipes_[2]}, true}));
  EXPECT_EQ(announced_, std::vector<TChange>{kWritten});
  Highlight(pipes_[2]);
  const TFluidStep edited = Run("edit fluid", [&] { Trigger("EditCurrentFluid1"); });
  EXPECT_EQ(edited, (TFluidStep{"edit fluid", 1, {}, {2, 1, "Ethanol", pipes_[2]}, true}));
  // Two writes are announced but the screen is updated once.
  EXPECT_EQ(announced_, (std::vector<TChange>{kWritten, kWritten}));
  Highlight(pipes_[2]);
  const TFluidStep kept = Run("fluid not saved", [&] { Trigger("ChangeFluid1"); });
  // A cancelled dialog must cost nothing: no announcement, no redraw and no unsaved change.
  EXPECT_EQ(kept, (TFluidStep{"fluid not saved", 0, {}, {2, 1, "Ethanol", pipes_[2]}, false}));
  EXPECT_TRUE(announced_.empty());
  colours_.Answers = {true, false};
  // One colour is enough, since only the first of the two colour dialogs is accepted.
  colours_.Colors = {0x00FF00};
  const TFluidStep coloured = Run("colour", [&] { Trigger("ChangeColorforthisFluid1"); });
  EXPECT_EQ(coloured, (TFluidStep{"colour", 1, {}, {2, 1, "Ethanol", pipes_[2]}, true}));
  EXPECT_EQ(announced_, std::vector<TChange>{kWritten});
  EXPECT_EQ(Net().FluidZones[2].Color, 0x00FF00u);
  Highlight(pipes_[2]);
  const TFluidStep uncoloured = Run("colour cancelled", [&] { Trigger("ChangeColorforthisFluid1"); });
  EXPECT_EQ(uncoloured, (TFluidStep{"colour cancelled", 0, {}, {2, 1, "Ethanol", pipes_[2]}, false}));
  EXPECT_TRUE(announced_.empty());
}

TEST_F(FluidCommandsTest, AfterAZoneIsDeletedTheHighlightedPipesZoneIsShown) {
  StartOnThreeZones();
  Highlight(pipes_[3]);
  // Makes the shown zone differ from that of the highlighted pipe: zone 2 is on display while the
  // pipe lies in zone 3.
  Net().CurrentFluidZone = 2;
  Commands().UpdateFluidDisplay(false);
  prompt_.ExpectContaining(kConfirmation, "Do you wish to delete Fluid Zone 2?", TModalResult::mrYes);
  const TFluidStep deleted = Run("delete zone 2", [&] { Trigger("DeleteCurrentFluidZone1"); });
  // The number shown stays 2 but the fluid changes from "Glycol" to "Brine", because zone 3 moved
  // down into the gap. The pipe is still highlighted and its zone index follows from 3 to 2.
  EXPECT_EQ(deleted, (TFluidStep{"delete zone 2", 1, {{2, 1, "Glycol", pipes_[3]}}, {2, 1, "Brine", pipes_[3]}, true}));
  EXPECT_EQ(announced_, std::vector<TChange>{kWritten});
  EXPECT_EQ(Pipe(pipes_[3]).FluidZoneIndex, 2);
  EXPECT_TRUE(prompt_.AllAnswered());
}

TEST_F(CommandsTest, DeletingZone3Of5MovesItsPipesToZone1AndRenumbersTheRest) {
  Start();
  TNetwork& network = Net();
  TNetworkBuilder build(network);
  network.FluidZonesCount = 5;
  int pipes[6] = {};
  for (int z = 1; z <= 5; ++z) {
    // Name, colour and switch differ between neighbouring zones, so a zone that moved with only
    // part of its data would be noticed.
    network.ZoneFluid(z).SetName("Fluid " + std::to_string(z));
    network.FluidZones[z].Color = static_cast<TColor>(0x101010 * z);
    network.FluidZones[z].InUse = z % 2 == 0;
    pipes[z] = build.Pipe(build.Joint(1000 * z, 1000), build.Joint(1000 * z, 2000), 10, 0.1, 4.6e-5, z);
  }
  network.CurrentFluidZone = 3;
  Commands().RefillFluidZoneList();
  prompt_.Expect(kConfirmation,
                 "Please confirm: Do you wish to delete Fluid Zone 3?\r\rAll pipes in the deleted fluid zone will be "
                 "updated to use the fluid from Fluid Zone 1.\r\rAll remaining Fluid Zones will be renumbered starting "
                 "from Fluid Zone 1\r\rChoose Yes to proceed or No to cancel.\r",
                 TModalResult::mrYes);
  Trigger("DeleteCurrentFluidZone1");
  EXPECT_EQ(network.FluidZonesCount, 4);
  EXPECT_EQ(Find<QComboBox>("ComboBoxFluidZone")->count(), 4);
  // Pipes of the deleted zone fall back to zone 1, while zones above it move down by one: 4
  // becomes 3 and 5 becomes 4.
  EXPECT_EQ(Pipe(pipes[3]).FluidZoneIndex, 1);
  EXPECT_EQ(Pipe(pipes[4]).FluidZoneIndex, 3);
  EXPECT_EQ(Pipe(pipes[5]).FluidZoneIndex, 4);
  EXPECT_EQ(network.ZoneFluid(3).name, "Fluid 4");
  EXPECT_EQ(network.ZoneFluid(4).name, "Fluid 5");
  // Slot 3 now holds the data of the old zone 4, whose colour was 0x101010 * 4 = 0x404040.
  EXPECT_EQ(network.FluidZones[3].Color, 0x404040u);
  // The old zone 4 was switched on and the old zone 5 off, so slots 3 and 4 both end with the
  // opposite of what they held before.
  EXPECT_TRUE(network.FluidZones[3].InUse);
  EXPECT_FALSE(network.FluidZones[4].InUse);
}

TEST_F(CommandsTest, Zone1IsNeitherDeletedNorRecoloured) {
  Start();
  // A newly started window has zone 1 current, so both commands act on it, and each refusal is a
  // plain message with no choice.
  prompt_.Expect(kInformation, "Fluid Zone 1 cannot be deleted since it is always the default zone.\r\r ");
  Trigger("DeleteCurrentFluid1");
  prompt_.ExpectContaining(kInformation, "The color of Fluid Zone 1 cannot be changed.");
  Trigger("ChangeColorforthisFluid1");
}

TEST_F(CommandsTest, TheColourDialogsCancelKeepsTheZoneColour) {
  Start();
  TStubColorDialog colours;
  Form().Context().Ports.ColorDialog = &colours;
  Net().FluidZonesCount = 2;
  Net().CurrentFluidZone = 2;
  const TColor before = Net().FluidZones[2].Color;
  // The stub has no answer queued yet, which counts as Cancel.
  Trigger("ChangeColorofthisZone1");
  EXPECT_EQ(Net().FluidZones[2].Color, before);
  colours.Answers = {true};
  colours.Colors = {0x123456};
  Trigger("ChangeColorforthisFluid1");
  EXPECT_EQ(Net().FluidZones[2].Color, 0x123456u);
  // The stub is local to this test, so the window must not keep a pointer to it after the body
  // ends.
  Form().Context().Ports.ColorDialog = nullptr;
}

TEST_F(CommandsTest, SelectingAPipeOfZone4MakesZone4Current) {
  Start();
  TNetworkBuilder build(Net());
  Net().FluidZonesCount = 4;
  const int pipe = build.Pipe(build.Joint(10000, 6000), build.Joint(12000, 6000), 10, 0.1, 4.6e-5, 4);
  SelectPipe(pipe);
  // The refresh is what makes the zone follow, since the selection was written directly. Entry 3
  // in the list is zone 4.
  Form().View().RefreshScreen(true);
  EXPECT_EQ(Net().CurrentFluidZone, 4);
  EXPECT_EQ(Find<QComboBox>("ComboBoxFluidZone")->currentIndex(), 3);
}

TEST_F(CommandsTest, PickingAZoneInTheListAsksToMoveTheHighlightedPipe) {
  Start();
  TNetworkBuilder build(Net());
  Net().FluidZonesCount = 3;
  const int pipe = build.Pipe(build.Joint(10000, 6000), build.Joint(12000, 6000));
  Commands().RefillFluidZoneList();
  SelectPipe(pipe);
  prompt_.Expect(kConfirmation, "Do you wish to change the current highlighted pipe to use this fluid zone?\r",
                 TModalResult::mrYes);
  // Takes the list index, so 2 means zone 3.
  Commands().ComboBoxFluidZoneClick(2);
  EXPECT_EQ(Pipe(pipe).FluidZoneIndex, 3);
  prompt_.Expect(kConfirmation, "Do you wish to change the current highlighted pipe to use this fluid zone?\r",
                 TModalResult::mrNo);
  Commands().ComboBoxFluidZoneClick(1);
  EXPECT_EQ(Pipe(pipe).FluidZoneIndex, 3);
  // The refusal also clears the highlight. A redraw makes the highlighted pipe's zone current, so
  // a pipe left selected would pull the display back to zone 3.
  EXPECT_EQ(State().CurrentNetworkStates.CurrentPipeIdSelected, 0);
  EXPECT_EQ(Net().CurrentFluidZone, 2);
}

TEST_F(CommandsTest, TheChangeFluidZoneSubmenuListsTheZonesAndMovesThePipe) {
  Start();
  TNetworkBuilder build(Net());
  Net().FluidZonesCount = 3;
  const int pipe = build.Pipe(build.Joint(10000, 6000), build.Joint(12000, 6000));
  SelectPipe(pipe);
  OpenSubmenu("ChangeFluidZone1");
  // The 20 entries exist from the start; opening the submenu shows as many as there are zones and
  // hides the rest.
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(Action(("FluidZone" + std::to_string(n)).c_str())->isVisible(), n <= 3) << n;
  EXPECT_EQ(Action("FluidZone2")->text().toStdString(), Commands().FluidZoneEntryText(2));
  EXPECT_EQ(Commands().FluidZoneEntryText(1), "Zone 1: Water [998.000000 kg/m³ at 0.0bar.g, 20°C]");
  Trigger("FluidZone2");
  EXPECT_EQ(Pipe(pipe).FluidZoneIndex, 2);
}

TEST_F(CommandsTest, PaintingTheZoneListWithAnUnusualDensityUnitLeavesTheConfiguration) {
  Start();
  Net().FluidZonesCount = 2;
  // Not a unit of density, so the text cannot be written in the configured unit and falls back to
  // kg/m³.
  Net().ConfigOptions.UnitOfDensity = TUnit::unt_kg_sec;
  const TConfigOptions before = Net().ConfigOptions;
  Commands().RefillFluidZoneList();
  QComboBox* list = Find<QComboBox>("ComboBoxFluidZone");
  // Grabbing the widget forces it to paint, which runs the drawing of the closed list without a
  // visible window.
  const QImage closed = list->grab().toImage();
  EXPECT_FALSE(closed.isNull());
  // Painting may only read: the fallback unit must not find its way into the configuration.
  EXPECT_TRUE(Net().ConfigOptions == before);
  EXPECT_EQ(Commands().FluidZoneEntryText(2), "Zone 2: Water [998.000000 kg/m³ at 0.0bar.g, 20°C]");
}

TEST_F(CommandsTest, TheZoneToolNeedsASecondZone) {
  Start();
  prompt_.Expect(kInformation,
                 "Only the default Fluid Zones exists.\r\rAll pipes are already associated with default fluid zone.\r");
  // With the default zone alone there is nowhere to move pipes to, so the tool is refused before
  // it is chosen.
  Trigger("SelectAddPipestothisFluidZone1");
  Net().FluidZonesCount = 2;
  Trigger("SelectFluidZoneArea1");
  EXPECT_EQ(State().CurrentDrawingObject, TDrawingObjectEnum::DrawingFluidZone);
  // The tool is held both by the application state and by the network's own states, and the
  // command has to set the two together.
  EXPECT_EQ(State().CurrentNetworkStates.DrawingObject, TDrawingObjectEnum::DrawingFluidZone);
  State().ResultsMode = true;
  prompt_.Expect(kInformation, "Pipe Fluid Zones cannot be changed in results mode.");
  Trigger("SelectFluidZoneArea1");
  prompt_.Expect(kInformation, "Fluid Data cannot be changed in results mode.");
  Trigger("ChangeFluid1");
  State().ResultsMode = false;
}

TEST_F(CommandsTest, ColourSwitchAndDefaultColoursCoverAllTwentySlots) {
  Start();
  Trigger("OnOffShowColorforthisFluidZone1");
  // The network has a single zone here, yet all 20 slots are switched, so a zone created later
  // starts with the same setting.
  for (int z = 1; z <= 20; ++z) EXPECT_FALSE(Net().FluidZones[z].InUse) << z;
  // Blanked first so that the default colours must be written by the command and cannot be left
  // over from the start.
  for (int z = 1; z <= 20; ++z) Net().FluidZones[z].Color = 0;
  Trigger("ResetFluidZonestoDefaultColors1");
  EXPECT_EQ(Net().FluidZones[1].Color, 0xFFFFFFu);
  EXPECT_EQ(Net().FluidZones[20].Color, 0xFF8080u);
}

// ---- View and configuration ----

TEST_F(CommandsTest, IsometricOnAnEmptyNetworkSwitchesWithoutTheNotice) {
  Start();
  // There is no drawing to move to the other grid, so the user has nothing to be told.
  Trigger("SetIsometricDrawingMode1");
  EXPECT_TRUE(Net().ConfigOptions.IsometricDrawingMode);
  EXPECT_TRUE(Action("SetIsometricDrawingMode1")->isChecked());
  EXPECT_FALSE(Action("SetStandardDrawingMode1")->isChecked());
  EXPECT_TRUE(prompt_.Asked().empty());
  // Once isometric, the isometric command does nothing.
  Trigger("SetIsometricDrawingMode1");
  EXPECT_TRUE(prompt_.Asked().empty());
}

TEST_F(CommandsTest, TheIsometricButtonSwitchesBothWaysWithTheNoticesAndClearsUndo) {
  Start();
  TNetworkBuilder build(Net());
  // One pipe is enough to bring up the notice, which an empty network does not give.
  build.Pipe(build.Joint(10000, 6000), build.Joint(12000, 6000));
  Form().View().RefreshScreen(true);
  prompt_.ExpectContaining(kInformation,
                           "The current drawing on the standard grid will be transposed on to the isometric grid.");
  Trigger("ToolButtonIsometric");
  EXPECT_TRUE(Net().ConfigOptions.IsometricDrawingMode);
  EXPECT_EQ(UndoRecords(), 0);
  Trigger("IsometricTankViewFromRight1");
  // The sign of this angle tells the tank views apart: negative from the right, zero or more from
  // the left.
  EXPECT_LT(Net().IsometricXRadAng, 0);
  prompt_.ExpectContaining(
      kInformation, "The current drawing on the isometric grid will be transposed on to the standard square grid.");
  Trigger("ToolButtonIsometric");
  EXPECT_FALSE(Net().ConfigOptions.IsometricDrawingMode);
  // Leaving the isometric grid also resets the tank view to the left, both in the menu and in the
  // angle.
  EXPECT_TRUE(Action("IsometricTankViewFromLeft1")->isChecked());
  EXPECT_FALSE(Action("IsometricTankViewFromRight1")->isChecked());
  EXPECT_GE(Net().IsometricXRadAng, 0);
}

TEST_F(CommandsTest, TheGridIsNotChangedInSelectionMode) {
  Start();
  // Set on the application state directly, so the mode is active without a selection being drawn
  // first.
  State().CurrentDrawingObject = TDrawingObjectEnum::DrawingSelection;
  prompt_.Expect(kInformation, "The drawing grid cannot be changed whilst in selection mode.");
  Trigger("SetIsometricDrawingMode1");
  EXPECT_FALSE(Net().ConfigOptions.IsometricDrawingMode);
}

TEST(PipeColorsList, Entry7IsOliveAtWidth3AndEntry17SilverAtWidth5) {
  struct TCase {
    int entry;
    TColor colour;
    int top, bottom;  // of the bar in a 13-pixel entry at y 0
  };
  // The bar is centred in the 13-pixel entry: width 3 starts at (13 - 3) / 2 = 5 and ends at 8,
  // width 5 runs from 4 to 9, width 1 from 6 to 7. Colours are stored blue, green, red, so
  // 0x008080 is olive and not teal.
  for (const TCase& c : {TCase{7, 0x008080, 5, 8}, TCase{17, 0xC0C0C0, 4, 9}, TCase{0, 0x000000, 6, 7}}) {
    TRecordingCanvas canvas;
    DrawPipeColorsEntry(canvas, c.entry, TRect{0, 0, 60, 13});
    const std::vector<TCanvasCall> fills = canvas.CallsOf(TCanvasOp::FillRect);
    // One fill for the white background and one for the bar over it; the bar keeps 2 pixels free
    // at the left and 4 at the right.
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].Brush.Color, 0xFFFFFFu);
    EXPECT_EQ(fills[1].Brush.Color, c.colour) << c.entry;
    EXPECT_EQ(fills[1].Points[0], (TPoint{2, c.top})) << c.entry;
    EXPECT_EQ(fills[1].Points[1], (TPoint{56, c.bottom})) << c.entry;
  }
}

TEST_F(CommandsTest, APickInThePipeColourListSetsColourAndWidth) {
  Start();
  TNetworkBuilder build(Net());
  const int pipe = build.Pipe(build.Joint(10000, 6000), build.Joint(12000, 6000));
  SelectPipe(pipe);
  // The list index alone decides both properties: entry 7 gives olive at width 3, the same pair
  // the drawing test expects.
  Commands().ComboBoxPipeColorsClick(7);
  EXPECT_EQ(Pipe(pipe).LineColor, 0x008080u);
  EXPECT_EQ(Pipe(pipe).LineWidth, 3);
  Commands().ComboBoxPipeColorsClick(17);
  EXPECT_EQ(Pipe(pipe).LineColor, 0xC0C0C0u);
  EXPECT_EQ(Pipe(pipe).LineWidth, 5);
}

TEST_F(CommandsTest, TheEditGridIsRefusedInResultsModeAndOpensBehindTheDimmerOtherwise) {
  Start();
  State().ResultsMode = true;
  prompt_.Expect(kInformation, "Data cannot be edited in the network grid view when in results mode.");
  Trigger("EditGrid");
  // The refusal must come before the grid opens, not after it has been shown.
  EXPECT_TRUE(StubPorts().PipeDataForm.Calls.empty());
  State().ResultsMode = false;
  Trigger("EditGrid2");
  EXPECT_EQ(StubPorts().PipeDataForm.Calls, std::vector<std::string>{"OpenForm"});
  EXPECT_EQ(StubPorts().FormDimmer.Calls, std::vector<std::string>{"GetNonExtendedFormDimensions"});
}

TEST_F(CommandsTest, AFilteredEditGridAsksToLeaveItemsSelected) {
  Start();
  TNetworkBuilder build(Net());
  const int pipe = build.Pipe(build.Joint(10000, 6000), build.Joint(12000, 6000));
  Pipe(pipe).Selected = true;
  // The dialog reports that its rows were filtered, and this is what brings up the question once
  // it has closed.
  StubPorts().PipeDataForm.FilteredByCriteria = true;
  State().CurrentNetworkStates.PipeIdClick1 = pipe;
  prompt_.Expect(kConfirmation, "Leave filtered items selected and return to individual item selection mode.\r",
                 TModalResult::mrNo);
  Trigger("ToolButtonEditGrid");
  // Answering No returns to the standard cursor and also drops the pending first click, so the
  // next click starts afresh.
  EXPECT_EQ(State().CurrentDrawingObject, TDrawingObjectEnum::DrawingStandardCursor);
  EXPECT_EQ(State().CurrentNetworkStates.PipeIdClick1, 0);
}

TEST_F(CommandsTest, TheConfigurationEntriesOpenTheirPages) {
  Start();
  Trigger("ConfigureLabelling1");
  Trigger("ToolButtonDefaultPipe");
  Trigger("ChangeDefaultPipeData1");
  Trigger("Preferences1");
  // The first number is the page: 0 for labelling, 2 for the default pipe, 1 for the preferences.
  // Both default-pipe entries lead to the same page.
  EXPECT_EQ(StubPorts().ConfigForm.Calls,
            (std::vector<std::string>{"openForm 0 0 0", "openForm 2 0 0", "openForm 2 0 0", "openForm 1 0 0"}));
  State().ResultsMode = true;
  prompt_.Expect(kInformation,
                 "The Default Pipe values cannot be amended in Results mode.\r\rSwitch back to Design mode to adjust "
                 "and reset default pipe values.");
  Trigger("ChangeDefaultPipeData1");
  State().ResultsMode = false;
}

TEST_F(CommandsTest, RubberBandingSetInTheDialogChecksTheMenuItem) {
  Start();
  StubPorts().ConfigForm.Answers = {true};
  // The option changes while the dialog is open, so the menu item can only be right if the window
  // updates it after the dialog closes.
  StubPorts().ConfigForm.WriteBack = [this](const TConfigOptions&, const TNetwork&) {
    Net().ConfigOptions.RubberBanding = true;
  };
  Trigger("ConfigureLabelling1");
  EXPECT_TRUE(Action("Rubberbanding1")->isChecked());
  // The item's check mark and the stored option have to move together, here both back to off.
  Trigger("Rubberbanding1");
  EXPECT_FALSE(Action("Rubberbanding1")->isChecked());
  EXPECT_FALSE(Net().ConfigOptions.RubberBanding);
}

TEST_F(CommandsTest, TheDialogsIsometricOptionSwitchesThroughTheWindow) {
  Start();
  StubPorts().ConfigForm.Answers = {true};
  TNetworkForm* form = &Form();
  // The switch is made through the window from inside the open dialog, so the menu's marks must be
  // right once the dialog has closed. The network is empty, hence no notice.
  StubPorts().ConfigForm.WriteBack = [form](const TConfigOptions&, const TNetwork&) {
    form->SetIsometricDrawingMode();
  };
  Trigger("ConfigureLabelling1");
  EXPECT_TRUE(Net().ConfigOptions.IsometricDrawingMode);
  EXPECT_TRUE(Action("SetIsometricDrawingMode1")->isChecked());
}

TEST_F(CommandsTest, UsingAPipeAsTheDefault) {
  Start();
  TNetworkBuilder build(Net());
  // An unusual length, so that the default pipe can only have got it from this pipe.
  const int pipe = build.Pipe(build.Joint(10000, 6000), build.Joint(12000, 6000), 123.0);
  SelectPipe(pipe);
  prompt_.Expect(kConfirmation, "Use the values from this pipe as the default values when drawing new pipes?",
                 TModalResult::mrYes);
  Trigger("UsePipeValuesasDefault1");
  EXPECT_DOUBLE_EQ(Net().ConfigOptions.DefaultPipe->Length_m, 123.0);
}

// The drawing and edit menus' states after UpdateDrawingMenuFromNetwork.
struct TMenuCase {
  const char* name;
  TDrawingObjectEnum tool;
  int selectionStatus;
  int pipeSelected;
  bool clipboard;
  bool results;
  // Expected enabled: Undo1, Delete1, Cut1, Paste1, EditGrid2, EditGrid, SetIsometricDrawingMode1.
  std::array<bool, 7> enabled;
};

class MenuStates : public CommandsTest, public ::testing::WithParamInterface<TMenuCase> {};

TEST_P(MenuStates, FollowTheNetworkAndTheSelection) {
  const TMenuCase& c = GetParam();
  Start();
  // The selection commands' items as the Edit menu names them.
  Find<QMenu>("Edit1")->addAction("Selection: Rotate +90 Degrees")->setObjectName("SelectionRotate90Degrees1");
  // Sets the tool in the network's states and leaves the application's own current tool alone.
  State().CurrentNetworkStates.DrawingObject = c.tool;
  State().CurrentNetworkStates.SelectionStatus = c.selectionStatus;
  State().CurrentNetworkStates.CurrentPipeIdSelected = c.pipeSelected;
  State().ClipboardFilled = c.clipboard;
  State().ResultsMode = c.results;
  // Called directly after the fields are written, so the menus are worked out from just this row.
  Commands().UpdateDrawingMenuFromNetwork();
  const char* names[7] = {"Undo1", "Delete1", "Cut1", "Paste1", "EditGrid2", "EditGrid", "SetIsometricDrawingMode1"};
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(Action(names[i])->isEnabled(), c.enabled[static_cast<std::size_t>(i)]) << names[i];
  // The selection commands follow Cut, so the added item is compared with Cut's column, index 2.
  EXPECT_EQ(Action("SelectionRotate90Degrees1")->isEnabled(), c.enabled[2]);
  // No row switches the drawing mode or the tank view, so the default marks must hold in each of
  // them.
  EXPECT_TRUE(Action("SetStandardDrawingMode1")->isChecked());
  EXPECT_TRUE(Action("IsometricTankViewFromLeft1")->isChecked());
  State().ResultsMode = false;
}

// Short names that keep the table's rows on one line each.
constexpr auto kPipeTool = TDrawingObjectEnum::DrawingPipeAdd;
constexpr auto kSelect = TDrawingObjectEnum::DrawingSelection;
// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, MenuStates, ::testing::Values(
    //       name               tool       status pipe  clip   results  Undo  Del    Cut    Paste  Grid2  Grid  Iso
    TMenuCase{"Nothing",         kPipeTool, 0,     0,    false, false, {true, false, false, false, true,  true, true}},
    TMenuCase{"PipeSelected",    kPipeTool, 0,     1,    false, false, {true, true,  false, false, true,  true, true}},
    TMenuCase{"Clipboard",       kPipeTool, 0,     0,    true,  false, {true, false, false, true,  true,  true, true}},
    TMenuCase{"BoxSelected",     kSelect,   2,     0,    false, false, {true, true,  true,  true,  true,  true, false}},
    TMenuCase{"IndividualPick",  kSelect,   9,     0,    false, false, {true, true,  false, false, true,  true, false}},
    TMenuCase{"Results",         kPipeTool, 0,     1,    true,  true,  {false, false, false, false, false, true, true}}),
    [](const ::testing::TestParamInfo<TMenuCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace corvane::testing
