/*
 * Exercises the pipe size manager from its opening to the saved pipe, on a temporary copy of the
 * pipe tables. The fixture opens the form with a function in place of its modal loop; that
 * function types, clicks and checks, and ends by saving or leaving, after which a test can compare
 * the pipe, the size set or the table files. Messages must be queued in the scripted prompt before
 * the step that raises them. Tests that transfer a size also replace the shared clock, because a
 * transfer waits on it, and put it back afterwards.
 */
#include "itemdialogs/pipe_diameter_data_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>
#include <cstdlib>
#include <functional>
#include <optional>

#include "engineering/file_io.h"
#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "itemdialogs/core/pipe_size_rules.h"
#include "support/damaged_line_row.h"
#include "support/person_input.h"
#include "support/scripted_prompt.h"
#include "support/stored_text_trial.h"
#include "support/stub_dialog_ports.h"
#include "support/temp_folder.h"
#include "support/text_fit.h"
#include "widgets/grid_helpers.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::DamagedLineRowName;
using testing::TDamagedLineRow;
using testing::TScriptedPrompt;
using testing::TTempFolder;

std::string DiameterFileContents(const fs::path& file) {
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(file, bytes)) return "<none>";
  return std::string(bytes.begin(), bytes.end());
}

// Holds what an open manager needs. The manager is declared last and so is destroyed first, before
// the prompt, the message stub and the folder it was built with.
class PipeManager : public ::testing::Test {
 protected:
  PipeManager() : sizes(kStartUpPipeMaterialSetSize, kStartUpPipeNominalSizeSetSize) {
    // Tests add, damage and delete tables, so they work on a copy and the source data stays as it
    // is.
    fs::copy(fs::path(CORVANE_SOURCE_DATA_DIR) / "PipeTables", folder.Path());
    // Loading gets a prompt of its own, so that nothing it raises mixes with what a test queues in
    // the fixture's prompt.
    TScriptedPrompt quiet;
    EXPECT_TRUE(sizes.LoadFromPipeDiameterSetData(folder.Path(), nullptr, quiet));
    manager = std::make_unique<TPipeDiameterDataForm>(prompt, formMessage, folder.Path());
    pipe.Name = "P3";
    pipe.Material = "Steel";
    pipe.ScheduleClass = "Sch 40";
    // 102.26 mm is the bore of a 4 inch Sch 40 pipe. Wall and outside diameter are left unset
    // here; a test that needs them to agree with the bore sets them itself.
    pipe.InnerDiameter_m = 0.10226;
    pipe.InnerRoughness_m = 0.000046;
  }

  // Returns true only when the manager hands back a size, which is then put onto the pipe;
  // otherwise the pipe is not touched here. An ASSERT that fails inside drive leaves only drive,
  // so the checks after Open still run.
  bool Open(std::function<void(TPipeDiameterDataForm&)> drive, bool metric = true, bool material = false) {
    manager->RunModal = [&](QDialog&) { drive(*manager); };
    const std::optional<TPipeSizeEdit> size = manager->OpenPipeDiameterManager(sizes, pipe, 3, metric, material);
    // The size saved goes onto the pipe.
    if (size) ApplyPipeSizeEdit(pipe, *size);
    return size.has_value();
  }

  // Sets the text without key events. Tests of what happens while a person types use QTest's keys
  // or TypeOverDiameter instead.
  static void Type(QLineEdit* edit, const char* text) { edit->setText(text); }

  TTempFolder folder;
  TScriptedPrompt prompt;
  TPipeNominalSizeSet sizes;
  TStubFormMessage formMessage;
  TPipe pipe;
  std::unique_ptr<TPipeDiameterDataForm> manager;
};

// A pipe's material and schedule, and a new material's, take what the pipe
// record and the pipe tables keep of them and refuse a character they cannot
// hold, as typed.
TEST_F(PipeManager, MaterialsAndSchedulesHoldWhatTheFilesKeep) {
  Open([&](TPipeDiameterDataForm& m) {
    ExpectStoredTextRule(*m.DmPipeMaterialEdit, TPipe::kMaterialCapacity, prompt);
    ExpectStoredTextRule(*m.DmPipeScheduleClassEdit, TPipe::kScheduleClassCapacity, prompt);
    // A new material's fields follow the same capacities as the pipe's own, since its texts have
    // to fit into a pipe record once the material is chosen.
    ExpectStoredTextRule(*m.AddPipeMaterialEdit, TPipe::kMaterialCapacity, prompt);
    ExpectStoredTextRule(*m.AddPipeScheduleClassEdit, TPipe::kScheduleClassCapacity, prompt);
    m.reject();
  });
}

TEST_F(PipeManager, AMissingOutsideDiameterIsOfferedAndSaved) {
  const bool saved = Open([&](TPipeDiameterDataForm& m) {
    EXPECT_GT(m.Table().pPipeCount(), 10);
    EXPECT_EQ(m.PipeDiameterDatabaseTitleLabel->text(), "Steel Sch 40");
    Type(m.DmPipeInternalDiameterEdit, "100");
    Type(m.DmPipeWallThicknessEdit, "5");
    // Left empty so that the manager has to offer 100 + 2 × 5 = 110.000.
    Type(m.DmPipeOutsideDiameterEdit, "");
    prompt.Expect(TMsgDlgType::mtConfirmation,
                  "Outside Diameter is not set.\rSet Outside Diameter to: 110.000\rbased on Internal Diameter and Wall "
                  "Thickness?",
                  TModalResult::mrYes);
    // One click must do it all: ask, take the offered diameter on Yes and go on to save.
    m.CloseWindowBitBtn->click();
  });
  EXPECT_TRUE(saved);
  EXPECT_NEAR(pipe.OuterDiameter_m, 0.110, 1e-12);
  EXPECT_NEAR(pipe.InnerDiameter_m, 0.100, 1e-12);
  EXPECT_NEAR(pipe.WallThickness_m, 0.005, 1e-12);
  EXPECT_GT(pipe.NominalDiameterMetric, 0);
}

// The titles of a grid's header, line breaks shown as "|".
std::vector<std::string> Titles(const QTableWidget& grid) {
  std::vector<std::string> titles;
  for (int col = 0; col < grid.columnCount(); ++col) {
    // Each column must have been given a title, since Qt returns null for a header item that was
    // never set.
    titles.push_back(grid.horizontalHeaderItem(col)->text().replace('\n', '|').toStdString());
  }
  return titles;
}

// The edit panel and both add panels carry their column titles, each with its
// unit, and follow a switch of units; the new-size panel names the table's
// material and its roughness.
TEST_F(PipeManager, ThePanelsCarryTheirTitlesWithTheirUnits) {
  Open([&](TPipeDiameterDataForm& m) {
    const std::vector<std::string> metric = {"Nominal Size",          "Internal Diam.|mm", "Wall Thick.|mm",
                                             "Outside Diam.|mm",      "Weight|kg/m",       "Internal Vol|m³/ 100 m",
                                             "Surface Area|m²/ 100 m"};
    const std::vector<std::string> imperial = {
        "Nominal Size", "Internal Diam.|inch",      "Wall Thick.|inch",        "Outside Diam.|inch",
        "Weight|lb/ft", "Internal Vol|ft³/ 100 ft", "Surface Area|ft²/ 100 ft"};
    EXPECT_EQ(Titles(*m.ChosenSizeStringGrid), metric);
    EXPECT_EQ(Titles(*m.NewPipeDataHeadingStringGrid), metric);
    // These two figures are worked out and not typed, so their cells hold this word, leading space
    // included.
    EXPECT_EQ(m.NewPipeDataHeadingStringGrid->item(0, 5)->text().toStdString(), " calculated");
    EXPECT_EQ(m.NewPipeDataHeadingStringGrid->item(0, 6)->text().toStdString(), " calculated");
    const std::vector<std::string> materialMetric = {"Material", "Schedule / Class", "Internal Roughness (mm)"};
    EXPECT_EQ(Titles(*m.PipeMaterialStringGrid), materialMetric);
    EXPECT_EQ(Titles(*m.NewMaterialHeadingStringGrid), materialMetric);
    m.CreateNewEntryBitBtn->click();
    EXPECT_EQ(m.NewEntryTypeHdLabel->text().toStdString(), "Steel Sch 40");
    // The steel table holds 0.001811024 inch, which is 0.0460 mm and shows as 0.001811 after the
    // switch to inches.
    EXPECT_EQ(m.InternalRoughnessLabel2->text().toStdString(), ", IR= 0.0460 mm");
    // QRect::right() is the last pixel inside the label, hence the 1 before the gap of 20 pixels.
    EXPECT_EQ(m.InternalRoughnessLabel2->x(), m.NewEntryTypeHdLabel->geometry().right() + 1 + 20);
    m.CloseNewEntryBitBtn->click();

    m.ImperialRadioButton->click();
    EXPECT_EQ(Titles(*m.ChosenSizeStringGrid), imperial);
    EXPECT_EQ(Titles(*m.NewPipeDataHeadingStringGrid), imperial);
    const std::vector<std::string> materialImperial = {"Material", "Schedule / Class", "Internal Roughness (inch)"};
    EXPECT_EQ(Titles(*m.PipeMaterialStringGrid), materialImperial);
    EXPECT_EQ(Titles(*m.NewMaterialHeadingStringGrid), materialImperial);
    // The new-size panel is closed by now, yet its label must follow the switch, or the panel
    // could open again with a figure in the old unit.
    EXPECT_EQ(m.InternalRoughnessLabel2->text().toStdString(), ", IR= 0.001811 inch");
    m.reject();
  });
}

TEST_F(PipeManager, LeavingASizeFieldWithARefusedEntryPutsBackItsPreviousText) {
  Open([&](TPipeDiameterDataForm& m) {
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
    m.activateWindow();
    // A field goes back to the text it held when it gained the focus, so the 5 is set before the
    // focus and the refused text after it.
    m.DmPipeWallThicknessEdit->setText("5");
    m.DmPipeWallThicknessEdit->setFocus(Qt::TabFocusReason);
    m.DmPipeWallThicknessEdit->setText("5..");
    prompt.Expect(TMsgDlgType::mtWarning, "Numeric entry is not valid");
    m.DmPipeOutsideDiameterEdit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(m.DmPipeWallThicknessEdit->text(), "5");
    m.DmPipeOutsideDiameterEdit->setText("110");
    m.DmPipeOutsideDiameterEdit->setFocus(Qt::TabFocusReason);
    m.DmPipeOutsideDiameterEdit->setText("x");
    prompt.Expect(TMsgDlgType::mtWarning, "Numeric entry is not valid");
    m.DmPipeWallThicknessEdit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(m.DmPipeOutsideDiameterEdit->text(), "110");
    m.RevertToOriginalBitBtn->click();
  });
}

// Sends a wheel event straight to the viewport, where a Qt scroll area receives it. 120 is one
// notch of a common mouse wheel, and a negative value scrolls down.
void Wheel(QTableWidget& grid, int delta) {
  const QPointF at(10, 10);
  QWheelEvent event(at, grid.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(grid.viewport(), &event);
}

TEST_F(PipeManager, ThePageButtonsMoveBySizesInViewLessTwoAndTheWheelByOneSize) {
  Open([&](TPipeDiameterDataForm& m) {
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
    QTableWidget& grid = *m.PipeDiameterDataStringGrid;
    ASSERT_FALSE(m.GotoEndBitBtn->isHidden());
    // With n sizes in view a page moves by n − 2 rows, so that after a full page the last two
    // sizes seen before are still in sight.
    const int visible = StringGridVisibleRowCount(grid);
    ASSERT_GT(m.Table().pPipeCount(), visible);
    StringGridSetTopRow(grid, 0);
    m.GotoEndBitBtn->click();
    EXPECT_GT(StringGridTopRow(grid), 0);  // as far down as the list scrolls
    // Close to its end the list may not scroll a full page, so the top row is only held between
    // bounds, while the current row must be exact.
    EXPECT_LE(StringGridTopRow(grid), visible - 2);
    EXPECT_EQ(grid.currentRow(), visible - 2);
    m.GoToTopBitBtn->click();
    EXPECT_EQ(StringGridTopRow(grid), 0);
    EXPECT_EQ(grid.currentRow(), 0);
    Wheel(grid, -120);
    EXPECT_EQ(StringGridTopRow(grid), 1);
    Wheel(grid, 120);
    // The second notch up finds the list at its top already and must leave it there.
    Wheel(grid, 120);
    EXPECT_EQ(StringGridTopRow(grid), 0);
    m.RevertToOriginalBitBtn->click();
  });
}

TEST_F(PipeManager, TypingADiameterMarksItsFigureCalculatedUntilTheFieldIsLeft) {
  Open([&](TPipeDiameterDataForm& m) {
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
    m.activateWindow();
    const QString volume = m.InternalVolumeLabel->text();
    const QString area = m.SurfaceAreaLabel->text();
    ASSERT_FALSE(volume.isEmpty());
    m.DmPipeInternalDiameterEdit->setText("10");
    m.DmPipeInternalDiameterEdit->setFocus(Qt::TabFocusReason);
    // Focus by Tab selects the whole text; with the cursor moved to the end, the 0 turns 10 into
    // 100 instead of replacing it.
    m.DmPipeInternalDiameterEdit->end(false);
    QTest::keyClick(m.DmPipeInternalDiameterEdit, Qt::Key_0);
    EXPECT_EQ(m.InternalVolumeLabel->text(), " calculated");
    // The volume follows the inside diameter and the area the outside one, so typing the bore must
    // leave the area's figure standing.
    EXPECT_EQ(m.SurfaceAreaLabel->text(), area);
    m.DmPipeOutsideDiameterEdit->setFocus(Qt::TabFocusReason);
    EXPECT_NE(m.InternalVolumeLabel->text(), " calculated");
    // Leaving the field works out the volume for 100 mm, which differs from that of the pipe's
    // 102.26 mm.
    EXPECT_NE(m.InternalVolumeLabel->text(), volume);
    QTest::keyClick(m.DmPipeOutsideDiameterEdit, Qt::Key_Backspace);
    EXPECT_EQ(m.SurfaceAreaLabel->text(), " calculated");
    m.RevertToOriginalBitBtn->click();
  });
}

struct TOutsideCase {
  const char* outside;
  bool asks;
};

class PipeManagerOutside : public PipeManager, public ::testing::WithParamInterface<TOutsideCase> {};

TEST_P(PipeManagerOutside, OnlyAnOutsideDiameterBeyondTheToleranceBringsTheQuestion) {
  const bool saved = Open([&](TPipeDiameterDataForm& m) {
    Type(m.DmPipeInternalDiameterEdit, "100");
    Type(m.DmPipeWallThicknessEdit, "5");
    Type(m.DmPipeOutsideDiameterEdit, GetParam().outside);
    if (GetParam().asks) {
      prompt.ExpectContaining(TMsgDlgType::mtConfirmation, "Outside Diameter does not equate with other data.",
                              TModalResult::mrNo);
      // No to the correction leads on to the question whether to save all the same; No to that one
      // keeps the window open.
      prompt.Expect(TMsgDlgType::mtConfirmation, kPipeDataIncomplete, TModalResult::mrNo);
    }
    m.CloseWindowBitBtn->click();
    // The saved case has closed the window already; only the refused one is still open and has to
    // be left.
    if (m.isVisible()) m.RevertToOriginalBitBtn->click();
  });
  EXPECT_EQ(saved, !GetParam().asks);
}

INSTANTIATE_TEST_SUITE_P(Cases, PipeManagerOutside,
                         ::testing::Values(TOutsideCase{"110.05", false}, TOutsideCase{"110.1", true}));

TEST_F(PipeManager, AMissingInsideDiameterIsOffered) {
  Open([&](TPipeDiameterDataForm& m) {
    Type(m.DmPipeInternalDiameterEdit, "");
    Type(m.DmPipeWallThicknessEdit, "5");
    Type(m.DmPipeOutsideDiameterEdit, "110");
    prompt.Expect(TMsgDlgType::mtInformation, kInsideDiameterMustBeSet);
    m.CloseWindowBitBtn->click();
    // The rule is also asked directly for the figure it proposes: 110 − 2 × 5 = 100.000.
    const TDiameterCheck check = CheckPipeDiameterEntries("", "5", "110");
    ASSERT_TRUE(check.Proposal);
    EXPECT_EQ(check.Proposal->Text, "100.000");
    m.RevertToOriginalBitBtn->click();
  });
}

TEST_F(PipeManager, SwitchingUnitsConvertsTheTypedDiameterAndBack) {
  Open([&](TPipeDiameterDataForm& m) {
    Type(m.DmPipeInternalDiameterEdit, "100.000");
    m.ImperialRadioButton->click();
    // 100 / 25.4 is 3.937 at three decimals, and 3.937 × 25.4 = 99.9998 shows as 100.000 again.
    EXPECT_EQ(m.DmPipeInternalDiameterEdit->text(), "3.937");
    m.MetricRadioButton->click();
    EXPECT_EQ(m.DmPipeInternalDiameterEdit->text(), "100.000");
    m.RevertToOriginalBitBtn->click();
  });
}

// Types the text over what the field holds, key by key.
void TypeOverDiameter(QLineEdit& edit, const char* text) {
  // Taking the focus also makes the field left before this one run its check and work out its
  // figures, as when a person tabs on.
  edit.setFocus(Qt::TabFocusReason);
  edit.selectAll();
  QTest::keyClick(&edit, Qt::Key_Delete);
  QTest::keyClicks(&edit, text);
}

// Never waits.
class TNoWaitClock : public IClock {
 public:
  TLocalDateTime Now() const override { return {}; }
  void Wait(int) const override {}
};

// Shows the manager and transfers the first size picked into the edit panel;
// its row, -1 when none is picked.
int ShowAndTransfer(TPipeDiameterDataForm& m, const std::function<bool(const TPipe&)>& pick, TPipe& size) {
  m.show();
  if (!QTest::qWaitForWindowExposed(&m)) return -1;
  // Table ids run from 1 and grid rows from 0, hence id − 1 for the row.
  for (int id = 1; id <= m.Table().pPipeCount(); ++id) {
    if (!pick(m.Table().GetPipeDiameterData(id))) continue;
    // Copied from the table itself, so a test can compare the saved pipe with the table's values
    // and not with the rounded ones on the panel.
    size.Copy(m.Table().GetPipeDiameterData(id));
    m.PipeDiameterDataStringGrid->setCurrentCell(id - 1, 0);
    m.UseSelectedSizeBitBtn->click();
    return id - 1;
  }
  return -1;
}

// The PE100 SDR 11 size of 63 mm outside diameter, 5.8 mm wall (its table
// holds inches): 51.400 mm inside is 2.024 inch, and 2.024 inch is 51.410 mm.
// After the switches the panel still works from the size's own values; only
// the weight, typed, is read from its text.
TEST_F(PipeManager, AfterAUnitSwitchThePanelWorksFromTheStoredSizeAndATypedFieldFromItsText) {
  pipe.Material = "Polyethylene PE100";
  pipe.ScheduleClass = "SDR 11";
  TPipe size;
  TNoWaitClock clock;
  // A transfer waits through this shared clock while the panel flashes; the test's own clock
  // spares it the half second.
  SetClock(&clock);
  const bool saved = Open([&](TPipeDiameterDataForm& m) {
    const int row = ShowAndTransfer(
        m, [](const TPipe& p) { return p.NominalDiameterMetricString == "DN/OD 63"; }, size);
    ASSERT_GE(row, 0);
    EXPECT_EQ(m.DmPipeInternalDiameterEdit->text(), "51.400");
    EXPECT_EQ(m.DmPipeOutsideDiameterEdit->text(), "63.000");

    m.ImperialRadioButton->click();
    EXPECT_EQ(m.DmPipeInternalDiameterEdit->text(), "2.024");
    EXPECT_EQ(m.DmPipeOutsideDiameterEdit->text(), "2.480");
    // The figures are those of the size's row, not of the shown 2.480 inch
    // (64.9263 ft² per 100 ft).
    EXPECT_EQ(m.SurfaceAreaLabel->text(), m.PipeDiameterDataStringGrid->item(row, 6)->text());
    EXPECT_EQ(m.SurfaceAreaLabel->text(), "64.9345");
    EXPECT_EQ(m.InternalVolumeLabel->text(), m.PipeDiameterDataStringGrid->item(row, 5)->text());
    TypeOverDiameter(*m.DmPipeWeightPerMetreEdit, "0.7");

    m.MetricRadioButton->click();
    EXPECT_EQ(m.DmPipeInternalDiameterEdit->text(), "51.400");
    EXPECT_EQ(m.DmPipeOutsideDiameterEdit->text(), "63.000");
    EXPECT_EQ(m.DmPipeWallThicknessEdit->text(), "5.800");
    EXPECT_EQ(m.DmPipeWeightPerMetreEdit->text(), "1.0417");  // 0.7 lb/ft, converted as typed
    m.CloseWindowBitBtn->click();
  });
  // Reset before the first ASSERT outside the drive function: a failing one returns at once and
  // would leave the shared clock pointing at a local that is gone.
  SetClock(nullptr);
  ASSERT_TRUE(saved);
  // Compared without a tolerance, because a bore read back from a three-decimal text would differ
  // only slightly from the stored one.
  EXPECT_EQ(pipe.InnerDiameter_m, size.InnerDiameter_m);
  EXPECT_EQ(pipe.OuterDiameter_m, size.OuterDiameter_m);
  EXPECT_EQ(pipe.WallThickness_m, size.WallThickness_m);
  EXPECT_EQ(pipe.InnerRoughness_m, size.InnerRoughness_m);
  // The weight counts as typed, so the save reads the converted text 1.0417 and not the unrounded
  // 1.041715 that 0.7 lb/ft makes.
  EXPECT_DOUBLE_EQ(pipe.WeightPerMetre_kg, 1.0417);
}

// The shipped steel table holds its roughness in inches to 7 significant
// digits, 0.001811024 inch (0.0460000096 mm, shown as 0.0460): a transferred
// size takes that figure in double precision, to the last bit, with the
// table's own schedule text, and the pipe writes the same table text back.
TEST_F(PipeManager, ATransferredSizeTakesTheTablesRoughnessAndScheduleExactly) {
  // Spelled with a point, unlike the table's "Sch 40", so that the table's text can be told from
  // the pipe's own after the transfer.
  pipe.ScheduleClass = "Sch. 40";
  TPipe size;
  TNoWaitClock clock;
  SetClock(&clock);
  const bool saved = Open([&](TPipeDiameterDataForm& m) {
    ASSERT_GE(ShowAndTransfer(
                  m, [](const TPipe& p) { return p.NominalDiameterImperialString == "4\""; }, size),
              0);
    EXPECT_EQ(m.DmPipeInternalRoughnessEdit->text(), "0.0460");
    EXPECT_EQ(m.DmPipeScheduleClassEdit->text(), "Sch 40");
    m.CloseWindowBitBtn->click();
  });
  SetClock(nullptr);
  ASSERT_TRUE(saved);
  EXPECT_EQ(pipe.InnerRoughness_m, 0.001811024 * 0.0254);
  EXPECT_EQ(pipe.ScheduleClass, "Sch 40");
  EXPECT_EQ(pipe.DiameterDataTextLine(), size.DiameterDataTextLine());
  // The first 31 characters are material, schedule and roughness with their separators: 8 + 9 +
  // 14.
  EXPECT_EQ(pipe.DiameterDataTextLine().substr(0, 31), "Steel~|~Sch 40~|~0.001811024~|~");
}

// Saving a size unchanged keeps its values to the last bit, although the
// panel shows them with three decimals (2.067 inch is 52.5018 mm, shown as
// 52.502); a length typed into its field is saved as typed.
TEST_F(PipeManager, SavingAnUntouchedSizeKeepsItsValuesAndATypedOneIsReadFromItsText) {
  TPipe size;
  TNoWaitClock clock;
  SetClock(&clock);
  const bool saved = Open([&](TPipeDiameterDataForm& m) {
    ASSERT_GE(ShowAndTransfer(
                  m, [](const TPipe& p) { return p.NominalDiameterImperialString == "2\""; }, size),
              0);
    EXPECT_EQ(m.DmPipeInternalDiameterEdit->text(), "52.502");
    m.CloseWindowBitBtn->click();
  });
  ASSERT_TRUE(saved);
  EXPECT_EQ(pipe.InnerDiameter_m, size.InnerDiameter_m);
  EXPECT_EQ(pipe.WeightPerMetre_kg, size.WeightPerMetre_kg);
  EXPECT_EQ(pipe.InnerRoughness_m, size.InnerRoughness_m);

  // This opening starts from the pipe just saved. 52.5018 + 2 × 3.917 = 60.3358, close enough to
  // 60.336 for the save to ask nothing.
  const bool typed = Open([&](TPipeDiameterDataForm& m) {
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
    TypeOverDiameter(*m.DmPipeWallThicknessEdit, "3.917");
    TypeOverDiameter(*m.DmPipeOutsideDiameterEdit, "60.336");
    m.CloseWindowBitBtn->click();
  });
  SetClock(nullptr);
  ASSERT_TRUE(typed);
  // Wall and outside diameter were typed but the bore was not, so it keeps the stored 52.5018 mm
  // and does not take the shown 52.502.
  EXPECT_EQ(pipe.InnerDiameter_m, size.InnerDiameter_m);
  EXPECT_DOUBLE_EQ(pipe.WallThickness_m, 0.003917);
  EXPECT_DOUBLE_EQ(pipe.OuterDiameter_m, 0.060336);
}

// Writes down each wait with the edit panel's colour at that moment; never
// sleeps.
class TPanelWatchClock : public IClock {
 public:
  explicit TPanelWatchClock(const QWidget& Panel) : panel_(Panel) {}
  TLocalDateTime Now() const override { return {}; }
  // Called in the middle of the flash, so it catches a colour that is gone again once the click
  // returns. The method is const, hence the mutable lists.
  void Wait(int Milliseconds) const override {
    Waits.push_back(Milliseconds);
    Colours.push_back(panel_.palette().color(QPalette::Window));
  }
  mutable std::vector<int> Waits;
  mutable std::vector<QColor> Colours;

 private:
  const QWidget& panel_;
};

TEST_F(PipeManager, TransferringASizeFlashesTheEditPanelGreyForHalfASecond) {
  TPanelWatchClock clock(*manager->SelectedPipeDataPanel);
  SetClock(&clock);
  Open([&](TPipeDiameterDataForm& m) {
    m.PipeDiameterDataStringGrid->setCurrentCell(2, 0);
    m.UseSelectedSizeBitBtn->click();
    m.RevertToOriginalBitBtn->click();
  });
  SetClock(nullptr);
  EXPECT_EQ(clock.Waits, std::vector<int>{500});
  // An ASSERT, because the next line reads the first colour and there must be one.
  ASSERT_EQ(clock.Colours.size(), 1u);
  EXPECT_EQ(clock.Colours[0], QColor(0xC0, 0xC0, 0xC0));
  // The panel must have its own colour back once the transfer is over.
  EXPECT_EQ(manager->SelectedPipeDataPanel->palette().color(QPalette::Window), QColor(0xE3, 0xF3, 0xFF));
}

TEST_F(PipeManager, CancelAfterTransferringAnotherSizeLeavesThePipe) {
  TPipe before;
  before.Copy(pipe);
  TPanelWatchClock clock(*manager->SelectedPipeDataPanel);
  SetClock(&clock);
  const bool saved = Open([&](TPipeDiameterDataForm& m) {
    m.PipeDiameterDataStringGrid->setCurrentCell(2, 0);
    m.UseSelectedSizeBitBtn->click();
    // Shows that the transfer did reach the form's working copy; without this line the checks
    // after Open would also hold if nothing had been transferred.
    EXPECT_NE(m.Working().InnerDiameter_m, before.InnerDiameter_m);
    m.RevertToOriginalBitBtn->click();
  });
  SetClock(nullptr);
  EXPECT_FALSE(saved);
  EXPECT_EQ(pipe.InnerDiameter_m, before.InnerDiameter_m);
  EXPECT_EQ(pipe.Material, before.Material);
}

TEST_F(PipeManager, SaveWithoutRoughnessWritesNothing) {
  TPipe before;
  before.Copy(pipe);
  Open([&](TPipeDiameterDataForm& m) {
    Type(m.DmPipeInternalRoughnessEdit, "");
    prompt.Expect(TMsgDlgType::mtInformation, kRoughnessMustBeSet);
    m.CloseWindowBitBtn->click();
    // A refused save must keep the window open so that the entry can be mended; the test then
    // leaves by the cancel button.
    EXPECT_TRUE(m.isVisible());
    m.RevertToOriginalBitBtn->click();
  });
  EXPECT_EQ(pipe.InnerRoughness_m, before.InnerRoughness_m);
}

TEST_F(PipeManager, AMissingMaterialTableOpensTheDefaultOnTheMaterialScreen) {
  fs::remove(folder.Path() / "Copper_ASTM_B88_TypeK.cvpi");
  pipe.Material = "Unobtainium";
  pipe.ScheduleClass = "Class Z";
  // The pipe's table is looked up while the form opens, so the warning has to be queued before
  // Open.
  prompt.ExpectContaining(TMsgDlgType::mtWarning, "Material 'Unobtainium/Class Z'");
  Open([&](TPipeDiameterDataForm& m) {
    EXPECT_FALSE(m.ChoosePipeTypePanel->isHidden());
    EXPECT_EQ(m.PipeDiameterDatabaseTitleLabel->text(), "Steel Sch 40");
    // The table shown is a default and not the pipe's own, and at this point it cannot be saved
    // onto the pipe.
    EXPECT_FALSE(m.CloseWindowBitBtn->isEnabled());
    // click() does nothing on a disabled button, so the button is enabled by hand to make sure
    // that the form is left.
    m.RevertToOriginalBitBtn->setEnabled(true);
    m.RevertToOriginalBitBtn->click();
  });
}

TEST_F(PipeManager, TheMaterialScreenListsTheTablesAndSelectsOne) {
  Open(
      [&](TPipeDiameterDataForm& m) {
        ASSERT_FALSE(m.Materials().empty());
        int copper = -1;
        for (std::size_t i = 0; i < m.Materials().size(); ++i) {
          // Element 4 of a material's entry is its file name, and the entry's index is also its
          // row in the list.
          if (m.Materials()[i][4] == "Copper_ASTM_B88_TypeK.cvpi") copper = static_cast<int>(i);
        }
        ASSERT_GE(copper, 0);
        m.FileListStringGrid->setCurrentCell(copper, 0);
        m.ChooseNewPipeMaterialBitBtn->click();
        EXPECT_TRUE(m.ChoosePipeTypePanel->isHidden());
        EXPECT_TRUE(m.PipeDiameterDatabaseTitleLabel->text().startsWith("Copper"));
        // The nominal size shown before belonged to the old material, so it has to be worked out
        // again.
        EXPECT_EQ(m.DmPipeNominalSizeEdit->text(), " calculated");
        m.RevertToOriginalBitBtn->click();
      },
      true, true);
}

TEST_F(PipeManager, AFolderWithoutTablesGivesTheErrorAndAnEmptyList) {
  TTempFolder empty;
  TPipeDiameterDataForm bare(prompt, formMessage, empty.Path());
  // Opened on the material screen, the manager looks for tables at once, so the error is queued
  // before the call.
  prompt.Expect(TMsgDlgType::mtError, kNoPipeDataFiles);
  bare.RunModal = [](QDialog& d) { d.close(); };
  bare.OpenPipeDiameterManager(sizes, pipe, 1, true, true);
  EXPECT_TRUE(bare.Materials().empty());
}

TEST_F(PipeManager, AUserMaterialIsStoredUnderAFilteredNameAndListedAsTyped) {
  Open(
      [&](TPipeDiameterDataForm& m) {
        m.AddNewMaterialBitBtn->click();
        Type(m.AddPipeMaterialEdit, "a/../b");
        Type(m.AddPipeScheduleClassEdit, "Class 1");
        Type(m.AddPipeInternalRoughnessEdit, "0.05");
        m.AddNewMaterialEntryBitBtn->click();
        // The slashes are dropped and the dots kept, so a/../b becomes a..b and the name stays a
        // single file name in the folder. The list still shows the name as typed.
        EXPECT_TRUE(fs::exists(folder.Path() / "UserMateriala..b.cvpi"));
        const int row = m.FileListStringGrid->currentRow();
        ASSERT_GE(row, 0);
        EXPECT_EQ(m.Materials()[static_cast<std::size_t>(row)][0], "a/../b");
        EXPECT_EQ(m.Materials()[static_cast<std::size_t>(row)][4], "UserMateriala..b.cvpi");
        m.AddNewMaterialBitBtn->click();
        Type(m.AddPipeMaterialEdit, "a/../b");
        Type(m.AddPipeInternalRoughnessEdit, "0.05");
        // The same material again must not write over the table made a moment ago.
        prompt.Expect(TMsgDlgType::mtWarning, kMaterialExists);
        m.AddNewMaterialEntryBitBtn->click();
        // Without its slash this name has nothing left but dots, and no file is made from it.
        Type(m.AddPipeMaterialEdit, "/..");
        prompt.Expect(TMsgDlgType::mtWarning, kCannotCreateMaterial);
        m.AddNewMaterialEntryBitBtn->click();
        m.CancelNewPipeMaterialPanelBitBtn->click();
        m.RevertToOriginalBitBtn->click();
      },
      true, true);
  // Looks beside the temporary folder as well, since a path built from the names as typed might
  // have put a file outside it.
  for (const auto& entry : fs::directory_iterator(folder.Path().parent_path())) {
    EXPECT_EQ(entry.path().filename().string().find("UserMaterial"), std::string::npos) << entry.path();
  }
}

// Pixels of the user mark's colour in column 0 of a row of the shown grid.
int UserMarkPixels(QTableWidget& grid, int row) {
  const QImage image = grid.viewport()->grab().toImage();
  // A row out of view has an empty rectangle after the cut with the image and counts 0, so a
  // caller must bring the row into view first.
  const QRect cell = grid.visualRect(grid.model()->index(row, 0)).intersected(image.rect());
  int count = 0;
  for (int y = cell.top(); y <= cell.bottom(); ++y) {
    for (int x = cell.left(); x <= cell.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // Each channel may be off by up to 23, because smoothed edges blend the mark's colour with
      // what is behind it.
      if (std::abs(c.red() - 0x1F) < 24 && std::abs(c.green() - 0x3A) < 24 && std::abs(c.blue() - 0x5F) < 24) ++count;
    }
  }
  return count;
}

TEST_F(PipeManager, TheSizeTitlesAreDrawnOnAGradientFromWhiteDownToGrey) {
  Open([&](TPipeDiameterDataForm& m) {
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
    QHeaderView& header = *m.PipeDiameterDataStringGrid->horizontalHeader();
    const QImage image = header.grab().toImage();
    const int x = header.sectionViewportPosition(1) + header.sectionSize(1) - 4;
    EXPECT_GE(image.pixelColor(x, 0).red(), 0xF8);
    EXPECT_GE(image.pixelColor(x, 0).blue(), 0xF8);
    // Equal red and blue mean a grey without a tint, and the limit of 0xE8 below keeps it clearly
    // darker than the 0xF8 asked for at the top.
    EXPECT_EQ(image.pixelColor(x, image.height() - 2).red(), image.pixelColor(x, image.height() - 2).blue());
    EXPECT_LT(image.pixelColor(x, image.height() - 2).red(), 0xE8);
    m.RevertToOriginalBitBtn->click();
  });
}

TEST_F(PipeManager, TheMaterialScreenPagesItsOwnListAndHidesTheSizePageButtons) {
  Open(
      [&](TPipeDiameterDataForm& m) {
        m.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
        EXPECT_TRUE(m.GoToTopBitBtn->isHidden());
        EXPECT_TRUE(m.GotoEndBitBtn->isHidden());
        QTableWidget& grid = *m.FileListStringGrid;
        const int last = static_cast<int>(m.Materials().size()) - 1;
        ASSERT_GT(last, 0);
        // Starts on the last row, so that the page button has to move the selection all the way to
        // the first.
        grid.setCurrentCell(last, 0);
        m.BitBtnPageUpMaterials->click();
        EXPECT_EQ(grid.currentRow(), 0);
        QTest::mousePress(grid.horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
        // A press on a title must leave no material marked as chosen.
        EXPECT_TRUE(grid.selectionModel()->selectedRows().isEmpty());
        // Leaving the material screen has to bring the size list's page buttons back.
        m.CancelNewPipeMaterialPanelBitBtn->click();
        EXPECT_FALSE(m.GoToTopBitBtn->isHidden());
        m.RevertToOriginalBitBtn->click();
      },
      true, true);
}

TEST_F(PipeManager, AUserMaterialCarriesTheUserMarkInTheMaterialList) {
  Open(
      [&](TPipeDiameterDataForm& m) {
        m.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
        m.AddNewMaterialBitBtn->click();
        Type(m.AddPipeMaterialEdit, "Aaa");
        Type(m.AddPipeScheduleClassEdit, "Class 1");
        Type(m.AddPipeInternalRoughnessEdit, "0.05");
        m.AddNewMaterialEntryBitBtn->click();
        QTableWidget& grid = *m.FileListStringGrid;
        ASSERT_GE(m.Materials().size(), 2u);
        // The name puts the new entry first, and the checks below rely on it: row 0 is the user's
        // material and row 1 is not.
        ASSERT_EQ(m.Materials()[0][0], "Aaa");
        grid.setCurrentCell(1, 1);
        // Pixels are counted from what is drawn, so the list has to stand at its top after the
        // current cell has moved.
        StringGridSetTopRow(grid, 0);
        EXPECT_GT(UserMarkPixels(grid, 0), 0);
        EXPECT_EQ(UserMarkPixels(grid, 1), 0);
        m.CancelNewPipeMaterialPanelBitBtn->click();
        m.RevertToOriginalBitBtn->click();
      },
      true, true);
}

TEST_F(PipeManager, AnAddedSizeIsInTheNominalSizesAtOnceAndItsTwinIsRefused) {
  Open([&](TPipeDiameterDataForm& m) {
    m.CreateNewEntryBitBtn->click();
    // 101.5 + 2 × 4 = 109.5, so the diameters agree and only the nominal size is asked about.
    Type(m.UserInternalDiameterEdit, "101.5");
    Type(m.UserWallThicknessEdit, "4");
    Type(m.UserOutsideDiameterEdit, "109.5");
    Type(m.UserWeightPerFootEdit, "10");
    prompt.ExpectContaining(TMsgDlgType::mtConfirmation, "The calculated nominal is ", TModalResult::mrYes);
    m.AddNewEntryBitBtn->click();
    EXPECT_TRUE(m.CreateNewEntryPanel->isHidden());
    // Adding makes the new size the current row; the 1 turns the grid's row into the table's id.
    const int row = m.PipeDiameterDataStringGrid->currentRow() + 1;
    ASSERT_GE(row, 1);
    EXPECT_NEAR(m.Table().GetPipeDiameterData(row).InnerDiameter_m, 0.1015, 1e-12);
    EXPECT_EQ(m.Table().GetPipeDiameterFileType(row), TPipeFileType::PipeFileUser);
    m.CreateNewEntryBitBtn->click();
    Type(m.UserInternalDiameterEdit, "101.5");
    Type(m.UserWallThicknessEdit, "4");
    Type(m.UserOutsideDiameterEdit, "109.5");
    Type(m.UserWeightPerFootEdit, "10");
    // No question about the nominal size is queued this time: the twin has to be refused before
    // that is asked.
    prompt.Expect(TMsgDlgType::mtInformation, kPipeSizeExists);
    m.AddNewEntryBitBtn->click();
    m.CloseNewEntryBitBtn->click();
    m.RevertToOriginalBitBtn->click();
  });
  // User sizes go into a file of their own with the ending .cvpiu, beside the standard table's
  // .cvpi.
  EXPECT_TRUE(fs::exists(folder.Path() / "Steel_ANSI_Sch40.cvpiu"));
  bool found = false;
  // Searches the set that was handed to the manager, which must hold the new size without being
  // loaded again.
  for (int i = 1; i <= sizes.pPipeCount(); ++i) {
    const TPipeNominalSizeData size = sizes.getPipeNominalSizeData(i);
    found = found || std::abs(size.InnerDiameter_m - 0.1015) < 1e-7;
  }
  EXPECT_TRUE(found);
  EXPECT_FALSE(formMessage.Calls.empty());
}

TEST_F(PipeManager, RemovingTheLastSizeLeavesNoSelection) {
  Open(
      [&](TPipeDiameterDataForm& m) {
        m.AddNewMaterialBitBtn->click();
        Type(m.AddPipeMaterialEdit, "Glass");
        Type(m.AddPipeInternalRoughnessEdit, "0.001");
        m.AddNewMaterialEntryBitBtn->click();
        m.ChooseNewPipeMaterialBitBtn->click();
        m.CreateNewEntryBitBtn->click();
        Type(m.UserInternalDiameterEdit, "50");
        Type(m.UserWallThicknessEdit, "3");
        Type(m.UserOutsideDiameterEdit, "56");
        Type(m.UserWeightPerFootEdit, "2");
        prompt.ExpectContaining(TMsgDlgType::mtConfirmation, "The calculated nominal is ", TModalResult::mrYes);
        m.AddNewEntryBitBtn->click();
        // A new material starts with no sizes, so the one added here is also the last one to
        // remove.
        ASSERT_EQ(m.Table().pPipeCount(), 1);
        m.PipeDiameterDataStringGrid->setCurrentCell(0, 0);
        // The size is the user's own, so the question is built with false; for a size of a
        // standard table it is built with true.
        prompt.Expect(TMsgDlgType::mtConfirmation, RemovePipeSizeQuestion(false), TModalResult::mrYes);
        m.RemoveEntryBitBtn->click();
        // With no size left there is no row to stand on, and an index of 0 would point at a size
        // that is gone.
        EXPECT_EQ(m.PipeDiameterDataStringGrid->currentRow(), -1);
        EXPECT_TRUE(m.PipeDiameterDataStringGrid->selectedItems().isEmpty());
        m.RevertToOriginalBitBtn->click();
      },
      true, true);
}

TEST_F(PipeManager, ARemovalWhoseWriteFailsIsReportedAndChangesNothing) {
  Open([&](TPipeDiameterDataForm& m) {
    const int count = m.Table().pPipeCount();
    m.PipeDiameterDataStringGrid->setCurrentCell(3, 0);
    prompt.Expect(TMsgDlgType::mtConfirmation, RemovePipeSizeQuestion(true), TModalResult::mrYes);
    prompt.ExpectContaining(TMsgDlgType::mtWarning, "No space left on device");
    {
      // The writes fail as long as this object lives; the braces end that right after the click.
      const TWriteFailureInjection failure(5);
      m.RemoveEntryBitBtn->click();
    }
    EXPECT_EQ(m.Table().pPipeCount(), count);
    m.RevertToOriginalBitBtn->click();
  });
  TScriptedPrompt quiet;
  // Loads the tables afresh from the folder, because the count in the open form would not show a
  // file that the failed write had cut short.
  TPipeNominalSizeSet again(kStartUpPipeMaterialSetSize, kStartUpPipeNominalSizeSetSize);
  ASSERT_TRUE(again.LoadFromPipeDiameterSetData(folder.Path(), nullptr, quiet));
  EXPECT_EQ(again.pPipeCount(), sizes.pPipeCount());
}

// A size line of the user table of Steel Sch 40 with the given texts and a
// weight text.
std::string UserSizeLine(const std::string& material, const std::string& schedule, const std::string& metric,
                         const std::string& imperial, double outside_in, const std::string& weight) {
  // Joins the parts in the order of a table line. The roughness is the 0.001811024 inch of the
  // standard steel table, and std::to_string writes the outside diameter with six decimals.
  return material + "~|~" + schedule + "~|~0.001811024~|~800~|~" + metric + "~|~" + imperial + "~|~0.500000000~|~" +
         std::to_string(outside_in) + "~|~" + weight;
}

// Line 52 of the user table (the 51st size), 35 inch outside, as each row
// has it: a weight that does not read, or a text one character longer than
// the pipe's record holds (0xB0, the degree sign, is one character of the
// file's 8-bit form).
const std::string kBadWeightLine = UserSizeLine("Steel", "Sch 40", "800 mm", "32\"", 35.0, "950,5,1");
// 5 + 35 + 1 = 41 characters, where the record holds 40.
const std::string kLongMaterialLine =
    UserSizeLine("Steel" + std::string(35, 'm') + "\xB0", "Sch 40", "800 mm", "32\"", 35.0, "150.000000000");
// 6 + 14 + 1 = 21 characters, where the record holds 20.
const std::string kLongScheduleLine =
    UserSizeLine("Steel", "Sch 40" + std::string(14, 's') + "\xB0", "800 mm", "32\"", 35.0, "150.000000000");
const std::string kLongNominalLine =
    UserSizeLine("Steel", "Sch 40", "800 mm", "32\"" + std::string(20, 'n'), 35.0, "150.000000000");

// The user sizes of Steel Sch 40: 100 sizes of 30 to 39.9 inch outside, of
// which line 52 of the file (the 51st size) is the row's.
std::string DamagedUserSizes(const TDamagedLineRow& row) {
  std::string text = "1.05~|~~|~\r\n";
  for (int i = 1; i <= 100; ++i) {
    text += (i == 51 ? std::string(row.Line)
                     : UserSizeLine("Steel", "Sch 40", "800 mm", "32\"", 29.9 + i * 0.1, "150.000000000")) +
            "\r\n";
  }
  return text;
}

class PipeManagerDamagedTable : public PipeManager, public ::testing::WithParamInterface<TDamagedLineRow> {};

// A material's user table that did not read whole is listed as far as it
// reads and is never written: "Add New Entry" is refused before anything is
// asked and the file keeps its bytes; the material's standard table stays
// usable.
TEST_P(PipeManagerDamagedTable, ThenAddNewEntryKeepsTheFileAndSaysWhichLine) {
  const std::string damaged = DamagedUserSizes(GetParam());
  // Written after the fixture has loaded its size set, so the table is first read, and the warning
  // raised, when the manager opens.
  const fs::path user = folder.WriteFile("Steel_ANSI_Sch40.cvpiu", damaged);
  // Used twice: as the end of the warning on opening, and alone when adding a size is refused.
  const std::string refusal = "The file " + user.string() + " cannot be changed until line 52 is mended or removed.";
  prompt.Expect(TMsgDlgType::mtWarning,
                std::string(kPipeTableNotValid) + "\rCode -01: Error on line number 52\r\r" + refusal);
  // Kept for the end of the test, where the standard table must have changed although the user
  // table has not.
  const std::string standardBefore = DiameterFileContents(folder.Path() / "Steel_ANSI_Sch40.cvpi");
  Open([&](TPipeDiameterDataForm& m) {
    int users = 0;
    for (int id = 1; id <= m.Table().pPipeCount(); ++id) {
      if (m.Table().GetPipeDiameterFileType(id) == TPipeFileType::PipeFileUser) ++users;
    }
    // 100 lines less the damaged one: the lines after it are read as well.
    EXPECT_EQ(users, 99);
    const int count = m.Table().pPipeCount();
    m.CreateNewEntryBitBtn->click();
    // Entries with diameters that agree, as in the test that adds a size, so the state of the file
    // is the reason for the refusal.
    QTest::keyClicks(m.UserInternalDiameterEdit, "101.5");
    QTest::keyClicks(m.UserWallThicknessEdit, "4");
    QTest::keyClicks(m.UserOutsideDiameterEdit, "109.5");
    QTest::keyClicks(m.UserWeightPerFootEdit, "10");
    // No question about the nominal size is queued, so the refusal has to come first.
    prompt.Expect(TMsgDlgType::mtWarning, refusal);
    m.AddNewEntryBitBtn->click();
    EXPECT_EQ(m.Table().pPipeCount(), count);
    m.CloseNewEntryBitBtn->click();
    // The standard table read whole: a standard size can still be removed.
    m.PipeDiameterDataStringGrid->setCurrentCell(0, 0);
    // Makes sure that the row belongs to the standard table; removing a user size would concern
    // the file that must not be written.
    ASSERT_EQ(m.Table().GetPipeDiameterFileType(1), TPipeFileType::PipeFileCorvane);
    prompt.Expect(TMsgDlgType::mtConfirmation, RemovePipeSizeQuestion(true), TModalResult::mrYes);
    m.RemoveEntryBitBtn->click();
    EXPECT_EQ(m.Table().pPipeCount(), count - 1);
    m.RevertToOriginalBitBtn->click();
  });
  EXPECT_EQ(DiameterFileContents(user), damaged);
  // The standard table did change, so the user table kept its bytes because it was held back and
  // not because nothing was written at all.
  EXPECT_NE(DiameterFileContents(folder.Path() / "Steel_ANSI_Sch40.cvpi"), standardBefore);
}

// The rows hold plain pointers into the strings above, so those have to be named objects that live
// as long as the tests and not temporaries.
INSTANTIATE_TEST_SUITE_P(Rows, PipeManagerDamagedTable,
                         ::testing::Values(TDamagedLineRow{kBadWeightLine.c_str(), "Weight"},
                                           TDamagedLineRow{kLongMaterialLine.c_str(), "LongMaterial"},
                                           TDamagedLineRow{kLongScheduleLine.c_str(), "LongSchedule"},
                                           TDamagedLineRow{kLongNominalLine.c_str(), "LongNominal"}),
                         DamagedLineRowName);

// Texts as long as a pipe's record holds, counted in characters of the
// file's 8-bit form: "\u00B0" is one character.
const std::string kFullMaterial = std::string(39, 'm') + "\u00B0";
// 19 + 1 = 20 characters but 21 bytes in UTF-8, so a limit counted in bytes would cut the text too
// early.
const std::string kFullSchedule = std::string(19, 's') + "\u00B0";

// A new material's texts take no more than the pipe's record holds: what is
// typed beyond it never enters the editor, and what the editor shows is what
// the material's table keeps.
TEST_F(PipeManager, ANewMaterialsTextsTakeNoMoreThanTheRecordHolds) {
  // Declared outside the function because the table is read after the manager has closed.
  std::string file;
  Open(
      [&](TPipeDiameterDataForm& m) {
        m.AddNewMaterialBitBtn->click();
        QTest::keyClicks(m.AddPipeMaterialEdit, QString::fromStdString(kFullMaterial + "beyond"));
        QTest::keyClicks(m.AddPipeScheduleClassEdit, QString::fromStdString(kFullSchedule + "beyond"));
        QTest::keyClicks(m.AddPipeInternalRoughnessEdit, "0.05");
        // The editor stops at the limit, so the letters of "beyond" are dropped and the degree
        // sign is still the last character.
        EXPECT_EQ(m.AddPipeMaterialEdit->text().toStdString(), kFullMaterial);
        EXPECT_EQ(m.AddPipeScheduleClassEdit->text().toStdString(), kFullSchedule);
        m.AddNewMaterialEntryBitBtn->click();
        const int row = m.FileListStringGrid->currentRow();
        ASSERT_GE(row, 0);
        EXPECT_EQ(m.Materials()[static_cast<std::size_t>(row)][0], kFullMaterial);
        file = m.Materials()[static_cast<std::size_t>(row)][4];
        m.RevertToOriginalBitBtn->click();
      },
      true, true);
  ASSERT_FALSE(file.empty());
  // The table's size line, under its header line.
  const std::string table = DiameterFileContents(folder.Path() / file);
  // The degree sign is the single byte 0xB0 in the file, 0.05 mm is written as 0.001968504 inch,
  // and a nominal size of -1 with empty names and zero measures stands where the material has no
  // size yet.
  EXPECT_EQ(table.substr(table.find('\n') + 1),
            std::string(39, 'm') + "\xB0~|~" + std::string(19, 's') +
                "\xB0~|~0.001968504~|~-1~|~~|~~|~0.000000000~|~0.000000000~|~0.000000000\r\n");
}

// The pipe's material and schedule take no more than its record holds, and
// what the editors show is what the pipe keeps.
TEST_F(PipeManager, ThePipesMaterialAndScheduleTakeNoMoreThanTheRecordHolds) {
  // A 4" Sch 40 size: its wall and outside diameter agree with its inside.
  pipe.WallThickness_m = 0.00602;
  // 102.26 + 2 × 6.02 = 114.30 mm: with measures that agree the save asks nothing, and only the
  // two texts are on trial.
  pipe.OuterDiameter_m = 0.1143;
  const bool saved = Open([&](TPipeDiameterDataForm& m) {
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
    TypeOverDiameter(*m.DmPipeMaterialEdit, (kFullMaterial + "beyond").c_str());
    TypeOverDiameter(*m.DmPipeScheduleClassEdit, (kFullSchedule + "beyond").c_str());
    EXPECT_EQ(m.DmPipeMaterialEdit->text().toStdString(), kFullMaterial);
    EXPECT_EQ(m.DmPipeScheduleClassEdit->text().toStdString(), kFullSchedule);
    m.CloseWindowBitBtn->click();
  });
  ASSERT_TRUE(saved);
  // What the editor let in must reach the pipe whole; the limit is not applied a second time on
  // the way.
  EXPECT_EQ(pipe.Material, kFullMaterial);
  EXPECT_EQ(pipe.ScheduleClass, kFullSchedule);
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

// Keys typed on the manager's lists as a person types them: the lists are
// not edited in place (the chosen size and material are edited in the
// panel's fields), so no editor opens, no cell changes and nothing is asked.
struct TListCase {
  // The widget's object name, by which findChild looks it up; MaterialScreen then opens the screen
  // on which that list is visible.
  const char* Grid;
  bool MaterialScreen;
};

class PipeManagerListTyping : public PipeManager, public ::testing::WithParamInterface<TListCase> {};

TEST_P(PipeManagerListTyping, TypingOpensNoEditor) {
  Open(
      [&](TPipeDiameterDataForm& m) {
        // The typed keys need a widget with the focus, which Qt gives only in an active window.
        QApplication::setActiveWindow(&m);
        auto* grid = m.findChild<QTableWidget*>(GetParam().Grid);
        ASSERT_NE(grid, nullptr);
        ASSERT_TRUE(grid->isVisible());
        testing::ExpectTypingOpensNoEditor(*grid, 1, 1, "x5-");
        EXPECT_TRUE(m.isVisible());
        m.reject();
      },
      true, GetParam().MaterialScreen);
  // Checked after the window has closed, so a question raised on leaving would count too.
  EXPECT_TRUE(prompt.Asked().empty());
}

INSTANTIATE_TEST_SUITE_P(Lists, PipeManagerListTyping,
                         ::testing::Values(TListCase{"PipeDiameterDataStringGrid", false},
                                           TListCase{"FileListStringGrid", true}));

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

// Return pressed after typing a size into the edit panel, or on the size
// list, presses no button: the typed size stays as typed (no size of the
// list is transferred over it), nothing is saved, removed or asked.
class PipeManagerEnterKey : public PipeManager, public ::testing::WithParamInterface<const char*> {};

// QDialog hands a Return that no widget takes to its default button, so this test guards against
// one of the manager's buttons becoming the default.
TEST_P(PipeManagerEnterKey, PressesNoButton) {
  const bool saved = Open([&](TPipeDiameterDataForm& m) {
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
    QApplication::setActiveWindow(&m);
    const int sizes = m.Table().pPipeCount();
    // A size is selected in the list, so a transfer set off by Return would have something to
    // write over the typed bore.
    m.PipeDiameterDataStringGrid->setCurrentCell(3, 0);
    auto* keys = m.findChild<QWidget*>(GetParam());
    ASSERT_NE(keys, nullptr);
    QTest::mouseClick(keys, Qt::LeftButton);
    // Only the edit field is typed into; on the list the Return is tried alone.
    if (auto* edit = qobject_cast<QLineEdit*>(keys)) {
      QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(edit, "98.5");
    }
    // Return has to go to the widget with the focus, as it would from a keyboard.
    ASSERT_EQ(QApplication::focusWidget(), keys);
    QTest::keyClick(keys, Qt::Key_Return);
    // Whatever the key has only posted must run before the checks.
    testing::LetEventsThrough();
    EXPECT_TRUE(m.isVisible());
    // An unchanged count shows that the key neither removed nor added a size.
    EXPECT_EQ(m.Table().pPipeCount(), sizes);
    if (qobject_cast<QLineEdit*>(keys) != nullptr) {
      EXPECT_EQ(m.DmPipeInternalDiameterEdit->text().toStdString(), "98.5");
    }
    m.RevertToOriginalBitBtn->click();
  });
  EXPECT_FALSE(saved);
  EXPECT_TRUE(prompt.Asked().empty());
}

INSTANTIATE_TEST_SUITE_P(Places, PipeManagerEnterKey,
                         ::testing::Values("DmPipeInternalDiameterEdit", "PipeDiameterDataStringGrid"));

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

// The 100 mm steel size transferred into the panel, then what `type` types
// over it; true when Save Pipe saved it.
class PipeManagerTypedOverASize : public PipeManager {
 protected:
  // The function passed in must end by saving or leaving, as with Open. If no 100 mm size is
  // found, the ASSERT returns before that function runs.
  bool TypeOverTheHundredMillimetreSize(const std::function<void(TPipeDiameterDataForm&)>& type) {
    TNoWaitClock clock;
    SetClock(&clock);
    const bool saved = Open([&](TPipeDiameterDataForm& m) {
      ASSERT_GE(ShowAndTransfer(
                    m, [](const TPipe& p) { return p.NominalDiameterMetric == 100; }, size),
                0);
      QApplication::setActiveWindow(&m);
      type(m);
    });
    SetClock(nullptr);
    return saved;
  }

  // The transferred size as the table holds it, kept as a member so that a test can compare with
  // it after the save.
  TPipe size;
};

// A bore typed far beyond every size of its material (999999 mm): the panel
// shows no nominal size and no weight of the 100 mm size beside it, its
// volume shows whole, and the pipe saved has no nominal size and no weight
// (a weight of zero is one not known).
TEST_F(PipeManagerTypedOverASize, ABoreBeyondEverySizeKeepsNoNominalSizeOrWeightOfAnother) {
  ASSERT_TRUE(TypeOverTheHundredMillimetreSize([&](TPipeDiameterDataForm& m) {
    // Both texts belong to the 100 mm size at the start, so that their going can be seen below.
    EXPECT_EQ(m.DmPipeNominalSizeEdit->text().toStdString(), "100 mm");
    EXPECT_EQ(m.DmPipeWeightPerMetreEdit->text().toStdString(), "16.073");
    TypeOverDiameter(*m.DmPipeInternalDiameterEdit, "999999");
    // The new bore is taken up when its field loses the focus.
    m.DmPipeWallThicknessEdit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(m.DmPipeNominalSizeEdit->text().toStdString(), " calculated");
    EXPECT_EQ(m.DmPipeWeightPerMetreEdit->text().toStdString(), "");
    // pi / 4 x 999.999² x 100 m³ per 100 m.
    const QLabel& volume = *m.InternalVolumeLabel;
    EXPECT_EQ(volume.text().toStdString(), "78539659.26");
    // Qt draws the text past the label's indent, so that strip is taken off the room before the
    // fit is measured.
    EXPECT_TRUE(testing::TextFits(volume.font(), volume.contentsRect().adjusted(volume.indent(), 0, 0, 0),
                                  volume.text(), false, false));
    // Shown in inches (its text converted), the bore stays typed.
    m.ImperialRadioButton->click();
    EXPECT_EQ(m.DmPipeNominalSizeEdit->text().toStdString(), " calculated");
    EXPECT_EQ(m.DmPipeWeightPerMetreEdit->text().toStdString(), "");
    m.MetricRadioButton->click();
    // Typed again because the way through inches loses digits: 999999 / 25.4 is 39370.039 at three
    // decimals, and that times 25.4 is 999998.991.
    TypeOverDiameter(*m.DmPipeInternalDiameterEdit, "999999");
    // The outside diameter is still that of the 100 mm size, far from 999999 plus two walls. No
    // keeps it as it is, and Yes to the second question saves the pipe all the same.
    prompt.ExpectContaining(TMsgDlgType::mtConfirmation, "Outside Diameter does not equate with other data.",
                            TModalResult::mrNo);
    prompt.Expect(TMsgDlgType::mtConfirmation, kPipeDataIncomplete, TModalResult::mrYes);
    m.CloseWindowBitBtn->click();
  }));
  EXPECT_DOUBLE_EQ(pipe.InnerDiameter_m, 999.999);
  EXPECT_EQ(pipe.NominalDiameterMetric, 0);
  EXPECT_EQ(pipe.NominalDiameterMetricString, "");
  EXPECT_EQ(pipe.NominalDiameterImperialString, "");
  EXPECT_EQ(pipe.WeightPerMetre_kg, 0);
  // The correction was declined, so the outside diameter of the transferred size stays, to the
  // last bit.
  EXPECT_EQ(pipe.OuterDiameter_m, size.OuterDiameter_m);
}

// A bore and wall typed within the sizes take the nominal size the table
// gives them, and no weight of the size they were typed over.
TEST_F(PipeManagerTypedOverASize, ABoreWithinTheSizesTakesTheTablesNominalSize) {
  ASSERT_TRUE(TypeOverTheHundredMillimetreSize([&](TPipeDiameterDataForm& m) {
    TypeOverDiameter(*m.DmPipeInternalDiameterEdit, "97.18");
    // 97.18 + 2 × 8.56 = 114.30 mm, the outside diameter of the transferred size, so the save asks
    // nothing.
    TypeOverDiameter(*m.DmPipeWallThicknessEdit, "8.56");
    m.CloseWindowBitBtn->click();
  }));
  EXPECT_EQ(pipe.NominalDiameterMetric, 100);
  EXPECT_EQ(pipe.NominalDiameterMetricString, "100 mm");
  // The 16.073 kg/m belonged to the size typed over and must go, even though the nominal size
  // comes out the same.
  EXPECT_EQ(pipe.WeightPerMetre_kg, 0);
}

// A pipe whose orifice (in the calculation) is 150 mm across, rounded to a
// radius of 10 mm, bevelled 10 mm thick at 45 degrees or in a plate 100 mm
// thick: Save Pipe refuses an inside diameter below the orifice's, or below
// the orifice with its rounding or bevel on both sides, as the validation
// refuses an orifice greater than its pipe or reaching past its wall, and
// one below an auto-sized plate's thickness over 1.12, naming the smallest
// the field takes in the unit shown; that one is saved. An auto-sized
// orifice has no diameter to hold the bore to.
struct TOrificeBoreCase {
  // Becomes part of the test's name, so it must be unique and hold no spaces or signs.
  const char* Name;
  // The unit in which the manager opens, and so the unit of Typed, Smallest and the figures in
  // Message.
  bool Metric;
  bool AutoSize;
  TOrificeType Edge;
  const char* Typed;     // inside diameter, over wall 5 and outside diameter typed to agree
  const char* Message;   // "" when saved
  // In the two rows with a bore too wide for a small orifice this is the widest value that the
  // field takes.
  const char* Smallest;  // then typed and saved
  // In metres whatever unit is shown; rows that leave it out get the 150 mm orifice.
  double Orifice_m = 0.15;
};

// gtest prints a row through this; without it a failing row would come out as raw bytes.
void PrintTo(const TOrificeBoreCase& c, std::ostream* os) { *os << c.Name; }

// An edge without rounding or bevel, so the orifice's own diameter is what limits the bore.
constexpr TOrificeType kSharpOrifice = TOrificeType::OrificeSharpEdged;

class PipeManagerBoreBelowItsOrifice : public PipeManager, public ::testing::WithParamInterface<TOrificeBoreCase> {};

TEST_P(PipeManagerBoreBelowItsOrifice, IsRefusedAtSave) {
  const TOrificeBoreCase& c = GetParam();
  pipe.ComponentPressureCount = 1;
  // A reference into the pipe that is read again after the save, so applying the new size must
  // leave the pipe's component in place.
  TComponentPressure& component = pipe.ComponentPressure.Get();
  component.PressureType = TPressureType::ComponentPressureOrifice;
  component.Orifice.D0_m = c.Orifice_m;
  component.Orifice.AutoSize = c.AutoSize;
  component.Orifice.OrificeType = c.Edge;
  // Rounding, bevel and plate thickness are set in each row; the edge type and AutoSize decide
  // which of them counts.
  component.Orifice.r0_m = 0.01;
  component.Orifice.BevelWidth_m = 0.01;
  component.Orifice.BevelAngleDegrees = 45;
  component.Orifice.Thickness_m = 0.1;
  const auto typeSize = [](TPipeDiameterDataForm& m, const std::string& inside, bool metric) {
    bool read = false;
    const double id = TextToReal(inside, read, false, false);
    const double wall = metric ? 5 : 0.2;
    TypeOverDiameter(*m.DmPipeInternalDiameterEdit, inside.c_str());
    TypeOverDiameter(*m.DmPipeWallThicknessEdit, FormatValue(3, wall).c_str());
    // Typed to agree with bore and wall, for example 149.999 + 2 × 5 = 159.999, so that no
    // question about the outside diameter mixes with the orifice's message.
    TypeOverDiameter(*m.DmPipeOutsideDiameterEdit, FormatValue(3, id + 2 * wall).c_str());
  };
  if (*c.Message != '\0') prompt.Expect(TMsgDlgType::mtInformation, c.Message);
  const bool saved = Open(
      [&](TPipeDiameterDataForm& m) {
        m.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
        QApplication::setActiveWindow(&m);
        typeSize(m, c.Typed, c.Metric);
        m.CloseWindowBitBtn->click();
        // Saved at the first try, the window is closed and there is nothing more to type.
        if (*c.Message == '\0') return;
        ASSERT_TRUE(m.isVisible());
        // The refusal must have come by now; checked only at the end, it might as well have been
        // raised by the second save.
        EXPECT_TRUE(prompt.AllAnswered());
        typeSize(m, c.Smallest, c.Metric);
        m.CloseWindowBitBtn->click();
      },
      c.Metric);
  ASSERT_TRUE(saved);
  EXPECT_TRUE(prompt.AllAnswered());
  // An auto-sized orifice has no fixed diameter, so its bore may be below the 0.15 m left in D0_m,
  // as in the row that saves 100 mm.
  if (!c.AutoSize) {
    EXPECT_GE(pipe.InnerDiameter_m, component.Orifice.D0_m);
  }
}

// A limit between two shown values is rounded to the side that is accepted. 150 mm is 5.9055 inch,
// so 5.906 is named and 5.905 refused; 150 + 2 × 10 = 170 mm is 6.6929 inch, so 6.693; a plate of
// 100 mm gives 100 / 1.12 = 89.2857 mm, so 89.286. The widest bore goes the other way: 0.0151 ×
// 10000 = 151 mm is 5.9449 inch, so 5.944 is named.
INSTANTIATE_TEST_SUITE_P(
    Cases, PipeManagerBoreBelowItsOrifice,
    ::testing::Values(
        TOrificeBoreCase{"AThousandthOfAMillimetreBelow", true, false, kSharpOrifice, "149.999",
                         "The pipe's orifice is 150.000 mm across: the inside diameter cannot be less than the "
                         "orifice diameter.\r\rPlease reset the inside diameter to 150.000 mm or more, or make the "
                         "orifice smaller first.",
                         "150.000"},
        TOrificeBoreCase{"Inches", false, false, kSharpOrifice, "5.905",
                         "The pipe's orifice is 5.906 inch across: the inside diameter cannot be less than the "
                         "orifice diameter.\r\rPlease reset the inside diameter to 5.906 inch or more, or make the "
                         "orifice smaller first.",
                         "5.906"},
        TOrificeBoreCase{"TheOrificesOwn", true, false, kSharpOrifice, "150", "", ""},
        TOrificeBoreCase{"AutoSized", true, true, kSharpOrifice, "100", "", ""},
        TOrificeBoreCase{"RoundingPastTheWall", true, false, TOrificeType::OrificeRoundEdged, "169.999",
                         "The pipe's orifice is 150.000 mm across with a rounding radius of 10.000 mm: the inside "
                         "diameter cannot be less than the orifice diameter with the rounding on both sides.\r\r"
                         "Please reset the inside diameter to 170.000 mm or more, or make the orifice smaller first.",
                         "170"},
        TOrificeBoreCase{"RoundingAndOrificeBeyondTheBore", true, false, TOrificeType::OrificeRoundEdged, "140",
                         "The pipe's orifice is 150.000 mm across with a rounding radius of 10.000 mm: the inside "
                         "diameter cannot be less than the orifice diameter with the rounding on both sides.\r\r"
                         "Please reset the inside diameter to 170.000 mm or more, or make the orifice smaller first.",
                         "170.000"},
        TOrificeBoreCase{"BevelPastTheWallInInches", false, false, TOrificeType::OrificeBevelEdged, "6.692",
                         "The pipe's orifice is 5.906 inch across with a bevel 0.394 inch thick at 45 degrees: the "
                         "inside diameter cannot be less than the orifice diameter with the bevel on both sides.\r\r"
                         "Please reset the inside diameter to 6.693 inch or more, or make the orifice smaller first.",
                         "6.693"},
        TOrificeBoreCase{"AutoSizedPlateTooThick", true, true, TOrificeType::OrificeThickEdged, "89.285",
                         "The pipe's orifice is auto-sized in a plate 100.000 mm thick: the inside diameter cannot be "
                         "less than the thickness over 1.4 * 0.8.\r\rPlease reset the inside diameter to 89.286 mm "
                         "or more, or make the plate thinner first.",
                         "89.286"},
        TOrificeBoreCase{"AutoSizedRounding", true, true, TOrificeType::OrificeRoundEdged, "100", "", ""},
        // A bore above 10000 times a small orifice, which Calculate then
        // refuses for the orifice: the widest bore the field takes is named.
        TOrificeBoreCase{"TooWideForASmallOrifice", true, false, kSharpOrifice, "200",
                         "The pipe's orifice is 0.0151 mm across: the inside diameter cannot be more than 10000 times "
                         "the orifice diameter, the widest pipe the calculation carries it in.\r\rNo flow through a "
                         "bore so small against its pipe can be worked out. Please reset the inside diameter to "
                         "151.000 mm or less, or make the orifice larger first.",
                         "151.000", 1.51e-5},
        TOrificeBoreCase{"TooWideForASmallOrificeInInches", false, false, kSharpOrifice, "7",
                         "The pipe's orifice is 0.0151 mm across: the inside diameter cannot be more than 10000 times "
                         "the orifice diameter, the widest pipe the calculation carries it in.\r\rNo flow through a "
                         "bore so small against its pipe can be worked out. Please reset the inside diameter to "
                         "5.944 inch or less, or make the orifice larger first.",
                         "5.944", 1.51e-5}),
    [](const ::testing::TestParamInfo<TOrificeBoreCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace corvane
