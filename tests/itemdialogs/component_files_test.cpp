/*
 * Drives the component dialog's file buttons and checks what reaches the disk, the dialog's
 * working copy and the pipe. A test queues the file dialog's answer and the expected prompts
 * before opening the dialog, because the clicks that consume them run inside Open. Saving is
 * judged by the bytes or the component read back afterwards. Loading is judged on the working copy
 * while the dialog is still up, and every run ends in Cancel, so nothing is applied to the pipe.
 */
#include <QTableWidget>
#include <fstream>
#include <iterator>

#include "component_form_fixture.h"
#include "engineering/binary_stream.h"
#include "engineering/file_io.h"
#include "engineering/number_format.h"
#include "itemdialogs/core/component_file_rules.h"
#include "support/temp_folder.h"

namespace corvane::testing {
namespace {

// Binary mode keeps line ends untranslated, so two results compare byte for byte. A file that
// cannot be opened gives an empty vector, not an error.
std::vector<char> Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ComponentFilesTest : public ComponentFormTest {
 protected:
  // A component file written as the given version wrote it.
  std::filesystem::path Write(const std::string& name, TComponentPressure& c, const std::string& version) {
    TBinaryWriter writer;
    c.Save(writer, version, true);
    const std::filesystem::path path = folder_.Path() / name;
    // The stream closes when the function returns, so the file is complete before a caller loads
    // it.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(writer.Bytes().data()),
              static_cast<std::streamsize>(writer.Bytes().size()));
    return path;
  }
  // The check runs between the load and Cancel, since the working copy it inspects belongs to the
  // open dialog.
  void LoadInto(int pipeId, const std::filesystem::path& path, const std::function<void(QDialog&)>& check) {
    fileDialogs_.Answers.push_back(path.string());
    Open(pipeId, [&](QDialog& d) {
      Click(d, "ButtonLoadFile");
      check(d);
      Click(d, "ButtonCancel");
    });
  }

  TTempFolder folder_;
};

TEST_F(ComponentFilesTest, ACurveWithAGapIsNotSaved) {
  Give(single_, TPressureType::ComponentPressureCurve, 30);
  prompt_.ExpectContaining(TMsgDlgType::mtInformation, "cannot contain a blank row between two completed rows");
  prompt_.Expect(TMsgDlgType::mtInformation, kComponentNotValidForSaveMessage);
  Open(single_, [](QDialog& d) {
    auto* grid = Child<QTableWidget>(d, "StringGridPressureCurve");
    // Rows 0, 1 and 3 are complete and row 2 is blank, which makes the gap. The save stops before
    // a file name is asked for, hence the empty request list at the end.
    const char* cells[4][2] = {{"0", "0"}, {"1", "1"}, {"", ""}, {"3", "3"}};
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 2; ++col) grid->item(row, col)->setText(cells[row][col]);
    Click(d, "ButtonSaveFile");
    Click(d, "ButtonCancel");
  });
  EXPECT_TRUE(fileDialogs_.Requests.empty());
}

TEST_F(ComponentFilesTest, SavingWritesTheWorkingCopyWithTheFilter) {
  Give(single_, TPressureType::ComponentPressureKv, 30).Kv = 3;
  const std::filesystem::path path = folder_.Path() / "valve.cvco";
  fileDialogs_.Answers.push_back(path.string());
  Open(single_, [](QDialog& d) {
    // The typed 4.5 goes to the file although OK is not pressed, while the pipe's own component
    // keeps its 3 after Cancel.
    TypeInto(d, "RightEditKv", "4.5");
    Click(d, "ButtonSaveFile");
    Click(d, "ButtonCancel");
  });
  ASSERT_EQ(fileDialogs_.Requests.size(), 1U);
  EXPECT_EQ(fileDialogs_.Requests[0].Filter, "Corvane Component (*.cvco)");
  EXPECT_EQ(fileDialogs_.Requests[0].DefaultExtension, ".cvco");
  TComponentPressure read;
  ASSERT_TRUE(read.LoadFromFile(path, prompt_));
  EXPECT_EQ(read.Kv, 4.5);
  EXPECT_EQ(read.ComponentFileVersionString, "8.16");
  EXPECT_EQ(Component(single_).Kv, 3);
}

TEST_F(ComponentFilesTest, NoToOverwritingLeavesTheFile) {
  const std::filesystem::path path = folder_.WriteFile("old.cvco", "old bytes");
  fileDialogs_.Answers.push_back(path.string());
  prompt_.Expect(TMsgDlgType::mtConfirmation, kComponentFileOverwriteQuestion, TModalResult::mrNo);
  Open(single_, [](QDialog& d) {
    Click(d, "ButtonSaveFile");
    Click(d, "ButtonCancel");
  });
  EXPECT_EQ(Bytes(path), std::vector<char>({'o', 'l', 'd', ' ', 'b', 'y', 't', 'e', 's'}));
}

TEST_F(ComponentFilesTest, AFailedSaveNamesTheFileAndKeepsTheOldOne) {
  const std::filesystem::path path = folder_.WriteFile("old.cvco", "old bytes");
  const std::vector<char> before = Bytes(path);
  fileDialogs_.Answers.push_back(path.string());
  prompt_.Expect(TMsgDlgType::mtConfirmation, kComponentFileOverwriteQuestion, TModalResult::mrYes);
  prompt_.ExpectContaining(TMsgDlgType::mtWarning, path.string());
  // Created after the old file is written and read, so the set-up is done before writes can fail;
  // it stays in force until the test ends.
  const TWriteFailureInjection failure(10);
  Open(single_, [](QDialog& d) {
    Click(d, "ButtonSaveFile");
    Click(d, "ButtonCancel");
  });
  EXPECT_EQ(Bytes(path), before);
}

// The stored 2.5 is not converted on Yes: it still shows as 2.5000, now in m Fluid, and the
// water-head flag is cleared.
TEST_F(ComponentFilesTest, A406FileInWaterHeadsAsksAndYesKeepsTheNumbersAsFluidHead) {
  TComponentPressure old;
  old.PressureType = TPressureType::ComponentPressureFixed;
  old.SetPressureLoss_Stored_mH2O = true;
  old.CurvePoints.LossDisplayUnit = unt_m_hd_fluid;
  old.FixedPressureLoss_mHd = 2.5;
  const auto path = Write("old.cvco", old, "4.06");
  prompt_.Expect(TMsgDlgType::mtConfirmation, ComponentFileHeadsStoredAsWaterQuestion("4.06"), TModalResult::mrYes);
  LoadInto(single_, path, [&](QDialog& d) {
    EXPECT_EQ(Child<QComboBox>(d, "ComboBoxFixedLossUnits")->currentText(), "m Fluid");
    EXPECT_EQ(TextOf(d, "RightEditComponentPressure"), "2.5000");
    EXPECT_FALSE(form_.WorkingCopy().SetPressureLoss_Stored_mH2O);
  });
}

// Unlike the 4.06 case this message offers no choice, and the working copy ends with the
// water-head flag set.
TEST_F(ComponentFilesTest, A410FileInBarAsksForAReview) {
  TComponentPressure old;
  old.CurvePoints.LossDisplayUnit = unt_Bar_G;
  const auto path = Write("old.cvco", old, "4.10");
  prompt_.Expect(TMsgDlgType::mtInformation, ComponentFileReviewMessage("4.10"));
  LoadInto(single_, path, [&](QDialog&) { EXPECT_TRUE(form_.WorkingCopy().SetPressureLoss_Stored_mH2O); });
}

TEST_F(ComponentFilesTest, ACurrentFileLoadsQuietlyAndKeepsItsSymbol) {
  TComponentPressure c;
  c.PressureType = TPressureType::ComponentPressureCv;
  c.Cv = 6;
  c.ImageIndex = 11;
  // If 11 were the default symbol for a Cv component, a load that reset the symbol would pass
  // unnoticed.
  ASSERT_NE(c.GetDefaultImageIndex(), 11);
  const auto path = Write("now.cvco", c, "8.16");
  LoadInto(single_, path, [&](QDialog& d) {
    EXPECT_EQ(form_.WorkingCopy().ImageIndex, 11);
    EXPECT_EQ(form_.WorkingCopy().PressureType, TPressureType::ComponentPressureCv);
    EXPECT_EQ(TextOf(d, "RightEditCv"), "6.0000");
  });
}

TEST_F(ComponentFilesTest, ANameWithoutExtensionOpensItsComponentFile) {
  TComponentPressure c;
  c.PressureType = TPressureType::ComponentPressureKv;
  c.Kv = 7;
  Write("pump valve.cvco", c, "8.16");
  // The file on disk is "pump valve.cvco", but the dialog answers without the extension, so the
  // load has to supply it.
  LoadInto(single_, folder_.Path() / "pump valve", [&](QDialog&) { EXPECT_EQ(form_.WorkingCopy().Kv, 7); });
}

TEST_F(ComponentFilesTest, ATruncatedFileIsNamedAndTheWorkingCopyStays) {
  TComponentPressure c;
  c.Kv = 7;
  const auto full = Write("cut.cvco", c, "8.16");
  std::vector<char> bytes = Bytes(full);
  bytes.resize(bytes.size() / 2);
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // shortened file before the dialog reads it.
  std::ofstream(full, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A Cv type with value 9 differs from the Kv of 7 set for the file, and checking type, value and
  // shown text reveals a partly applied load.
  Give(single_, TPressureType::ComponentPressureCv, 30).Cv = 9;
  prompt_.ExpectContaining(TMsgDlgType::mtWarning, full.string());
  LoadInto(single_, full, [&](QDialog& d) {
    EXPECT_EQ(form_.WorkingCopy().Cv, 9);
    EXPECT_EQ(form_.WorkingCopy().PressureType, TPressureType::ComponentPressureCv);
    EXPECT_EQ(TextOf(d, "RightEditCv"), "9.0000");
  });
}

}  // namespace
}  // namespace corvane::testing
