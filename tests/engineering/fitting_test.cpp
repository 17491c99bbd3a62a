/*
 * Checks how a TFitting cuts, compares, formats, saves and reads its data. Elbow50 builds the
 * reference fitting and Elbow50Record spells out the same data as bytes, so Save and Load are each
 * held against a layout that neither of them produced. The text tests do the same with lines of
 * seven fields joined by ~|~, and check that a damaged line changes nothing in the fitting and
 * that an unwritable fitting leaves the writer empty. The decimal separator is state outside the
 * fitting, so tests that need another one set it through a scope object, and tests that follow
 * rely on the point being back.
 */
#include "engineering/fitting.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engineering/errors.h"
#include "fitting_test_helpers.h"

namespace corvane {
namespace {

using testing::AppendInt32;
using testing::AppendShortString;
using testing::Bytes;
using testing::MakeFitting;
using testing::ReaderOf;
using testing::TDecimalSeparatorScope;

// "Elbow 90° standard" in UTF-8; its 8-bit form has 18 characters.
const std::string kElbowDescription = "Elbow 90\u00B0 standard";

TFitting Elbow50() {
  TFitting f;
  f.SetFittingData(50, 0, "Elb90", "50 mm", "2\"", kElbowDescription, 0.57);
  return f;
}

// The 172-byte record of Elbow50, written by hand; the K bytes are those of
// python3 struct.pack('<d', 0.57).
Bytes Elbow50Record() {
  // The fields lie without gaps: two integers of 4 bytes, texts of 1 + 40, 1 + 16, 1 + 16 and 1 +
  // 80 bytes, and a real of 8, which makes 4 + 4 + 41 + 17 + 17 + 81 + 8 = 172.
  Bytes b;
  AppendInt32(b, 50);  // MetricSize comes first in the record
  AppendInt32(b, 0);   // ImageIndex
  AppendShortString(b, "Elb90", 40);
  AppendShortString(b, "50 mm", 16);
  AppendShortString(b, "2\"", 16);
  // The degree sign is the single byte B0 here but two bytes in the UTF-8 text in memory, so the
  // length byte must be 18 and not 19. The space after \xB0 also ends the hex escape.
  AppendShortString(b, "Elbow 90\xB0 standard", 80);
  testing::Append(b, {0x3D, 0x0A, 0xD7, 0xA3, 0x70, 0x3D, 0xE2, 0x3F});
  return b;
}

TEST(Fitting, NewAndClearedFittingsHoldTheDefaults) {
  TFitting f = Elbow50();
  f.Clear();
  // The loop runs the same checks on a fitting that held data before Clear and on a newly
  // constructed one, so the two ways to an empty fitting cannot drift apart.
  for (const TFitting& cleared : {f, TFitting()}) {
    EXPECT_EQ(cleared.ImageIndex, -1);
    EXPECT_EQ(cleared.MetricSize, -1);
    EXPECT_EQ(cleared.PartTypeStr, "");
    EXPECT_EQ(cleared.MetricDiameter, "");
    EXPECT_EQ(cleared.ImperialDiameter, "");
    EXPECT_EQ(cleared.Description, "");
    EXPECT_EQ(cleared.KValue, 0.0);
  }
}

TEST(Fitting, TextsAreCutToTheirCapacitiesWhenSetOrCopied) {
  TFitting f;
  // 41 part-type characters, 17 size characters, 81 description characters
  // of which the last is the 1-byte "°".
  f.SetFittingData(1, 2, std::string(41, 'P'), std::string(17, 'M'), std::string(17, 'I'),
                   std::string(79, 'D') + "\u00B0\u00B0", 1.5);
  // The cut counts characters, not bytes: the description keeps 80 characters, which take 81 bytes
  // in UTF-8. A cut after 80 bytes would split the last degree sign in half.
  EXPECT_EQ(f.PartTypeStr, std::string(40, 'P'));
  EXPECT_EQ(f.MetricDiameter, std::string(16, 'M'));
  EXPECT_EQ(f.ImperialDiameter, std::string(16, 'I'));
  EXPECT_EQ(f.Description, std::string(79, 'D') + "\u00B0");

  // Assigning to the field bypasses the cut that SetFittingData makes, so the source really holds
  // 90 characters and CopyFitting has to shorten its own copy to 80.
  TFitting source;
  source.Description = std::string(90, 'x');  // set directly, past the capacity
  TFitting copy;
  copy.CopyFitting(source);
  EXPECT_EQ(copy.Description, std::string(80, 'x'));
}

// One change to a copy of Elbow50 and whether the two still count as equal. The name becomes part
// of the test's name, so it must be unique in the list and use letters, digits or underscores. A
// plain function pointer is enough because the lambdas capture nothing.
struct TEqualsCase {
  const char* name;
  void (*change)(TFitting&);
  bool equal;
};

class FittingEquals : public ::testing::TestWithParam<TEqualsCase> {};

TEST_P(FittingEquals, ComparesSymbolSizeImperialTextDescriptionAndExactK) {
  TFitting other = Elbow50();
  GetParam().change(other);
  EXPECT_EQ(Elbow50().EqualsFitting(other), GetParam().equal);
}

// The last case shows that K is compared without a tolerance. Doubles near 0.57 lie about 1.1e-16
// apart, so adding 1e-15 moves K by some nine steps and gives a different value.
INSTANTIATE_TEST_SUITE_P(
    Fields, FittingEquals,
    ::testing::Values(TEqualsCase{"Same", [](TFitting&) {}, true},
                      TEqualsCase{"PartTypeIgnored", [](TFitting& f) { f.PartTypeStr = "Other"; }, true},
                      TEqualsCase{"MetricTextIgnored", [](TFitting& f) { f.MetricDiameter = "DN50"; }, true},
                      TEqualsCase{"ImageIndex", [](TFitting& f) { f.ImageIndex = 1; }, false},
                      TEqualsCase{"MetricSize", [](TFitting& f) { f.MetricSize = 65; }, false},
                      TEqualsCase{"ImperialText", [](TFitting& f) { f.ImperialDiameter = "2-1/2\""; }, false},
                      TEqualsCase{"Description", [](TFitting& f) { f.Description = "Elbow"; }, false},
                      TEqualsCase{"KNotExactlyEqual", [](TFitting& f) { f.KValue = 0.57 + 1e-15; }, false}),
    [](const ::testing::TestParamInfo<TEqualsCase>& info) { return std::string(info.param.name); });

// The index picks the field and its width: 4 for the two integers, 40 for the part type, 16 for
// both diameters, 80 for the description and 16 for K. Numbers and diameters are padded on the
// left, so "   9" sorts before "  50" as text; part type and description are padded on the right.
// An index outside 0 to 6 gives an empty text.
TEST(Fitting, SizedFieldsArePaddedToTheirWidthsAndNeverCut) {
  const TFitting f = Elbow50();
  EXPECT_EQ(f.GetSizedField(0), "   0");
  EXPECT_EQ(f.GetSizedField(1), "  50");
  EXPECT_EQ(f.GetSizedField(2), "Elb90" + std::string(35, ' '));
  EXPECT_EQ(f.GetSizedField(3), std::string(11, ' ') + "50 mm");
  EXPECT_EQ(f.GetSizedField(4), std::string(14, ' ') + "2\"");
  // 18 characters, the "°" counted as one.
  EXPECT_EQ(f.GetSizedField(5), kElbowDescription + std::string(62, ' '));
  EXPECT_EQ(f.GetSizedField(6), std::string(12, ' ') + "0.57");
  EXPECT_EQ(f.GetSizedField(7), "");
  EXPECT_EQ(f.GetSizedField(-1), "");

  TFitting wide;
  // Six digits do not fit the width of 4. The number comes back whole, since cutting it would turn
  // it into another number, so callers cannot rely on a fixed length.
  wide.MetricSize = 123456;
  EXPECT_EQ(wide.GetSizedField(1), "123456");

  // Sized fields follow the current decimal separator, unlike TextLine, which keeps the point.
  const TDecimalSeparatorScope comma(',');
  EXPECT_EQ(f.GetSizedField(6), std::string(12, ' ') + "0,57");
}

// The first three arguments are field indexes as in GetSizedField, here image index, metric size
// and K. The id 17 follows the tab without padding.
TEST(Fitting, SortStringJoinsThreeSizedFieldsATabAndTheId) {
  EXPECT_EQ(Elbow50().GetSortString(0, 1, 6, 17), "   0  50" + std::string(12, ' ') + "0.57\t17");
}

TEST(Fitting, DisplaysSevenCellsWithKToFourDecimals) {
  // The grid is wider than the seven cells: they start at column 2 and end at column 8, and the
  // empty cells in columns 1 and 9 show that nothing is written beside them.
  TStringGrid grid(10, 3);
  TFitting f = Elbow50();
  f.KValue = 12.3456789;  // 7 significant digits 12.34568, then 4 decimals
  f.DisplayOnStringGrid(grid, 2, 1);
  EXPECT_EQ(grid.Cells(1, 1), "");
  EXPECT_EQ(grid.Cells(2, 1), "50");
  EXPECT_EQ(grid.Cells(3, 1), "0");
  EXPECT_EQ(grid.Cells(4, 1), "Elb90");
  EXPECT_EQ(grid.Cells(5, 1), "50 mm");
  EXPECT_EQ(grid.Cells(6, 1), "2\"");
  EXPECT_EQ(grid.Cells(7, 1), kElbowDescription);
  EXPECT_EQ(grid.Cells(8, 1), "12.3457");
  EXPECT_EQ(grid.Cells(9, 1), "");
}

struct TFormatCase {
  double value;
  int decimals;
  const char* text;
};

class FittingRealFormat : public ::testing::TestWithParam<TFormatCase> {};

// Expected texts from the table generator's own rounding (python3 decimal:
// 7 significant digits, then the decimals, halves away from zero).
TEST_P(FittingRealFormat, RoundsToSevenSignificantDigitsThenToTheDecimals) {
  EXPECT_EQ(FormatFittingReal(GetParam().decimals, GetParam().value), GetParam().text);
}

// The first rounding can decide the second. 0.124999996 becomes 0.1250000 at seven digits and then
// 0.13, where rounding straight to two decimals would give 0.12. 100000.125 loses its last digits
// the same way, to 100000.1, and shows as 100000.10. 2.675 is stored slightly below its written
// value, and the first step brings it back to 2.675000, hence 2.68.
INSTANTIATE_TEST_SUITE_P(Cases, FittingRealFormat,
                         ::testing::Values(TFormatCase{0.5, 2, "0.50"}, TFormatCase{0.125, 2, "0.13"},
                                           TFormatCase{2.675, 2, "2.68"}, TFormatCase{-0.125, 2, "-0.13"},
                                           TFormatCase{0.124999996, 2, "0.13"}, TFormatCase{9.995, 2, "10.00"},
                                           TFormatCase{1234567.5, 2, "1234568.00"},
                                           TFormatCase{100000.125, 2, "100000.10"}, TFormatCase{0.0, 2, "0.00"},
                                           TFormatCase{1e-9, 2, "0.00"}, TFormatCase{0.123456789, 4, "0.1235"},
                                           TFormatCase{0.0049999996, 4, "0.0050"}));

TEST(FittingRecord, SavesTheHandWrittenRecordByteForByte) {
  TBinaryWriter w;
  Elbow50().Save(w);
  // The size is asserted first, so a record of the wrong length stops the test before the bytes
  // are compared.
  ASSERT_EQ(w.Size(), TFitting::kRecordSize);
  EXPECT_EQ(TFitting::kRecordSize, 172u);
  EXPECT_EQ(w.Bytes(), Elbow50Record());
}

TEST(FittingRecord, LoadsTheHandWrittenRecord) {
  const Bytes record = Elbow50Record();
  TBinaryReader r(record);
  TFitting f;
  f.Load(r);
  EXPECT_TRUE(r.AtEnd());
  EXPECT_TRUE(f.EqualsFitting(Elbow50()));
  // EqualsFitting ignores the part type and the metric text, so these two need checks of their
  // own.
  EXPECT_EQ(f.PartTypeStr, "Elb90");
  EXPECT_EQ(f.MetricDiameter, "50 mm");
  EXPECT_EQ(f.Description, kElbowDescription);
}

TEST(FittingRecord, IgnoresBytesPastATextsLength) {
  Bytes record = Elbow50Record();
  // The length byte of the part type sits at offset 8, after the two integers, and its five
  // characters at 9 to 13. Offset 14 is therefore the first padding byte, which Load must skip but
  // not take into the text.
  record[8 + 1 + 5] = 'X';  // after "Elb90"
  TBinaryReader r(record);
  TFitting f;
  f.Load(r);
  EXPECT_EQ(f.PartTypeStr, "Elb90");
}

TEST(FittingRecord, ShortOrDamagedRecordIsRefusedAndLeavesTheFittingCleared) {
  Bytes shortRecord = Elbow50Record();
  shortRecord.pop_back();
  Bytes longText = Elbow50Record();
  longText[8] = 41;  // a part-type length beyond its 40 characters
  for (const Bytes& bytes : {shortRecord, longText}) {
    TBinaryReader r(bytes);
    // The fitting starts with data so that the defaults afterwards prove something. The short
    // record lacks just the last byte of K, so the fields before it could be read, yet neither
    // they nor the old values may remain.
    TFitting f = Elbow50();
    EXPECT_THROW(f.Load(r), EReadError);
    EXPECT_EQ(f.ImageIndex, -1);
    EXPECT_EQ(f.MetricSize, -1);
    EXPECT_EQ(f.Description, "");
  }
}

TEST(FittingText, WritesTheTableLineWithKToTwoDecimalsAndAPoint) {
  TFitting f = Elbow50();
  f.KValue = 0.5;
  EXPECT_EQ(f.TextLine(), "50~|~0~|~Elb90~|~50 mm~|~2\"~|~" + kElbowDescription + "~|~0.50");
  // The line is a storage format, so it must come out the same whatever separator is set;
  // otherwise its content would depend on the settings of the machine that wrote it.
  const TDecimalSeparatorScope comma(',');
  EXPECT_EQ(f.TextLine(), "50~|~0~|~Elb90~|~50 mm~|~2\"~|~" + kElbowDescription + "~|~0.50");
}

TEST(FittingText, ReadsKWithEitherDecimalMark) {
  // Both marks are tried under both separators, four combinations in all, because a line may have
  // been written under another setting. The value 0.5 is exact in binary, so it can be compared
  // with EXPECT_EQ.
  for (const char separator : {'.', ','}) {
    const TDecimalSeparatorScope scope(separator);
    for (const char* k : {"0.5", "0,5"}) {
      TFitting f;
      f.LoadFromTextLine(std::string("0~|~29~|~GrEn~|~N/A~|~N/A~|~Gradual enlargement~|~") + k);
      EXPECT_EQ(f.KValue, 0.5) << separator << " " << k;
      EXPECT_EQ(f.MetricSize, 0);
      EXPECT_EQ(f.ImageIndex, 29);
      EXPECT_EQ(f.PartTypeStr, "GrEn");
      EXPECT_EQ(f.Description, "Gradual enlargement");
    }
  }
}

TEST(FittingText, RoundTripsThroughATextFile) {
  TTextFileWriter writer;
  Elbow50().SaveToText(writer);
  // Windows-1252 in the file: "°" is one byte.
  EXPECT_EQ(writer.Contents(), "50~|~0~|~Elb90~|~50 mm~|~2\"~|~Elbow 90\xB0 standard~|~0.57\r\n");
  TTextFileReader reader = ReaderOf(writer.Contents());
  TFitting f;
  f.LoadFromText(reader);
  // Equality can hold here because 0.57 has no more than the two decimals the line keeps. A K of
  // 0.123 would be written as 0.12 and come back unequal.
  EXPECT_TRUE(f.EqualsFitting(Elbow50()));
  EXPECT_EQ(f.PartTypeStr, "Elb90");
  EXPECT_EQ(f.MetricDiameter, "50 mm");
  // The single line has been consumed. Reading at the end of the file raises EReadError, not the
  // EFittingClass of a malformed line.
  EXPECT_THROW(f.LoadFromText(reader), EReadError);
}

// Texts as long as their records hold, counted in characters: "°" is one.
const std::string kFullDescription = std::string(79, 'd') + "\u00B0";
const std::string kFullPartType(40, 't');
const std::string kFullDiameter(16, 'm');

// Builds a line that is valid apart from its four texts, so a refusal can be traced to the text
// under test.
std::string LineWith(const std::string& type, const std::string& metric, const std::string& imperial,
                     const std::string& description) {
  return "50~|~0~|~" + type + "~|~" + metric + "~|~" + imperial + "~|~" + description + "~|~0.5";
}

TEST(FittingText, TextsAsLongAsTheirRecordsReadWhole) {
  TFitting f;
  f.LoadFromTextLine(LineWith(kFullPartType, kFullDiameter, kFullDiameter, kFullDescription));
  EXPECT_EQ(f.PartTypeStr, kFullPartType);
  EXPECT_EQ(f.MetricDiameter, kFullDiameter);
  EXPECT_EQ(f.ImperialDiameter, kFullDiameter);
  EXPECT_EQ(f.Description, kFullDescription);
  // Written back as read (K with its two decimals).
  EXPECT_EQ(f.TextLine(), LineWith(kFullPartType, kFullDiameter, kFullDiameter, kFullDescription) + "0");
}

// One character more than a record holds: the line is not read (it would be
// cut and written back cut).
const std::string kLongDescription = LineWith("Elb90", "50 mm", "2\"", kFullDescription + "x");
const std::string kLongPartType = LineWith(kFullPartType + "t", "50 mm", "2\"", "Elbow");
const std::string kLongMetric = LineWith("Elb90", kFullDiameter + "m", "2\"", "Elbow");
const std::string kLongImperial = LineWith("Elb90", "50 mm", kFullDiameter + "m", "Elbow");

class FittingTextDamaged : public ::testing::TestWithParam<const char*> {};

TEST_P(FittingTextDamaged, IsRefusedWithItsMessageAndLeavesTheFittingAsItWas) {
  TFitting f = Elbow50();
  try {
    f.LoadFromTextLine(GetParam());
    FAIL() << "no error for " << GetParam();
  } catch (const EFittingClass& e) {
    EXPECT_STREQ(e.what(), "TFitting.LoadFromText Failed: String format may not be correct");
  }
  // Unlike Load, which clears the fitting on failure, reading a line is all or nothing: the values
  // must be parsed and checked before the first field is changed.
  EXPECT_TRUE(f.EqualsFitting(Elbow50()));
}

// Besides missing, empty and extra fields, the lines hold a letter O in place of a zero, a
// trailing x after K, and 99999999999, which exceeds the 32-bit maximum of 2147483647. The long
// lines are passed as pointers, so their strings must outlive the tests, as constants at namespace
// scope do.
INSTANTIATE_TEST_SUITE_P(
    Lines, FittingTextDamaged,
    ::testing::Values("", "50~|~0~|~Elb90~|~50 mm~|~2\"~|~Elbow",  // K missing
                      "50~|~0~|~Elb90~|~50 mm~|~2\"~|~Elbow~|~",   // K empty
                      "50~|~0~|~Elb90~|~50 mm~|~2\"~|~Elbow~|~0.5~|~x", "5O~|~0~|~Elb90~|~50 mm~|~2\"~|~Elbow~|~0.5",
                      "50~|~~|~Elb90~|~50 mm~|~2\"~|~Elbow~|~0.5", "50~|~0~|~Elb90~|~50 mm~|~2\"~|~Elbow~|~0.5x",
                      "99999999999~|~0~|~Elb90~|~50 mm~|~2\"~|~Elbow~|~0.5", kLongDescription.c_str(),
                      kLongPartType.c_str(), kLongMetric.c_str(), kLongImperial.c_str()));

// Each fitting would break the line format in its own way: a separator inside the description
// makes eight fields out of seven, a line break splits the line in two, and infinity is not a
// number the reader could take back.
TEST(FittingText, RefusesToWriteALineThatWouldNotReadBack) {
  TFitting separator = Elbow50();
  separator.Description = "Bend ~|~ 90";
  TFitting lineBreak = Elbow50();
  lineBreak.PartTypeStr = "Elb\r\n90";
  TFitting notFinite = Elbow50();
  notFinite.KValue = std::numeric_limits<double>::infinity();
  for (const TFitting& f : {separator, lineBreak, notFinite}) {
    TTextFileWriter writer;
    try {
      f.SaveToText(writer);
      FAIL() << "no error";
    } catch (const EFittingClass& e) {
      EXPECT_STREQ(e.what(), "TFitting.SaveToText Failed: Fitting data cannot be written as one line");
    }
    // The check has to come before the first write, or the file would be left with part of a line.
    EXPECT_EQ(writer.Contents(), "");
  }
}

TEST(FittingPosition, NamesTheEndsOfThePipe) {
  // EXPECT_STREQ compares the characters; EXPECT_EQ on two C strings would compare their
  // addresses.
  EXPECT_STREQ(FittingPositionName(TFittingPosition::EntryFitting), "Start of Pipe");
  EXPECT_STREQ(FittingPositionName(TFittingPosition::ExitFitting), "End of Pipe");
}

}  // namespace
}  // namespace corvane
