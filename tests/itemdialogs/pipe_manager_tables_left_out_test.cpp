// The pipe manager over pipe tables the start-up's reading leaves out: its
// material list is that reading's, naming the tables left out as the
// start-up names them, and a pipe whose own table was left out keeps its
// sizes through Save Pipe when nothing of them changed; no other material is
// put forward for it, and no other material's nominal size is given to a
// bore typed for it.

#include <sys/stat.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engineering/file_io.h"
#include "item_dialog_fixture.h"
#include "itemdialogs/pipe_diameter_data_form.h"
#include "items/item_edits.h"
#include "network/network.h"
#include "support/scripted_prompt.h"
#include "support/stub_dialog_ports.h"
#include "support/temp_folder.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOwnTable = "PE100_ISO4427_SDR11.cvpi";
// The DN/OD 250 size of that table.
constexpr const char* kOwnSizeLine =
    "Polyethylene PE100~|~SDR 11~|~0.000275591~|~250~|~DN/OD 250~|~10\"~|~0.893700800~|~9.842520000~|~10.402260000";

void WriteTableBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The pipe table of the size line's material as the program's own table
// names them: one line per size after the header line.
std::string ExtraTable(int number) {
  const std::string material = "Extra " + std::to_string(1000 + number);
  std::string text = "1.05~|~~|~\r\n";
  for (int size = 1; size <= 13; ++size) {
    text += material + "~|~Class 1~|~0.001811024~|~" + std::to_string(size * 10) + "~|~" + std::to_string(size * 10) +
            " mm~|~" + std::to_string(size) + "\"~|~0.1~|~" + std::to_string(size) + ".5~|~1.5\r\n";
  }
  return text;
}

// Bytes of no text: every byte above 127 over and over, no line break among
// them.
std::string NoTextBytes(std::size_t count) {
  std::string bytes;
  for (std::size_t i = 0; i < count; ++i) bytes.push_back(static_cast<char>(0x80 + i % 0x80));
  return bytes;
}

struct TLeftOutCase {
  const char* Name;
  // Makes the folder's own table of the pipe one the start-up leaves out.
  std::function<void(const fs::path& folder)> LeaveOut;
};

void PrintTo(const TLeftOutCase& c, std::ostream* os) { *os << c.Name; }

// The shipped tables, the start-up's reading of them and a pipe of PE100
// SDR 11, DN/OD 250.
class PipeManagerOverTablesLeftOut : public ::testing::Test {
 protected:
  PipeManagerOverTablesLeftOut() : sizes(kStartUpPipeMaterialSetSize, kStartUpPipeNominalSizeSetSize) {
    fs::copy(fs::path(CORVANE_SOURCE_DATA_DIR) / "PipeTables", folder.Path());
    bool ok = false;
    pipe.LoadDiameterDataFromTextLine(kOwnSizeLine, kOwnTable, ok, "1.05");
    EXPECT_TRUE(ok);
    pipe.Name = "P1";
  }

  // The start-up's reading of the folder.
  void StartUp() {
    TScriptedPrompt startUp;
    startUp.AnswerEverything = true;
    EXPECT_TRUE(sizes.LoadFromPipeDiameterSetData(folder.Path(), nullptr, startUp));
  }
  // The material tables the start-up read, by file name.
  std::vector<std::string> TablesRead() const {
    std::vector<std::string> names;
    for (const fs::path& file : ListFileEntriesSorted(folder.Path(), kPipeTableExtension)) {
      const bool leftOut = std::any_of(sizes.pLeftOutTables().begin(), sizes.pLeftOutTables().end(),
                                       [&](const TLeftOutPipeTable& t) { return t.File == file; });
      if (!leftOut) names.push_back(file.filename().string());
    }
    return names;
  }
  static std::vector<std::string> Listed(const TPipeDiameterDataForm& m) {
    std::vector<std::string> names;
    for (const std::vector<std::string>& row : m.Materials()) names.push_back(row[4]);
    std::sort(names.begin(), names.end());
    return names;
  }
  // The size saved onto the pipe, as the main window takes it.
  void TakeSize(const std::optional<TPipeSizeEdit>& saved) {
    ASSERT_TRUE(saved.has_value());
    ApplyPipeSizeEdit(pipe, *saved);
    TNetwork::SetNominalPipeSize(sizes, pipe);
  }
  std::optional<TPipeSizeEdit> Open(const std::function<void(TPipeDiameterDataForm&)>& drive, bool materialScreen) {
    TPipeDiameterDataForm manager(prompt, formMessage, folder.Path());
    manager.RunModal = [&](QDialog& d) {
      QApplication::setActiveWindow(&d);
      drive(manager);
    };
    return manager.OpenPipeDiameterManager(sizes, pipe, 1, true, materialScreen);
  }

  TTempFolder folder;
  TScriptedPrompt prompt;
  TStubFormMessage formMessage;
  TPipeNominalSizeSet sizes;
  TPipe pipe;
};

class PipeManagerOwnTableLeftOut : public PipeManagerOverTablesLeftOut,
                                   public ::testing::WithParamInterface<TLeftOutCase> {};

TEST_P(PipeManagerOwnTableLeftOut, SavePipeUnchangedKeepsThePipesSizesAndNoOtherMaterialIsPutForward) {
  GetParam().LeaveOut(folder.Path());
  StartUp();
  ASSERT_TRUE(sizes.IsOwnTableLeftOut(pipe.Material, pipe.ScheduleClass));
  const TPipeSizeEdit before = PipeSizeOf(pipe);
  prompt.ExpectContaining(TMsgDlgType::mtWarning,
                          "Material 'Polyethylene PE100/SDR 11' not found in pipe database.\r\rPipe Database will open "
                          "on 'Choose Material' screen.");
  prompt.Expect(TMsgDlgType::mtWarning, LeftOutPipeTablesText(sizes.pLeftOutTables(), sizes.pMaxPipeCount()));
  const std::optional<TPipeSizeEdit> saved = Open(
      [&](TPipeDiameterDataForm& m) {
        EXPECT_TRUE(prompt.AllAnswered());
        ASSERT_FALSE(m.ChoosePipeTypePanel->isHidden());
        // The default table shown in place of the pipe's own is not put
        // forward as its material: Select chooses nothing until a row is
        // picked.
        EXPECT_TRUE(m.FileListStringGrid->selectionModel()->selectedRows().isEmpty());
        EXPECT_EQ(Listed(m), TablesRead());
        QTest::mouseClick(m.ChooseNewPipeMaterialBitBtn, Qt::LeftButton);
        EXPECT_FALSE(m.ChoosePipeTypePanel->isHidden());
        QTest::mouseClick(m.CancelNewPipeMaterialPanelBitBtn, Qt::LeftButton);
        ASSERT_TRUE(m.ChoosePipeTypePanel->isHidden());
        EXPECT_EQ(m.DmPipeNominalSizeEdit->text(), "DN/OD 250");
        QTest::mouseClick(m.CloseWindowBitBtn, Qt::LeftButton);
      },
      false);
  TakeSize(saved);
  EXPECT_EQ(pipe.NominalDiameterMetricString, "DN/OD 250");
  EXPECT_EQ(pipe.NominalDiameterImperialString, "10\"");
  EXPECT_EQ(pipe.NominalDiameterMetric, 250);
  const TPipeSizeEdit after = PipeSizeOf(pipe);
  EXPECT_EQ(std::tie(after.InnerDiameter_m, after.OuterDiameter_m, after.WallThickness_m, after.WeightPerMetre_kg,
                     after.InnerRoughness_m, after.Material, after.ScheduleClass, after.PipeDataFilename),
            std::tie(before.InnerDiameter_m, before.OuterDiameter_m, before.WallThickness_m, before.WeightPerMetre_kg,
                     before.InnerRoughness_m, before.Material, before.ScheduleClass, before.PipeDataFilename));
}

const TLeftOutCase kLeftOut[] = {
    {"Emptied", [](const fs::path& f) { WriteTableBytes(f / kOwnTable, ""); }},
    // 400 tables of 13 sizes read before it fill the set.
    {"ByCapacity",
     [](const fs::path& f) {
       for (int i = 0; i < 400; ++i)
         WriteTableBytes(f / ("Extra_" + std::to_string(1000 + i) + ".cvpi"), ExtraTable(i));
     }},
};

INSTANTIATE_TEST_SUITE_P(Tables, PipeManagerOwnTableLeftOut, ::testing::ValuesIn(kLeftOut),
                         [](const ::testing::TestParamInfo<TLeftOutCase>& info) {
                           return std::string(info.param.Name);
                         });

// A size field of the edit panel typed into before Save Pipe, with the keys,
// over the pipe's own size; the pipe's own table was left out and the
// default table is shown in its place.
struct TTypedSizeCase {
  const char* Name;
  bool Imperial;  // the panel switched to inch before typing
  const char* Field;
  const char* Keys;
  // Save Pipe asks whether the outside diameter is to follow the bore and the
  // wall: Yes.
  bool OutsideDiameterQuestion;
  double Bore_m;  // 0: the pipe's own
  // The nominal size the pipe is saved with: none for a bore typed, which no
  // size of a table read belongs to; its own for the bore it had.
  const char* Metric;
  const char* ImperialText;
  int Nominal_mm;
};

void PrintTo(const std::tuple<TLeftOutCase, TTypedSizeCase>& c, std::ostream* os) {
  *os << std::get<0>(c).Name << std::get<1>(c).Name;
}

class PipeManagerSizeTypedOverOwnTableLeftOut
    : public PipeManagerOverTablesLeftOut,
      public ::testing::WithParamInterface<std::tuple<TLeftOutCase, TTypedSizeCase>> {};

TEST_P(PipeManagerSizeTypedOverOwnTableLeftOut, SavePipeTakesNoNominalSizeOfAnotherMaterial) {
  const auto& [leftOut, typed] = GetParam();
  leftOut.LeaveOut(folder.Path());
  StartUp();
  ASSERT_TRUE(sizes.IsOwnTableLeftOut(pipe.Material, pipe.ScheduleClass));
  prompt.ExpectContaining(TMsgDlgType::mtWarning, "Material 'Polyethylene PE100/SDR 11' not found in pipe database.");
  prompt.Expect(TMsgDlgType::mtWarning, LeftOutPipeTablesText(sizes.pLeftOutTables(), sizes.pMaxPipeCount()));
  if (typed.OutsideDiameterQuestion)
    prompt.ExpectContaining(TMsgDlgType::mtConfirmation, "Outside Diameter does not equate with other data.",
                            TModalResult::mrYes);
  const std::optional<TPipeSizeEdit> saved = Open(
      [&](TPipeDiameterDataForm& m) {
        QTest::mouseClick(m.CancelNewPipeMaterialPanelBitBtn, Qt::LeftButton);
        ASSERT_TRUE(m.ChoosePipeTypePanel->isHidden());
        if (typed.Imperial) QTest::mouseClick(m.ImperialRadioButton, Qt::LeftButton);
        TypeKeysInto(m, typed.Field, typed.Keys);
        QTest::mouseClick(m.CloseWindowBitBtn, Qt::LeftButton);
        EXPECT_TRUE(prompt.AllAnswered());
      },
      false);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->NominalDiameterMetricString, typed.Metric);
  EXPECT_EQ(saved->NominalDiameterImperialString, typed.ImperialText);
  EXPECT_EQ(saved->NominalDiameterMetric, typed.Nominal_mm);
  const double bore = typed.Bore_m > 0 ? typed.Bore_m : pipe.InnerDiameter_m;
  TakeSize(saved);
  EXPECT_NEAR(pipe.InnerDiameter_m, bore, 1e-12);
  EXPECT_EQ(pipe.Material, "Polyethylene PE100");
  EXPECT_EQ(pipe.NominalDiameterMetricString, typed.Metric);
  EXPECT_EQ(pipe.NominalDiameterImperialString, typed.ImperialText);
  EXPECT_EQ(pipe.NominalDiameterMetric, typed.Nominal_mm);
}

// The DN/OD 250 pipe: a bore of 204.6 mm, a wall of 22.7 mm.
const TTypedSizeCase kTypedSizes[] = {
    {"BoreInMillimetres", false, "DmPipeInternalDiameterEdit", "200", true, 0.2, "", "", 0},
    {"BoreInInches", true, "DmPipeInternalDiameterEdit", "7.5", true, 7.5 * 0.0254, "", "", 0},
    {"WallThickness", false, "DmPipeWallThicknessEdit", "20", true, 0, "DN/OD 250", "10\"", 250},
    {"Weight", false, "DmPipeWeightPerMetreEdit", "15", false, 0, "DN/OD 250", "10\"", 250},
};

INSTANTIATE_TEST_SUITE_P(Fields, PipeManagerSizeTypedOverOwnTableLeftOut,
                         ::testing::Combine(::testing::ValuesIn(kLeftOut), ::testing::ValuesIn(kTypedSizes)),
                         [](const ::testing::TestParamInfo<std::tuple<TLeftOutCase, TTypedSizeCase>>& info) {
                           return std::string(std::get<0>(info.param).Name) + std::get<1>(info.param).Name;
                         });

// With its own table read, a bore typed takes the nominal size of its own
// table: the DN/OD 200 size is the first whose bore (163.6 mm) is 160 mm or
// more.
TEST_F(PipeManagerOverTablesLeftOut, WithItsOwnTableReadATypedBoreTakesItsOwnTablesNominalSize) {
  StartUp();
  prompt.ExpectContaining(TMsgDlgType::mtConfirmation, "Outside Diameter does not equate with other data.",
                          TModalResult::mrYes);
  const std::optional<TPipeSizeEdit> saved = Open(
      [&](TPipeDiameterDataForm& m) {
        ASSERT_TRUE(m.ChoosePipeTypePanel->isHidden());
        TypeKeysInto(m, "DmPipeInternalDiameterEdit", "160");
        QTest::mouseClick(m.CloseWindowBitBtn, Qt::LeftButton);
      },
      false);
  TakeSize(saved);
  EXPECT_NEAR(pipe.InnerDiameter_m, 0.16, 1e-9);
  EXPECT_EQ(pipe.NominalDiameterMetricString, "DN/OD 200");
  EXPECT_EQ(pipe.NominalDiameterMetric, 200);
}

// With its own table read, the same clicks keep the pipe's nominal size too.
TEST_F(PipeManagerOverTablesLeftOut, WithItsOwnTableReadSavePipeUnchangedKeepsTheNominalSize) {
  StartUp();
  const std::optional<TPipeSizeEdit> saved = Open(
      [&](TPipeDiameterDataForm& m) {
        ASSERT_TRUE(m.ChoosePipeTypePanel->isHidden());
        QTest::mouseClick(m.CloseWindowBitBtn, Qt::LeftButton);
      },
      false);
  TakeSize(saved);
  EXPECT_EQ(pipe.NominalDiameterMetricString, "DN/OD 250");
}

// Tables that cannot be read are left out of the material list and named
// once, each with its reason, in the start-up's words; every table the
// start-up read is listed, none blank.
TEST_F(PipeManagerOverTablesLeftOut, TheMaterialListIsTheStartUpsReadingAndNamesTheTablesLeftOutOnce) {
  const fs::path empty = folder.Path() / "AAA_Empty.cvpi";
  WriteTableBytes(empty, "");
  const fs::path random = folder.Path() / "AAB_Random.cvpi";
  WriteTableBytes(random, NoTextBytes(2048));
  const fs::path utf16 = folder.Path() / "AAC_Utf16.cvpi";
  std::string wide = "\xFF\xFE";
  for (const char c :
       std::string("1.05~|~~|~\r\nSteel~|~Sch 40~|~0.0018~|~6~|~6 mm~|~1/8\"~|~0.068~|~0.405~|~0.24\r\n"))
    wide += std::string{c, '\0'};
  WriteTableBytes(utf16, wide);
  const fs::path fifo = folder.Path() / "AAD_Fifo.cvpi";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const fs::path loop = folder.Path() / "AAE_Loop.cvpi";
  fs::create_symlink(loop.filename(), loop);
  StartUp();
  ASSERT_EQ(sizes.pLeftOutTables().size(), 5u);
  const std::string leftOut = LeftOutPipeTablesText(sizes.pLeftOutTables(), sizes.pMaxPipeCount());
  for (const auto& [file, reason] :
       {std::pair{empty, std::string(kPipeTableEmpty)}, std::pair{random, std::string(kPipeTableNoHeader)},
        std::pair{utf16, std::string(kPipeTableUtf16)},
        std::pair{fifo, std::string("not a regular file (a named pipe)")},
        std::pair{loop, std::string("Too many levels of symbolic links")}})
    EXPECT_NE(leftOut.find(file.string() + "\r" + reason), std::string::npos) << file;
  prompt.Expect(TMsgDlgType::mtWarning, leftOut);
  Open(
      [&](TPipeDiameterDataForm& m) {
        EXPECT_TRUE(prompt.AllAnswered());
        EXPECT_EQ(Listed(m), TablesRead());
        EXPECT_EQ(m.Materials().size(), 19u);
        for (const std::vector<std::string>& row : m.Materials()) {
          EXPECT_FALSE(row[0].empty()) << row[4];
          EXPECT_FALSE(row[3].empty()) << row[4];
        }
        // The pipe's own material is current.
        ASSERT_GE(m.FileListStringGrid->currentRow(), 0);
        EXPECT_EQ(m.Materials()[static_cast<std::size_t>(m.FileListStringGrid->currentRow())][4], kOwnTable);
        QTest::mouseClick(m.CancelNewPipeMaterialPanelBitBtn, Qt::LeftButton);
        QTest::mouseClick(m.RevertToOriginalBitBtn, Qt::LeftButton);
      },
      true);
}

}  // namespace
}  // namespace corvane::testing
