// A side-panel field still being typed in when a command is given keeps the
// focus: a shortcut, a tool button, the tab strip and closing the window take
// none. Each such command first confirms the field as leaving it would, so
// the command, and any file it writes, finds the item as the field shows it:
// a value the field refuses is said, and the item gets back what it held
// before the entry. An autosave that falls mid-entry writes the item as it
// was before the entry.

#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "mainwindow/file_controller.h"
#include "mainwindow/tab_controller.h"
#include "mainwindow/tab_strip.h"
#include "network/item_value_checks.h"
#include "network/network.h"
#include "panels_fixture.h"
#include "support/network_builder.h"
#include "widgets/right_edit.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

// The field typed in, and what the item held before.
enum class TEntryField { PipeDiameter, TankPressure };

// A command given while the field keeps the focus.
enum class TGesture {
  SaveKeys,
  PrintKeys,
  SaveIcon,
  UndoIcon,
  RedoIcon,
  PrintIcon,
  NewTabButton,
  MenuBar,
  CloseWindow
};

struct TGestureCase {
  const char* Name;
  TGesture Gesture;
  bool Saves;  // the command writes the system file chosen
};

void PrintTo(const TGestureCase& c, std::ostream* os) { *os << c.Name; }

constexpr double kBore_m = 0.10226;
constexpr double kTankPressure_bar_g = 1.5;

class PanelEntryCommandsTest : public PanelsFormTest {
 protected:
  // A tank feeding a joint through a pipe of 102.26 mm round an orifice of
  // 0.011 mm, which it may be no wider than 10000 times; the tank's pressure
  // in bar g, the bore in millimetres. Of a gas for the tank's field, of
  // water for the pipe's.
  void StartWithOrificePipe(TEntryField field = TEntryField::PipeDiameter) {
    Start();
    TNetworkBuilder build(Net());
    const bool gas = field == TEntryField::TankPressure;
    if (gas) build.SetFluid(1, NaturalGas());
    tank_ = build.Tank(10000, 6000, kTankPressure_bar_g, gas ? 0.0 : 2.0);
    joint_ = build.Joint(12000, 6000);
    pipe_ = build.Pipe(tank_, joint_);
    TConfigOptions& o = Net().ConfigOptions;
    o.UnitOfSurfacePressure = TUnit::unt_Bar_G;
    o.UnitOfDiameter = TUnit::unt_mm;
    o.Atmosphere_bar_a = 1.01325;
    TPipe& pipe = Net().GetPipe(pipe_);
    pipe.InnerDiameter_m = kBore_m;
    pipe.ComponentPressureCount = 1;
    pipe.ComponentPressureUseInCalc = true;
    pipe.ComponentPressure->PressureType = TPressureType::ComponentPressureOrifice;
    pipe.ComponentPressure->Orifice.D0_m = 1.1e-5;
  }

  TRightEdit* FieldOf(TEntryField field) {
    return field == TEntryField::PipeDiameter ? W().RightEditPipeDiameter : W().RightEditSurfacePressure;
  }
  // The value the field writes, in the first tab's system.
  double Held(TEntryField field) {
    TNetwork& net = State().NetworkOfTab(1);
    return field == TEntryField::PipeDiameter ? net.GetPipe(pipe_).InnerDiameter_m
                                              : net.GetNode(tank_).Surface_Pressure_Bar_g;
  }
  static double Before(TEntryField field) { return field == TEntryField::PipeDiameter ? kBore_m : kTankPressure_bar_g; }
  // Picks the item and types into its field as a person does, leaving the
  // focus in the field. The numbers on the way are stored; the last is one
  // the field refuses.
  void TypeRefused(TEntryField field) {
    if (field == TEntryField::PipeDiameter)
      SelectPipe(pipe_);
    else
      SelectNode(tank_);
    TRightEdit* edit = FieldOf(field);
    shown_ = edit->text().toStdString();
    edit->setFocus();
    edit->selectAll();
    // 2 and 20 mm fit round the orifice, 200 mm does not; a gas is held
    // at -1.013 bar g, not at -1.0133 bar g, which the field's four decimals
    // round a perfect vacuum to.
    QTest::keyClicks(edit, field == TEntryField::PipeDiameter ? "200" : "-1.0133");
    ASSERT_TRUE(edit->hasFocus());
    ASSERT_NE(Held(field), Before(field));
  }
  void ExpectRefusal(TEntryField field) {
    if (field == TEntryField::PipeDiameter) {
      prompt_.ExpectContaining(kInformation,
                               "the inside diameter cannot be more than 10000 times the orifice diameter");
    } else {
      prompt_.Expect(kInformation, GasPressureAtVacuumEntryText());
    }
  }
  // The tool button of a tool-bar action.
  QToolButton* IconOf(const char* action) {
    for (QObject* o : Action(action)->associatedObjects())
      if (auto* button = qobject_cast<QToolButton*>(o)) return button;
    ADD_FAILURE() << action;
    return nullptr;
  }
  void ClickIcon(const char* action) {
    QToolButton* button = IconOf(action);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled()) << action;
    ASSERT_EQ(button->focusPolicy() & Qt::ClickFocus, 0) << action;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  void Give(TGesture gesture) {
    QWidget* focused = QApplication::focusWidget();
    switch (gesture) {
      case TGesture::SaveKeys:
        QTest::keyClick(focused, Qt::Key_S, Qt::ControlModifier);
        break;
      case TGesture::PrintKeys:
        QTest::keyClick(focused, Qt::Key_P, Qt::ControlModifier);
        break;
      case TGesture::SaveIcon:
        ClickIcon("ToolButtonSave");
        break;
      case TGesture::UndoIcon:
        ClickIcon("ToolButtonUndo1");
        break;
      case TGesture::RedoIcon:
        ClickIcon("ToolButtonRedo1");
        break;
      case TGesture::PrintIcon:
        ClickIcon("ToolButtonPrint");
        break;
      case TGesture::NewTabButton:
        QTest::mouseClick(Find<TTabStrip>("TabControl1")->SpeedButtonNewTab(), Qt::LeftButton);
        break;
      case TGesture::MenuBar: {
        // The File menu opened by a press on the menu bar, and closed.
        QMenuBar* bar = Form().menuBar();
        QTest::mousePress(bar, Qt::LeftButton, {}, bar->actionGeometry(Form().File1->menuAction()).center());
        Form().File1->hide();
        break;
      }
      case TGesture::CloseWindow:
        prompt_.ExpectContaining(kConfirmation, "Do you wish to continue to close the application?",
                                 TModalResult::mrNo);
        Form().close();
        break;
    }
  }
  // The value the saved file holds.
  double Saved(TEntryField field, const fs::path& file) {
    TNetwork saved;
    TScriptedPrompt quiet;
    EXPECT_TRUE(saved.LoadSystemFile(file, quiet));
    return field == TEntryField::PipeDiameter ? saved.GetPipe(pipe_).InnerDiameter_m
                                              : saved.GetNode(tank_).Surface_Pressure_Bar_g;
  }

  int tank_ = 0;
  int joint_ = 0;
  int pipe_ = 0;
  std::string shown_;  // the field's text before the keys
};

class EntryUnderCommand : public PanelEntryCommandsTest,
                          public ::testing::WithParamInterface<std::tuple<TEntryField, TGestureCase>> {};

TEST_P(EntryUnderCommand, TheRefusedEntryIsSaidAndTheItemKeepsItsValue) {
  const auto& [field, c] = GetParam();
  StartWithOrificePipe(field);
  const fs::path file = Work() / "entry.cvn";
  TypeRefused(field);
  ExpectRefusal(field);
  if (c.Saves) dialogs_.Answers.push_back(file.string());
  Give(c.Gesture);
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(Held(field), Before(field));
  if (c.Saves) {
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(Saved(field, file), Before(field));
    EXPECT_FALSE(State().CurrentNetworkStates.SystemUpdatedSinceLoad);
  }
}

INSTANTIATE_TEST_SUITE_P(Commands, EntryUnderCommand,
                         ::testing::Combine(::testing::Values(TEntryField::PipeDiameter, TEntryField::TankPressure),
                                            ::testing::Values(TGestureCase{"CtrlS", TGesture::SaveKeys, true},
                                                              TGestureCase{"CtrlP", TGesture::PrintKeys, false},
                                                              TGestureCase{"SaveIcon", TGesture::SaveIcon, true},
                                                              TGestureCase{"UndoIcon", TGesture::UndoIcon, false},
                                                              TGestureCase{"RedoIcon", TGesture::RedoIcon, false},
                                                              TGestureCase{"PrintIcon", TGesture::PrintIcon, false},
                                                              TGestureCase{"NewTab", TGesture::NewTabButton, false},
                                                              TGestureCase{"MenuBar", TGesture::MenuBar, false},
                                                              TGestureCase{"CloseWindow", TGesture::CloseWindow,
                                                                           false})),
                         [](const ::testing::TestParamInfo<std::tuple<TEntryField, TGestureCase>>& info) {
                           return std::string(std::get<0>(info.param) == TEntryField::PipeDiameter ? "Pipe" : "Node") +
                                  std::get<1>(info.param).Name;
                         });

// A value the field takes is what the command finds: Ctrl+S saves the
// bore typed, without a word.
TEST_F(PanelEntryCommandsTest, AnEntryTheFieldTakesIsSavedAsTyped) {
  StartWithOrificePipe();
  SelectPipe(pipe_);
  TRightEdit* edit = W().RightEditPipeDiameter;
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, "105");
  const fs::path file = Work() / "typed.cvn";
  dialogs_.Answers.push_back(file.string());
  QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(prompt_.Asked().empty());
  EXPECT_DOUBLE_EQ(Saved(TEntryField::PipeDiameter, file), 0.105);
  EXPECT_DOUBLE_EQ(Held(TEntryField::PipeDiameter), 0.105);
}

// Switching back to a tab by the tab strip: the press takes no focus from
// the field, and confirms it before the other tab is shown.
TEST_F(PanelEntryCommandsTest, APressOnAnotherTabConfirmsTheEntry) {
  StartWithOrificePipe();
  TTabStrip* strip = Find<TTabStrip>("TabControl1");
  QTest::mouseClick(strip->SpeedButtonNewTab(), Qt::LeftButton);
  ASSERT_EQ(State().CurrentTabIndex, 2);
  Form().Tabs().TimerTabControlTimer();
  QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(0).center());
  ASSERT_EQ(State().CurrentTabIndex, 1);
  Form().Tabs().TimerTabControlTimer();
  TypeRefused(TEntryField::PipeDiameter);
  ExpectRefusal(TEntryField::PipeDiameter);
  QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(1).center());
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(State().CurrentTabIndex, 2);
  EXPECT_EQ(Held(TEntryField::PipeDiameter), kBore_m);
}

// The autosave falls while the field is typed in: the copy holds the bore
// the pipe had before the entry, the pipe keeps the keys until the field is
// left, and leaving it then refuses the entry as ever.
TEST_F(PanelEntryCommandsTest, AnAutosaveMidEntryWritesTheItemAsItWasBefore) {
  StartWithOrificePipe();
  TypeRefused(TEntryField::PipeDiameter);
  const double typed = Held(TEntryField::PipeDiameter);
  Form().Files().TimerAutoSaveTimer();
  EXPECT_TRUE(prompt_.Asked().empty());
  const fs::path copy = Form().Files().AutoSaveFileName();
  ASSERT_TRUE(fs::exists(copy)) << copy;
  EXPECT_EQ(Saved(TEntryField::PipeDiameter, copy), kBore_m);
  EXPECT_EQ(Held(TEntryField::PipeDiameter), typed);
  ExpectRefusal(TEntryField::PipeDiameter);
  QTest::keyClick(W().RightEditPipeDiameter, Qt::Key_Tab);
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(Held(TEntryField::PipeDiameter), kBore_m);
  EXPECT_EQ(W().RightEditPipeDiameter->text().toStdString(), shown_);
}

}  // namespace
}  // namespace corvane::testing
