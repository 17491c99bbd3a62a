// The pump library's listings pass over the copy a start of the program
// makes of the shipped library before it renames it into place (or that a
// start cut short left): a folder under a temporary name is no library and
// no folder of pumps, whatever it holds.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engineering/file_io.h"
#include "pumps/core/pump_database.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

constexpr double kWaterDensity_kg_m3 = 998.0;

// The number of pumps the library's index holds.
int IndexedPumps(const fs::path& library) {
  TPumpDatabase db;
  int code = 0;
  std::string error;
  std::string message;
  db.IndexBuild(library.string(), kWaterDensity_kg_m3, code, error, message);
  EXPECT_EQ(code, 0) << error;
  return db.pumpCount;
}

TEST(PumpLibrarySeedingCopy, IsNeitherALibraryNorAFolderOfPumps) {
  testing::TTempFolder user;
  const fs::path shipped = fs::path(CORVANE_SOURCE_DATA_DIR) / "Pumps" / "Sample End Suction";
  const fs::path pumps = user.Path() / "Pumps";
  const fs::path library = pumps / "Sample End Suction";
  fs::create_directories(pumps);
  fs::copy(shipped, library, fs::copy_options::recursive);
  const int whole = IndexedPumps(library);
  ASSERT_EQ(whole, 12);

  const std::string copy = TemporaryFileName(static_cast<int>(::getpid()), 0xC0FFEE);
  fs::copy(shipped, pumps / copy, fs::copy_options::recursive);
  fs::copy(shipped / "Two Pole", library / copy, fs::copy_options::recursive);
  EXPECT_EQ(TPumpDatabase::TStringsBuildTopLevelFoldersBasedOnFileSystem(pumps.string()),
            std::vector<std::string>{"Sample End Suction"});
  EXPECT_EQ(IndexedPumps(library), whole);
  const TPumpTreeNode tree = TPumpDatabase::TreeViewBuildFoldersBasedOnFileSystem(pumps.string());
  ASSERT_EQ(tree.Children.size(), 1U);
  EXPECT_EQ(tree.Children[0].Text, "Sample End Suction");
}

}  // namespace
}  // namespace corvane
