/*
 * Exercises the pump dialog as a user would, from opening and editing to saving, cancelling and
 * deleting, by typing into, choosing from and clicking its named widgets. StartOn sets up the
 * network with a pump, and OpenFromPipePanel opens the dialog and runs the callback while it is
 * open. Edits go to the dialog's working pump; the pipe's own pump is looked at after closing, to
 * see whether Save wrote it or Cancel left it alone. Expected messages have to be queued in
 * prompt_ before the action that raises them. Two tests open the dialog by other routes, for the
 * default pipe and from the edit grid, and set drive_ themselves.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "pump_form_fixture.h"
#include "pumps/core/pump_points_grid.h"
#include "pumps/core/pump_read_off.h"
#include "pumps/core/pump_save_checks.h"
#include "results/pipe_data_form.h"
#include "support/stored_text_trial.h"
#include "widgets/form_dimmer.h"
#include "widgets/form_message.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

// The density is written with six decimals and the pressure with one. The test that opens the
// dialog from the edit grid expects this caption too.
const std::string kLiquidCaption = "Pump Data - Pipe: 1 (Main), Zone 1: Water [998.000000 kg/m³ at 0.0bar.g, 20°C]";
const std::string kGasCaption =
    "Pump Data (Fan / Blower / Compressor) - Pipe: 1 (Main), Zone 1: Natural Gas [0.680000 kg/m³ at 0.0bar.g, 15°C]";

// The pointer is used unchecked, so the widget name handed to D must exist in the dialog.
std::string Text(QLineEdit* edit) { return edit->text().toStdString(); }
std::string Text(QLabel* label) { return label->text().toStdString(); }

// ---- Opening ----

TEST_F(PumpFormTest, TheCaptionNamesThePipeAndTheZonesLiquid) {
  StartOn();
  std::string caption;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    caption = d.windowTitle().toStdString();
    // Cancel closes without a question, so nothing is queued in prompt_. Outside results mode the
    // close box and Exit do ask.
    Click("BitBtnCancelPump");
  });
  EXPECT_EQ(caption, kLiquidCaption);
}

TEST_F(PumpFormTest, TheCaptionOfAGasZoneNamesAFan) {
  // The second argument gives the zone a gas, which changes the wording of the caption.
  StartOn(MakeFivePointPump(), true);
  std::string caption;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    caption = d.windowTitle().toStdString();
    Click("BitBtnCancelPump");
  });
  EXPECT_EQ(caption, kGasCaption);
}

// The pump's texts take what the pump record keeps of them and refuse a
// character it cannot hold, as typed; the notes count a line break as the
// two characters the record holds.
TEST_F(PumpFormTest, ThePumpsTextsHoldWhatTheFileKeeps) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm&) {
    // Each field is tried against the capacity constant of the record. Catalogue, manufacturer and
    // type share one constant, while name, size and notes have their own.
    ExpectStoredTextRule(*D<QLineEdit>("EditPumpName"), TPump::kNameCapacity, prompt_);
    ExpectStoredTextRule(*D<QLineEdit>("EditPumpCatalog"), TPump::kCatalogCapacity, prompt_);
    ExpectStoredTextRule(*D<QLineEdit>("EditPumpManufacturer"), TPump::kCatalogCapacity, prompt_);
    ExpectStoredTextRule(*D<QLineEdit>("EditPumpType"), TPump::kCatalogCapacity, prompt_);
    ExpectStoredTextRule(*D<QLineEdit>("EditPumpSize"), TPump::kSizeCapacity, prompt_);
    ExpectStoredTextRule(*D<QPlainTextEdit>("MemoPumpNotes"), TPump::kNotesCapacity, prompt_);
    auto* notes = D<QPlainTextEdit>("MemoPumpNotes");
    // Emptied first, so that the count below starts from nothing.
    ClearStoredField(*notes);
    QTest::keyClicks(notes, QString(100, 'a'));
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClicks(notes, QString(100, 'b'));
    // 100 letters, 2 for the line break and 98 more letters make 200. The text itself holds one
    // newline character, so it is only 199 long, and the last two typed letters are refused.
    EXPECT_EQ(notes->toPlainText().toStdString(), std::string(100, 'a') + "\n" + std::string(98, 'b'));
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, TheDefaultPipesPumpHasNoPlace) {
  StartOn();
  TPump pump = MakeFivePointPump();
  TPipe pipe;
  pipe.PumpDistanceFromStartOfPipe_m = 500;
  TPumpDatabase database;
  // Set by hand because this test calls OpenForm itself instead of going through
  // OpenFromPipePanel.
  drive_ = [&](TPumpDataForm& d) {
    EXPECT_NE(d.windowTitle().toStdString().find(" - Default Pipe, Zone 1: "), std::string::npos);
    EXPECT_EQ(Text(D<QLineEdit>("RightEditElevation")), "Auto");
    EXPECT_FALSE(D<QLineEdit>("RightEditElevation")->isEnabled());
    EXPECT_EQ(D<QGroupBox>("GroupBoxPumpData")->title().toStdString(), " Details of pump on default pipe ");
    // No distance or elevation check for the default pipe.
    Click("BitBtnSavePump");
  };
  // With -999 as the pipe number the dialog takes the pipe for the default one. The call returns
  // after the dialog has closed, with the edit to carry out; ApplyPumpEdit then puts it on the
  // pipe.
  const std::optional<TPumpEdit> saved = Dialog().OpenForm(database, pump, -999, pipe, *State().CurrentNetwork, false);
  ASSERT_TRUE(saved.has_value());
  EXPECT_FALSE(saved->Delete);
  ApplyPumpEdit(pipe, *saved);
  EXPECT_EQ(pipe.PumpCount, 1);
  EXPECT_EQ(pipe.PumpElevation_m, 0);
}

TEST_F(PumpFormTest, OpensOnThePumpWithItsPointsInItsUnits) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm&) {
    EXPECT_EQ(D<QComboBox>("ComboBoxPumpFlowUnits")->currentText().toStdString(), "m³/hour");
    EXPECT_EQ(D<QComboBox>("ComboBoxPumpHeadUnits")->currentText().toStdString(), "m Fluid");
    // Cell takes the point, counted from 1, and the column: 0 flow, 1 head, 2 efficiency, 3 NPSHr.
    // A flow of zero shows as a bare 0, while 144 gets four decimals.
    EXPECT_EQ(Cell(1, 0), "0");
    EXPECT_EQ(Cell(1, 1), "50.000");
    EXPECT_EQ(Cell(5, 0), "144.0000");
    EXPECT_EQ(Cell(5, 2), "70.00");
    // The row after the fifth point stays blank.
    EXPECT_EQ(Cell(6, 0), "");
    EXPECT_TRUE(D<QRadioButton>("RadioButtonFixedSpeed")->isChecked());
    EXPECT_EQ(Text(D<QLineEdit>("RightEditPumpSpeed")), "1450");
    EXPECT_EQ(Text(D<QLineEdit>("RightEditImpellerDiameter")), "250.000");
    EXPECT_EQ(Text(D<QLineEdit>("RightEditElevation")), "5.0");
    EXPECT_EQ(D<QGroupBox>("GroupBoxPumpData")->title().toStdString(), " Details of pump on pipe 1, Main ");
    EXPECT_TRUE(D<QGroupBox>("GroupBoxGraphMessage")->isHidden());
    Click("BitBtnCancelPump");
  });
}

// Every unit of the flow and head lists in the points grid shows whole in
// its narrow cell.
TEST_F(PumpFormTest, EveryUnitOfTheGridsListsFitsItsCell) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm&) {
    for (const char* name : {"ComboBoxPumpFlowUnits", "ComboBoxPumpHeadUnits"}) {
      const QComboBox* list = D<QComboBox>(name);
      ASSERT_NE(list, nullptr);
      for (int i = 0; i < list->count(); ++i) {
        // Measures the text in the list's own font against the room the list leaves for it, so a
        // longer unit name or a larger font would fail here.
        EXPECT_LE(QFontMetrics(list->font()).horizontalAdvance(list->itemText(i)), ListTextWidth(*list))
            << name << " " << list->itemText(i).toStdString();
      }
    }
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, InResultsModeTheDialogShowsTheSolvedFlowsPointAndOnlyCloses) {
  StartOn();
  // Mode and solved flow are set before opening, because the dialog fills its read-off while it
  // opens. 0.02 m³/s is 72 m³/hour, well inside a curve that ends at 144.
  State().ResultsMode = true;
  Pipe().FlowUncompressed_m3s = 0.02;
  const TConfigOptions& config = State().CurrentNetwork->ConfigOptions;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    EXPECT_FALSE(D<QLabel>("PanelWarning")->isHidden());
    EXPECT_EQ(Text(D<QLabel>("PanelWarning")), kPumpResultsModeNote);
    const TUnit flowUnit = config.UnitOfFlow;
    // The dialog shows the curve in the network's flow unit here, not in the unit stored with the
    // pump.
    EXPECT_EQ(d.WorkingPump().PumpPoints.FlowDisplayUnit, flowUnit);
    EXPECT_EQ(Text(D<QLineEdit>("RightEditFlow")),
              FormatValue(GetUnitPostDecimalPlaces(flowUnit), ConvertUnit(unt_m3_sec, flowUnit, 0.02)));
    EXPECT_EQ(Text(D<QLabel>("LabelShowEffic")), "72.0");
    for (const char* name : {"BitBtnSavePump", "BitBtnDeletePump", "BitBtnClearPump", "RadioButtonFixedFlow"}) {
      EXPECT_FALSE(D<QWidget>(name)->isEnabled()) << name;
    }
    EXPECT_FALSE(Grid()->isEnabled());
    EXPECT_FALSE(D<QLineEdit>("RightEditFlow")->isEnabled());
    EXPECT_TRUE(D<QPushButton>("BitBtnCancelPump")->isEnabled());
    // Exit closes without the question.
    D<QAction>("Exit1")->trigger();
    EXPECT_FALSE(d.isVisible());
  });
  // The pipe starts with an elevation that a save would replace by the start elevation. Finding
  // the old one still there shows that nothing was written back.
  EXPECT_EQ(Pipe().PumpElevation_m, kStaleElevation_m);
}

// ---- Cancel and Save ----

TEST_F(PumpFormTest, CancelLeavesThePipeAndThePumpExactlyAsTheyWere) {
  StartOn();
  const fs::path before = Work() / "before.cvn";
  const fs::path after = Work() / "after.cvn";
  // The network is saved to a file before and after the dialog, so comparing the bytes catches a
  // change to anything the file stores, not just to the fields checked one by one.
  ASSERT_TRUE(State().CurrentNetwork->SaveSystemFile(before));
  OpenFromPipePanel([&](TPumpDataForm& d) {
    // The curve and speed edits come before the switch to set flow, because that type disables the
    // grid and the speed field.
    SetCell(3, 1, "41");
    Type("RightEditPumpSpeed", "1500");
    Choose("ComboBoxPumpHeadUnits", 5);
    Click("RadioButtonFixedFlow");
    Choose("ComboBoxSetFlowUnits", 3);
    Type("RightEditSetFlowRate", "12");
    // Shows that the edits did reach the working pump; without this, an unchanged pipe after
    // Cancel would prove little.
    EXPECT_EQ(d.WorkingPump().PumpType, TPumpType::PumpFixedFlow);
    Click("BitBtnCancelPump");
  });
  EXPECT_EQ(Pipe().PumpElevation_m, kStaleElevation_m);
  EXPECT_EQ(PipePump().PumpType, TPumpType::PumpFixedSpeed);
  EXPECT_EQ(PipePump().Speed_rpm, 1450);
  ASSERT_TRUE(State().CurrentNetwork->SaveSystemFile(after));
  EXPECT_EQ(FileBytes(before), FileBytes(after));
  // Opened again, the dialog shows the same pump.
  OpenFromPipePanel([&](TPumpDataForm&) {
    // The head of point 3 is back at 44, not the 41 typed before Cancel.
    EXPECT_EQ(Cell(3, 1), "44.000");
    EXPECT_EQ(D<QComboBox>("ComboBoxPumpHeadUnits")->currentText().toStdString(), "m Fluid");
    EXPECT_EQ(Text(D<QLineEdit>("RightEditPumpSpeed")), "1450");
    EXPECT_TRUE(D<QRadioButton>("RadioButtonFixedSpeed")->isChecked());
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, TheCloseBoxAsksAndNoKeepsTheDialogOpen) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    prompt_.Expect(kConfirmation, kPumpExitQuestion, TModalResult::mrNo);
    // close() takes the same path as the window's close box, and it asks the same question as the
    // Exit action below.
    d.close();
    EXPECT_TRUE(d.isVisible());
    prompt_.Expect(kConfirmation, kPumpExitQuestion, TModalResult::mrYes);
    D<QAction>("Exit1")->trigger();
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_EQ(Pipe().PumpElevation_m, kStaleElevation_m);
}

TEST_F(PumpFormTest, SaveWritesTheRefittedPumpAndItsPlaceOnThePipe) {
  StartOn();
  // Given a value so that the reset can be seen: after Save the pipe holds 0 for both the
  // percentage and the distance.
  Pipe().PumpPositionPercentageAlongPipe = 40;
  TPump expected;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    SetCell(5, 1, "26");
    Click("BitBtnSavePump");
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_EQ(Pipe().PumpCount, 1);
  EXPECT_EQ(Pipe().PumpElevation_m, kStartElevation_m);
  EXPECT_EQ(Pipe().PumpDistanceFromStartOfPipe_m, 0);
  EXPECT_EQ(Pipe().PumpPositionPercentageAlongPipe, 0);
  // The working pump can still be read after the dialog has closed. Fitting a copy of it at the
  // same density gives the curves that the saved pump must match.
  expected.CopyPump(Dialog().WorkingPump());
  const double density = Dialog().FluidDensity();
  expected.calcPumpCurves(density);
  EXPECT_EQ(PipePump().PumpPoints, expected.PumpPoints);
  EXPECT_EQ(PipePump().BaseDataPumpPoints, expected.BaseDataPumpPoints);
  EXPECT_DOUBLE_EQ(PipePump().PumpPoints.Points[5].Head_mHd, 26);
  // The flows are zero, one inside the curve and its last point, as 0.04 m³/s is 144 m³/hour.
  for (const double flow : {0.0, 0.015, 0.04}) {
    EXPECT_DOUBLE_EQ(PipePump().calcPumpHead_mHd_Fluid(flow, density), expected.calcPumpHead_mHd_Fluid(flow, density));
  }
  EXPECT_TRUE(State().CurrentNetworkStates.SystemUpdatedSinceLoad);
}

TEST_F(PumpFormTest, SaveRefusesADistanceBeyondTheLength) {
  StartOn();
  Pipe().PumpDistanceFromStartOfPipe_m = 60;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    // Only the start of the message is given, up to the bracket where the pipe's length follows.
    prompt_.ExpectContaining(kInformation,
                             "The distance of the pump from the start of the pipe \rcannot be greater than the length "
                             "of the pipe (");
    Click("BitBtnSavePump");
    EXPECT_TRUE(d.isVisible());
    Click("BitBtnCancelPump");
  });
  // The distance that was refused stays at 60; it is not cut back to the length of the pipe.
  EXPECT_EQ(Pipe().PumpDistanceFromStartOfPipe_m, 60);
  EXPECT_EQ(Pipe().PumpElevation_m, kStaleElevation_m);
}

TEST_F(PumpFormTest, SaveRefusesImpellerAndSpeedRangesWithTheirTexts) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    // The limits break two rules at once: a minimum impeller of 300 mm is not below the maximum,
    // and 1500 rpm is not below 1000. One click on Save reports both, impeller first.
    Type("RightEditImpellerDiameterMin", "300");
    Type("RightEditPumpSpeedMinRpm", "1500");
    Type("RightEditPumpSpeedMaxRpm", "1000");
    prompt_.Expect(kInformation, kMinImpellerNotBelowMax);
    prompt_.Expect(kInformation, kMinSpeedNotBelowMax);
    Click("BitBtnSavePump");
    // Both ranges are now in order but miss the pump's own values: the 250 mm impeller is below
    // 260, and 1450 rpm is below 1500.
    Type("RightEditImpellerDiameterMin", "260");
    Type("RightEditPumpSpeedMaxRpm", "1800");
    prompt_.Expect(kInformation, kBaseImpellerOutsideRange);
    prompt_.Expect(kInformation, kBaseSpeedOutsideRange);
    Click("BitBtnSavePump");
    // No speed check when both ends of the range are 0.
    Type("RightEditImpellerDiameterMin", "180");
    Type("RightEditPumpSpeedMinRpm", "0");
    Type("RightEditPumpSpeedMaxRpm", "0");
    EXPECT_EQ(d.WorkingPump().PumpSpeedMinRpm, 0);
    Click("BitBtnSavePump");
    EXPECT_FALSE(d.isVisible());
  });
  // Typed as 180 in millimetres and stored in metres.
  EXPECT_EQ(PipePump().PumpImpellerDiameterMin_m, 0.18);
}

// Calls the check directly, without a dialog. The pump at 3 m lies below both ends of the pipe, at
// 5 m and 9 m, and the rest of the input gives no further refusal.
TEST(PumpSaveCheckOfTheDialog, RefusesAnElevationOutsideThePipesEnds) {
  TPumpSaveCheckInput input;
  input.PipeLength_m = 50;
  input.StartElevation_m = 5;
  input.EndElevation_m = 9;
  input.PumpElevation_m = 3;
  // The message writes its limits with this separator, so it is fixed here to make 5.000 and 9.000
  // match on any machine.
  SetDecimalSeparator('.');
  const std::vector<std::string> refusals = PumpSaveCheckMessages(input, MakeFivePointPump());
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_EQ(refusals[0],
            "The elevation of the pump must be between start and end elevation of the pipe. \r(5.000 m to 9.000 m)");
}

// ---- The points grid ----

TEST_F(PumpFormTest, EmptyEfficienciesBecomeZeroAndSave) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm&) {
    // The whole efficiency column is emptied, which counts as zero efficiency and not as an error.
    // Points 4 and 5 then lose their other cells too, and as blank rows at the end they drop out,
    // leaving three points.
    for (int point = 1; point <= 5; ++point) SetCell(point, 2, "");
    SetCell(4, 0, "");
    SetCell(4, 1, "");
    SetCell(4, 3, "");
    SetCell(5, 0, "");
    SetCell(5, 1, "");
    SetCell(5, 3, "");
    Click("BitBtnSavePump");
  });
  EXPECT_EQ(PipePump().PumpPoints.PointsCount, 3);
  EXPECT_EQ(PipePump().PumpPoints.Points[2].EfficiencyPercent, 0);
}

TEST_F(PumpFormTest, APointThatDoesNotReadLeavesThePumpAsItWas) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    const TPumpPoints before = d.WorkingPump().PumpPoints;
    // Points 1 and 2 keep their efficiencies, so the column is only partly filled. That is
    // refused, unlike a column with no entries, and the message names the first point that fails.
    for (int point = 3; point <= 5; ++point) SetCell(point, 2, "");
    prompt_.Expect(kInformation,
                   "Pump data for row 3 is not valid.\r\rCheck your entries and adjust the values to valid numbers.");
    Click("BitBtnSavePump");
    EXPECT_TRUE(d.isVisible());
    // The grid is read as a whole or not at all: points 1 and 2 are valid, but they are not taken
    // over either.
    EXPECT_EQ(d.WorkingPump().PumpPoints, before);
    Click("BitBtnCancelPump");
  });
  EXPECT_EQ(PipePump().PumpPoints.Points[3].EfficiencyPercent, 72);
}

// An efficiency typed above 100 % into the grid's own editor is refused at
// Save with the point named, and the pipe keeps its pump.
TEST_F(PumpFormTest, AnEfficiencyAboveAHundredPercentIsRefusedAtSave) {
  StartOn();
  const TPumpPoints before = PipePump().PumpPoints;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    QTableWidget* grid = Grid();
    // Point n sits in grid row n + 1, below the heading rows, so point 3 is in row 4.
    QTableWidgetItem* cell = grid->item(3 + 1, 2);
    grid->setCurrentItem(cell);
    grid->editItem(cell);
    // The editor can be found only after editItem has opened it, and it is looked up by its object
    // name.
    auto* editor = grid->findChild<QLineEdit*>("StringGridPumpPointsEditor");
    ASSERT_NE(editor, nullptr);
    // Selecting the old text first makes the typed digits replace it instead of adding to it.
    editor->selectAll();
    QTest::keyClicks(editor, "500");
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits the editor's text once the key's handling is over.
    QCoreApplication::processEvents();
    // The cell itself accepts 500; the limit is applied at Save.
    EXPECT_EQ(Cell(3, 2), "500");
    prompt_.Expect(kInformation,
                   "The efficiency points entered cannot be greater than 100%.\r\rPlease re-enter the efficiency "
                   "value in grid for point 3.");
    Click("BitBtnSavePump");
    EXPECT_TRUE(d.isVisible());
    Click("BitBtnCancelPump");
  });
  for (int point = 1; point <= before.PointsCount; ++point)
    EXPECT_EQ(PipePump().PumpPoints.Points[point].EfficiencyPercent, before.Points[point].EfficiencyPercent);
}

TEST_F(PumpFormTest, DrawGraphOnAnInvalidGridShowsTheChecksText) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm&) {
    auto* box = D<QGroupBox>("GroupBoxGraphMessage");
    // Point 2 is in grid row 3 and the head is the second column, which is why the text below
    // speaks of row 3 column 2.
    SetCell(2, 1, "4x");
    Click("BitBtnDrawGraph");
    EXPECT_FALSE(box->isHidden());
    // The check's text goes into the box on the form and not into a prompt, so nothing is queued.
    // In the memo its line breaks read as \n.
    EXPECT_EQ(D<QPlainTextEdit>("MemoGraphMessage")->toPlainText().toStdString(),
              "Pump data for row 3 column 2 is not valid.\n\nCheck your entries and adjust the values to valid "
              "numbers.");
    SetCell(2, 1, "48");
    Click("BitBtnDrawGraph");
    EXPECT_TRUE(box->isHidden());
    // Point 4 is emptied while point 5 stays filled. Blank rows are accepted at the end of the
    // grid but not between two points.
    SetCell(4, 1, "");
    SetCell(4, 0, "");
    SetCell(4, 2, "");
    SetCell(4, 3, "");
    Click("BitBtnDrawGraph");
    EXPECT_EQ(D<QPlainTextEdit>("MemoGraphMessage")->toPlainText().toStdString(),
              "Pump data points cannot contain a blank row between two completed rows.\n\nCheck your entry and "
              "adjust the values.");
    Click("BitBtnCancelPump");
  });
}

// ---- Types ----

struct TTypeCase {
  const char* radio;
  TPumpType type;
  // Each flag covers a group of widgets that are enabled together; speed, for example, also stands
  // for the speed limits, the up button and the catalogue field.
  bool grid, setFlow, setHead, speed, calculate, drawGraph;
};

// Runs one enabling check for each pump type, with the expected states taken from TTypeCase.
class PumpFormTypes : public PumpFormTest, public ::testing::WithParamInterface<TTypeCase> {};

TEST_P(PumpFormTypes, EnableTheirOwnFields) {
  const TTypeCase& c = GetParam();
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    // The pump opens as a fixed speed pump. Going to set head first means that choosing fixed
    // speed is a real change, which has to enable its fields again.
    Click("RadioButtonFixedHeadRise");
    Click(c.radio);
    EXPECT_EQ(d.WorkingPump().PumpType, c.type);
    EXPECT_EQ(Grid()->isEnabled(), c.grid);
    EXPECT_EQ(D<QComboBox>("ComboBoxPumpFlowUnits")->isEnabled(), c.grid);
    EXPECT_EQ(D<QLineEdit>("RightEditSetFlowRate")->isEnabled(), c.setFlow);
    EXPECT_EQ(D<QComboBox>("ComboBoxSetFlowUnits")->isEnabled(), c.setFlow);
    EXPECT_EQ(D<QLineEdit>("RightEditSetFixedHead")->isEnabled(), c.setHead);
    EXPECT_EQ(D<QComboBox>("ComboBoxSetFixedHeadUnits")->isEnabled(), c.setHead);
    EXPECT_EQ(D<QLineEdit>("RightEditPumpSpeed")->isEnabled(), c.speed);
    EXPECT_EQ(D<QLineEdit>("RightEditPumpSpeedMinRpm")->isEnabled(), c.speed);
    EXPECT_EQ(D<QLineEdit>("EditPumpCatalog")->isEnabled(), c.speed);
    EXPECT_EQ(D<QToolButton>("UpDownSpeedUp")->isEnabled(), c.speed);
    EXPECT_EQ(D<QPushButton>("ButtonCalcCurvePoint")->isEnabled(), c.calculate);
    EXPECT_EQ(D<QPushButton>("BitBtnDrawGraph")->isEnabled(), c.drawGraph);
    EXPECT_TRUE(D<QPushButton>("BitBtnSavePump")->isEnabled());
    Click("BitBtnCancelPump");
  });
}

// The flags follow the order of the struct: grid, setFlow, setHead, speed, calculate, drawGraph.
// The test name drops the 11 letters of "RadioButton", so the first case is called FixedSpeed.
INSTANTIATE_TEST_SUITE_P(Cases, PumpFormTypes,
                         ::testing::Values(TTypeCase{"RadioButtonFixedSpeed", TPumpType::PumpFixedSpeed, true, false,
                                                     false, true, true, true},
                                           TTypeCase{"RadioButtonFixedFlow", TPumpType::PumpFixedFlow, false, true,
                                                     false, false, false, false},
                                           TTypeCase{"RadioButtonFixedHeadRise", TPumpType::PumpFixedHead, false, false,
                                                     true, false, false, false}),
                         [](const auto& info) { return std::string(info.param.radio).substr(11); });

// ---- Units ----

TEST_F(PumpFormTest, ASetFlowInLitresMovedToKilogramsKeepsTheFlow) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    Click("RadioButtonFixedFlow");
    // Choose takes the position in the list; 3 is litres per second here and 14 is kilograms per
    // second.
    Choose("ComboBoxSetFlowUnits", 3);
    Type("RightEditSetFlowRate", "10");
    Choose("ComboBoxSetFlowUnits", 14);
    const double density = d.FluidDensity();
    // 10 L/s is 0.01 m³/s, and at 998 kg/m³ that shows as 9.9800 kg/s. The text is converted, not
    // read again as 10 in the new unit.
    EXPECT_EQ(Text(D<QLineEdit>("RightEditSetFlowRate")), FormatValue(4, 0.01 * density));
    Click("BitBtnSavePump");
  });
  EXPECT_EQ(PipePump().PumpType, TPumpType::PumpFixedFlow);
  // Save stores the flow both as mass and as volume, and the two must agree through the density.
  EXPECT_DOUBLE_EQ(PipePump().SetFlowRate_kgs, 0.01 * Dialog().FluidDensity());
  EXPECT_DOUBLE_EQ(PipePump().SetFlowRate_m3s, 0.01);
}

TEST_F(PumpFormTest, AnEmptiedSetFlowAndAUnitChangeStoreZero) {
  TPump pump = MakeFivePointPump();
  pump.PumpType = TPumpType::PumpFixedFlow;
  // Both stored flows start above zero, so each of them has to be set to 0 for the test to pass.
  pump.SetFlowRate_m3s = 0.02;
  pump.SetFlowRate_kgs = 20;
  StartOn(pump);
  OpenFromPipePanel([&](TPumpDataForm& d) {
    Type("RightEditSetFlowRate", "");
    // Changing the unit converts the stored flow, so a value left over from before the field was
    // emptied would come back here.
    Choose("ComboBoxSetFlowUnits", 2);
    EXPECT_EQ(d.WorkingPump().SetFlowRate_m3s, 0);
    EXPECT_EQ(d.WorkingPump().SetFlowRate_kgs, 0);
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, ASetHeadInBarIsStoredInWaterAndInMetresOfFluidSo) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    Click("RadioButtonFixedHeadRise");
    Choose("ComboBoxSetFixedHeadUnits", 4);
    Type("RightEditSetFixedHead", "5");
    EXPECT_TRUE(d.WorkingPump().SetFixedHead_Stored_mH2O);
    // 5 bar is 500000 Pa, and divided by 1000 kg/m³ and 9.80665 m/s² that gives 50.9858 m of
    // water. The flag says that the number is in water and not in the pumped fluid.
    EXPECT_NEAR(d.WorkingPump().SetFixedHead_FluidHead_m, 50.9858, 1e-3);
    // Back in metres of fluid the typed number is stored as it is and the flag is cleared.
    Choose("ComboBoxSetFixedHeadUnits", 0);
    Type("RightEditSetFixedHead", "5");
    EXPECT_FALSE(d.WorkingPump().SetFixedHead_Stored_mH2O);
    EXPECT_DOUBLE_EQ(d.WorkingPump().SetFixedHead_FluidHead_m, 5);
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, APumpStoringHeadsInWaterOpensInMillimetresOfWater) {
  TPump pump = MakeFivePointPump();
  pump.PumpPoints.HeadDisplayUnit = unt_m_H2O;
  pump.PumpPoints.SetHead_Stored_mH2O = true;
  // The unit and the flag were changed in the running data alone; the copy brings the base data in
  // line with them.
  pump.CopyBaseDataFromRunningData();
  StartOn(pump);
  OpenFromPipePanel([&](TPumpDataForm& d) {
    EXPECT_EQ(D<QComboBox>("ComboBoxPumpHeadUnits")->currentText().toStdString(), "mm.H²O");
    EXPECT_EQ(d.WorkingPump().PumpPoints.HeadDisplayUnit, unt_mm_H2O);
    // The head of 50 m of water is shown as 50000 mm, because the dialog moves a pump in metres of
    // water to millimetres when it opens.
    EXPECT_EQ(Cell(1, 1), "50000.000");
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, AFlowUnitChangeOnTwoRowsAsksAndNoKeepsUnitAndPoints) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    // Emptying points 3 to 5 leaves two rows, too few for the unit change to go through without a
    // question.
    for (int point = 3; point <= 5; ++point) {
      for (int column = 0; column < 4; ++column) SetCell(point, column, "");
    }
    prompt_.Expect(kConfirmation, kPumpFlowUnitsQuestion, TModalResult::mrNo);
    Choose("ComboBoxPumpFlowUnits", 3);
    // After No the list itself has to go back to the old unit, or it would no longer match the
    // flows in the grid.
    EXPECT_EQ(D<QComboBox>("ComboBoxPumpFlowUnits")->currentText().toStdString(), "m³/hour");
    EXPECT_EQ(d.WorkingPump().PumpPoints.FlowDisplayUnit, unt_m3_hour);
    EXPECT_EQ(Cell(2, 0), "36.0000");
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, HeadsMovedFromMetresOfFluidToPsiShowTheSameHeads) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    Choose("ComboBoxPumpHeadUnits", 5);
    const double density = d.FluidDensity();
    // The 48 m of fluid at point 2 become a gauge pressure, which depends on the density; at 998
    // kg/m³ it is about 68.1 psi.
    EXPECT_EQ(Cell(2, 1), FormatValue(3, ConvertGaugePressureUnit(unt_m_hd_fluid, unt_Psi_G, 48, density)));
    // NPSHr does not follow to psi but goes to feet of fluid: 5 m is 5 / 0.3048, or 16.404 ft.
    EXPECT_EQ(Cell(5, 3), FormatValue(3, 5.0 / 0.3048));
    // Grid row 1 is the heading row that holds the units, and column 3 is NPSHr.
    EXPECT_EQ(Grid()->item(1, 3)->text().toStdString(), GetUnitDisplayName(unt_ft_hd_fluid));
    EXPECT_EQ(Text(D<QLabel>("LabelShowHead")), "Head " + GetUnitDisplayNameNoSuffix(unt_Psi_G));
    Click("BitBtnCancelPump");
  });
}

// ---- Speed and impeller ----

TEST_F(PumpFormTest, TheSpeedUpDownStopsAtTheMaximum) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    Type("RightEditPumpSpeed", "1780");
    // A typed speed also becomes the speed the base curve belongs to, and the field beside the
    // graph follows it.
    EXPECT_EQ(d.WorkingPump().BaseDataSpeed_rpm, 1780);
    EXPECT_EQ(Text(D<QLineEdit>("RightEditPumpSpeedGraph")), "1780");
    Type("RightEditPumpSpeedMinRpm", "1000");
    Type("RightEditPumpSpeedMaxRpm", "1785");
    Click("UpDownSpeedUp");
    // A full step from 1780 would pass the maximum, so the speed ends at 1785 exactly.
    EXPECT_EQ(d.WorkingPump().Speed_rpm, 1785);
    EXPECT_EQ(Text(D<QLineEdit>("RightEditPumpSpeedGraph")), "1785");
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, AClearedMinimumSpeedStoresZeroAndTheUpDownAsksForIt) {
  TPump pump = MakeFivePointPump();
  pump.PumpSpeedMinRpm = 1000;
  pump.PumpSpeedMaxRpm = 1800;
  StartOn(pump);
  OpenFromPipePanel([&](TPumpDataForm& d) {
    Type("RightEditPumpSpeedMinRpm", "");
    EXPECT_EQ(d.WorkingPump().PumpSpeedMinRpm, 0);
    // With the minimum at 0 the button has no range to move in. The speed stays at 1450, and the
    // request for data appears in the box on the form and not as a prompt.
    Click("UpDownSpeedUp");
    EXPECT_EQ(d.WorkingPump().Speed_rpm, 1450);
    EXPECT_FALSE(D<QGroupBox>("GroupBoxGraphMessage")->isHidden());
    EXPECT_EQ(D<QPlainTextEdit>("MemoGraphMessage")->toPlainText().toStdString(),
              "Please specifiy Minimum Pump Speed data.");
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, TheImpellerUpDownStepsInQuartersOfATenthOfAnInch) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    Choose("ComboBoxImpellerDiameterUnits", 3);
    // Position 3 is inches, and 250 mm shows as 9.843.
    EXPECT_EQ(Text(D<QLineEdit>("RightEditImpellerDiameter")), FormatValue(3, 250 / 25.4));
    // The range of 6 to 7 inches leaves room above 6.75, so the step below is not cut short by a
    // limit.
    Type("RightEditImpellerDiameter", "6.75");
    Type("RightEditImpellerDiameterMin", "6");
    Type("RightEditImpellerDiameterMax", "7");
    Click("UpDownImpellerDiameterUp");
    // One click adds 0.025 inch: 6.75 becomes 6.775, stored as 0.172085 m.
    EXPECT_NEAR(d.WorkingPump().ImpellerDiameter_m, 6.775 * 0.0254, 1e-12);
    EXPECT_EQ(Text(D<QLineEdit>("RightEditImpellerDiameterGraph")), "6.775");
    Click("BitBtnCancelPump");
  });
}

// ---- Curve-point read-off ----

TEST_F(PumpFormTest, TheReadOffGivesTheHeadAtAFlowAndRefusesOneBeyondTheCurve) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm&) {
    // 144 is the flow of the last point, and the end of the curve still counts as inside. The
    // results are that point's own values.
    Type("RightEditFlow", "144");
    Click("ButtonCalcCurvePoint");
    EXPECT_EQ(Text(D<QLineEdit>("RightEditHead")), "27.000");
    EXPECT_EQ(Text(D<QLabel>("LabelShowEffic")), "70.0");
    EXPECT_EQ(Text(D<QLabel>("LabelShowNPSHr")), "5.000");
    // One key typed into the flow clears the head, so an old result cannot stand beside a new
    // input.
    QTest::keyClick(D<QLineEdit>("RightEditFlow"), Qt::Key_1);
    EXPECT_EQ(Text(D<QLineEdit>("RightEditHead")), "");
    // A thousandth beyond the last point is already refused, and the flow and the results are
    // emptied.
    Type("RightEditFlow", "144.001");
    prompt_.Expect(kInformation, kReadOffFlowOutside);
    Click("ButtonCalcCurvePoint");
    EXPECT_EQ(Text(D<QLineEdit>("RightEditFlow")), "");
    EXPECT_EQ(Text(D<QLabel>("LabelShowPower")), "");
    // With the flow empty the read-off works the other way round: a head of 50 is that of the
    // first point, so the flow comes out as 0.
    Type("RightEditHead", "50");
    Click("ButtonCalcCurvePoint");
    EXPECT_EQ(Text(D<QLineEdit>("RightEditFlow")), FormatValue(GetUnitPostDecimalPlaces(unt_m3_hour), 0));
    Click("BitBtnCancelPump");
  });
}

// ---- Symbol picker ----

TEST_F(PumpFormTest, TheSymbolPickerChoosesSymbolColourAndSize) {
  TPump pump = MakeFivePointPump();
  // The scale 3.0 is what the list shows as 100%; position 3, chosen below, gives 2.5.
  pump.PumpScale = 3.0;
  StartOn(pump);
  OpenFromPipePanel([&](TPumpDataForm& d) {
    auto* panel = D<QFrame>("PanelPumpIcon");
    EXPECT_TRUE(panel->isHidden());
    Click("BitBtnPumpIcon");
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(D<QComboBox>("ComboBoxPumpScale")->currentText().toStdString(), "100%");
    EXPECT_EQ(D<QComboBox>("ColorBoxPump")->count(), 4);
    EXPECT_EQ(D<QComboBox>("ColorBoxPump")->itemText(3).toStdString(), "Yellow");
    Choose("ComboBoxPumpScale", 3);
    EXPECT_EQ(d.WorkingPump().PumpScale, 2.5);
    Choose("ColorBoxPump", 2);
    auto* list = D<QListWidget>("ListBoxPumpTypes");
    ASSERT_EQ(list->count(), 10);
    // The click goes to the viewport, because visualItemRect gives its rectangle in viewport
    // coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(d.WorkingPump().PumpImageIndex, 1);
    Click("BitBtnPumpIcon");
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(d.WorkingPump().PumpColorIndex, 2);
    Click("BitBtnSavePump");
  });
  // The choices went into the working pump while the picker was open, and Save carries them to the
  // pipe's pump.
  EXPECT_EQ(PipePump().PumpScale, 2.5);
  EXPECT_EQ(PipePump().PumpColorIndex, 2);
  EXPECT_EQ(PipePump().PumpImageIndex, 1);
}

// ---- Delete ----

TEST_F(PumpFormTest, DeleteRemovesThePumpAfterTheQuestion) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    prompt_.Expect(kConfirmation, kPumpDeleteQuestion, TModalResult::mrNo);
    // After No the dialog stays open with the pump still in place, so the same button can be
    // clicked again.
    Click("BitBtnDeletePump");
    EXPECT_TRUE(d.isVisible());
    prompt_.Expect(kConfirmation, kPumpDeleteQuestion, TModalResult::mrYes);
    Click("BitBtnDeletePump");
  });
  EXPECT_EQ(Pipe().PumpCount, 0);
}

// ---- The edit grid ----

TEST_F(PumpFormTest, ViewEditOfTheEditGridOpensTheDialogAndTheGridRefusesADelete) {
  TFormMessage message;
  TFormDimmer dimmer;
  TPipeDataForm grid(prompt_, dialogs_, desktop_, message, dimmer);
  // The form, message and dimmer are handed over before StartOn. What they need from the main
  // window can be set only afterwards, once Form() exists.
  ports_.PipeDataForm = &grid;
  ports_.FormMessage = &message;
  ports_.FormDimmer = &dimmer;
  StartOn();
  dimmer.SetMainWindow(&Form());
  message.SetMainWindow(&Form());
  grid.SetMainWindowServices(&Form(), Form().Context().Ports.PumpDataForm, &StubPorts().ConfigForm);
  const TPumpPoints points = PipePump().PumpPoints;
  std::string caption;
  // This callback runs when the edit grid opens the pump dialog, not when the pipe panel does.
  drive_ = [&](TPumpDataForm& d) {
    caption = d.windowTitle().toStdString();
    // The usual question comes first, and the grid's refusal follows only after a Yes, so both are
    // queued in that order.
    prompt_.Expect(kConfirmation, kPumpDeleteQuestion, TModalResult::mrYes);
    prompt_.Expect(kConfirmation, "Pump cannot be deleted when editing network data via the Edit Grid.");
    Click("BitBtnDeletePump");
  };
  // Takes the place of the grid's own modal loop: it goes to the sheet of pump curves, presses a
  // cell to open the pump dialog, and then leaves by the Done button if the grid is still showing.
  grid.ModalLoop = [&](QDialog& dialog) {
    grid.findChild<QTabBar*>("TabControlForStringGrid")->setCurrentIndex(SheetPumpsCurve);
    grid.StringGridDataMouseDown(Qt::LeftButton, 7, 2);
    if (dialog.isVisible()) dialog.findChild<QPushButton*>("BitBtnDone")->click();
  };
  Action("EditGrid2")->trigger();
  // The callback belongs to this one opening and must not run for a later one.
  drive_ = nullptr;
  EXPECT_EQ(caption, kLiquidCaption);
  EXPECT_EQ(Pipe().PumpCount, 1);
  EXPECT_EQ(PipePump().PumpPoints, points);
  EXPECT_TRUE(prompt_.AllAnswered());
  // Stopped inside the test because ports_ points to grid, message and dimmer, which are local and
  // are destroyed when the test body ends.
  Stop();
}

// ---- Screenshot ----

// The dialog on the five-point pump, saved as pump-data-dialog.png into
// CORVANE_SHOT_DIR when that is set (the screenshot script sets it).
TEST_F(PumpFormTest, ScreenshotOfTheDialogOnAFivePointPump) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    d.resize(d.sizeHint());
    // Lets the new size reach the layout before the dialog is drawn into the image.
    QApplication::processEvents();
    const QImage shot = d.grab().toImage();
    // Drawing the dialog is tested even without a folder; the variable only decides whether the
    // image is also saved.
    ASSERT_FALSE(shot.isNull());
    const QByteArray folder = qgetenv("CORVANE_SHOT_DIR");
    if (!folder.isEmpty()) {
      EXPECT_TRUE(shot.save(QString::fromUtf8(folder) + "/pump-data-dialog.png"));
    }
    Click("BitBtnCancelPump");
  });
}

}  // namespace
}  // namespace corvane::testing
