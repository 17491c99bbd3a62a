// Geometry of the whole drawing: the extents of the drawing and of the
// selection, snapping to the plan grid and to the 2:1 isometric lattice,
// mapping points between the two grids, and centring the drawing.
//
// The isometric lattice has its points in the middle of each plan column,
// x = k * XGridSpacing + XGridSpacing / 2, on rows half a Y spacing apart,
// y = m * (YGridSpacing / 2), with k and m of opposite parity: neighbouring
// points are two units across for one up or down.

#include <algorithm>
#include <cstdint>

#include "engineering/numeric.h"
#include "engineering/text_encoding.h"
#include "network/network.h"

namespace corvane {
namespace {

// The drawing area, both ends included.
constexpr int kStandardGridSpacing = 40;

// The selection box is kept this far inside the area and widened by it.
constexpr int kSelectionMargin = 40;

// Room for a node's label, symbol and demand labels in the PDF drawing.
constexpr int kLabelWidth = 130;
constexpr int kLongLabelWidth = 260;
constexpr std::size_t kShortNameCharacters = 15;
constexpr int kLabelHalfHeight = 30;
constexpr int kSymbolBase = 50;
constexpr double kSymbolPerScale = 10.0;

// A box that grows to hold every point added; empty until the first.
struct TExtents {
  bool counted = false;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  void Add(int x, int y) {
    if (!counted) {
      counted = true;
      x1 = x2 = x;
      y1 = y2 = y;
      return;
    }
    AddX(x);
    AddY(y);
  }
  // One coordinate of a point whose other coordinate does not count; only
  // once the box holds a point.
  void AddX(int x) {
    x1 = std::min(x1, x);
    x2 = std::max(x2, x);
  }
  void AddY(int y) {
    y1 = std::min(y1, y);
    y2 = std::max(y2, y);
  }
};

bool Inside(const TExtents& box) {
  return box.x1 >= 0 && box.x2 <= kDrawingAreaMaxX && box.y1 >= 0 && box.y2 <= kDrawingAreaMaxY;
}

int Sign(std::int64_t value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

// Shearing onto the 2:1 grid moves a point across by up to the box's height
// and up or down by half of it: the box is widened by the height on both
// sides and narrowed by half of it at top and bottom.
void ShearToIsometric(int& x1, int& y1, int& x2, int& y2) {
  const int h = y2 - y1;
  x1 -= h;
  y1 += h / 2;
  x2 += h;
  y2 -= h / 2;
}

}  // namespace

int TNetwork::GridSpacingX() const {
  return MetaFileDrawing_XGridSpacing >= 2 ? MetaFileDrawing_XGridSpacing : kStandardGridSpacing;
}

int TNetwork::GridSpacingY() const {
  return MetaFileDrawing_YGridSpacing >= 2 ? MetaFileDrawing_YGridSpacing : kStandardGridSpacing;
}

void TNetwork::GetMinMaxXY(int& x1, int& y1, int& x2, int& y2, bool NodeOnly) const {
  TExtents box;
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    const TNode& node = GetNode(id);
    box.Add(node.x, node.y);
    if (node.IsJointSupplySet()) box.Add(node.x + node.JointSupplyRelativeX, node.y + node.JointSupplyRelativeY);
    if (node.IsJointDischargeSet()) {
      box.Add(node.x + node.JointDischargeRelativeX, node.y + node.JointDischargeRelativeY);
    }
  }
  if (!NodeOnly) {
    for (int i = 1; i <= FreeTextsCount; ++i) {
      const TFreeText& text = FreeTexts[i];
      box.Add(text.x, text.y);
      // The drawn far corner, once the drawing has written it.
      if (text.xEnd > 0) box.AddX(text.xEnd);
      if (text.yEnd > 0) box.AddY(text.yEnd);
    }
    for (int i = 1; i <= BackgroundImagesCount; ++i) {
      const TBackgroundImage& image = BackgroundImages[static_cast<std::size_t>(i)];
      box.Add(image.ImageX, image.ImageY);
      box.Add(image.ImageX + image.ImageStretchWidth - 1, image.ImageY + image.ImageStretchHeight - 1);
    }
  }
  if (box.counted) {
    x1 = box.x1;
    y1 = box.y1;
    x2 = box.x2;
    y2 = box.y2;
  } else {
    // Nothing drawn: a box of two units about the middle of the area.
    x1 = kDrawingAreaMaxX / 2 - 1;
    x2 = kDrawingAreaMaxX / 2 + 1;
    y1 = kDrawingAreaMaxY / 2 - 1;
    y2 = kDrawingAreaMaxY / 2 + 1;
  }
}

void TNetwork::GetMinMaxXYSelection(int& x1, int& y1, int& x2, int& y2, bool NodeOnly) const {
  TExtents box;
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    const TNode& node = GetNode(id);
    if (node.Selected) box.Add(node.x, node.y);
  }
  if (!NodeOnly) {
    for (int i = 1; i <= FreeTextsCount; ++i) {
      if (FreeTexts[i].Selected) box.Add(FreeTexts[i].x, FreeTexts[i].y);
    }
    for (int i = 1; i <= BackgroundImagesCount; ++i) {
      const TBackgroundImage& image = BackgroundImages[static_cast<std::size_t>(i)];
      if (image.Selected) box.Add(image.ImageX, image.ImageY);
    }
  }
  if (!box.counted) {
    // Nothing selected: the area's bounds moved in by the margin, so that the
    // widened box comes out inverted.
    box.x1 = kDrawingAreaMaxX - kSelectionMargin;
    box.y1 = kDrawingAreaMaxY - kSelectionMargin;
    box.x2 = kSelectionMargin;
    box.y2 = kSelectionMargin;
  }
  x1 = box.x1 - kSelectionMargin;
  y1 = box.y1 - kSelectionMargin;
  x2 = box.x2 + kSelectionMargin;
  y2 = box.y2 + kSelectionMargin;
}

void TNetwork::GetMinMaxXYPDFReport(int& x1, int& y1, int& x2, int& y2) const {
  GetMinMaxXY(x1, y1, x2, y2, false);
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    const TNode& node = GetNode(id);
    const int lx = node.x + node.labelRelativex;
    const int ly = node.y + node.labelRelativey;
    const int labelWidth = AnsiLength(node.Name) > kShortNameCharacters ? kLongLabelWidth : kLabelWidth;
    x1 = std::min(x1, lx);
    x2 = std::max(x2, lx + labelWidth);
    y1 = std::min(y1, ly - kLabelHalfHeight);
    y2 = std::max(y2, ly + kLabelHalfHeight);

    // A scale no panel takes draws no wider than the drawing.
    const double size =
        std::clamp(node.NodeScale * kSymbolPerScale, -double(kDrawingAreaMaxX), double(kDrawingAreaMaxX));
    const int s = static_cast<int>(Round(size)) + kSymbolBase;
    x1 = std::min(x1, node.x - s);
    y1 = std::min(y1, node.y - s);
    x2 = std::max(x2, node.x + s);
    y2 = std::max(y2, node.y + s);

    // A demand's label is written to the right of its marker.
    const auto demandLabel = [&](int mx, int my) {
      x2 = std::max(x2, mx + kLabelWidth);
      y1 = std::min(y1, my - kLabelHalfHeight);
      y2 = std::max(y2, my + kLabelHalfHeight);
    };
    if (node.IsJointSupplySet()) demandLabel(node.x + node.JointSupplyRelativeX, node.y + node.JointSupplyRelativeY);
    if (node.IsJointDischargeSet()) {
      demandLabel(node.x + node.JointDischargeRelativeX, node.y + node.JointDischargeRelativeY);
    }
  }
}

void TNetwork::GetMinMaxIsoXY(int& ix1, int& iy1, int& ix2, int& iy2) const {
  GetMinMaxXY(ix1, iy1, ix2, iy2, false);
  ShearToIsometric(ix1, iy1, ix2, iy2);
}

void TNetwork::GetMinMaxIsoXYSelection(int& ix1, int& iy1, int& ix2, int& iy2) const {
  GetMinMaxXYSelection(ix1, iy1, ix2, iy2, false);
  ShearToIsometric(ix1, iy1, ix2, iy2);
}

void TNetwork::CalcSnapToGridXY(int& MetaFileX, int& MetaFileY, bool SnapToIsometricGrid) const {
  const std::int64_t sx = GridSpacingX();
  const std::int64_t sy = GridSpacingY();
  std::int64_t x = MetaFileX;
  std::int64_t y = MetaFileY;
  if (SnapToIsometricGrid) {
    const std::int64_t h = sy / 2;
    const std::int64_t k = x / sx;
    const std::int64_t m = (y + h) / h;
    x = k * sx + sx / 2;
    y = m * h;
    // The row of the right parity in (y - h, y + h].
    if ((k % 2 != 0) == (m % 2 != 0)) y -= h;
  } else {
    // The nearest grid line, kept one spacing inside the area; a point on a
    // grid line stays where it is.
    const auto snap = [](std::int64_t v, std::int64_t spacing, std::int64_t extent) {
      if (v % spacing == 0) return v;
      v = ((v + spacing / 2) / spacing) * spacing;
      if (v < spacing) return spacing;
      if (v > extent - spacing) return extent - spacing;
      return v;
    };
    x = snap(x, sx, kDrawingAreaMaxX);
    y = snap(y, sy, kDrawingAreaMaxY);
  }
  MetaFileX = static_cast<int>(x);
  MetaFileY = static_cast<int>(y);
}

void TNetwork::RotateNormalPointToIso(int x, int y, int xNormalZeroRef, int yNormalZeroRef, int xIsoZeroRef,
                                      int yIsoZeroRef, int& xIso, int& yIso) const {
  // One plan step along x becomes one unit across and a half down; one along
  // y one unit back and a half down.
  const long double a = static_cast<long double>(GridSpacingY()) / (2 * GridSpacingX());
  const int dx = x - xNormalZeroRef;
  const int q = (y - yNormalZeroRef) / 2;
  xIso = xIsoZeroRef + dx - static_cast<int>(Round(q / a));
  yIso = yIsoZeroRef + static_cast<int>(Round(a * dx)) + q;
}

void TNetwork::RotateIsoPointToNormal(int x, int y, int xIsoZeroRef, int yIsoZeroRef, int xNormalZeroRef,
                                      int yNormalZeroRef, int& xNormal, int& yNormal) const {
  const int sx = GridSpacingX();
  const int sy = GridSpacingY();
  const long double a = static_cast<long double>(x - xIsoZeroRef) / sx * 0.5L;
  const long double b = static_cast<long double>(y - yIsoZeroRef) / (sy / 2) * 0.5L;
  xNormal = xNormalZeroRef + static_cast<int>(Round((a + b) * sx));
  yNormal = yNormalZeroRef + static_cast<int>(Round((b - a) * sy));
}

void TNetwork::CentraliseDrawing(int MetaFileWidth, int MetaFileHeight) {
  if (GetNodeCount() == 0 && FreeTextsCount == 0 && BackgroundImagesCount == 0) return;
  TExtents box;
  GetMinMaxXY(box.x1, box.y1, box.x2, box.y2, false);
  const std::int64_t offX = MetaFileWidth / 2 - (box.x1 + (box.x2 - box.x1) / 2);
  const std::int64_t offY = MetaFileHeight / 2 - (box.y1 + (box.y2 - box.y1) / 2);

  // The move is made in whole cells of the drawing's grid, cut towards zero,
  // so that nodes on the grid stay on it; on the isometric lattice a column
  // step and a row step go together, so an odd count gives up one row (or,
  // with no row, one column) towards zero.
  const bool isometric = ConfigOptions.IsometricDrawingMode;
  const std::int64_t stepX = GridSpacingX();
  const std::int64_t stepY = isometric ? GridSpacingY() / 2 : GridSpacingY();
  std::int64_t cellsX = offX / stepX;
  std::int64_t cellsY = offY / stepY;
  if (isometric && (cellsX + cellsY) % 2 != 0) {
    if (cellsY != 0) {
      cellsY -= Sign(cellsY);
    } else {
      cellsX -= Sign(cellsX);
    }
  }
  const int dX = static_cast<int>(cellsX * stepX);
  const int dY = static_cast<int>(cellsY * stepY);
  if (dX == 0 && dY == 0) return;

  // A move that would leave any item outside the drawing area is not made:
  // a node outside the area is lost when the system is next opened.
  TExtents moved = box;
  moved.x1 += dX;
  moved.x2 += dX;
  moved.y1 += dY;
  moved.y2 += dY;
  if (!Inside(moved)) return;

  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    TNode& node = GetNode(id);
    int x = node.x + dX;
    int y = node.y + dY;
    CalcSnapToGridXY(x, y, isometric);
    // A node off the grid may snap just past the edge of the area: step it
    // back by two lattice rows or columns, which keeps it on the lattice.
    if (isometric) {
      while (x < 0) x += 2 * static_cast<int>(stepX);
      while (x > kDrawingAreaMaxX) x -= 2 * static_cast<int>(stepX);
      while (y < 0) y += 2 * static_cast<int>(stepY);
      while (y > kDrawingAreaMaxY) y -= 2 * static_cast<int>(stepY);
    }
    node.x = x;
    node.y = y;
  }
  for (int i = 1; i <= FreeTextsCount; ++i) {
    TFreeText& text = FreeTexts[i];
    text.x += dX;
    text.y += dY;
    if (text.xEnd > 0) text.xEnd += dX;
    if (text.yEnd > 0) text.yEnd += dY;
  }
  for (int i = 1; i <= BackgroundImagesCount; ++i) {
    TBackgroundImage& image = BackgroundImages[static_cast<std::size_t>(i)];
    image.ImageX += dX;
    image.ImageY += dY;
    image.OrigX = image.ImageX;
    image.Origy = image.ImageY;
  }
}

}  // namespace corvane
