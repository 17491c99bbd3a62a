// The free-text dialog's rules: the lists, the angle as typed, grid
// alignment in plan and isometric drawings, and what closing the dialog does
// to the network's free text.

#include "settings/core/free_text_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace {

struct TAngleCase {
  const char* Text;
  int Angle;
};

class FreeTextAngle : public ::testing::TestWithParam<TAngleCase> {};

// The remainder keeps the sign of the number typed, as the C++ % operator does: -400 gives -40,
// not 320. Text that is not a whole number, such as "1.5" or a lone minus, counts as 0.
TEST_P(FreeTextAngle, IsReducedModulo360KeepingItsSign) {
  EXPECT_EQ(FreeTextAngleFromText(GetParam().Text), GetParam().Angle);
}

INSTANTIATE_TEST_SUITE_P(Cases, FreeTextAngle,
                         ::testing::Values(TAngleCase{"370", 10}, TAngleCase{"-30", -30}, TAngleCase{"abc", 0},
                                           TAngleCase{"-400", -40}, TAngleCase{"360", 0}, TAngleCase{"45", 45},
                                           TAngleCase{"", 0}, TAngleCase{"-", 0}, TAngleCase{"1.5", 0}));

TEST(FreeTextLists, SizesStylesAndColoursMapBothWays) {
  EXPECT_EQ(FreeTextSizeIndex(48), 13);
  EXPECT_EQ(FreeTextSizeOfIndex(13), 48);
  // A size missing from the list falls back to index 0, and index -1 falls back to size 8.
  EXPECT_EQ(FreeTextSizeIndex(11), 0);
  EXPECT_EQ(FreeTextSizeOfIndex(-1), 8);
  EXPECT_EQ(FreeTextStyleIndex(TFontStyles{true, true, false, false}), 4);
  EXPECT_EQ(FreeTextStyleIndex(TFontStyles{false, false, false, true}), 0);
  EXPECT_EQ(FreeTextColorIndex(0x0000FF), 4);
  // Unlike a size, a colour missing from the list gives -1, so a caller must be ready for no
  // entry.
  EXPECT_EQ(FreeTextColorIndex(0x123456), -1);
}

class FreeTextEdit : public ::testing::Test {
 protected:
  // The text starts black, size 10, unstyled and at angle 0. Edit asks for something else in each
  // of these, so a field left unwritten shows up.
  int Add(const std::string& text, int x = 1000, int y = 1000) {
    return network.AddFreeText(text, x, y, 0x000000, 10, TFontStyles{});
  }
  static TFreeTextEdit Edit(const std::string& text) {
    TFreeTextEdit edit;
    edit.Text = text;
    edit.ColorIndex = 2;
    edit.SizeIndex = 13;
    edit.StyleIndex = 3;
    edit.AngleText = "370";
    return edit;
  }
  TNetwork network;
};

TEST_F(FreeTextEdit, OkWritesTheFields) {
  const int id = Add("old");
  EXPECT_TRUE(ApplyFreeTextEdit(network, id, false, Edit("first\nsecond")));
  const TFreeText& text = network.GetFreeText(id);
  EXPECT_EQ(text.TextStrings, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(text.Color, 0xFF0000u);
  EXPECT_EQ(text.Size, 48);
  EXPECT_TRUE(text.Style.Bold);
  EXPECT_EQ(text.Angle, 10);
}

TEST_F(FreeTextEdit, CancelRemovesANewTextAndKeepsAnOldOne) {
  const int old = Add("kept");
  const int fresh = Add("");
  TFreeTextEdit cancel = Edit("typed");
  cancel.Cancelled = true;
  // The third argument marks the text as new. Cancelling then removes it and returns true because
  // the network changed; the same edit on an old text changes nothing and returns false.
  EXPECT_TRUE(ApplyFreeTextEdit(network, fresh, true, cancel));
  EXPECT_EQ(network.pFreeTextsCount(), 1);
  EXPECT_FALSE(ApplyFreeTextEdit(network, old, false, cancel));
  EXPECT_EQ(network.GetFreeText(old).TextStrings, std::vector<std::string>{"kept"});
  EXPECT_EQ(network.GetFreeText(old).Angle, 0);
}

TEST_F(FreeTextEdit, OkOnABlankTextOrDeleteRemovesIt) {
  const int id = Add("text");
  // Spaces, tabs and line breaks alone count as no text, so OK removes the entry.
  EXPECT_TRUE(ApplyFreeTextEdit(network, id, false, Edit("  \n \t")));
  EXPECT_EQ(network.pFreeTextsCount(), 0);
  const int other = Add("text");
  TFreeTextEdit remove = Edit("still text");
  // With Keep false the text goes even though its string is not blank.
  remove.Keep = false;
  EXPECT_TRUE(ApplyFreeTextEdit(network, other, false, remove));
  EXPECT_EQ(network.pFreeTextsCount(), 0);
}

TEST_F(FreeTextEdit, LeftAlignPutsTheTextThreeUnitsRightOfTheGridLineInPlanAndIsometric) {
  network.MetaFileDrawing_XGridSpacing = 40;
  network.MetaFileDrawing_YGridSpacing = 40;
  const int s = 40;
  for (const bool isometric : {false, true}) {
    network.ConfigOptions.IsometricDrawingMode = isometric;
    // x starts at 202 and y at 121. Plan expects 200 + 3 = 203, isometric 200 + 20 + 3 = 223, and
    // y stays 121 because left alignment moves the text sideways only.
    const int id = Add("t", 5 * s + 2, 3 * 40 + 1);
    TFreeTextEdit edit = Edit("t");
    edit.LeftAlign = true;
    ASSERT_TRUE(ApplyFreeTextEdit(network, id, false, edit));
    const TFreeText& text = network.GetFreeText(id);
    // Plan: the grid line at 5 spacings; isometric: the column line half a
    // spacing further.
    EXPECT_EQ(text.x, (isometric ? 5 * s + s / 2 : 5 * s) + 3) << isometric;
    EXPECT_EQ(text.y, 3 * 40 + 1) << isometric;
    // Starts false so that a true afterwards must come from the call.
    bool left = false;
    bool top = true;
    FreeTextGridAlignment(network, text, left, top);
    EXPECT_TRUE(left) << isometric;
  }
}

}  // namespace
}  // namespace corvane
