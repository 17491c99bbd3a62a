/*
 * Exercises the loading, saving and importing of fluid tables through real files in a temporary
 * folder. Chosen bytes are put on disk, a load, save or import runs on a table, and the checks
 * cover the returned result, the entries in the table and the bytes left on disk. One header
 * object is passed from load to save, so the version read from a file is the one written back. The
 * import tests give a scripted prompt the expected question and its answer, which pins both the
 * wording and what follows from it.
 */
#include "settings/core/fluid_table_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engineering/file_io.h"
#include "settings/core/fluid_texts.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

using testing::TScriptedPrompt;
using testing::TTempFolder;

// Compares raw bytes, so line ends count as content. A failed read marks the test as failed but
// does not stop it, and the comparison by the caller still runs.
std::string FileText(const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes));
  return std::string(bytes.begin(), bytes.end());
}

constexpr const char* kLiquids =
    "1.03~|~~|~\r\n"
    "Water~|~H2O~|~293.150~|~0.000~|~998.206~|~1.002~|~2.339215~|~0\r\n"
    "Oil~|~~|~288.150~|~0.000~|~850.000~|~10.000~|~0.000000~|~0\r\n";

// The header line is not checked against a known version, and both a lone LF and a lone CR end a
// line.
TEST(FluidTableFiles, AnyHeaderIsAcceptedAndKept) {
  TTempFolder folder;
  const auto file = folder.WriteFile(
      "cvw_Liquids.cvli", "whatever version\nWater~|~H2O~|~293.150~|~0.000~|~998.206~|~1.002~|~2.339215~|~0\n");
  TFluidDataSet table(10);
  TFileHeader header;
  EXPECT_TRUE(LoadFluidDataSetFromText(table, file, header).Ok);
  EXPECT_EQ(table.pFluidCount(), 1);
  EXPECT_EQ(header.VersionReference.substr(0, 8), "whatever");
  // A file holding a header and no entries loads without failure. Here the three header fields are
  // filled, so the second one can be seen arriving in Filename.
  const auto other = folder.WriteFile("cvw_Gases.cvga", "9.99~|~name~|~date\r");
  EXPECT_TRUE(LoadFluidDataSetFromText(table, other, header).Ok);
  EXPECT_EQ(header.VersionReference, "9.99");
  EXPECT_EQ(header.Filename, "name");
}

// The extension decides which kind of table is read. With .txt no kind matches, so the two good
// entries in the text stay out of the table while the header is still taken.
TEST(FluidTableFiles, AMissingFileIsSkippedAndAnUnknownExtensionReadsOnlyItsHeader) {
  TTempFolder folder;
  TFluidDataSet table(10);
  TFileHeader header;
  EXPECT_TRUE(LoadFluidDataSetFromText(table, folder.Path() / "cvw_Liquids.cvli", header).Ok);
  const auto file = folder.WriteFile("cvw_Liquids.txt", kLiquids);
  EXPECT_TRUE(LoadFluidDataSetFromText(table, file, header).Ok);
  EXPECT_EQ(table.pFluidCount(), 0);
  EXPECT_EQ(header.VersionReference, "1.03");
}

// The kind passed to the writer selects which entries go into the file, whatever else the table
// holds.
TEST(FluidTableFiles, WritesTheHeaderAndTheLinesOfOneKindAndReadsThemBack) {
  TTempFolder folder;
  const auto file = folder.WriteFile("cvw_Liquids.cvli", kLiquids);
  TFluidDataSet table(10);
  TFileHeader header;
  ASSERT_TRUE(LoadFluidDataSetFromText(table, file, header).Ok);
  const auto copy = folder.Path() / "copy.cvli";
  ASSERT_TRUE(SaveFluidDataSetToText(table, TFluidTableKind::StandardLiquids, copy, header).Ok);
  EXPECT_EQ(FileText(copy), kLiquids);
  const auto users = folder.Path() / "cvw_Liquids.cvliu";
  // Both loaded entries are standard ones, so the user file gets no entry lines, yet it is still
  // created with its header.
  ASSERT_TRUE(SaveFluidDataSetToText(table, TFluidTableKind::UserLiquids, users, header).Ok);
  EXPECT_EQ(FileText(users), "1.03~|~~|~\r\n");
}

TEST(FluidTableFiles, AFailedWriteLeavesTheOldFileAndNamesIt) {
  TTempFolder folder;
  const auto file = folder.WriteFile("cvw_Liquids.cvli", kLiquids);
  TFluidDataSet table(10);
  TFileHeader header;
  ASSERT_TRUE(LoadFluidDataSetFromText(table, file, header).Ok);
  // Makes the table differ from the file. Without this the last check would hold even if the save
  // had gone through, as the same bytes would be written again.
  table.RemoveFluidDataRec(1);
  TFluidFileResult result;
  {
    // Lives only for this block, so it is gone before the file is read back below.
    const TWriteFailureInjection failure(20);
    result = SaveFluidDataSetToText(table, TFluidTableKind::StandardLiquids, file, header);
  }
  EXPECT_FALSE(result.Ok);
  // rfind with position 0 can match only at the start, so this checks the opening of the message
  // and leaves open what follows it.
  EXPECT_EQ(result.Message.rfind("Code -03: Could not save Standard Liquids file.", 0), 0u);
  EXPECT_EQ(result.File, file);
  EXPECT_NE(result.Text().find(file.string()), std::string::npos);
  EXPECT_EQ(FileText(file), kLiquids);
}

// The writer does not create the folder. The code in the message also differs by kind: -03c for
// user gases against -03 for standard liquids.
TEST(FluidTableFiles, AMissingFolderIsAFailedWrite) {
  TTempFolder folder;
  TFluidDataSet table(10);
  TFileHeader header;
  const TFluidFileResult result =
      SaveFluidDataSetToText(table, TFluidTableKind::UserGases, folder.Path() / "gone" / "cvw_Gases.cvgau", header);
  EXPECT_FALSE(result.Ok);
  EXPECT_EQ(result.Message.rfind("Code -03c: Could not save User Gases file.", 0), 0u);
}

// A damaged table does not stop the load: its failure is returned in the list and the entries of
// the other three files stay in the table.
TEST(FluidTableFiles, FirstLoadReadsTheFourFilesInOrderAndReportsADamagedOne) {
  TTempFolder folder;
  folder.WriteFile("cvw_Liquids.cvli", kLiquids);
  folder.WriteFile("cvw_Liquids.cvliu", "1.03~|~~|~\r\nMine~|~~|~300.000~|~0.000~|~900.000~|~2.000~|~1.000000~|~0\r\n");
  folder.WriteFile("cvw_Gases.cvga", "1.03~|~~|~\r\nAir~|~~|~288.150~|~0.000~|~1.225~|~0.018~|~1.402165~|~1\r\n");
  const auto damaged = folder.WriteFile("cvw_Gases.cvgau", "1.03~|~~|~\r\nBad~|~~|~288.150\r\n");
  TFluidDataSet table(10);
  TFileHeader header;
  const std::vector<TFluidFileResult> failures = LoadFluidTables(table, folder.Path(), header);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].Message, "Code -01: Error on line number 2");
  EXPECT_EQ(failures[0].File, damaged);
  EXPECT_TRUE(failures[0].ReadFailure);
  EXPECT_EQ(failures[0].DamagedLine, 2);
  EXPECT_EQ(failures[0].Kind, TFluidTableKind::UserGases);
  EXPECT_EQ(failures[0].Text(), "Code -01: Error on line number 2\r\rThe file " + damaged.string() +
                                    " cannot be changed until line 2 is mended or removed.");
  // Water and Oil come first, then Mine, then Air. Mine at position 3 shows that user liquids are
  // read before standard gases; positions start at 1.
  ASSERT_EQ(table.pFluidCount(), 4);
  EXPECT_EQ(table.GetFluidDataRec(3).Fluid.name, "Mine");
  // Nothing in the line says that this is a user entry; the mark follows from the file it was read
  // from.
  EXPECT_TRUE(table.GetFluidDataRec(3).Is_UserFluidData);
  EXPECT_TRUE(table.GetFluidDataRec(4).Fluid.FluidIsGas);
}

// What stands at a table file's name in place of a readable file.
enum class TTableStandIn { Empty, NamedPipe, LinkLoop, LinkToNothing };

struct TStandInCase {
  TTableStandIn StandIn;
  const char* File;
  TFluidTableKind Kind;
  int EntriesRead;
  const char* Name;
};

// Gives the cases readable names in the test output; they must be unique within the suite.
std::string StandInName(const ::testing::TestParamInfo<TStandInCase>& info) { return info.param.Name; }

class FluidTableStandIn : public ::testing::TestWithParam<TStandInCase> {};

// The first load names a table file that cannot give its entries with the
// reason; an empty one can be written again, nothing being lost, while one
// that cannot be read is kept from changes. The other tables are read.
TEST_P(FluidTableStandIn, IsNamedWithItsReason) {
  const TStandInCase& c = GetParam();
  TTempFolder folder;
  folder.WriteFile("cvw_Liquids.cvli", kLiquids);
  folder.WriteFile("cvw_Gases.cvga", "1.03~|~~|~\r\nAir~|~~|~288.150~|~0.000~|~1.225~|~0.018~|~1.402165~|~1\r\n");
  const std::filesystem::path file = folder.Path() / c.File;
  std::filesystem::remove(file);
  std::string reason;
  switch (c.StandIn) {
    case TTableStandIn::Empty:
      folder.WriteFile(c.File, "");
      break;
    case TTableStandIn::NamedPipe:
      // Nothing writes to this pipe, so a plain blocking open for reading would hang the test
      // instead of failing it.
      ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
      reason = "not a regular file (a named pipe)";
      break;
    case TTableStandIn::LinkLoop:
      // The relative target is resolved from the link's own folder, so the link points to itself.
      std::filesystem::create_symlink(c.File, file);
      reason = "Too many levels of symbolic links";
      break;
    case TTableStandIn::LinkToNothing:
      // The name exists as a link although its target does not. That is reported, unlike a table
      // file that is absent altogether, which is skipped.
      std::filesystem::create_symlink("gone", file);
      reason = "No such file or directory";
      break;
  }
  TFluidDataSet table(10);
  TFileHeader header;
  const std::vector<TFluidFileResult> failures = LoadFluidTables(table, folder.Path(), header);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].File, file);
  EXPECT_EQ(failures[0].Kind, c.Kind);
  if (c.StandIn == TTableStandIn::Empty) {
    EXPECT_FALSE(failures[0].ReadFailure);
    EXPECT_EQ(failures[0].Text(), std::string(kEmptyFluidTableFile) + "\r\r" + file.string());
  } else {
    EXPECT_TRUE(failures[0].ReadFailure);
    EXPECT_EQ(failures[0].Text(), "Cannot open file " + file.string() + ": " + reason + "\r\rThe file " +
                                      file.string() + " cannot be changed until it can be read.");
  }
  // Shows that the tables after the unreadable one were read too, not just those before it.
  EXPECT_EQ(table.pFluidCount(), c.EntriesRead);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FluidTableStandIn,
    ::testing::Values(
        TStandInCase{TTableStandIn::Empty, "cvw_Gases.cvga", TFluidTableKind::StandardGases, 2, "EmptyGases"},
        TStandInCase{TTableStandIn::Empty, "cvw_Liquids.cvli", TFluidTableKind::StandardLiquids, 1, "EmptyLiquids"},
        TStandInCase{TTableStandIn::Empty, "cvw_Gases.cvgau", TFluidTableKind::UserGases, 3, "EmptyUserGases"},
        TStandInCase{TTableStandIn::NamedPipe, "cvw_Gases.cvga", TFluidTableKind::StandardGases, 2, "PipeGases"},
        TStandInCase{TTableStandIn::LinkLoop, "cvw_Gases.cvga", TFluidTableKind::StandardGases, 2, "LoopGases"},
        TStandInCase{TTableStandIn::LinkLoop, "cvw_Liquids.cvliu", TFluidTableKind::UserLiquids, 3, "LoopUserLiquids"},
        TStandInCase{TTableStandIn::LinkToNothing, "cvw_Gases.cvga", TFluidTableKind::StandardGases, 2,
                     "NowhereGases"}),
    StandInName);

// Old lines have nine fields: the eighth is 1 for a gas and the ninth is 1 for a user entry. "Old
// gas" ends in 1, 1 and goes to the user gases; "Standard" ends in 0, 0 and goes to neither user
// file.
constexpr const char* kOldFile =
    "6.39~|~~|~\r\n"
    "Old oil~|~~|~293.15~|~0~|~850~|~10~|~1.5~|~0~|~1\r\n"
    "Old gas~|~~|~293.15~|~0~|~1.2~|~0.02~|~0~|~1~|~1\r\n"
    "Standard~|~~|~293.15~|~0~|~1000~|~1~|~2~|~0~|~0\r\n";

std::string ImportQuestion() {
  return "User defined Fluid data from an old version of Corvane has been found in file: \r\rcvw_Fluids.cvflu\r\r"
         "Import and Save this data to the latest Fluid Database?\r";
}

// The old file is renamed with its bytes unchanged, and the standard liquids file is not touched
// by the import.
TEST(OldFluidsFile, YesImportsWritesTheUserFilesAndRenamesIt) {
  TTempFolder folder;
  folder.WriteFile("cvw_Liquids.cvli", kLiquids);
  folder.WriteFile("cvw_Fluids.cvflu", kOldFile);
  TFluidDataSet table(10);
  TFileHeader header;
  ASSERT_TRUE(LoadFluidTables(table, folder.Path(), header).empty());
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtConfirmation, ImportQuestion(), TModalResult::mrYes);
  EXPECT_TRUE(CheckForAndLoadOldVersionOfFluidFile(table, folder.Path(), header, prompt).empty());
  // Two entries from the liquids table and all three from the old file. The old standard entry
  // joins the table in memory even though no file receives it.
  EXPECT_EQ(table.pFluidCount(), 5);
  // The old values are rewritten in the current form: 293.15 becomes 293.150, 1.5 becomes
  // 1.500000, and the ninth field is dropped. The version is 1.03, not the 6.39 of the old file.
  EXPECT_EQ(FileText(folder.Path() / "cvw_Liquids.cvliu"),
            "1.03~|~~|~\r\nOld oil~|~~|~293.150~|~0.000~|~850.000~|~10.000~|~1.500000~|~0\r\n");
  EXPECT_EQ(FileText(folder.Path() / "cvw_Gases.cvgau"),
            "1.03~|~~|~\r\nOld gas~|~~|~293.150~|~0.000~|~1.200~|~0.020~|~0.000000~|~1\r\n");
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "cvw_Fluids.cvflu"));
  EXPECT_EQ(FileText(folder.Path() / "cvw_Fluids_OLD.cvfluOLD"), kOldFile);
  EXPECT_EQ(FileText(folder.Path() / "cvw_Liquids.cvli"), kLiquids);
}

// After a No the old file keeps its name, so it is still there to be found by a later check.
TEST(OldFluidsFile, NoLeavesEverythingAsItWas) {
  TTempFolder folder;
  folder.WriteFile("cvw_Fluids.cvflu", kOldFile);
  TFluidDataSet table(10);
  TFileHeader header;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtConfirmation, ImportQuestion(), TModalResult::mrNo);
  EXPECT_TRUE(CheckForAndLoadOldVersionOfFluidFile(table, folder.Path(), header, prompt).empty());
  EXPECT_EQ(table.pFluidCount(), 0);
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "cvw_Fluids.cvflu"));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "cvw_Gases.cvgau"));
}

// While a user table did not read whole, the old file is not imported (its
// import would rewrite that table): nothing is asked and nothing changes.
TEST(OldFluidsFile, ADamagedUserTablePutsTheImportOff) {
  TTempFolder folder;
  folder.WriteFile("cvw_Fluids.cvflu", kOldFile);
  const std::string damaged = "1.03~|~~|~\r\nBad~|~~|~hot~|~0~|~1~|~1~|~1~|~0\r\n";
  const auto liquids = folder.WriteFile("cvw_Liquids.cvliu", damaged);
  TFluidDataSet table(10);
  TFileHeader header;
  ASSERT_EQ(LoadFluidTables(table, folder.Path(), header).size(), 1u);
  // No question is scripted, as none is due here.
  TScriptedPrompt prompt;
  // The final false tells the check that the user tables did not read whole; the other import
  // tests leave this argument out.
  EXPECT_TRUE(CheckForAndLoadOldVersionOfFluidFile(table, folder.Path(), header, prompt, false).empty());
  EXPECT_EQ(table.pFluidCount(), 0);
  EXPECT_EQ(FileText(liquids), damaged);
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "cvw_Fluids.cvflu"));
}

}  // namespace
}  // namespace corvane
