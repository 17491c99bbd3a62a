/*
 * Drives the pump dialog's file and library commands: saving a pump to its own file, loading one
 * back, opening the pump library and adding to it. A test first queues what the user would answer,
 * file names in dialogs_.Answers and messages in prompt_, and then opens the dialog through
 * OpenFromPipePanel. The callback runs while the dialog is open, fires its actions and reads the
 * outcome from WorkingPump, the widgets or the disk. Answers are taken in order, so a save
 * followed by a load needs the path twice.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <fstream>

#include "engineering/binary_stream.h"
#include "engineering/file_io.h"
#include "items/pump_file.h"
#include "pump_library_fixture.h"
#include "support/file_stand_ins.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

// Both library commands are expected to show this same text, the one that adds a pump as well as
// the one that opens the library.
constexpr const char* kSetSpeedMessage =
    "The pump type must be switched to 'Set Speed' before the Pump Database can be opened.\r\ri.e. You cannot "
    "open the pump database when the pump type is 'Set Flow Rate' or 'Set Head Increase'.\r\r";

class PumpFileCommandsTest : public PumpLibraryTest {
 protected:
  fs::path File(const std::string& name) const { return Work() / name; }
  // An ASSERT here returns from this helper alone, so the calling test goes on after a failure.
  // The enabled check is needed because a disabled QAction ignores trigger(), and the command
  // would then silently not run.
  void Trigger(const char* action) {
    auto* found = dialog_->findChild<QAction*>(action);
    ASSERT_NE(found, nullptr) << action;
    ASSERT_TRUE(found->isEnabled()) << action;
    found->trigger();
  }
  // A pump file of an older version holding the pump.
  void WriteOldPumpFile(const TPump& pump, const std::string& version, const fs::path& path) {
    // The header is two short strings of capacity 20, the marker and then the version. The record
    // after it is encoded for that same version, so header and body must be given the same string.
    TBinaryWriter w;
    w.WriteShortString(kPumpFileVersionMarker, 20);
    w.WriteShortString(version, 20);
    w.WriteBytes(PumpRecordOfVersion(pump, version));
    ASSERT_TRUE(WriteFileAtomically(path, w.Bytes()));
  }
};

TEST_F(PumpFileCommandsTest, SaveThenLoadGivesAnEqualPump) {
  StartOn();
  // The save request takes the first path and the load request the second.
  dialogs_.Answers = {File("saved.cvpm").string(), File("saved.cvpm").string()};
  TPump before;
  TPump after;
  OpenFromPipePanel([&](TPumpDataForm& dialog) {
    // Copied before the save, because the later load replaces the working pump that this reference
    // leads to.
    before.CopyPump(dialog.WorkingPump());
    Trigger("SaveStandalonePumpFile1");
    ASSERT_TRUE(fs::exists(File("saved.cvpm")));
    Trigger("LoadStandalonePumpFile1");
    after.CopyPump(dialog.WorkingPump());
  });
  ASSERT_EQ(dialogs_.Requests.size(), 2U);
  EXPECT_EQ(dialogs_.Requests[0].Filter, "Corvane Pump (*.cvpm)");
  EXPECT_EQ(dialogs_.Requests[0].DefaultExtension, ".cvpm");
  EXPECT_EQ(after.Name, before.Name);
  // The grid's texts are read back into the points: equal to the shown decimals.
  ASSERT_EQ(after.PumpPoints.PointsCount, before.PumpPoints.PointsCount);
  // Points are numbered from 1, so the last index is PointsCount itself.
  for (int i = 1; i <= before.PumpPoints.PointsCount; ++i) {
    const TPumpCurvePoint& a = after.PumpPoints.Points[i];
    const TPumpCurvePoint& b = before.PumpPoints.Points[i];
    EXPECT_NEAR(a.Flow_m3s, b.Flow_m3s, 1e-9) << i;
    EXPECT_NEAR(a.Head_mHd, b.Head_mHd, 1e-9) << i;
    EXPECT_NEAR(a.EfficiencyPercent, b.EfficiencyPercent, 1e-9) << i;
    EXPECT_NEAR(a.NPSHr_mHd, b.NPSHr_mHd, 1e-9) << i;
  }
  EXPECT_EQ(after.PumpPoints.FlowDisplayUnit, before.PumpPoints.FlowDisplayUnit);
  EXPECT_EQ(after.PumpPoints.HeadDisplayUnit, before.PumpPoints.HeadDisplayUnit);
  EXPECT_EQ(after.BaseDataSpeed_rpm, before.BaseDataSpeed_rpm);
  EXPECT_EQ(after.Speed_rpm, before.Speed_rpm);
  EXPECT_EQ(after.ImpellerDiameter_m, before.ImpellerDiameter_m);
  EXPECT_EQ(after.PumpFileVersionString, "8.16");
}

TEST_F(PumpFileCommandsTest, AnOldFileInMetresOfWaterAsksTheWaterQuestionAndANewerOneDoesNot) {
  TPump pump = MakeFivePointPump();
  // Flag and display unit both say metres of water, and the two files hold the same pump. The
  // version alone, 4.06 or 4.10, then decides whether the question comes.
  pump.PumpPoints.SetHead_Stored_mH2O = true;
  pump.PumpPoints.HeadDisplayUnit = unt_m_H2O;
  StartOn();
  WriteOldPumpFile(pump, "4.06", File("old.cvpm"));
  WriteOldPumpFile(pump, "4.10", File("newer.cvpm"));
  dialogs_.Answers = {File("old.cvpm").string(), File("newer.cvpm").string()};
  prompt_.ExpectContaining(TMsgDlgType::mtConfirmation,
                           "The pump file version is 4.06\r\rThe pump curve was previously stored in m H2O (m Water).",
                           TModalResult::mrYes);
  OpenFromPipePanel([&](TPumpDataForm& dialog) {
    Trigger("LoadStandalonePumpFile1");
    // Yes turns the heads into metres of fluid: the flag is cleared and the display unit follows
    // it.
    EXPECT_FALSE(dialog.WorkingPump().PumpPoints.SetHead_Stored_mH2O);
    EXPECT_EQ(dialog.WorkingPump().PumpPoints.HeadDisplayUnit, unt_m_hd_fluid);
    // Checked between the loads, so the question is known to belong to the 4.06 file and not to
    // the 4.10 one.
    EXPECT_TRUE(prompt_.AllAnswered());
    Trigger("LoadStandalonePumpFile1");  // 4.10: no question
    EXPECT_TRUE(dialog.WorkingPump().PumpPoints.SetHead_Stored_mH2O);
  });
  EXPECT_TRUE(prompt_.AllAnswered());
}

TEST_F(PumpFileCommandsTest, AFileWithoutVersionClearsThePumpWithItsMessage) {
  TPump old = MakeFivePointPump();
  old.Name = "Old pump";
  StartOn();
  // The bare record goes to disk without the marker and version strings that WriteOldPumpFile puts
  // in front.
  ASSERT_TRUE(WriteFileAtomically(File("old.cvpm"), PumpRecordOfVersion(old, "0")));
  dialogs_.Answers = {File("old.cvpm").string()};
  prompt_.ExpectContaining(TMsgDlgType::mtConfirmation,
                           "The pump file does not contain any version information.\r\rIt was created by a copy");
  OpenFromPipePanel([&](TPumpDataForm& dialog) {
    Trigger("LoadStandalonePumpFile1");
    EXPECT_EQ(dialog.WorkingPump().PumpPoints.PointsCount, 0);
    // The name after clearing is left open; it only must not be the one from the file.
    EXPECT_NE(dialog.WorkingPump().Name, "Old pump");
  });
  EXPECT_TRUE(prompt_.AllAnswered());
}

TEST_F(PumpFileCommandsTest, AnUnreadableFileLeavesTheWorkingPumpAsItWas) {
  StartOn();
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // dialog reads it.
  std::ofstream(File("bad.cvpm")) << "not a pump";
  dialogs_.Answers = {File("bad.cvpm").string()};
  prompt_.ExpectContaining(TMsgDlgType::mtConfirmation, kPumpFileLoadError + ("\r" + File("bad.cvpm").string()));
  OpenFromPipePanel([&](TPumpDataForm& dialog) {
    // An edit made before the load shows that a failed load neither swaps the pump nor refills the
    // fields.
    Type("EditPumpName", "Edited");
    Trigger("LoadStandalonePumpFile1");
    EXPECT_EQ(dialog.WorkingPump().PumpPoints.PointsCount, 5);
    EXPECT_EQ(D<QLineEdit>("EditPumpName")->text().toStdString(), "Edited");
  });
  EXPECT_TRUE(prompt_.AllAnswered());
}

class PumpFileNotRead : public PumpFileCommandsTest, public ::testing::WithParamInterface<TFileStandIn> {};

// The tool bar's Load File on something that is no file to read: the message
// keeps its words and names the file and the reason; the working pump and its
// edits stay.
TEST_P(PumpFileNotRead, IsNamedWithTheReasonAndTheWorkingPumpStays) {
  StartOn();
  const fs::path path = File("chosen.cvpm");
  GetParam().Make(path);
  dialogs_.Answers = {path.string()};
  prompt_.Expect(
      TMsgDlgType::mtConfirmation,
      "There was an error loading the pump file.\r\rEither the specified file does not exist or it cannot be "
      "opened.\r\r" +
          path.string() + "\r" + GetParam().Reason);
  OpenFromPipePanel([&](TPumpDataForm& dialog) {
    Type("EditPumpName", "Edited");
    auto* load = D<QToolButton>("ToolButtonLoadPumpFile");
    ASSERT_NE(load, nullptr);
    QTest::mouseClick(load, Qt::LeftButton);
    EXPECT_EQ(dialog.WorkingPump().PumpPoints.PointsCount, 5);
    EXPECT_EQ(D<QLineEdit>("EditPumpName")->text().toStdString(), "Edited");
  });
  EXPECT_TRUE(prompt_.AllAnswered());
}

// The named pipe matters most: on POSIX systems, opening one for reading with no writer blocks, so
// a plain open would hang the test instead of failing it.
INSTANTIATE_TEST_SUITE_P(StandIns, PumpFileNotRead,
                         ::testing::Values(kNamedPipeStandIn, kFolderStandIn, kMissingStandIn), FileStandInName);

TEST_F(PumpFileCommandsTest, ASetFlowRatePumpWithAnEmptyGridSavesAndLoadsBack) {
  TPump pump;
  pump.Name = "Set flow";
  pump.PumpType = TPumpType::PumpFixedFlow;
  // 0.015 m³/s is 15 L/s in the display unit, so the value passes through a unit conversion on its
  // way to the field and back.
  pump.SetFlowRate_m3s = 0.015;
  pump.SetFlowRateDisplayUnit = unt_L_sec;
  StartOn(pump);
  dialogs_.Answers = {File("flow.cvpm").string(), File("flow.cvpm").string()};
  OpenFromPipePanel([&](TPumpDataForm& dialog) {
    Trigger("SaveStandalonePumpFile1");
    ASSERT_TRUE(fs::exists(File("flow.cvpm")));
    Trigger("LoadStandalonePumpFile1");
    EXPECT_EQ(dialog.WorkingPump().PumpType, TPumpType::PumpFixedFlow);
    EXPECT_NEAR(dialog.WorkingPump().SetFlowRate_m3s, 0.015, 1e-12);
    EXPECT_TRUE(D<QRadioButton>("RadioButtonFixedFlow")->isChecked());
  });
  EXPECT_TRUE(prompt_.AllAnswered());
}

TEST_F(PumpFileCommandsTest, TheLibraryCommandsRefuseASetHeadPump) {
  TPump pump;
  pump.PumpType = TPumpType::PumpFixedHead;
  pump.SetFixedHead_FluidHead_m = 10;
  StartOn(pump);
  // Queued twice, once for each of the two commands triggered below.
  prompt_.Expect(TMsgDlgType::mtConfirmation, kSetSpeedMessage);
  prompt_.Expect(TMsgDlgType::mtConfirmation, kSetSpeedMessage);
  OpenFromPipePanel([&](TPumpDataForm& dialog) {
    Trigger("OpenPumpDatabase1");
    Trigger("AddtoPumpDatabase1");
    EXPECT_EQ(dialog.WorkingPump().PumpType, TPumpType::PumpFixedHead);
  });
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_TRUE(panel_.Shown.empty());
}

TEST_F(PumpFileCommandsTest, AddToTheLibrarySavesThePumpThroughTheSaveDialog) {
  StartOn();
  // Must be set before the dialog opens, since the click on the add button brings up the save form
  // that this callback drives.
  saveDrive_ = [&](TPumpManagerSaveForm& save) {
    auto* tree = S<QTreeWidget>("TreeView1");
    tree->setCurrentItem(Node(*tree, {"Sample End Suction"}));
    S<QLineEdit>("EditFilename")->setText("Mine");
    // Queued before the click, because the message appears while SClick is still running.
    prompt_.Expect(TMsgDlgType::mtInformation, "The Pump has been saved to the Pump Database.");
    SClick("BitBtn2");
    EXPECT_FALSE(save.isVisible());
  };
  OpenFromPipePanel([&](TPumpDataForm&) { Click("BitBtnAddPumpToDatabase"); });
  // The chosen tree node becomes the folder, and the typed name "Mine" gets the .cvpm extension
  // added.
  EXPECT_TRUE(fs::exists(Pumps() / "Sample End Suction" / "Mine.cvpm"));
}

}  // namespace
}  // namespace corvane::testing
