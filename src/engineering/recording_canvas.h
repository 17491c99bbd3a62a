#pragma once

// A canvas that draws nothing and keeps every call, for tests of drawing code:
// the operation, its integer coordinates as given, its text, and the pen,
// brush, font and clip rectangle as they stood at the call.
//
// Text is measured by a fixed model so that layouts are exact and the same on
// every machine: with p = FontPixelSize(Font),
//   width  = (number of characters) x CharWidth,  CharWidth  = (p + 1) div 2
//   height = CellHeight,                          CellHeight = (115 p + 50) div 100
// (half the pixel size and 1.15 times it, rounded). Style and escapement do
// not change the extent. An 8-point font at 96 pixels per inch (p = 11)
// measures 6 pixels a character and 13 pixels high.
//
// Usage:
//   TRecordingCanvas canvas;
//   graph.DrawXAxis();                       // any drawing code on the canvas
//   canvas.Descriptions()  -> {"MoveTo 50,340", "LineTo 50,340 450,340", ...}
//   canvas.CallsOf(TCanvasOp::TextOut)[0].Font.Color
//   canvas.ClearCalls();

#include <string>
#include <vector>

#include "engineering/canvas.h"

namespace corvane {

enum class TCanvasOp : std::uint8_t {
  MoveTo,
  LineTo,
  Rectangle,
  Ellipse,
  Polygon,
  Chord,
  Polyline,
  PolyBezier,
  ClosedPolyBezier,
  StretchDraw,
  FillRect,
  GradientFillVertical,
  TextOut,
  SetClipRect,
  ClearClipRect,
};

const char* CanvasOpName(TCanvasOp op);

struct TCanvasCall {
  TCanvasOp Op = TCanvasOp::MoveTo;
  // MoveTo: the target. LineTo: the pen position, then the target.
  // Rectangle, Ellipse, FillRect, SetClipRect: top-left, bottom-right corner.
  // Chord: the two corners, then the two radial points. TextOut: the anchor.
  // Polygon, Polyline, PolyBezier, ClosedPolyBezier: the points.
  // StretchDraw: the rectangle's two corners, and the picture in Picture.
  std::vector<TPoint> Points;
  std::string Text;
  TPen Pen;
  TBrush Brush;
  TFont Font;
  std::optional<TRect> Clip;
  TCanvasPicture Picture;
  // GradientFillVertical: the top and the bottom colour.
  std::vector<TColor> Colors;

  // "Op x,y x,y ..." followed by the text in quotes for TextOut, and by
  // "slot S change C" for StretchDraw.
  std::string Describe() const;
};

class TRecordingCanvas : public ICanvas {
 public:
  static int CharWidth(const TFont& font);
  static int CellHeight(const TFont& font);

  const std::vector<TCanvasCall>& Calls() const { return calls_; }
  std::vector<TCanvasCall> CallsOf(TCanvasOp op) const;
  std::vector<std::string> Descriptions() const;
  void ClearCalls() { calls_.clear(); }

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
  void Record(TCanvasOp op, std::vector<TPoint> points, std::string text = {});

  std::vector<TCanvasCall> calls_;
};

}  // namespace corvane
