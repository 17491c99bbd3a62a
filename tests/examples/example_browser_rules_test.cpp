// The example browser's rules without its window: the listing order of the
// groups, the entry a tab opens on, tab texts, versions too new, and the
// picture and description of an example.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engineering/folders.h"
#include "mainwindow/core/example_systems.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

using testing::TTempFolder;

// The groups come in the order Common, General, Isometric, Gases, with names sorted inside each,
// so General_0 precedes General_B although it stands later in the input. Names lose their
// extension; pictures, texts and a prefix outside the groups, as in Other.cvn, drop out.
TEST(ExampleBrowserRules, GroupsListInTheirOrderEachSortedAndOthersLeftOut) {
  const std::vector<std::string> files = {"Gases_A.cvn",     "General_B.cvn", "Other.cvn",
                                          "General_0.cvn",   "Common_1.cvn",  "Common_1.jpg",
                                          "Isometric_Z.cvn", "Common_0.txt",  "General_.CVN"};
  EXPECT_EQ(OrderedExampleNames(files),
            (std::vector<std::string>{"Common_1", "General_0", "General_B", "Isometric_Z", "Gases_A"}));
}

TEST(ExampleBrowserRules, AFolderIsListedFromItsFiles) {
  TTempFolder folder;
  for (const char* name : {"General_B.cvn", "Gases_A.cvn", "Common_1.cvn", "Other.cvn"}) folder.WriteFile(name, "x");
  std::vector<std::string> names;
  ASSERT_TRUE(ListExampleNames(folder.Path(), names));
  EXPECT_EQ(names, (std::vector<std::string>{"Common_1", "General_B", "Gases_A"}));
  // The list still holds three names at this point, so finding it empty afterwards shows that a
  // failed listing clears its output.
  EXPECT_FALSE(ListExampleNames(folder.Path() / "missing", names));
  EXPECT_TRUE(names.empty());
}

struct TSelectionCase {
  int Remembered;
  int Count;
  int Selected;
};

class ExampleSelection : public ::testing::TestWithParam<TSelectionCase> {};

// Valid positions run from 0 to Count - 1, so 5 of 5 is already outside and falls back to 0. An
// empty list has no first entry and gives -1, even for a remembered 0.
TEST_P(ExampleSelection, ARememberedIndexOutsideTheListSelectsTheFirst) {
  EXPECT_EQ(ExampleSelectionIndex(GetParam().Remembered, GetParam().Count), GetParam().Selected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExampleSelection,
                         ::testing::Values(TSelectionCase{7, 5, 0}, TSelectionCase{-1, 5, 0}, TSelectionCase{4, 5, 4},
                                           TSelectionCase{5, 5, 0}, TSelectionCase{0, 0, -1}));

// The limit applies to the whole text with its extension, and the three dots come on top of the 22
// characters. A text of exactly 22 stays uncut.
TEST(ExampleBrowserRules, ALongNameShowsOnItsTabAs22CharactersAndDots) {
  EXPECT_EQ(ExampleTabText("General_LongExampleName30.cvn"), "General_LongExampleNam...");
  EXPECT_EQ(ExampleTabText("Common_Short.cvn"), "Common_Short.cvn");
  EXPECT_EQ(ExampleTabText("0123456789012345678901"), "0123456789012345678901");
  // Characters are counted, not bytes: no character is cut in two.
  EXPECT_EQ(ExampleTabText("Gases_\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9.cvn"),
            "Gases_\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9.cvn");
  // This run has to stay apart from the abcd that follows, because a hex escape takes in all hex
  // digits after it. The full text has 6 + 12 + 8 = 26 characters and is cut after 22, just behind
  // abcd.
  const std::string e12 =
      "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
  EXPECT_EQ(ExampleTabText("Gases_" + e12 + "abcd.cvn"), "Gases_" + e12 + "abcd...");
}

// Compared as text, 10.0 would sort before 8.16 and pass as old.
TEST(ExampleBrowserRules, VersionsAreComparedAsNumbers) {
  EXPECT_TRUE(ExampleVersionTooNew("8.20"));
  EXPECT_TRUE(ExampleVersionTooNew("10.0"));
  EXPECT_FALSE(ExampleVersionTooNew("8.16"));
  EXPECT_FALSE(ExampleVersionTooNew("8.07"));
}

// The two lookups report absence differently: a missing description gives a sentence to display, a
// missing picture an empty path that the caller must test for.
TEST(ExampleBrowserRules, AMissingPictureOrDescriptionIsToldAsSuch) {
  TTempFolder folder;
  folder.WriteFile("Common_A.txt", "A tank and a pump.");
  folder.WriteFile("Common_A.jpg", "\xFF\xD8\xFF\xD9");
  EXPECT_EQ(ExampleDescription(folder.Path(), "Common_A"), "A tank and a pump.");
  EXPECT_EQ(ExamplePicture(folder.Path(), "Common_A"), folder.Path() / "Common_A.jpg");
  EXPECT_EQ(ExampleDescription(folder.Path(), "Common_B"), "No description file is present for this example system.");
  EXPECT_TRUE(ExamplePicture(folder.Path(), "Common_B").empty());
}

// Reads the example folders of the source tree. rfind with position 0 gives 0 just when the name
// starts with the prefix. The first list must be known to hold something before front() is called.
TEST(ExampleBrowserRules, TheShippedExamplesListInGroupOrder) {
  std::vector<std::string> liquids;
  ASSERT_TRUE(ListExampleNames(std::filesystem::path(CORVANE_SOURCE_DATA_DIR) / "ExampleSystems", liquids));
  ASSERT_FALSE(liquids.empty());
  EXPECT_EQ(liquids.front().rfind("Common_", 0), 0u);
  std::vector<std::string> gases;
  ASSERT_TRUE(ListExampleNames(std::filesystem::path(CORVANE_SOURCE_DATA_DIR) / "ExampleSystemsCompressible", gases));
  for (const std::string& name : gases) EXPECT_EQ(name.rfind("Gases_", 0), 0u) << name;
}

struct TListEntryCase {
  const char* Text;
  bool IntegerValid;
  int Integer;
  bool RealValid;
  double Real;
};

class ListEntryReaders : public ::testing::TestWithParam<TListEntryCase> {};

// A failed reader returns false and writes -1; the variables start at 0, so the -1 must come from
// the call. The readers differ on "0", a valid integer but not a valid real, and on "1.6", which
// the integer reader refuses instead of cutting the fraction.
TEST_P(ListEntryReaders, ReadTheEntryUpToItsFirstBlank) {
  const TListEntryCase& c = GetParam();
  int integer = 0;
  double real = 0;
  EXPECT_EQ(ListEntryInteger(c.Text, integer), c.IntegerValid);
  EXPECT_EQ(integer, c.Integer);
  EXPECT_EQ(ListEntryReal(c.Text, real), c.RealValid);
  EXPECT_DOUBLE_EQ(real, c.Real);
}

INSTANTIATE_TEST_SUITE_P(
    ExampleBrowserRules, ListEntryReaders,
    ::testing::Values(TListEntryCase{"1680 (Example System)", true, 1680, true, 1680},
                      TListEntryCase{"1.6 (Example System)", false, -1, true, 1.6},
                      TListEntryCase{"1272 (Custom)", true, 1272, true, 1272}, TListEntryCase{"0", true, 0, false, -1},
                      TListEntryCase{"6", true, 6, true, 6}, TListEntryCase{"-2", false, -1, false, -1},
                      TListEntryCase{"wide", false, -1, false, -1}, TListEntryCase{"", false, -1, false, -1}));

// The border comes off both sides: 1680 - 2 x 6 = 1668, and 1680 / 1.6 = 1050 less 12 gives 1038.
TEST(ExampleBrowserRules, TheScreenshotWindowIsThePictureLessItsBorder) {
  const TScreenshotWindowSize size = ScreenshotWindowSize(1680, 1.6, 6);
  EXPECT_EQ(size.Width, 1668);
  EXPECT_EQ(size.Height, 1038);
  // 1680 / 1.4 = 1200 exactly; 1600 / 1.8 = 888.9 is cut to 888.
  EXPECT_EQ(ScreenshotWindowSize(1680, 1.4, 0).Height, 1200);
  EXPECT_EQ(ScreenshotWindowSize(1600, 1.8, 2).Height, 884);
  // The first two arguments are the picture size quoted in the message, the third is the window
  // size wanted and the fourth the one obtained. Equal sizes give an empty text.
  EXPECT_EQ(ScreenshotSizeShortfall(1680, 1050, size, size), "");
  EXPECT_EQ(ScreenshotSizeShortfall(1680, 1050, size, {1600, 1038}),
            "Cannot set form width to 1680\rMaximum width possible is 1600");
  // Both sides fall short here, 1600 against 1668 and 1000 against 1038, so the height part
  // follows the width part after two carriage returns.
  EXPECT_EQ(ScreenshotSizeShortfall(1680, 1050, size, {1600, 1000}),
            "Cannot set form width to 1680\rMaximum width possible is 1600\r\rCannot set form height to "
            "1050\rMaximum height possible is 1000");
}

}  // namespace
}  // namespace corvane
