#pragma once

// The maker's data-sheet picture of a pump and its logo: the mapping between
// the picture's pixels and the calibrated axis values, the part of the
// picture that lies under the pump graph's plot area, fading towards a
// colour, and the fitting of a logo into its box.

#include <cstdint>

#include "engineering/canvas.h"
#include "engineering/image_codec.h"
#include "engineering/picture.h"
#include "items/pump.h"

namespace corvane {

// Axis values read off the picture and picture pixels of axis values. Pixel
// Y grows downwards, so the Y axis runs upwards from its start pixel. An axis
// of zero pixel length reads 0; a scale of zero length maps to pixel 0.
// Pixels are rounded to the nearest, halves to the even neighbour.
double SheetXValue(const TImportedPumpSheet& Sheet, int X);
double SheetYValue(const TImportedPumpSheet& Sheet, int Y);
int SheetXPixel(const TImportedPumpSheet& Sheet, double XValue);
int SheetYPixel(const TImportedPumpSheet& Sheet, double YValue);

// The picture's pixels; false for an empty picture or one that does not
// decode (only bitmaps and JPEG pictures are kept with a pump).
bool DecodePicture(const TPicture& Picture, TRgbImage& Image);
// The pixels as a 24-bit bitmap picture; empty for an empty image.
TPicture BitmapPictureOf(const TRgbImage& Image);

// Paints Colour over the image with the opacity Round(Percent / 100 x 255):
// 0 leaves it unchanged, 100 turns it entirely into the colour. The percent
// is held within 0 and 100.
void FadeImage(TRgbImage& Image, int Percent, TColor Colour);
int FadeAlpha(int Percent);

// The rectangle of a new image of Width x Height taken from Source (its
// right and bottom edges excluded) of the image, stretched to fill it;
// parts of the rectangle outside the image are white. An empty result for
// a size below 1 or a rectangle without area.
TRgbImage StretchedPart(const TRgbImage& Image, const TRect& Source, int Width, int Height);

// Where the data sheet lies under the head graph: the picture rectangle
// (right and bottom excluded) that spans flow 0 to XScaleEnd and head 0 to
// YScaleEnd. The axis values of the calibration are converted to the
// graph's flow and head units first. False when the calibration has no
// length on an axis or no head maximum, so that nothing can be placed.
struct TSheetUnderlayUnits {
  TUnit FlowUnit = unt_m3_sec;
  TUnit HeadUnit = unt_m_hd_fluid;
  double Density_kg_m3 = 1000;
  double Atmosphere_bar_a = 1.01325;
};
bool PumpSheetSourceRect(const TImportedPumpSheet& Sheet, double XScaleEnd, double YScaleEnd,
                         const TSheetUnderlayUnits& Units, TRect& Source);

// The faded picture made for a plot area of Width x Height: the source
// rectangle of the sheet stretched into it and faded towards white by the
// sheet's fading. An empty picture when the sheet does not decode.
TPicture PumpSheetUnderlay(const TImportedPumpSheet& Sheet, const TRect& Source, int Width, int Height);

// The logo's box in the upper right of a plot area (40 % of its width, 20 %
// of its height) and the logo's place in it: its size shrunk, keeping the
// proportion, to fit the box, centred.
TRect PumpLogoBox(int XOrigin, int XWidth, int YOrigin, int YHeight);
TRect PumpLogoFit(int LogoWidth, int LogoHeight, const TRect& Box);

// The size a pump keeps an imported logo at: 1000 pixels wide with the
// picture's proportion, or, for a picture taller than wide, 1000 pixels high,
// so that neither side exceeds 1000 and neither is below 1.
inline constexpr int kPumpLogoSide = 1000;
struct TPictureSize {
  int Width = 0;
  int Height = 0;
  bool operator==(const TPictureSize&) const = default;
};
TPictureSize PumpLogoStoredSize(int PictureWidth, int PictureHeight);

}  // namespace corvane
