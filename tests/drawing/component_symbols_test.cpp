/*
 * Checks the pipe component symbols, the flow control symbol and the fittings markers by the exact
 * calls they record. A table holds every component picture about the origin at scale 1, and
 * helpers move or half-turn its lines to where a pipe ends, so one set of numbers serves several
 * pipe positions. The other tests cover what the table cannot: sloped and vertical pipes,
 * isometric projection, greyed colours, the highlight dot and label text. Many checks pick calls
 * by index, so the order in which a symbol draws its parts is part of what is tested.
 */
#include "drawing/component_symbols.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/bezier_shapes.h"
#include "drawing/symbol_projection.h"
#include "engineering/recording_canvas.h"
#include "support/decimal_separator_scope.h"

namespace corvane {
namespace {

constexpr TColor kBlack = 0x000000;
constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kYellow = 0x00FFFF;

using Lines = std::vector<std::string>;

// Each point of a description ("Op x,y x,y ... \"text\"") moved by (dx, dy),
// or turned by a half turn about the origin first when `negate`.
std::string Moved(const std::string& line, int dx, int dy, bool negate = false) {
  // The text is cut off before parsing and added back unchanged, so a comma or digit in a name is
  // never taken for a coordinate. Without a quote, find returns npos and substr keeps the whole
  // line.
  const std::size_t quote = line.find('"');
  std::istringstream in(line.substr(0, quote));
  std::string op;
  in >> op;
  std::string result = op;
  std::string point;
  while (in >> point) {
    const std::size_t comma = point.find(',');
    int x = std::stoi(point.substr(0, comma));
    int y = std::stoi(point.substr(comma + 1));
    // The turn comes before the shift because the table is centred on the origin: with (400, 200),
    // the point (-5, -5) becomes (5, 5) and then (405, 205). Turning after the shift would throw
    // it to the far side of the origin.
    if (negate) {
      x = -x;
      y = -y;
    }
    result += " " + std::to_string(x + dx) + "," + std::to_string(y + dy);
  }
  // The stream has swallowed the blank before the quote, so it is written again here.
  if (quote != std::string::npos) result += " " + line.substr(quote);
  return result;
}

Lines MovedAll(const Lines& lines, int dx, int dy) {
  Lines result;
  for (const std::string& line : lines) result.push_back(Moved(line, dx, dy));
  return result;
}

// The pictures at scale 1 on a plan pipe running to the right, about (0, 0);
// the name, empty, comes first (picture 11: after its circle), 2 units
// further from the pipe than its anchor so that it stays clear of the picture.
const std::vector<Lines>& PictureTable() {
  // The row number is the picture number. Rows must stay in order, with one for every index below
  // ComponentSymbolCount, because the tests index the table without a range check. The entries in
  // a row follow drawing order, which the comparisons also depend on.
  static const std::vector<Lines> table = {
      {"TextOut -10,7 \"\"", "Polygon -10,-5 10,-5 10,5 -10,5", "Polyline -10,0 -6,0 -3,3 3,-3 6,0 10,0"},
      {"TextOut -10,8 \"\"", "Polyline -8,0 -12,0", "Polyline -8,0 -8,-7", "Polyline 8,0 8,7", "Polyline 8,0 12,0",
       "Polygon -10,3 10,-3 10,-5 -10,-5", "Polygon -10,3 10,-3 10,5 -10,5"},
      {"TextOut -10,8 \"\"", "Polygon -9,-5 9,-5 9,5 -9,5", "Polygon -8,-4 8,-4 8,4 -8,4", "Ellipse -4,-4 5,5",
       "Polyline -3,0 3,0", "Polyline 0,-3 0,3"},
      {"TextOut -10,8 \"\"", "Polygon -9,-5 9,-5 9,5 -9,5", "Polygon -8,-4 8,-4 8,4 -8,4", "Ellipse -4,-4 5,5",
       "Polyline -3,0 3,0"},
      {"TextOut -10,8 \"\"", "Polygon -10,-5 10,-5 10,5 -10,5", "Polygon 10,-5 10,5 2,5", "Polygon 2,-5 10,-5 2,5",
       "Polyline -5,1 0,1 0,-3 -5,-3", "Ellipse -9,-3 -1,5"},
      {"TextOut -10,9 \"\"", "Polygon -10,-5 10,-5 10,5 -10,5", "Ellipse -7,-7 8,8", "Polygon 0,0 -5,-2 -5,2",
       "Polygon 0,0 -2,4 2,4", "Polygon 0,0 5,2 5,-2", "Polygon 0,0 2,-4 -2,-4"},
      {"TextOut -10,9 \"\"", "Polyline -14,0 14,0", "Polygon -12,-4 -9,-5 -6,-4 -6,4 -9,5 -12,4",
       "Polygon -6,-4 -3,-5 0,-4 0,4 -3,5 -6,4", "Polygon 0,-4 3,-5 6,-4 6,4 3,5 0,4",
       "Polygon 6,-4 9,-5 12,-4 12,4 9,5 6,4", "Polyline -9,-5 -9,5", "Polyline -3,-5 -3,5", "Polyline 3,-5 3,5",
       "Polyline 9,-5 9,5"},
      {"TextOut -10,9 \"\"", "Ellipse -7,-7 8,8", "Polyline -5,-5 -3,-3 3,-3 5,-5", "Polyline -5,5 -3,3 3,3 5,5"},
      {"TextOut -10,9 \"\"", "Ellipse -7,-7 8,8", "Polyline -7,0 7,0", "Polygon -6,0 -2,-5 2,5 6,0"},
      {"TextOut -10,9 \"\"", "Ellipse -7,-7 7,7", "Ellipse -4,-4 -2,-2", "Ellipse -4,-1 -2,1", "Ellipse -4,2 -2,4",
       "Ellipse -1,-4 1,-2", "Ellipse -1,-1 1,1", "Ellipse -1,2 1,4", "Ellipse 2,-4 4,-2", "Ellipse 2,-1 4,1",
       "Ellipse 2,2 4,4"},
      {"TextOut -10,9 \"\"", "Ellipse -7,-7 8,8", "Polyline -7,0 7,0", "Polyline 0,-7 0,7", "Polyline -5,-5 5,5",
       "Polyline 5,-5 -5,5", "Ellipse -1,-1 2,2"},
      {"Ellipse -6,-6 7,6", "TextOut 1,8 \"\"", "Polyline 0,-4 0,-5", "Polyline -3,-2 -4,-2", "Polyline 3,-2 4,-2",
       "Polyline 0,3 0,4", "Polygon 0,0 5,0 2,4 0,0", "Polygon 3,3 5,0 2,4 3,3", "Polygon 1,-2 -4,3 1,-2",
       "Polygon -1,5 2,5 2,6 -1,6"},
      {"TextOut -10,9 \"\"", "Polygon -4,-3 -4,5 -4,6 4,6 4,5 4,-3 4,-4 4,-4 -4,-4 -4,-3",
       "Polygon -4,-2 -8,-2 -8,3 -4,3 -4,-2", "Polyline -8,4 -8,-3", "Polygon 4,-2 8,-2 8,3 4,3 4,-2",
       "Polyline 8,4 8,-3", "Polygon -1,-3 -1,-7 1,-7 1,-3", "Polyline -3,-7 3,-7"},
      {"TextOut -10,9 \"\"", "Ellipse -8,-8 9,9", "Polyline 0,-4 -3,-4 -5,-2 -5,2 -3,4 0,4 1,3", "Polyline 1,-1 3,5",
       "Polyline 5,-1 3,5"},
      {"TextOut -10,9 \"\"", "Ellipse -8,-8 9,9", "Polyline -4,-5 -4,5", "Polyline -4,0 0,-5", "Polyline -4,0 1,5",
       "Polyline 1,-1 3,5", "Polyline 5,-1 3,5"},
      {"TextOut -10,11 \"\"", "Polygon -4,-5 4,-5 4,5 -4,5",
       "Polygon -7,-5 -4,-5 -4,5 -7,5 -5,3 -5,1 -10,1 -10,-1 -5,-1 -5,-3",
       "Polygon 7,-5 4,-5 4,5 7,5 5,3 5,1 10,1 10,-1 5,-1 5,-3", "Polygon -1,-9 1,-9 1,-2 -1,-2",
       "Polygon -1,2 1,2 1,9 -1,9"},
      {"TextOut -11,11 \"\"", "Polygon -5,-5 5,-5 5,5 -5,5",
       "Polygon -8,-5 -5,-5 -5,5 -8,5 -6,3 -6,1 -11,1 -11,-1 -6,-1 -6,-3",
       "Polygon 8,-5 5,-5 5,5 8,5 6,3 6,1 11,1 11,-1 6,-1 6,-3", "Polygon -2,-9 2,-9 2,-2 1,-2 -1,-3 -2,-5",
       "Polygon -2,5 -1,3 1,2 2,2 2,9 -2,9"},
      {"TextOut -11,11 \"\"", "Polygon -5,-5 5,-5 5,5 -5,5",
       "Polygon -8,-5 -5,-5 -5,5 -8,5 -6,3 -6,1 -11,1 -11,-1 -6,-1 -6,-3",
       "Polygon 8,-5 5,-5 5,5 8,5 6,3 6,1 11,1 11,-1 6,-1 6,-3", "Polygon -2,-9 2,-9 2,-2 -2,-4",
       "Polygon -2,4 2,2 2,9 -2,9"},
      {"TextOut -12,11 \"\"", "Polygon -6,-5 6,-5 6,5 -6,5",
       "Polygon -9,-5 -6,-5 -6,5 -9,5 -7,3 -7,1 -12,1 -12,-1 -7,-1 -7,-3",
       "Polygon 9,-5 6,-5 6,5 9,5 7,3 7,1 12,1 12,-1 7,-1 7,-3", "Polygon -3,-9 3,-9 3,-2 -3,-2",
       "Polygon -3,2 3,2 3,9 -3,9"},
  };
  return table;
}

// The parameter is the picture number, which serves both as the argument of DrawComponentSymbol
// and as the row of the table.
class ComponentPictureTest : public ::testing::TestWithParam<int> {};

// The component dialog's preview: the pipe (0, 12)-(12, 12), the picture
// about (12, 12) exactly as its table.
TEST_P(ComponentPictureTest, DialogPreviewIsTheTableAboutTwelveTwelve) {
  const int index = GetParam();
  TRecordingCanvas canvas;
  DrawComponentSymbol(index, canvas, 0, 12, 12, 12, "", kBlack, false, 0, 0, 1.0, 7);
  EXPECT_EQ(canvas.Descriptions(), MovedAll(PictureTable()[static_cast<std::size_t>(index)], 12, 12));
}

// On a level pipe running to the right anywhere on the plan grid.
TEST_P(ComponentPictureTest, LevelPipeToTheRightIsTheTable) {
  const int index = GetParam();
  TRecordingCanvas canvas;
  // The pipe runs from the first point to the second and the picture sits at the second, so only
  // (400, 200) appears in the expected shift; the start merely gives the direction.
  DrawComponentSymbol(index, canvas, 300, 200, 400, 200, "", kBlack, false, 0, 0, 1.0, 7);
  EXPECT_EQ(canvas.Descriptions(), MovedAll(PictureTable()[static_cast<std::size_t>(index)], 400, 200));
}

INSTANTIATE_TEST_SUITE_P(Pictures, ComponentPictureTest, ::testing::Range(0, ComponentSymbolCount));

// Both sides of the valid range are tried, 19 being the first number after the last row of the
// table. The orifice symbols have a range of their own, in which 5 has no picture.
TEST(ComponentSymbolsTest, IndexWithoutAPictureDrawsNothing) {
  TRecordingCanvas canvas;
  DrawComponentSymbol(19, canvas, 0, 12, 12, 12, "", kBlack, false, 0, 0, 1.0, 7);
  DrawComponentSymbol(-1, canvas, 0, 12, 12, 12, "", kBlack, false, 0, 0, 1.0, 7);
  DrawOrificeSymbol(5, canvas, 0, 12, 12, 12, "", kBlack, false, 0, 1.0, 7);
  EXPECT_TRUE(canvas.Calls().empty());
}

// Level pipe running to the left (theta = pi, theta' = 0): pictures 0 to 8
// turn by a half turn, the round details of 11, 13 and 14 stay upright, and
// the name stays level at the lower left.
TEST(ComponentSymbolsTest, LevelPipeToTheLeftTurnsPicturesZeroToEightOnly) {
  // Four of the turned pictures stand for the group; they mix lines, polygons and circles, which
  // follow different rules below.
  for (const int index : {1, 5, 6, 7}) {
    TRecordingCanvas canvas;
    DrawComponentSymbol(index, canvas, 500, 200, 400, 200, "V", kBlack, false, 0, 0, 1.0, 7);
    Lines expected;
    for (const std::string& line : PictureTable()[static_cast<std::size_t>(index)]) {
      if (line.starts_with("TextOut")) {
        // The folded anchor (-a, -c) turned by theta = pi is the anchor again.
        expected.push_back(Moved(line.substr(0, line.find('"')) + "\"V\"", 400, 200));
      } else if (line.starts_with("Ellipse")) {
        // A circle keeps its box. That shows because the boxes are lopsided: -7 to 8 would become
        // -8 to 7 after a half turn.
        expected.push_back(Moved(line, 400, 200));
      } else {
        expected.push_back(Moved(line, 400, 200, true));
      }
    }
    EXPECT_EQ(canvas.Descriptions(), expected) << "picture " << index;
    // The pipe direction is folded from pi to 0 for the text, so the name is not written upside
    // down.
    EXPECT_EQ(canvas.CallsOf(TCanvasOp::TextOut)[0].Font.Escapement, 0) << "picture " << index;
  }
  for (const int index : {13, 14}) {
    TRecordingCanvas canvas;
    DrawComponentSymbol(index, canvas, 500, 200, 400, 200, "", kBlack, false, 0, 0, 1.0, 7);
    EXPECT_EQ(canvas.Descriptions(), MovedAll(PictureTable()[static_cast<std::size_t>(index)], 400, 200));
  }
  TRecordingCanvas canvas;
  DrawComponentSymbol11(canvas, 500, 200, 400, 200, "", kBlack, false, 0, 0, 1.0, 7);
  Lines expected = MovedAll(PictureTable()[11], 400, 200);
  // Entry 1 is replaced because picture 11 draws its circle before the name.
  expected[1] = "TextOut 398,208 \"\"";  // the folded anchor (-2, 6), clear of the circle
  EXPECT_EQ(canvas.Descriptions(), expected);
}

TEST(ComponentSymbolsTest, SlopedPlanPipeTurnsPictureFiveButNotThirteen) {
  // theta = ArcTan(0.5), 26.565 degrees clockwise on the screen.
  TRecordingCanvas five;
  DrawComponentSymbol5(five, 0, 0, 100, 50, "C1", kBlack, false, 0, 0, 1.0, 7);
  // (-10, -5), (10, -5), (10, 5), (-10, 5) turned, each about the rounded
  // distance from (100, 50); the name anchor (-10, 7), 2 units clear of the
  // symbol, turned to (-13, 3).
  EXPECT_EQ(five.Calls()[0].Describe(), "TextOut 87,53 \"C1\"");
  // Escapement counts tenths of a degree anticlockwise. The text slopes down to the right, so it
  // is negative, and 26.565 is first rounded to 27 whole degrees.
  EXPECT_EQ(five.Calls()[0].Font.Escapement, -270);
  EXPECT_EQ(five.Calls()[1].Describe(), "Polygon 93,41 111,50 107,59 89,50");
  // The box is still 7 before and 8 after (100, 50), as on a level pipe.
  EXPECT_EQ(five.Calls()[2].Describe(), "Ellipse 93,43 108,58");  // the circle is not turned

  TRecordingCanvas thirteen;
  DrawComponentSymbol13(thirteen, 0, 0, 100, 50, "C2", kBlack, false, 0, 0, 1.0, 7);
  // Only the name follows the slope; the rest of picture 13 is the table row moved to (100, 50).
  Lines expected = MovedAll(PictureTable()[13], 100, 50);
  expected[0] = "TextOut 87,53 \"C2\"";
  EXPECT_EQ(thirteen.Descriptions(), expected);
  EXPECT_EQ(thirteen.Calls()[0].Font.Escapement, -270);
}

TEST(ComponentSymbolsTest, VerticalPipeDownwardsTurnsTheBodyAQuarter) {
  TRecordingCanvas canvas;
  DrawComponentSymbol0(canvas, 100, 0, 100, 100, "R", kBlack, false, 0, 1.0, 7);
  // A quarter turn clockwise takes (a, c) to (-c, a), so the corner (-10, -5) becomes (5, -10) and
  // lands on (105, 90). The body is call 1 because the name is drawn before it.
  EXPECT_EQ(canvas.Calls()[1].Describe(), "Polygon 105,90 105,110 95,110 95,90");
  EXPECT_EQ(canvas.Calls()[0].Font.Escapement, -900);
}

TEST(ComponentSymbolsTest, IsometricVerticalPipeIsTurnedWithoutScale) {
  // X = PipeX: the plain case, even on the isometric grid with scale 1.2.
  TRecordingCanvas canvas;
  DrawComponentSymbol0(canvas, 100, 0, 100, 100, "", kBlack, false, std::numbers::pi / 4, 1.2, 7);
  // These are the corners of the plan case. With the scale applied, the first would lie 12 and 6
  // units out, at (106, 88).
  EXPECT_EQ(canvas.Calls()[1].Describe(), "Polygon 105,90 105,110 95,110 95,90");
}

TEST(ComponentSymbolsTest, IsometricAxisPipeIsProjectedWithTheScale) {
  TRecordingCanvas canvas;
  DrawComponentSymbol0(canvas, 0, 0, 80, 40, "", kBlack, false, std::numbers::pi / 4, 1.2, 7);
  // (-10, -5) scaled to (-12, -6), sheared with a = ArcSin(0.5): x -12 cos(pi/4)
  // = -8.5, y = -12 x 0.5 x sin(pi/4) - 6 cos(pi/6) = -9.4, each pushed a tenth
  // away from zero.
  EXPECT_EQ(canvas.Calls()[1].Points[0], (TPoint{71, 30}));
  // The name anchor is turned, not projected: (-10, 5), 2 units clear of the
  // symbol, by theta.
  int x = 70;
  int y = 47;
  // The helper turns x and y in place. Taking the expected point from it leaves this check to
  // prove the starting anchor and the angle, not the rounding.
  RotatePointAboutCentre(x, y, 80, 40, std::atan(0.5));
  EXPECT_EQ(canvas.Calls()[0].Points[0], (TPoint{x, y}));
}

TEST(ComponentSymbolsTest, IsometricCircleLiesInThePipesVerticalPlane) {
  const double isoY = std::atan(0.5);
  // Down to the right: +IsoYAngle.
  TRecordingCanvas canvas;
  DrawComponentSymbol5(canvas, 0, 0, 80, 40, "", kBlack, false, std::numbers::pi / 4, isoY, 1.2, 7);
  // Opposite corners of the circle's box, 6 before and 7 after the centre. Each is projected in
  // place and the curve is then laid through the resulting box.
  int ax = 80 - 6, ay = 40 - 6, bx = 80 + 7, by = 40 + 7;
  ProjectSymbolPoint(ax, ay, 80, 40, std::numbers::pi / 4, isoY, 1.2);
  ProjectSymbolPoint(bx, by, 80, 40, std::numbers::pi / 4, isoY, 1.2);
  TRecordingCanvas expected;
  // A second canvas records the curve expected for this box and angle, so the comparison does not
  // repeat the curve's own arithmetic.
  FillBezierShape(expected, ax, ay, bx, by, isoY, kWhite);
  const std::vector<TCanvasCall> circles = canvas.CallsOf(TCanvasOp::ClosedPolyBezier);
  // On the isometric grid the circle is a closed curve instead of an Ellipse call, because an
  // Ellipse call takes only an upright box and cannot be tilted.
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0].Describe(), expected.Calls()[0].Describe());
  EXPECT_EQ(circles[0].Brush, (TBrush{kWhite, TBrushStyle::Solid}));

  // Up to the right: -IsoYAngle.
  TRecordingCanvas up;
  DrawComponentSymbol5(up, 0, 80, 80, 40, "", kBlack, false, std::numbers::pi / 4, isoY, 1.2, 7);
  TRecordingCanvas upExpected;
  // The projected corners are used again unchanged; for a pipe that climbs to the right only the
  // sign of the angle differs.
  FillBezierShape(upExpected, ax, ay, bx, by, -isoY, kWhite);
  EXPECT_EQ(up.CallsOf(TCanvasOp::ClosedPolyBezier)[0].Describe(), upExpected.Calls()[0].Describe());
}

// The colour argument itself selects the grey look: ItemNotUsedColor draws the outline and swaps
// the accents for ItemNotUsedAccentColor. Call 0 is the name, call 1 the body and call 2 the first
// accent in pictures 0 and 2.
TEST(ComponentSymbolsTest, ItemNotUsedGreysTheAccentsButNotTheWhiteBody) {
  TRecordingCanvas zero;
  DrawComponentSymbol0(zero, 0, 12, 12, 12, "", ItemNotUsedColor, false, 0, 1.0, 7);
  EXPECT_EQ(zero.Calls()[1].Brush.Color, kWhite);
  EXPECT_EQ(zero.Calls()[1].Pen.Color, ItemNotUsedColor);
  EXPECT_EQ(zero.Calls()[2].Pen.Color, ItemNotUsedAccentColor);

  TRecordingCanvas two;
  DrawComponentSymbol2(two, 0, 12, 12, 12, "", ItemNotUsedColor, false, 0, 0, 1.0, 7);
  EXPECT_EQ(two.Calls()[1].Brush.Color, kWhite);
  EXPECT_EQ(two.Calls()[2].Brush.Color, ItemNotUsedAccentColor);
  EXPECT_EQ(two.Calls()[2].Pen.Color, ItemNotUsedAccentColor);

  TRecordingCanvas eleven;
  DrawComponentSymbol11(eleven, 0, 12, 12, 12, "", ItemNotUsedColor, false, 0, 0, 1.0, 7);
  // Circle, name and four tick marks come first, so the needle is call 6. It takes the plain grey,
  // not the accent grey.
  EXPECT_EQ(eleven.Calls()[6].Brush.Color, ItemNotUsedColor);  // the needle

  TRecordingCanvas used;
  DrawComponentSymbol0(used, 0, 12, 12, 12, "", kBlack, false, 0, 1.0, 7);
  // The counterpart with an ordinary colour: the accents keep fixed colours of their own, whatever
  // colour the outline has.
  EXPECT_EQ(used.Calls()[2].Pen.Color, 0x008000u);
  TRecordingCanvas usedTwo;
  DrawComponentSymbol2(usedTwo, 0, 12, 12, 12, "", kBlack, false, 0, 0, 1.0, 7);
  EXPECT_EQ(usedTwo.Calls()[2].Brush.Color, 0x5050FFu);
}

TEST(ComponentSymbolsTest, HighlightDotComesFirstAndThePenGoesBack) {
  TRecordingCanvas canvas;
  DrawComponentSymbol5(canvas, 0, 12, 12, 12, "", 0x0000FF, true, 0, 0, 1.0, 7);
  // The dot has a radius of 15 about (12, 12), hence -3 to 27. It must be drawn first or it would
  // cover the symbol.
  EXPECT_EQ(canvas.Calls()[0].Describe(), "Ellipse -3,-3 27,27");
  EXPECT_EQ(canvas.Calls()[0].Brush, (TBrush{kYellow, TBrushStyle::Solid}));
  // The dot pushes the other calls back by one, so the body is call 2 here. Its red pen shows that
  // the dot's yellow did not stay behind.
  EXPECT_EQ(canvas.Calls()[2].Pen.Color, 0x0000FFu);
}

TEST(FlowControlSymbolTest, LevelPipeToTheRight) {
  TRecordingCanvas canvas;
  DrawFlowControlSymbol(canvas, "FCV", 0, 100, 100, 100, kBlack, true, 0, 1.0, 7);
  // The symbol is not centred on the pipe end: its two triangles meet at (103, 100), and the
  // highlight of radius 8 is centred there too, from 95 to 111. The stem then rises 5 units to the
  // cap.
  EXPECT_EQ(canvas.Descriptions(),
            Lines({"Ellipse 95,92 111,108", "TextOut 96,103 \"FCV\"", "Polygon 96,97 96,103 103,100",
                   "Polygon 110,97 110,103 103,100", "MoveTo 103,100", "LineTo 103,100 103,95",
                   "Polygon 103,95 98,95 100,92 106,92 108,95"}));
}

TEST(FlowControlSymbolTest, LeftPipeFoldsOnlyTheAngle) {
  TRecordingCanvas right;
  DrawFlowControlSymbol(right, "", 0, 100, 100, 100, kBlack, false, 0, 1.0, 7);
  TRecordingCanvas left;
  DrawFlowControlSymbol(left, "", 200, 100, 100, 100, kBlack, false, 0, 1.0, 7);
  // The folded angle is 0 for both directions, so the symbol is not mirrored and still reaches to
  // the right of (100, 100) on a pipe that comes from the right.
  EXPECT_EQ(left.Descriptions(), right.Descriptions());
}

// Numbers are written with a decimal point.
class FittingsLabelTest : public ::testing::Test {
 private:
  // Googletest builds a new fixture for each test, so the separator is in place before the body
  // runs and the member lives until the body has finished.
  testing::TDecimalSeparatorScope decimalPoint_{'.'};
};

// The number is rounded to two decimals, so 0.756 reads 0.76. The flag decides whether it appears
// at all, and the comma is written only when both parts are present.
TEST_F(FittingsLabelTest, LabelTexts) {
  EXPECT_EQ(FittingsMarkerLabel(0.756, true, ""), "K =0.76");
  EXPECT_EQ(FittingsMarkerLabel(0.756, true, "Inlet"), "K =0.76, Inlet");
  EXPECT_EQ(FittingsMarkerLabel(0.756, false, "Inlet"), "Inlet");
  EXPECT_EQ(FittingsMarkerLabel(0.756, false, ""), "");
}

TEST_F(FittingsLabelTest, BoxMarkerOnALevelPipe) {
  TRecordingCanvas canvas;
  DrawFittingsMarker(canvas, 0, 100, 100, 100, 0.756, true, 0x0000FF, false, 0, 0, 1.0, "");
  // The box reaches 4 units along the pipe and 2 across it on each side, with the first corner
  // repeated at the end. The label starts 4 left of and 11 above the marker.
  EXPECT_EQ(canvas.Descriptions(), Lines({"Polygon 96,102 104,102 104,98 96,98 96,102", "TextOut 96,89 \"K =0.76\""}));
  EXPECT_EQ(canvas.Calls()[0].Pen.Color, 0x0000FFu);
  EXPECT_EQ(canvas.Calls()[0].Brush, (TBrush{kWhite, TBrushStyle::Solid}));
  // The label stays black although the marker is drawn with a red pen.
  EXPECT_EQ(canvas.Calls()[1].Font.Color, kBlack);
  EXPECT_EQ(canvas.Calls()[1].Font.Size, 6);
}

TEST_F(FittingsLabelTest, FoldedLabelEndsNearTheMarker) {
  TRecordingCanvas canvas;
  // Running to the left: the anchor (24, 11) turned by pi.
  DrawFittingsMarker(canvas, 200, 100, 100, 100, 1.5, true, kBlack, false, 0, 0, 1.0, "");
  // The half turn takes (24, 11) to (-24, -11), and from (100, 100) that is (76, 89). The anchor
  // lies further out than on a pipe to the right, so that the level text, which still runs
  // rightwards, ends near the marker.
  EXPECT_EQ(canvas.Calls()[1].Describe(), "TextOut 76,89 \"K =1.50\"");
  EXPECT_EQ(canvas.Calls()[1].Font.Escapement, 0);
}

TEST_F(FittingsLabelTest, ValveMarkerIsTwoTriangles) {
  TRecordingCanvas canvas;
  // The flag is false, so the value 0 is not written and the label is the description alone.
  DrawValveFittingsMarker(canvas, 0, 100, 100, 100, 0, false, kBlack, false, 0, 0, 1.0, "Gate");
  EXPECT_EQ(canvas.Descriptions(),
            Lines({"Polygon 95,96 95,104 100,100", "Polygon 105,96 105,104 100,100", "TextOut 97,91 \"Gate\""}));
}

TEST_F(FittingsLabelTest, BoxMarkerIsShearedOnAVerticalIsometricPipe) {
  TRecordingCanvas plan;
  DrawFittingsMarker(plan, 100, 0, 100, 100, 0, false, kBlack, false, 0, 0, 1.0, "");
  // Turned by a quarter: (a, c) -> (-c, a).
  EXPECT_EQ(plan.Calls()[0].Describe(), "Polygon 98,96 98,104 102,104 102,96 98,96");
  TRecordingCanvas isometric;
  // Compared with the plan box, the two long sides slide one unit along the pipe in opposite
  // directions: on one side 96 and 104 become 95 and 103, on the other 97 and 105. The width
  // across the pipe stays 98 to 102.
  DrawFittingsMarker(isometric, 100, 0, 100, 100, 0, false, kBlack, false, std::numbers::pi / 4, std::atan(0.5), 1.0,
                     "");
  // (-5, 2), (3, 2), (5, -2), (-3, -2) turned.
  EXPECT_EQ(isometric.Calls()[0].Describe(), "Polygon 98,95 98,103 102,105 102,97 98,95");
}

}  // namespace
}  // namespace corvane
