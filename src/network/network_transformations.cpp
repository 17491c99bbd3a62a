// Operations that move many items at once: the conversion of the whole
// drawing between the plan grid and the isometric grid, quarter turns of the
// selection on either grid, mirroring and flipping, and the isometric
// selection corners that follow them. Background images, demand markers and
// the items on pipes (placed along their pipes by the drawing) are not moved.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <utility>

#include "engineering/numeric.h"
#include "network/network.h"

namespace corvane {
namespace {

constexpr int kAreaWidth = kDrawingAreaMaxX;
constexpr int kAreaHeight = kDrawingAreaMaxY;

// A quarter turn is refused for a box wider than the drawing area is high,
// and when the turned items are as tall as that.
constexpr int kQuarterTurnMaxWidth = 13250;
constexpr int kQuarterTurnTooTall = 13251;

// The arm along which a free text's direction is mapped between the grids.
constexpr long double kToIsoArm = 10000;
constexpr long double kToPlanArm = 100000;

bool InsideDrawingArea(int x1, int y1, int x2, int y2) {
  return x1 >= 0 && x2 <= kAreaWidth && y1 >= 0 && y2 <= kAreaHeight;
}

// Degrees 0..359.
int NormalisedAngle(std::int64_t angle) {
  angle %= 360;
  return static_cast<int>(angle < 0 ? angle + 360 : angle);
}

// A mapped text angle within 2 degrees of a multiple of 90 becomes that
// multiple. The angle is taken as 0..359 first, so that 271 (which the way
// back from the isometric grid may give as -89) becomes 270; 358 and 359
// become 0.
int SnapTextAngle(std::int64_t angle) {
  const int a = NormalisedAngle(angle);
  for (int j = 0; j <= 4; ++j) {
    if (j * 90 - 2 <= a && a <= j * 90 + 2) return (j * 90) % 360;
  }
  return a;
}

// The direction from the origin to (dx, dy) in whole degrees, y downwards.
std::int64_t DirectionDegrees(std::int64_t dy, std::int64_t dx) {
  return Round(std::atan2(static_cast<long double>(dy), static_cast<long double>(dx)) * 360 /
               (2 * std::numbers::pi_v<long double>));
}

long double Radians(int degrees) { return degrees * std::numbers::pi_v<long double> / 180; }

// The nearest multiple of the spacing (halves upwards), without the bounds
// of the drawing area: the frame a quarter turn works in starts at 0 and
// may reach below it before the turned items are placed.
int NearestGridLine(int value, int spacing) {
  const std::int64_t v = static_cast<std::int64_t>(value) + spacing / 2;
  std::int64_t cells = v / spacing;
  if (v % spacing != 0 && v < 0) --cells;
  return static_cast<int>(cells * spacing);
}

}  // namespace

void TNetwork::RecentringOffset(int& offX, int& offY) const {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GetMinMaxXY(x1, y1, x2, y2, false);
  const int sx = GridSpacingX();
  const int sy = GridSpacingY();
  offX = ((kAreaWidth - (x2 - x1)) / 2 - x1) / sx * sx;
  offY = ((kAreaHeight - (y2 - y1)) / 2 - y1) / sy * sy;
}

void TNetwork::RestoreSavedPositions(bool SelectionOnly) {
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    TNode& node = GetNode(id);
    if (SelectionOnly && !node.Selected) continue;
    node.x = node.OrigX;
    node.y = node.OrigY;
  }
  for (int i = 1; i <= FreeTextsCount; ++i) {
    TFreeText& text = FreeTexts[i];
    if (SelectionOnly && !text.Selected) continue;
    text.x = text.OrigX;
    text.y = text.OrigY;
    text.Angle = text.OrigAngle;
  }
}

void TNetwork::KeepNewPositions(bool SelectionOnly, bool ResetLabels) {
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    TNode& node = GetNode(id);
    if (SelectionOnly && !node.Selected) continue;
    node.OrigX = node.x;
    node.OrigY = node.y;
    if (ResetLabels) {
      node.labelRelativex = 0;
      node.labelRelativey = 0;
    }
  }
  for (int i = 1; i <= FreeTextsCount; ++i) {
    TFreeText& text = FreeTexts[i];
    if (SelectionOnly && !text.Selected) continue;
    text.OrigX = text.x;
    text.OrigY = text.y;
    text.OrigAngle = text.Angle;
  }
}

void TNetwork::RotateNormalDrawingToIso(IPrompt& Prompt) {
  SetNormalDrawing();
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GetMinMaxXY(x1, y1, x2, y2, false);
  CalcSnapToGridXY(x1, y1, false);
  CalcSnapToGridXY(x2, y2, false);

  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    TNode& node = GetNode(id);
    node.OrigX = node.x;
    node.OrigY = node.y;
    RotateNormalPointToIso(node.OrigX, node.OrigY, x1, y1, x1, y1, node.x, node.y);
    CalcSnapToGridXY(node.x, node.y, true);
  }
  for (int i = 1; i <= FreeTextsCount; ++i) {
    TFreeText& text = FreeTexts[i];
    text.OrigX = text.x;
    text.OrigY = text.y;
    text.OrigAngle = text.Angle;
    RotateNormalPointToIso(text.OrigX, text.OrigY, x1, y1, x1, y1, text.x, text.y);
    CalcSnapToGridXY(text.x, text.y, true);
    // The text's direction as a point on an arm from its plan position.
    const int x0 = text.OrigX;
    const int y0 = text.OrigY;
    const long double a = Radians(text.Angle);
    int xi = 0, yi = 0;
    RotateNormalPointToIso(x0 + static_cast<int>(Round(std::cos(a) * kToIsoArm)),
                           y0 - static_cast<int>(Round(std::sin(a) * kToIsoArm)), x0, y0, x0, y0, xi, yi);
    text.Angle = xi == x0 ? 0 : SnapTextAngle((360 - DirectionDegrees(yi - y0, xi - x0)) % 360);
  }

  SetisometricDrawing();
  GetMinMaxXY(x1, y1, x2, y2, false);
  CalcSnapToGridXY(x1, y1, true);
  CalcSnapToGridXY(x2, y2, true);
  const int sx = GridSpacingX();
  const int sy = GridSpacingY();
  int dX = ((kAreaWidth - (x2 - x1)) / 2 - x1) / sx * sx - sx / 2;
  const int dY = ((kAreaHeight - (y2 - y1)) / 2 - y1) / sy * (sy / 2);
  // Lattice points have a column and a row of opposite parity: a move that
  // would put the first node on a point of equal parity goes one column on.
  const int firstNodeId = GetNextNodeId(0);
  if (firstNodeId > 0) {
    const TNode& node = GetNode(firstNodeId);
    if (((node.x + dX) / sx) % 2 == ((node.y + dY) / (sy / 2)) % 2) dX += sx;
  }
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    TNode& node = GetNode(id);
    node.x += dX;
    node.y += dY;
    CalcSnapToGridXY(node.x, node.y, true);
  }
  for (int i = 1; i <= FreeTextsCount; ++i) {
    TFreeText& text = FreeTexts[i];
    text.x += dX;
    text.y += dY;
    CalcSnapToGridXY(text.x, text.y, true);
    text.xEnd = 0;
    text.yEnd = 0;
  }

  GetMinMaxXY(x1, y1, x2, y2, false);
  if (!InsideDrawingArea(x1, y1, x2, y2)) {
    Prompt.Information(kIsoTooLargeMessage);
    SetNormalDrawing();
    RestoreSavedPositions(false);
    return;
  }
  KeepNewPositions(false, true);
}

void TNetwork::RotateIsoDrawingToNormal(TNetworkStates TheNetworkStates, bool& Success, IPrompt& Prompt) {
  Success = true;
  const int hx = GridSpacingX() / 2;
  const int hy = GridSpacingY() / 2;
  SetisometricDrawing();
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GetMinMaxXY(x1, y1, x2, y2, false);
  CalcSnapToGridXY(x1, y1, true);
  CalcSnapToGridXY(x2, y2, true);

  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    TNode& node = GetNode(id);
    node.OrigX = node.x;
    node.OrigY = node.y;
    RotateIsoPointToNormal(node.OrigX, node.OrigY, x1, y1, x1 + hx, y1 + hy, node.x, node.y);
  }
  for (int i = 1; i <= FreeTextsCount; ++i) {
    TFreeText& text = FreeTexts[i];
    text.OrigX = text.x;
    text.OrigY = text.y;
    text.OrigAngle = text.Angle;
    RotateIsoPointToNormal(text.OrigX, text.OrigY, x1, y1, x1 + hx, y1 + hy, text.x, text.y);
    const int x0 = text.OrigX;
    const int y0 = text.OrigY;
    const long double a = Radians(text.Angle);
    int xn = 0, yn = 0;
    RotateIsoPointToNormal(x0 + static_cast<int>(Round(std::cos(a) * kToPlanArm)),
                           y0 + static_cast<int>(Round(std::sin(a) * kToPlanArm)), x0, y0, x0, y0, xn, yn);
    text.Angle = xn == x0 ? 0 : SnapTextAngle((DirectionDegrees(yn - y0, xn - x0) + 90) % 360);
  }

  SetNormalDrawing();
  int offX = 0, offY = 0;
  RecentringOffset(offX, offY);
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    TNode& node = GetNode(id);
    node.x += offX;
    node.y += offY;
    CalcSnapToGridXY(node.x, node.y, false);
  }
  for (int i = 1; i <= FreeTextsCount; ++i) {
    TFreeText& text = FreeTexts[i];
    text.x += offX;
    text.y += offY;
    CalcSnapToGridXY(text.x, text.y, false);
    text.xEnd = 0;
    text.yEnd = 0;
  }

  GetMinMaxXY(x1, y1, x2, y2, false);
  if (!InsideDrawingArea(x1, y1, x2, y2)) {
    Success = false;
    Prompt.Information(TheNetworkStates.SelectionStatus > 0 ? kSelectionNotRotatedMessage : kStandardTooLargeMessage);
    SetisometricDrawing();
    RestoreSavedPositions(false);
    return;
  }
  KeepNewPositions(false, true);
}

void TNetwork::RotateNormalDrawingQuarterTurn(bool Clockwise, bool& Success, TNetworkStates& TheNetworkStates,
                                              bool SelectionOnly, IPrompt& Prompt) {
  Success = true;
  const int sx = GridSpacingX();
  const int sy = GridSpacingY();
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GetMinMaxXYSelection(x1, y1, x2, y2, false);
  x1 -= sx;
  y1 -= sy;
  CalcSnapToGridXY(x1, y1, false);
  CalcSnapToGridXY(x2, y2, false);
  if (std::abs(x2 - x1) > kQuarterTurnMaxWidth) {
    Success = false;
    Prompt.Information(Clockwise ? kPlus90TooWideMessage : kMinus90TooWideMessage);
    return;
  }

  // The turn, in a frame whose origin is the box's top-left corner; the
  // turned items are placed afterwards.
  const long double width = static_cast<long double>(x2 - x1) / sx;
  const long double height = static_cast<long double>(y2 - y1) / sy;
  const auto turn = [&](int x, int y, int& turnedX, int& turnedY) {
    const long double u = x - x1;
    const long double v = y - y1;
    if (Clockwise) {
      turnedX = static_cast<int>(Round((width - v / sy) * sx));
      turnedY = static_cast<int>(Round(sy * (u / sx)));
    } else {
      turnedX = static_cast<int>(Round(sx * (v / sy)));
      turnedY = static_cast<int>(Round((height - u / sx) * sy));
    }
    turnedX = NearestGridLine(turnedX, sx);
    turnedY = NearestGridLine(turnedY, sy);
  };
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    TNode& node = GetNode(id);
    if (SelectionOnly && !node.Selected) continue;
    node.OrigX = node.x;
    node.OrigY = node.y;
    turn(node.OrigX, node.OrigY, node.x, node.y);
  }
  for (int i = 1; i <= FreeTextsCount; ++i) {
    TFreeText& text = FreeTexts[i];
    if (SelectionOnly && !text.Selected) continue;
    text.OrigX = text.x;
    text.OrigY = text.y;
    text.OrigAngle = text.Angle;
    turn(text.OrigX, text.OrigY, text.x, text.y);
    text.Angle = (text.Angle + (Clockwise ? 270 : 90)) % 360;
  }

  int offX = 0, offY = 0;
  if (SelectionOnly) {
    int tx1 = 0, ty1 = 0, tx2 = 0, ty2 = 0;
    GetMinMaxXYSelection(tx1, ty1, tx2, ty2, false);
    tx1 = NearestGridLine(tx1, sx);
    ty1 = NearestGridLine(ty1, sy);
    offX = TheNetworkStates.SelectionStartX - tx1;
    offY = TheNetworkStates.SelectionStartY - ty1;
  } else {
    RecentringOffset(offX, offY);
  }
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    TNode& node = GetNode(id);
    if (SelectionOnly && !node.Selected) continue;
    node.x += offX;
    node.y += offY;
    CalcSnapToGridXY(node.x, node.y, false);
  }
  for (int i = 1; i <= FreeTextsCount; ++i) {
    TFreeText& text = FreeTexts[i];
    if (SelectionOnly && !text.Selected) continue;
    text.x += offX;
    text.y += offY;
    CalcSnapToGridXY(text.x, text.y, false);
  }

  GetMinMaxXYSelection(x1, y1, x2, y2, false);
  if (std::abs(y2 - y1) < kQuarterTurnTooTall) {
    // Only the turned nodes' labels go back to their default places; the
    // labels of nodes that stayed keep theirs.
    KeepNewPositions(SelectionOnly, true);
    TheNetworkStates.SelectionStartX = x1;
    TheNetworkStates.SelectionStartY = y1;
    TheNetworkStates.SelectionEndX = x2;
    TheNetworkStates.SelectionEndY = y2;
    return;
  }
  Success = false;
  Prompt.Information(Clockwise ? kPlus90TooLargeMessage : kMinus90TooLargeMessage);
  RestoreSavedPositions(SelectionOnly);
}

void TNetwork::RotateNormalDrawingPlus90Degrees(bool& Success, TNetworkStates& TheNetworkStates, bool SelectionOnly,
                                                IPrompt& Prompt) {
  RotateNormalDrawingQuarterTurn(true, Success, TheNetworkStates, SelectionOnly, Prompt);
}

void TNetwork::RotateNormalDrawingMinus90Degrees(bool& Success, TNetworkStates& TheNetworkStates, bool SelectionOnly,
                                                 IPrompt& Prompt) {
  RotateNormalDrawingQuarterTurn(false, Success, TheNetworkStates, SelectionOnly, Prompt);
}

void TNetwork::RotateIsoDrawingQuarterTurn(bool Clockwise, TNetworkStates& TheNetworkStates, bool SelectionOnly,
                                           IPrompt& Prompt) {
  TNetworkStates before = TheNetworkStates;
  GetMinMaxXYSelection(before.SelectionStartX, before.SelectionStartY, before.SelectionEndX, before.SelectionEndY,
                       false);
  bool success = false;
  RotateIsoDrawingToNormal(TheNetworkStates, success, Prompt);
  if (!success) return;
  GetMinMaxXYSelection(TheNetworkStates.SelectionStartX, TheNetworkStates.SelectionStartY,
                       TheNetworkStates.SelectionEndX, TheNetworkStates.SelectionEndY, false);
  RotateNormalDrawingQuarterTurn(Clockwise, success, TheNetworkStates, SelectionOnly, Prompt);
  // Back onto the isometric grid whether or not the turn was made.
  RotateNormalDrawingToIso(Prompt);
  if (success) RotateIsoSelectionRectangleRelativeToNormalSelection(Clockwise, before, TheNetworkStates);
}

void TNetwork::RotateIsoDrawingPlus90Degrees(TNetworkStates& TheNetworkStates, bool SelectionOnly, IPrompt& Prompt) {
  RotateIsoDrawingQuarterTurn(true, TheNetworkStates, SelectionOnly, Prompt);
}

void TNetwork::RotateIsoDrawingMinus90Degrees(TNetworkStates& TheNetworkStates, bool SelectionOnly, IPrompt& Prompt) {
  RotateIsoDrawingQuarterTurn(false, TheNetworkStates, SelectionOnly, Prompt);
}

void TNetwork::RotateIsoSelectionRectangleRelativeToNormalSelection(
    bool Clockwise, TNetworkStates TheNetworkStatesBeforeRotation,
    TNetworkStates& TheNetworkStatesAfterRotation) const {
  const TNetworkStates& before = TheNetworkStatesBeforeRotation;
  // How the dragged isometric corners sat relative to the box.
  const int dsx = before.SelectionStartX - before.SelectionIsoStartX;
  const int dsy = before.SelectionStartY - before.SelectionIsoStartY;
  const int dex = before.SelectionIsoEndX - before.SelectionEndX;
  const int dey = before.SelectionIsoEndY - before.SelectionEndY;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GetMinMaxXYSelection(x1, y1, x2, y2, false);
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const auto half = [](int value) { return static_cast<int>(Round(value / 2.0L)); };
  TNetworkStates& after = TheNetworkStatesAfterRotation;
  // An offset across doubles and one up or down halves on the 2:1 grid.
  if (Clockwise) {
    after.SelectionIsoStartX = x2 + 2 * dsy;
    after.SelectionIsoStartY = y1 - half(dsx);
    after.SelectionIsoEndX = x1 - 2 * dey;
    after.SelectionIsoEndY = y2 + half(dex);
  } else {
    after.SelectionIsoStartX = x1 - 2 * dsy;
    after.SelectionIsoStartY = y2 + half(dsx);
    after.SelectionIsoEndX = x2 + 2 * dey;
    after.SelectionIsoEndY = y1 - half(dex);
  }
}

// Reflects the nodes and free texts (all, or the selected ones) about the
// middle of their snapped extent: top to bottom (a text's angle turns with
// it) or left to right.
static void ReflectDrawing(TNetwork& network, bool SelectionOnly, bool UpDown) {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (SelectionOnly) {
    network.GetMinMaxXYSelection(x1, y1, x2, y2, false);
  } else {
    network.GetMinMaxXY(x1, y1, x2, y2, true);
  }
  const bool isometric = network.ConfigOptions.IsometricDrawingMode;
  network.CalcSnapToGridXY(x1, y1, isometric);
  network.CalcSnapToGridXY(x2, y2, isometric);
  for (int id = network.GetNextNodeId(0); id > 0; id = network.GetNextNodeId(id)) {
    TNode& node = network.GetNode(id);
    if (SelectionOnly && !node.Selected) continue;
    if (UpDown) {
      node.y = y1 + y2 - node.y;
    } else {
      node.x = x1 + x2 - node.x;
    }
    if (!SelectionOnly) network.CalcSnapToGridXY(node.x, node.y, isometric);
    node.OrigX = node.x;
    node.OrigY = node.y;
  }
  for (int i = 1; i <= network.pFreeTextsCount(); ++i) {
    TFreeText& text = network.GetFreeText(i);
    if (SelectionOnly && !text.Selected) continue;
    if (UpDown) {
      text.y = y1 + y2 - text.y;
      text.Angle = (720 - text.Angle) % 360;
    } else {
      text.x = x1 + x2 - text.x;
    }
    text.OrigX = text.x;
    text.OrigY = text.y;
  }
}

void TNetwork::RotateFlipUpDown(TNetworkStates& /*TheNetworkStates*/, bool SelectionOnly) {
  ReflectDrawing(*this, SelectionOnly, true);
}

void TNetwork::RotateMirrorLeftRight(TNetworkStates& /*TheNetworkStates*/, bool SelectionOnly) {
  ReflectDrawing(*this, SelectionOnly, false);
}

void TNetwork::RotateIsoSelectionRectangleMirrorLeftRight(int OffsetOrig, TNetworkStates& TheNetworkStates) {
  const int extent = TheNetworkStates.SelectionIsoEndX - TheNetworkStates.SelectionIsoStartX;
  TheNetworkStates.SelectionIsoStartX = OffsetOrig + TheNetworkStates.SelectionEndX;
  TheNetworkStates.SelectionIsoEndX = TheNetworkStates.SelectionIsoStartX - extent;
}

void TNetwork::RotateIsoSelectionRectangleFlipUpDown(int OffsetOrig, TNetworkStates& TheNetworkStates) {
  const int extent = TheNetworkStates.SelectionIsoEndY - TheNetworkStates.SelectionIsoStartY;
  TheNetworkStates.SelectionIsoStartY = OffsetOrig + TheNetworkStates.SelectionEndY;
  TheNetworkStates.SelectionIsoEndY = TheNetworkStates.SelectionIsoStartY - extent;
}

}  // namespace corvane
