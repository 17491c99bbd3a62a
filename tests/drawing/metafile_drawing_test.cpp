/*
 * Checks the drawing surface at two levels. The grid functions draw on a recording canvas, and the
 * recorded LineTo calls are compared with positions worked out from the spacing. The surface
 * itself is judged by its pixels: a test opens a canvas through a guard, draws, and then replays
 * the surface's picture onto a white image. The drawing mostly sits in inner blocks because the
 * guard hands the canvas over to the picture when it goes out of scope. The last tests save the
 * picture as SVG in a temporary folder and render it again.
 */
#include "drawing/metafile_drawing.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "drawing/canvas_primitives.h"
#include "engineering/file_io.h"
#include "engineering/recording_canvas.h"

namespace corvane {
namespace {

constexpr TColor kGrid = 0xE0E0E0;
// TColor keeps red in its lowest byte, so this value matches qRgb(255, 0, 0). QRgb has red above
// green and blue, with alpha on top.
constexpr TColor kMetafileRed = 0x0000FF;
constexpr QRgb kMetafileWhite = 0xFFFFFFFF;

std::vector<TCanvasCall> LinesOf(const TRecordingCanvas& canvas) { return canvas.CallsOf(TCanvasOp::LineTo); }

TEST(PlanGridTest, FullSurfaceHas632VerticalAnd334HorizontalLines) {
  TRecordingCanvas canvas;
  DrawPlanGrid(canvas, 25260, 13330, 40, 40);
  const std::vector<TCanvasCall> lines = LinesOf(canvas);
  // The count is the size divided by the spacing, rounded up: 25260 / 40 = 631.5 gives 632 and
  // 13330 / 40 = 333.25 gives 334. The last line of each direction therefore lies just past the
  // edge.
  ASSERT_EQ(lines.size(), 632u + 334u);
  for (int i = 0; i < 632; ++i) {
    const int x = 40 * (i + 1);
    ASSERT_EQ(lines[i].Points, (std::vector<TPoint>{{x, 0}, {x, 13330}})) << i;
  }
  for (int i = 0; i < 334; ++i) {
    const int y = 40 * (i + 1);
    ASSERT_EQ(lines[632 + i].Points, (std::vector<TPoint>{{0, y}, {25260, y}})) << i;
  }
  EXPECT_EQ(lines.front().Points[0].X, 40);  // none along the left or top edge
  EXPECT_EQ(lines[631].Points[0].X, 25280);
  EXPECT_EQ(lines.back().Points[0].Y, 13360);
  EXPECT_EQ(lines.front().Pen.Width, 1);
  EXPECT_EQ(lines.front().Pen.Color, kGrid);
  EXPECT_EQ(lines.front().Brush, (TBrush{kGrid, TBrushStyle::Solid}));
}

TEST(PlanGridTest, WidthZeroHasNoVerticalLines) {
  TRecordingCanvas canvas;
  DrawPlanGrid(canvas, 0, 100, 40, 40);
  const std::vector<TCanvasCall> lines = LinesOf(canvas);
  // A height of 100 still gives three lines, at 40, 80 and 120. A vertical line would run from Y 0
  // to 100 and fail the comparison below.
  ASSERT_EQ(lines.size(), 3u);
  for (const TCanvasCall& line : lines) EXPECT_EQ(line.Points[0].Y, line.Points[1].Y);
}

TEST(PlanGridTest, HeightZeroHasNoHorizontalLines) {
  TRecordingCanvas canvas;
  DrawPlanGrid(canvas, 100, 0, 40, 40);
  const std::vector<TCanvasCall> lines = LinesOf(canvas);
  ASSERT_EQ(lines.size(), 3u);
  for (const TCanvasCall& line : lines) EXPECT_EQ(line.Points[0].X, line.Points[1].X);
}

TEST(IsometricGridTest, SlopesOfOneHalfCrossingTheTopEvery80) {
  TRecordingCanvas canvas;
  DrawIsometricGrid(canvas, 25260, 13330, 40);
  const std::vector<TCanvasCall> lines = LinesOf(canvas);
  // a runs from -3 x 25260 + 80 while the value before the step is below 3 x 25260.
  const int count = (6 * 25260 + 79) / 80;
  // 6 x 25260 / 80 = 1894.5 rounds up to 1895 starting points, from -75700 to 75820, and two lines
  // leave each of them.
  ASSERT_EQ(lines.size(), 2u * count);
  for (int i = 0; i < count; ++i) {
    const int a = -3 * 25260 + 80 * (i + 1);
    // 26660 is twice the height, so a line moves two units sideways for each unit down. Lines that
    // start beside the surface can therefore still cross it further down.
    ASSERT_EQ(lines[2 * i].Points, (std::vector<TPoint>{{a, 0}, {a - 26660, 13330}})) << i;
    ASSERT_EQ(lines[2 * i + 1].Points, (std::vector<TPoint>{{a, 0}, {a + 26660, 13330}})) << i;
  }
  EXPECT_GE(lines.back().Points[0].X, 3 * 25260);
  EXPECT_EQ(lines.front().Pen.Color, kGrid);
  EXPECT_EQ(lines.front().Pen.Width, 1);
}

TEST(IsometricGridTest, WidthZeroHasNoLines) {
  TRecordingCanvas canvas;
  DrawIsometricGrid(canvas, 0, 100, 40);
  EXPECT_TRUE(LinesOf(canvas).empty());
}

// Replays the surface's picture onto a white image larger than the surface,
// with the surface at (offset, offset).
QImage Replay(const TMetaFileDrawing& surface, int offset) {
  // The margin catches strokes that escape the surface; without it they would fall outside the
  // image and go unnoticed.
  QImage image(surface.MetaFileWidth + 2 * offset, surface.MetaFileHeight + 2 * offset, QImage::Format_ARGB32);
  image.fill(kMetafileWhite);
  QPainter painter(&image);
  painter.drawPicture(offset, offset, surface.MetaFile);
  painter.end();
  return image;
}

bool Inside(const TMetaFileDrawing& surface, int x, int y, int offset) {
  return x >= offset && y >= offset && x < offset + surface.MetaFileWidth && y < offset + surface.MetaFileHeight;
}

TEST(MetaFileDrawingTest, NewSurfaceIsClosedWithAnEmptyPictureOfItsSize) {
  TMetaFileDrawing surface(200, 100);
  EXPECT_FALSE(surface.IsOpen());
  EXPECT_EQ(surface.MetaFileDrawing_XGridSpacing, 40);
  EXPECT_EQ(surface.MetaFileDrawing_YGridSpacing, 40);
  EXPECT_EQ(surface.MetaFile.boundingRect(), QRect(0, 0, 200, 100));
  EXPECT_EQ(surface.GetMetaFileScaling(), 1.0);
  const QImage image = Replay(surface, 10);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) ASSERT_EQ(image.pixel(x, y), kMetafileWhite);
  }
}

TEST(MetaFileDrawingTest, DrawingOutsideTheSurfaceLeavesNoTrace) {
  TMetaFileDrawing surface(200, 100);
  {
    TMetaFileCanvasGuard open(surface);
    ICanvas& canvas = open.Canvas();
    DrawFilledRectangle(canvas, -50, -50, 300, 60, kMetafileRed);
    canvas.SetClipRect(TRect{-500, -500, 500, 500});  // cut to the surface
    DrawFilledRectangle(canvas, 150, -50, 400, 400, kMetafileRed);
    canvas.ClearClipRect();  // back to the surface
    canvas.Pen.Width = 5;
    canvas.MoveTo(-100, 80);
    // The line runs past both sides after the clip rectangle was cleared, so it would mark the
    // margins if clearing also lifted the surface's own limit.
    canvas.LineTo(400, 80);
  }
  EXPECT_EQ(surface.GetMetaFileScaling(), 1.0);
  constexpr int kOffset = 60;
  const QImage image = Replay(surface, kOffset);
  int drawnInside = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const bool white = image.pixel(x, y) == kMetafileWhite;
      if (!Inside(surface, x, y, kOffset)) {
        ASSERT_TRUE(white) << x << "," << y;
      } else if (!white) {
        ++drawnInside;
      }
    }
  }
  EXPECT_EQ(image.pixel(kOffset, kOffset), qRgb(255, 0, 0));
  // The far corner is covered by the second rectangle alone, so red here shows that the oversized
  // clip rectangle still let drawing through.
  EXPECT_EQ(image.pixel(kOffset + 199, kOffset + 99), qRgb(255, 0, 0));
  EXPECT_GT(drawnInside, 200 * 60);
}

TEST(MetaFileDrawingTest, OnlyTheCanvasFromTheMetaFileKeepsTheOldPicture) {
  TMetaFileDrawing surface(100, 100);
  {
    TMetaFileCanvasGuard open(surface);
    DrawFilledRectangle(open.Canvas(), 10, 10, 20, 20, kMetafileRed);
  }
  {
    TMetaFileCanvasGuard open(surface, TMetaFileCanvasStart::FromMetaFile);
    DrawFilledRectangle(open.Canvas(), 60, 60, 70, 70, kMetafileRed);
  }
  QImage image = Replay(surface, 0);
  EXPECT_EQ(image.pixel(15, 15), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(65, 65), qRgb(255, 0, 0));
  for (const bool argument : {false, true}) {
    // Both argument values must start with an empty canvas, so the square at (15, 15) is gone in
    // each round. The transfer closes the canvas, without which the next creation would throw.
    surface.CreateMetaFileCanvas(argument, argument);
    DrawFilledRectangle(*surface.MetaFileCanvas(), 60, 60, 70, 70, kMetafileRed);
    surface.TransferMetaFileCanvasToMetaFile();
    image = Replay(surface, 0);
    EXPECT_EQ(image.pixel(15, 15), kMetafileWhite) << argument;
    EXPECT_EQ(image.pixel(65, 65), qRgb(255, 0, 0)) << argument;
  }
}

TEST(MetaFileDrawingTest, GuardClosesTheCanvasWhenTheDrawingThrows) {
  TMetaFileDrawing surface(100, 100);
  // The guard is destroyed while the exception leaves the block, before EXPECT_THROW catches it,
  // so the canvas is already closed when the checks run.
  EXPECT_THROW(
      {
        TMetaFileCanvasGuard open(surface);
        DrawFilledRectangle(open.Canvas(), 10, 10, 20, 20, kMetafileRed);
        throw std::runtime_error("drawing failed");
      },
      std::runtime_error);
  EXPECT_FALSE(surface.IsOpen());
  EXPECT_EQ(Replay(surface, 0).pixel(15, 15), qRgb(255, 0, 0));  // what was drawn is kept
}

TEST(MetaFileDrawingTest, GridsNeedAnOpenCanvasAndOneCanvasAtATime) {
  TMetaFileDrawing surface(100, 100);
  EXPECT_THROW(surface.DrawGridLines(), std::logic_error);
  EXPECT_THROW(surface.DrawGridLinesIsometric(), std::logic_error);
  TMetaFileCanvasGuard open(surface);
  EXPECT_THROW(surface.CreateMetaFileCanvas(false, false), std::logic_error);
  EXPECT_THROW(surface.CreateMetaFileCanvasFromMetaFile(), std::logic_error);
  surface.DrawGridLines();
}

TEST(MetaFileDrawingTest, PlanGridOnTheSurfaceIsLightGrey) {
  TMetaFileDrawing surface(100, 100);
  {
    TMetaFileCanvasGuard open(surface);
    surface.DrawGridLines();
  }
  const QImage image = Replay(surface, 0);
  // Row 7 and column 7 lie off the 40-unit grid, so each probe meets one line alone. The white
  // pixel at 41 shows that the line is one pixel wide.
  EXPECT_EQ(image.pixel(40, 7), qRgb(0xE0, 0xE0, 0xE0));
  EXPECT_EQ(image.pixel(7, 80), qRgb(0xE0, 0xE0, 0xE0));
  EXPECT_EQ(image.pixel(0, 7), kMetafileWhite);
  EXPECT_EQ(image.pixel(41, 7), kMetafileWhite);
}

class SaveToFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name keeps tests that run in parallel processes out of each other's folders.
    // Clearing comes first because a run that was cut short leaves its folder behind.
    folder_ = std::filesystem::temp_directory_path() /
              ("corvane_svg_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
};

TEST_F(SaveToFileTest, WritesAnSvgThatRendersTheDrawing) {
  TMetaFileDrawing surface(400, 200);
  {
    TMetaFileCanvasGuard open(surface);
    surface.DrawGridLinesIsometric();
    DrawFilledRectangle(open.Canvas(), -100, 50, 150, 150, kMetafileRed);  // partly outside
  }
  const std::filesystem::path file = folder_ / "drawing.svg";
  std::string error;
  ASSERT_TRUE(surface.SaveToFile(file, &error)) << error;
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(ReadFileBytes(file, bytes));
  EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("<svg"), std::string::npos);

  QSvgRenderer renderer(QString::fromStdString(file.string()));
  ASSERT_TRUE(renderer.isValid());
  EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 400, 200));
  QImage image(400, 200, QImage::Format_ARGB32);
  image.fill(kMetafileWhite);
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();
  EXPECT_EQ(image.pixel(75, 100), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(1, 60), qRgb(255, 0, 0));
  // The rectangle ends at x = 150, so this point may show the background or a grid line, but no
  // red.
  EXPECT_EQ(image.pixel(300, 100) == kMetafileWhite || image.pixel(300, 100) == qRgb(0xE0, 0xE0, 0xE0), true);
}

TEST_F(SaveToFileTest, UnwritableFolderFailsWithAnError) {
  TMetaFileDrawing surface(40, 40);
  std::string error;
  EXPECT_FALSE(surface.SaveToFile(folder_ / "missing" / "drawing.svg", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace corvane
