// The program tables read by a process that starts while another fills a new
// data folder (a batch run beside a first start of the window): each table
// folder is read whole, from the data folder once it is there and from the
// shipped data before, never as the part of it copied so far.

#include <gtest/gtest.h>

#include "engineering/folders.h"
#include "network/program_tables.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

const fs::path kShipped = CORVANE_SOURCE_DATA_DIR;

struct TReadDuringSeedingCase {
  const char* Name;
  // Files copied when the tables are read: the fittings table first, then the
  // 20 pipe tables.
  int FilesCopied;
  bool PipeTablesOfTheDataFolder;
};

void PrintTo(const TReadDuringSeedingCase& c, std::ostream* os) { *os << c.Name; }

class ProgramTablesDuringSeeding : public ::testing::TestWithParam<TReadDuringSeedingCase> {};

TEST_P(ProgramTablesDuringSeeding, AreReadWhole) {
  const TReadDuringSeedingCase& c = GetParam();
  TProgramTables shipped;
  std::vector<std::string> problems;
  LoadProgramTables(TFolders(kShipped, kShipped), shipped, problems);
  ASSERT_TRUE(problems.empty());
  ASSERT_EQ(shipped.PipeNominalSizeSet.pMaterialCount(), 19);

  testing::TTempFolder user;
  const TFolders folders(kShipped, user.Path());
  TProgramTables read;
  bool wasRead = false;
  {
    const TSeedingCopyHook reader([&](int copied) {
      if (copied != c.FilesCopied) return;
      LoadProgramTables(folders, read, problems);
      wasRead = true;
    });
    std::string error;
    ASSERT_TRUE(folders.SeedUserFolder(&error)) << error;
  }
  ASSERT_TRUE(wasRead);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(read.PipeTablesFolder, (c.PipeTablesOfTheDataFolder ? user.Path() : kShipped) / "PipeTables");
  EXPECT_EQ(read.PipeNominalSizeSet.pMaterialCount(), shipped.PipeNominalSizeSet.pMaterialCount());
  EXPECT_EQ(read.PipeNominalSizeSet.pPipeCount(), shipped.PipeNominalSizeSet.pPipeCount());
  EXPECT_EQ(read.FittingsCatalogue.pFittingCount(), shipped.FittingsCatalogue.pFittingCount());
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramTablesDuringSeeding,
                         ::testing::Values(TReadDuringSeedingCase{"EightPipeTablesCopied", 9, false},
                                           TReadDuringSeedingCase{"NineteenPipeTablesCopied", 20, false},
                                           TReadDuringSeedingCase{"PumpsBeingCopied", 30, true}),
                         [](const ::testing::TestParamInfo<TReadDuringSeedingCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace corvane
