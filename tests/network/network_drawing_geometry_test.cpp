// Geometry of the whole drawing: extents of the drawing, of the selection and
// of the PDF drawing, snapping to both grids, mapping points between the plan
// and the isometric grid, and centring the drawing in the drawing area.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "network/network.h"
#include "support/network_builder.h"

namespace corvane {
namespace {

using testing::TNetworkBuilder;

struct TBox {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const TBox&) const = default;
};

std::ostream& operator<<(std::ostream& os, const TBox& b) {
  return os << "(" << b.x1 << ", " << b.y1 << ")-(" << b.x2 << ", " << b.y2 << ")";
}

class DrawingGeometry : public ::testing::Test {
 protected:
  std::unique_ptr<TNetwork> network_ = std::make_unique<TNetwork>();
  TNetwork& n = *network_;
  TNetworkBuilder b{n};

  TBox Extents(bool nodeOnly = false) const {
    TBox box;
    n.GetMinMaxXY(box.x1, box.y1, box.x2, box.y2, nodeOnly);
    return box;
  }
  TBox Selection(bool nodeOnly = false) const {
    TBox box;
    n.GetMinMaxXYSelection(box.x1, box.y1, box.x2, box.y2, nodeOnly);
    return box;
  }
  TBox PDFReport() const {
    TBox box;
    n.GetMinMaxXYPDFReport(box.x1, box.y1, box.x2, box.y2);
    return box;
  }
  int Text(int x, int y) { return n.AddFreeText("note", x, y, 0, 10, TFontStyles{}); }
  int Image(int x, int y, int width = 400, int height = 400) {
    TBackgroundImage& image = n.BackgroundImages[static_cast<std::size_t>(++n.BackgroundImagesCount)];
    image.ImageX = x;
    image.ImageY = y;
    image.ImageStretchWidth = width;
    image.ImageStretchHeight = height;
    return n.BackgroundImagesCount;
  }
  TBackgroundImage& ImageAt(int i) { return n.BackgroundImages[static_cast<std::size_t>(i)]; }
};

// ---- Extents of the drawing ----

TEST_F(DrawingGeometry, EmptyDrawingGivesASmallBoxInTheMiddle) {
  EXPECT_EQ(Extents(), (TBox{12629, 6664, 12631, 6666}));
}

TEST_F(DrawingGeometry, SingleNode) {
  b.Joint(400, 200);
  EXPECT_EQ(Extents(), (TBox{400, 200, 400, 200}));
}

TEST_F(DrawingGeometry, SetDemandMarkersCount) {
  const int id = b.Joint(400, 200);
  EXPECT_EQ(Extents(), (TBox{400, 200, 400, 200}));  // markers not set
  n.GetNode(id).JointSupply_m3s = 0.01;              // marker at (+12, -28)
  EXPECT_EQ(Extents(), (TBox{400, 172, 412, 200}));
  n.GetNode(id).JointDischarge_m3s = 0.01;  // marker at (+12, +28)
  EXPECT_EQ(Extents(), (TBox{400, 172, 412, 228}));
}

TEST_F(DrawingGeometry, FreeTextEndPointCountsOnlyWhereDrawn) {
  b.Joint(400, 200);
  const int text = Text(1000, 100);
  EXPECT_EQ(Extents(), (TBox{400, 100, 1000, 200}));  // end point (0, 0) not drawn yet
  n.GetFreeText(text).xEnd = 1200;
  EXPECT_EQ(Extents(), (TBox{400, 100, 1200, 200}));  // yEnd still 0
  n.GetFreeText(text).yEnd = 300;
  EXPECT_EQ(Extents(), (TBox{400, 100, 1200, 300}));
  EXPECT_EQ(Extents(true), (TBox{400, 200, 400, 200}));
}

TEST_F(DrawingGeometry, BackgroundImageCountsToItsLastPixel) {
  b.Joint(400, 200);
  Image(1000, 1000, 400, 300);
  EXPECT_EQ(Extents(), (TBox{400, 200, 1399, 1299}));
  EXPECT_EQ(Extents(true), (TBox{400, 200, 400, 200}));
}

TEST_F(DrawingGeometry, ItemsBeyondTheAreaGiveTheirOwnExtents) {
  b.Joint(30000, 14000);
  b.Joint(30400, 14200);
  EXPECT_EQ(Extents(), (TBox{30000, 14000, 30400, 14200}));
  b.Joint(-100, -50);
  EXPECT_EQ(Extents(), (TBox{-100, -50, 30400, 14200}));
}

// ---- Extents of the selection ----

TEST_F(DrawingGeometry, SelectionIsWidenedByFortyOnEverySide) {
  n.GetNode(b.Joint(400, 200)).Selected = true;
  n.GetNode(b.Joint(800, 600)).Selected = true;
  b.Joint(5000, 5000);  // not selected
  EXPECT_EQ(Selection(), (TBox{360, 160, 840, 640}));
  Image(1000, 1000);
  EXPECT_EQ(Selection(), (TBox{360, 160, 840, 640}));
  ImageAt(1).Selected = true;
  EXPECT_EQ(Selection(), (TBox{360, 160, 1040, 1040}));
  EXPECT_EQ(Selection(true), (TBox{360, 160, 840, 640}));
}

TEST_F(DrawingGeometry, SelectedFreeTextCountsByItsPositionOnly) {
  n.GetNode(b.Joint(400, 200)).Selected = true;
  const int text = Text(100, 900);
  n.GetFreeText(text).xEnd = 3000;
  n.GetFreeText(text).yEnd = 3000;
  n.GetFreeText(text).Selected = true;
  EXPECT_EQ(Selection(), (TBox{60, 160, 440, 940}));
  EXPECT_EQ(Selection(true), (TBox{360, 160, 440, 240}));
}

TEST_F(DrawingGeometry, EmptySelectionGivesTheInvertedBox) {
  b.Joint(400, 200);
  EXPECT_EQ(Selection(), (TBox{25180, 13250, 80, 80}));
}

// ---- Extents of the PDF drawing ----

// A node at (400, 300) with its label 100 to the right: the symbol of a node
// of scale 1 reaches Round(10) + 50 = 60 around it, the label 30 above and
// below, and 130 to the right of the label (260 for a name longer than 15
// characters).
TEST_F(DrawingGeometry, PDFExtentsMakeRoomForLabelsAndSymbols) {
  const int id = b.Joint(400, 300, 0, std::string(15, 'N'));
  n.GetNode(id).labelRelativex = 100;
  EXPECT_EQ(PDFReport(), (TBox{340, 240, 630, 360}));
  n.GetNode(id).SetName(std::string(16, 'N'));
  EXPECT_EQ(PDFReport(), (TBox{340, 240, 760, 360}));
  n.GetNode(id).NodeScale = 2.0;  // symbol 70 around the node
  EXPECT_EQ(PDFReport(), (TBox{330, 230, 760, 370}));
}

TEST_F(DrawingGeometry, PDFExtentsHoldALongLabelWhereverTheBoxAlreadyReaches) {
  b.Joint(520, 500);  // its own label reaches x = 650
  const int id = b.Joint(400, 300, 0, std::string(16, 'N'));
  n.GetNode(id).labelRelativex = 100;
  EXPECT_EQ(PDFReport().x2, 760);
}

TEST_F(DrawingGeometry, PDFExtentsMakeRoomForDemandLabels) {
  const int id = b.Joint(400, 300);
  n.GetNode(id).JointSupply_m3s = 0.01;  // marker at (412, 272)
  EXPECT_EQ(PDFReport(), (TBox{340, 240, 542, 360}));
  n.GetNode(id).JointSupplyRelativeY = -100;  // marker at (412, 200)
  EXPECT_EQ(PDFReport(), (TBox{340, 170, 542, 360}));
}

// ---- Isometric extents ----

TEST_F(DrawingGeometry, IsometricExtentsAreShearedByTheHeight) {
  n.GetNode(b.Joint(400, 200)).Selected = true;
  b.Joint(800, 600);
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  n.GetMinMaxIsoXY(x1, y1, x2, y2);  // h = 400
  EXPECT_EQ((TBox{x1, y1, x2, y2}), (TBox{0, 400, 1200, 400}));
  n.GetMinMaxIsoXYSelection(x1, y1, x2, y2);  // (360, 160)-(440, 240), h = 80
  EXPECT_EQ((TBox{x1, y1, x2, y2}), (TBox{280, 200, 520, 200}));
}

// ---- Snapping ----

struct SnapCase {
  int x, y;
  bool isometric;
  int snappedX, snappedY;
};

class Snapping : public DrawingGeometry, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(Snapping, ToTheGrid) {
  const SnapCase& c = GetParam();
  int x = c.x;
  int y = c.y;
  n.CalcSnapToGridXY(x, y, c.isometric);
  EXPECT_EQ(x, c.snappedX) << "from (" << c.x << ", " << c.y << ")";
  EXPECT_EQ(y, c.snappedY) << "from (" << c.x << ", " << c.y << ")";
}

INSTANTIATE_TEST_SUITE_P(PlanAndIsometric, Snapping,
                         ::testing::Values(SnapCase{59, 80, false, 40, 80},        // nearest line below
                                           SnapCase{60, 80, false, 80, 80},        // halves upwards
                                           SnapCase{19, 80, false, 40, 80},        // not before the first line
                                           SnapCase{25259, 80, false, 25220, 80},  // not past the last
                                           SnapCase{80, 80, false, 80, 80},        // on the grid
                                           SnapCase{25280, 80, false, 25280, 80},  // on the grid, outside the area
                                           SnapCase{80, 13329, false, 80, 13290},  // y kept inside too
                                           SnapCase{-30, 21, false, 40, 40},       // negative x to the first line
                                           SnapCase{0, 0, true, 20, 20},           //
                                           SnapCase{45, 10, true, 60, 0},          //
                                           SnapCase{45, 30, true, 60, 40},         //
                                           SnapCase{60, 40, true, 60, 40},         // on the lattice
                                           SnapCase{100, 41, true, 100, 60},       // column 2 takes an odd row
                                           SnapCase{-10, -10, true, 20, -20},      // no bounds
                                           SnapCase{25250, 80, false, 25220, 80},  // last line inside
                                           SnapCase{10, 80, false, 40, 80},        // first line
                                           SnapCase{0, 0, false, 0, 0},            // already on the grid
                                           SnapCase{45, 45, true, 60, 40},         // odd column, even row
                                           SnapCase{85, 45, true, 100, 60}));      // even column, odd row

TEST_F(DrawingGeometry, SnappingSurvivesAGridSpacingOfZero) {
  n.MetaFileDrawing_XGridSpacing = 0;
  n.MetaFileDrawing_YGridSpacing = 1;
  int x = 59;
  int y = 61;
  n.CalcSnapToGridXY(x, y, false);
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 80);
  n.CalcSnapToGridXY(x, y, true);
  EXPECT_EQ(x, 60);
  EXPECT_EQ(y, 80);
}

// ---- Plan and isometric points ----

// Expected points computed separately with python3: exact rational
// arithmetic, each step rounded to a 64-bit significand as the 80-bit
// extended type does, and halves rounded to the even neighbour.
struct MapCase {
  int x, y;
  int mappedX, mappedY;
};

class IsoToPlan : public DrawingGeometry, public ::testing::WithParamInterface<MapCase> {};
class PlanToIso : public DrawingGeometry, public ::testing::WithParamInterface<MapCase> {};

TEST_P(IsoToPlan, AboutTheOrigin) {
  const MapCase& c = GetParam();
  int x = 0;
  int y = 0;
  n.RotateIsoPointToNormal(c.x, c.y, 0, 0, 0, 0, x, y);
  EXPECT_EQ(x, c.mappedX) << c.x << ", " << c.y;
  EXPECT_EQ(y, c.mappedY) << c.x << ", " << c.y;
}

TEST_P(PlanToIso, AboutTheOrigin) {
  const MapCase& c = GetParam();
  int x = 0;
  int y = 0;
  n.RotateNormalPointToIso(c.x, c.y, 0, 0, 0, 0, x, y);
  EXPECT_EQ(x, c.mappedX) << c.x << ", " << c.y;
  EXPECT_EQ(y, c.mappedY) << c.x << ", " << c.y;
}

INSTANTIATE_TEST_SUITE_P(Points, IsoToPlan,
                         ::testing::Values(MapCase{40, 20, 40, 0}, MapCase{0, 20, 20, 20}, MapCase{60, 0, 30, -30},
                                           MapCase{1, 0, 0, 0}, MapCase{3, 0, 2, -2}, MapCase{-1, 0, 0, 0},
                                           MapCase{1, 1, 2, 0}, MapCase{5, 3, 6, 1}, MapCase{-3, -1, -2, 1},
                                           MapCase{21, 7, 18, -3}, MapCase{123, 45, 106, -16}));

INSTANTIATE_TEST_SUITE_P(Points, PlanToIso,
                         ::testing::Values(MapCase{40, 0, 40, 20}, MapCase{0, 40, -40, 20}, MapCase{1, 0, 1, 0},
                                           MapCase{3, 0, 3, 2}, MapCase{1, 1, 1, 0}, MapCase{0, 3, -2, 1},
                                           MapCase{-3, -3, -1, -3}, MapCase{7, 5, 3, 6}, MapCase{100, 60, 40, 80}));

TEST_F(DrawingGeometry, PlanGridPointsComeBackFromTheIsometricGrid) {
  for (const auto& [x, y] : {std::pair{400, 200}, std::pair{440, 240}, std::pair{1000, 600}, std::pair{360, 80}}) {
    int xi = 0, yi = 0, xn = 0, yn = 0;
    n.RotateNormalPointToIso(x, y, 400, 200, 400, 200, xi, yi);
    n.RotateIsoPointToNormal(xi, yi, 400, 200, 400, 200, xn, yn);
    EXPECT_EQ(xn, x);
    EXPECT_EQ(yn, y);
  }
  int xi = 0, yi = 0;
  n.RotateNormalPointToIso(440, 240, 400, 200, 400, 200, xi, yi);
  EXPECT_EQ(xi, 400);
  EXPECT_EQ(yi, 240);
}

// ---- Centring ----

// Box (400, 200)-(1399, 1399) with the image; the middle of the area is
// (12630, 6665): offsets 12630 - 899 = 11731 and 6665 - 799 = 5866, cut to
// whole cells of 40: 11720 and 5840.
TEST_F(DrawingGeometry, CentringADrawingLeftOfTheMiddleMovesEveryItemByWholeCells) {
  const int a = b.Joint(400, 200);
  const int c = b.Joint(800, 600);
  const int text = Text(600, 400);
  Image(1000, 1000);

  n.CentraliseDrawing(25260, 13330);

  EXPECT_EQ(n.GetNode(a).x, 12120);
  EXPECT_EQ(n.GetNode(a).y, 6040);
  EXPECT_EQ(n.GetNode(c).x, 12520);
  EXPECT_EQ(n.GetNode(c).y, 6440);
  EXPECT_EQ(n.GetFreeText(text).x, 12320);
  EXPECT_EQ(n.GetFreeText(text).y, 6240);
  EXPECT_EQ(ImageAt(1).ImageX, 12720);
  EXPECT_EQ(ImageAt(1).ImageY, 6840);
  EXPECT_EQ(ImageAt(1).OrigX, 12720);
  EXPECT_EQ(ImageAt(1).Origy, 6840);
}

TEST_F(DrawingGeometry, CentringADrawingRightOfOrBelowTheMiddleMovesItToo) {
  const int a = b.Joint(20000, 6640);
  n.CentraliseDrawing(25260, 13330);
  EXPECT_EQ(n.GetNode(a).x, 12640);  // offset -7370 cut to -7360
  EXPECT_EQ(n.GetNode(a).y, 6640);   // within a cell already
  n.GetNode(a).y = 12000;
  n.CentraliseDrawing(25260, 13330);
  EXPECT_EQ(n.GetNode(a).x, 12640);
  EXPECT_EQ(n.GetNode(a).y, 6680);  // offset -5335 cut to -5320
}

TEST_F(DrawingGeometry, CentringNeverMovesAnItemOffTheArea) {
  const int a = b.Joint(400, 200);
  const int text = Text(1000, 400);
  n.CentraliseDrawing(60000, 13330);  // the middle of a larger area lies outside ours
  EXPECT_EQ(n.GetNode(a).x, 400);
  EXPECT_EQ(n.GetFreeText(text).x, 1000);

  Text(-200, 100);  // a drawing wider than the area cannot be placed inside it
  b.Joint(25200, 13000);
  n.CentraliseDrawing(25260, 13330);
  EXPECT_EQ(n.GetNode(a).x, 400);
  EXPECT_EQ(n.GetFreeText(text).x, 1000);
}

TEST_F(DrawingGeometry, CentringAnIsometricDrawingKeepsItOnTheLattice) {
  n.SetisometricDrawing();
  n.ConfigOptions.IsometricDrawingMode = true;
  const int a = b.Joint(460, 200);  // column 11, row 10
  const int c = b.Joint(500, 220);  // column 12, row 11
  n.CentraliseDrawing(25260, 13330);
  for (int id : {a, c}) {
    int x = n.GetNode(id).x;
    int y = n.GetNode(id).y;
    n.CalcSnapToGridXY(x, y, true);
    EXPECT_EQ(x, n.GetNode(id).x);
    EXPECT_EQ(y, n.GetNode(id).y);
  }
  EXPECT_EQ(n.GetNode(c).x - n.GetNode(a).x, 40);
  EXPECT_EQ(n.GetNode(c).y - n.GetNode(a).y, 20);
  // Box (460, 200)-(500, 220): offsets 12150 and 6455 are 303 columns and
  // 322 rows; an odd sum gives up a row: 12120 across, 6420 down.
  EXPECT_EQ(n.GetNode(a).x, 12580);
  EXPECT_EQ(n.GetNode(a).y, 6620);
}

TEST_F(DrawingGeometry, CentringAnEmptyDrawingDoesNothing) {
  n.CentraliseDrawing(25260, 13330);
  EXPECT_EQ(Extents(), (TBox{12629, 6664, 12631, 6666}));
}

}  // namespace
}  // namespace corvane
