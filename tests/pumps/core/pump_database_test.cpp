/*
 * Tests the pump library from files on disk to rows in a results grid. Temporary folders are
 * filled with pump files, links and damaged files; building the index reads them into numbered
 * entries, from which the folder tree and the duty search work. Search tests swap the indexed
 * pumps for ones built in code and replace the head calculation, so the speeds and diameters tried
 * can be observed exactly. An index must be built before it is searched, and a search leaves the
 * pumps in it at changed running data. The last tests use the shipped sample library and check the
 * grid layout.
 */
#include "pumps/core/pump_database.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>

#include "engineering/file_io.h"
#include "engineering/string_grid.h"
#include "items/pump_file.h"
#include "items/pump_test_data.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

using testing::kWaterDensity;
using testing::MakeFivePointPump;
using testing::TTempFolder;
namespace fs = std::filesystem;

// The five-point pump with a speed range of 1000 to 3000 rpm around its
// 1450 rpm base.
TPump RangedPump() {
  TPump pump = MakeFivePointPump();
  pump.PumpSpeedMinRpm = 1000;
  pump.PumpSpeedMaxRpm = 3000;
  pump.BaseDataSpeed_rpm = 1450;
  pump.BaseDataImpellerDiameter_m = 0.25;
  // The curves are calculated last, so that they follow from the base speed and diameter set
  // above.
  pump.calcPumpCurves(kWaterDensity);
  return pump;
}

// A library of pump files written byte for byte as the program writes them.
class TLibrary {
 public:
  TLibrary() : bytes_(PumpFileBytes(pump_, kWaterDensity)) { fs::create_directories(Pumps() / "Lib"); }
  fs::path Pumps() const { return temp_.Path() / "Pumps"; }
  fs::path Lib() const { return Pumps() / "Lib"; }
  // Every file gets the same bytes, so entries can be told apart by path only; each pump read back
  // is named "Test pump".
  void Write(const fs::path& relative) const {
    const fs::path path = Lib() / relative;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
  }
  void Build(TPumpDatabase& db, int& code, std::string& error, std::string& message) const {
    // Clearing first lets a test build again on the same database without keeping the entries of
    // the build before.
    db.IndexClear();
    db.IndexBuild(Lib().string(), kWaterDensity, code, error, message);
  }
  // Builds the index expecting no error; the entries' paths below "Pumps".
  std::vector<std::string> BuildEntries(TPumpDatabase& db) const {
    // Starting at -1 means the 0 expected below must have been written by the build.
    int code = -1;
    std::string error;
    std::string message;
    Build(db, code, error, message);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(error, "");
    std::vector<std::string> entries;
    // Entries are numbered from 1 up to and including pumpCount.
    for (int n = 1; n <= db.pumpCount; ++n) entries.push_back(db.Entry(n).RelativeFilePath);
    return entries;
  }

 private:
  TTempFolder temp_;
  // Must stay declared before bytes_: members are initialised in declaration order, and the
  // constructor makes bytes_ out of this pump.
  TPump pump_ = RangedPump();
  std::vector<std::uint8_t> bytes_;
};

std::string Numbered(const std::string& stem, int n) {
  char name[32];
  // The zero padding makes the order of the names the order of the numbers. Without it "p10" would
  // sort before "p2", and tests that pair files with entry numbers would break.
  std::snprintf(name, sizeof name, "%s%04d.cvpm", stem.c_str(), n);
  return name;
}

// ---- Paths ----

struct TRelativeCase {
  const char* path;
  const char* relative;
};

class RelativePathFromPumpFolder : public ::testing::TestWithParam<TRelativeCase> {};

// With two Pumps folders in the path the last one counts. The name is matched by case, so
// "/opt/pumps/..." comes back whole, as does a path with no such folder.
TEST_P(RelativePathFromPumpFolder, IsThePathBelowTheLastPumpsFolder) {
  EXPECT_EQ(TPumpDatabase::RelativePathFromPumpFolder(GetParam().path), GetParam().relative);
}

INSTANTIATE_TEST_SUITE_P(Cases, RelativePathFromPumpFolder,
                         ::testing::Values(TRelativeCase{"/opt/a/Pumps/Lib/Sub/a.cvpm", "/Lib/Sub/a.cvpm"},
                                           TRelativeCase{"/opt/Pumps/x/Pumps/Lib/a.cvpm", "/Lib/a.cvpm"},
                                           TRelativeCase{"/opt/pumps/Lib/a.cvpm", "/opt/pumps/Lib/a.cvpm"},
                                           TRelativeCase{"/a.cvpm", "/a.cvpm"}));

TEST(PumpDatabase, TheFullPathIsTheLibrarysParentAndTheRelativePath) {
  TPumpDatabase db;
  db.folderPath = "/opt/a/Pumps/Lib";
  // The relative path already begins with the library's own name, so it is joined to the parent
  // "/opt/a/Pumps"; joined to folderPath it would hold "/Lib" twice.
  EXPECT_EQ(db.GetFullPathFromRelativePath("/Lib/Sub/a.cvpm"), "/opt/a/Pumps/Lib/Sub/a.cvpm");
}

// ---- Index ----

TEST(PumpDatabase, ExactlyAThousandFilesAreAllIndexedAndTheLimitIsSaid) {
  TLibrary library;
  for (int n = 0; n < 1000; ++n) library.Write(fs::path("A") / Numbered("p", n));
  TPumpDatabase db;
  int code = -1;
  // A non-empty start value shows that a successful build clears the error text.
  std::string error = "x";
  std::string message;
  library.Build(db, code, error, message);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(error, "");
  EXPECT_EQ(db.pumpCount, 1000);
  // The message appears as soon as the count reaches the limit, even though here no file was left
  // out; hence its "may contain".
  EXPECT_EQ(message, "Maximum Limit of 1000 pumps have been loaded from: \r\r" + library.Lib().string() +
                         "\r\rThis pump library folder may contain additional pumps that have not been loaded. "
                         "\r\rSplit the pump library folder into more top level folders to correct this issue.\r");
}

TEST(PumpDatabase, OfMoreThanAThousandTheFirstInFolderOrderAreIndexed) {
  TLibrary library;
  // Sub-folder B's own files, then its sub-folders', then A's, then the
  // library's own: sorted, each folder before its sub-folders.
  library.Write("own.cvpm");
  for (int n = 0; n < 600; ++n) library.Write(fs::path("B") / Numbered("b", n));
  library.Write(fs::path("B") / "Deep" / "d.cvpm");
  for (int n = 0; n < 399; ++n) library.Write(fs::path("C") / Numbered("c", n));
  // The extension in capitals must be accepted too: this file is expected as entry 1.
  library.Write(fs::path("A") / "a.CVPM");
  TPumpDatabase db;
  int code = 0;
  std::string error;
  std::string message;
  library.Build(db, code, error, message);
  ASSERT_EQ(db.pumpCount, 1000);
  EXPECT_EQ(db.Entry(1).RelativeFilePath, "/Lib/A/a.CVPM");
  EXPECT_EQ(db.Entry(2).RelativeFilePath, "/Lib/B/b0000.cvpm");
  EXPECT_EQ(db.Entry(601).RelativeFilePath, "/Lib/B/b0599.cvpm");
  EXPECT_EQ(db.Entry(602).RelativeFilePath, "/Lib/B/Deep/d.cvpm");
  EXPECT_EQ(db.Entry(602).FolderName, "Deep");
  EXPECT_EQ(db.Entry(603).RelativeFilePath, "/Lib/C/c0000.cvpm");
  // The count is 1 file in A, 600 in B, 1 in B/Deep and 398 of the 399 in C. That leaves out c0398
  // and own.cvpm, since the library's own files come after its sub-folders.
  EXPECT_EQ(db.Entry(1000).Filename, "c0397.cvpm");
  EXPECT_FALSE(message.empty());
}

TEST(PumpDatabase, AFileThreeLevelsDownIsNeitherIndexedNorInTheTree) {
  TLibrary library;
  library.Write("own.cvpm");
  library.Write(fs::path("S") / "s.cvpm");
  library.Write(fs::path("S") / "T" / "t.cvpm");
  // Files are read in the library, its sub-folders and their sub-folders. This one lies a level
  // deeper, and that is no error: code stays 0 and no message is given.
  library.Write(fs::path("S") / "T" / "U" / "u.cvpm");
  TPumpDatabase db;
  int code = 0;
  std::string error;
  std::string message;
  library.Build(db, code, error, message);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(message, "");
  ASSERT_EQ(db.pumpCount, 3);
  EXPECT_EQ(db.Entry(1).RelativeFilePath, "/Lib/S/s.cvpm");
  EXPECT_EQ(db.Entry(2).RelativeFilePath, "/Lib/S/T/t.cvpm");
  EXPECT_EQ(db.Entry(3).RelativeFilePath, "/Lib/own.cvpm");
  EXPECT_EQ(db.Entry(3).Pump->Name, "Test pump");

  const TPumpTreeNode root = db.TreeViewBuildFromIndex();
  EXPECT_EQ(root.Text, "Lib");
  ASSERT_EQ(root.Children.size(), 2U);
  const TPumpTreeNode& s = root.Children[0];
  EXPECT_EQ(s.Text, "S");
  EXPECT_FALSE(s.IsPump());
  ASSERT_EQ(s.Children.size(), 2U);
  EXPECT_EQ(s.Children[0].Text, "s.cvpm");
  // A leaf's EntryNumber is the number to pass to Entry, which is how a choice in the tree leads
  // back to its pump.
  EXPECT_EQ(s.Children[0].EntryNumber, 1);
  EXPECT_EQ(s.Children[1].Text, "T");
  // T holds its one file only: the folder U below it gets no node either.
  ASSERT_EQ(s.Children[1].Children.size(), 1U);
  EXPECT_EQ(s.Children[1].Children[0].Text, "t.cvpm");
  EXPECT_EQ(root.Children[1].Text, "own.cvpm");
  EXPECT_TRUE(root.Children[1].IsPump());
  EXPECT_EQ(root.Children[1].EntryNumber, 3);
}

// The file lies in Lib/Lib, yet the tree shows no second "Lib" node, because a folder of the
// library's name is taken for the root itself.
TEST(PumpDatabase, ASubFolderNamedAsTheLibraryHangsItsFilesUnderTheRoot) {
  TLibrary library;
  library.Write(fs::path("Lib") / "x.cvpm");
  TPumpDatabase db;
  int code = 0;
  std::string error;
  std::string message;
  library.Build(db, code, error, message);
  ASSERT_EQ(db.pumpCount, 1);
  const TPumpTreeNode root = db.TreeViewBuildFromIndex();
  ASSERT_EQ(root.Children.size(), 1U);
  EXPECT_EQ(root.Children[0].Text, "x.cvpm");
}

// One file with the pump extension that is no pump costs its own entry only:
// it is named with the reason, and the files after it are indexed.
TEST(PumpDatabase, AFileThatIsNoPumpIsLeftOutAndNamedAndTheRestIndexed) {
  TLibrary library;
  library.Write(fs::path("A") / "a.cvpm");
  fs::create_directories(library.Lib() / "B");
  std::ofstream(library.Lib() / "B" / "x.cvpm") << "not a pump";
  library.Write(fs::path("C") / "c.cvpm");
  TPumpDatabase db;
  int code = 0;
  std::string error;
  // The build writes to the message only when it has something to say, so the text a caller passes
  // in survives. Skipped files are reported through SkippedFiles, not through code, error or
  // message.
  std::string message = "kept";
  library.Build(db, code, error, message);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(error, "");
  EXPECT_EQ(message, "kept");
  ASSERT_EQ(db.pumpCount, 2);
  EXPECT_EQ(db.Entry(1).Filename, "a.cvpm");
  EXPECT_EQ(db.Entry(2).Filename, "c.cvpm");
  EXPECT_EQ(db.Entry(2).Pump->Name, "Test pump");
  ASSERT_EQ(db.SkippedFiles.size(), 1U);
  EXPECT_EQ(db.SkippedFiles[0].Path, (library.Lib() / "B" / "x.cvpm").string());
  EXPECT_EQ(SkippedPumpFilesText(db.SkippedFiles),
            "This pump file cannot be read and is left out of the pump library:\r\r" + db.SkippedFiles[0].Path +
                "\rThe file is cut short or damaged, or it is not a pump file this version of Corvane reads.");
  // The list belongs to the index and goes with it, so a later build does not report files of an
  // earlier one.
  db.IndexClear();
  EXPECT_TRUE(db.SkippedFiles.empty());
}

// A file larger than any pump file is refused before a byte of it is read.
TEST(PumpDatabase, AFileLargerThanFourMegabytesIsRefusedUnread) {
  TLibrary library;
  library.Write(fs::path("A") / "a.cvpm");
  const fs::path big = library.Lib() / "A" / "big.cvpm";
  {
    // Writing one byte at the offset of the limit makes a file exactly one byte too large without
    // writing its contents. The inner block closes the stream, so the size is final before it is
    // checked.
    std::ofstream out(big, std::ios::binary);
    out.seekp(static_cast<std::streamoff>(kMaxPumpFileBytes));
    out.put('\0');
  }
  ASSERT_EQ(fs::file_size(big), kMaxPumpFileBytes + 1);
  TPumpDatabase db;
  int code = 0;
  std::string error;
  std::string message;
  // The counter runs on over the whole program, so only the difference matters. The 100000 leaves
  // room for reading a.cvpm but not for the 4 MB file.
  const std::uint64_t before = FileBytesReadSoFar();
  library.Build(db, code, error, message);
  EXPECT_LT(FileBytesReadSoFar() - before, 100000U);
  EXPECT_EQ(code, 0);
  ASSERT_EQ(db.pumpCount, 1);
  EXPECT_EQ(db.Entry(1).Filename, "a.cvpm");
  ASSERT_EQ(db.SkippedFiles.size(), 1U);
  EXPECT_EQ(db.SkippedFiles[0].Path, big.string());
  EXPECT_EQ(db.SkippedFiles[0].Reason, "The file is larger than 4 MB, more than any pump file holds.");
}

TEST(PumpDatabase, ManyFilesLeftOutAreNamedUpToTenAndCounted) {
  std::vector<TSkippedPumpFile> files;
  // Twelve files give ten named ones and "2 more". The list is built by hand, as the text depends
  // on nothing on disk.
  for (int i = 1; i <= 12; ++i) files.push_back({"/p/" + std::to_string(i) + ".cvpm", "Damaged."});
  std::string expected = "These pump files cannot be read and are left out of the pump library:";
  for (int i = 1; i <= 10; ++i) expected += "\r\r/p/" + std::to_string(i) + ".cvpm\rDamaged.";
  expected += "\r\r... and 2 more.";
  EXPECT_EQ(SkippedPumpFilesText(files), expected);
}

// An entry with the pump extension that is no regular file is named with
// the reason its reading gives, as a damaged file is; the rest is indexed.
struct TSpecialPumpEntry {
  // The name also decides which kind of entry the test creates; the reason is the text expected
  // after the path.
  const char* name;
  const char* reason;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const TSpecialPumpEntry& c, std::ostream* os) { *os << c.name; }

class PumpDatabaseSpecialEntry : public ::testing::TestWithParam<TSpecialPumpEntry> {};

TEST_P(PumpDatabaseSpecialEntry, IsNamedWithItsReason) {
  TLibrary library;
  library.Write(fs::path("A") / "a.cvpm");
  library.Write("own.cvpm");
  const fs::path special = library.Lib() / "A" / GetParam().name;
  const std::string kind = GetParam().name;
  if (kind == "fifo.cvpm") {
    // A blocking open of a named pipe for reading waits for a writer, and none exists here. The
    // build has to refuse the entry without such a wait, or this test would hang.
    ASSERT_EQ(::mkfifo(special.c_str(), 0644), 0);
  } else if (kind == "loop.cvpm") {
    // The link points to its own name, so resolving it cannot end; the branch below links to a
    // name that does not exist.
    fs::create_symlink("loop.cvpm", special);
  } else {
    fs::create_symlink("none.cvpm", special);
  }
  TPumpDatabase db;
  EXPECT_EQ(library.BuildEntries(db), (std::vector<std::string>{"/Lib/A/a.cvpm", "/Lib/own.cvpm"}));
  ASSERT_EQ(db.SkippedFiles.size(), 1U);
  EXPECT_EQ(db.SkippedFiles[0].Path, special.string());
  EXPECT_EQ(db.SkippedFiles[0].Reason, "Cannot open file " + special.string() + ": " + GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Entries, PumpDatabaseSpecialEntry,
                         ::testing::Values(TSpecialPumpEntry{"fifo.cvpm", "not a regular file (a named pipe)"},
                                           TSpecialPumpEntry{"loop.cvpm", "Too many levels of symbolic links"},
                                           TSpecialPumpEntry{"nowhere.cvpm", "No such file or directory"}));

// Folder links inside a library: where the link stands (below the library),
// where it leads (relative to the link's folder).
struct TFolderLinkCase {
  const char* link;
  const char* target;
};

void PrintTo(const TFolderLinkCase& c, std::ostream* os) { *os << c.link << " -> " << c.target; }

class PumpDatabaseFolderLink : public ::testing::TestWithParam<TFolderLinkCase> {};

// However the links lead back to folders already read, to the library or
// above it, each real file is indexed, shown and named once, and another
// library beside it is not drawn in.
TEST_P(PumpDatabaseFolderLink, ListsEachFileOnce) {
  TLibrary library;
  library.Write("own.cvpm");
  library.Write(fs::path("S") / "s.cvpm");
  library.Write(fs::path("S") / "T" / "t.cvpm");
  std::ofstream(library.Lib() / "S" / "bad.cvpm") << "not a pump";
  fs::create_directories(library.Pumps() / "Other");
  // This file and the loose one are bait: a build that followed a link up into Pumps would try to
  // read them, and they would show up in SkippedFiles beside bad.cvpm.
  std::ofstream(library.Pumps() / "Other" / "o.cvpm") << "not a pump";
  std::ofstream(library.Pumps() / "loose.cvpm") << "not a pump";
  fs::create_directory_symlink(GetParam().target, library.Lib() / GetParam().link);
  TPumpDatabase db;
  EXPECT_EQ(library.BuildEntries(db), (std::vector<std::string>{"/Lib/S/s.cvpm", "/Lib/S/T/t.cvpm", "/Lib/own.cvpm"}));
  ASSERT_EQ(db.SkippedFiles.size(), 1U);
  EXPECT_EQ(db.SkippedFiles[0].Path, (library.Lib() / "S" / "bad.cvpm").string());
  const TPumpTreeNode root = db.TreeViewBuildFromIndex();
  // The link itself adds no node, whether it leads upwards or to a folder that is already shown.
  ASSERT_EQ(root.Children.size(), 2U);
  EXPECT_EQ(root.Children[0].Text, "S");
  EXPECT_EQ(root.Children[1].Text, "own.cvpm");
}

// The targets cover three situations: ".." from the library and the longer ones from S and S/T
// reach Pumps, "." and ".." from S reach the library itself, and U and V repeat a folder inside
// it.
INSTANTIATE_TEST_SUITE_P(Links, PumpDatabaseFolderLink,
                         ::testing::Values(TFolderLinkCase{"up", ".."}, TFolderLinkCase{"self", "."},
                                           TFolderLinkCase{"S/up", "../.."}, TFolderLinkCase{"S/lib", ".."},
                                           TFolderLinkCase{"U", "S"}, TFolderLinkCase{"V", "S/T"},
                                           TFolderLinkCase{"S/T/up", "../../.."}));

TEST(PumpDatabase, TheFileSystemTreeShowsTheLibrariesAndTheirOwnFiles) {
  TLibrary library;
  library.Write("b.cvpm");
  library.Write("a.cvpm");
  library.Write(fs::path("Sub") / "s.cvpm");
  fs::create_directories(library.Pumps() / "Empty");
  std::ofstream(library.Pumps() / "loose.cvpm") << "x";
  // This tree comes from the folders alone, without an index. It leaves out sub-folders such as
  // Sub and files lying beside the libraries, but keeps a library that is empty.
  const TPumpTreeNode root = TPumpDatabase::TreeViewBuildFoldersBasedOnFileSystem(library.Pumps().string());
  EXPECT_EQ(root.Text, "Pumps");
  ASSERT_EQ(root.Children.size(), 2U);
  EXPECT_EQ(root.Children[0].Text, "Empty");
  EXPECT_TRUE(root.Children[0].Children.empty());
  EXPECT_EQ(root.Children[1].Text, "Lib");
  ASSERT_EQ(root.Children[1].Children.size(), 2U);
  EXPECT_EQ(root.Children[1].Children[0].Text, "a.cvpm");
  EXPECT_EQ(root.Children[1].Children[1].Text, "b.cvpm");
  EXPECT_EQ(TPumpDatabase::TStringsBuildTopLevelFoldersBasedOnFileSystem(library.Pumps().string()),
            (std::vector<std::string>{"Empty", "Lib"}));
}

// ---- Duty search ----

// An index of given pumps, as if read from files.
class DutySearch : public ::testing::Test {
 protected:
  void Add(const TPump& pump) {
    TLibrary& library = *library_;
    // The file only makes room for an entry. Numbered names keep the index in the order of the Add
    // calls, which Index relies on when it pairs entries with pumps_.
    library.Write(Numbered("p", count_++));
    pumps_.push_back(pump);
  }
  // Indexes the files, then puts the given pumps in place of what was read.
  void Index() {
    int code = 0;
    std::string error;
    std::string message;
    library_->Build(db, code, error, message);
    ASSERT_EQ(db.pumpCount, static_cast<int>(pumps_.size()));
    // Entries count from 1 and the vector from 0. This has to run after the last Add and before
    // the first search.
    for (int n = 1; n <= db.pumpCount; ++n) db.Entry(n).Pump->CopyPump(pumps_[static_cast<std::size_t>(n - 1)]);
  }
  int Search(TPumpSearchMethod method, const TPumpSearchInput& input) {
    // Rows 0 and 1 are for headings. The search moves the row on by one per hit, so a result of 2
    // means no pump and 3 means one.
    int row = 2;
    db.IndexFindMatchingPumpsAddToStringGrid(method, input, grid, row);
    return row;
  }
  // Records the running speed and diameter of every head evaluation and
  // answers with `head`.
  void Answer(std::function<double(const TPump&)> head) {
    // The speeds are added to the same list by every search of a test and are not cleared between
    // them.
    db.HeadEvaluator = [this, head](const TPump& p, double, double) {
      speeds.push_back(p.Speed_rpm);
      return head(p);
    };
  }

  // Every speed's first evaluation (the largest impeller) lies above the
  // duty head of 40 m and its second (the start diameter) on it.
  void AcceptAtStart() {
    // std::function may copy the lambda, so the counter is shared between the copies. The
    // alternation fits only while each evaluated speed makes exactly two evaluations; a third
    // would shift the answers of all later speeds.
    auto calls = std::make_shared<int>(0);
    Answer([calls](const TPump&) { return (*calls)++ % 2 == 0 ? 100.0 : 40.0; });
  }

  std::unique_ptr<TLibrary> library_ = std::make_unique<TLibrary>();
  std::vector<TPump> pumps_;
  int count_ = 0;
  TPumpDatabase db;
  TStringGrid grid;
  std::vector<int> speeds;
};

TPumpSearchInput Duty(double flow_m3s, double head_m, int minRpm, int maxRpm, double missPercent = 5) {
  TPumpSearchInput input;
  // The search takes a mass flow, so the volume flow is multiplied by the density. The default
  // tolerance of 5 % on a head of 40 m allows 2 m: 41 m is accepted, 43 m is not.
  input.Flow_kgs = flow_m3s * kWaterDensity;
  input.FlowUnit = unt_m3_hour;
  input.Head_mHd = head_m;
  input.HeadUnit = unt_m_hd_fluid;
  input.ImpellerDiameterUnit = unt_mm;
  input.SpeedMinRpm = minRpm;
  input.SpeedMaxRpm = maxRpm;
  input.FluidDensity_kgs_m3 = kWaterDensity;
  input.AllowedPercentHeadMiss = missPercent;
  return input;
}

// Merges neighbouring repeats only and keeps the order, so a speed that was taken up again later
// would appear twice.
std::vector<int> Distinct(const std::vector<int>& speeds) {
  std::vector<int> out;
  for (int s : speeds) {
    if (out.empty() || out.back() != s) out.push_back(s);
  }
  return out;
}

TEST_F(DutySearch, FastestSpeedFrom3605Tries3605Then3590) {
  TPump pump = RangedPump();
  // Raised above 3605 so that the range of the duty, not that of the pump, sets the first speed.
  pump.PumpSpeedMaxRpm = 4000;
  Add(pump);
  Index();
  Answer([](const TPump&) { return 0.0; });  // never reaches the duty head
  Search(TPumpSearchMethod::FastestSpeed, Duty(0.02, 40, 3570, 3605));
  // The search runs downwards and ends on the lower limit. After the odd start it goes on at 3590,
  // not 3600, and then in steps of 10.
  EXPECT_EQ(Distinct(speeds), (std::vector<int>{3605, 3590, 3580, 3570}));
}

TEST_F(DutySearch, LargestImpellerFrom1795Tries1795Then1800And1810) {
  Add(RangedPump());
  Index();
  Answer([](const TPump&) { return 0.0; });
  Search(TPumpSearchMethod::LargestImpeller, Duty(0.02, 40, 1795, 1815));
  // This method runs upwards: from 1795 to the next multiple of 10, then by 10. The following
  // speed, 1820, would pass the limit of 1815.
  EXPECT_EQ(Distinct(speeds), (std::vector<int>{1795, 1800, 1810}));
}

TEST_F(DutySearch, AtMost22HeadEvaluationsPerSpeed) {
  Add(RangedPump());
  Index();
  Answer([](const TPump&) { return 1000.0; });  // always above the band
  const int row = Search(TPumpSearchMethod::BestEfficiency, Duty(0.02, 40, 1450, 1460));
  EXPECT_EQ(row, 2);
  // Two speeds, 1450 and 1460, take 22 evaluations each. The head stays above the band, so no
  // early hit shortens the count, which makes this the upper limit.
  EXPECT_EQ(speeds.size(), 44U);
}

TEST_F(DutySearch, ToleranceZeroAcceptsOnlyAnExactHead) {
  Add(RangedPump());
  Index();
  // The head is the duty head only at 240 mm, a hair above it elsewhere.
  auto near240 = [](const TPump& p) { return std::fabs(p.ImpellerDiameter_m - 0.240) < 1e-9; };
  // The negation counts as 0 or 1, so the excess of 1e-9 m vanishes at 240 mm only. No row is
  // expected, as the halving does not land on that diameter, and at zero tolerance even so small
  // an excess is refused.
  Answer([near240](const TPump& p) { return p.ImpellerDiameter_m >= 0.27 - 1e-9 ? 100.0 : 40.0 + 1e-9 * !near240(p); });
  EXPECT_EQ(Search(TPumpSearchMethod::LargestImpeller, Duty(0.02, 40, 1450, 1450, 0)), 2);
  Answer([](const TPump& p) { return p.ImpellerDiameter_m >= 0.27 - 1e-9 ? 100.0 : 40.0 + 1e-9; });
  // A tolerance of 0.1 % of 40 m is 0.04 m, far more than the excess, so the same kind of head now
  // passes.
  EXPECT_EQ(Search(TPumpSearchMethod::LargestImpeller, Duty(0.02, 40, 1450, 1450, 0.1)), 3);
  Answer([](const TPump& p) { return p.ImpellerDiameter_m >= 0.27 - 1e-9 ? 100.0 : 40.0; });
  EXPECT_EQ(Search(TPumpSearchMethod::LargestImpeller, Duty(0.02, 40, 1450, 1450, 0)), 3);
}

TEST_F(DutySearch, APumpWhoseBaseSpeedLiesOutsideItsRangeGetsNoRow) {
  TPump outside = RangedPump();
  // The base speed of 1450 rpm now lies below the pump's minimum, which rules the pump out
  // although the duty allows speeds that it could run at.
  outside.PumpSpeedMinRpm = 1500;
  Add(outside);
  Add(RangedPump());
  Index();
  int row = 2;
  db.IndexFindMatchingPumpsAddToStringGrid(TPumpSearchMethod::FastestSpeed, Duty(0.02, 40, 1000, 3000), grid, row);
  ASSERT_EQ(row, 3);
  // Column 0 holds the entry number, so the pump left out still uses up number 1.
  EXPECT_EQ(grid.Cells(0, 2), "2");
}

TEST_F(DutySearch, AFlowBeyondTheLastPointFailsThatSpeedWhileAFasterOneQualifies) {
  Add(RangedPump());
  Index();
  AcceptAtStart();
  const double flow = 0.032;
  // This method tries the slowest speed first, so the speed it finds is the lowest one whose curve
  // reaches the duty flow.
  ASSERT_EQ(Search(TPumpSearchMethod::LargestImpeller, Duty(flow, 40, 1000, 3000)), 3);
  const int speed = std::stoi(grid.Cells(3, 2));
  EXPECT_GT(speed, 1000);
  // The curve of the speed before reaches no further than the duty flow.
  TPump slower = *db.Entry(1).Pump;
  bool valid = false;
  slower.UpdateRunningDataForSpeedAndImpellerDiameter2(speed - 10, 0.27, kWaterDensity, valid);
  EXPECT_LT(slower.PumpPoints.Points[slower.PumpPoints.PointsCount].Flow_m3s, flow);
  const TPump& found = *db.Entry(1).Pump;
  EXPECT_GE(found.PumpPoints.Points[found.PumpPoints.PointsCount].Flow_m3s, flow);
}

TEST_F(DutySearch, LeftOfTheBestEfficiencyFailsAtItsFlowAndRightPasses) {
  Add(RangedPump());
  Index();
  AcceptAtStart();
  // The running curve the search leaves gives the best-efficiency flow.
  TPumpSearchInput input = Duty(0.02, 40, 1450, 1450);
  // Besides its row, this search serves to leave the entry at its running data for 1450 rpm, from
  // which the best-efficiency flow is read next.
  ASSERT_EQ(Search(TPumpSearchMethod::LargestImpeller, input), 3);
  const double bep_kgs = TPumpDatabase::BestEfficiencyFlow_kgs(*db.Entry(1).Pump);
  ASSERT_GT(bep_kgs, 0);
  input.Flow_kgs = bep_kgs;
  input.FlowPreference = TFlowPreference::FlowLeftOfBEP;
  // The duty flow now equals the best-efficiency flow exactly. The left side excludes that point
  // and the right side includes it, so a flow on the boundary belongs to one side only.
  EXPECT_EQ(Search(TPumpSearchMethod::LargestImpeller, input), 2);
  input.FlowPreference = TFlowPreference::FlowRightOfBEP;
  EXPECT_EQ(Search(TPumpSearchMethod::LargestImpeller, input), 3);
  input.FlowPreference = TFlowPreference::FlowNoPreference;
  EXPECT_EQ(Search(TPumpSearchMethod::LargestImpeller, input), 3);
}

TEST_F(DutySearch, AnEmptyIndexReturnsTheStartRowUnchanged) {
  // A start of 7 instead of the usual 2 shows that the row is handed back as given, not reset.
  int row = 7;
  db.IndexFindMatchingPumpsAddToStringGrid(TPumpSearchMethod::BestEfficiency, Duty(0.02, 40, 0, 3600), grid, row);
  EXPECT_EQ(row, 7);
  EXPECT_EQ(grid.RowCount(), 0);
}

TEST_F(DutySearch, ZeroEfficienciesGiveABestEfficiencyFlowOfZeroAndTheFastestSpeedOnATie) {
  TPump flat = RangedPump();
  for (int i = 1; i <= flat.PumpPoints.PointsCount; ++i) flat.PumpPoints.Points[i].EfficiencyPercent = 0;
  // Recalculating for another speed starts from the base data, so the zeros must be copied there
  // as well; otherwise the old efficiencies would come back.
  flat.CopyBaseDataFromRunningData();
  flat.calcPumpCurves(kWaterDensity);
  EXPECT_EQ(TPumpDatabase::BestEfficiencyFlow_kgs(flat), 0);
  Add(flat);
  Index();
  AcceptAtStart();
  TPumpSearchInput input = Duty(0.02, 40, 1450, 1480);
  EXPECT_EQ(Search(TPumpSearchMethod::BestEfficiency, input), 3);
  // All speeds from 1450 to 1480 have an efficiency of 0, and the tie goes to the fastest. The
  // entry is left running at that speed.
  EXPECT_EQ(grid.Cells(3, 2), "1480");
  EXPECT_EQ(db.Entry(1).Pump->Speed_rpm, 1480);
  input.FlowPreference = TFlowPreference::FlowLeftOfBEP;
  // With the best-efficiency flow at 0, a duty flow of 0.02 m³/s lies to its right, so the left
  // preference finds nothing.
  EXPECT_EQ(Search(TPumpSearchMethod::BestEfficiency, input), 2);
  input.FlowPreference = TFlowPreference::FlowRightOfBEP;
  EXPECT_EQ(Search(TPumpSearchMethod::BestEfficiency, input), 3);
}

TEST_F(DutySearch, BestEfficiencyKeepsTheSpeedOfTheHighestEfficiency) {
  Add(RangedPump());
  Index();
  // With the real curves: at a low speed the duty flow lies right of the
  // best efficiency, at a high one left of it; the row's speed is the one of
  // the highest efficiency among the qualifying ones.
  const int row = Search(TPumpSearchMethod::BestEfficiency, Duty(0.02, 30, 1000, 3000));
  ASSERT_EQ(row, 3);
  const int speed = std::stoi(grid.Cells(3, 2));
  const double efficiency = std::stod(grid.Cells(7, 2));
  // The cell is rounded to two decimals, which is where the 0.005 comes from. This test sets no
  // HeadEvaluator, so the heads come from the pump's own curves.
  EXPECT_NEAR(efficiency, db.Entry(1).Pump->PumpEfficiencyCurve->CalculateY(20), 0.005);
  EXPECT_EQ(db.Entry(1).Pump->Speed_rpm, speed);
  EXPECT_GT(efficiency, 0);
}

// The band lies only between the increments 238 and 240 mm, which halve to a
// quotient that is 239 only up to rounding: that midpoint is counted as 239.
TEST_F(DutySearch, AMidpointWholeOnlyUpToRoundingIsThatWholeIncrement) {
  TPump pump = RangedPump();
  pump.PumpImpellerDiameterMin_m = 0.221;
  pump.PumpImpellerDiameterMax_m = 0.26;
  Add(pump);
  Index();
  const auto at = [](const TPump& p, double d) { return std::fabs(p.ImpellerDiameter_m - d) < 1e-9; };
  // With a band of 38 to 42 m only the 40 at 239 mm is a hit; 30 and 50 tell the search to go up
  // or down. A midpoint cut to 238 would read 30 and miss it.
  Answer([at](const TPump& p) {
    if (at(p, 0.26)) return 100.0;
    if (at(p, 0.239)) return 40.0;
    return p.ImpellerDiameter_m < 0.239 ? 30.0 : 50.0;
  });
  for (const TPumpSearchMethod method : {TPumpSearchMethod::FastestSpeed, TPumpSearchMethod::LargestImpeller}) {
    SCOPED_TRACE(static_cast<int>(method));
    ASSERT_EQ(Search(method, Duty(0.02, 40, 1450, 1450)), 3);
    EXPECT_EQ(grid.Cells(4, 2), "239.0000");
  }
}

// When the band lies between the largest impeller and the increment below
// it, the halvings never reach the largest impeller, whose head they read
// first: it is the diameter.
TEST_F(DutySearch, TheLargestImpellerIsTakenWhenOnlyItMeetsTheBand) {
  Add(RangedPump());
  Index();
  // 41 m lies within the 2 m that 5 % of 40 allows, but the 30 m of every smaller impeller does
  // not. The repeat below with 43 m shows that the largest impeller has to meet the band as well.
  Answer([](const TPump& p) { return p.ImpellerDiameter_m >= 0.27 - 1e-9 ? 41.0 : 30.0; });
  for (const TPumpSearchMethod method : {TPumpSearchMethod::FastestSpeed, TPumpSearchMethod::BestEfficiency}) {
    SCOPED_TRACE(static_cast<int>(method));
    ASSERT_EQ(Search(method, Duty(0.02, 40, 1450, 1450)), 3);
    EXPECT_EQ(grid.Cells(4, 2), "270.0000");
  }
  // Above the band it is not.
  Answer([](const TPump& p) { return p.ImpellerDiameter_m >= 0.27 - 1e-9 ? 43.0 : 30.0; });
  EXPECT_EQ(Search(TPumpSearchMethod::FastestSpeed, Duty(0.02, 40, 1450, 1450)), 2);
}

// ---- The shipped end-suction pumps ----

class ShippedEndSuction {
 public:
  ShippedEndSuction() {
    int code = 0;
    std::string error;
    std::string message;
    // The folder comes from a macro set by the build. The outcome is not checked here, so tests
    // check the number of pumps for themselves.
    db.IndexBuild(std::string(CORVANE_SOURCE_DATA_DIR) + "/Pumps/Sample End Suction", kWaterDensity, code, error,
                  message);
  }
  // The grid row of the named pump after a search, empty when it has none.
  std::vector<std::string> RowOf(const std::string& name, TPumpSearchMethod method, const TPumpSearchInput& input) {
    TStringGrid grid;
    db.AddPumpRowHeaderToStringGrid(grid);
    int row = 2;
    db.IndexFindMatchingPumpsAddToStringGrid(method, input, grid, row);
    for (int r = 2; r < row; ++r) {
      // Column 2 holds the pump's name, 3 the speed and 4 the impeller diameter.
      if (grid.Cells(2, r) == name) return {grid.Cells(3, r), grid.Cells(4, r)};
    }
    return {};
  }
  TPumpDatabase db;
};

class ShippedDutySearch : public ::testing::TestWithParam<TPumpSearchMethod> {};

// ES 50-200 gives 52 m at 50.4 m³/h on its full 205 mm impeller at 2900 rpm,
// 51.49 m on 204 mm; 51.9 m within 0.3 % is met on the full impeller alone.
TEST_P(ShippedDutySearch, ADutyMetOnlyOnTheFullImpellerAtTheRatedSpeedGivesThatRow) {
  ShippedEndSuction library;
  ASSERT_EQ(library.db.pumpCount, 12);
  // 0.3 % of 51.9 m is about 0.16 m, which gives a band from 51.74 to 52.06 m. The 52 m of the
  // full impeller lies inside it and the 51.49 m of the next millimetre down does not. 0.014 m³/s
  // is the 50.4 m³/h named above.
  EXPECT_EQ(library.RowOf("ES 50-200", GetParam(), Duty(0.014, 51.9, 0, 3600, 0.3)),
            (std::vector<std::string>{"2900", "205.0000"}));
}

INSTANTIATE_TEST_SUITE_P(Methods, ShippedDutySearch,
                         ::testing::Values(TPumpSearchMethod::BestEfficiency, TPumpSearchMethod::FastestSpeed,
                                           TPumpSearchMethod::LargestImpeller));

// Best Efficiency starts on the largest impeller rounded down to whole
// millimetres: every shipped pump's largest impeller is a whole number of
// them (205 mm and 410 mm among them, whose quotients are whole only up to
// rounding).
TEST(ShippedDutySearchStart, BestEfficiencyStartsOnTheLargestImpeller) {
  ShippedEndSuction library;
  std::map<std::string, std::vector<double>> diameters;
  // Collects the diameters by pump name in the order they are tried. The head stays out of reach,
  // so each pump goes through all 22 evaluations.
  library.db.HeadEvaluator = [&diameters](const TPump& p, double, double) {
    diameters[p.Name].push_back(p.ImpellerDiameter_m);
    return 1000.0;  // above the band
  };
  // Each pump runs at one of the two speeds only.
  for (const int speed : {1450, 2900})
    library.RowOf("", TPumpSearchMethod::BestEfficiency, Duty(0.01, 10, speed, speed));
  ASSERT_EQ(diameters.size(), 12U);
  for (int n = 1; n <= library.db.pumpCount; ++n) {
    const TPump& pump = *library.db.Entry(n).Pump;
    SCOPED_TRACE(pump.Name);
    const std::vector<double>& tried = diameters[pump.Name];
    ASSERT_EQ(tried.size(), 22U);
    // The largest impeller's head first, then the start's.
    EXPECT_EQ(tried[0], pump.PumpImpellerDiameterMax_m);
    // The comparison is exact: if the quotient were rounded down without allowing for its error,
    // the search would begin one millimetre smaller.
    EXPECT_EQ(tried[1], pump.PumpImpellerDiameterMax_m);
  }
}

// The duty search goes over the index: a library reached again through a
// link gives each pump's row once.
TEST(PumpDatabase, ALinkBackUpGivesEachSearchHitOnce) {
  TTempFolder temp;
  const fs::path library = temp.Path() / "Pumps" / "Sample End Suction";
  fs::create_directories(library.parent_path());
  // A copy is used so that the link can be added without touching the source data.
  fs::copy(fs::path(CORVANE_SOURCE_DATA_DIR) / "Pumps" / "Sample End Suction", library, fs::copy_options::recursive);
  // The link leads to Pumps, from where the library itself could be reached again, and through it
  // the link once more, without end.
  fs::create_directory_symlink("..", library / "up");
  TPumpDatabase db;
  int code = 0;
  std::string error;
  std::string message;
  db.IndexBuild(library.string(), kWaterDensity, code, error, message);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(db.pumpCount, 12);
  TStringGrid grid;
  db.AddPumpRowHeaderToStringGrid(grid);
  int row = 2;
  db.IndexFindMatchingPumpsAddToStringGrid(TPumpSearchMethod::FastestSpeed, Duty(0.014, 51.9, 0, 3600, 0.3), grid, row);
  std::vector<std::string> names;
  for (int r = 2; r < row; ++r) names.push_back(grid.Cells(2, r));
  EXPECT_EQ(std::count(names.begin(), names.end(), "ES 50-200"), 1);
  // A set drops repeats, so equal sizes mean that no pump has two rows, not only the one counted
  // above.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
}

TEST(PumpDatabaseGrid, TheRowOfAKnownPumpHoldsItsSeventeenCells) {
  TPumpDatabase db;
  TPump pump = RangedPump();
  pump.PumpCatalog = "Synthetic sample";
  pump.PumpManufacturer = "Maker";
  pump.PumpTypeKind = "End suction";
  pump.PumpMotorRpm = 1450;
  TPumpSearchInput input = Duty(0.02, 44, 1000, 3000);
  // The database has its own display units, set here because no search has been run on it.
  db.flowUnit = unt_m3_hour;
  db.headUnit = unt_m_hd_fluid;
  db.impellerDiameterUnit = unt_mm;
  TStringGrid grid;
  db.AddPumpRowHeaderToStringGrid(grid);
  // The 5 is the entry number for column 0 and the 2 is the grid row. The file name in column 1
  // stays empty, because this pump was not read from a file. The duty flow of 0.02 m³/s appears as
  // 72 m³/h.
  db.AddPumpToStringGrid(pump, input, grid, 5, 2);
  ASSERT_EQ(grid.ColCount(), 17);
  ASSERT_EQ(grid.RowCount(), 3);
  const std::vector<std::string> expected = {
      "5",     "",         "Test pump",        "1450",  "250.0000",    "72.0000", "44.000",
      "72.00", "",         "Synthetic sample", "Maker", "End suction", "1450",    "1000",
      "3000",  "180.0000", "270.0000"};
  for (int col = 0; col < 17; ++col) EXPECT_EQ(grid.Cells(col, 2), expected[static_cast<std::size_t>(col)]) << col;
  EXPECT_EQ(grid.Cells(4, 1), "mm");
  EXPECT_EQ(grid.Cells(5, 1), "m³/hour");
  // The entry number is kept in the grid for the program to read, but a width of 0 hides its
  // column from the user.
  EXPECT_EQ(grid.ColWidths(0), 0);
  EXPECT_EQ(grid.ColWidths(16), 78);
}

TEST(PumpDatabaseGrid, TheTickedGridWithNothingTickedHoldsOnlyItsHeadings) {
  TPumpDatabase db;
  TStringGrid grid;
  // The -1 shows that the call sets this value. Starting from row 0, the two heading rows end at
  // row 1, and that is what comes back when no pump row follows.
  int finish = -1;
  db.PopulateStringGridPumpDataSelected(grid, 0, finish);
  EXPECT_EQ(finish, 1);
  EXPECT_EQ(grid.RowCount(), 2);
  // One column fewer than the 17 of the search results.
  EXPECT_EQ(grid.ColCount(), 16);
  EXPECT_EQ(grid.Cells(1, 0), "Filename");
  EXPECT_EQ(grid.Cells(12, 0), "Min");
}

}  // namespace
}  // namespace corvane
