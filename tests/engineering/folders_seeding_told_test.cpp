// The seeding of the per-user folder tells which of the program's own tables
// it put back into a data folder that was in use: a standard table the user
// deleted from a sub-folder it left empty comes back as a restored table
// does, and is said; a new (or still empty) data folder is filled silently.

#include <gtest/gtest.h>

#include "engineering/folders.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::TTempFolder;

class SeedingTold : public ::testing::Test {
 protected:
  SeedingTold() {
    for (const char* file :
         {"FittingTables/Cvw_Fittings.cvfi", "FluidTables/cvw_Liquids.cvli", "FluidTables/cvw_Gases.cvga",
          "FluidTables/Air.cvngp", "PipeTables/Default_NominalSizes.cvpin", "PipeTables/Steel_ANSI_Sch40.cvpi",
          "Pumps/Library A/p1.cvpm"}) {
      shipped.WriteFile(file, std::string("shipped ") + file);
    }
  }
  std::vector<fs::path> Seed() const {
    std::vector<fs::path> restored = {"not cleared"};
    std::string error;
    EXPECT_TRUE(folders.SeedUserFolder(&error, &restored)) << error;
    return restored;
  }
  fs::path User(const char* file) const { return data / file; }

  TTempFolder shipped;
  TTempFolder user;
  const fs::path data = user.Path() / "corvane";
  const TFolders folders{shipped.Path(), data};
};

TEST_F(SeedingTold, ANewDataFolderIsFilledSilently) {
  EXPECT_TRUE(Seed().empty());
  EXPECT_TRUE(fs::exists(User("FittingTables/Cvw_Fittings.cvfi")));
  EXPECT_TRUE(Seed().empty());
}

TEST_F(SeedingTold, AnEmptyDataFolderIsANewOne) {
  fs::create_directories(data / "FittingTables");
  EXPECT_TRUE(Seed().empty());
  EXPECT_TRUE(fs::exists(User("FittingTables/Cvw_Fittings.cvfi")));
}

// Only the program's own tables are told: the other files of an emptied
// sub-folder (a gas property table, a pipe material, a pump) come back with
// it without a word.
TEST_F(SeedingTold, TheOwnTablesPutBackIntoADataFolderInUseAreTold) {
  Seed();
  user.WriteFile("corvane/RecentFiles/RecentFiles.txt", "0");
  for (const char* folder : {"FittingTables", "FluidTables", "PipeTables", "Pumps"}) fs::remove_all(data / folder);
  fs::create_directories(data / "FittingTables");
  fs::create_directories(data / "FluidTables");
  fs::create_directories(data / "Pumps/Library A");
  EXPECT_EQ(Seed(),
            (std::vector<fs::path>{User("FittingTables/Cvw_Fittings.cvfi"), User("FluidTables/cvw_Liquids.cvli"),
                                   User("FluidTables/cvw_Gases.cvga"), User("PipeTables/Default_NominalSizes.cvpin")}));
  EXPECT_TRUE(fs::exists(User("FluidTables/Air.cvngp")));
  EXPECT_TRUE(fs::exists(User("PipeTables/Steel_ANSI_Sch40.cvpi")));
  EXPECT_TRUE(fs::exists(User("Pumps/Library A/p1.cvpm")));
  EXPECT_TRUE(Seed().empty());
}

}  // namespace
}  // namespace corvane
