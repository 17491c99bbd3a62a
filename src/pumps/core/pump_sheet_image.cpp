/*
 * Maps between data-sheet pixels and axis values, and prepares the sheet and logo pictures for
 * drawing. For the underlay, PumpSheetSourceRect first finds which picture rectangle matches the
 * graph's scales; PumpSheetUnderlay then decodes the sheet, stretches that rectangle to the plot
 * size, fades it and encodes it again. Failures travel as false or as empty images and pictures,
 * so a caller has to test for them. The functions share no state and work on their arguments
 * alone.
 */
#include "pumps/core/pump_sheet_image.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engineering/numeric.h"
#include "engineering/units.h"

namespace corvane {

namespace {

// A value that is not finite becomes 0. The clamp keeps the cast to int in range and leaves room
// for the axis pixel that callers add.
int ToPixel(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::clamp<double>(static_cast<double>(Round(value)), -1e9, 1e9));
}

}  // namespace

double SheetXValue(const TImportedPumpSheet& Sheet, int X) {
  const int span = std::abs(Sheet.xAxisMaxImageX - Sheet.xAxisMinImageX);
  if (span == 0) return 0;
  // With the axis from pixel 100 to 500 and values 0 to 200, pixel 300 reads 200 / 400 * 200 =
  // 100. Pixels outside the axis extrapolate along the same line.
  return Sheet.xMin + static_cast<double>(X - Sheet.xAxisMinImageX) / span * (Sheet.xMax - Sheet.xMin);
}

double SheetYValue(const TImportedPumpSheet& Sheet, int Y) {
  const int span = std::abs(Sheet.yAxisMaxImageY - Sheet.yAxisMinImageY);
  if (span == 0) return 0;
  return Sheet.yMin + static_cast<double>(Sheet.yAxisMinImageY - Y) / span * (Sheet.yMax - Sheet.yMin);
}

int SheetXPixel(const TImportedPumpSheet& Sheet, double XValue) {
  const double range = std::abs(Sheet.xMax - Sheet.xMin);
  if (range == 0) return 0;
  // The reverse of SheetXValue: on an axis from pixel 100 to 500 for 0 to 200, the value 100 gives
  // 100 + 0.5 * 400 = 300.
  return Sheet.xAxisMinImageX + ToPixel((XValue - Sheet.xMin) / range * (Sheet.xAxisMaxImageX - Sheet.xAxisMinImageX));
}

int SheetYPixel(const TImportedPumpSheet& Sheet, double YValue) {
  const double range = std::abs(Sheet.yMax - Sheet.yMin);
  if (range == 0) return 0;
  return Sheet.yAxisMinImageY + ToPixel((YValue - Sheet.yMin) / range * (Sheet.yAxisMaxImageY - Sheet.yAxisMinImageY));
}

bool DecodePicture(const TPicture& Picture, TRgbImage& Image) {
  switch (Picture.Kind) {
    case TPictureKind::Bitmap:
      return DecodeBitmap(Picture.Bytes, Image);
    case TPictureKind::Jpeg:
      return DecodeJpeg(Picture.Bytes, Image);
    default:
      return false;
  }
}

TPicture BitmapPictureOf(const TRgbImage& Image) {
  TPicture picture;
  if (Image.Width < 1 || Image.Height < 1) return picture;
  // Clearing on failure makes sure the caller gets an empty picture, not a partly filled one.
  if (!PictureFromBytes(EncodeBitmap(Image), picture)) picture.Clear();
  return picture;
}

// 50 % gives 127.5, which rounds to 128.
int FadeAlpha(int Percent) { return static_cast<int>(Round(std::clamp(Percent, 0, 100) / 100.0 * 255)); }

void FadeImage(TRgbImage& Image, int Percent, TColor Colour) {
  const int alpha = FadeAlpha(Percent);
  if (alpha == 0) return;
  // The colour's lowest byte belongs to the first of a pixel's three bytes; i % 3 below relies on
  // this order.
  const int colour[3] = {static_cast<int>(Colour & 0xFF), static_cast<int>((Colour >> 8) & 0xFF),
                         static_cast<int>((Colour >> 16) & 0xFF)};
  for (std::size_t i = 0; i < Image.Pixels.size(); ++i) {
    const int c = Image.Pixels[i];
    // The two weights add up to 255, so the result stays within a byte; the 127 rounds to nearest
    // instead of down. Fading 0 towards 255 with alpha 128 gives 32767 / 255 = 128.
    Image.Pixels[i] = static_cast<std::uint8_t>((c * (255 - alpha) + colour[i % 3] * alpha + 127) / 255);
  }
}

TRgbImage StretchedPart(const TRgbImage& Image, const TRect& Source, int Width, int Height) {
  TRgbImage part;
  const std::int64_t sw = static_cast<std::int64_t>(Source.Right) - Source.Left;
  const std::int64_t sh = static_cast<std::int64_t>(Source.Bottom) - Source.Top;
  if (Width < 1 || Height < 1 || sw <= 0 || sh <= 0) return part;
  // The product is taken in 64 bits and checked before the pixels are allocated, so an oversized
  // request gives an empty image.
  if (static_cast<std::int64_t>(Width) * Height > kMaxImagePixels) return part;
  part.Width = Width;
  part.Height = Height;
  // Starting from white lets the loops below simply skip samples that fall outside the image.
  part.Pixels.assign(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height) * 3, 0xFF);
  const bool whole = Image.Width > 0 && Image.Height > 0 &&
                     Image.Pixels.size() >= static_cast<std::size_t>(Image.Width) * Image.Height * 3;
  if (!whole) return part;
  std::vector<std::int64_t> columns(static_cast<std::size_t>(Width));
  // Each target pixel takes the source pixel under its centre, in whole numbers: 8 source columns
  // onto 4 give offsets 1, 3, 5 and 7. The columns are the same for every row, so they are worked
  // out once.
  for (int x = 0; x < Width; ++x) columns[static_cast<std::size_t>(x)] = Source.Left + (2 * x + 1) * sw / (2 * Width);
  for (int y = 0; y < Height; ++y) {
    const std::int64_t sy = Source.Top + (2 * static_cast<std::int64_t>(y) + 1) * sh / (2 * Height);
    if (sy < 0 || sy >= Image.Height) continue;
    for (int x = 0; x < Width; ++x) {
      const std::int64_t sx = columns[static_cast<std::size_t>(x)];
      if (sx < 0 || sx >= Image.Width) continue;
      const std::size_t from = (static_cast<std::size_t>(sy) * Image.Width + static_cast<std::size_t>(sx)) * 3;
      const std::size_t to = (static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x)) * 3;
      std::copy_n(Image.Pixels.begin() + static_cast<std::ptrdiff_t>(from), 3,
                  part.Pixels.begin() + static_cast<std::ptrdiff_t>(to));
    }
  }
  return part;
}

bool PumpSheetSourceRect(const TImportedPumpSheet& Sheet, double XScaleEnd, double YScaleEnd,
                         const TSheetUnderlayUnits& Units, TRect& Source) {
  auto flow = [&](double value) {
    return ConvertFlowUnit(Sheet.xUnits, Units.FlowUnit, value, Units.Density_kg_m3, 0, 288.15, 1.01325,
                           std_15degC_101325Pa);
  };
  auto head = [&](double value) {
    return ConvertPressureUnit(Sheet.yUnits, Units.HeadUnit, value, Units.Atmosphere_bar_a, Units.Density_kg_m3);
  };
  const double xMin = flow(Sheet.xMin);
  const double xMax = flow(Sheet.xMax);
  const double yMin = head(Sheet.yMin);
  const double yMax = head(Sheet.yMax);
  const int xSpan = std::abs(Sheet.xAxisMaxImageX - Sheet.xAxisMinImageX);
  const int ySpan = std::abs(Sheet.yAxisMaxImageY - Sheet.yAxisMinImageY);
  // A calibration without length, or a head maximum of 0, places nothing.
  if (!(xMax - xMin > 0) || !(std::abs(yMax - yMin) > 0) || !(yMax != 0) || xSpan == 0 || ySpan == 0) return false;
  if (!std::isfinite(XScaleEnd) || !std::isfinite(YScaleEnd)) return false;

  // With heads 10 to 50 on pixels 400 up to 100, a unit is 300 / 40 = 7.5 pixels and head 0 lies
  // at 400 + 75 = 475. The span from 0 to 50 is then 375 pixels, so a scale end of 60 puts the top
  // at 475 - 60 / 50 * 375 = 25.
  const double yPixelsPerUnit = ySpan / std::abs(yMax - yMin);
  const int headZero = Sheet.yAxisMinImageY + ToPixel(yMin * yPixelsPerUnit);
  const int top = headZero - ToPixel(YScaleEnd / yMax * (ySpan + ToPixel(yMin * yPixelsPerUnit)));
  const double xPixelsPerUnit = xSpan / (xMax - xMin);
  const int flowZero = Sheet.xAxisMinImageX - ToPixel(xMin * xPixelsPerUnit);
  const int right = flowZero + ToPixel(XScaleEnd * xPixelsPerUnit);
  Source = TRect{flowZero, top, right, headZero};
  // Source is already written here even when the result is false; the earlier refusals leave it
  // untouched.
  return right > flowZero && headZero > top;
}

TPicture PumpSheetUnderlay(const TImportedPumpSheet& Sheet, const TRect& Source, int Width, int Height) {
  TRgbImage image;
  if (!DecodePicture(Sheet.PumpSheetBitmap, image)) return TPicture();
  // A source or plot without area gives an empty part, which passes through the fade and ends as
  // an empty picture.
  TRgbImage part = StretchedPart(image, Source, Width, Height);
  FadeImage(part, Sheet.PumpSheetOpacity, 0xFFFFFF);
  return BitmapPictureOf(part);
}

// YOrigin is the bottom of the plot and YHeight must be negative, or the box has no height. Origin
// 500 with height -400 gives top 101 and bottom 180.
TRect PumpLogoBox(int XOrigin, int XWidth, int YOrigin, int YHeight) {
  return TRect{static_cast<int>(Trunc(XOrigin + 0.6 * XWidth)) + 1, YOrigin + YHeight + 1, XOrigin + XWidth,
               static_cast<int>(Trunc(YOrigin + 0.8 * YHeight))};
}

TRect PumpLogoFit(int LogoWidth, int LogoHeight, const TRect& Box) {
  const int boxWidth = Box.Right - Box.Left;
  const int boxHeight = Box.Bottom - Box.Top;
  if (LogoWidth < 1 || LogoHeight < 1 || boxWidth < 1 || boxHeight < 1)
    return TRect{Box.Left, Box.Top, Box.Left, Box.Top};
  std::int64_t width = LogoWidth;
  std::int64_t height = LogoHeight;
  // The second test works on the size the first has left, so both limits hold: 1000 x 500 in a 200
  // x 80 box becomes 200 x 100, then 160 x 80. A logo smaller than the box is not enlarged.
  if (boxWidth < width) {
    height = Trunc(static_cast<double>(boxWidth) / static_cast<double>(width) * static_cast<double>(height));
    width = boxWidth;
  }
  if (boxHeight < height) {
    width = Trunc(static_cast<double>(boxHeight) / static_cast<double>(height) * static_cast<double>(width));
    height = boxHeight;
  }
  const int left = Box.Left + static_cast<int>((boxWidth - width) / 2);
  const int top = Box.Top + static_cast<int>((boxHeight - height) / 2);
  return TRect{left, top, left + static_cast<int>(width), top + static_cast<int>(height)};
}

TPictureSize PumpLogoStoredSize(int PictureWidth, int PictureHeight) {
  if (PictureWidth < 1 || PictureHeight < 1) return {};
  // The longer side becomes kPumpLogoSide, the other follows the proportion.
  const bool wide = PictureWidth >= PictureHeight;
  const double shorter = static_cast<double>(wide ? PictureHeight : PictureWidth) /
                         static_cast<double>(wide ? PictureWidth : PictureHeight) * kPumpLogoSide;
  // A very long, thin picture would truncate to 0: 4000 x 1 gives 0.25, which is held at 1. Small
  // pictures are scaled up, 100 x 50 becoming 1000 x 500.
  const int other = std::max(1, static_cast<int>(Trunc(shorter)));
  return wide ? TPictureSize{kPumpLogoSide, other} : TPictureSize{other, kPumpLogoSide};
}

}  // namespace corvane
