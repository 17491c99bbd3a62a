/*
 * Records drawing commands into a Qt picture of a fixed logical size and replays that picture to
 * continue it or to write it as SVG. Opening builds a painter and canvas on a separate recording,
 * and closing makes that recording the picture, so MetaFile keeps its earlier content meanwhile.
 * The grid methods need an open canvas, while the export reads the last closed picture. The guard
 * ties opening and closing to a scope.
 */
#include "metafile_drawing.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <cmath>
#include <cstdint>
#include <span>
#include <stdexcept>

#include "engineering/file_io.h"
#include "painter_canvas.h"

namespace corvane {
namespace {

constexpr TColor kGridColor = 0xE0E0E0;

void SetGridPenAndBrush(ICanvas& Canvas) {
  Canvas.Brush.Color = kGridColor;
  Canvas.Brush.Style = TBrushStyle::Solid;
  Canvas.Pen.Width = 1;
  Canvas.Pen.Color = kGridColor;
}

}  // namespace

void DrawPlanGrid(ICanvas& Canvas, int Width, int Height, int XSpacing, int YSpacing) {
  SetGridPenAndBrush(Canvas);
  if (XSpacing > 0) {
    // The step is added before drawing, so a Width of 100 with a spacing of 40 gives lines at 40,
    // 80 and 120; the wide counter keeps the sum from overflowing int.
    for (long long x = 0; x < Width;) {
      x += XSpacing;
      Canvas.MoveTo(static_cast<int>(x), 0);
      Canvas.LineTo(static_cast<int>(x), Height);
    }
  }
  if (YSpacing > 0) {
    for (long long y = 0; y < Height;) {
      y += YSpacing;
      Canvas.MoveTo(0, static_cast<int>(y));
      Canvas.LineTo(Width, static_cast<int>(y));
    }
  }
}

void DrawIsometricGrid(ICanvas& Canvas, int Width, int Height, int XSpacing) {
  SetGridPenAndBrush(Canvas);
  if (XSpacing <= 0) return;
  const long long step = 2LL * XSpacing;
  const long long across = 2LL * Height;
  // The top-edge points start outside the surface because a line shifts sideways by twice the
  // height on its way down: with a Height of 100, a line meeting the lower left corner starts at x
  // = 200 or x = -200.
  for (long long a = -3LL * Width; a < 3LL * Width;) {
    a += step;
    Canvas.MoveTo(static_cast<int>(a), 0);
    Canvas.LineTo(static_cast<int>(a - across), Height);
    Canvas.MoveTo(static_cast<int>(a), 0);
    Canvas.LineTo(static_cast<int>(a + across), Height);
  }
}

// Members are destroyed in reverse order: the canvas before the painter it draws with, and the
// painter before the picture it writes to.
struct TMetaFileDrawing::TRecording {
  QPicture picture;
  QPainter painter;
  std::unique_ptr<TPainterCanvas> canvas;
};

TMetaFileDrawing::TMetaFileDrawing(int TheWidth, int TheHeight) : MetaFileWidth(TheWidth), MetaFileHeight(TheHeight) {
  CreateMetaFileCanvasFromMetaFile();
  MetaFileDrawing_XGridSpacing = 40;
  MetaFileDrawing_YGridSpacing = 40;
  TransferMetaFileCanvasToMetaFile();
}

TMetaFileDrawing::~TMetaFileDrawing() { TransferMetaFileCanvasToMetaFile(); }

// An open recording is left alone, so closing it later replaces the emptied picture.
void TMetaFileDrawing::Clear() {
  MetaFile = QPicture();
  MetaFile.setBoundingRect(QRect(0, 0, MetaFileWidth, MetaFileHeight));
}

void TMetaFileDrawing::CreateMetaFileCanvas(bool /*ResultsMode*/, bool /*ShowGridLines*/) { OpenCanvas(false); }

void TMetaFileDrawing::CreateMetaFileCanvasFromMetaFile() { OpenCanvas(true); }

void TMetaFileDrawing::OpenCanvas(bool keepPicture) {
  if (recording_) throw std::logic_error("The drawing surface's canvas is already open.");
  // Built locally and stored last, so a failure below leaves the surface closed.
  auto recording = std::make_unique<TRecording>();
  const QRect bounds(0, 0, MetaFileWidth, MetaFileHeight);
  recording->picture.setBoundingRect(bounds);
  if (!recording->painter.begin(&recording->picture)) {
    throw std::runtime_error("The drawing surface's canvas could not be opened.");
  }
  recording->canvas = std::make_unique<TPainterCanvas>(recording->painter, TRect{0, 0, MetaFileWidth, MetaFileHeight});
  if (keepPicture) recording->painter.drawPicture(0, 0, MetaFile);
  recording_ = std::move(recording);
}

void TMetaFileDrawing::TransferMetaFileCanvasToMetaFile() {
  if (!recording_) return;
  // Taking the recording out first makes the surface count as closed; the canvas then goes before
  // its painter, and the painter must end before the picture is copied.
  const std::unique_ptr<TRecording> recording = std::move(recording_);
  recording->canvas.reset();
  recording->painter.end();
  MetaFile = recording->picture;
  MetaFile.setBoundingRect(QRect(0, 0, MetaFileWidth, MetaFileHeight));
}

ICanvas* TMetaFileDrawing::MetaFileCanvas() const { return recording_ ? recording_->canvas.get() : nullptr; }

ICanvas& TMetaFileDrawing::OpenCanvasOrThrow() {
  ICanvas* canvas = MetaFileCanvas();
  if (canvas == nullptr) throw std::logic_error("The drawing surface has no open canvas.");
  return *canvas;
}

// A picture 2000 wide on a logical width of 1000 gives 2.0; a picture no wider than the surface,
// or a surface without width, gives 1.0.
double TMetaFileDrawing::GetMetaFileScaling() const {
  const int width = MetaFile.boundingRect().width();
  if (width <= MetaFileWidth || MetaFileWidth <= 0) return 1.0;
  const double ratio = static_cast<double>(width) / MetaFileWidth;
  return std::isfinite(ratio) ? ratio : 1.0;
}

void TMetaFileDrawing::DrawGridLines() {
  DrawPlanGrid(OpenCanvasOrThrow(), MetaFileWidth, MetaFileHeight, MetaFileDrawing_XGridSpacing,
               MetaFileDrawing_YGridSpacing);
}

void TMetaFileDrawing::DrawGridLinesIsometric() {
  DrawIsometricGrid(OpenCanvasOrThrow(), MetaFileWidth, MetaFileHeight, MetaFileDrawing_XGridSpacing);
}

bool TMetaFileDrawing::SaveToFile(const std::filesystem::path& FileName, std::string* error) const {
  // The SVG is built in memory and goes to the file once complete; the inner scope destroys the
  // generator before the bytes are read.
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(MetaFileWidth, MetaFileHeight));
    generator.setViewBox(QRect(0, 0, MetaFileWidth, MetaFileHeight));
    // The picture replays scaled by the ratio of the two devices' resolutions:
    // at the picture's own there is no scaling.
    generator.setResolution(MetaFile.logicalDpiX());
    QPainter painter;
    if (!painter.begin(&generator)) {
      if (error != nullptr) *error = "The drawing could not be converted to SVG.";
      return false;
    }
    painter.setClipRect(QRect(0, 0, MetaFileWidth, MetaFileHeight));
    painter.drawPicture(0, 0, MetaFile);
    painter.end();
  }
  const QByteArray& bytes = buffer.data();
  return WriteFileAtomically(
      FileName, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size()),
      error);
}

TMetaFileCanvasGuard::TMetaFileCanvasGuard(TMetaFileDrawing& drawing, TMetaFileCanvasStart start) : drawing_(drawing) {
  if (start == TMetaFileCanvasStart::FromMetaFile) {
    drawing_.CreateMetaFileCanvasFromMetaFile();
  } else {
    drawing_.CreateMetaFileCanvas(false, false);
  }
}

// After a throw, what was drawn so far becomes the picture.
TMetaFileCanvasGuard::~TMetaFileCanvasGuard() { drawing_.TransferMetaFileCanvasToMetaFile(); }

}  // namespace corvane
