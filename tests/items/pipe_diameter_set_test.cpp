/*
 * Checks how a pipe size passes between its text line, in inches and pounds per foot, and a pipe
 * held in metres and kilograms per metre, and how a list of fixed capacity, numbered from 1,
 * handles such sizes. Entries carry a mark, user or program, set by adding or loading, and the
 * mark decides which of the two saves writes them. Loads take their text from memory and report
 * through a scripted prompt, which is told beforehand which message to expect. Each test builds
 * its own pipes and lists. The decimal separator is shared state, so the test that changes it puts
 * it back.
 */
#include "items/pipe_diameter_set.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engineering/number_format.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::TScriptedPrompt;

// Metres per inch, exact by definition.
constexpr double kInch = 0.0254;
// Field order: material, schedule, roughness, nominal size in mm, metric text, imperial text,
// wall, outer diameter, weight. The wall comes before the outer diameter. The numbers have the
// nine decimals the writer gives, so the line can be compared character for character after a
// round trip.
const std::string kSch40Line2In =
    "Steel~|~Sch 40~|~0.001800000~|~50~|~50 mm~|~2 in~|~0.154000000~|~2.375000000~|~3.653000000";

// Passes the characters on as raw bytes, so the line ends are just those in the text, and a test
// decides whether a blank or unfinished line is present.
TTextFileReader ReaderOf(const std::string& text) {
  return TTextFileReader(std::vector<std::uint8_t>(text.begin(), text.end()));
}

// A size line of a table with the outer diameter and wall in inches.
std::string SizeLine(double outer_in, double wall_in = 0.1, const std::string& material = "Steel") {
  // The line comes from the pipe's own writer, so a test can use it both as table input and as the
  // exact text a save must give. The roughness is left as a new pipe has it.
  TPipe pipe;
  pipe.SetMaterial(material);
  pipe.SetScheduleClass("Sch 40");
  pipe.NominalDiameterMetric = 50;
  pipe.SetNominalDiameterMetricString("50 mm");
  pipe.SetNominalDiameterImperialString("2 in");
  // The writer turns metres back into inches: 2.375 in is stored as 0.060325 m and comes out as
  // 2.375000000.
  pipe.OuterDiameter_m = outer_in * kInch;
  pipe.WallThickness_m = wall_in * kInch;
  pipe.WeightPerMetre_kg = 1;
  return pipe.DiameterDataTextLine();
}

// Ends each line with CR LF, the last one too, so an empty string in the list becomes a blank line
// of its own. The save tests compare against this same form.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Only the outer diameter differs between these pipes. The inner diameter follows from the 4 mm
// wall on both sides: 0.1 m outside gives 0.092 m inside. Material and the other texts stay unset,
// so a test that needs them sets them itself.
TPipe PipeOfOuterDiameter(double outer_m) {
  TPipe pipe;
  pipe.OuterDiameter_m = outer_m;
  pipe.WallThickness_m = 0.004;
  pipe.InnerDiameter_m = outer_m - 0.008;
  pipe.WeightPerMetre_kg = 5;
  return pipe;
}

// The pipe-size line.

TEST(PipeSizeLine, ReadsTheNineFieldsIntoBaseUnits) {
  // Version 8.16 lies above 1.05 and must still be read with the nine-field layout. Roughness is
  // in inches like the other lengths: 0.0018 in x 0.0254 = 0.00004572 m.
  TPipe pipe;
  bool ok = false;
  pipe.LoadDiameterDataFromTextLine(kSch40Line2In, "/tables/Steel_Sch40.cvpi", ok, "8.16");
  ASSERT_TRUE(ok);
  EXPECT_EQ(pipe.Material, "Steel");
  EXPECT_EQ(pipe.ScheduleClass, "Sch 40");
  EXPECT_NEAR(pipe.InnerRoughness_m, 0.04572e-3, 1e-15);
  EXPECT_EQ(pipe.NominalDiameterMetric, 50);
  EXPECT_EQ(pipe.NominalDiameterMetricString, "50 mm");
  EXPECT_EQ(pipe.NominalDiameterImperialString, "2 in");
  // 2.375 in = 60.325 mm, 0.154 in = 3.9116 mm, ID = 60.325 - 2 x 3.9116;
  // 3.653 lb/ft x 0.45359237 kg/lb / 0.3048 m/ft = 5.43626 kg/m.
  EXPECT_NEAR(pipe.OuterDiameter_m, 0.060325, 1e-15);
  // Lengths are held to 1e-15 m, which leaves room for rounding in the conversion but not for a
  // differing inch factor. The weight passes through two factors and gets a wider tolerance.
  EXPECT_NEAR(pipe.WallThickness_m, 0.0039116, 1e-15);
  EXPECT_NEAR(pipe.InnerDiameter_m, 0.0525018, 1e-15);
  EXPECT_NEAR(pipe.WeightPerMetre_kg, 5.43626288586, 1e-10);
  EXPECT_EQ(pipe.PipeDataFilename, "/tables/Steel_Sch40.cvpi");
}

// With version 1.04 the line has eight fields, and the one after the nominal size is the imperial
// text. The metric text is then made from the nominal number, 50 giving "50 mm". Read with the
// newer layout, each later field would be off by one place.
TEST(PipeSizeLine, TablesBefore105HaveNoMetricText) {
  TPipe pipe;
  bool ok = false;
  pipe.LoadDiameterDataFromTextLine(
      "Steel~|~Sch 40~|~0.001800000~|~50~|~2 in~|~0.154000000~|~2.375000000~|~3.653000000", "old.cvpi", ok, "1.04");
  ASSERT_TRUE(ok);
  EXPECT_EQ(pipe.NominalDiameterMetricString, "50 mm");
  EXPECT_EQ(pipe.NominalDiameterImperialString, "2 in");
  EXPECT_NEAR(pipe.OuterDiameter_m, 0.060325, 1e-15);
  EXPECT_NEAR(pipe.WeightPerMetre_kg, 5.43626288586, 1e-10);
}

TEST(PipeSizeLine, ReadsCommaOrPointWhateverTheLocale) {
  // The separator is a comma while the line is both read and written. The line mixes 0,0018 with
  // 0.154, and both must read; the written line must still have points, or tables would depend on
  // the machine that saved them.
  SetDecimalSeparator(',');
  TPipe pipe;
  bool ok = false;
  pipe.LoadDiameterDataFromTextLine(
      "Steel~|~Sch 40~|~0,001800000~|~50~|~50 mm~|~2 in~|~0.154000000~|~2.375000000~|~3.653000000", "t", ok, "1.05");
  const std::string written = pipe.DiameterDataTextLine();
  // Put back before the first ASSERT, because a failing ASSERT leaves the test at once and later
  // tests would then run with a comma.
  SetDecimalSeparator('.');
  ASSERT_TRUE(ok);
  EXPECT_NEAR(pipe.OuterDiameter_m, 0.060325, 1e-15);
  EXPECT_NEAR(pipe.InnerRoughness_m, 0.04572e-3, 1e-15);
  EXPECT_EQ(written, kSch40Line2In);
}

TEST(PipeSizeLine, WritesSevenSignificantDigitsWithNineDecimals) {
  TPipe pipe;
  bool ok = false;
  pipe.LoadDiameterDataFromTextLine(kSch40Line2In, "t", ok, "1.05");
  ASSERT_TRUE(ok);
  EXPECT_EQ(pipe.DiameterDataTextLine(), kSch40Line2In);

  // The digits are cut to seven significant ones first and then padded to nine decimals: 1/3 in
  // becomes 0.3333333 and is written 0.333333300, and 18.9898432 becomes 18.98984 and is written
  // 18.989840000. A zero roughness has no significant digit and is still written in full.
  pipe.OuterDiameter_m = 0.168275;  // 6.625 in
  pipe.WallThickness_m = 1.0 / 3.0 * kInch;
  pipe.WeightPerMetre_kg = 28.26;  // 28.26 x 0.3048 / 0.45359237 = 18.9898432 lb/ft
  pipe.InnerRoughness_m = 0;
  EXPECT_EQ(pipe.DiameterDataTextLine(),
            "Steel~|~Sch 40~|~0.000000000~|~50~|~50 mm~|~2 in~|~0.333333300~|~6.625000000~|~18.989840000");
}

// Each copy starts from a pipe that writes well and gets one bad value, so the refusal can come
// from that value alone. A separator inside a text would give ten fields on reading, and a line
// break would split one size over two lines.
TEST(PipeSizeLine, RefusesToWriteWhatWouldNotReadBack) {
  TPipe pipe;
  bool ok = false;
  pipe.LoadDiameterDataFromTextLine(kSch40Line2In, "t", ok, "1.05");
  TPipe separator;
  separator.Copy(pipe);
  separator.SetScheduleClass("Sch~|~40");
  EXPECT_THROW(separator.DiameterDataTextLine(), EPipeClass);
  TPipe lineBreak;
  lineBreak.Copy(pipe);
  lineBreak.SetNominalDiameterImperialString("2\r\nin");
  EXPECT_THROW(lineBreak.DiameterDataTextLine(), EPipeClass);
  TPipe notANumber;
  notANumber.Copy(pipe);
  notANumber.OuterDiameter_m = std::numeric_limits<double>::quiet_NaN();
  EXPECT_THROW(notANumber.DiameterDataTextLine(), EPipeClass);
}

// Texts as long as a pipe's record holds, counted in characters of the 8-bit
// form: "\u00B0" is one.
const std::string kFullMaterial = std::string(39, 'm') + "\u00B0";
// Twenty characters for the schedule and for each nominal text, against forty for the material.
// The degree sign takes two bytes in UTF-8, so a limit counted in bytes would refuse these texts.
const std::string kFullSchedule = std::string(19, 's') + "\u00B0";
const std::string kFullNominal = std::string(19, 'n') + "\u00B0";

// The numbers are fixed and valid, so whether the line reads depends on the four texts alone.
std::string LineWith(const std::string& material, const std::string& schedule, const std::string& metric,
                     const std::string& imperial) {
  return material + "~|~" + schedule + "~|~0.001800000~|~50~|~" + metric + "~|~" + imperial +
         "~|~0.154000000~|~2.375000000~|~3.653000000";
}

// The same line in a table before the metric text.
std::string OldLineWith(const std::string& imperial) {
  return "Steel~|~Sch 40~|~0.001800000~|~50~|~" + imperial + "~|~0.154000000~|~2.375000000~|~3.653000000";
}

// Tests the upper edge of the length limits: all four texts are full at once, and nothing may be
// lost in reading or in writing back. The old layout is checked separately because its imperial
// text stands in another field.
TEST(PipeSizeLine, TextsAsLongAsTheirRecordsReadWholeAndAreWrittenBackAsRead) {
  TPipe pipe;
  bool ok = false;
  pipe.LoadDiameterDataFromTextLine(LineWith(kFullMaterial, kFullSchedule, kFullNominal, kFullNominal), "t", ok,
                                    "1.05");
  ASSERT_TRUE(ok);
  EXPECT_EQ(pipe.Material, kFullMaterial);
  EXPECT_EQ(pipe.ScheduleClass, kFullSchedule);
  EXPECT_EQ(pipe.NominalDiameterMetricString, kFullNominal);
  EXPECT_EQ(pipe.NominalDiameterImperialString, kFullNominal);
  EXPECT_EQ(pipe.DiameterDataTextLine(), LineWith(kFullMaterial, kFullSchedule, kFullNominal, kFullNominal));
  pipe.LoadDiameterDataFromTextLine(OldLineWith(kFullNominal), "t", ok, "1.04");
  ASSERT_TRUE(ok);
  EXPECT_EQ(pipe.NominalDiameterImperialString, kFullNominal);
}

// One character more than a record holds: the line does not read (it would
// be cut and written back cut).
const std::string kLongMaterial = LineWith(kFullMaterial + "x", "Sch 40", "50 mm", "2 in");
const std::string kLongSchedule = LineWith("Steel", kFullSchedule + "x", "50 mm", "2 in");
const std::string kLongMetric = LineWith("Steel", "Sch 40", kFullNominal + "x", "2 in");
const std::string kLongImperial = LineWith("Steel", "Sch 40", "50 mm", kFullNominal + "x");
const std::string kLongOldImperial = OldLineWith(kFullNominal + "x");

// Holds bare pointers, so the text must outlive the tests. The literals and the namespace-level
// strings used below do.
struct TDamagedLineCase {
  const char* line;
  const char* version;
};

class PipeSizeLineDamaged : public ::testing::TestWithParam<TDamagedLineCase> {};

TEST_P(PipeSizeLineDamaged, LeavesThePipeClearedAndOkFalse) {
  TPipe pipe;
  bool ok = false;
  // The pipe first gets good data and a name, and ok is set to true again, so the checks fail if
  // the second load merely leaves the old values or the flag untouched.
  pipe.LoadDiameterDataFromTextLine(kSch40Line2In, "t", ok, "1.05");
  pipe.SetName("P1");
  ok = true;
  pipe.LoadDiameterDataFromTextLine(GetParam().line, "t", ok, GetParam().version);
  EXPECT_FALSE(ok);
  EXPECT_EQ(pipe.Name, "");
  EXPECT_EQ(pipe.Material, "");
  EXPECT_EQ(pipe.OuterDiameter_m, 0);
  EXPECT_EQ(pipe.PipeDataFilename, "");
}

// The rows cover a letter in a number, eight and ten fields, a nominal size that is not whole, an
// empty weight, nine fields under a version that has eight, plain bars as separators, an empty
// line, a number too large for a double (1e999), and each text one character too long. Most rows
// have a single fault, so a row that fails points to its own check.
INSTANTIATE_TEST_SUITE_P(
    Lines, PipeSizeLineDamaged,
    ::testing::Values(
        TDamagedLineCase{"Steel~|~Sch 40~|~0.0018~|~50~|~50 mm~|~2 in~|~0.154~|~2.3x5~|~3.653", "1.05"},  // letter
        TDamagedLineCase{"Steel~|~Sch 40~|~0.0018~|~50~|~50 mm~|~2 in~|~0.154~|~2.375", "1.05"},          // field short
        TDamagedLineCase{"Steel~|~Sch 40~|~0.0018~|~50~|~50 mm~|~2 in~|~0.154~|~2.375~|~3.653~|~1", "1.05"},
        TDamagedLineCase{"Steel~|~Sch 40~|~0.0018~|~50.5~|~50 mm~|~2 in~|~0.154~|~2.375~|~3.653", "1.05"},
        TDamagedLineCase{"Steel~|~Sch 40~|~0.0018~|~50~|~50 mm~|~2 in~|~0.154~|~2.375~|~", "1.05"},  // no weight
        TDamagedLineCase{"Steel~|~Sch 40~|~0.0018~|~50~|~50 mm~|~2 in~|~0.154~|~2.375~|~3.653", "1.04"},
        TDamagedLineCase{"Steel|Sch 40|0.0018|50|50 mm|2 in|0.154|2.375|3.653", "1.05"}, TDamagedLineCase{"", "1.05"},
        TDamagedLineCase{"Steel~|~Sch 40~|~0.0018~|~50~|~50 mm~|~2 in~|~0.154~|~2.375~|~1e999", "1.05"},
        TDamagedLineCase{kLongMaterial.c_str(), "1.05"}, TDamagedLineCase{kLongSchedule.c_str(), "1.05"},
        TDamagedLineCase{kLongMetric.c_str(), "1.05"}, TDamagedLineCase{kLongImperial.c_str(), "1.05"},
        TDamagedLineCase{kLongOldImperial.c_str(), "1.04"}));

// The list.

TEST(PipeDiameterSet, AddsCopiesAsUserSizesUpToItsCapacity) {
  // Adding returns the number of the new entry, counted from 1. The third size finds the list of
  // two full: the call throws, and the count and the entries stay as they were.
  TPipeDiameterSet set(2);
  EXPECT_EQ(set.pMaxPipeCount(), 2);
  EXPECT_EQ(set.AddPipeDiameterData(PipeOfOuterDiameter(0.1)), 1);
  EXPECT_EQ(set.AddPipeDiameterData(PipeOfOuterDiameter(0.2)), 2);
  EXPECT_EQ(set.GetPipeDiameterFileType(2), TPipeFileType::PipeFileUser);
  try {
    set.AddPipeDiameterData(PipeOfOuterDiameter(0.3));
    FAIL() << "a full list took a size";
  } catch (const EPipeDiameterSetClass& error) {
    EXPECT_STREQ(error.what(), kAddPipeDiameterDataFailed);
  }
  EXPECT_EQ(set.pPipeCount(), 2);
  EXPECT_EQ(set.GetPipeDiameterData(2).OuterDiameter_m, 0.2);
}

TEST(PipeDiameterSet, RemovingMovesTheLaterSizesDownWithTheirMarks) {
  TPipeDiameterSet set(5);
  // After entry 1 goes, 0.2 and 0.3 move to entries 1 and 2, and the program mark moves with 0.3.
  // Entry 3 must be cleared, or the removed tail would still be found by searches that look past
  // the count.
  for (double od : {0.1, 0.2, 0.3}) set.AddPipeDiameterData(PipeOfOuterDiameter(od));
  set.SetPipeFileType(3, TPipeFileType::PipeFileCorvane);
  TPipe& second = set.GetPipeDiameterData(2);
  set.RemovePipeDiameterData(1);
  EXPECT_EQ(set.pPipeCount(), 2);
  EXPECT_EQ(set.GetPipeDiameterData(1).OuterDiameter_m, 0.2);
  EXPECT_EQ(set.GetPipeDiameterData(2).OuterDiameter_m, 0.3);
  EXPECT_EQ(set.GetPipeDiameterFileType(1), TPipeFileType::PipeFileUser);
  EXPECT_EQ(set.GetPipeDiameterFileType(2), TPipeFileType::PipeFileCorvane);
  EXPECT_EQ(set.GetPipeDiameterData(3).OuterDiameter_m, 0);
  EXPECT_EQ(second.OuterDiameter_m, 0.3);  // a reference stays on its entry
  // Entry 3 lies within the capacity of 5 but above the count of 2, so removal goes by the sizes
  // in use. The others lie below 1 or past the capacity.
  for (int id : {0, 3, 6, -1}) {
    try {
      set.RemovePipeDiameterData(id);
      FAIL() << id;
    } catch (const EPipeDiameterSetClass& error) {
      EXPECT_STREQ(error.what(), kRemovePipeDiameterDataFailed);
    }
  }
  EXPECT_EQ(set.pPipeCount(), 2);
}

TEST(PipeDiameterSet, EntriesOutsideTheCapacityAreRefused) {
  TPipeDiameterSet set(3);
  // Reading is bounded by the capacity, not by the count: entry 3 of an empty list can be read,
  // entry 4 cannot. The const reference picks the const overload.
  const TPipeDiameterSet& constSet = set;
  EXPECT_EQ(constSet.GetPipeDiameterData(3).OuterDiameter_m, 0);  // cleared entry, not yet made
  try {
    set.GetPipeDiameterData(4);
    FAIL();
  } catch (const EPipeDiameterSetClass& error) {
    EXPECT_STREQ(error.what(), "TPipeDiameterSet.GetPipeDiameterData Failed: Specified Id may not be valid");
  }
  EXPECT_THROW(set.ReplacePipeDiameterData(0, PipeOfOuterDiameter(0.1)), EPipeDiameterSetClass);
  EXPECT_THROW(set.SetPipeFileType(4, TPipeFileType::PipeFileUser), EPipeDiameterSetClass);
  EXPECT_THROW(constSet.GetPipeDiameterFileType(-2), EPipeDiameterSetClass);
}

// Clearing empties the pipes and the count but not the marks, so the mark of an entry above the
// count says nothing about a size being there. Adding or loading sets it anew.
TEST(PipeDiameterSet, ClearKeepsTheMarks) {
  TPipeDiameterSet set(3);
  set.AddPipeDiameterData(PipeOfOuterDiameter(0.1));
  set.Clear();
  EXPECT_EQ(set.pPipeCount(), 0);
  EXPECT_EQ(set.GetPipeDiameterData(1).OuterDiameter_m, 0);
  EXPECT_EQ(set.GetPipeDiameterFileType(1), TPipeFileType::PipeFileUser);
}

TEST(PipeDiameterSet, ExistsLooksAtEveryEntryTheClearedOnesIncluded) {
  TPipeDiameterSet set(2);
  set.AddPipeDiameterData(PipeOfOuterDiameter(0.1));
  TPipe close = PipeOfOuterDiameter(0.1 + 0.0004 * kInch);  // 0.0004 in apart: the same size
  EXPECT_TRUE(set.PipeDiameterDataExists(close));
  EXPECT_FALSE(set.PipeDiameterDataExists(PipeOfOuterDiameter(0.1 + 0.002 * kInch)));
  // A pipe without sizes matches a cleared entry, so the answer is true while the list has room
  // and false once entry 2 is filled. A caller can't take true to mean that a real size was found.
  const TPipe unsized;
  EXPECT_TRUE(set.PipeDiameterDataExists(unsized));  // entry 2 is a cleared pipe
  set.AddPipeDiameterData(PipeOfOuterDiameter(0.2));
  EXPECT_FALSE(set.PipeDiameterDataExists(unsized));
}

TEST(PipeDiameterSet, SortsByOuterDiameterBothWays) {
  TPipeDiameterSet set(5);
  for (double od : {0.2, 0.05, 0.1}) set.AddPipeDiameterData(PipeOfOuterDiameter(od));
  // The mark is put on the 0.05 size, then at entry 2. It must follow that size to entry 1 when
  // sorting upward and to entry 3 when sorting downward; otherwise the size would go into the
  // wrong file on the next save.
  set.SetPipeFileType(2, TPipeFileType::PipeFileCorvane);
  set.SortPipeSet(true);
  EXPECT_EQ(set.GetPipeDiameterData(1).OuterDiameter_m, 0.05);
  EXPECT_EQ(set.GetPipeDiameterData(2).OuterDiameter_m, 0.1);
  EXPECT_EQ(set.GetPipeDiameterData(3).OuterDiameter_m, 0.2);
  EXPECT_EQ(set.GetPipeDiameterFileType(1), TPipeFileType::PipeFileCorvane);
  set.SortPipeSet(false);
  EXPECT_EQ(set.GetPipeDiameterData(1).OuterDiameter_m, 0.2);
  EXPECT_EQ(set.GetPipeDiameterData(2).OuterDiameter_m, 0.1);
  EXPECT_EQ(set.GetPipeDiameterData(3).OuterDiameter_m, 0.05);
  EXPECT_EQ(set.GetPipeDiameterFileType(3), TPipeFileType::PipeFileCorvane);
}

// Ties are settled by the entry numbers compared as text, so the order of equal sizes is not the
// order in which they were added once there are ten or more entries. The names record the entry
// each pipe had before the sort.
TEST(PipeDiameterSet, EqualDiametersFallInTheTextOrderOfTheirNumbers) {
  TPipeDiameterSet set(12);
  for (int k = 1; k <= 12; ++k) {
    TPipe pipe = PipeOfOuterDiameter(k == 1 ? 0.3 : 0.1);
    pipe.SetName("E" + std::to_string(k));
    set.AddPipeDiameterData(pipe);
  }
  // Entry 1 is the largest; 2 to 12 tie and sort as "10" < "11" < "12" < "2".
  set.SortPipeSet(true);
  std::vector<std::string> names;
  for (int id = 1; id <= 12; ++id) names.push_back(set.GetPipeDiameterData(id).Name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"E10", "E11", "E12", "E2", "E3", "E4", "E5", "E6", "E7", "E8", "E9", "E1"}));
}

TEST(PipeDiameterSet, EachSaveWritesOnlyItsOwnSizes) {
  TPipeDiameterSet set(5);
  TTextFileReader reader = ReaderOf(Lines({SizeLine(2.375), SizeLine(4.5)}));
  TScriptedPrompt prompt;
  ASSERT_TRUE(set.LoadFromText_DiameterData(reader, "t", "1.05", prompt));
  TPipe user;
  // The copy comes from a program entry, yet adding it marks it as a user size: the mark belongs
  // to the list entry, not to the pipe. Material, wall and weight are copied too, so the saved
  // line equals SizeLine(3.5).
  user.Copy(set.GetPipeDiameterData(1));
  user.OuterDiameter_m = 3.5 * kInch;
  set.AddPipeDiameterData(user);

  TTextFileWriter standard;
  set.SaveToText_DiameterData(standard);
  EXPECT_EQ(standard.Contents(), Lines({SizeLine(2.375), SizeLine(4.5)}));
  TTextFileWriter users;
  set.SaveUserPipes_DiameterData_ToText(users);
  EXPECT_EQ(users.Contents(), Lines({SizeLine(3.5)}));
}

// The material contains the separator, so the pipe refuses to give its line. The list reports this
// as its own error, with code -03a for user sizes and -03 for program sizes, and the writer must
// stay empty instead of holding part of a table.
TEST(PipeDiameterSet, AFailedSaveWritesNothing) {
  TPipeDiameterSet set(5);
  set.AddPipeDiameterData(PipeOfOuterDiameter(0.1));
  TPipe bad = PipeOfOuterDiameter(0.2);
  bad.SetMaterial("A~|~B");
  set.AddPipeDiameterData(bad);
  TTextFileWriter users;
  try {
    set.SaveUserPipes_DiameterData_ToText(users);
    FAIL();
  } catch (const EPipeDiameterSetClass& error) {
    EXPECT_STREQ(error.what(), "Code -03a: Could not save file.");
  }
  EXPECT_EQ(users.Contents(), "");
  // Moves the bad pipe over to the program sizes, so that the other save meets it.
  set.SetPipeFileType(2, TPipeFileType::PipeFileCorvane);
  TTextFileWriter standard;
  try {
    set.SaveToText_DiameterData(standard);
    FAIL();
  } catch (const EPipeDiameterSetClass& error) {
    EXPECT_STREQ(error.what(), "Code -03: Could not save file.");
  }
  EXPECT_EQ(standard.Contents(), "");
}

// Reading tables.

TEST(PipeDiameterSetProgramTable, ATableOfExactlyTheCapacityLoadsWithoutWarning) {
  TPipeDiameterSet set(3);
  TTextFileReader reader = ReaderOf(Lines({SizeLine(1.315), SizeLine(2.375), SizeLine(4.5)}));
  TScriptedPrompt prompt;  // no message expected
  EXPECT_TRUE(set.LoadFromText_DiameterData(reader, "t", "1.05", prompt));
  EXPECT_EQ(set.pPipeCount(), 3);
  EXPECT_NEAR(set.GetPipeDiameterData(3).OuterDiameter_m, 0.1143, 1e-15);
  EXPECT_EQ(set.GetPipeDiameterFileType(3), TPipeFileType::PipeFileCorvane);
}

// The fourth line empties the whole list, even though the first three sizes fitted. The load
// returns false after the warning, and the entries already filled are cleared again.
TEST(PipeDiameterSetProgramTable, OneLineMoreGivesTheWarningAndAnEmptyList) {
  TPipeDiameterSet set(3);
  TTextFileReader reader = ReaderOf(Lines({SizeLine(1.315), SizeLine(2.375), SizeLine(4.5), SizeLine(6.625)}));
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtWarning, "File too large. Max Pipes allowed in file is 3.\r");
  EXPECT_FALSE(set.LoadFromText_DiameterData(reader, "t", "1.05", prompt));
  EXPECT_EQ(set.pPipeCount(), 0);
  EXPECT_EQ(set.GetPipeDiameterData(1).OuterDiameter_m, 0);
  EXPECT_EQ(set.GetPipeDiameterData(3).OuterDiameter_m, 0);
}

// A load does not replace what is there: the user size keeps entry 1 and its mark, and the two
// lines of the table take entries 2 and 3.
TEST(PipeDiameterSetProgramTable, AppendsAfterTheSizesInUse) {
  TPipeDiameterSet set(4);
  set.AddPipeDiameterData(PipeOfOuterDiameter(0.5));
  TTextFileReader reader = ReaderOf(Lines({SizeLine(1.315), SizeLine(2.375)}));
  TScriptedPrompt prompt;
  EXPECT_TRUE(set.LoadFromText_DiameterData(reader, "t", "1.05", prompt));
  EXPECT_EQ(set.pPipeCount(), 3);
  EXPECT_EQ(set.GetPipeDiameterData(1).OuterDiameter_m, 0.5);
  EXPECT_EQ(set.GetPipeDiameterFileType(1), TPipeFileType::PipeFileUser);
  EXPECT_EQ(set.GetPipeDiameterFileType(2), TPipeFileType::PipeFileCorvane);
  EXPECT_NEAR(set.GetPipeDiameterData(3).OuterDiameter_m, 0.060325, 1e-15);
}

// A line that does not read is left out, the next taking its entry, and is
// named with its file (whichever line it is, the first or a blank one at the
// end).
TEST(PipeDiameterSetProgramTable, ADamagedFirstLineIsLeftOutAndNamed) {
  TPipeDiameterSet set(5);
  TTextFileReader reader =
      ReaderOf(Lines({"Steel~|~Sch 40~|~0.0018~|~50~|~50 mm~|~2 in~|~0.154~|~2.3x5~|~3.6", SizeLine(2.375)}));
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtWarning, "Error in File: /p/Steel.cvpi\r\rCode -01: Error on line number 1");
  EXPECT_TRUE(set.LoadFromText_DiameterData(reader, "/p/Steel.cvpi", "1.05", prompt));
  ASSERT_EQ(set.pPipeCount(), 1);
  EXPECT_NEAR(set.GetPipeDiameterData(1).OuterDiameter_m, 0.060325, 1e-15);
}

TEST(PipeDiameterSetProgramTable, ABlankLineAtTheEndIsLeftOutAndNamed) {
  TPipeDiameterSet set(5);
  TTextFileReader reader = ReaderOf(Lines({SizeLine(1.315), SizeLine(2.375), ""}));
  TScriptedPrompt prompt;
  // With a pointer given, the number of the damaged line comes back through it and no message is
  // scripted. The value starts at -1 so that a load that never writes it is noticed.
  int damagedLine = -1;
  EXPECT_TRUE(set.LoadFromText_DiameterData(reader, "t", "1.05", prompt, &damagedLine));
  EXPECT_EQ(damagedLine, 3);
  EXPECT_EQ(set.pPipeCount(), 2);
  EXPECT_EQ(set.GetPipeDiameterData(3).OuterDiameter_m, 0);
}

// One entry is taken, so two of the three lines fit and 4.5 in is left out. Unlike a program table
// that is too long, the sizes read so far stay, though the result is false here too.
TEST(PipeDiameterSetUserTable, KeepsWhatFittedWhenTheListFills) {
  TPipeDiameterSet set(3);
  set.AddPipeDiameterData(PipeOfOuterDiameter(0.5));
  TTextFileReader reader = ReaderOf(Lines({SizeLine(1.315), SizeLine(2.375), SizeLine(4.5)}));
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtWarning, "Too many pipes in file u.cvpiu. Ignore remaining data in file.");
  EXPECT_FALSE(set.LoadUserPipes_DiameterData_FromText(reader, "u.cvpiu", "1.05", prompt));
  EXPECT_EQ(set.pPipeCount(), 3);
  EXPECT_NEAR(set.GetPipeDiameterData(3).OuterDiameter_m, 0.060325, 1e-15);
  EXPECT_EQ(set.GetPipeDiameterFileType(2), TPipeFileType::PipeFileUser);
}

// Without the pointer for the damaged line, a user table stops at the first line that does not
// read. The number in the message is that of the entry being filled: entry 1 was in use, so the
// second line of the table is reported as 3. The size already read into entry 2 is taken out
// again, and the list is as before the load.
TEST(PipeDiameterSetUserTable, ADamagedLineRaisesWithTheEntryNumber) {
  TPipeDiameterSet set(5);
  set.AddPipeDiameterData(PipeOfOuterDiameter(0.5));
  TTextFileReader reader =
      ReaderOf(Lines({SizeLine(1.315), "Steel~|~Sch 40~|~0.0018~|~50~|~50 mm~|~2 in~|~0.154~|~2.375", SizeLine(4.5)}));
  TScriptedPrompt prompt;
  try {
    set.LoadUserPipes_DiameterData_FromText(reader, "u.cvpiu", "1.05", prompt);
    FAIL();
  } catch (const EPipeDiameterSetClass& error) {
    EXPECT_STREQ(error.what(), "Code -01: Error on line number 3");
  }
  EXPECT_EQ(set.pPipeCount(), 1);
  EXPECT_EQ(set.GetPipeDiameterData(1).OuterDiameter_m, 0.5);
  EXPECT_EQ(set.GetPipeDiameterData(2).OuterDiameter_m, 0);
}

TEST(PipeDiameterSetUserTable, LeavingDamagedLinesOutReadsTheOthersAndNamesTheFirstLine) {
  TPipeDiameterSet set(5);
  set.AddPipeDiameterData(PipeOfOuterDiameter(0.5));
  TTextFileReader reader = ReaderOf(Lines({"1.05~|~~|~", SizeLine(1.315), "Steel~|~Sch 40", SizeLine(4.5), "x"}));
  reader.ReadLine();
  TScriptedPrompt prompt;
  int damagedLine = -1;
  EXPECT_TRUE(set.LoadUserPipes_DiameterData_FromText(reader, "u.cvpiu", "1.05", prompt, &damagedLine));
  EXPECT_EQ(damagedLine, 3);
  ASSERT_EQ(set.pPipeCount(), 3);
  // The 4.5 in size (0.1143 m) follows the damaged line and takes entry 3 directly, with no gap
  // left in the list.
  EXPECT_NEAR(set.GetPipeDiameterData(3).OuterDiameter_m, 0.1143, 1e-15);
  EXPECT_EQ(set.GetPipeDiameterFileType(3), TPipeFileType::PipeFileUser);
}

// Version 1.00 has the same eight fields as 1.04, and the user load must pass the version on to
// the line reader. The metric text is made from the 80 in the line.
TEST(PipeDiameterSetUserTable, ReadsOldTablesWithoutTheMetricText) {
  TPipeDiameterSet set(5);
  TTextFileReader reader = ReaderOf(Lines({"Steel~|~Sch 40~|~0.0018~|~80~|~3 in~|~0.216~|~3.5~|~7.58"}));
  TScriptedPrompt prompt;
  EXPECT_TRUE(set.LoadUserPipes_DiameterData_FromText(reader, "u.cvpiu", "1.00", prompt));
  EXPECT_EQ(set.GetPipeDiameterData(1).NominalDiameterMetricString, "80 mm");
  EXPECT_EQ(set.GetPipeDiameterData(1).NominalDiameterImperialString, "3 in");
  EXPECT_EQ(set.GetPipeDiameterFileType(1), TPipeFileType::PipeFileUser);
}

}  // namespace
}  // namespace corvane
