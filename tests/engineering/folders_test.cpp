/*
 * Resolves the program's data folders, fills the per-user folder from the shipped one, puts back
 * single missing tables, prepares a private work folder and puts time stamps into file names, and
 * checks each result. The seeding tests write small files into temporary shipped and user folders,
 * run TFolders on the two paths and then compare bytes, presence or permission bits on disk.
 * Seeding decides for a whole sub-folder, by whether it holds a file at any depth; restoring
 * decides for a single table. The umask and the clock belong to the whole process, so a test that
 * changes one sets it back afterwards.
 */
#include "engineering/folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>

#include "engineering/errors.h"
#include "engineering/seams.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::TTempFolder;

// The map is captured by value, so the returned function stays usable after the argument is gone.
// A name that is not in the map gives nullopt, while a name set to "" gives an empty string; the
// tests use both, since an empty setting has to be treated like a missing one.
TGetEnvironment Environment(std::map<std::string, std::string> values) {
  return [values](const std::string& name) -> std::optional<std::string> {
    const auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
}

// The permission bits of a file or folder.
mode_t PermissionBits(const fs::path& path) {
  // lstat reads the entry itself and does not follow a symbolic link. The struct starts zeroed, so
  // a failed call returns 0 along with the reported failure.
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  // The mask drops the file type and keeps the set-id and sticky bits with the nine permission
  // bits: 0100644 becomes 0644.
  return info.st_mode & 07777;
}

// A file that cannot be opened reads as an empty string, just as an empty file does. Comparing
// with a non-empty text therefore also proves that the file is there.
std::string FolderFileContents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Folders, TheUserFolderComesFromTheOptionTheEnvironmentOrTheHome) {
  // All the settings are present at once, so the first results show the precedence: the option
  // wins over CORVANE_DATA_DIR, which wins over XDG_DATA_HOME and HOME.
  const auto env = Environment({{"CORVANE_DATA_DIR", "/env/data"},
                                {"XDG_DATA_HOME", "/home/u/.xdg"},
                                {"HOME", "/home/u"},
                                {"CORVANE_SHIPPED_DATA_DIR", "/opt/corvane/data"}});
  EXPECT_EQ(TFolders::Resolve("/option/data", env).UserDataFolder(), "/option/data");
  EXPECT_EQ(TFolders::Resolve("", env).UserDataFolder(), "/env/data");
  EXPECT_EQ(TFolders::Resolve("", env).ShippedDataFolder(), "/opt/corvane/data");
  // The option and CORVANE_DATA_DIR are taken as the data folder itself; below XDG_DATA_HOME, or
  // below .local/share in the home, a "corvane" folder is added.
  EXPECT_EQ(
      TFolders::Resolve("", Environment({{"XDG_DATA_HOME", "/home/u/.xdg"}, {"HOME", "/home/u"}})).UserDataFolder(),
      "/home/u/.xdg/corvane");
  // A relative XDG_DATA_HOME is ignored, as is an empty setting.
  EXPECT_EQ(TFolders::Resolve("", Environment({{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/u"}})).UserDataFolder(),
            "/home/u/.local/share/corvane");
  EXPECT_EQ(TFolders::Resolve("", Environment({{"CORVANE_DATA_DIR", ""}, {"HOME", "/home/u"}})).UserDataFolder(),
            "/home/u/.local/share/corvane");
}

TEST(Folders, ShippedDataDefaultsToTheSourceTreesDataFolder) {
  const TFolders folders = TFolders::Resolve("", Environment({{"HOME", "/home/u"}}));
  // The path in front depends on where the source tree lies, so only the last name and the
  // absolute form are checked.
  EXPECT_EQ(folders.ShippedDataFolder().filename(), "data");
  EXPECT_TRUE(folders.ShippedDataFolder().is_absolute());
}

TEST(Folders, NamedSubFolders) {
  const TFolders folders("/ship", "/user");
  EXPECT_EQ(folders.ShippedFolder(TDataFolder::FittingTables), "/ship/FittingTables");
  EXPECT_EQ(folders.UserFolder(TDataFolder::AutoSaveFiles), "/user/AutoSaveFiles");
  EXPECT_EQ(folders.ShippedFolder(TDataFolder::ExampleSystemsCompressible), "/ship/ExampleSystemsCompressible");
  // DataFolderName gives a C string, so the text has to be compared; EXPECT_EQ would compare
  // pointers.
  EXPECT_STREQ(DataFolderName(TDataFolder::CorvaneSystems), "CorvaneSystems");
  EXPECT_STREQ(DataFolderName(TDataFolder::RecentFiles), "RecentFiles");
}

TEST(Folders, TakesTheDataDirOptionOutOfTheArguments) {
  // The option may be two arguments or one joined with '='. Either way it is taken out of the
  // list, value included, so that only the system file is left for later parsing.
  std::vector<std::string> args = {"system.cvn", "--data-dir", "/d"};
  std::string dir;
  EXPECT_TRUE(TakeDataDirOption(args, dir));
  EXPECT_EQ(dir, "/d");
  EXPECT_EQ(args, std::vector<std::string>{"system.cvn"});
  args = {"--data-dir=/e", "system.cvn"};
  EXPECT_TRUE(TakeDataDirOption(args, dir));
  EXPECT_EQ(dir, "/e");
  EXPECT_EQ(args, std::vector<std::string>{"system.cvn"});
  // As the last argument the option has no value to take, which is reported by the false result.
  args = {"system.cvn", "--data-dir"};
  EXPECT_FALSE(TakeDataDirOption(args, dir));
}

TEST(Folders, SeedingCopiesMissingTablesAndKeepsTheUsersOwn) {
  TTempFolder shipped;
  TTempFolder user;
  shipped.WriteFile("FittingTables/Cvw_Fittings.cvfi", "shipped standard");
  shipped.WriteFile("PipeTables/Steel_ANSI_Sch40.cvpi", "steel");
  shipped.WriteFile("Pumps/Library A/Maker/p1.cvpm", "pump");
  shipped.WriteFile("ExampleSystems/one.cvn", "example");
  // This one file marks the user's FittingTables as in use, so the shipped file of the same name
  // must not overwrite it.
  user.WriteFile("FittingTables/Cvw_Fittings.cvfi", "edited by the user");

  const TFolders folders(shipped.Path(), user.Path());
  std::string error;
  ASSERT_TRUE(folders.SeedUserFolder(&error)) << error;
  EXPECT_EQ(FolderFileContents(user.Path() / "FittingTables/Cvw_Fittings.cvfi"), "edited by the user");
  EXPECT_EQ(FolderFileContents(user.Path() / "PipeTables/Steel_ANSI_Sch40.cvpi"), "steel");
  EXPECT_EQ(FolderFileContents(user.Path() / "Pumps/Library A/Maker/p1.cvpm"), "pump");
  EXPECT_FALSE(fs::exists(user.Path() / "ExampleSystems"));  // read from the shipped folder
  // The shipped folder holds none of these four sub-folders, and they are made for the user all
  // the same.
  for (const TDataFolder f :
       {TDataFolder::AutoSaveFiles, TDataFolder::RecentFiles, TDataFolder::CorvaneSystems, TDataFolder::FluidTables}) {
    EXPECT_TRUE(DirExists(folders.UserFolder(f))) << DataFolderName(f);
  }
  // Seeding again changes nothing.
  ASSERT_TRUE(folders.SeedUserFolder(&error)) << error;
  EXPECT_EQ(FolderFileContents(user.Path() / "FittingTables/Cvw_Fittings.cvfi"), "edited by the user");
}

TEST(Folders, SeedingFillsSubFoldersThatHoldNoFile) {
  TTempFolder shipped;
  TTempFolder user;
  shipped.WriteFile("FittingTables/Cvw_Fittings.cvfi", "fittings");
  shipped.WriteFile("PipeTables/Steel_ANSI_Sch40.cvpi", "steel");
  shipped.WriteFile("Pumps/Library A/Maker/p1.cvpm", "pump");
  // As earlier starts left them: the folders exist, empty or holding only
  // empty folders.
  fs::create_directories(user.Path() / "FittingTables");
  fs::create_directories(user.Path() / "PipeTables");
  // Two levels of folders without a file still count as empty, so the search for a file has to go
  // below the first level.
  fs::create_directories(user.Path() / "Pumps/Library A/Maker");

  const TFolders folders(shipped.Path(), user.Path());
  std::string error;
  ASSERT_TRUE(folders.SeedUserFolder(&error)) << error;
  EXPECT_EQ(FolderFileContents(user.Path() / "FittingTables/Cvw_Fittings.cvfi"), "fittings");
  EXPECT_EQ(FolderFileContents(user.Path() / "PipeTables/Steel_ANSI_Sch40.cvpi"), "steel");
  EXPECT_EQ(FolderFileContents(user.Path() / "Pumps/Library A/Maker/p1.cvpm"), "pump");
}

TEST(Folders, ASubFolderHoldingAFileIsNeverToppedUp) {
  TTempFolder shipped;
  TTempFolder user;
  shipped.WriteFile("PipeTables/Steel_ANSI_Sch40.cvpi", "steel");
  shipped.WriteFile("PipeTables/Copper_ASTM_B88_TypeK.cvpi", "copper");
  shipped.WriteFile("Pumps/Library A/p1.cvpm", "pump");
  // One file of the user's own makes the whole of Pumps theirs, so the shipped "Library A" is not
  // added beside it.
  user.WriteFile("Pumps/Own library/mine.cvpm", "mine");

  const TFolders folders(shipped.Path(), user.Path());
  std::string error;
  ASSERT_TRUE(folders.SeedUserFolder(&error)) << error;
  // PipeTables was missing, so it received both shipped tables. This makes sure the later absence
  // of the copper table comes from the removal below and not from a copy that never happened.
  ASSERT_TRUE(fs::exists(user.Path() / "PipeTables/Copper_ASTM_B88_TypeK.cvpi"));
  EXPECT_FALSE(fs::exists(user.Path() / "Pumps/Library A"));

  // The user removes a standard material; the next start leaves it removed.
  fs::remove(user.Path() / "PipeTables/Copper_ASTM_B88_TypeK.cvpi");
  // The steel table is still there, so PipeTables counts as filled and is passed over.
  ASSERT_TRUE(folders.SeedUserFolder(&error)) << error;
  EXPECT_FALSE(fs::exists(user.Path() / "PipeTables/Copper_ASTM_B88_TypeK.cvpi"));
  EXPECT_EQ(FolderFileContents(user.Path() / "PipeTables/Steel_ANSI_Sch40.cvpi"), "steel");
  EXPECT_FALSE(fs::exists(user.Path() / "Pumps/Library A"));
}

TEST(Folders, AShippedPumpTheUserDeletedStaysDeleted) {
  TTempFolder shipped;
  TTempFolder user;
  shipped.WriteFile("Pumps/Library A/p1.cvpm", "pump 1");
  shipped.WriteFile("Pumps/Library A/Sub/p2.cvpm", "pump 2");
  const TFolders folders(shipped.Path(), user.Path());
  std::string error;
  ASSERT_TRUE(folders.SeedUserFolder(&error)) << error;
  // Sub is now an empty folder, but p1.cvpm still stands elsewhere in Pumps. The decision is made
  // for Pumps as a whole, so the emptied library inside it is not refilled.
  ASSERT_TRUE(fs::remove(user.Path() / "Pumps/Library A/Sub/p2.cvpm"));
  ASSERT_TRUE(folders.SeedUserFolder(&error)) << error;
  EXPECT_FALSE(fs::exists(user.Path() / "Pumps/Library A/Sub/p2.cvpm"));
  EXPECT_EQ(FolderFileContents(user.Path() / "Pumps/Library A/p1.cvpm"), "pump 1");
}

TEST(Folders, AMissingSubFolderArrives) {
  TTempFolder shipped;
  TTempFolder user;
  shipped.WriteFile("FluidTables/Water.cvfl", "water");
  // A file in FittingTables does not stop FluidTables from being filled: each sub-folder is judged
  // by its own contents.
  user.WriteFile("FittingTables/Cvw_Fittings.cvfiu", "user fittings");
  const TFolders folders(shipped.Path(), user.Path());
  std::string error;
  ASSERT_TRUE(folders.SeedUserFolder(&error)) << error;
  EXPECT_EQ(FolderFileContents(user.Path() / "FluidTables/Water.cvfl"), "water");
}

TEST(Folders, EmptyTableFoldersLeftByEarlierStartsReceiveTheShippedTables) {
  TTempFolder user;
  fs::create_directories(user.Path() / "FittingTables");
  fs::create_directories(user.Path() / "PipeTables");
  // The source tree's own data folder is the shipped side here, so the test also fails if one of
  // the two tables compared below is not filled from it.
  const TFolders folders(CORVANE_SOURCE_DATA_DIR, user.Path());
  std::string error;
  ASSERT_TRUE(folders.SeedUserFolder(&error)) << error;
  EXPECT_EQ(FolderFileContents(user.Path() / "FittingTables/Cvw_Fittings.cvfi"),
            FolderFileContents(fs::path(CORVANE_SOURCE_DATA_DIR) / "FittingTables/Cvw_Fittings.cvfi"));
  EXPECT_EQ(FolderFileContents(user.Path() / "PipeTables/Steel_ANSI_Sch40.cvpi"),
            FolderFileContents(fs::path(CORVANE_SOURCE_DATA_DIR) / "PipeTables/Steel_ANSI_Sch40.cvpi"));
}

// A shipped folder holding each kind of table once, and a user folder seeded
// from it.
class RestoringTables : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the seeding can use them. Every test of the
  // fixture starts with a complete user folder and then removes what it needs missing.
  RestoringTables() {
    for (const char* file :
         {"FittingTables/Cvw_Fittings.cvfi", "FluidTables/cvw_Liquids.cvli", "FluidTables/cvw_Gases.cvga",
          "FluidTables/Air.cvngp", "PipeTables/Default_NominalSizes.cvpin", "PipeTables/Steel_ANSI_Sch40.cvpi",
          "Pumps/Library A/p1.cvpm"}) {
      // Each file holds its own path as text, so a table copied to the wrong name would show in
      // the contents.
      shipped.WriteFile(file, std::string("shipped ") + file);
    }
    std::string error;
    // ASSERT_TRUE returns from the function and cannot be used in a constructor, hence
    // EXPECT_TRUE.
    EXPECT_TRUE(folders.SeedUserFolder(&error)) << error;
  }
  fs::path User(const char* file) const { return user.Path() / file; }

  TTempFolder shipped;
  TTempFolder user;
  // Members are initialised in the order they are declared, so this one has to stay below the two
  // folders whose paths it reads.
  const TFolders folders{shipped.Path(), user.Path()};
};

struct RestoredCase {
  const char* file;  // removed from the user's folder
  // Whether RestoreMissingTables is expected to bring the file back and to list it.
  bool restored;
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RestoringATable : public RestoringTables, public ::testing::WithParamInterface<RestoredCase> {};

// The program's own tables come back from the shipped copy, byte for byte;
// tables the user may remove from a list (a pipe material, a gas property
// table, a pump) stay removed.
TEST_P(RestoringATable, BringsBackOnlyTheProgramsOwnTables) {
  const RestoredCase& c = GetParam();
  ASSERT_TRUE(fs::remove(User(c.file)));
  const std::vector<fs::path> restored = folders.RestoreMissingTables();
  if (c.restored) {
    // The list names the table's place in the user's folder, not the shipped file it was copied
    // from.
    EXPECT_EQ(restored, std::vector<fs::path>{User(c.file)});
    EXPECT_EQ(FolderFileContents(User(c.file)), FolderFileContents(shipped.Path() / c.file));
  } else {
    EXPECT_TRUE(restored.empty());
    EXPECT_FALSE(fs::exists(User(c.file)));
  }
  // Nothing is missing a second time.
  EXPECT_TRUE(folders.RestoreMissingTables().empty());
}

// The sub-folder does not decide the outcome: in PipeTables the nominal sizes come back and the
// steel table does not, and in FluidTables the liquids and gases come back and Air.cvngp does not.
INSTANTIATE_TEST_SUITE_P(Tables, RestoringATable,
                         ::testing::Values(RestoredCase{"FittingTables/Cvw_Fittings.cvfi", true},
                                           RestoredCase{"FluidTables/cvw_Liquids.cvli", true},
                                           RestoredCase{"FluidTables/cvw_Gases.cvga", true},
                                           RestoredCase{"PipeTables/Default_NominalSizes.cvpin", true},
                                           RestoredCase{"FluidTables/Air.cvngp", false},
                                           RestoredCase{"PipeTables/Steel_ANSI_Sch40.cvpi", false},
                                           RestoredCase{"Pumps/Library A/p1.cvpm", false}));

TEST_F(RestoringTables, NothingIsMissingInAFreshlySeededFolder) { EXPECT_TRUE(folders.RestoreMissingTables().empty()); }

// The default nominal-size table is any table of its extension: one of the
// user's own under another name counts.
TEST_F(RestoringTables, ADefaultNominalSizeTableOfAnotherNameCounts) {
  ASSERT_TRUE(fs::remove(User("PipeTables/Default_NominalSizes.cvpin")));
  user.WriteFile("PipeTables/Mine.cvpin", "mine");
  EXPECT_TRUE(folders.RestoreMissingTables().empty());
  EXPECT_FALSE(fs::exists(User("PipeTables/Default_NominalSizes.cvpin")));
}

// What stands at a table's name is the user's; a missing user sub-folder is
// read from the shipped folder and not made here; a table that ships with no
// copy cannot come back.
TEST_F(RestoringTables, LeavesWhatIsThereAndWhatCannotBeRestored) {
  ASSERT_TRUE(fs::remove(User("FittingTables/Cvw_Fittings.cvfi")));
  // A folder at the table's name is enough to count as something being there; it need not be a
  // regular file.
  fs::create_directory(User("FittingTables/Cvw_Fittings.cvfi"));
  // The liquids and gases tables go with the folder. SeedUserFolder would fill a missing
  // sub-folder again, whereas RestoreMissingTables leaves it missing and lists neither table.
  fs::remove_all(User("FluidTables"));
  ASSERT_TRUE(fs::remove(User("PipeTables/Default_NominalSizes.cvpin")));
  ASSERT_TRUE(fs::remove(shipped.Path() / "PipeTables/Default_NominalSizes.cvpin"));
  EXPECT_TRUE(folders.RestoreMissingTables().empty());
  EXPECT_TRUE(fs::is_directory(User("FittingTables/Cvw_Fittings.cvfi")));
  EXPECT_FALSE(fs::exists(User("FluidTables")));
  EXPECT_FALSE(fs::exists(User("PipeTables/Default_NominalSizes.cvpin")));
}

TEST(Folders, TheRestoredTableIsToldWithItsPath) {
  // The lines of the message are separated by '\r', and the path stands at the end exactly as it
  // was given.
  EXPECT_EQ(
      TableRestoredMessage("/d/FittingTables/Cvw_Fittings.cvfi"),
      "Database file not found.\r\rThe program's own copy has been restored to:\r/d/FittingTables/Cvw_Fittings.cvfi");
}

struct SeedingMaskCase {
  mode_t umask;
  mode_t file;    // a seeded table
  mode_t folder;  // a seeded folder
};

class SeedingModes : public ::testing::TestWithParam<SeedingMaskCase> {};

// The shipped data of an installed program is read-only (and a shipped file
// may carry any bits); the user's copies are the user's own tables, made as
// a new file of theirs is: 0666 (0777 for a folder) less the umask, as a
// single table restored later is.
TEST_P(SeedingModes, TheCopiesGetTheUsersDefaultMode) {
  const SeedingMaskCase& c = GetParam();
  TTempFolder shipped;
  TTempFolder user;
  const fs::path fittings = shipped.WriteFile("FittingTables/Cvw_Fittings.cvfi", "fittings");
  const fs::path liquids = shipped.WriteFile("FluidTables/cvw_Liquids.cvli", "liquids");
  const fs::path gases = shipped.WriteFile("FluidTables/cvw_Gases.cvga", "gases");
  const fs::path pump = shipped.WriteFile("Pumps/Library A/Maker/p1.cvpm", "pump");
  // Copies that took over the shipped mode would be 0444 and fail the check under every mask
  // below.
  for (const fs::path& file : {fittings, liquids, pump}) ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  // The execute bits here would show up in a copied mode even under the mask 0, where a new file
  // gets 0666.
  ASSERT_EQ(::chmod(gases.c_str(), 0755), 0);
  const std::vector<fs::path> folders = {shipped.Path() / "Pumps/Library A/Maker", shipped.Path() / "Pumps/Library A",
                                         shipped.Path() / "Pumps", shipped.Path() / "FluidTables",
                                         shipped.Path() / "FittingTables"};
  // The mode 0555 allows listing and entering but not writing, so an ordinary user could not put
  // files into a copy made with it.
  for (const fs::path& folder : folders) ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);

  // The mask applies to the whole process. It is in force for the seeding and the single restore,
  // whose results are kept in variables and checked after the old mask is back.
  const mode_t mask = ::umask(c.umask);
  std::string error;
  const bool seeded = TFolders(shipped.Path(), user.Path()).SeedUserFolder(&error);
  // A table restored alone, for comparison.
  ASSERT_TRUE(fs::remove(user.Path() / "FittingTables/Cvw_Fittings.cvfi"));
  const std::vector<fs::path> restored = TFolders(shipped.Path(), user.Path()).RestoreMissingTables();
  ::umask(mask);
  // The folders become writable again because an ordinary user cannot delete entries from a folder
  // without write permission.
  for (const fs::path& folder : folders) ::chmod(folder.c_str(), 0755);
  ASSERT_TRUE(seeded) << error;
  ASSERT_EQ(restored.size(), 1U);

  // The first three files come from the seeding and the last from the single restore, so one
  // expected mode covers both ways of copying.
  for (const char* file : {"FluidTables/cvw_Liquids.cvli", "FluidTables/cvw_Gases.cvga",
                           "Pumps/Library A/Maker/p1.cvpm", "FittingTables/Cvw_Fittings.cvfi"}) {
    EXPECT_EQ(PermissionBits(user.Path() / file), c.file) << file;
  }
  EXPECT_EQ(FolderFileContents(user.Path() / "Pumps/Library A/Maker/p1.cvpm"), "pump");
  for (const char* folder : {"Pumps/Library A/Maker", "Pumps/Library A"}) {
    EXPECT_EQ(PermissionBits(user.Path() / folder), c.folder) << folder;
  }
}

// With the mask 022 a file gets 0666 & ~022 = 0644 and a folder 0777 & ~022 = 0755. The mask 077
// leaves 0600 and 0700, and the mask 0 takes nothing away.
INSTANTIATE_TEST_SUITE_P(Masks, SeedingModes,
                         ::testing::Values(SeedingMaskCase{022, 0644, 0755}, SeedingMaskCase{077, 0600, 0700},
                                           SeedingMaskCase{002, 0664, 0775}, SeedingMaskCase{0, 0666, 0777}));

TEST(Folders, SeedingIntoAFileFails) {
  TTempFolder temp;
  const fs::path file = temp.WriteFile("not-a-folder", "x");
  std::string error;
  // The data folder given is a regular file, so no sub-folder can be made below it. The failure
  // has to come with a message.
  EXPECT_FALSE(TFolders(temp.Path() / "none", file).SeedUserFolder(&error));
  EXPECT_FALSE(error.empty());
}

TEST(Folders, DirExistsFollowsLinksAndIsFalseForFiles) {
  TTempFolder temp;
  const fs::path file = temp.WriteFile("sub/file.txt", "x");
  fs::create_directory_symlink(temp.Path() / "sub", temp.Path() / "link");
  EXPECT_TRUE(DirExists(temp.Path() / "sub"));
  EXPECT_TRUE(DirExists(temp.Path() / "link"));
  EXPECT_FALSE(DirExists(file));
  EXPECT_FALSE(DirExists(temp.Path() / "missing"));
}

TEST(Folders, EnsureFolderExistsCreatesOneLevel) {
  TTempFolder temp;
  bool ok = false;
  EnsureFolderExists(temp.Path() / "new", ok);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(DirExists(temp.Path() / "new"));
  EnsureFolderExists(temp.Path() / "new", ok);
  EXPECT_TRUE(ok);
  // The parent "a" is missing, and only one level is made. `ok` is still true from the call
  // before, so the call itself has to set it to false.
  EnsureFolderExists(temp.Path() / "a" / "b", ok);
  EXPECT_FALSE(ok);
  // A regular file that already has the name does not count as the folder.
  EnsureFolderExists(temp.WriteFile("file", "x"), ok);
  EXPECT_FALSE(ok);
}

// The work folder is the user's own: the runtime folder of the session, else
// the user's cache folder; never a folder every user of the machine shares.
struct WorkFolderCase {
  std::map<std::string, std::string> environment;
  const char* expected;
};

class WorkFolderPath : public ::testing::TestWithParam<WorkFolderCase> {};

TEST_P(WorkFolderPath, IsTheUsersOwn) {
  // Only the returned text is compared, including the '/' at its end.
  EXPECT_EQ(GetCVNTempPathString(Environment(GetParam().environment)), GetParam().expected);
}

// A base that already ends in '/' gets no second one. A relative or empty XDG_RUNTIME_DIR is
// passed over for XDG_CACHE_HOME, a relative XDG_CACHE_HOME is passed over for .cache in the home,
// and TMPDIR has no say even when it is set.
INSTANTIATE_TEST_SUITE_P(
    Table, WorkFolderPath,
    ::testing::Values(
        WorkFolderCase{{{"XDG_RUNTIME_DIR", "/run/user/1000"}, {"HOME", "/home/u"}}, "/run/user/1000/corvane/"},
        WorkFolderCase{{{"XDG_RUNTIME_DIR", "/run/user/1000/"}, {"XDG_CACHE_HOME", "/c"}}, "/run/user/1000/corvane/"},
        WorkFolderCase{{{"XDG_RUNTIME_DIR", "run"}, {"XDG_CACHE_HOME", "/c"}}, "/c/corvane/"},
        WorkFolderCase{{{"XDG_RUNTIME_DIR", ""}, {"XDG_CACHE_HOME", "/home/u/.cc"}}, "/home/u/.cc/corvane/"},
        WorkFolderCase{{{"XDG_CACHE_HOME", "cache"}, {"HOME", "/home/u"}}, "/home/u/.cache/corvane/"},
        WorkFolderCase{{{"HOME", "/home/u"}, {"TMPDIR", "/tmp"}}, "/home/u/.cache/corvane/"}));

TEST(WorkFolder, IsMadeForItsOwnerAloneWithTheFoldersAboveIt) {
  TTempFolder temp;
  // With an empty mask a plain 0777 folder would stay 0777, so the 0700 found below can only come
  // from PrepareWorkFolder itself.
  const mode_t mask = ::umask(0);
  std::string reason;
  const bool made = PrepareWorkFolder(temp.Path() / "cache" / "corvane/", reason, ::geteuid());
  ::umask(mask);
  ASSERT_TRUE(made) << reason;
  EXPECT_EQ(PermissionBits(temp.Path() / "cache" / "corvane"), 0700U);
  EXPECT_EQ(PermissionBits(temp.Path() / "cache"), 0700U);
  // Ready again as it is.
  EXPECT_TRUE(PrepareWorkFolder(temp.Path() / "cache" / "corvane", reason, ::geteuid()));
}

TEST(WorkFolder, AnOpenFolderOfTheUserIsClosedToOthers) {
  TTempFolder temp;
  fs::create_directories(temp.Path() / "corvane");
  // The mode is set explicitly because the one create_directories gives depends on the umask of
  // whoever runs the test.
  ASSERT_EQ(::chmod((temp.Path() / "corvane").c_str(), 0777), 0);
  std::string reason;
  EXPECT_TRUE(PrepareWorkFolder(temp.Path() / "corvane/", reason, ::geteuid())) << reason;
  // A folder that has the right owner but is too open is narrowed to 0700 and used, not refused.
  EXPECT_EQ(PermissionBits(temp.Path() / "corvane"), 0700U);
}

// What another user of the machine may have put at the work folder's name
// before the program ran is refused with a message, and left as it was.
struct RefusedFolderCase {
  // The name also selects what the test puts at the work folder's place: "link", "file" or, for
  // any other name, a folder with the wrong owner.
  const char* name;
  // The end of the expected message, following the folder's path.
  const char* says;
};

// GoogleTest prints the parameter through this operator; without it a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& os, const RefusedFolderCase& c) { return os << c.name; }

class RefusedWorkFolder : public ::testing::TestWithParam<RefusedFolderCase> {};

TEST_P(RefusedWorkFolder, IsRefusedWithAMessage) {
  TTempFolder temp;
  const fs::path folder = temp.Path() / "corvane";
  const fs::path elsewhere = temp.Path() / "elsewhere";
  fs::create_directories(elsewhere);
  // The link's target starts with the open mode 0777, so the last check can tell whether the
  // refused call changed it through the link.
  ASSERT_EQ(::chmod(elsewhere.c_str(), 0777), 0);
  // For the link and the file the owner stays the current user, so they are refused for what they
  // are and not for whose they are.
  unsigned owner = ::geteuid();
  const std::string kind = GetParam().name;
  if (kind == "link") {
    fs::create_directory_symlink(elsewhere, folder);
  } else if (kind == "file") {
    temp.WriteFile("corvane", "x");
  } else {
    fs::create_directories(folder);
    // Another user's folder: as root, really given away; otherwise the
    // folder's owner is not the user the check is asked for.
    if (::geteuid() == 0)
      ASSERT_EQ(::chown(folder.c_str(), 4242, 4242), 0);
    else
      owner = ::geteuid() + 1;
  }
  std::string reason;
  // The path is passed with a '/' at its end, which on POSIX makes a lookup follow a symbolic
  // link. The link must be recognised all the same, and the message names the folder without the
  // slash.
  EXPECT_FALSE(PrepareWorkFolder(folder.string() + "/", reason, owner));
  EXPECT_EQ(reason, "The folder " + folder.string() + GetParam().says);
  EXPECT_EQ(PermissionBits(elsewhere), 0777U);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedWorkFolder,
    ::testing::Values(RefusedFolderCase{"link",
                                        " is a symbolic link; the program writes its work files only into a folder "
                                        "of its own. Remove the link and try again."},
                      RefusedFolderCase{"file", " is not a folder. Remove it and try again."},
                      RefusedFolderCase{"owner",
                                        " belongs to another user; the program writes its work files only into a "
                                        "folder of its own. Remove the folder and try again."}));

TEST(WorkFolder, AFolderThatCannotBeMadeIsSaid) {
  TTempFolder temp;
  const fs::path file = temp.WriteFile("file", "x");
  std::string reason;
  // A regular file stands where the parent folder should be, so the lookup fails with the system's
  // "Not a directory", which the message passes on.
  EXPECT_FALSE(PrepareWorkFolder(file / "corvane", reason, ::geteuid()));
  EXPECT_EQ(reason, "The folder " + (file / "corvane").string() + " cannot be reached: Not a directory.");
}

TEST(Folders, TheTempFolderEndsWithASeparator) {
  std::string path;
  GetTempFolder(path);
  ASSERT_FALSE(path.empty());
  // With the separator in place a file name can be appended to the text directly.
  EXPECT_EQ(path.back(), '/');
  EXPECT_TRUE(DirExists(path));
}

// Returns the same moment on each call, so that the expected stamps can be written out as
// constants.
class FixedClock : public IClock {
 public:
  explicit FixedClock(TLocalDateTime now) : now_(now) {}
  TLocalDateTime Now() const override { return now_; }

 private:
  TLocalDateTime now_;
};

struct StampCase {
  const char* fileName;
  const char* expected;
};

// The quotes keep the case with the empty file name visible in the test output.
std::ostream& operator<<(std::ostream& os, const StampCase& c) { return os << "\"" << c.fileName << "\""; }

class TimeStampedFileNameTest : public ::testing::TestWithParam<StampCase> {};

TEST_P(TimeStampedFileNameTest, PutsTheLocalTimeBeforeTheExtension) {
  // Single digits are padded in the stamp: 3, 3, 14, 5, 9 after the year 2024 become
  // 20240303140509. The last value, 500, does not appear in it.
  const FixedClock clock({2024, 3, 3, 14, 5, 9, 500});
  // The clock is a local object handed over by its address, so it is taken out again before the
  // test ends. EXPECT_EQ lets the test go on to that line even when the names differ.
  SetClock(&clock);
  EXPECT_EQ(TimeStampedFileName(GetParam().fileName), GetParam().expected);
  SetClock(nullptr);
}

// Folders in front of the name are dropped, and the stamp goes before the last dot only, so
// "net.v2.cvn" keeps "net.v2" together. The dot in "dir.d/Report" belongs to the folder and is no
// extension, and an empty name leaves just the underscore and the stamp.
INSTANTIATE_TEST_SUITE_P(Cases, TimeStampedFileNameTest,
                         ::testing::Values(StampCase{"Report.pdf", "Report_20240303140509.pdf"},
                                           StampCase{"/home/u/out/Report.pdf", "Report_20240303140509.pdf"},
                                           StampCase{"Report", "Report_20240303140509"},
                                           StampCase{"net.v2.cvn", "net.v2_20240303140509.cvn"},
                                           StampCase{"dir.d/Report", "Report_20240303140509"},
                                           StampCase{"", "_20240303140509"}));

TEST(TimeStampedFileName, ANameWithANulCharacterIsRefused) {
  // The length 11 counts the NUL character; without it the string would end there and be the
  // harmless name "Re".
  EXPECT_THROW(TimeStampedFileName(std::string("Re\0port.pdf", 11)), EGeneralError);
}

}  // namespace
}  // namespace corvane
