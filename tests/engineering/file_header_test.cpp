/*
 * Checks a header of three texts, a version, a file name and a date, in its two stored forms: an
 * 83-byte binary record and a text line split by "~|~". The tests set the fields or build the
 * bytes by hand, pass them through a reader or writer, and compare the fields or the raw output.
 * Capacities of 24, 40 and 16 characters hold in both forms. The last tests turn to the text
 * reader and writer beneath the line form: line breaks, line counting and character encoding.
 */
#include "engineering/file_header.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engineering/folders.h"
#include "engineering/number_format.h"

namespace corvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A field of the 83-byte record as written: the length byte, the characters,
// zeros up to the capacity.
Bytes Field(const std::string& ansi, std::size_t capacity) {
  // The text must fit the capacity, since the copy below has no bound of its own.
  Bytes bytes(1 + capacity, 0);
  bytes[0] = static_cast<std::uint8_t>(ansi.size());
  std::copy(ansi.begin(), ansi.end(), bytes.begin() + 1);
  return bytes;
}

// The fields lie end to end without gaps: (1 + 24) + (1 + 40) + (1 + 16) = 83, so the length bytes
// stand at offsets 0, 25 and 66.
Bytes Concat(const std::vector<Bytes>& parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

Bytes TextBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

TEST(FileHeader, SavesTheSystemFileHeaderAs83Bytes) {
  TFileHeader header;
  header.SetData("8.16", "", "");
  TBinaryWriter writer;
  header.Save(writer);
  // Length 4, "8.16", 20 padding bytes; length 0 and 40 bytes; length 0 and 16 bytes.
  Bytes expected{4, '8', '.', '1', '6'};
  expected.resize(25, 0);
  expected.resize(83, 0);
  EXPECT_EQ(writer.Bytes(), expected);
  EXPECT_EQ(writer.Size(), TFileHeader::kRecordSize);
}

TEST(FileHeader, RecordRoundTripsByteForByte) {
  // Written by hand: version "1.02", file name "Cvw_Fittings.cvfi", date "03/03/2024".
  const Bytes fixture = Concat({Field("1.02", 24), Field("Cvw_Fittings.cvfi", 40), Field("03/03/2024", 16)});
  ASSERT_EQ(fixture.size(), 83u);
  TBinaryReader reader(fixture);
  TFileHeader header;
  header.Load(reader);
  // Load has to take the date's padding too, or the next read would start inside the record.
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(header.VersionReference, "1.02");
  EXPECT_EQ(header.Filename, "Cvw_Fittings.cvfi");
  EXPECT_EQ(header.FileDate, "03/03/2024");
  TBinaryWriter writer;
  header.Save(writer);
  EXPECT_EQ(writer.Bytes(), fixture);
}

TEST(FileHeader, IgnoresCharactersBeyondAFieldsLength) {
  Bytes fixture = Concat({Field("8.16", 24), Field("", 40), Field("", 16)});
  // The length bytes at 0, 25 and 66 stay as they were, so these stray characters lie in padding
  // only.
  fixture[5] = 'x';    // after the version's four characters
  fixture[26] = 'y';   // inside the empty file name
  fixture[67] = 0xE9;  // inside the empty date
  TBinaryReader reader(fixture);
  TFileHeader header;
  header.Load(reader);
  EXPECT_EQ(header.VersionReference, "8.16");
  EXPECT_EQ(header.Filename, "");
  EXPECT_EQ(header.FileDate, "");
}

TEST(FileHeader, TextsAreWindows1252InTheRecord) {
  TFileHeader header;
  header.SetData("8.16", "R\xC3\xA9seau.cvn", "");
  TBinaryWriter writer;
  header.Save(writer);
  // The length counts Windows-1252 characters: the name is 11 bytes in UTF-8 but 10 here, with its
  // second character at 25 + 2 = 27.
  EXPECT_EQ(writer.Bytes()[25], 10);
  EXPECT_EQ(writer.Bytes()[27], 0xE9);
  TBinaryReader reader(writer.Bytes());
  TFileHeader back;
  back.Load(reader);
  EXPECT_EQ(back.Filename, "R\xC3\xA9seau.cvn");
}

TEST(FileHeader, ATruncatedRecordIsRefusedAndLeavesTheHeaderCleared) {
  const Bytes full = Concat({Field("8.16", 24), Field("a.cvn", 40), Field("today", 16)});
  // Only the last padding byte of the date is gone; all the characters of "today" are still there,
  // and the record is refused nevertheless.
  const Bytes truncated(full.begin(), full.end() - 1);
  TBinaryReader reader(truncated);
  TFileHeader header;
  header.SetData("1.00", "old", "old");
  try {
    header.Load(reader);
    FAIL() << "a truncated header was read";
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.what(), "Stream read error");
  }
  // The version and the name could be read in full, yet neither they nor the earlier values remain
  // after the failure.
  EXPECT_EQ(header.VersionReference, "");
  EXPECT_EQ(header.Filename, "");
  EXPECT_EQ(header.FileDate, "");
}

TEST(FileHeader, ALengthByteBeyondItsCapacityIsRefused) {
  Bytes fixture = Concat({Field("8.16", 24), Field("", 40), Field("", 16)});
  // Offset 66 is the date's length byte, and 17 is one more than its capacity.
  fixture[66] = 17;
  TBinaryReader reader(fixture);
  TFileHeader header;
  EXPECT_THROW(header.Load(reader), EReadError);
}

TEST(FileHeader, SetDataDelocalizesTheVersionAndCutsEachText) {
  // The separator outlives this test, so it is set back right after the call that needs it.
  SetDecimalSeparator(',');
  TFileHeader header;
  header.SetData("8,16", std::string(50, 'n'), "2024-03-03 14:05:09");
  SetDecimalSeparator('.');
  EXPECT_EQ(header.VersionReference, "8.16");
  EXPECT_EQ(header.Filename, std::string(40, 'n'));
  // The 19 characters are cut to 16, which drops the seconds.
  EXPECT_EQ(header.FileDate, "2024-03-03 14:05");

  header.SetData("123456789012345678901234567890", "", "");
  EXPECT_EQ(header.VersionReference, "123456789012345678901234");
}

TEST(FileHeader, ClearEmptiesTheFields) {
  TFileHeader header;
  header.SetData("8.16", "a", "b");
  header.Clear();
  EXPECT_EQ(header.TextLine(), "~|~~|~");
}

TEST(FileHeaderText, WritesOneLineOfThreeFields) {
  TFileHeader header;
  header.SetData("1.02", "", "");
  TTextFileWriter file;
  header.SaveToText(file);
  EXPECT_EQ(file.Contents(), "1.02~|~~|~\r\n");

  header.SetData("8.16", "R\xC3\xA9seau.cvn", "03/03/2024");
  EXPECT_EQ(header.TextLine(), "8.16~|~R\xC3\xA9seau.cvn~|~03/03/2024");
}

TEST(FileHeaderText, ReadsTheLineAndLeavesTheNextOne) {
  TTextFileReader file(TextBytes("1.02~|~~|~\r\nfirst record\r\n"));
  TFileHeader header;
  // Starting from filled fields shows that empty ones in the line overwrite them.
  header.SetData("x", "y", "z");
  header.LoadFromText(file);
  EXPECT_EQ(header.VersionReference, "1.02");
  EXPECT_EQ(header.Filename, "");
  EXPECT_EQ(header.FileDate, "");
  EXPECT_EQ(file.ReadLine(), "first record");
}

TEST(FileHeaderText, SplitsAtTheFirstTwoSeparatorsAndCutsEachField) {
  TFileHeader header;
  header.LoadFromTextLine("8.16~|~a~|~b~|~c");
  EXPECT_EQ(header.VersionReference, "8.16");
  EXPECT_EQ(header.Filename, "a");
  // The third field is all that follows the second separator, even another separator.
  EXPECT_EQ(header.FileDate, "b~|~c");

  // Text that is too long is cut to 24, 40 and 16 characters, where the binary record refuses a
  // length beyond the capacity.
  header.LoadFromTextLine(std::string(30, 'v') + "~|~" + std::string(45, 'f') + "~|~" + std::string(20, 'd'));
  EXPECT_EQ(header.VersionReference, std::string(24, 'v'));
  EXPECT_EQ(header.Filename, std::string(40, 'f'));
  EXPECT_EQ(header.FileDate, std::string(16, 'd'));
}

TEST(FileHeaderText, ALineWithoutTheThreeFieldsIsRefused) {
  // These lines hold no separator, one, and none; two are needed.
  for (const char* line : {"1.02", "1.02~|~name", ""}) {
    TFileHeader header;
    try {
      header.LoadFromTextLine(line);
      FAIL() << "read \"" << line << "\"";
    } catch (const EFileHeaderClass& e) {
      EXPECT_STREQ(e.what(), "TFileHeader.LoadFromText Failed");
    }
  }
}

// With no line to read, the reader's own error comes through, not the EFileHeaderClass that an
// empty line gives.
TEST(FileHeaderText, AnEmptyFileIsAReadError) {
  TTextFileReader file(Bytes{});
  TFileHeader header;
  EXPECT_THROW(header.LoadFromText(file), EReadError);
}

TEST(FileHeaderText, ReadsTheShippedFittingsTablesHeader) {
  // The lookup finds nothing for any name, so no setting of the machine running the test can move
  // the folders.
  const TFolders folders = TFolders::Resolve("", [](const std::string&) { return std::nullopt; });
  TTextFileReader file;
  std::string error;
  ASSERT_TRUE(file.Open(folders.ShippedFolder(TDataFolder::FittingTables) / "Cvw_Fittings.cvfi", &error)) << error;
  TFileHeader header;
  header.LoadFromText(file);
  EXPECT_EQ(header.VersionReference, "1.02");
  EXPECT_EQ(header.Filename, "");
  EXPECT_EQ(header.FileDate, "");
  // The next read gives the table's first record, so the header took exactly one line.
  EXPECT_EQ(file.ReadLine().substr(0, 7), "6~|~0~|");
}

TEST(TextFile, ReadsEveryKindOfLineBreak) {
  TTextFileReader file(TextBytes("a\r\nb\nc\rd\r\n\r\ne"));
  std::vector<std::string> lines;
  while (!file.Eof()) lines.push_back(file.ReadLine());
  // CR LF counts as one break, the pair after "d" leaves an empty line, and "e" counts although no
  // break ends it.
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d", "", "e"}));
  EXPECT_THROW(file.ReadLine(), EReadError);
}

TEST(TextFile, CountsTheLinesReadAsAnEditorNumbersThem) {
  TTextFileReader file(TextBytes("a\r\nb\nc\r\r\ne"));
  EXPECT_EQ(file.LineNumber(), 0);
  file.ReadLine();
  EXPECT_EQ(file.LineNumber(), 1);
  file.ReadLine();
  file.ReadLine();
  file.ReadLine();
  EXPECT_EQ(file.LineNumber(), 4);
  EXPECT_EQ(file.ReadLine(), "e");
  EXPECT_EQ(file.LineNumber(), 5);
}

TEST(TextFile, ADamagedTableNamesItsFileAndTheLineToMend) {
  EXPECT_EQ(DamagedTableRefusal({"/d/t.cvliu", 52}),
            "The file /d/t.cvliu cannot be changed until line 52 is mended or removed.");
  EXPECT_EQ(DamagedTableRefusal({"/d/t.cvliu", 0}), "The file /d/t.cvliu cannot be changed until it can be read.");
}

TEST(TextFile, LinesAreWindows1252UnlessTheFileStartsWithAByteOrderMark) {
  TTextFileReader ansi(Bytes{'R', 0xE9, '\r', '\n'});
  EXPECT_EQ(ansi.ReadLine(), "R\xC3\xA9");
  // The mark itself is not part of the first line, and the text after it is taken as UTF-8
  // already.
  TTextFileReader utf8(Bytes{0xEF, 0xBB, 0xBF, 'R', 0xC3, 0xA9, '\n'});
  EXPECT_EQ(utf8.ReadLine(), "R\xC3\xA9");
  EXPECT_TRUE(utf8.Eof());

  TTextFileWriter writer;
  writer.WriteLine("R\xC3\xA9");
  EXPECT_EQ(writer.Contents(), "R\xE9\r\n");
}

}  // namespace
}  // namespace corvane
