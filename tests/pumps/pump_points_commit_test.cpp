// A cell of the pump points grid typed and left as a person does it: the
// keys one by one into the editor the grid's delegate makes, then Return,
// Tab, or Return with a Tab or a click typed ahead of the commit (as a quick
// typist's keys arrive together). Every box is answered by a prompt that
// acts on the windows as a real box does, and the editors that closed are
// deleted at once. Each case ends with the pump saved to the pipe: the
// program still runs, no editor that had closed reached the grid again, the
// cell shows what was typed and the pipe's pump holds it, or the save
// refuses it and the pump keeps its point.

#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <string>
#include <vector>

#include "engineering/input_validation.h"
#include "pump_form_fixture.h"
#include "pumps/core/pump_read_off.h"
#include "support/person_input.h"

namespace corvane::testing {
namespace {

struct TCellCase {
  const char* Name;
  int Point;   // 1 to 10
  int Column;  // 0 flow (m³/h), 1 head, 2 efficiency, 3 NPSHr (m of fluid)
  const char* Keys;
  const char* Box;  // the box the keys bring up; none when null
  TCellLeave Leave;
  const char* Shown;        // the cell's text once it is left
  double Held;              // the pipe's pump's value afterwards, in the cell's unit
  const char* SaveRefusal;  // the save's refusal; none when null
};

// The pump's value of a point in the grid's column, in the grid's units.
double PointValue(const TPump& pump, int point, int column) {
  const TPumpCurvePoint& p = pump.PumpPoints.Points[static_cast<std::size_t>(point)];
  switch (column) {
    case 0:
      return p.Flow_m3s * 3600;
    case 1:
      return p.Head_mHd;
    case 2:
      return p.EfficiencyPercent;
    default:
      return p.NPSHr_mHd;
  }
}

class PumpPointsCommitTest : public PumpFormTest, public ::testing::WithParamInterface<TCellCase> {
 protected:
  TForeignEditorWarnings foreignEditors_;
};

TEST_P(PumpPointsCommitTest, TypedAndLeft) {
  const TCellCase& c = GetParam();
  StartOn();
  prompt_.OnAsk = [](const std::string&) {
    ActLikeAModalBox();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  if (c.Box != nullptr) prompt_.Expect(kInformation, c.Box);
  const double before = PointValue(PipePump(), c.Point, c.Column);
  OpenFromPipePanel([&](TPumpDataForm& d) {
    QApplication::setActiveWindow(&d);
    QTableWidget* grid = Grid();
    const QModelIndex index = grid->model()->index(c.Point + 1, c.Column);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    grid->setFocus();
    LetEventsThrough();
    // The first key opens the cell's editor.
    TypeKeys(c.Keys);
    // The keys that leave the cell go where the keyboard is: the editor,
    // still open under any box its keys brought up.
    QWidget* keyboard = QApplication::focusWidget();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard->objectName().toStdString(), "StringGridPumpPointsEditor");
    EXPECT_EQ(grid->indexWidget(index), keyboard);
    LeaveCellEditor(*grid, c.Leave, grid->model()->index(c.Point + 2, c.Column));
    EXPECT_TRUE(prompt_.AllAnswered());
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Cell(c.Point, c.Column), c.Shown);
    if (c.SaveRefusal != nullptr) prompt_.Expect(kInformation, c.SaveRefusal);
    Click("BitBtnSavePump");
    DeleteClosedThenLetEventsThrough();
    if (c.SaveRefusal != nullptr) {
      EXPECT_TRUE(d.isVisible());
      Click("BitBtnCancelPump");
    }
  });
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(foreignEditors_.Lines(), std::vector<std::string>());
  EXPECT_NEAR(PointValue(PipePump(), c.Point, c.Column), c.SaveRefusal != nullptr ? before : c.Held, 1e-9);
}

constexpr const char* kEfficiencyRefusal =
    "The efficiency points entered cannot be greater than 100%.\r\rPlease re-enter the efficiency value in grid for "
    "point 3.";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, PumpPointsCommitTest,
    ::testing::Values(
        //        name                            pt c  keys          box                           leave                        shown         held       save refusal
        TCellCase{"HeadReturn",                   3, 1, "47",         nullptr,                      TCellLeave::Return,          "47",         47,        nullptr},
        TCellCase{"HeadTab",                      3, 1, "47",         nullptr,                      TCellLeave::Tab,             "47",         47,        nullptr},
        TCellCase{"HeadReturnThenTab",            3, 1, "47",         nullptr,                      TCellLeave::ReturnThenTab,   "47",         47,        nullptr},
        TCellCase{"HeadReturnThenClick",          3, 1, "47",         nullptr,                      TCellLeave::ReturnThenClick, "47",         47,        nullptr},
        TCellCase{"FlowReturn",                   4, 0, "110.5",      nullptr,                      TCellLeave::Return,          "110.5",      110.5,     nullptr},
        TCellCase{"LetterRefusedReturn",          3, 1, "4x7",        nullptr,                      TCellLeave::Return,          "47",         47,        nullptr},
        TCellCase{"MinusRefusedTab",              3, 3, "-3",         nullptr,                      TCellLeave::Tab,             "3",          3,         nullptr},
        TCellCase{"TenthWholeDigitReturn",        3, 1, "1234567890", kMaxPreDecimalDigitsReached,  TCellLeave::Return,          "123456789",  123456789, nullptr},
        TCellCase{"TenthWholeDigitReturnThenTab", 3, 1, "1234567890", kMaxPreDecimalDigitsReached,  TCellLeave::ReturnThenTab,   "123456789",  123456789, nullptr},
        TCellCase{"SixthDecimalTab",              4, 3, "3.123456",   kMaxPostDecimalDigitsReached, TCellLeave::Tab,             "3.12345",    3.12345,   nullptr},
        TCellCase{"SixthDecimalReturnThenClick",  4, 3, "3.123456",   kMaxPostDecimalDigitsReached, TCellLeave::ReturnThenClick, "3.12345",    3.12345,   nullptr},
        TCellCase{"EfficiencyAboveHundredReturn", 3, 2, "500",        nullptr,                      TCellLeave::Return,          "500",        0,         kEfficiencyRefusal},
        TCellCase{"EfficiencyAboveHundredTab",    3, 2, "100.01",     nullptr,                      TCellLeave::Tab,             "100.01",     0,         kEfficiencyRefusal}),
    [](const ::testing::TestParamInfo<TCellCase>& info) { return std::string(info.param.Name); });
// clang-format on

// Return where no editor or field takes it: the grid with its cell
// committed, the pump's name, the curve-point flow (whose Return
// calculates, or refuses a flow beyond the curve). It presses none of the
// dialog's buttons ("Cancel and Close", "Delete Pump"): the dialog stays
// open with its edits.
struct TReturnCase {
  const char* Name;
  const char* Field;  // the points grid when null
  const char* Keys;
  const char* Box;  // the one box the keys bring up; none when null
};

class PumpReturnKeyTest : public PumpFormTest, public ::testing::WithParamInterface<TReturnCase> {};

TEST_P(PumpReturnKeyTest, PressesNoButtonOfTheDialog) {
  const TReturnCase& c = GetParam();
  StartOn();
  prompt_.OnAsk = [](const std::string&) { ActLikeAModalBox(); };
  if (c.Box != nullptr) prompt_.Expect(kInformation, c.Box);
  OpenFromPipePanel([&](TPumpDataForm& d) {
    QApplication::setActiveWindow(&d);
    if (c.Field == nullptr) {
      QTableWidget* grid = Grid();
      const QModelIndex index = grid->model()->index(4, 1);
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
      grid->setFocus();
    } else {
      QWidget* typedInto = D<QWidget>(c.Field);
      QTest::mouseClick(typedInto, Qt::LeftButton);
      typedInto->setFocus();
    }
    LetEventsThrough();
    TypeKeys(c.Keys);
    // Return on whatever holds the keyboard, twice: the first may commit a
    // cell, the second meets the grid itself.
    for (int i = 0; i < 2; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      LetEventsThrough();
    }
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(prompt_.AllAnswered());
    EXPECT_EQ(prompt_.Asked().size(), c.Box != nullptr ? 1U : 0U);
    // The flow's Return calculated the point on the curve.
    if (c.Field != nullptr && std::string(c.Field) == "RightEditFlow") {
      EXPECT_EQ(D<QLabel>("LabelShowEffic")->text().toStdString(), c.Box != nullptr ? "" : "55.0");
    }
    Click("BitBtnSavePump");
  });
  EXPECT_EQ(Pipe().PumpCount, 1);
  const std::string field = c.Field != nullptr ? c.Field : "";
  if (field.empty()) {
    EXPECT_DOUBLE_EQ(PipePump().PumpPoints.Points[3].Head_mHd, 47);
  } else if (field == "EditPumpName") {
    EXPECT_EQ(PipePump().Name, "Test pumpX");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PumpReturnKeyTest,
    ::testing::Values(TReturnCase{"PointsGrid", nullptr, "47", nullptr},
                      TReturnCase{"PumpName", "EditPumpName", "X", nullptr},
                      TReturnCase{"CurvePointFlow", "RightEditFlow", "36", nullptr},
                      TReturnCase{"CurvePointFlowBeyondTheCurve", "RightEditFlow", "145", kReadOffFlowOutside}),
    [](const ::testing::TestParamInfo<TReturnCase>& info) { return std::string(info.param.Name); });

// A point typed but not yet left when a tool button or a menu command runs:
// the command reads what was typed, as after Return. The tool buttons take
// no focus and a menu leaves it where it was, so nothing else would commit
// the editor first.
struct TCommandCase {
  const char* Name;
  const char* ToolButton;  // pressed with the mouse; else the menu below
  const char* Menu;        // its title on the menu bar, opened with the mouse
  const char* Action;      // then this command of it
};

class PumpTypedPointCommandTest : public PumpFormTest, public ::testing::WithParamInterface<TCommandCase> {
 protected:
  TForeignEditorWarnings foreignEditors_;
};

TEST_P(PumpTypedPointCommandTest, ReadsThePointAsTyped) {
  const TCommandCase& c = GetParam();
  StartOn();
  prompt_.AnswerEverything = true;
  double held = 0;
  bool editorClosed = false;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    QApplication::setActiveWindow(&d);
    QTableWidget* grid = Grid();
    const QModelIndex index = grid->model()->index(4, 1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    grid->setFocus();
    LetEventsThrough();
    TypeKeys("41");
    ASSERT_NE(grid->indexWidget(index), nullptr);
    if (c.ToolButton != nullptr) {
      QTest::mouseClick(D<QToolButton>(c.ToolButton), Qt::LeftButton);
    } else {
      auto* bar = D<QMenuBar>("MainMenuPump");
      QMenu* menu = nullptr;
      for (QAction* title : bar->actions()) {
        if (title->text() == c.Menu) menu = title->menu();
      }
      ASSERT_NE(menu, nullptr);
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
      LetEventsThrough();
      menu->close();
      D<QAction>(c.Action)->trigger();
    }
    DeleteClosedThenLetEventsThrough();
    editorClosed = grid->indexWidget(index) == nullptr;
    held = d.WorkingPump().PumpPoints.Points[3].Head_mHd;
    Click("BitBtnCancelPump");
  });
  EXPECT_TRUE(editorClosed);
  EXPECT_NEAR(held, 41, 1e-9);
  EXPECT_EQ(foreignEditors_.Lines(), std::vector<std::string>());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Commands, PumpTypedPointCommandTest,
    ::testing::Values(
        TCommandCase{"DrawToolButton",  "ToolButtonDrawGraph", nullptr, nullptr},
        TCommandCase{"DrawGraphMenu",   nullptr,               "Graph", "DrawGraph1"}),
    [](const ::testing::TestParamInfo<TCommandCase>& info) { return std::string(info.param.Name); });
// clang-format on

}  // namespace
}  // namespace corvane::testing
