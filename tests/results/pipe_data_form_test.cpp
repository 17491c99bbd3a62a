// The edit grid through the real main window: opened in design mode over the
// dimmer, driven by its widgets inside the modal loop, closed by "Done".

#include "results/pipe_data_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <map>

#include "items/pump_test_data.h"
#include "mainwindow/screen_updater.h"
#include "mainwindow/view_controller.h"
#include "pipe_data_form_fixture.h"
#include "recording_listener.h"
#include "recording_services.h"
#include "results/core/edit_grid_cell_session.h"
#include "results_fixture.h"
#include "support/network_builder.h"
#include "support/person_input.h"
#include "support/text_fit.h"
#include "widgets/form_dimmer.h"
#include "widgets/form_message.h"
#include "widgets/text_grid_table.h"

namespace corvane::testing {
namespace {

TEST_F(PipeDataFormTest, OpensOverTheDimmerWithSixteenSheetsUntilDone) {
  StartWithEditGrid();
  BuildSystem();
  bool opened = false;
  OpenGrid([&] {
    opened = true;
    ASSERT_NE(dimmer_.Panel(), nullptr);
    EXPECT_TRUE(dimmer_.Panel()->isVisible());
    EXPECT_EQ(dimmer_.Panel()->geometry(), Form().rect());
    EXPECT_EQ(dimmer_.Transparency(), 128);
    QTabBar* tabs = InGrid<QTabBar>("TabControlForStringGrid");
    ASSERT_EQ(tabs->count(), 16);
    EXPECT_EQ(tabs->tabText(0), "Pipes");
    EXPECT_EQ(tabs->tabText(15), "Pumps (Curve)");
    EXPECT_EQ(Column(7), (std::vector<std::string>{Table().Cell(7, 2), Table().Cell(7, 3), Table().Cell(7, 4)}));
    EXPECT_EQ(Table().rowCount(), 5);
  });
  EXPECT_TRUE(opened);
  EXPECT_FALSE(dimmer_.Panel()->isVisible());
  EXPECT_FALSE(Grid().isVisible());
}

// Every text of every sheet shows whole, the headings in their cells, and
// the window fits a small screen.
TEST_F(PipeDataFormTest, EveryTextOfEverySheetShowsWhole) {
  StartWithEditGrid();
  BuildSystem();
  OpenGrid([&] {
    EXPECT_TRUE(WindowFitsWorkArea(Grid(), kSmallWorkArea));
    for (int sheet = 0; sheet < kEditGridSheetCount; ++sheet) {
      ChooseSheet(sheet);
      QApplication::processEvents();
      EXPECT_EQ(CheckTextsFit(Grid()).Cut, std::vector<std::string>{}) << kEditGridSheetNames[sheet];
      const TTextFitReport headings = CheckTableCellsFit(Table(), 0, 1, {2, 2, 2, 2});
      EXPECT_GT(headings.Checked, 0);
      EXPECT_EQ(headings.Cut, std::vector<std::string>{}) << kEditGridSheetNames[sheet];
    }
  });
}

TEST_F(PipeDataFormTest, TheFirstClickSelectsAndASecondOnTheRowEdits) {
  StartWithEditGrid();
  BuildSystem();
  OpenGrid([&] {
    Grid().StringGridDataMouseDown(Qt::LeftButton, 7, 3);
    EXPECT_EQ(State().CurrentNetworkStates.CurrentPipeIdSelected, pipes_[1]);
    EXPECT_EQ(Editor(), nullptr);
    Grid().StringGridDataMouseDown(Qt::LeftButton, 7, 3);
    EXPECT_NE(Editor(), nullptr);
    // A right click in column 0 clears the selection.
    Grid().StringGridDataMouseDown(Qt::RightButton, 0, 3);
    EXPECT_EQ(State().CurrentNetworkStates.CurrentPipeIdSelected, 0);
    EXPECT_EQ(Grid().EditGridCurrentRow, 0);
  });
}

// Where the main window's view stands: the zoom, the drawing point at the
// top-left and the scroll bars.
struct TShownView {
  std::string zoom;
  double scale = 0;
  int x = 0, y = 0, across = 0, down = 0;
  bool operator==(const TShownView&) const = default;
};

void PrintTo(const TShownView& v, std::ostream* os) {
  *os << v.zoom << " (" << v.scale << ") at " << v.x << ", " << v.y << "; bars " << v.across << ", " << v.down;
}

// The grid zooms the drawing it covers to the items picked in it (and a
// right click in the id column zooms it to fit); closed, it gives the view
// back as it was.
TEST_F(PipeDataFormTest, ClosingTheGridGivesTheViewBackAsItWas) {
  StartWithEditGrid();
  BuildSystem();
  Network().ConfigOptions.EditGridSingleClickZoomToItem = true;
  QComboBox* zoom = Form().findChild<QComboBox*>("ScaleComboBox1");
  QScrollBar* across = Form().findChild<QScrollBar*>("ScrollBar1");
  QScrollBar* down = Form().findChild<QScrollBar*>("ScrollBar2");
  ASSERT_TRUE(zoom != nullptr && across != nullptr && down != nullptr);
  zoom->setCurrentIndex(zoom->findText("150%"));
  Form().View().ScaleComboBox1Click();
  const auto view = [&] {
    return TShownView{zoom->currentText().toStdString(), State().MetaFileScale, State().MetaFileOffsetX,
                      State().MetaFileOffsetY,           across->value(),       down->value()};
  };
  const TShownView before = view();
  ASSERT_EQ(before.zoom, "150%");
  OpenGrid([&] {
    Grid().StringGridDataMouseDown(Qt::LeftButton, 1, 4);
    ASSERT_EQ(State().CurrentNetworkStates.CurrentPipeIdSelected, pipes_[2]);
    EXPECT_EQ(zoom->currentText(), "100%");
    EXPECT_NE(State().MetaFileOffsetX, before.x);
    Grid().StringGridDataMouseDown(Qt::LeftButton, 1, 2);
  });
  EXPECT_EQ(view(), before);
  OpenGrid([&] { Grid().StringGridDataMouseDown(Qt::RightButton, 0, 3); });
  EXPECT_EQ(view(), before);
}

TEST_F(PipeDataFormTest, FiltersKeepTheMatchingRowsAndShowRowsSelectsThem) {
  StartWithEditGrid();
  BuildSystem();
  OpenGrid([&] {
    Filter(6, 3, "100");  // "Length" more than 100
    // "Filtering Edit Grid... Please Wait." stood centred on the grid.
    EXPECT_EQ(message_.LabelMessage()->text(), "Filtering Edit Grid... Please Wait.");
    const QRect g = Grid().geometry();
    EXPECT_EQ(message_.pos(), QPoint(g.left() + (g.width() - 432) / 2, g.top() + (g.height() - 182) / 2));
    EXPECT_FALSE(message_.isVisible());
    ASSERT_EQ(Column(0), std::vector<std::string>{std::to_string(pipes_[2])});
    EXPECT_TRUE(Network().GetPipe(pipes_[2]).Selected);
    EXPECT_FALSE(Network().GetPipe(pipes_[0]).Selected);
    EXPECT_EQ(State().CurrentNetworkStates.SelectionStatus, 9);
    EXPECT_TRUE(Grid().IsFilteredByCriteria());
    InGrid<QTabBar>("TabControlForStringGrid")->setCurrentIndex(SheetNodes);
    Filter(2, 2, "-5");  // "Elevation" less than -5
    EXPECT_EQ(Column(0), std::vector<std::string>{std::to_string(joints_[0])});
    Filter(1, 1, "ab");  // "Node Name" starts with ab
    EXPECT_EQ(Column(2), (std::vector<std::string>{"AB-1", "ab 2"}));
    prompt_.ExpectContaining(kConfirmation, "Leave filtered items selected", TModalResult::mrYes);
  });
  EXPECT_TRUE(prompt_.AllAnswered());
}

// The rows a filter finds are selected on the drawing as a group; unticking
// the filter deselects them and the group with them, so nothing stands in
// the way of saving: Ctrl+S saves the system, as the Edit commands, off with
// nothing selected, say.
TEST_F(PipeDataFormTest, UntickingTheFilterEndsItsSelectionSoTheSystemSaves) {
  StartWithEditGrid();
  BuildSystem();
  OpenGrid([&] {
    Filter(0, 0, std::to_string(pipes_[1]));  // "Pipe Id" equals
    ASSERT_EQ(Column(0), std::vector<std::string>{std::to_string(pipes_[1])});
    EXPECT_EQ(State().CurrentNetworkStates.SelectionStatus, 9);
    InGrid<QCheckBox>("CheckBoxFilter")->click();
    EXPECT_EQ(Column(0).size(), pipes_.size());
    EXPECT_FALSE(Network().GetPipe(pipes_[1]).Selected);
    EXPECT_EQ(State().CurrentNetworkStates.SelectionStatus, 0);
  });
  const std::filesystem::path file = Work() / "unfiltered.cvn";
  dialogs_.Answers.push_back(file.string());
  QTest::keyClick(&Form(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(prompt_.Asked().empty()) << prompt_.Asked().front().Text;
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_FALSE(State().CurrentNetworkStates.SystemUpdatedSinceLoad);
}

TEST_F(PipeDataFormTest, ADrawingSelectionListsOnlyTheSelectedItems) {
  StartWithEditGrid();
  BuildSystem();
  Network().GetPipe(pipes_[1]).Selected = true;
  OpenGrid([&] {
    EXPECT_FALSE(InGrid<QCheckBox>("CheckBoxFilter")->isEnabled());
    EXPECT_TRUE(InGrid<QLabel>("PanelDrawingSelection")->isVisible());
    EXPECT_EQ(InGrid<QLabel>("PanelDrawingSelection")->text(), " Filtered rows based on selected items.");
    EXPECT_EQ(Column(0), std::vector<std::string>{std::to_string(pipes_[1])});
  });
}

TEST_F(PipeDataFormTest, UpdateRowsRefusesZeroAndSetsEveryListedLength) {
  StartWithEditGrid();
  BuildSystem();
  OpenGrid([&] {
    InGrid<QComboBox>("ComboBoxUpdateColumn")->setCurrentIndex(2);
    TypeInto(InGrid<QLineEdit>("EditUpdateValue"), "0");
    prompt_.Expect(kConfirmation, "Confirm update of ALL rows listed in edit grid.\r\rSet Length = 0 ?\r",
                   TModalResult::mrYes);
    prompt_.Expect(kConfirmation,
                   "Update column Length = 0 is not valid.\r\rPlease correct the value and try again.\r");
    InGrid<QPushButton>("BitBtnUpdateRows")->click();
    EXPECT_DOUBLE_EQ(Network().GetPipe(pipes_[0]).Length_m, 50);
    TypeInto(InGrid<QLineEdit>("EditUpdateValue"), "12.5");
    prompt_.Expect(kConfirmation, "Confirm update of ALL rows listed in edit grid.\r\rSet Length = 12.5 ?\r",
                   TModalResult::mrYes);
    InGrid<QPushButton>("BitBtnUpdateRows")->click();
    for (const int pipe : pipes_) EXPECT_DOUBLE_EQ(Network().GetPipe(pipe).Length_m, 12.5);
    EXPECT_EQ(Column(7)[0].substr(0, 4), "12.5");
  });
  EXPECT_TRUE(prompt_.AllAnswered());
}

TEST_F(PipeDataFormTest, ADiameterUpdatesTheRowBeforeTheCellIsLeft) {
  StartWithEditGrid();
  BuildSystem();
  Network().GetPipe(pipes_[0]).WallThickness_m = 0.01;
  OpenGrid([&] {
    EditCell(5, 2, "1.5");
    EXPECT_DOUBLE_EQ(Network().GetPipe(pipes_[0]).InnerDiameter_m, 1.5);
    EXPECT_DOUBLE_EQ(Network().GetPipe(pipes_[0]).OuterDiameter_m, 1.52);
    EXPECT_EQ(Table().Cell(5, 2), "1.5");
    EXPECT_EQ(Table().Cell(2, 2), Network().GetPipe(pipes_[0]).getNominalDiameterString(unt_m));
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->text(), "1.5");
  });
}

TEST_F(PipeDataFormTest, ALeftCellShowsItsValueAsTheColumnDoes) {
  StartWithEditGrid();
  BuildSystem();
  OpenGrid([&] {
    EditCell(7, 2, "300");
    EXPECT_EQ(Table().Cell(7, 2), "300");
    Leave();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_DOUBLE_EQ(Network().GetPipe(pipes_[0]).Length_m, 300);
    EXPECT_EQ(Table().Cell(7, 2), "300.000");
    EXPECT_EQ(Grid().Grid().Cells(7, 2), "300.000");
    // A name is shown as it is kept: cut to 20 characters.
    EditCell(1, 2, "A pipe with a long name");
    Leave();
    EXPECT_EQ(Table().Cell(1, 2), "A pipe with a long n");
  });
}

// A diameter below one display unit is typed from its leading 0.
struct TSmallDiameterCase {
  TUnit Unit;
  const char* Typed;
  double Metres;
};

class PipeDataFormSmallDiameterTest : public PipeDataFormTest,
                                      public ::testing::WithParamInterface<TSmallDiameterCase> {};

TEST_P(PipeDataFormSmallDiameterTest, IsTypedWithoutARefusal) {
  const TSmallDiameterCase& c = GetParam();
  StartWithEditGrid();
  BuildSystem();
  Network().ConfigOptions.UnitOfDiameter = c.Unit;
  OpenGrid([&] {
    EditCell(5, 3, c.Typed);
    Leave();
    EXPECT_NEAR(Network().GetPipe(pipes_[1]).InnerDiameter_m, c.Metres, 1e-12);
    EXPECT_EQ(Table().Cell(5, 3), ModelCell(5, 3));
  });
  EXPECT_TRUE(prompt_.Asked().empty());
}

INSTANTIATE_TEST_SUITE_P(Units, PipeDataFormSmallDiameterTest,
                         ::testing::Values(TSmallDiameterCase{unt_inch, "0.75", 0.01905},
                                           TSmallDiameterCase{unt_m, "0.1", 0.1},
                                           TSmallDiameterCase{unt_mm, "0.5", 0.0005}));

// How the editor was opened: two clicks on the cell, or a key typed on the
// selected cell (which opens the editor with that key).
enum class TOpenBy : std::uint8_t { Clicks, Typing };

struct TCellCase {
  const char* Name;
  int Sheet;
  int Col;
  TOpenBy OpenBy;
  const char* Typed;
  bool Leave;           // Return after the keys
  TMsgDlgType Kind;     // of the box asked
  const char* Message;  // the box asked; none when null
  const char* Shown;    // the cell's text afterwards; its old text when null
};

class PipeDataFormCellTest : public PipeDataFormTest, public ::testing::WithParamInterface<TCellCase> {};

TEST_P(PipeDataFormCellTest, RefusesAndLivesOn) {
  const TCellCase& c = GetParam();
  StartWithEditGrid();
  BuildCellSystem();
  if (c.Message != nullptr) prompt_.Expect(c.Kind, c.Message);
  OpenGrid([&] {
    ChooseSheet(c.Sheet);
    const std::string old = Table().Cell(c.Col, 2);
    if (c.OpenBy == TOpenBy::Clicks) {
      EditCell(c.Col, 2, c.Typed);
    } else {
      ClickCell(c.Col, 2);
      ASSERT_EQ(Editor(), nullptr);
      TypeKeys(c.Typed);
    }
    if (c.Leave) Leave();
    EXPECT_TRUE(prompt_.AllAnswered());
    // The box took the focus: the editor was closed, the grid lives on.
    if (c.Message != nullptr) {
      EXPECT_EQ(Editor(), nullptr);
    }
    EXPECT_TRUE(Grid().isVisible());
    const std::string shown = c.Shown != nullptr ? c.Shown : old;
    EXPECT_EQ(Table().Cell(c.Col, 2), shown);
    EXPECT_EQ(Grid().Grid().Cells(c.Col, 2), shown);
    // The item holds what its cell shows.
    if (TFormResults::GetCellIdValue(Table().Cell(0, 2)) > 0) {
      EXPECT_EQ(ModelCell(c.Col, 2), shown);
    }
  });
  EXPECT_TRUE(prompt_.AllAnswered());
}

constexpr const char* kNotValid = kCellValueNotValidMessage;

INSTANTIATE_TEST_SUITE_P(
    Cases, PipeDataFormCellTest,
    ::testing::Values(
        TCellCase{"RefusedText", SheetPipes, 7, TOpenBy::Clicks, "x", false, kConfirmation, kNotValid, nullptr},
        TCellCase{"RefusedTextLeftWithReturn", SheetPipes, 7, TOpenBy::Typing, "x", true, kConfirmation, kNotValid,
                  nullptr},
        TCellCase{"RefusedAfterAValidStart", SheetPipes, 7, TOpenBy::Clicks, "12x", false, kConfirmation, kNotValid,
                  nullptr},
        TCellCase{"RefusedZeroDiameter", SheetPipes, 5, TOpenBy::Clicks, "0", true, kConfirmation, kNotValid, nullptr},
        TCellCase{"RefusedTextOnANode", SheetTanks, 3, TOpenBy::Clicks, "x", true, kConfirmation, kNotValid, nullptr},
        TCellCase{"RefusedTankPressure", SheetTanks, 5, TOpenBy::Clicks, "1.5b", false, kConfirmation, kNotValid,
                  nullptr},
        TCellCase{"LoneMinusLeftOnANode", SheetNodes, 3, TOpenBy::Clicks, "-", true, kConfirmation, kNotValid, nullptr},
        TCellCase{"EmptiedNumberLeft", SheetPipes, 6, TOpenBy::Clicks, "\b", true, kConfirmation, nullptr, nullptr},
        TCellCase{"NodeTypeColumn", SheetTanks, 1, TOpenBy::Typing, "J", true, kConfirmation, nullptr, nullptr},
        TCellCase{"NotEditableColumn", SheetPipes, 2, TOpenBy::Typing, "4", true, kConfirmation, nullptr, nullptr},
        TCellCase{"VacuumNotice", SheetTanks, 5, TOpenBy::Clicks, "-2", true, kInformation, kVacuumMessage, "-1.0133"}),
    [](const ::testing::TestParamInfo<TCellCase>& info) { return std::string(info.param.Name); });

// What the checks before a solve refuse is refused in the grid when the cell
// is left, however it is left: the invalid-value message, then the cell's
// old text and the item's old value back.
enum class TLeaveBy : std::uint8_t { Return, AnotherRow, AnotherSheet, Escape, Done };

struct TLimitCase {
  const char* Name;
  int Sheet;
  int Col;
  TUnit Unit;  // of lengths, diameters and roughness
  const char* Typed;
  TLeaveBy LeaveBy;
  bool Refused;
  double (*Value)(const TPipe&);
  double Kept;  // the value when the text is taken
};

double LengthOf(const TPipe& p) { return p.Length_m; }
double DiameterOf(const TPipe& p) { return p.InnerDiameter_m; }
double RoughnessOf(const TPipe& p) { return p.InnerRoughness_m; }
double CvOf(const TPipe& p) { return p.ComponentPressure->Cv; }
double KvOf(const TPipe& p) { return p.ComponentPressure->Kv; }
double SprinklerKImperialOf(const TPipe& p) { return p.ComponentPressure->SprinklerKimperial; }
double SprinklerKMetricOf(const TPipe& p) { return p.ComponentPressure->SprinklerKmetric; }
double BoreOf(const TPipe& p) { return p.ComponentPressure->Orifice.D0_m; }
double FixedLossOf(const TPipe& p) { return p.ComponentPressure->FixedPressureLoss_mHd; }

class PipeDataFormLimitTest : public PipeDataFormTest, public ::testing::WithParamInterface<TLimitCase> {
 protected:
  // Both pipes carry a component of the sheet's kind.
  void GiveComponents(int sheet) {
    const std::map<int, TPressureType> kinds = {
        {SheetFixedLosses, TPressureType::ComponentPressureFixed},
        {SheetCvValues, TPressureType::ComponentPressureCv},
        {SheetKvValues, TPressureType::ComponentPressureKv},
        {SheetSprinklersKImperial, TPressureType::ComponentPressureSprinklerKimperial},
        {SheetSprinklersKMetric, TPressureType::ComponentPressureSprinklerKmetric},
        {SheetOrifices, TPressureType::ComponentPressureOrifice}};
    const auto kind = kinds.find(sheet);
    if (kind == kinds.end()) return;
    for (const int id : pipes_) {
      TPipe& pipe = Network().GetPipe(id);
      pipe.ComponentPressureCount = 1;
      TComponentPressure& c = pipe.ComponentPressure.Get();
      c.PressureType = kind->second;
      c.Cv = c.Kv = c.SprinklerKimperial = c.SprinklerKmetric = 12;
      c.FixedPressureLoss_mHd = 2;
      c.Orifice.D0_m = 0.05;
    }
  }
};

TEST_P(PipeDataFormLimitTest, IsJudgedWhenTheCellIsLeft) {
  const TLimitCase& c = GetParam();
  StartWithEditGrid();
  BuildCellSystem();
  GiveComponents(c.Sheet);
  TConfigOptions& o = Network().ConfigOptions;
  o.UnitOfLength = o.UnitOfDiameter = o.UnitOfRoughness = c.Unit;
  const TPipe& pipe = Network().GetPipe(pipes_[0]);
  const double before = c.Value(pipe);
  if (c.Refused) prompt_.Expect(kConfirmation, kCellValueNotValidMessage);
  std::string old;
  OpenGrid([&] {
    ChooseSheet(c.Sheet);
    ASSERT_EQ(TFormResults::GetCellIdValue(Table().Cell(0, 2)), pipes_[0]);
    old = Table().Cell(c.Col, 2);
    EditCell(c.Col, 2, c.Typed);
    switch (c.LeaveBy) {
      case TLeaveBy::Return:
        Leave();
        break;
      case TLeaveBy::AnotherRow:
        ClickCell(1, 3);
        break;
      case TLeaveBy::AnotherSheet:
        ChooseSheet(SheetPipes);
        break;
      case TLeaveBy::Escape:
        ASSERT_NE(Editor(), nullptr);
        QTest::keyClick(Editor(), Qt::Key_Escape);
        break;
      case TLeaveBy::Done:
        InGrid<QPushButton>("BitBtnDone")->click();
        break;
    }
    LetEventsThrough();
    EXPECT_TRUE(prompt_.AllAnswered());
    if (c.LeaveBy == TLeaveBy::AnotherSheet) ChooseSheet(c.Sheet);
    if (c.Refused) {
      EXPECT_EQ(Table().Cell(c.Col, 2), old);
      EXPECT_EQ(Grid().Grid().Cells(c.Col, 2), old);
      EXPECT_EQ(ModelCell(c.Col, 2), old);
    }
  });
  LetEventsThrough();
  EXPECT_TRUE(prompt_.AllAnswered());
  if (c.Refused) {
    EXPECT_DOUBLE_EQ(c.Value(pipe), before);
  } else {
    EXPECT_TRUE(prompt_.Asked().empty());
    EXPECT_NEAR(c.Value(pipe), c.Kept, 1e-12);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PipeDataFormLimitTest,
    ::testing::Values(
        TLimitCase{"LengthOfAThousandKilometres", SheetPipes, 7, unt_m, "1000000", TLeaveBy::Return, true, LengthOf, 0},
        TLimitCase{"LengthJustShortOfIt", SheetPipes, 7, unt_m, "999999", TLeaveBy::Return, false, LengthOf, 999999},
        TLimitCase{"LengthInKilometres", SheetPipes, 7, unt_km, "1000", TLeaveBy::Return, true, LengthOf, 0},
        TLimitCase{"LengthOfThirtyDigits", SheetPipes, 7, unt_m, "123456789012345678901234567890", TLeaveBy::Return,
                   true, LengthOf, 0},
        TLimitCase{"DiameterInMillimetres", SheetPipes, 5, unt_mm, "1000000000", TLeaveBy::Return, true, DiameterOf, 0},
        TLimitCase{"RoughnessLeftForAnotherRow", SheetPipes, 6, unt_m, "1000000", TLeaveBy::AnotherRow, true,
                   RoughnessOf, 0},
        TLimitCase{"ZeroCv", SheetCvValues, 5, unt_m, "0", TLeaveBy::Return, true, CvOf, 0},
        TLimitCase{"ZeroCvLeftForAnotherRow", SheetCvValues, 5, unt_m, "0", TLeaveBy::AnotherRow, true, CvOf, 0},
        TLimitCase{"ZeroCvLeftWithEscape", SheetCvValues, 5, unt_m, "0", TLeaveBy::Escape, true, CvOf, 0},
        TLimitCase{"CvBelowOne", SheetCvValues, 5, unt_m, "0.25", TLeaveBy::Return, false, CvOf, 0.25},
        TLimitCase{"ZeroKvLeftForAnotherSheet", SheetKvValues, 5, unt_m, "0", TLeaveBy::AnotherSheet, true, KvOf, 0},
        TLimitCase{"ZeroSprinklerKLeftByDone", SheetSprinklersKImperial, 5, unt_m, "0", TLeaveBy::Done, true,
                   SprinklerKImperialOf, 0},
        TLimitCase{"ZeroSprinklerKMetric", SheetSprinklersKMetric, 5, unt_m, "0.0", TLeaveBy::Return, true,
                   SprinklerKMetricOf, 0},
        TLimitCase{"ZeroOrificeBore", SheetOrifices, 5, unt_m, "0", TLeaveBy::Return, true, BoreOf, 0},
        TLimitCase{"NegativeFixedLoss", SheetFixedLosses, 5, unt_m, "-", TLeaveBy::Return, true, FixedLossOf, 0}),
    [](const ::testing::TestParamInfo<TLimitCase>& info) { return std::string(info.param.Name); });

// Update Rows on the curve pump sheet, typed as a person does: a speed the
// pump takes is set; an impeller beyond the pump's range is refused naming the
// pipe and the pump, at another speed and at the base speed alike, and the
// pump keeps the impeller it ran on (it was stored as typed, or at the base
// speed made the largest without a word).
TEST_F(PipeDataFormTest, UpdateRowsRefusesAnImpellerBeyondThePumpsRange) {
  StartWithEditGrid();
  BuildSystem();
  TPipe& pipe = Network().GetPipe(pipes_[0]);
  pipe.PumpCount = 1;
  pipe.PumpUseInCalc = true;
  pipe.Pump.Get().CopyPump(MakeFivePointPump());
  const std::string refusal =
      "Pipe " + std::to_string(pipes_[0]) + (pipe.Name.empty() ? "" : ", " + pipe.Name) +
      ", pump Test pump:\r\rThe pump's running Impeller Diameter must be between the Min Impeller size and the Max "
      "Impeller size.\r\rRunning Impeller Diameter 999.000 mm; Min 180.000 mm, Max 270.000 mm.";
  const auto update = [&](int entry, const std::string& value, const std::string& refused = {}) {
    InGrid<QComboBox>("ComboBoxUpdateColumn")->setCurrentIndex(entry);
    TypeInto(InGrid<QLineEdit>("EditUpdateValue"), value);
    prompt_.ExpectContaining(kConfirmation, "Confirm update of ALL rows listed in edit grid.", TModalResult::mrYes);
    if (!refused.empty()) prompt_.Expect(kConfirmation, refused);
    InGrid<QPushButton>("BitBtnUpdateRows")->click();
  };
  OpenGrid([&] {
    ChooseSheet(SheetPumpsCurve);
    ASSERT_EQ(TFormResults::GetCellIdValue(Table().Cell(0, 2)), pipes_[0]);
    for (const std::string speed : {"3000", "1450"}) {
      update(1, speed);
      EXPECT_EQ(pipe.Pump->Speed_rpm, std::stoi(speed));
      const TPumpPoints points = pipe.Pump->PumpPoints;
      update(2, "999", refusal);
      EXPECT_DOUBLE_EQ(pipe.Pump->ImpellerDiameter_m, 0.25) << speed;
      EXPECT_EQ(pipe.Pump->PumpPoints, points) << speed;
    }
    update(2, "270");
    EXPECT_DOUBLE_EQ(pipe.Pump->ImpellerDiameter_m, 0.27);
  });
  EXPECT_TRUE(prompt_.AllAnswered());
}

TEST_F(PipeDataFormTest, UsedInModelShowsNoAtOnce) {
  StartWithEditGrid();
  BuildSystem();
  Network().GetPipe(pipes_[0]).PumpCount = 1;
  Network().GetPipe(pipes_[0]).Pump.Get().CopyPump(MakeFivePointPump());
  Network().GetPipe(pipes_[0]).Pump.Get().PumpType = TPumpType::PumpFixedSpeed;
  OpenGrid([&] {
    ChooseSheet(SheetPumpsCurve);
    ASSERT_EQ(TFormResults::GetCellIdValue(Table().Cell(0, 2)), pipes_[0]);
    EditCell(8, 2, "n");
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->text(), "No (Not In Use)");
    EXPECT_FALSE(Network().GetPipe(pipes_[0]).PumpUseInCalc);
  });
}

TEST_F(PipeDataFormTest, ViewEditKeepsThePumpWhenTheDialogDeletesIt) {
  StartWithEditGrid();
  BuildSystem();
  TPipe& pipe = Network().GetPipe(pipes_[0]);
  pipe.PumpCount = 1;
  pipe.Pump.Get().CopyPump(MakeFivePointPump());
  pipe.Pump.Get().PumpType = TPumpType::PumpFixedSpeed;
  const TPumpPoints points = pipe.Pump.Get().PumpPoints;
  StubPorts().PumpDataForm.DeleteNext = true;
  OpenGrid([&] {
    InGrid<QTabBar>("TabControlForStringGrid")->setCurrentIndex(SheetPumpsCurve);
    prompt_.Expect(kConfirmation, "Pump cannot be deleted when editing network data via the Edit Grid.");
    Grid().StringGridDataMouseDown(Qt::LeftButton, 7, 2);
    EXPECT_EQ(StubPorts().PumpDataForm.Calls, std::vector<std::string>{"OpenForm " + std::to_string(pipes_[0]) + " 0"});
  });
  EXPECT_EQ(pipe.PumpCount, 1);
  EXPECT_EQ(pipe.Pump.Get().PumpPoints, points);
  EXPECT_TRUE(prompt_.AllAnswered());
}

}  // namespace

// Every action of the grid once, each run through `step`.
void PipeDataFormTest::EveryAction(const std::function<void(const char*, const std::function<void()>&)>& step) {
  OpenGrid([&] {
    step("first click", [&] { ClickCell(7, 2); });
    step("another row", [&] { ClickCell(7, 3); });
    step("editor opened", [&] { ClickCell(7, 3); });
    step("key typed", [&] { TypeKeys("5"); });
    step("cell left", [&] { Leave(); });
    prompt_.Expect(kConfirmation, kCellValueNotValidMessage);
    step("refused", [&] {
      OpenEditor(7, 2);
      TypeKeys("x");
    });
    step("right click on an id", [&] { Grid().StringGridDataMouseDown(Qt::RightButton, 0, 3); });
    step("filter on", [&] { InGrid<QCheckBox>("CheckBoxFilter")->click(); });
    InGrid<QComboBox>("ComboBoxShowColumn")->setCurrentIndex(6);
    InGrid<QComboBox>("ComboBoxShowCriteria")->setCurrentIndex(3);
    TypeInto(InGrid<QLineEdit>("EditShowValue"), "100");
    step("rows shown", [&] { InGrid<QPushButton>("BitBtnShowRows")->click(); });
    step("sheet changed", [&] { ChooseSheet(SheetNodes); });
    step("filter off", [&] { InGrid<QCheckBox>("CheckBoxFilter")->click(); });
    InGrid<QComboBox>("ComboBoxUpdateColumn")->setCurrentIndex(2);
    TypeInto(InGrid<QLineEdit>("EditUpdateValue"), "7");
    prompt_.ExpectContaining(kConfirmation, "Confirm update of ALL rows listed in edit grid.", TModalResult::mrYes);
    step("rows updated", [&] { InGrid<QPushButton>("BitBtnUpdateRows")->click(); });
    prompt_.ExpectContaining(kConfirmation, "Change To Imperial Units", TModalResult::mrYes);
    step("imperial units", [&] { InGrid<QAction>("ImperialUnits1")->trigger(); });
    step("units specified", [&] { InGrid<QAction>("SpecifyUnits1")->trigger(); });
  });
}

namespace {

// A pump edited in its dialog from the grid's pump sheet is written onto
// the pipe as an edit: the tab counts as changed and the drawing follows,
// also without items selected on the drawing.
TEST_F(PipeDataFormTest, APumpEditedFromTheGridMarksTheTabAndIsDrawn) {
  StartWithEditGrid();
  BuildSystem();
  TPipe& pipe = PumpSavedAsBooster(pipes_[0]);
  std::vector<TAnnouncement> announced;
  OpenGrid([&] {
    ChooseSheet(SheetPumpsCurve);
    LetEventsThrough();
    State().CurrentNetworkStates.SystemUpdatedSinceLoad = false;
    TRecordingListener listener(State(), Form().Screen());
    Grid().StringGridDataMouseDown(Qt::LeftButton, 7, 2);
    LetEventsThrough();
    announced = listener.Announced;
  });
  EXPECT_EQ(pipe.Pump.Get().Name, "Booster");
  EXPECT_EQ(pipe.PumpCount, 1);
  // The click picks the pipe and zooms to it; the pump saved is an edit.
  EXPECT_EQ(announced, (std::vector<TAnnouncement>{{TChange::View | TChange::Selection, true}, {TChange::Data, true}}));
}

// With a pipe selected on the drawing the grid lists it alone: a pump
// edited there is announced once as an edit, the list kept to the selection.
TEST_F(PipeDataFormTest, APumpEditedOverADrawingSelectionIsAnnouncedOnce) {
  StartWithEditGrid();
  BuildSystem();
  TPipe& pipe = PumpSavedAsBooster(pipes_[1]);
  pipe.Selected = true;
  std::vector<TAnnouncement> announced;
  OpenGrid([&] {
    ChooseSheet(SheetPumpsCurve);
    LetEventsThrough();
    ASSERT_EQ(Column(0), std::vector<std::string>{std::to_string(pipes_[1])});
    State().CurrentNetworkStates.SystemUpdatedSinceLoad = false;
    TRecordingListener listener(State(), Form().Screen());
    Grid().StringGridDataMouseDown(Qt::LeftButton, 7, 2);
    LetEventsThrough();
    announced = listener.Announced;
    EXPECT_EQ(Column(0), std::vector<std::string>{std::to_string(pipes_[1])});
  });
  EXPECT_EQ(pipe.Pump.Get().Name, "Booster");
  EXPECT_EQ(announced, (std::vector<TAnnouncement>{{TChange::View | TChange::Selection, true}, {TChange::Data, true}}));
}

// Docking the grid keeps its place in the configuration: nothing the
// drawing shows anew.
TEST_F(PipeDataFormTest, DockingKeepsThePlaceWithoutMarkingTheTab) {
  StartWithEditGrid();
  BuildSystem();
  const TConfigOptions& o = Network().ConfigOptions;
  std::vector<TAnnouncement> announced;
  TWindowGeometry docked;
  OpenGrid([&] {
    LetEventsThrough();
    TRecordingListener listener(State(), Form().Screen());
    Grid().DockEditGridForm(TDockPosition::DockRight);
    EXPECT_EQ(o.EditGridDockPosition, TDockPosition::DockRight);
    docked = Grid().Geometry();
    Grid().move(docked.Left - 40, docked.Top + 10);
    LetEventsThrough();
    EXPECT_FALSE(o.EditGridFormIsDocked);
    EXPECT_EQ(o.EditGridUndockedPosLeft, Grid().Geometry().Left);
    EXPECT_EQ(o.EditGridUndockedPosTop, Grid().Geometry().Top);
    announced = listener.Announced;
  });
  EXPECT_EQ(announced, std::vector<TAnnouncement>{});
}

// What each action of the grid draws and whether the tab counts as changed
// after it: the drawing follows every selection and every value written,
// once per action.
TEST_F(PipeDataFormTest, EachActionDrawsOnceAndAWrittenValueMarksTheTab) {
  StartWithEditGrid();
  BuildSystem();
  State().CurrentNetworkStates.SystemUpdatedSinceLoad = false;
  TRecordingServices services(Form());
  grid_->SetMainWindowServices(&services, &StubPorts().PumpDataForm, &StubPorts().ConfigForm);
  std::vector<TActionRedraws> steps;
  std::vector<std::vector<TChange>> reported;
  EveryAction([&](const char* action, const std::function<void()>& act) {
    const std::size_t before = services.Changes.size();
    steps.push_back(ActionRedraws(action, act));
    reported.emplace_back(services.Changes.begin() + static_cast<std::ptrdiff_t>(before), services.Changes.end());
  });
  // A click selects a row (the item is picked: the redraw marks the tab
  // changed); a refused key writes the value and then takes it back.
  const std::vector<TActionRedraws> expected = {
      {"first click", 1, 1, true},
      {"another row", 1, 1, true},
      {"editor opened", 1, 1, true},
      {"key typed", 1, 1, true},
      {"cell left", 0, 0, true},
      {"refused", 2, 2, true},
      {"right click on an id", 1, 1, true},
      {"filter on", 0, 0, true},
      {"rows shown", 1, 1, true},
      {"sheet changed", 1, 1, true},
      {"filter off", 1, 1, true},
      {"rows updated", 1, 1, true},
      {"imperial units", 1, 1, true},
      {"units specified", 1, 1, true},
  };
  EXPECT_EQ(steps, expected);
  // What the grid reported to the main window of each, beside what it wrote
  // through the document's operations (which announce their own changes):
  // the right click's cleared pick, the units changed by the main window's
  // command and the units dialog's view; the clicks zoom to the row's item,
  // which the view draws of its own.
  const std::vector<std::vector<TChange>> kinds = {
      {}, {}, {}, {}, {}, {}, {TChange::Selection}, {}, {}, {}, {}, {}, {TChange::Data}, {TChange::View}};
  EXPECT_EQ(reported, kinds);
  EXPECT_TRUE(State().CurrentNetworkStates.SystemUpdatedSinceLoad);
  EXPECT_TRUE(prompt_.AllAnswered());
}

// What the tab's document announces of each action, and whether the tab
// counts as changed at each announcement when it did not before the action:
// a value written is an edit, a selection or a view only shown again.
TEST_F(PipeDataFormTest, EachActionAnnouncesWhatItChangedAndOnlyAWriteMarksTheTab) {
  StartWithEditGrid();
  BuildSystem();
  std::vector<std::vector<TAnnouncement>> announced;
  {
    TRecordingListener listener(State(), Form().Screen());
    EveryAction([&](const char*, const std::function<void()>& act) {
      LetEventsThrough();
      State().CurrentNetworkStates.SystemUpdatedSinceLoad = false;
      const std::size_t before = listener.Announced.size();
      act();
      LetEventsThrough();
      announced.emplace_back(listener.Announced.begin() + static_cast<std::ptrdiff_t>(before),
                             listener.Announced.end());
    });
  }
  // The clicks zoom to the row's item and pick it (the view marks the tab
  // changed while an item is picked); the units are an edit of their own.
  constexpr TAnnouncement kPicked = {TChange::View | TChange::Selection, true};
  constexpr TAnnouncement kWritten = {TChange::Data, true};
  constexpr TAnnouncement kSelected = {TChange::Selection, false};
  const std::vector<std::vector<TAnnouncement>> expected = {
      {kPicked},                                                              // first click
      {kPicked},                                                              // another row
      {kPicked},                                                              // editor opened
      {kWritten},                                                             // key typed
      {},                                                                     // cell left
      {kPicked, kPicked, kWritten},                                           // refused
      {kSelected},                                                            // right click on an id
      {},                                                                     // filter on
      {kSelected},                                                            // rows shown
      {kSelected},                                                            // sheet changed
      {kSelected},                                                            // filter off
      {kWritten},                                                             // rows updated
      {kWritten, kWritten},                                                   // imperial units
      {{TChange::Data | TChange::Selection, false}, {TChange::View, false}},  // units specified
  };
  EXPECT_EQ(announced, expected);
  EXPECT_TRUE(prompt_.AllAnswered());
}

// With items selected on the drawing the grid lists only them: a sheet
// change lists the selected items of the new sheet and draws once.
TEST_F(PipeDataFormTest, ASheetChangeOverADrawingSelectionDrawsOnce) {
  StartWithEditGrid();
  BuildSystem();
  Network().GetPipe(pipes_[1]).Selected = true;
  Network().GetNode(joints_[2]).Selected = true;
  State().CurrentNetworkStates.SystemUpdatedSinceLoad = false;
  TRecordingServices services(Form());
  grid_->SetMainWindowServices(&services, &StubPorts().PumpDataForm, &StubPorts().ConfigForm);
  std::vector<TActionRedraws> steps;
  auto step = [&](const char* action, const std::function<void()>& act) {
    steps.push_back(ActionRedraws(action, act));
  };
  OpenGrid([&] {
    step("row selected", [&] { ClickCell(7, 2); });
    step("another row", [&] { ClickCell(1, 2); });
    step("sheet changed", [&] { ChooseSheet(SheetNodes); });
    EXPECT_EQ(Column(0), std::vector<std::string>{std::to_string(joints_[2])});
    EXPECT_EQ(State().CurrentNetworkStates.CurrentPipeIdSelected, 0);
  });
  const std::vector<TActionRedraws> expected = {
      {"row selected", 1, 1, true},
      {"another row", 1, 1, true},
      {"sheet changed", 1, 1, true},
  };
  EXPECT_EQ(steps, expected);
  // The opening lists the selected items only; the sheet change clears the
  // picked item, and the panels show none.
  EXPECT_EQ(services.Changes, (std::vector<TChange>{TChange::View, TChange::Selection}));
}

}  // namespace
}  // namespace corvane::testing
