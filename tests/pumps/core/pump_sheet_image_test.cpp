/*
 * Follows an imported pump sheet from its calibration to the drawn graph. Two calibrated points
 * per axis convert between image pixels and values; from them comes the source rectangle that
 * matches the graph's scales, which is stretched, faded and laid under the curves. The logo takes
 * a separate path: a stored size, a box in the plot area and a fit inside that box. The early
 * tests check these steps alone, and the fixture at the end draws whole graphs on a recording
 * canvas and inspects the calls.
 */
#include "pumps/core/pump_sheet_image.h"

#include <gtest/gtest.h>

#include <vector>

#include "engineering/recording_canvas.h"
#include "items/pump_test_data.h"
#include "pumps/core/pump_graph_drawing.h"

namespace corvane::testing {
namespace {

// An X axis from pixel 100 to 700 over 0 to 300 and a Y axis from pixel 500
// (its minimum) up to pixel 100 over 0 to 40.
TImportedPumpSheet CalibratedSheet() {
  TImportedPumpSheet s;
  // The numbers give round scales: 600 pixels over 300 is 2 pixels per flow unit, 400 pixels over
  // 40 is 10 per head unit. Image Y grows downwards, so the head minimum has the larger pixel.
  s.xAxisMinImageX = 100, s.xAxisMinImageY = 500, s.xAxisMaxImageX = 700, s.xAxisMaxImageY = 500;
  s.yAxisMinImageX = 100, s.yAxisMinImageY = 500, s.yAxisMaxImageX = 100, s.yAxisMaxImageY = 100;
  s.xMin = 0, s.xMax = 300, s.yMin = 0, s.yMax = 40;
  return s;
}

struct PixelToValueCase {
  bool xAxis;
  int pixel;
  double value;
};
class SheetPixelToValue : public ::testing::TestWithParam<PixelToValueCase> {};

TEST_P(SheetPixelToValue, ReadsTheAxisValue) {
  const PixelToValueCase& c = GetParam();
  const TImportedPumpSheet s = CalibratedSheet();
  EXPECT_DOUBLE_EQ(c.xAxis ? SheetXValue(s, c.pixel) : SheetYValue(s, c.pixel), c.value);
}

// Pixel 400 is 300 of 600 pixels along, so 150 of 300. On the Y axis pixel 300 is 200 above the
// minimum at 500, so 200 / 400 x 40 = 20.
INSTANTIATE_TEST_SUITE_P(Mapping, SheetPixelToValue,
                         ::testing::Values(PixelToValueCase{true, 400, 150}, PixelToValueCase{true, 100, 0},
                                           PixelToValueCase{true, 700, 300}, PixelToValueCase{false, 300, 20},
                                           PixelToValueCase{false, 500, 0}, PixelToValueCase{false, 100, 40}));

struct ValueToPixelCase {
  bool xAxis;
  double value;
  int pixel;
};
class SheetValueToPixel : public ::testing::TestWithParam<ValueToPixelCase> {};

TEST_P(SheetValueToPixel, RoundsHalvesToTheEvenPixel) {
  const ValueToPixelCase& c = GetParam();
  const TImportedPumpSheet s = CalibratedSheet();
  // Ties separate the rounding rules: 1.25 falls on 102.5 and must give 102, where rounding halves
  // up would give 103.
  EXPECT_EQ(c.xAxis ? SheetXPixel(s, c.value) : SheetYPixel(s, c.value), c.pixel);
}

// Two pixels per flow unit: 0.25 falls on pixel 100.5 and 0.75 on 101.5; ten
// pixels per head unit downwards: 0.05 falls on 499.5 and 0.15 on 498.5.
INSTANTIATE_TEST_SUITE_P(Mapping, SheetValueToPixel,
                         ::testing::Values(ValueToPixelCase{true, 75, 250}, ValueToPixelCase{true, 0.25, 100},
                                           ValueToPixelCase{true, 0.75, 102}, ValueToPixelCase{true, 1.25, 102},
                                           ValueToPixelCase{false, 20, 300}, ValueToPixelCase{false, 0.05, 500},
                                           ValueToPixelCase{false, 0.15, 498}));

TEST(SheetMapping, AnAxisWithoutLengthReadsZero) {
  TImportedPumpSheet s = CalibratedSheet();
  // Pixel to value divides by the pixel span of the axis, so a span of zero needs its own answer,
  // 0.
  s.xAxisMaxImageX = s.xAxisMinImageX;
  s.yAxisMaxImageY = s.yAxisMinImageY;
  EXPECT_EQ(SheetXValue(s, 400), 0);
  EXPECT_EQ(SheetYValue(s, 300), 0);
  // Starts again from a sound sheet, so that the value span is the only one that is zero in the
  // opposite conversion.
  s = CalibratedSheet();
  s.xMax = s.xMin;
  EXPECT_EQ(SheetXPixel(s, 10), 0);
}

// Builds a one-colour picture of three bytes per pixel in the order red, green, blue, rows
// following each other without padding.
TRgbImage Filled(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  TRgbImage image;
  image.Width = w, image.Height = h;
  for (int i = 0; i < w * h; ++i) image.Pixels.insert(image.Pixels.end(), {r, g, b});
  return image;
}

struct FadeCase {
  int percent;
  std::uint8_t expected;
};
class SheetFading : public ::testing::TestWithParam<FadeCase> {};

TEST_P(SheetFading, PaintsWhiteOverThePictureWithTheRoundedAlpha) {
  // On a black picture, white painted over it leaves each channel equal to the alpha, so the bytes
  // show the rounding directly. Percentages outside 0 to 100 are held at the nearer end: 150 acts
  // as 100 and -5 as 0.
  TRgbImage image = Filled(3, 2, 0, 0, 0);
  FadeImage(image, GetParam().percent, 0xFFFFFF);
  for (std::uint8_t v : image.Pixels) EXPECT_EQ(v, GetParam().expected);
}

// Alpha Round(p / 100 x 255): 25 % gives 64 (63.75), 10 % gives 26 (25.5 to even).
INSTANTIATE_TEST_SUITE_P(Fading, SheetFading,
                         ::testing::Values(FadeCase{0, 0}, FadeCase{100, 255}, FadeCase{25, 64}, FadeCase{10, 26},
                                           FadeCase{150, 255}, FadeCase{-5, 0}));

TEST(SheetFading, ZeroLeavesColoursUnchanged) {
  TRgbImage image = Filled(2, 2, 12, 200, 77);
  const TRgbImage before = image;
  FadeImage(image, 0, 0xFFFFFF);
  EXPECT_EQ(image.Pixels, before.Pixels);
}

TEST(SheetStretch, TakesTheSourceRectangleAndPaintsOutsideWhite) {
  // A 4 x 2 picture: left half red, right half blue.
  TRgbImage image = Filled(4, 2, 255, 0, 0);
  for (int y = 0; y < 2; ++y) {
    for (int x = 2; x < 4; ++x) {
      std::uint8_t* p = &image.Pixels[static_cast<std::size_t>((y * 4 + x) * 3)];
      // Green is already 0, so swapping red and blue is enough to turn the pixel blue.
      p[0] = 0, p[2] = 255;
    }
  }
  // The source spans x 2 to 6 of a picture only 4 wide, and each source pixel becomes two. Target
  // columns 0 to 3 therefore show the blue half and columns 4 to 7 lie beyond the picture.
  const TRgbImage part = StretchedPart(image, TRect{2, 0, 6, 2}, 8, 4);
  ASSERT_EQ(part.Width, 8);
  ASSERT_EQ(part.Height, 4);
  auto at = [&](int x, int y) { return &part.Pixels[static_cast<std::size_t>((y * 8 + x) * 3)]; };
  EXPECT_EQ(at(0, 0)[2], 255);  // blue from the picture
  EXPECT_EQ(at(0, 0)[0], 0);
  EXPECT_EQ(at(7, 3)[0], 255);  // beyond the picture: white
  EXPECT_EQ(at(7, 3)[1], 255);
  // A source rectangle without width yields a picture without pixels.
  EXPECT_TRUE(StretchedPart(image, TRect{2, 0, 2, 2}, 8, 4).Pixels.empty());
}

TEST(PumpSheetSource, SpansFlowZeroToTheScaleEnds) {
  TImportedPumpSheet s = CalibratedSheet();
  TRect source;
  ASSERT_TRUE(PumpSheetSourceRect(s, 300, 40, TSheetUnderlayUnits{unt_m3_sec, unt_m_hd_fluid, 1000, 1.01325}, source));
  EXPECT_EQ(source, (TRect{100, 100, 700, 500}));
  // A graph scale of 150 flow and 20 head takes half of each axis.
  ASSERT_TRUE(PumpSheetSourceRect(s, 150, 20, TSheetUnderlayUnits{unt_m3_sec, unt_m_hd_fluid, 1000, 1.01325}, source));
  // Flow 150 ends at 100 + 150 x 2 = 400 and head 20 at 500 - 20 x 10 = 300; left and bottom stay
  // at the zero points.
  EXPECT_EQ(source, (TRect{100, 300, 400, 500}));
  // With yMin also 0 the head axis has no value span, so no rectangle can be derived and the call
  // returns false.
  s.yMax = 0;
  EXPECT_FALSE(PumpSheetSourceRect(s, 150, 20, TSheetUnderlayUnits{}, source));
}

TEST(PumpSheetSource, AnAxisStartingAboveZeroReachesBackToZero) {
  TImportedPumpSheet s = CalibratedSheet();
  s.xMin = 100;  // 600 pixels over 100 to 300: 3 pixels per unit, flow 0 at pixel -200
  s.yMin = 10;   // 400 pixels over 10 to 40: head 0 at pixel 500 + 133
  TRect source;
  ASSERT_TRUE(PumpSheetSourceRect(s, 300, 40, TSheetUnderlayUnits{}, source));
  // The rectangle may reach outside the picture: 100 - 100 x 3 = -200. Clipping it to the picture
  // would shift the sheet against the graph's axes.
  EXPECT_EQ(source.Left, -200);
  EXPECT_EQ(source.Right, 700);
  EXPECT_EQ(source.Bottom, 633);
  // Head 40 is 40 x 400 / 30 = 533 pixels above head zero, which brings the top back to the
  // calibrated pixel 100.
  EXPECT_EQ(source.Top, 633 - 533);
}

struct LogoCase {
  int logoW, logoH, boxW, boxH;
  TRect expected;  // relative to a box at (10, 20)
};
class PumpLogoFitting : public ::testing::TestWithParam<LogoCase> {};

TEST_P(PumpLogoFitting, KeepsTheProportionAndCentres) {
  const LogoCase& c = GetParam();
  const TRect box{10, 20, 10 + c.boxW, 20 + c.boxH};
  // Moves the expected rectangle by the box's corner, so a fit that ignored the box position would
  // fail.
  const TRect e{c.expected.Left + 10, c.expected.Top + 20, c.expected.Right + 10, c.expected.Bottom + 20};
  EXPECT_EQ(PumpLogoFit(c.logoW, c.logoH, box), e);
}

// 3000 x 300 is limited by the width: 200 x 20, with (80 - 20) / 2 = 30 above. 100 x 400 is
// limited by the height: 20 x 80, with 90 to the left. 50 x 20 already fits and is centred without
// being enlarged.
INSTANTIATE_TEST_SUITE_P(Logo, PumpLogoFitting,
                         ::testing::Values(LogoCase{3000, 300, 200, 80, TRect{0, 30, 200, 50}},
                                           LogoCase{100, 400, 200, 80, TRect{90, 0, 110, 80}},
                                           LogoCase{50, 20, 200, 80, TRect{75, 30, 125, 50}}));

struct StoredLogoCase {
  int width, height;
  TPictureSize stored;
};
class PumpLogoStored : public ::testing::TestWithParam<StoredLogoCase> {};

// The longer side becomes 1000 pixels and the other follows the proportion,
// at least 1: never one side 1000 and the other beyond it.
TEST_P(PumpLogoStored, IsFittedFromThePicturesOwnSize) {
  const StoredLogoCase& c = GetParam();
  EXPECT_EQ(PumpLogoStoredSize(c.width, c.height), c.stored) << c.width << " x " << c.height;
}

// The shorter side is cut, not rounded: 600 x 100 gives 166.67 and is stored as 166. 1 x 5000
// would give 0.2 and is raised to 1. Small pictures are enlarged, as 50 x 20 becomes 1000 x 400,
// and a picture with a zero side gives 0 x 0.
INSTANTIATE_TEST_SUITE_P(Logo, PumpLogoStored,
                         ::testing::Values(StoredLogoCase{3000, 300, {1000, 100}},
                                           StoredLogoCase{600, 100, {1000, 166}}, StoredLogoCase{50, 20, {1000, 400}},
                                           StoredLogoCase{100, 100, {1000, 1000}}, StoredLogoCase{1, 500, {2, 1000}},
                                           StoredLogoCase{1, 70, {14, 1000}}, StoredLogoCase{1, 5000, {1, 1000}},
                                           StoredLogoCase{500, 1, {1000, 2}}, StoredLogoCase{100000, 1, {1000, 1}},
                                           StoredLogoCase{0, 10, {0, 0}}));

TEST(PumpLogoBox, TakesTheUpperRightOfThePlotArea) {
  // Plot area from x 64 to 484 and y 369 up to 29.
  EXPECT_EQ(PumpLogoBox(64, 420, 369, -340), (TRect{64 + 252 + 1, 30, 484, 369 - 272}));
}

// The graph itself: the sheet lies under the plot area, the logo in its box.
class PumpGraphPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    input_.Fluid.SetToWater();
    input_.Fluid.density_kgs_m3 = 1000;
    TImportedPumpSheet& s = pump_.ImportedPumpSheet;
    // Replaces the whole record, so the flags, units and picture have to be set after it or they
    // would be lost.
    s = CalibratedSheet();
    s.Imported = true;
    s.SaveImportedBitmap = true;
    // Sheet and graph share their units, so the pixel positions expected below need no unit
    // conversion.
    s.xUnits = pump_.PumpPoints.FlowDisplayUnit;
    s.yUnits = pump_.PumpPoints.HeadDisplayUnit;
    // At 800 x 600 the picture contains the whole calibrated area, and black makes any fading
    // visible in the bytes.
    s.PumpSheetBitmap = BitmapPictureOf(Filled(800, 600, 0, 0, 0));
    pump_.PumpGraphOptions.ShowImportedPumpSheet = true;
  }
  // Must stay declared before graph_, which receives it in its constructor; members are
  // initialised in order of declaration.
  TRecordingCanvas canvas_;
  TGraph graph_{canvas_, 96, kPumpGraphSmallWidth, kPumpGraphSmallHeight};
  TPump pump_ = MakeFivePointPump();
  TPumpGraphInput input_;
};

TEST_F(PumpGraphPictures, TheSheetCoversThePlotAreaBeforeTheCurves) {
  DrawPumpGraph(graph_, pump_, input_);
  const std::vector<TCanvasCall> draws = canvas_.CallsOf(TCanvasOp::StretchDraw);
  ASSERT_EQ(draws.size(), 1u);
  // YHeight is negative, so adding it to YOrigin gives the top edge. The opposite corner lies one
  // pixel past the right end and the base line.
  EXPECT_EQ(draws[0].Points[0], (TPoint{graph_.XOrigin, graph_.YOrigin + graph_.YHeight}));
  EXPECT_EQ(draws[0].Points[1], (TPoint{graph_.XOrigin + graph_.XWidth + 1, graph_.YOrigin + 1}));
  // Before any curve.
  const auto& calls = canvas_.Calls();
  std::size_t underlay = 0;
  // The size of the list stands for "no polyline yet", so that only the first one found is kept.
  std::size_t firstPolyline = calls.size();
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].Op == TCanvasOp::StretchDraw) underlay = i;
    if (calls[i].Op == TCanvasOp::Polyline && firstPolyline == calls.size()) firstPolyline = i;
  }
  EXPECT_LT(underlay, firstPolyline);
}

TEST_F(PumpGraphPictures, NothingWhenHiddenOrNotKept) {
  pump_.PumpGraphOptions.ShowImportedPumpSheet = false;
  DrawPumpGraph(graph_, pump_, input_);
  EXPECT_TRUE(canvas_.CallsOf(TCanvasOp::StretchDraw).empty());
  // Each switch alone has to suppress the sheet, so the first is turned back on before the second
  // is turned off.
  pump_.PumpGraphOptions.ShowImportedPumpSheet = true;
  pump_.ImportedPumpSheet.SaveImportedBitmap = false;
  canvas_.ClearCalls();
  DrawPumpGraph(graph_, pump_, input_);
  EXPECT_TRUE(canvas_.CallsOf(TCanvasOp::StretchDraw).empty());
}

TEST_F(PumpGraphPictures, TheFlowAxisStartLandsOnThePlotAreasLeftEdge) {
  const TImportedPumpSheet& s = pump_.ImportedPumpSheet;
  // Drawing comes first because the scale ends passed below are read from the graph afterwards.
  DrawPumpGraph(graph_, pump_, input_);
  TRect source;
  ASSERT_TRUE(PumpSheetSourceRect(
      s, graph_.XScaleEndValue, graph_.YScaleEndValue,
      TSheetUnderlayUnits{pump_.PumpPoints.FlowDisplayUnit, pump_.PumpPoints.HeadDisplayUnit, 1000, 1.01325}, source));
  EXPECT_EQ(source.Left, s.xAxisMinImageX);
  EXPECT_EQ(source.Bottom, s.yAxisMinImageY);
}

TEST_F(PumpGraphPictures, FadingZeroShowsTheSheetAndHundredAWhiteArea) {
  // Lies wholly inside the picture, so no white from beyond its edges can mix into the result.
  TRect source{100, 100, 700, 500};
  pump_.ImportedPumpSheet.PumpSheetOpacity = 0;
  TRgbImage shown;
  ASSERT_TRUE(DecodePicture(PumpSheetUnderlay(pump_.ImportedPumpSheet, source, 40, 30), shown));
  for (std::uint8_t v : shown.Pixels) ASSERT_EQ(v, 0);
  // PumpSheetOpacity acts as a fading percentage: a higher value shows less of the sheet, and at
  // 100 the black picture is entirely white.
  pump_.ImportedPumpSheet.PumpSheetOpacity = 100;
  ASSERT_TRUE(DecodePicture(PumpSheetUnderlay(pump_.ImportedPumpSheet, source, 40, 30), shown));
  for (std::uint8_t v : shown.Pixels) ASSERT_EQ(v, 255);
}

TEST_F(PumpGraphPictures, ADamagedSheetPictureIsLeftOut) {
  TPicture& picture = pump_.ImportedPumpSheet.PumpSheetBitmap;
  for (const std::size_t keep : {std::size_t{0}, std::size_t{20}, std::size_t{60}, picture.Bytes.size() / 2}) {
    // Cuts a copy, so each length is taken from the undamaged picture.
    TImportedPumpSheet sheet = pump_.ImportedPumpSheet;
    sheet.PumpSheetBitmap.Bytes.resize(keep);
    EXPECT_TRUE(PumpSheetUnderlay(sheet, TRect{100, 100, 700, 500}, 40, 30).Empty()) << keep;
  }
  // A header claiming a picture larger than the bytes hold.
  TImportedPumpSheet sheet = pump_.ImportedPumpSheet;
  // Bytes 18 and 19 are the low half of the width in a BMP header, so the width of 800 becomes
  // 65535 while the pixel data stays the same.
  sheet.PumpSheetBitmap.Bytes[18] = 0xFF;
  sheet.PumpSheetBitmap.Bytes[19] = 0xFF;
  EXPECT_TRUE(PumpSheetUnderlay(sheet, TRect{100, 100, 700, 500}, 40, 30).Empty());
  // The reference points into the pump itself, so from here the graph draws with the damaged
  // picture and has to leave the sheet out.
  picture.Bytes.resize(picture.Bytes.size() / 2);
  canvas_.ClearCalls();
  DrawPumpGraph(graph_, pump_, input_);
  EXPECT_TRUE(canvas_.CallsOf(TCanvasOp::StretchDraw).empty());
}

TEST_F(PumpGraphPictures, TheLogoIsDrawnIntoItsFittedBox) {
  // With the sheet hidden, the single StretchDraw expected below can only be the logo's.
  pump_.PumpGraphOptions.ShowImportedPumpSheet = false;
  pump_.ImportedLogoLoaded = true;
  pump_.PumpGraphOptions.ShowImportedLogo = true;
  pump_.ImportedLogoBitmap = BitmapPictureOf(Filled(1000, 100, 0, 0, 255));
  DrawPumpGraph(graph_, pump_, input_);
  const std::vector<TCanvasCall> draws = canvas_.CallsOf(TCanvasOp::StretchDraw);
  ASSERT_EQ(draws.size(), 1u);
  const TRect box = PumpLogoBox(graph_.XOrigin, graph_.XWidth, graph_.YOrigin, graph_.YHeight);
  const TRect place = PumpLogoFit(1000, 100, box);
  EXPECT_EQ(draws[0].Points[0], (TPoint{place.Left, place.Top}));
  EXPECT_EQ(draws[0].Points[1], (TPoint{place.Right, place.Bottom}));
  // A 10 to 1 logo is limited by the width of the box, so it fills that width completely.
  EXPECT_EQ(place.Right - place.Left, box.Right - box.Left);
  // A loaded logo is still left out when its display option is off.
  pump_.PumpGraphOptions.ShowImportedLogo = false;
  canvas_.ClearCalls();
  DrawPumpGraph(graph_, pump_, input_);
  EXPECT_TRUE(canvas_.CallsOf(TCanvasOp::StretchDraw).empty());
}

}  // namespace
}  // namespace corvane::testing
