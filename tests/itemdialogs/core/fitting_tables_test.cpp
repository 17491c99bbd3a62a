/*
 * Runs the reading and writing of the fittings tables against real files in a temporary folder
 * made afresh for each test. A read fills one catalogue from the standard table and then the user
 * table, tells problems through a scripted prompt, and records in a damage object which table must
 * not be written. A write puts out the fittings of one file type and reports failure through its
 * return value and an error text. The expected prompt has to be scripted before the read that
 * raises it.
 */
#include "itemdialogs/core/fitting_tables.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "engineering/file_io.h"
#include "support/damaged_line_row.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::DamagedLineRowName;
using testing::TDamagedLineRow;
using testing::TScriptedPrompt;
using testing::TTempFolder;

// Binary mode keeps the \r\n line ends as they are on disk, so comparisons with the expected text
// are byte for byte.
std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The row comes from TFitting's own TextLine, so the test tables follow the separator and field
// order of the code under test. TextLine gives no line end, which is why it is added here.
std::string Line(int size, int symbol, const char* type, double k) {
  TFitting fitting;
  fitting.SetFittingData(size, symbol, type, std::to_string(size) + " mm", "", std::string("Test ") + type, k);
  return fitting.TextLine() + "\r\n";
}

TEST(FittingTables, AMissingStandardTableIsReportedAndTheUserFittingsRead) {
  TTempFolder folder;
  // The header row has three fields parted by ~|~, here a version followed by an empty file name
  // and an empty date.
  folder.WriteFile("Cvw_Fittings.cvfiu", "1.02~|~~|~\r\n" + Line(0, 32, "SuCon", 120) + Line(0, 2, "PRad", 0.27));
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation, "Error reading Fittings database file.\r\rThe file does not exist:\r" +
                                                (folder.Path() / "Cvw_Fittings.cvfi").string());
  TFittingSet catalogue(kCatalogueFittingSetSize);
  TFileHeader header;
  TFittingsTablesDamage damage;
  // False means that not everything was read, not that the catalogue is empty: the two user
  // fittings are in it all the same.
  EXPECT_FALSE(ReadFittingsCatalogue(folder.Path(), catalogue, header, prompt, damage));
  // A table that does not exist has nothing to protect, so it is told to the user but not noted as
  // damage, unlike one that exists and cannot be read.
  EXPECT_FALSE(damage.Standard);
  EXPECT_FALSE(damage.User);
  ASSERT_EQ(catalogue.pFittingCount(), 2);
  EXPECT_EQ(catalogue.GetFitting(1).PartTypeStr, "SuCon");
  EXPECT_EQ(catalogue.GetFittingFileType(1), TFittingFileType::FittingFileUser);
}

// A standard table that is there but cannot be read is told with the
// reason, and noted as not to be written.
TEST(FittingTables, AStandardTableThatCannotBeReadIsToldAndKept) {
  TTempFolder folder;
  const fs::path standard = folder.Path() / "Cvw_Fittings.cvfi";
  // A directory under the table's name exists but cannot be read as a file, and this holds even
  // for an account that ignores permission bits.
  fs::create_directory(standard);
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation,
                "Error reading Fittings database file.\r\rPlease check read/write file permissions on:\r" +
                    standard.string() + "\rIs a directory");
  TFittingSet catalogue(kCatalogueFittingSetSize);
  TFileHeader header;
  TFittingsTablesDamage damage;
  EXPECT_FALSE(ReadFittingsCatalogue(folder.Path(), catalogue, header, prompt, damage));
  ASSERT_TRUE(damage.Standard);
  EXPECT_EQ(damage.Standard->File, standard);
  EXPECT_EQ(catalogue.pFittingCount(), 0);
}

// A named pipe is refused unopened (nothing blocks) and an empty file has
// nothing to read: each is named with its reason, and kept from changes.
TEST(FittingTables, ATableThatCannotBeReadIsNamedWithTheReason) {
  struct TCase {
    const char* Made;
    const char* Reason;
  };
  for (const TCase& c :
       {TCase{"named pipe", "not a regular file (a named pipe)"}, TCase{"empty", "the file is empty"}}) {
    TTempFolder folder;
    const fs::path standard = folder.Path() / "Cvw_Fittings.cvfi";
    if (std::string(c.Made) == "named pipe") {
      // Opening a pipe for reading normally waits for a writer, and there is none here, so a
      // reader that opened it would hang the test instead of failing it.
      ASSERT_EQ(::mkfifo(standard.c_str(), 0600), 0);
    } else {
      // The unnamed stream creates the file and closes it at the end of the statement, leaving it
      // with zero bytes.
      std::ofstream{standard};
    }
    TScriptedPrompt prompt;
    prompt.Expect(TMsgDlgType::mtInformation,
                  "Error reading Fittings database file.\r\rPlease check read/write file permissions on:\r" +
                      standard.string() + "\r" + c.Reason);
    TFittingSet catalogue(kCatalogueFittingSetSize);
    TFileHeader header;
    TFittingsTablesDamage damage;
    EXPECT_FALSE(ReadFittingsCatalogue(folder.Path(), catalogue, header, prompt, damage)) << c.Made;
    // The catalogue would be empty even if nothing had been told, so this confirms that the
    // scripted message, reason included, was really asked for.
    EXPECT_TRUE(prompt.AllAnswered()) << c.Made;
    EXPECT_EQ(catalogue.pFittingCount(), 0) << c.Made;
  }
}

TEST(FittingTables, TheUserTableIsWrittenWithItsHeaderAndReadBack) {
  TTempFolder folder;
  folder.WriteFile("Cvw_Fittings.cvfi", "1.02~|~Cvw_Fittings.cvfi~|~2024-01-01\r\n" + Line(100, 0, "Elb90", 0.51));
  TScriptedPrompt prompt;
  TFittingSet catalogue(kCatalogueFittingSetSize);
  TFileHeader header;
  TFittingsTablesDamage damage;
  ASSERT_TRUE(ReadFittingsCatalogue(folder.Path(), catalogue, header, prompt, damage));
  EXPECT_EQ(header.Filename, "Cvw_Fittings.cvfi");
  TFitting made;
  made.SetFittingData(0, 32, "SuCon", "N/A", "N/A", "Sudden contraction", 120);
  // AddFitting returns the new fitting's index, which is what the file type is set by. The mark
  // decides which table the fitting belongs to: the write below puts out this one and leaves out
  // the Elb90 read from the standard table.
  catalogue.SetFittingFileType(catalogue.AddFitting(made, 1, TFittingPosition::EntryFitting),
                               TFittingFileType::FittingFileUser);
  std::string error;
  ASSERT_TRUE(WriteFittingsTable(folder.Path(), catalogue, true, header, error)) << error;
  // The header read from the standard table held a name and a date; writing the user table blanks
  // both in the caller's object, in line with the row written to disk.
  EXPECT_EQ(header.Filename, "");
  EXPECT_EQ(header.FileDate, "");
  EXPECT_EQ(Contents(folder.Path() / "Cvw_Fittings.cvfiu"), "1.02~|~~|~\r\n" + made.TextLine() + "\r\n");
  TFittingSet again(kCatalogueFittingSetSize);
  ASSERT_TRUE(ReadFittingsCatalogue(folder.Path(), again, header, prompt, damage));
  ASSERT_EQ(again.pFittingCount(), 2);
  // Standard fittings are read first, so the Elb90 is number 1 and the user fitting follows as
  // number 2.
  EXPECT_TRUE(again.GetFitting(2).EqualsFitting(made));
}

TEST(FittingTables, AFailedWriteLeavesTheOldFileAndSaysWhy) {
  TTempFolder folder;
  const std::string old = "1.02~|~~|~\r\n" + Line(0, 31, "SuEn", 0.88);
  folder.WriteFile("Cvw_Fittings.cvfiu", old);
  TFittingSet catalogue(kCatalogueFittingSetSize);
  TFitting made;
  made.SetFittingData(0, 30, "GrCon", "N/A", "N/A", "Gradual contraction", 2.48);
  catalogue.SetFittingFileType(catalogue.AddFitting(made, 1, TFittingPosition::EntryFitting),
                               TFittingFileType::FittingFileUser);
  TFileHeader header;
  // The name is set to a recognisable text so that a header changed before the write had succeeded
  // would show up below.
  header.SetData("1.02", "kept", "");
  std::string error;
  {
    // The block ends the injected failure's lifetime right after the one write it is meant for,
    // before the file is read back.
    const TWriteFailureInjection failure(4);
    EXPECT_FALSE(WriteFittingsTable(folder.Path(), catalogue, true, header, error));
  }
  EXPECT_NE(error.find("Cvw_Fittings.cvfiu"), std::string::npos) << error;
  EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
  // The old table must survive byte for byte, so a failed write may not have truncated or partly
  // replaced it.
  EXPECT_EQ(Contents(folder.Path() / "Cvw_Fittings.cvfiu"), old);
  EXPECT_EQ(header.Filename, "kept");
}

// Texts one character longer than a fitting's record holds.
const std::string kLongDescription = "0~|~32~|~SuCon~|~~|~~|~" + std::string(81, 'd') + "~|~51";
// The type has 41 characters where 40 fit, as the description above has 81 for 80 and the diameter
// below 17 for 16. The rows further down take c_str() of these strings, so they must live as long
// as the tests run.
const std::string kLongType = "0~|~32~|~" + std::string(41, 'S') + "~|~~|~~|~Test SuCon~|~51";
const std::string kLongDiameter = "0~|~32~|~SuCon~|~" + std::string(17, '9') + "~|~~|~Test SuCon~|~51";

// Line 52 of the user table, in place of the 51st fitting.
class FittingTablesDamagedLine : public ::testing::TestWithParam<TDamagedLineRow> {};

// A damaged line of the user table is named by its line in the file; the
// table's other fittings are read and the table is noted as not to be
// written.
TEST_P(FittingTablesDamagedLine, IsNamedByItsLineAndTheOtherFittingsAreRead) {
  TTempFolder folder;
  folder.WriteFile("Cvw_Fittings.cvfi", "1.02~|~~|~\r\n" + Line(100, 0, "Elb90", 0.51));
  std::string user = "1.02~|~~|~\r\n";
  // Each fitting's K is its own number, so a K read back tells which row it came from.
  for (int i = 1; i <= 100; ++i) user += Line(0, 32, "SuCon", i);
  // Line 52 of the file (the 51st fitting) is the row's.
  const std::string good = Line(0, 32, "SuCon", 51);
  const std::size_t at = user.find(good);
  ASSERT_NE(at, std::string::npos);
  // The text replaced includes its line end, so a new one is added; without it the next row would
  // join the damaged one and later line numbers would shift.
  user.replace(at, good.size(), std::string(GetParam().Line) + "\r\n");
  const fs::path file = folder.WriteFile("Cvw_Fittings.cvfiu", user);
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtWarning, "Code -01u: Error on line number 52\r\rThe file " + file.string() +
                                            " cannot be changed until line 52 is mended or removed.");
  TFittingSet catalogue(kCatalogueFittingSetSize);
  TFileHeader header;
  TFittingsTablesDamage damage;
  EXPECT_FALSE(ReadFittingsCatalogue(folder.Path(), catalogue, header, prompt, damage));
  // One standard fitting and 99 of the 100 user fittings.
  EXPECT_EQ(catalogue.pFittingCount(), 100);
  // The standard fitting is number 1, so user row i becomes number i + 1 and K 50 is number 51.
  // The row with K 51 is skipped without leaving a gap, which puts K 52 at number 52.
  EXPECT_EQ(catalogue.GetFitting(51).KValue, 50);
  EXPECT_EQ(catalogue.GetFitting(52).KValue, 52);
  EXPECT_FALSE(damage.Standard);
  ASSERT_TRUE(damage.User);
  EXPECT_EQ(damage.User->File, file);
  EXPECT_EQ(damage.User->Line, 52);
}

// The first row fails on a K that is not one number, the other three on a text too long for its
// field; all must be refused, not cut short or read in part.
INSTANTIATE_TEST_SUITE_P(Rows, FittingTablesDamagedLine,
                         ::testing::Values(TDamagedLineRow{"0~|~32~|~SuCon~|~~|~~|~Test SuCon~|~950,5,1", "KValue"},
                                           TDamagedLineRow{kLongDescription.c_str(), "LongDescription"},
                                           TDamagedLineRow{kLongType.c_str(), "LongType"},
                                           TDamagedLineRow{kLongDiameter.c_str(), "LongDiameter"}),
                         DamagedLineRowName);

}  // namespace
}  // namespace corvane
