/*
 * Checks the arithmetic between drawing units and view pixels against fixed numbers. The text of a
 * zoom entry gives a scale, and that scale converts lengths and sets the offsets and scroll bars.
 * Zoom to fit works the other way, from the drawing's extent to a ratio, then to an entry and
 * offsets. The information panel is placed in two steps, first beside the cursor and then inside
 * the view. The cases share no state.
 */
#include "mainwindow/core/view_geometry.h"

#include <gtest/gtest.h>

#include "engineering/number_format.h"

namespace corvane {
namespace {

TEST(ViewGeometry, ZoomEntriesReadAsScales) {
  EXPECT_DOUBLE_EQ(ZoomScaleFromEntryText("10%"), 0.1);
  EXPECT_DOUBLE_EQ(ZoomScaleFromEntryText("125%"), 1.25);
  EXPECT_DOUBLE_EQ(ZoomScaleFromEntryText("400%"), 4.0);
  // Text without a number falls back to 100 %, and so does zero, by which a conversion from pixels
  // could not divide.
  EXPECT_DOUBLE_EQ(ZoomScaleFromEntryText("abc%"), 1.0);
  EXPECT_DOUBLE_EQ(ZoomScaleFromEntryText(""), 1.0);
  EXPECT_DOUBLE_EQ(ZoomScaleFromEntryText("0%"), 1.0);
}

TEST(ViewGeometry, PixelsToDrawingUnitsTruncate) {
  EXPECT_EQ(DrawingFromPixel(100, 1.25, 7), 105);  // 7 / 1.25 = 5.6
  EXPECT_EQ(DrawingFromPixel(100, 0.3, 10), 133);  // 33.3
  // Because both directions truncate, a round trip can lose a pixel: 10 pixels at 0.3 became 33
  // units above, and those come back as 9 pixels.
  EXPECT_EQ(PixelFromDrawing(100, 0.3, 133), 9);   // 9.9
  EXPECT_EQ(PixelFromDrawing(100, 4, 105), 20);
}

TEST(ViewGeometry, TheCentredOriginAndTheRescaleKeepTheMiddle) {
  EXPECT_EQ(CentredOffset(25260, 1000, 1.0), 12130);
  EXPECT_EQ(CentredOffset(13330, 801, 2.0), 6465);  // (13330 - 400) div 2
  // 1000 pixels from 100 % to 200 %: the offset moves by 500 - 250.
  EXPECT_EQ(RescaledOffset(12130, 1000, 1.0, 2.0), 12380);
}

TEST(ViewGeometry, ScrollBarsFollowTheOffset) {
  const TScrollBarSetting s = ScrollBarFor(12630, 1000, 1.0, 25260, 25260);
  EXPECT_EQ(s.Position, 12630);
  EXPECT_EQ(s.PageSize, 1000);
  // The position is held between 1 and one below the maximum, and the page size stops 10 short of
  // the range, here 25260 - 10.
  EXPECT_EQ(ScrollBarFor(-50, 1000, 1.0, 25260, 25260).Position, 1);
  EXPECT_EQ(ScrollBarFor(30000, 1000, 1.0, 25260, 25260).Position, 25259);
  EXPECT_EQ(ScrollBarFor(0, 30000, 1.0, 25260, 25260).PageSize, 25250);
  EXPECT_EQ(OffsetFromScrollPosition(6665, 13330, 13330), 6665);
}

struct RatioCase {
  double ratio;
  int entry;
};
// GoogleTest finds this by argument-dependent lookup, so a failing case prints its numbers instead
// of raw bytes.
void PrintTo(const RatioCase& c, std::ostream* os) { *os << c.ratio << " -> " << c.entry; }
class ZoomEntries : public ::testing::TestWithParam<RatioCase> {};
TEST_P(ZoomEntries, FromTheFitRatio) { EXPECT_EQ(ZoomEntryForRatio(GetParam().ratio), GetParam().entry); }
INSTANTIATE_TEST_SUITE_P(Ratios, ZoomEntries,
                         ::testing::Values(RatioCase{0.101, 0}, RatioCase{0.199, 0}, RatioCase{0.201, 1},
                                           RatioCase{0.501, 4}, RatioCase{0.901, 9 - 1}, RatioCase{0.999, 8},
                                           RatioCase{1.0, 9}, RatioCase{3.0, 9}));

TEST(ViewGeometry, ZoomToFitCentresADrawingThatFits) {
  // 200 x 100 units in a 1000 x 500 view: centred at 100 %.
  const TZoomToFit fit = ZoomToFit(5000, 3000, 5200, 3100, 1000, 500);
  // Both ratios are 5, but the zoom stops at 100 %. The view is then 1000 units wide, and half of
  // the 800 to spare goes on the left.
  EXPECT_EQ(fit.Entry, 9);
  EXPECT_EQ(fit.OffsetX, 5000 - 400);
  EXPECT_EQ(fit.OffsetY, 3000 - 200);
}

TEST(ViewGeometry, ZoomToFitOfAWideDrawingIsWidthLimited) {
  // 20000 units in 1000 pixels: wr 0.05 -> r = 0.001, at least 0.1, entry 0.
  const TZoomToFit fit = ZoomToFit(2000, 6000, 22000, 6400, 1000, 500);
  EXPECT_EQ(fit.Entry, 0);
  // The drawing is wider than the view even at 10 %, so the bracket is negative: -10000 / 2.1
  // truncates to -4761 and the offset moves right, to 6761.
  EXPECT_EQ(fit.OffsetX, 2000 - static_cast<int>((1000 / 0.1 - 20000) / 2.1));
  // 8000 units: wr 0.125 -> r = 0.101.
  EXPECT_EQ(ZoomToFit(2000, 6000, 10000, 6400, 1000, 500).OffsetX,
            2000 - static_cast<int>((1000 / 0.101 - 8000) / 2.1));
  // 5000 units in 1000 pixels: r = 0.201, entry 1 ("20%").
  EXPECT_EQ(ZoomToFit(0, 0, 5000, 100, 1000, 500).Entry, 1);
}

TEST(ViewGeometry, ZoomToFitOfATallDrawingIsHeightLimited) {
  const TZoomToFit fit = ZoomToFit(1000, 1000, 1100, 2400, 1000, 500);  // hr = 500 / 1400
  EXPECT_EQ(fit.Entry, 2);                                              // r = 0.301: "30%"
  // 500 / 0.301 is 1661.1 units of height; half of the 261.1 to spare truncates to 130, which
  // gives 870.
  EXPECT_EQ(fit.OffsetY, 1000 - static_cast<int>((500 / 0.301 - 1400) / 2));
}

// The information panel's place for a cursor at (x, y), a panel and a view
// of the sizes given.
struct InfoPanelCase {
  const char* name;
  int x, y, width, height, viewWidth, viewHeight;
  bool individualPick;
  int left, top;
};
class InfoPanelPlaces : public ::testing::TestWithParam<InfoPanelCase> {};
TEST_P(InfoPanelPlaces, BesideTheCursorInsideTheViewAndNeverOverTheCursor) {
  const InfoPanelCase& c = GetParam();
  const TPanelPlace place =
      InfoPanelInView(InfoPanelBesideCursor(c.x, c.y, c.width, c.height, c.viewWidth, c.viewHeight, c.individualPick),
                      c.x, c.y, c.width, c.height, c.viewWidth, c.viewHeight);
  EXPECT_EQ(place.Left, c.left);
  EXPECT_EQ(place.Top, c.top);
  // The right and bottom edges are exclusive, so a cursor exactly at Left + width does not count
  // as covered.
  const bool covers = c.x >= place.Left && c.x < place.Left + c.width && c.y >= place.Top && c.y < place.Top + c.height;
  EXPECT_FALSE(covers);
}
// At the right edge 900 + 11 + 200 passes 1000, so the panel goes left of the cursor: 900 - 10 -
// 200 = 690. At the bottom of the narrow view, a top of 190 would cover the cursor at 280, so the
// panel goes above it: 280 - 14 - 100 = 166.
INSTANTIATE_TEST_SUITE_P(Cursors, InfoPanelPlaces,
                         ::testing::Values(
                             // name, cursor, panel size, view size, individual pick, expected left and top
                             InfoPanelCase{"middle", 500, 300, 200, 100, 1000, 800, false, 511, 314},
                             InfoPanelCase{"individual_pick", 500, 300, 200, 100, 1000, 800, true, 530, 314},
                             InfoPanelCase{"right_edge", 900, 300, 200, 100, 1000, 800, false, 690, 314},
                             InfoPanelCase{"bottom_edge", 500, 750, 200, 100, 1000, 800, false, 511, 690},
                             InfoPanelCase{"bottom_right_corner", 900, 750, 200, 100, 1000, 800, false, 690, 690},
                             InfoPanelCase{"top_left_corner", 0, 0, 200, 100, 1000, 800, false, 11, 14},
                             // Too wide for either side: clamped to the left edge, below the cursor.
                             InfoPanelCase{"narrow_view", 150, 100, 250, 100, 300, 300, false, 0, 114},
                             // Too wide for either side and too near the bottom: above the cursor.
                             InfoPanelCase{"narrow_view_bottom", 150, 280, 250, 100, 300, 300, false, 0, 166},
                             // Bigger than the view: beside the cursor on the wider side.
                             InfoPanelCase{"bigger_than_the_view", 100, 100, 400, 400, 300, 300, false, 111, 0}),
                         [](const ::testing::TestParamInfo<InfoPanelCase>& info) {
                           // GoogleTest accepts just letters, digits and underscores here, and the
                           // names must be unique.
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace corvane
