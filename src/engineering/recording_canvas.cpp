/*
 * Keeps a list of drawing calls instead of painting. The drawing methods reduce a call to an
 * operation and its points, and Record appends that to calls_ together with the pen, brush, font
 * and clip rectangle of that moment. CallsOf and Descriptions read the list back in the order of
 * the calls. Text is measured by integer arithmetic on the character count and the font's pixel
 * size.
 */
#include "recording_canvas.h"

#include <utility>

namespace corvane {
namespace {

// Characters of a UTF-8 text: every byte that does not continue a sequence.
int CanvasCharacterCount(const std::string& text) {
  int count = 0;
  for (const unsigned char c : text) {
    // "é" is the bytes C3 A9: C3 is counted, while A9 masks to 80 and is not, so it adds one
    // character.
    if ((c & 0xC0) != 0x80) ++count;
  }
  return count;
}

std::vector<TPoint> Corners(const TRect& rect) {
  return {TPoint{rect.Left, rect.Top}, TPoint{rect.Right, rect.Bottom}};
}

}  // namespace

const char* CanvasOpName(TCanvasOp op) {
  switch (op) {
    case TCanvasOp::MoveTo:
      return "MoveTo";
    case TCanvasOp::LineTo:
      return "LineTo";
    case TCanvasOp::Rectangle:
      return "Rectangle";
    case TCanvasOp::Ellipse:
      return "Ellipse";
    case TCanvasOp::Polygon:
      return "Polygon";
    case TCanvasOp::Chord:
      return "Chord";
    case TCanvasOp::Polyline:
      return "Polyline";
    case TCanvasOp::PolyBezier:
      return "PolyBezier";
    case TCanvasOp::ClosedPolyBezier:
      return "ClosedPolyBezier";
    case TCanvasOp::FillRect:
      return "FillRect";
    case TCanvasOp::StretchDraw:
      return "StretchDraw";
    case TCanvasOp::GradientFillVertical:
      return "GradientFillVertical";
    case TCanvasOp::TextOut:
      return "TextOut";
    case TCanvasOp::SetClipRect:
      return "SetClipRect";
    case TCanvasOp::ClearClipRect:
      return "ClearClipRect";
  }
  // Reached for a value outside the named ones; as the switch has no default, a compiler can warn
  // about an operation added without a name.
  return "?";
}

// A line from 1,2 to 3,4 gives LineTo 1,2 3,4. Pen, brush, font, clip rectangle and gradient
// colours are left out, so calls that differ in those alone read the same.
std::string TCanvasCall::Describe() const {
  std::string text = CanvasOpName(Op);
  for (const TPoint& p : Points) text += " " + std::to_string(p.X) + "," + std::to_string(p.Y);
  if (Op == TCanvasOp::TextOut) text += " \"" + Text + "\"";
  if (Op == TCanvasOp::StretchDraw) {
    text += " slot " + std::to_string(Picture.Slot) + " change " + std::to_string(Picture.Change);
  }
  return text;
}

// Half the pixel size, rounded up: 13 gives 7.
int TRecordingCanvas::CharWidth(const TFont& font) { return (FontPixelSize(font) + 1) / 2; }

// 115 percent of the pixel size, rounded to the nearest pixel by the added 50: 13 gives 1545 / 100
// = 15.
int TRecordingCanvas::CellHeight(const TFont& font) { return (115 * FontPixelSize(font) + 50) / 100; }

std::vector<TCanvasCall> TRecordingCanvas::CallsOf(TCanvasOp op) const {
  std::vector<TCanvasCall> result;
  for (const TCanvasCall& call : calls_) {
    if (call.Op == op) result.push_back(call);
  }
  return result;
}

std::vector<std::string> TRecordingCanvas::Descriptions() const {
  std::vector<std::string> result;
  result.reserve(calls_.size());
  for (const TCanvasCall& call : calls_) result.push_back(call.Describe());
  return result;
}

void TRecordingCanvas::Record(TCanvasOp op, std::vector<TPoint> points, std::string text) {
  // The values have to follow the field order of TCanvasCall. The last two start out empty;
  // DoStretchDraw and DoGradientFillVertical set Picture and Colors afterwards.
  calls_.push_back(TCanvasCall{op, std::move(points), std::move(text), Pen, Brush, Font, ClipRect(), {}, {}});
}

void TRecordingCanvas::DoMoveTo(TPoint to) { Record(TCanvasOp::MoveTo, {to}); }

// Both ends are stored, so the entry can be read without looking back for the position before it.
void TRecordingCanvas::DoLineTo(TPoint from, TPoint to) { Record(TCanvasOp::LineTo, {from, to}); }

void TRecordingCanvas::DoRectangle(const TRect& rect) { Record(TCanvasOp::Rectangle, Corners(rect)); }

void TRecordingCanvas::DoEllipse(const TRect& rect) { Record(TCanvasOp::Ellipse, Corners(rect)); }

void TRecordingCanvas::DoPolygon(std::span<const TPoint> points) {
  Record(TCanvasOp::Polygon, {points.begin(), points.end()});
}

void TRecordingCanvas::DoChord(const TRect& rect, TPoint start, TPoint end) {
  // Readers of the entry rely on the order: the two corners of the rectangle, then start, then
  // end.
  Record(TCanvasOp::Chord, {TPoint{rect.Left, rect.Top}, TPoint{rect.Right, rect.Bottom}, start, end});
}

void TRecordingCanvas::DoPolyline(std::span<const TPoint> points) {
  Record(TCanvasOp::Polyline, {points.begin(), points.end()});
}

void TRecordingCanvas::DoPolyBezier(std::span<const TPoint> points) {
  Record(TCanvasOp::PolyBezier, {points.begin(), points.end()});
}

void TRecordingCanvas::DoClosedPolyBezier(std::span<const TPoint> points) {
  Record(TCanvasOp::ClosedPolyBezier, {points.begin(), points.end()});
}

void TRecordingCanvas::DoFillRect(const TRect& rect) { Record(TCanvasOp::FillRect, Corners(rect)); }

void TRecordingCanvas::DoStretchDraw(const TRect& rect, const TCanvasPicture& picture) {
  Record(TCanvasOp::StretchDraw, {TPoint{rect.Left, rect.Top}, TPoint{rect.Right, rect.Bottom}});
  // back() is the entry Record has just appended, so this has to follow it directly.
  calls_.back().Picture = picture;
}

void TRecordingCanvas::DoGradientFillVertical(const TRect& rect, TColor TopColor, TColor BottomColor) {
  Record(TCanvasOp::GradientFillVertical, Corners(rect));
  calls_.back().Colors = {TopColor, BottomColor};
}

void TRecordingCanvas::DoTextOut(int x, int y, const std::string& text) {
  Record(TCanvasOp::TextOut, {TPoint{x, y}}, text);
}

TSize TRecordingCanvas::DoTextExtent(const std::string& text) {
  // Measuring adds no entry to the list. At pixel size 13 a text of two characters is 14 wide and
  // 15 high, whatever its letters.
  return TSize{CanvasCharacterCount(text) * CharWidth(Font), CellHeight(Font)};
}

void TRecordingCanvas::DoSetClipRect(const TRect& rect) { Record(TCanvasOp::SetClipRect, Corners(rect)); }

// Has no points, so its description is the bare operation name.
void TRecordingCanvas::DoClearClipRect() { Record(TCanvasOp::ClearClipRect, {}); }

}  // namespace corvane
