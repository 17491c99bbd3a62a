/*
 * Checks the graph's layout, scaling and drawing without a real screen: each test drives a TGraph
 * that draws on a recording canvas, then compares the graph's fields or the recorded calls with
 * numbers worked out by hand. Plot position and scale feed everything else, so a test that needs
 * both sets the position first and the scale second, because the increments are in pixels of the
 * plot. Expected call lists are exact, so changing the order of drawing steps breaks them as
 * surely as changing a coordinate. The fixtures offer two ready graphs, a larger one for values,
 * text and points and a small one for ticks and grid lines.
 */
#include "engineering/graph.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engineering/number_format.h"
#include "engineering/recording_canvas.h"

namespace corvane {
namespace {

using Calls = std::vector<std::string>;

// Positions below are worked out by hand from the layout rules. The recording
// canvas measures an 8-point font at 96 pixels per inch as 6 pixels a
// character and 13 pixels high.

struct PlotAreaCase {
  // Y percentages count up from the bottom edge while pixels count down, so on a 400-high canvas
  // 15 to 95 gives YOrigin 400 - 60 = 340 and a negative YHeight of -320. The multiples shorten
  // only the width and height: in the 333 x 250 case the width drops from 299 to 275, yet XOrigin
  // stays at 16.
  int width, height, xFrom, xTo, yFrom, yTo, multipleX, multipleY;
  int xOrigin, xWidth, yOrigin, yHeight;
};

class PlotAreaTest : public ::testing::TestWithParam<PlotAreaCase> {};

TEST_P(PlotAreaTest, PlacesThePlotByPercentages) {
  const PlotAreaCase& c = GetParam();
  TRecordingCanvas canvas;
  TGraph graph(canvas, 96, c.width, c.height);
  graph.SetGraphPositionByPercentages(c.xFrom, c.xTo, c.yFrom, c.yTo, c.multipleX, c.multipleY);
  EXPECT_EQ(graph.XOrigin, c.xOrigin);
  EXPECT_EQ(graph.XWidth, c.xWidth);
  EXPECT_EQ(graph.YOrigin, c.yOrigin);
  EXPECT_EQ(graph.YHeight, c.yHeight);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlotAreaTest,
                         ::testing::Values(
                             //           canvas    X %     Y %     multiples  XOrigin XWidth YOrigin YHeight
                             PlotAreaCase{500, 400, 10, 90, 15, 95, 10, 10, 50, 400, 340, -320},
                             // 333 x 0.9 = 299.7 -> 299 -> 11 x 25; 16.65 -> 16; 200 -> 28 x 7; 250 - 25.
                             PlotAreaCase{333, 250, 5, 95, 10, 90, 25, 7, 16, 275, 225, -196},
                             // 486.4 -> 486; 76.8 -> 76; 403.2 -> 403; 480 - 38.
                             PlotAreaCase{640, 480, 12, 88, 8, 92, 1, 1, 76, 486, 442, -403},
                             // A multiple that is not above 0 counts as 1.
                             PlotAreaCase{500, 400, 10, 90, 15, 95, 0, -3, 50, 400, 340, -320}));

struct ScaleEndCase {
  double end;
  int divisions;
  // Compared with exact equality, so the rounded end must be the very same double as the literal
  // and not merely close to it.
  double rounded;
  int decimals;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ScaleEndCase. Without it a failing case would be shown as raw bytes instead of its values.
void PrintTo(const ScaleEndCase& c, std::ostream* os) {
  *os << c.end << " over " << c.divisions << " -> " << c.rounded << " (" << c.decimals << " decimals)";
}

class ScaleEndTest : public ::testing::TestWithParam<ScaleEndCase> {};

// The step (end / divisions) is an 8-byte real and its products with powers
// of ten are truncated in extended precision: 7 / 5 = 1.4 is stored as
// 1.39999999999999991, so its second digit is 3 and the step becomes 1.5
// (an extended step, or double products, would give 2 and an end of 10).
TEST_P(ScaleEndTest, RoundsTheScaleEnds) {
  const ScaleEndCase& c = GetParam();
  TRecordingCanvas canvas;
  TGraph graph(canvas, 96, 500, 400);
  graph.SetGraphPositionByPercentages(10, 90, 15, 95, 10, 10);
  // Both axes get the same end and divisions, so one table row checks the X and the Y rounding,
  // which are separate methods.
  graph.SetGraphScaleValues(0, 0, c.end, c.end, c.divisions, c.divisions);
  graph.SetXRangeToRoundOnAutoChosenValue();
  graph.SetYRangeToRoundOnAutoChosenValue();
  EXPECT_EQ(graph.XScaleEndValue, c.rounded);
  EXPECT_EQ(graph.XDecPlaces, c.decimals);
  EXPECT_EQ(graph.YScaleEndValue, c.rounded);
  EXPECT_EQ(graph.YDecPlaces, c.decimals);
}

// In these rows the first two significant digits of the step decide: a second digit below 4 moves
// the step to the half, and 4 or more moves it to the next whole first digit. So 123.4 (1, 2)
// becomes 150 and 5 x 150 = 750, while 9.4 (9, 4) becomes 10 and the end is 50. A step already
// round still moves on, as 1.0 to 1.5, which leaves room above the largest value.
INSTANTIATE_TEST_SUITE_P(Cases, ScaleEndTest,
                         ::testing::Values(
                             //           end    divisions  rounded  decimals
                             ScaleEndCase{617, 5, 750, 0},          // step 123.4 -> 150
                             ScaleEndCase{39, 5, 40, 0},            // 7.8 -> 8
                             ScaleEndCase{5, 5, 7.5, 0},            // 1.0 -> 1.5
                             ScaleEndCase{46, 5, 47.5, 0},          // 9.2 -> 9.5
                             ScaleEndCase{7, 5, 7.5, 0},            // 1.4 (1.3999...) -> 1.5
                             ScaleEndCase{0.0615, 5, 0.075, 2},     // 0.0123 -> 0.015
                             ScaleEndCase{47, 5, 50, 0},            // 9.4 -> 10
                             ScaleEndCase{48, 5, 50, 0},            // 9.6 -> 10
                             ScaleEndCase{5000, 10, 5500, 0},       // 500 -> 550
                             ScaleEndCase{0, 5, 0, 1},              // no step: 0 with 1 decimal
                             ScaleEndCase{1.234e20, 5, 1.5e20, 0},  // a step beyond 64-bit integers
                             ScaleEndCase{-617, 5, -750, 0}));      // a negative end keeps its sign

TEST(GraphScale, WithoutDivisionsTheEndStays) {
  TRecordingCanvas canvas;
  TGraph graph(canvas, 96, 500, 400);
  // Zero divisions would mean dividing by zero to get a step. The increments become 0 instead, and
  // the rounding methods then leave both ends as they were given.
  graph.SetGraphScaleValues(0, 0, 617, 46, 0, 0);
  EXPECT_EQ(graph.XIncrement, 0);
  EXPECT_EQ(graph.YIncrement, 0);
  graph.SetXRangeToRoundOnAutoChosenValue();
  graph.SetYRangeToRoundOnAutoChosenValue();
  EXPECT_EQ(graph.XScaleEndValue, 617);
  EXPECT_EQ(graph.YScaleEndValue, 46);
}

// A 500 x 400 canvas, plot from (50, 340) 400 wide and 320 high; X 0 to 100 in
// 10 divisions (40 pixels), Y 0 to 80 in 4 divisions (-80 pixels).
class GraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The separator is set through a free function and not through the graph, so it is shared by
    // all tests in the process. Setting it here keeps the expected label texts independent of what
    // ran before.
    SetDecimalSeparator('.');
    graph.SetGraphPositionByPercentages(10, 90, 15, 95, 10, 10);
    graph.SetGraphScaleValues(0, 0, 100, 80, 10, 4);
  }

  // The graph is constructed from the canvas and draws on it, and members are initialised in the
  // order they are declared, so the canvas must stay above the graph.
  TRecordingCanvas canvas;
  TGraph graph{canvas, 96, 500, 400};
};

TEST_F(GraphTest, ScaleValuesMapToPixelsAndBack) {
  EXPECT_EQ(graph.XIncrement, 40);
  // Negative because larger Y values lie higher up, at smaller pixel rows: -320 / 4 = -80.
  EXPECT_EQ(graph.YIncrement, -80);
  int x = -1;
  int y = -1;
  // X is 50 + 50 / 100 x 400 = 250 and Y is 340 - 20 / 80 x 320 = 260. The outputs start at -1 so
  // that a call that writes nothing cannot pass.
  EXPECT_TRUE(graph.GetXYpoint(50, 20, x, y, false));
  EXPECT_EQ(x, graph.XOrigin + 200);
  EXPECT_EQ(y, 260);
  double X = -1;
  double Y = -1;
  EXPECT_TRUE(graph.GetXYvalue(250, 260, X, Y));
  EXPECT_EQ(X, 50);
  EXPECT_EQ(Y, 20);
  EXPECT_TRUE(graph.GetXYvalue(450, 20, X, Y));
  EXPECT_EQ(X, 100);
  EXPECT_EQ(Y, 80);
  // Outside the scale: 0.
  EXPECT_TRUE(graph.GetXYvalue(40, 260, X, Y));
  // Pixel 40 lies left of the plot, which starts at 50. Only the X value is affected: Y is still
  // converted and the call still returns true, so a caller cannot tell from the result that the
  // pixel was outside.
  EXPECT_EQ(X, 0);
  EXPECT_EQ(Y, 20);

  // Just outside the X scale: refused unless the check is ignored.
  EXPECT_FALSE(graph.GetXYpoint(100.5, 20, x, y, false));
  // A refused point overwrites both outputs with 0, even though Y = 20 is within its scale.
  // Earlier coordinates do not survive a failed call.
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_TRUE(graph.GetXYpoint(100.5, 20, x, y, true));
  // With the check ignored the mapping simply runs on past the plot: 50 + 100.5 x 4 = 452, 2
  // pixels beyond the right edge at 450.
  EXPECT_EQ(x, 452);
  EXPECT_EQ(y, 260);
  EXPECT_FALSE(graph.GetXYpoint(50, -1, x, y, false));
}

// The scale is chosen so that odd values land exactly between two pixels: 1 gives 64.5 and goes to
// 64, 3 gives 65.5 and goes to 66, 5 gives 66.5 and goes back to 66. Rounding halves upwards would
// give 65, 66 and 67, so the first and last checks tell the two rules apart.
TEST(GraphPixels, RoundHalvesToEven) {
  TRecordingCanvas canvas;
  TGraph graph(canvas, 96, 640, 480);
  graph.SetGraphPositionByPercentages(10, 90, 10, 90, 1, 1);
  ASSERT_EQ(graph.XOrigin, 64);
  ASSERT_EQ(graph.XWidth, 512);
  graph.SetGraphScaleValues(0, 0, 1024, 1, 8, 4);  // exactly half a pixel per unit
  int x = 0;
  int y = 0;
  graph.GetXYpoint(1, 0, x, y, false);
  EXPECT_EQ(x, 64);
  graph.GetXYpoint(3, 0, x, y, false);
  EXPECT_EQ(x, 66);
  graph.GetXYpoint(5, 0, x, y, false);
  EXPECT_EQ(x, 66);
}

// Start and end of the Y scale are both 5, so there is no span to divide by. The call reports
// failure and sets y to 0, but x is still worked out as 250, unlike the out-of-range case where
// both become 0.
TEST_F(GraphTest, AnEmptyYScaleHasNoPixels) {
  graph.SetGraphScaleValues(0, 5, 100, 5, 10, 4);
  int x = 0;
  int y = 0;
  EXPECT_FALSE(graph.GetXYpoint(50, 5, x, y, false));
  EXPECT_EQ(x, 250);
  EXPECT_EQ(y, 0);
}

TEST_F(GraphTest, ClearImageAndBackgroundFillWithOneColour) {
  graph.ClearImage(0x123456);
  graph.DrawGridBackground(0xFFFFFF);
  // The background runs from the plot's origin to origin plus width and height. As the height is
  // negative, the second corner (450, 20) lies above the first.
  EXPECT_EQ(canvas.Descriptions(), (Calls{"Rectangle 0,0 500,400", "Rectangle 50,340 450,20"}));
  const TCanvasCall& clear = canvas.Calls()[0];
  EXPECT_EQ(clear.Brush, (TBrush{0x123456, TBrushStyle::Solid}));
  // The outline has the same colour as the fill, so no border in another colour is left around the
  // cleared image.
  EXPECT_EQ(clear.Pen.Color, 0x123456u);
  EXPECT_EQ(clear.Pen.Style, TPenStyle::Solid);
  EXPECT_EQ(canvas.Calls()[1].Brush.Color, 0xFFFFFFu);
}

// A 200 x 100 canvas: plot from (20, 80), 100 wide, 60 high; 2 X divisions of
// 50 pixels and 3 Y divisions of -20 pixels.
class SmallGraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // X: 10 % of 200 is 20 and 50 % is 100 wide. Y: 100 - 20 = 80 and 60 % is 60 high. With
    // multiples of 1 nothing is cut off.
    graph.SetGraphPositionByPercentages(10, 60, 20, 80, 1, 1);
    graph.SetGraphScaleValues(0, 0, 10, 6, 2, 3);
  }

  // A line appears in the record as two calls, and the text of a LineTo repeats its starting point
  // before its end. Axes and grid lines have the same form, so the helper serves for those too.
  static void AddTick(Calls& calls, int x1, int y1, int x2, int y2) {
    calls.push_back("MoveTo " + std::to_string(x1) + "," + std::to_string(y1));
    calls.push_back("LineTo " + std::to_string(x1) + "," + std::to_string(y1) + " " + std::to_string(x2) + "," +
                    std::to_string(y2));
  }

  TRecordingCanvas canvas;
  TGraph graph{canvas, 96, 200, 100};
};

TEST_F(SmallGraphTest, XAxisWithMinorAndMajorTicks) {
  ASSERT_EQ(graph.XOrigin, 20);
  ASSERT_EQ(graph.XWidth, 100);
  ASSERT_EQ(graph.YOrigin, 80);
  ASSERT_EQ(graph.YHeight, -60);
  graph.DrawXAxis();
  Calls expected;
  // The axis line comes first, then all minor ticks, then all major ticks. The comparison covers
  // the whole list, so this order is part of what is tested.
  AddTick(expected, 20, 80, 120, 80);
  // Minor ticks (2 per increment, 25 pixels apart): each increment start, then
  // every 25 pixels up to and including the increment's end.
  for (const int p : {20, 45, 70, 70, 95, 120, 120}) AddTick(expected, p, 80, p, 82);
  for (const int p : {70, 120}) AddTick(expected, p, 80, p, 84);  // major ticks, origin excluded
  EXPECT_EQ(canvas.Descriptions(), expected);
  // Call 0 is the MoveTo, so the pen of the axis line is found on call 1.
  EXPECT_EQ(canvas.Calls()[1].Pen, graph.XAxisPen);
}

TEST_F(SmallGraphTest, YAxisWithMinorAndMajorTicks) {
  graph.DrawYAxis();
  Calls expected;
  AddTick(expected, 20, 80, 20, 20);
  // Same pattern as on the X axis, with 10 pixels between minor ticks: 60 and 40 appear twice,
  // once as the end of an increment and once as the start of the next, and the top at 20 is drawn
  // again as a start of its own. Ticks point left, away from the plot.
  for (const int p : {80, 70, 60, 60, 50, 40, 40, 30, 20, 20}) AddTick(expected, 20, p, 18, p);
  for (const int p : {60, 40, 20}) AddTick(expected, 20, p, 16, p);
  EXPECT_EQ(canvas.Descriptions(), expected);
}

TEST_F(SmallGraphTest, StandardAndFineGridLines) {
  graph.DrawGridLines(TGraphGridLines::GraphGridStandard);
  Calls standard;
  // Lines stand at both ends of each scale as well as between, so 2 divisions give 3 vertical
  // lines and 3 divisions give 4 horizontal ones. Vertical lines are drawn first.
  for (const int x : {20, 70, 120}) AddTick(standard, x, 80, x, 20);
  for (const int y : {80, 60, 40, 20}) AddTick(standard, 20, y, 120, y);
  EXPECT_EQ(canvas.Descriptions(), standard);
  EXPECT_EQ(canvas.Calls()[1].Pen.Color, 0xC0C0C0u);

  canvas.ClearCalls();
  graph.DrawGridLines(TGraphGridLines::GraphGridFine);
  Calls fine;
  // The fine grid adds a line at each minor tick position, but unlike the ticks it draws each
  // position once.
  for (const int x : {20, 45, 70, 95, 120}) AddTick(fine, x, 80, x, 20);
  for (const int y : {80, 70, 60, 50, 40, 30, 20}) AddTick(fine, 20, y, 120, y);
  EXPECT_EQ(canvas.Descriptions(), fine);

  canvas.ClearCalls();
  graph.XGridlinesShown = false;
  graph.DrawGridLines(TGraphGridLines::GraphGridStandard);
  // 4 horizontal lines of 2 calls each.
  EXPECT_EQ(canvas.Calls().size(), 8u);  // the horizontal lines only
}

TEST_F(GraphTest, XAxisValuesEveryOtherDivision) {
  // The spacing skips labels and their ticks alike, but the position still counts in full
  // divisions, so label 2 stands at 50 + 2 x 40 = 130.
  graph.XValueIncrementSpacing = 2;
  // The argument limits the number of labels; 999 is more than the scale has, so none is cut off.
  graph.DrawXAxisValues(999);
  Calls expected;
  // Label centred on x = 50 + 40 i, top at the axis + the value tick length.
  const std::vector<std::pair<int, std::string>> labels = {{0, "0.0"},  {2, "20.0"}, {4, "40.0"},
                                                           {6, "60.0"}, {8, "80.0"}, {10, "100.0"}};
  for (const auto& [i, text] : labels) {
    const int x = 50 + 40 * i;
    const int width = 6 * static_cast<int>(text.size());
    expected.push_back("TextOut " + std::to_string(x - width / 2) + ",346 \"" + text + "\"");
    expected.push_back("MoveTo " + std::to_string(x) + ",340");
    expected.push_back("LineTo " + std::to_string(x) + ",340 " + std::to_string(x) + ",346");
  }
  EXPECT_EQ(canvas.Descriptions(), expected);
  const auto texts = canvas.CallsOf(TCanvasOp::TextOut);
  EXPECT_EQ(texts[0].Font, graph.XValueFont);
  // A clear brush keeps the text from painting a box over what lies behind it.
  EXPECT_EQ(texts[0].Brush.Style, TBrushStyle::Clear);
}

TEST_F(GraphTest, XAxisValuesLimitsAndTicksPointingUp) {
  graph.XMajorTickLength = -4;  // labels move up by the height of "Wavy"
  graph.XDecPlaces = 0;
  graph.DrawXAxisValues(3);
  const auto texts = canvas.CallsOf(TCanvasOp::TextOut);
  ASSERT_EQ(texts.size(), 3u);
  // The usual top is 340 + 6 = 346, and moving up by the 13-pixel text height gives 333. The limit
  // of 3 leaves the labels 0, 10 and 20, the last centred on 130 with a width of 12, hence 124.
  EXPECT_EQ(texts[0].Describe(), "TextOut 47,333 \"0\"");
  EXPECT_EQ(texts[2].Describe(), "TextOut 124,333 \"20\"");
}

// Each axis label shows the value of the line it stands at, with the
// decimals that value needs and at least the axis's own: a scale rounded to
// a step of 5.5 labels 5.5, 11, 16.5 and not 6, 11, 17.
struct TLabelCase {
  double EndValue;  // before the scale end is rounded to a round step
  // Holds 11 texts for 10 divisions, since both ends are labelled. The same list must come out on
  // both axes.
  std::vector<std::string> Labels;
};

class AxisLabelTest : public ::testing::TestWithParam<TLabelCase> {};

TEST_P(AxisLabelTest, ShowsItsLinesValue) {
  // This fixture does not derive from GraphTest, so it has to set the separator itself.
  SetDecimalSeparator('.');
  TRecordingCanvas canvas;
  TGraph graph(canvas, 96, 500, 400);
  graph.SetGraphPositionByPercentages(10, 90, 15, 95, 10, 10);
  graph.SetGraphScaleValues(0, 0, GetParam().EndValue, GetParam().EndValue, 10, 10);
  graph.SetXRangeToRoundOnAutoChosenValue();
  graph.SetYRangeToRoundOnAutoChosenValue();
  for (const bool x : {true, false}) {
    // Without this the second pass would collect the X labels as well as the Y labels.
    canvas.ClearCalls();
    if (x) {
      graph.DrawXAxisValues(999);
    } else {
      graph.DrawYAxisValues(999);
    }
    std::vector<std::string> labels;
    for (const TCanvasCall& call : canvas.CallsOf(TCanvasOp::TextOut)) labels.push_back(call.Text);
    EXPECT_EQ(labels, GetParam().Labels) << (x ? "X" : "Y");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, AxisLabelTest,
    ::testing::Values(
        TLabelCase{52, {"0", "5.5", "11", "16.5", "22", "27.5", "33", "38.5", "44", "49.5", "55"}},
        TLabelCase{82, {"0", "8.5", "17", "25.5", "34", "42.5", "51", "59.5", "68", "76.5", "85"}},
        TLabelCase{14, {"0", "1.5", "3", "4.5", "6", "7.5", "9", "10.5", "12", "13.5", "15"}},
        TLabelCase{96, {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}},
        TLabelCase{1234, {"0", "150", "300", "450", "600", "750", "900", "1050", "1200", "1350", "1500"}},
        TLabelCase{0.123,
                   {"0.00", "0.015", "0.03", "0.045", "0.06", "0.075", "0.09", "0.105", "0.12", "0.135", "0.15"}},
        TLabelCase{0.78, {"0.00", "0.08", "0.16", "0.24", "0.32", "0.40", "0.48", "0.56", "0.64", "0.72", "0.80"}}));

TEST_F(GraphTest, YAxisValuesLeftOfTheirTicks) {
  graph.DrawYAxisValues(999);
  Calls expected;
  // Label right edge 4 pixels left of the tick end (50 - 6), centred on y.
  const std::vector<std::pair<int, std::string>> labels = {
      {340, "0.0"}, {260, "20.0"}, {180, "40.0"}, {100, "60.0"}, {20, "80.0"}};
  for (const auto& [y, text] : labels) {
    const int width = 6 * static_cast<int>(text.size());
    // For "0.0", 18 pixels wide, the left edge is 44 - 18 - 4 = 22. Subtracting the width lines up
    // the right edges of labels of different lengths.
    expected.push_back("TextOut " + std::to_string(44 - width - 4) + "," + std::to_string(y - 6) + " \"" + text + "\"");
    expected.push_back("MoveTo 50," + std::to_string(y));
    expected.push_back("LineTo 50," + std::to_string(y) + " 44," + std::to_string(y));
  }
  EXPECT_EQ(canvas.Descriptions(), expected);
}

TEST_F(GraphTest, HeadingsAndTitle) {
  graph.SetAxisHeadings("Flow m3/h", "Head m", "Pump curve");
  graph.DrawXAxisHeading();
  graph.DrawYAxisHeading();
  // Checked before the title is drawn, since that selects a font of its own. The font to return to
  // is the one in use before the Y heading, here still that of the X heading, and not the unturned
  // Y heading font.
  EXPECT_EQ(canvas.Font, graph.XHeadingFont);  // the turned font is put back
  graph.DrawTitle();
  EXPECT_EQ(canvas.Descriptions(), (Calls{
                                       // centre 50 + 200, 54 wide; centre line 340 + 30, 13 high
                                       "TextOut 223,364 \"Flow m3/h\"",
                                       // centre line 50 - 45, 13 high; starts 36 / 2 below the plot's middle
                                       "TextOut -1,198 \"Head m\"",
                                       // centre 250, 60 wide; centre line 340 - 320 - 40
                                       "TextOut 220,-26 \"Pump curve\"",
                                   }));
  const auto texts = canvas.CallsOf(TCanvasOp::TextOut);
  EXPECT_EQ(texts[0].Font, graph.XHeadingFont);
  EXPECT_EQ(texts[0].Brush.Style, TBrushStyle::Clear);
  // Escapement counts in tenths of a degree, so 900 is text running upwards. That is why the
  // text's width of 36 shifts its start vertically and its height shifts it horizontally.
  EXPECT_EQ(texts[1].Font.Escapement, 900);
  EXPECT_EQ(texts[1].Font.Color, graph.YHeadingFont.Color);
  EXPECT_EQ(texts[2].Font, graph.TitleFont);
}

TEST_F(GraphTest, HeadingOffsetsFromTheCanvasFont) {
  // Replaces the offsets of 30, -45 and -40 that the heading positions in the previous test rest
  // on, using the text size of the canvas font.
  graph.SetAxisHeadingOffsetsAutomatic();
  EXPECT_EQ(graph.XHeadingVertOffset, 26);
  EXPECT_EQ(graph.YHeadingHorzOffset, -54);
  EXPECT_EQ(graph.TitleVertOffset, -13);
}

TEST_F(GraphTest, HeadingsAreCutTo255Characters) {
  // One heading over the limit and one exactly on it: 300 characters are cut to 255, and 255 stay
  // whole.
  graph.SetAxisHeadings(std::string(300, 'x'), "y", std::string(255, 't'));
  EXPECT_EQ(graph.XHeading.size(), 255u);
  EXPECT_EQ(graph.Title.size(), 255u);
}

struct PlotPointCase {
  int radius;
  TGraphTextPos pos;
  Calls calls;
};

// GraphTest is a plain fixture, so the parameter is added through WithParamInterface rather than
// by deriving from TestWithParam.
class PlotPointTest : public GraphTest, public ::testing::WithParamInterface<PlotPointCase> {};

// The point (50, 20) is the pixel (250, 260); the text "AB" is 12 x 13.
TEST_P(PlotPointTest, DrawsMarkerAndText) {
  const PlotPointCase& c = GetParam();
  graph.PlotPoint(50, 20, c.radius, "AB", c.pos);
  EXPECT_EQ(canvas.Descriptions(), c.calls);
  // The round marker is filled with a solid brush, so the brush has to be clear again afterwards
  // or later text and shapes would be filled.
  EXPECT_EQ(canvas.Brush.Style, TBrushStyle::Clear);
}

// Positive radii are drawn as 3 or the next odd number, so 1 and 2 become 3 and 4 becomes 5. The
// text is placed by the adjusted radius: above at radius 1 its top is 260 - 3 - 13 = 244, and to
// the left at radius 5 it starts at 250 - 5 - 12 = 233. Radius 0 is a single pixel. At -3 the line
// from 252 towards 247 omits its last pixel, so it covers 248 to 252, evenly around 250.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlotPointTest,
    ::testing::Values(
        // Radius 2 becomes 3: box (x - 3, y - 3) to (x + 4, y + 4).
        PlotPointCase{2, TGraphTextPos::GraphTextPosRight, {"Ellipse 247,257 254,264", "TextOut 253,254 \"AB\""}},
        PlotPointCase{1, TGraphTextPos::GraphTextPosAbove, {"Ellipse 247,257 254,264", "TextOut 244,244 \"AB\""}},
        PlotPointCase{5, TGraphTextPos::GraphTextPosLeft, {"Ellipse 245,255 256,266", "TextOut 233,254 \"AB\""}},
        PlotPointCase{4, TGraphTextPos::GraphTextPosBelow, {"Ellipse 245,255 256,266", "TextOut 244,265 \"AB\""}},
        PlotPointCase{3, TGraphTextPos::GraphTextNone, {"Ellipse 247,257 254,264"}},
        // Beyond 20: no marker, the text all the same.
        PlotPointCase{21, TGraphTextPos::GraphTextPosRight, {"TextOut 271,254 \"AB\""}},
        PlotPointCase{0, TGraphTextPos::GraphTextNone, {"FillRect 250,260 251,261"}},
        // A cross whose line ends are not drawn.
        PlotPointCase{-3,
                      TGraphTextPos::GraphTextNone,
                      {"MoveTo 252,260", "LineTo 252,260 247,260", "MoveTo 250,262", "LineTo 250,262 250,257"}}));

// Both marker kinds take their colour from PlotLinePen but not their width: the circle's outline
// has width 0 and the cross has width 1.
TEST_F(GraphTest, PlotPointMarkerColours) {
  graph.PlotLinePen.Color = 0x00AA00;
  graph.PlotPoint(50, 20, 3, "", TGraphTextPos::GraphTextPosRight);
  graph.PlotPoint(50, 20, -2, "", TGraphTextPos::GraphTextPosRight);
  const TCanvasCall& circle = canvas.Calls()[0];
  EXPECT_EQ(circle.Brush, (TBrush{0x00AA00, TBrushStyle::Solid}));
  EXPECT_EQ(circle.Pen.Color, 0x00AA00u);
  EXPECT_EQ(circle.Pen.Width, 0);
  const TCanvasCall& cross = canvas.Calls()[2];
  EXPECT_EQ(cross.Pen.Color, 0x00AA00u);
  EXPECT_EQ(cross.Pen.Width, 1);
}

TEST_F(GraphTest, NothingIsPlottedOutsideTheScales) {
  // Each of these four calls has just one coordinate outside its scale, which is enough to drop
  // the whole call, text included.
  graph.PlotPoint(101, 20, 3, "out", TGraphTextPos::GraphTextPosRight);
  graph.MoveToXYpoint(50, 81);
  graph.LineToXYpoint(-1, 0);
  graph.TextOnGrid(50, 90, "out", TGraphTextPos::GraphTextPosRight, 0);
  EXPECT_TRUE(canvas.Calls().empty());
  graph.MoveToXYpoint(0, 0);
  // The limits themselves belong to the scale, so the corners (0, 0) and (100, 80) are drawn.
  graph.LineToXYpoint(100, 80);
  EXPECT_EQ(canvas.Descriptions(), (Calls{"MoveTo 50,340", "LineTo 50,340 450,20"}));
}

TEST_F(GraphTest, PolylineIsClippedToThePlot) {
  canvas.Pen = TPen{0x0000FF, 2, TPenStyle::Dash, TPenMode::Copy};
  const std::vector<TPointReal> points = {{0, 0}, {50, 20}, {120, 40}};
  // The point at 120 is kept and mapped past the edge, to 50 + 480 = 530; the clip rectangle does
  // the cutting. The last segment is therefore drawn up to the plot's edge in its true direction.
  // The line uses whatever pen the caller has set on the canvas.
  graph.Polyline(points);
  EXPECT_EQ(canvas.Descriptions(),
            (Calls{"SetClipRect 50,20 450,340", "MoveTo 50,340", "Polyline 50,340 250,260 530,180", "ClearClipRect"}));
  const TCanvasCall& line = canvas.Calls()[2];
  EXPECT_EQ(line.Pen, (TPen{0x0000FF, 2, TPenStyle::Dash, TPenMode::Copy}));
  EXPECT_EQ(line.Clip, (TRect{50, 20, 450, 340}));
  // The clip must not outlast the call, or headings and labels drawn later outside the plot would
  // be cut off.
  EXPECT_FALSE(canvas.ClipRect().has_value());
}

TEST_F(GraphTest, PolylineWithBackLineKeepsPointsInRange) {
  const std::vector<TPointReal> points = {{0, 0}, {-10, 10}, {50, 20}, {50, 90}};
  // In contrast to Polyline, points outside the scales are dropped before drawing, so of these
  // four only (0, 0) and (50, 20) remain and are joined directly. The wide back line goes first
  // and the narrower line over it, which leaves a 4 - 2 = 2 pixel margin in the back colour.
  graph.PolylineWithBackLine(points, 0x0000FF, 2, 0xFFFFFF, 4, TPenStyle::Solid);
  EXPECT_EQ(canvas.Descriptions(), (Calls{"SetClipRect 50,20 450,340", "Polyline 50,340 250,260",
                                          "Polyline 50,340 250,260", "ClearClipRect"}));
  EXPECT_EQ(canvas.Calls()[1].Pen.Color, 0xFFFFFFu);
  EXPECT_EQ(canvas.Calls()[1].Pen.Width, 4);
  EXPECT_EQ(canvas.Calls()[2].Pen.Color, 0x0000FFu);
  EXPECT_EQ(canvas.Calls()[2].Pen.Width, 2);

  canvas.ClearCalls();
  const std::vector<TPointReal> outside = {{-1, 0}, {200, 0}};
  graph.PolylineWithBackLine(outside, 0x0000FF, 2, 0xFFFFFF, 4, TPenStyle::Solid);
  // With no point left, not even the clip rectangle is set.
  EXPECT_TRUE(canvas.Calls().empty());
}

TEST_F(GraphTest, DrawGraphDrawsThePartsInOrder) {
  graph.SetAxisHeadings("X", "Y", "T");
  canvas.Pen.Width = 3;
  canvas.Brush.Style = TBrushStyle::Solid;
  graph.DrawGraph(true, TGraphGridLines::GraphGridStandard, true, true, true, true, true, true, true);
  const auto& calls = canvas.Calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front().Describe(), "Rectangle 50,340 450,20");
  EXPECT_EQ(calls.front().Brush.Color, 0xFFFFFFu);
  const auto texts = canvas.CallsOf(TCanvasOp::TextOut);
  // 10 X divisions give 11 labels, 4 Y divisions give 5, and then come the two headings and the
  // title. The indexes 11 and 16 below are the starts of the second and third groups.
  ASSERT_EQ(texts.size(), 11u + 5u + 3u);
  EXPECT_EQ(texts[0].Text, "0.0");   // X values first
  EXPECT_EQ(texts[11].Text, "0.0");  // then Y values
  EXPECT_EQ(texts[16].Text, "X");
  EXPECT_EQ(texts[17].Text, "Y");
  EXPECT_EQ(texts[18].Text, "T");
  EXPECT_EQ(calls.back().Describe(), texts[18].Describe());
}

TEST_F(GraphTest, DrawGraphResetsTheCanvas) {
  canvas.Pen = TPen{0x0000FF, 3, TPenStyle::Dot, TPenMode::Copy};
  canvas.Font.Size = 20;
  // Every part is switched off, so what remains is the preparation itself: pen, font and brush are
  // reset even when nothing is drawn. Settings a caller made on the canvas do not survive
  // DrawGraph.
  graph.DrawGraph(false, TGraphGridLines::GraphGridNone, false, false, false, false, false, false, false);
  EXPECT_TRUE(canvas.Calls().empty());
  EXPECT_EQ(canvas.Pen, (TPen{0x000000, 1, TPenStyle::Solid, TPenMode::Copy}));
  EXPECT_EQ(canvas.Font.Size, 8);
  EXPECT_EQ(canvas.Font.Name, "Arial");
  EXPECT_EQ(canvas.Brush.Style, TBrushStyle::Clear);
}

TEST(GraphColours, ColourSetsApplyToFontsAndPens) {
  TRecordingCanvas canvas;
  TGraph graph(canvas, 96, 500, 400);
  // Set 0 after ClearData: black headings, values, axes; blue plot line and title.
  EXPECT_EQ(graph.XHeadingFont.Color, 0x000000u);
  // Colours hold blue in the high byte and red in the low one, so 0xFF0000 is blue.
  EXPECT_EQ(graph.PlotLinePen.Color, 0xFF0000u);
  EXPECT_EQ(graph.TitleFont.Color, 0xFF0000u);
  EXPECT_EQ(graph.YGridlinesPen.Color, 0xC0C0C0u);

  graph.SelectColorArray(1);
  EXPECT_EQ(graph.YValueFont.Color, 0xFF0000u);
  EXPECT_EQ(graph.YAxisPen.Color, 0x000000u);

  graph.SelectColorArray(2);
  for (const TFont* font :
       {&graph.XHeadingFont, &graph.XValueFont, &graph.YHeadingFont, &graph.YValueFont, &graph.TitleFont}) {
    EXPECT_EQ(font->Color, 0x008000u);
  }
  for (const TPen* pen :
       {&graph.XAxisPen, &graph.XMinorTickPen, &graph.XMajorTickPen, &graph.XValueTickPen, &graph.YAxisPen,
        &graph.YMinorTickPen, &graph.YMajorTickPen, &graph.YValueTickPen, &graph.PlotLinePen}) {
    EXPECT_EQ(pen->Color, 0x008000u);
  }
  // The colour sets leave the grid lines grey.
  EXPECT_EQ(graph.XGridlinesPen.Color, 0xC0C0C0u);
  EXPECT_EQ(graph.PlotColor, 0x008000u);

  graph.SelectColorArray(6);  // no such set: nothing changes
  EXPECT_EQ(graph.PlotColor, 0x008000u);
}

TEST(GraphFonts, FontsTakeThePixelsPerInchGiven) {
  TRecordingCanvas canvas;
  TGraph graph(canvas, 120, 500, 400);
  EXPECT_EQ(canvas.Font.PixelsPerInch, 120);
  EXPECT_EQ(graph.XValueFont.PixelsPerInch, 120);
  EXPECT_EQ(FontPixelSize(graph.TitleFont), 13);  // 8 x 120 / 72 = 13.3
  graph.SetAxisFontSize(10);
  EXPECT_EQ(graph.YHeadingFont.Size, 10);
  // Restores the font size to 8 but keeps the resolution given to the constructor, so text still
  // fits the same device.
  graph.ClearData();
  EXPECT_EQ(graph.YHeadingFont.Size, 8);
  EXPECT_EQ(graph.YHeadingFont.PixelsPerInch, 120);
}

}  // namespace
}  // namespace corvane
