/*
 * Turns canvas calls into QPainter calls. An outlined shape is first tested against the visible
 * area, then SetUpShape carries pen, brush and pen mode over to the painter, and only then is the
 * shape drawn, because the drawing calls rely on that state. Open lines and curves of a 1-pixel
 * pen on an unscaled raster device are filled pixel by pixel by RasterizeLine; other outlines go
 * to Qt, with coordinates moved half a pixel for wide pens. Text, pictures and gradients work
 * inside a saved painter state, so the settings a shape left behind outlast them.
 */
#include "painter_canvas.h"

#include <QBrush>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPicture>
#include <QPolygon>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "colors.h"
#include "picture_cache.h"
#include "text_cache.h"

namespace corvane {
namespace {

// Saves the painter's state for one call and puts it back.
class PainterStateGuard {
 public:
  explicit PainterStateGuard(QPainter& painter) : painter_(painter) { painter_.save(); }
  ~PainterStateGuard() { painter_.restore(); }
  // A copy would call restore a second time for a single save and so undo a state that belongs to
  // the caller.
  PainterStateGuard(const PainterStateGuard&) = delete;
  PainterStateGuard& operator=(const PainterStateGuard&) = delete;

 private:
  QPainter& painter_;
};

// Right and Bottom are exclusive: Left 10 and Right 15 give a width of 5, the pixels 10 to 14.
QRect ToQRect(const TRect& rect) {
  const TRect r = NormalizedRect(rect);
  return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

// Nop shares the plain mode with Copy, but no shape gets here with it, since the shape methods
// return early when DrawsNothing holds.
QPainter::CompositionMode CompositionModeOf(TPenMode mode) {
  switch (mode) {
    case TPenMode::Black:
      return QPainter::RasterOp_ClearDestination;
    case TPenMode::White:
      return QPainter::RasterOp_SetDestination;
    case TPenMode::Not:
      return QPainter::RasterOp_NotDestination;
    case TPenMode::NotCopy:
      return QPainter::RasterOp_NotSource;
    case TPenMode::MergePenNot:
      return QPainter::RasterOp_SourceOrNotDestination;
    case TPenMode::MaskPenNot:
      return QPainter::RasterOp_SourceAndNotDestination;
    case TPenMode::MergeNotPen:
      return QPainter::RasterOp_NotSourceOrDestination;
    case TPenMode::MaskNotPen:
      return QPainter::RasterOp_NotSourceAndDestination;
    case TPenMode::Merge:
      return QPainter::RasterOp_SourceOrDestination;
    case TPenMode::NotMerge:
      // "Not (source or destination)" is the same as "not source and not destination", the form in
      // which Qt names it; NotMask below is turned round in the same way.
      return QPainter::RasterOp_NotSourceAndNotDestination;
    case TPenMode::Mask:
      return QPainter::RasterOp_SourceAndDestination;
    case TPenMode::NotMask:
      return QPainter::RasterOp_NotSourceOrNotDestination;
    case TPenMode::Xor:
      return QPainter::RasterOp_SourceXorDestination;
    case TPenMode::NotXor:
      return QPainter::RasterOp_NotSourceXorDestination;
    case TPenMode::Nop:
    case TPenMode::Copy:
      break;
  }
  return QPainter::CompositionMode_SourceOver;
}

// On/off pixel counts of the 1-pixel line styles.
std::vector<int> DashPattern(TPenStyle style) {
  // The counts alternate, drawn first and then skipped, and each pattern has an even number of
  // them. DashWalker tells on from off by that parity, also after it wraps round. An empty pattern
  // means an unbroken line.
  switch (style) {
    case TPenStyle::Dash:
      return {18, 6};
    case TPenStyle::Dot:
      return {3, 3};
    case TPenStyle::DashDot:
      return {9, 6, 3, 6};
    case TPenStyle::DashDotDot:
      return {9, 3, 3, 3, 3, 3};
    case TPenStyle::Solid:
    case TPenStyle::Clear:
      break;
  }
  return {};
}

// Walks a line's dash pattern pixel by pixel.
class DashWalker {
 public:
  explicit DashWalker(std::vector<int> pattern) : pattern_(std::move(pattern)) {}
  // Whether the next pixel is drawn; moves one pixel on.
  bool Next() {
    if (pattern_.empty()) return true;
    // Read before the step below, so the pixel that completes a count still belongs to it. With
    // Dot, {3, 3}, calls 1 to 3 return true, the third moves the index to 1, calls 4 to 6 return
    // false, and the seventh starts over.
    const bool on = index_ % 2 == 0;
    if (++count_ >= pattern_[index_]) {
      count_ = 0;
      index_ = (index_ + 1) % pattern_.size();
    }
    return on;
  }

 private:
  std::vector<int> pattern_;
  std::size_t index_ = 0;
  int count_ = 0;
};

// The pixels of a 1-pixel line from `from` up to but excluding `to`
// (Bresenham), drawn as runs of neighbouring pixels along the line's longer
// axis.
void RasterizeLine(QPainter& painter, const QColor& color, TPoint from, TPoint to, DashWalker& dashes) {
  // dy is kept negative, so err holds the balance of both axes in one number. From (0, 0) to (4,
  // 2), dx is 4, dy is -2 and err starts at 2; the pixels are (0, 0), (1, 1), (2, 1) and (3, 2),
  // filled as three runs because the middle two share a row.
  const int dx = std::abs(to.X - from.X);
  const int dy = -std::abs(to.Y - from.Y);
  const int sx = from.X < to.X ? 1 : -1;
  const int sy = from.Y < to.Y ? 1 : -1;
  const bool horizontal = dx >= -dy;
  int err = dx + dy;
  int x = from.X;
  int y = from.Y;
  QRect run;
  auto flush = [&] {
    if (!run.isNull()) painter.fillRect(run, color);
    run = QRect();
  };
  // When both points are equal the loop does not run and nothing is drawn.
  while (x != to.X || y != to.Y) {
    if (dashes.Next()) {
      const QRect pixel(x, y, 1, 1);
      // The longer axis moves on at every step, so a pixel in the same row (or column, for a steep
      // line) as the run is its direct neighbour, and uniting the two adds no other pixel.
      const bool continues = !run.isNull() && (horizontal ? run.top() == y : run.left() == x);
      if (continues) {
        run = run.united(pixel);
      } else {
        flush();
        run = pixel;
      }
    } else {
      // A gap ends the run; otherwise the next dash in the same row would be united with it and
      // the gap filled.
      flush();
    }
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  flush();
}

// Parametric angle in degrees, anticlockwise, of the radial through a point,
// on the ellipse inscribed in the rectangle.
qreal RadialAngle(const QRectF& box, TPoint point) {
  // Dividing by the radii turns the ellipse into a circle, which gives the angle QPainterPath's
  // arcs expect, not the one seen on the page. In a box of 20 by 10 at the origin, the point (20,
  // 0) gives 45 degrees. The vertical part is negated because y grows downwards. Neither side of
  // the box may be zero.
  const qreal rx = box.width() / 2;
  const qreal ry = box.height() / 2;
  const QPointF centre = box.center();
  return std::atan2(-(point.Y - centre.y()) / ry, (point.X - centre.x()) / rx) * 180 / std::numbers::pi;
}

}  // namespace

// Only a reference to the painter is kept, so the painter has to outlive the canvas.
TPainterCanvas::TPainterCanvas(QPainter& painter, std::optional<TRect> surface) : painter_(painter), surface_(surface) {
  if (surface_) painter_.setClipRect(ToQRect(*surface_));
}

// Red is in the lowest byte: 0x00FF8000 becomes red 0, green 128, blue 255. PlainRgb has to come
// first, so that the bytes taken apart are those of a plain colour.
QColor TPainterCanvas::ToQColor(TColor color) {
  color = PlainRgb(color);
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

// The four names are matched without regard to case, and any other name passes through unchanged.
// The PDF document picks its fonts here too, so both use the same families.
QString TPainterCanvas::FontFamily(const std::string& name) {
  const QString family = QString::fromStdString(name);
  if (family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Sans");
  if (family.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Mono");
  if (family.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0) {
    return QStringLiteral("Liberation Serif");
  }
  if (family.compare(QLatin1String("Verdana"), Qt::CaseInsensitive) == 0) return QStringLiteral("DejaVu Sans");
  return family;
}

QFont TPainterCanvas::ToQFont(const TFont& font) {
  QFont result(FontFamily(font.Name));
  result.setPixelSize(FontPixelSize(font));
  result.setBold(font.Style.Bold);
  result.setItalic(font.Style.Italic);
  result.setUnderline(font.Style.Underline);
  result.setStrikeOut(font.Style.StrikeOut);
  return result;
}

bool TPainterCanvas::PixelExact() const {
  if (asReplayedPicture_) return false;
  const QPaintEngine* engine = painter_.paintEngine();
  if (engine == nullptr || engine->type() != QPaintEngine::Raster) return false;
  // RasterizeLine fills whole-number rectangles, which meet the device's pixels exactly only when
  // the drawing is moved by whole pixels or not at all: a shift of 3 passes, 3.5 does not. Qt
  // orders the transform types, so the comparison lets through no transform and translation but no
  // scaling or rotation.
  const QTransform transform = painter_.deviceTransform();
  return transform.type() <= QTransform::TxTranslate && transform.dx() == std::round(transform.dx()) &&
         transform.dy() == std::round(transform.dy());
}

bool TPainterCanvas::Hidden(int left, int top, int right, int bottom) const {
  if (!visible_) return false;
  // Taken as long long, so that adding it to a coordinate near the end of int's range does not
  // overflow. With a pen of width 1 the reach is 3: for a visible area starting at 100, a box
  // ending at 96 is hidden and one ending at 97 is drawn.
  const long long reach = std::max(Pen.Width, 1) + 2;
  return right + reach < visible_->Left || left - reach > visible_->Right || bottom + reach < visible_->Top ||
         top - reach > visible_->Bottom;
}

// Serves Bezier curves as well as polygons: a curve stays within the hull of its control points,
// so their bounding box holds it. An empty list counts as not hidden and is left to the caller.
bool TPainterCanvas::HiddenPoints(std::span<const TPoint> points) const {
  if (!visible_ || points.empty()) return false;
  int left = points[0].X;
  int right = left;
  int top = points[0].Y;
  int bottom = top;
  for (const TPoint& p : points) {
    left = std::min(left, p.X);
    right = std::max(right, p.X);
    top = std::min(top, p.Y);
    bottom = std::max(bottom, p.Y);
  }
  return Hidden(left, top, right, bottom);
}

bool TPainterCanvas::HiddenRect(const TRect& rect) const {
  if (!visible_) return false;
  // Hidden compares left with left and right with right, so the sides have to be in order.
  const TRect r = NormalizedRect(rect);
  return Hidden(r.Left, r.Top, r.Right, r.Bottom);
}

bool TPainterCanvas::HiddenText(int x, int y, const std::string& text) const {
  if (!visible_) return false;
  // No glyph of these fonts is wider than two pixel sizes (a character takes
  // at least one byte), nor does it reach more than one size beyond its cell.
  const long long size = std::max(1, std::abs(FontPixelSize(Font)));
  // A text of 10 bytes at size 12 is given a width of 240 and a height of 24, and its box runs
  // from x - 12 to x + 252. Counting bytes overstates the length of text outside ASCII, which errs
  // on the side of drawing.
  const long long width = static_cast<long long>(text.size()) * 2 * size;
  const long long height = 2 * size;
  long long left = x - size, top = y - size, right = x + width + size, bottom = y + height + size;
  if (Font.Escapement != 0) {
    // Turning about (x, y) keeps each point's distance from it, so a square around the anchor
    // holds the text at every angle. In the example above it reaches 276 to each side.
    const long long reach = width + height + size;
    left = x - reach;
    top = y - reach;
    right = x + reach;
    bottom = y + reach;
  }
  // The same margin and test as in Hidden, which takes int where these bounds are long long.
  const long long v = std::max(Pen.Width, 1) + 2;
  return right + v < visible_->Left || left - v > visible_->Right || bottom + v < visible_->Top ||
         top - v > visible_->Bottom;
}

QPen TPainterCanvas::QtPen() const {
  if (!PenVisible() || DrawsNothing()) return QPen(Qt::NoPen);
  QPen pen(ToQColor(Pen.Color));
  if (CosmeticPen()) {
    pen.setWidth(0);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    const std::vector<int> pattern = DashPattern(Pen.Style);
    // Qt measures dashes in pen widths, and for a cosmetic pen the unit is one pixel, so the
    // counts serve here unchanged. The flat caps set above keep each dash from growing into its
    // gaps.
    if (!pattern.empty()) pen.setDashPattern(QList<qreal>(pattern.begin(), pattern.end()));
  } else {
    pen.setWidth(Pen.Width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
  }
  return pen;
}

QBrush TPainterCanvas::QtBrush() const {
  // DoFillRect has no test of its own for the Nop mode: this empty brush is what makes it paint
  // nothing.
  if (DrawsNothing()) return Qt::NoBrush;
  const QColor color = ToQColor(Brush.Color);
  switch (Brush.Style) {
    case TBrushStyle::Solid:
      return QBrush(color);
    case TBrushStyle::Clear:
      return Qt::NoBrush;
    case TBrushStyle::Horizontal:
      return QBrush(color, Qt::HorPattern);
    case TBrushStyle::Vertical:
      return QBrush(color, Qt::VerPattern);
    case TBrushStyle::FDiagonal:
      return QBrush(color, Qt::FDiagPattern);
    case TBrushStyle::BDiagonal:
      return QBrush(color, Qt::BDiagPattern);
    case TBrushStyle::Cross:
      return QBrush(color, Qt::CrossPattern);
    case TBrushStyle::DiagCross:
      return QBrush(color, Qt::DiagCrossPattern);
  }
  return Qt::NoBrush;
}

void TPainterCanvas::SetUpShape() {
  // Only what differs is set: a picture records every change.
  if (painter_.testRenderHint(QPainter::Antialiasing)) painter_.setRenderHint(QPainter::Antialiasing, false);
  const QPaintEngine* engine = painter_.paintEngine();
  // Engines without this feature do not take raster operations, so shapes there are drawn with
  // plain SourceOver.
  const bool rasterOps = engine != nullptr && engine->hasFeature(QPaintEngine::RasterOpModes);
  const QPainter::CompositionMode mode = rasterOps ? CompositionModeOf(Pen.Mode) : QPainter::CompositionMode_SourceOver;
  if (painter_.compositionMode() != mode) painter_.setCompositionMode(mode);
  const QPen pen = QtPen();
  if (painter_.pen() != pen) painter_.setPen(pen);
  const QBrush brush = QtBrush();
  if (painter_.brush() != brush) painter_.setBrush(brush);
}

void TPainterCanvas::StrokeLines(std::span<const TPoint> points) {
  if (points.size() < 2 || !PenVisible() || DrawsNothing() || HiddenPoints(points)) return;
  SetUpShape();
  if (CosmeticPen() && PixelExact()) {
    // The dash pattern runs on from one segment to the next.
    DashWalker dashes(DashPattern(Pen.Style));
    const QColor color = ToQColor(Pen.Color);
    // Each segment leaves out its end point and the next one starts on it, so a corner is drawn
    // once and only the last point stays open. Through (0, 0), (5, 0) and (5, 5) that makes 5 + 5
    // = 10 pixels.
    for (std::size_t i = 1; i < points.size(); ++i) RasterizeLine(painter_, color, points[i - 1], points[i], dashes);
    return;
  }
  // Coordinate 10 means pixel 10, whose centre is at 10.5; a wide pen has to run through that
  // centre.
  const qreal offset = CosmeticPen() ? 0.0 : 0.5;
  QPolygonF polygon;
  for (const TPoint& p : points) polygon << QPointF(p.X + offset, p.Y + offset);
  painter_.drawPolyline(polygon);
}

// Nothing to draw or remember: DoLineTo is handed its starting point.
void TPainterCanvas::DoMoveTo(TPoint) {}

void TPainterCanvas::DoLineTo(TPoint from, TPoint to) {
  const std::array<TPoint, 2> points = {from, to};
  StrokeLines(points);
}

void TPainterCanvas::DoPolyline(std::span<const TPoint> points) { StrokeLines(points); }

void TPainterCanvas::DoRectangle(const TRect& rect) {
  const QRect box = ToQRect(rect);
  if (box.isEmpty() || DrawsNothing() || HiddenRect(rect)) return;
  SetUpShape();
  if (!PenVisible()) {
    // With no outline, the fill takes the whole box. It still obeys the pen mode, through the
    // composition mode SetUpShape has set.
    painter_.fillRect(box, QtBrush());
  } else if (CosmeticPen()) {
    // A cosmetic outline of QRect(x, y, w, h) covers w + 1 by h + 1 pixels.
    painter_.drawRect(box.adjusted(0, 0, -1, -1));
  } else {
    // A box of width 10 at x = 0 is outlined from 0.5 to 9.5, the centres of its first and last
    // pixels; half of a wide pen therefore falls outside the box, which Hidden allows for.
    painter_.drawRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
  }
}

void TPainterCanvas::DoEllipse(const TRect& rect) {
  const QRect box = ToQRect(rect);
  if (box.isEmpty() || DrawsNothing() || HiddenRect(rect)) return;
  SetUpShape();
  if (!PenVisible()) {
    painter_.drawEllipse(box);
  } else if (CosmeticPen()) {
    painter_.drawEllipse(box.adjusted(0, 0, -1, -1));
  } else {
    painter_.drawEllipse(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
  }
}

void TPainterCanvas::DoPolygon(std::span<const TPoint> points) {
  if (DrawsNothing() || HiddenPoints(points)) return;
  SetUpShape();
  QPolygonF polygon;
  const qreal offset = PenVisible() && !CosmeticPen() ? 0.5 : 0.0;
  for (const TPoint& p : points) polygon << QPointF(p.X + offset, p.Y + offset);
  // With the odd-even rule, areas an outline encloses twice stay empty, such as the middle of a
  // five-pointed star drawn in one stroke.
  painter_.drawPolygon(polygon, Qt::OddEvenFill);
}

void TPainterCanvas::DoChord(const TRect& rect, TPoint start, TPoint end) {
  const QRect box = ToQRect(rect);
  // The box may shrink by one pixel below, and RadialAngle divides by half its sides, so a side of
  // 1 would lead to a division by zero.
  if (box.width() < 2 || box.height() < 2 || DrawsNothing() || HiddenRect(rect)) return;
  SetUpShape();
  const QRectF ellipse = !PenVisible()   ? QRectF(box)
                         : CosmeticPen() ? QRectF(box.adjusted(0, 0, -1, -1))
                                         : QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5);
  const qreal from = RadialAngle(ellipse, start);
  // From 90 to 0 degrees the difference is -90, which the loop below raises to 270.
  qreal sweep = RadialAngle(ellipse, end) - from;
  while (sweep <= 0) sweep += 360;  // anticlockwise; the same radials give the whole ellipse
  QPainterPath path;
  // Without this move, arcTo would first draw a line from the path's origin to the start of the
  // arc.
  path.arcMoveTo(ellipse, from);
  path.arcTo(ellipse, from, sweep);
  // Closing the path adds the straight edge between the two ends of the arc.
  path.closeSubpath();
  painter_.drawPath(path);
}

void TPainterCanvas::DoPolyBezier(std::span<const TPoint> points) {
  if (points.size() < 4 || !PenVisible() || DrawsNothing() || HiddenPoints(points)) return;
  const qreal offset = CosmeticPen() ? 0.0 : 0.5;
  auto at = [&](std::size_t i) { return QPointF(points[i].X + offset, points[i].Y + offset); };
  QPainterPath path(at(0));
  // The first point is the start and each further three make one curve. Points left over are
  // ignored: of 8 points, 1 to 3 and 4 to 6 are used and the last is not.
  for (std::size_t i = 1; i + 2 < points.size(); i += 3) path.cubicTo(at(i), at(i + 1), at(i + 2));
  if (CosmeticPen() && PixelExact()) {
    // Through the flattened curve like a polyline: the start drawn, the end left out.
    std::vector<TPoint> pixels;
    for (const QPolygonF& polygon : path.toSubpathPolygons()) {
      for (const QPointF& p : polygon) {
        const TPoint pixel{static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y()))};
        // Neighbouring points of the flattened curve can round to one pixel, as (3.2, 7.1) and
        // (3.4, 6.9) both give (3, 7); it is kept once.
        if (pixels.empty() || pixels.back() != pixel) pixels.push_back(pixel);
      }
    }
    // StrokeLines sets up the painter itself and takes its pixel-by-pixel branch, since the same
    // conditions still hold. A curve that shrinks to a single pixel has too few points and is not
    // drawn.
    StrokeLines(pixels);
    return;
  }
  SetUpShape();
  // drawPath would fill the open curve with the canvas brush. This has to follow SetUpShape, which
  // sets that brush; the next shape's SetUpShape notices the change and sets it again.
  painter_.setBrush(Qt::NoBrush);
  painter_.drawPath(path);
}

void TPainterCanvas::DoClosedPolyBezier(std::span<const TPoint> points) {
  // Unlike the open curve, this one goes on when the pen is clear, because the brush may still
  // fill it.
  if (points.size() < 4 || DrawsNothing() || HiddenPoints(points)) return;
  SetUpShape();
  const qreal offset = PenVisible() && !CosmeticPen() ? 0.5 : 0.0;
  auto at = [&](std::size_t i) { return QPointF(points[i].X + offset, points[i].Y + offset); };
  QPainterPath path(at(0));
  for (std::size_t i = 1; i + 2 < points.size(); i += 3) path.cubicTo(at(i), at(i + 1), at(i + 2));
  path.closeSubpath();
  painter_.drawPath(path);
}

void TPainterCanvas::DoFillRect(const TRect& rect) {
  const QRect box = ToQRect(rect);
  if (box.isEmpty() || Brush.Style == TBrushStyle::Clear || HiddenRect(rect)) return;
  painter_.fillRect(box, QtBrush());
}

void TPainterCanvas::DoStretchDraw(const TRect& rect, const TCanvasPicture& picture) {
  const QRect box = ToQRect(rect);
  if (box.isEmpty() || HiddenRect(rect)) return;
  PainterStateGuard guard(painter_);
  // An earlier shape may have left a raster operation such as Xor on the painter, which would
  // combine the picture with what lies beneath.
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (pictureCache_ != nullptr) {
    pictureCache_->Draw(painter_, box, picture);
  } else {
    TPictureCache once;
    once.Draw(painter_, box, TCanvasPicture{picture.Picture, picture.Slot, 0});
  }
}

void TPainterCanvas::DoGradientFillVertical(const TRect& rect, TColor TopColor, TColor BottomColor) {
  const QRect box = ToQRect(rect);
  if (box.isEmpty() || HiddenRect(rect)) return;
  PainterStateGuard guard(painter_);
  // Ends at top + height because QRect's bottom() is one less: from top 10 and height 20 it runs
  // from 10 to 30. Both ends share one x, so the colour changes only downwards.
  QLinearGradient gradient(box.left(), box.top(), box.left(), box.top() + box.height());
  gradient.setColorAt(0, ToQColor(TopColor));
  gradient.setColorAt(1, ToQColor(BottomColor));
  painter_.fillRect(box, QBrush(gradient));
}

void TPainterCanvas::DoTextOut(int x, int y, const std::string& text) {
  if (text.empty() || HiddenText(x, y, text)) return;
  PainterStateGuard guard(painter_);
  const QFont font = ToQFont(Font);
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.translate(x, y);
  // Escapement counts tenths of a degree anticlockwise, while Qt turns clockwise, hence the sign:
  // 900 becomes -90 and the text runs upwards. It has to follow the translation, so that the text
  // turns about its anchor.
  if (Font.Escapement != 0) painter_.rotate(-Font.Escapement / 10.0);
  if (Brush.Style != TBrushStyle::Clear) {
    // The cell is filled in the turned coordinates, so it follows the text. Every brush style but
    // Clear gives a solid background here, hatches included.
    const TSize cell = MeasureText(font, text);
    painter_.fillRect(QRect(0, 0, cell.cx, cell.cy), ToQColor(Brush.Color));
  }
  painter_.setFont(font);
  painter_.setPen(ToQColor(Font.Color));
  if (!asReplayedPicture_) {
    const QFontMetrics metrics(font, painter_.device());
    // drawText takes a point on the baseline, so the ascent brings the top of the cell to y = 0.
    painter_.drawText(QPoint(0, metrics.ascent()), QString::fromStdString(text));
  } else if (Font.Style.Underline || Font.Style.StrikeOut) {
    // Qt draws the lines of a recorded text apart from its glyphs: such a
    // text goes through a picture of its own.
    QPicture picture;
    {
      // The block ends this painter before the picture is played, as a picture is complete only
      // once its painter has finished.
      QPainter recording(&picture);
      recording.setFont(font);
      recording.setPen(ToQColor(Font.Color));
      const QFontMetrics metrics(font, &picture);
      recording.drawText(QPoint(0, metrics.ascent()), QString::fromStdString(text));
    }
    painter_.drawPicture(0, 0, picture);
  } else if (textCache_ != nullptr) {
    // A replayed picture lays the text out from the top of its cell, which
    // puts the baseline at the font's exact ascent rather than the rounded
    // one.
    for (const QGlyphRun& run : textCache_->Glyphs(Font, font, text, painter_.device()))
      painter_.drawGlyphRun(QPointF(0, 0), run);
  } else {
    // Only the top-left corner of this 1 by 1 box counts, because TextDontClip lets the text run
    // out of it.
    painter_.drawText(QRectF(0, 0, 1, 1), Qt::TextSingleLine | Qt::TextDontClip | Qt::TextForceLeftToRight,
                      QString::fromStdString(text));
  }
}

// Both the background behind a text and DoTextExtent take their size from here, so what a caller
// measures is what DoTextOut fills.
TSize TPainterCanvas::MeasureText(const QFont& font, const std::string& text) const {
  if (textCache_ != nullptr) return textCache_->Extent(Font, font, text, painter_.device());
  const QFontMetrics metrics(font, painter_.device());
  return TSize{metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}

TSize TPainterCanvas::DoTextExtent(const std::string& text) { return MeasureText(ToQFont(Font), text); }

void TPainterCanvas::DoSetClipRect(const TRect& rect) {
  // Replaces the clip set before rather than narrowing it, so successive calls do not add up; only
  // the surface is always cut in.
  painter_.setClipRect(surface_ ? ToQRect(rect) & ToQRect(*surface_) : ToQRect(rect));
}

void TPainterCanvas::DoClearClipRect() {
  if (surface_) {
    painter_.setClipRect(ToQRect(*surface_));
  } else {
    painter_.setClipping(false);
  }
}

}  // namespace corvane
