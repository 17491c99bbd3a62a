#include "colors.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>

#include "engineering/canvas.h"

namespace corvane {
namespace {

QPalette::ColorRole SystemColorRole(TColor color) {
  switch (color) {
    case SystemColorActiveCaption:
    case SystemColorHighlight:
      return QPalette::Highlight;
    case SystemColorHighlightText:
      return QPalette::HighlightedText;
    case SystemColorWindow:
      return QPalette::Window;
    case SystemColorButtonFace:
      return QPalette::Button;
    case SystemColorButtonText:
      return QPalette::ButtonText;
    case SystemColorWindowText:
    default:
      return QPalette::WindowText;
  }
}

// floor(numerator / 256) also for a negative numerator.
int FloorDiv256(int numerator) { return numerator >= 0 ? numerator / 256 : -((-numerator + 255) / 256); }

// Round(Percent x 2.55) with 2.55 as the extended value, which lies a hair
// below 2.55: a product ending in exactly one half rounds down (50 % gives
// 127), every other one to the nearest integer. Worked in integers so that no
// compiler's reading of the constant changes it.
int BlendWeight(int Percent) {
  const long long scaled = static_cast<long long>(Percent) * 255;
  long long quotient = scaled / 100;
  long long remainder = scaled % 100;
  if (remainder < 0) {
    remainder += 100;
    --quotient;
  }
  return static_cast<int>(remainder > 50 ? quotient + 1 : quotient);
}

}  // namespace

TColor PlainRgb(TColor color) {
  if (!IsSystemColor(color)) return color & 0x00FFFFFFu;
  const QPalette palette = QGuiApplication::instance() != nullptr ? QGuiApplication::palette() : QPalette();
  const QColor qcolor = palette.color(QPalette::Active, SystemColorRole(color));
  return static_cast<TColor>(qcolor.red()) | (static_cast<TColor>(qcolor.green()) << 8) |
         (static_cast<TColor>(qcolor.blue()) << 16);
}

TColor BlendColor(TColor Color, TColor Base, int Percent) {
  const int w = BlendWeight(Percent);
  const TColor color = PlainRgb(Color);
  const TColor base = PlainRgb(Base);
  TColor result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int c = static_cast<int>((color >> shift) & 0xFF);
    const int b = static_cast<int>((base >> shift) & 0xFF);
    const int channel = b + FloorDiv256((c - b) * w);
    result |= static_cast<TColor>(std::clamp(channel, 0, 255)) << shift;
  }
  return result;
}

}  // namespace corvane
