/*
 * Converts between pixels of the view and units of the drawing, and derives scroll bars, zoom and
 * info panel places from that. An offset is the drawing unit at the view's edge and a scale is
 * pixels per unit, so visible / scale is the extent in view; scales must not be zero. The
 * functions keep no state.
 */
#include "mainwindow/core/view_geometry.h"

#include <algorithm>
#include <cmath>

#include "engineering/number_format.h"
#include "engineering/numeric.h"

namespace corvane {
namespace {

// Integer division towards zero, as the view's formulas use it.
int Div(int a, int b) { return a / b; }

}  // namespace

double ZoomScaleFromEntryText(const std::string& text) {
  // The last character is dropped unread as the percent sign: "150%" gives 1.5.
  if (text.size() < 2) return 1.0;
  std::string number = text.substr(0, text.size() - 1);
  const char mark = DecimalSeparator();
  for (char& c : number) {
    if (c == mark) {
      c = '.';
    } else if (!(c >= '0' && c <= '9') && c != '-' && c != '+') {
      return 1.0;
    }
  }
  char* end = nullptr;
  const double value = std::strtod(number.c_str(), &end);
  // Text that strtod reads only in part, such as "1-2", falls back to full scale.
  if (end == number.c_str() || *end != '\0' || !std::isfinite(value) || value <= 0) return 1.0;
  return value / 100.0;
}

int DrawingFromPixel(int offset, double scale, int pixel) { return offset + TruncToInt(pixel / scale); }

int PixelFromDrawing(int offset, double scale, int unit) { return TruncToInt((unit - offset) * scale); }

// With a side of 1000 and 400 pixels at scale 0.5, 800 units show and the offset is 100; it turns
// negative once more than the surface shows.
int CentredOffset(int surfaceSide, int visible, double scale) {
  return Div(surfaceSide - TruncToInt(visible / scale), 2);
}

// Keeps the view's centre in place: offset 100 with 800 pixels, going from scale 1 to 2, becomes
// 300, and unit 500 stays central.
int RescaledOffset(int offset, int visible, double oldScale, double newScale) {
  return offset + TruncToInt(visible / oldScale * 0.5) - TruncToInt(visible / newScale * 0.5);
}

TScrollBarSetting ScrollBarFor(int offset, int visible, double scale, int maximum, int surfaceSide) {
  TScrollBarSetting bar;
  bar.PageSize = TruncToInt(visible / scale);
  if (bar.PageSize >= maximum) bar.PageSize = maximum - 10;
  bar.Position = TruncToInt(static_cast<double>(offset) / surfaceSide * maximum);
  if (bar.Position <= 0) bar.Position = 1;
  if (bar.Position >= maximum) bar.Position = maximum - 1;
  return bar;
}

int OffsetFromScrollPosition(int position, int maximum, int surfaceSide) {
  // Also avoids the division by zero below.
  if (maximum <= 0) return 0;
  return TruncToInt(static_cast<double>(position) / maximum * surfaceSide);
}

int ZoomEntryForRatio(double ratio) {
  static constexpr std::array<double, kZoomEntry100> kBelow = {0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
  // The bounds are exclusive: 0.7 and 0.75 both give entry 6.
  for (int entry = 0; entry < kZoomEntry100; ++entry)
    if (ratio < kBelow[static_cast<std::size_t>(entry)]) return entry;
  return kZoomEntry100;
}

TZoomToFit ZoomToFit(int x1, int y1, int x2, int y2, int visibleWidth, int visibleHeight) {
  TZoomToFit fit;
  const int w = std::max(1, x2 - x1);
  const int h = std::max(1, y2 - y1);
  const int vw = std::max(1, visibleWidth);
  const int vh = std::max(1, visibleHeight);
  const double wr = std::min(1.0, static_cast<double>(vw) / w);
  const double hr = std::min(1.0, static_cast<double>(vh) / h);
  double r = 1.0;
  if (hr > wr && wr < 1) {
    // The tighter side sets the ratio, cut to whole tenths; the 0.001 lifts it clear of the
    // exclusive bound, so 0.75 becomes 0.701 and gives entry 6.
    r = std::max(0.1, TruncToInt(wr * 10) / 10.0 + 0.001);
    fit.OffsetX = x1 - TruncToInt((vw / r - w) / 2.1);
    fit.OffsetY = y1 - TruncToInt((vh / r - h) / 2);
  } else if (wr > hr && hr < 1) {
    r = std::max(0.1, TruncToInt(hr * 10) / 10.0 + 0.001);
    fit.OffsetY = y1 - TruncToInt((vh / r - h) / 2);
    fit.OffsetX = x1 - TruncToInt((vw / r - w) / 2.1);
  } else {
    fit.OffsetX = x1 - static_cast<int>(std::nearbyint((1 - static_cast<double>(w) / vw) * 0.5 * vw));
    fit.OffsetY = y1 - static_cast<int>(std::nearbyint((1 - static_cast<double>(h) / vh) * 0.5 * vh));
  }
  fit.Entry = ZoomEntryForRatio(r);
  return fit;
}

TPanelPlace InfoPanelBesideCursor(int X, int Y, int Width, int Height, int ViewWidth, int ViewHeight,
                                  bool IndividualPick) {
  TPanelPlace place{X + (IndividualPick ? 30 : 11), Y + 14};
  if (X + Width > ViewWidth - 20) place.Left = X - Width - 10;
  if (Y + Height > ViewHeight) place.Top = ViewHeight - Height - 10;
  return place;
}

TPanelPlace InfoPanelInView(TPanelPlace Place, int X, int Y, int Width, int Height, int ViewWidth, int ViewHeight) {
  // The outer max wins, so a panel wider than the view starts at 0.
  Place.Left = std::max(0, std::min(Place.Left, ViewWidth - Width));
  Place.Top = std::max(0, std::min(Place.Top, ViewHeight - Height));
  const bool covers = X >= Place.Left && X < Place.Left + Width && Y >= Place.Top && Y < Place.Top + Height;
  if (!covers) return Place;
  if (X - Width - 10 >= 0) {
    Place.Left = X - Width - 10;
  } else if (X + 11 + Width <= ViewWidth) {
    Place.Left = X + 11;
  } else if (Y + 14 + Height <= ViewHeight) {
    Place.Top = Y + 14;
  } else if (Y - 14 - Height >= 0) {
    Place.Top = Y - 14 - Height;
  } else {
    // No side has room, so the panel goes to the side of the cursor with more space, partly out of
    // view.
    Place.Left = X > ViewWidth - X ? X - Width - 10 : X + 11;
  }
  return Place;
}

}  // namespace corvane
