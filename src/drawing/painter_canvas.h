#pragma once

// The canvas on a QPainter, for the screen, pictures, PDF and print.
//
// The painter must be active. A shape sets the painter's pen, brush,
// composition mode and antialiasing from the canvas state where they differ
// (a picture records every change) and leaves them so; text puts the
// painter's font, pen, composition mode and transform back afterwards. The
// clip rectangle stays on the painter until it is cleared. Drawing is aliased
// (text keeps the platform's smoothing).
//
// How the canvas conventions are met:
// - Colours $00BBGGRR become QColor at the call; system colours take the
//   application palette's colour for their role (PlainRgb, drawing/colors.h).
// - Pens of width 0 or 1 are Qt's cosmetic 1-pixel pens; wider pens are solid
//   with round caps and joins, centred on the pixel centres (a dashed or dotted
//   style applies to 1-pixel pens only).
// - On a raster image drawn without scaling, 1-pixel lines are rasterized
//   here: the end point is left out in every direction and each pixel is drawn
//   once, so Xor and NotXor lines undo themselves when drawn twice; a Bezier
//   curve is drawn so through its flattened points. On other
//   devices (PDF, print) or under scaling, Qt draws them with flat caps. A
//   canvas told to draw as a replayed picture (the screen's) lets Qt draw
//   them everywhere.
// - Rectangles and ellipses cover (x1, y1) up to x2 - 1 and y2 - 1.
// - Text is anchored at the top-left of its cell (ascent above the baseline,
//   descent below) and turned about it by the escapement.
// - Fonts: "Arial" is drawn with Liberation Sans, "Courier New" with
//   Liberation Mono, "Times New Roman" with Liberation Serif, "Verdana" with
//   DejaVu Sans (not metric-compatible); sizes are set in
//   pixels (points x PixelsPerInch / 72), so text measures the same on every
//   device.
// - Pen modes other than Copy use Qt's raster operations where the device
//   offers them (raster images) and draw as Copy elsewhere; Nop draws no shape.

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>
#include <string>

#include "engineering/canvas.h"

class QPainter;
class QPen;
class QBrush;

namespace corvane {

class TPictureCache;
class TTextCache;

class TPainterCanvas : public ICanvas {
 public:
  // With a surface rectangle, drawing never leaves it: the painter is clipped
  // to it at once, a clip rectangle is cut to it and clearing the clip goes
  // back to it.
  explicit TPainterCanvas(QPainter& painter, std::optional<TRect> surface = std::nullopt);

  // Where StretchDraw keeps decoded pictures; without one every picture is
  // decoded at each call.
  void SetPictureCache(TPictureCache* cache) { pictureCache_ = cache; }

  // On: lines and text come out pixel for pixel as a recorded picture of the
  // same drawing replays them onto the device: 1-pixel lines are drawn by Qt
  // also on an unscaled raster image, and text is laid out on its baseline as
  // the replay lays it out. The drawing view draws so, to show what the
  // picture the program keeps (SVG, print) shows.
  void SetDrawsAsReplayedPicture(bool on) { asReplayedPicture_ = on; }
  // Where text laid out once is kept between passes (drawing as a replayed
  // picture); without one every text is laid out at each call.
  void SetTextCache(TTextCache* cache) { textCache_ = cache; }

  // The part of the drawing (canvas units) that can show: a shape or text
  // wholly outside it is not handed to the painter at all, which saves the
  // painter's work on what its clip would cut away. The bounds taken are
  // generous (pen widths, text by a bound on its glyphs), so nothing that
  // touches the area is left out. Clip calls are always passed on.
  void SetVisibleArea(std::optional<TRect> area) { visible_ = area; }

  static QColor ToQColor(TColor color);
  static QString FontFamily(const std::string& name);
  static QFont ToQFont(const TFont& font);

 protected:
  void DoMoveTo(TPoint to) override;
  void DoLineTo(TPoint from, TPoint to) override;
  void DoRectangle(const TRect& rect) override;
  void DoEllipse(const TRect& rect) override;
  void DoPolygon(std::span<const TPoint> points) override;
  void DoChord(const TRect& rect, TPoint start, TPoint end) override;
  void DoPolyline(std::span<const TPoint> points) override;
  void DoPolyBezier(std::span<const TPoint> points) override;
  void DoClosedPolyBezier(std::span<const TPoint> points) override;
  void DoFillRect(const TRect& rect) override;
  void DoStretchDraw(const TRect& rect, const TCanvasPicture& picture) override;
  void DoGradientFillVertical(const TRect& rect, TColor TopColor, TColor BottomColor) override;
  void DoTextOut(int x, int y, const std::string& text) override;
  TSize DoTextExtent(const std::string& text) override;
  void DoSetClipRect(const TRect& rect) override;
  void DoClearClipRect() override;

 private:
  bool DrawsNothing() const { return Pen.Mode == TPenMode::Nop; }
  bool CosmeticPen() const { return Pen.Width <= 1; }
  bool PenVisible() const { return Pen.Style != TPenStyle::Clear; }
  bool PixelExact() const;
  // True when the box (canvas units, inclusive), grown by the pen's reach,
  // lies wholly outside the visible area.
  bool Hidden(int left, int top, int right, int bottom) const;
  bool HiddenPoints(std::span<const TPoint> points) const;
  bool HiddenRect(const TRect& rect) const;
  bool HiddenText(int x, int y, const std::string& text) const;
  // The text's advance and the font's height on the painter's device.
  TSize MeasureText(const QFont& font, const std::string& text) const;
  QPen QtPen() const;
  QBrush QtBrush() const;
  void SetUpShape();
  void StrokeLines(std::span<const TPoint> points);

  QPainter& painter_;
  std::optional<TRect> surface_;
  TPictureCache* pictureCache_ = nullptr;
  bool asReplayedPicture_ = false;
  TTextCache* textCache_ = nullptr;
  std::optional<TRect> visible_;
};

}  // namespace corvane
