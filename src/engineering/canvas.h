#pragma once

// The one drawing surface of the program. Every drawing routine (graph plotter,
// pump graph, network drawing, symbols) draws through ICanvas; the screen, a
// picture, PDF and print get a QPainter back end, tests a recording one.
//
// Conventions, which every back end keeps:
// - Integer pixel coordinates, y growing downwards.
// - Rectangle, Ellipse, FillRect, Chord and the clip rectangle cover the pixels
//   from (Left, Top) up to but excluding Right and Bottom; reversed corners are
//   put in order first.
// - LineTo draws from the pen position up to but excluding its end point, then
//   moves the pen there; Polyline draws through its points excluding the last
//   one and leaves the pen position alone.
// - Pen width 0 and 1 both draw 1-pixel lines.
// - TextOut anchors the text at the top-left corner of its text cell and turns
//   it about that corner by the font's escapement (tenths of a degree,
//   anticlockwise). With a brush that is not clear, the text cell is first
//   filled with the brush colour. TextExtent ignores the escapement.
// - Colours are TColor values ($00BBGGRR); a back end converts them only when
//   it draws.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engineering/constants.h"

namespace corvane {

struct TPicture;

struct TPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  friend bool operator==(const TRect&, const TRect&) = default;
};

// The rectangle with its corners put in order (Left <= Right, Top <= Bottom).
TRect NormalizedRect(const TRect& rect);

enum class TPenStyle : std::uint8_t { Solid, Dash, Dot, DashDot, DashDotDot, Clear };

// How a pen or a fill combines with what is already drawn (binary raster
// operations; Copy is ordinary drawing, Xor and NotXor draw rubber bands).
enum class TPenMode : std::uint8_t {
  Black,
  White,
  Nop,
  Not,
  Copy,
  NotCopy,
  MergePenNot,
  MaskPenNot,
  MergeNotPen,
  MaskNotPen,
  Merge,
  NotMerge,
  Mask,
  NotMask,
  Xor,
  NotXor,
};

enum class TBrushStyle : std::uint8_t { Solid, Clear, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross };

struct TFontStyles {
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  friend bool operator==(const TFontStyles&, const TFontStyles&) = default;
};

struct TPen {
  TColor Color = 0x000000;
  int Width = 1;
  TPenStyle Style = TPenStyle::Solid;
  TPenMode Mode = TPenMode::Copy;
  friend bool operator==(const TPen&, const TPen&) = default;
};

struct TBrush {
  TColor Color = 0xFFFFFF;
  TBrushStyle Style = TBrushStyle::Solid;
  friend bool operator==(const TBrush&, const TBrush&) = default;
};

struct TFont {
  std::string Name = "Arial";
  int Size = 8;  // points
  TFontStyles Style;
  TColor Color = 0x000000;
  int Escapement = 0;  // tenths of a degree, anticlockwise
  int PixelsPerInch = 96;
  friend bool operator==(const TFont&, const TFont&) = default;
};

// System colours: the high byte $FF over the platform colour's index. The
// model never holds them; a back end resolves them to the platform's palette
// when it draws.
inline constexpr TColor SystemColorActiveCaption = 0xFF000002;
inline constexpr TColor SystemColorWindow = 0xFF000005;
inline constexpr TColor SystemColorWindowText = 0xFF000008;
inline constexpr TColor SystemColorHighlight = 0xFF00000D;
inline constexpr TColor SystemColorHighlightText = 0xFF00000E;
inline constexpr TColor SystemColorButtonFace = 0xFF00000F;
inline constexpr TColor SystemColorButtonText = 0xFF000012;

constexpr bool IsSystemColor(TColor color) { return (color & 0xFF000000u) == 0xFF000000u; }

// The tallest character a canvas draws, in pixels: taller than any page or
// screen the program draws on.
inline constexpr int kLargestFontPixelSize = 32767;
// The font's character height in pixels: Size x PixelsPerInch / 72, rounded
// to the nearest pixel (halves upwards); never below 1 nor above
// kLargestFontPixelSize, whatever the size.
int FontPixelSize(const TFont& font);

// A picture to be stretched into a rectangle: its bytes, and the key under
// which a back end may keep its decoded form (the background image's slot and
// the change number of the picture; Change 0 means "do not keep it").
struct TCanvasPicture {
  const TPicture* Picture = nullptr;
  int Slot = 0;
  std::uint64_t Change = 0;
};

class ICanvas {
 public:
  virtual ~ICanvas() = default;

  // The current drawing state; each operation uses it as it stands at the call.
  TPen Pen;
  TBrush Brush;
  TFont Font;

  TPoint PenPos() const { return penPos_; }
  void MoveTo(int x, int y);
  void LineTo(int x, int y);

  // Outlined with the pen, filled with the brush.
  void Rectangle(int x1, int y1, int x2, int y2);
  void Rectangle(const TRect& rect) { Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom); }
  void Ellipse(int x1, int y1, int x2, int y2);
  void Polygon(std::span<const TPoint> points);
  // The chord of the ellipse inscribed in (x1, y1)-(x2, y2), cut by the line
  // between the points where the radials through (x3, y3) and (x4, y4) meet
  // it; the arc runs anticlockwise from the first to the second.
  void Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);

  // With the pen only.
  void Polyline(std::span<const TPoint> points);
  // Cubic Bezier segments: the start point, then three points per segment.
  void PolyBezier(std::span<const TPoint> points);
  // The same segments closed into one shape (the last point joined to the
  // first), outlined with the pen and filled with the brush.
  void ClosedPolyBezier(std::span<const TPoint> points);

  // With the brush only.
  void FillRect(const TRect& rect);
  // A vertical two-colour gradient from TopColor at the top edge to
  // BottomColor at the bottom edge, over the whole rectangle; the brush is
  // not used.
  void GradientFillVertical(const TRect& rect, TColor TopColor, TColor BottomColor);

  // The picture scaled to cover (x1, y1) up to x2 - 1 and y2 - 1; pen and
  // brush are not used. A back end draws a framed placeholder over the
  // rectangle when it cannot show the picture.
  void StretchDraw(const TRect& rect, const TCanvasPicture& picture);

  void TextOut(int x, int y, const std::string& text);
  TSize TextExtent(const std::string& text) { return DoTextExtent(text); }
  int TextWidth(const std::string& text) { return TextExtent(text).cx; }
  int TextHeight(const std::string& text) { return TextExtent(text).cy; }

  // Drawing is limited to the rectangle until the clip is cleared.
  void SetClipRect(const TRect& rect);
  void ClearClipRect();
  const std::optional<TRect>& ClipRect() const { return clipRect_; }

 protected:
  virtual void DoMoveTo(TPoint to) = 0;
  virtual void DoLineTo(TPoint from, TPoint to) = 0;
  virtual void DoRectangle(const TRect& rect) = 0;
  virtual void DoEllipse(const TRect& rect) = 0;
  virtual void DoPolygon(std::span<const TPoint> points) = 0;
  virtual void DoChord(const TRect& rect, TPoint start, TPoint end) = 0;
  virtual void DoPolyline(std::span<const TPoint> points) = 0;
  virtual void DoPolyBezier(std::span<const TPoint> points) = 0;
  virtual void DoClosedPolyBezier(std::span<const TPoint> points) = 0;
  virtual void DoFillRect(const TRect& rect) = 0;
  virtual void DoStretchDraw(const TRect& rect, const TCanvasPicture& picture) = 0;
  virtual void DoGradientFillVertical(const TRect& rect, TColor TopColor, TColor BottomColor) = 0;
  virtual void DoTextOut(int x, int y, const std::string& text) = 0;
  virtual TSize DoTextExtent(const std::string& text) = 0;
  virtual void DoSetClipRect(const TRect& rect) = 0;
  virtual void DoClearClipRect() = 0;

 private:
  TPoint penPos_;
  std::optional<TRect> clipRect_;
};

}  // namespace corvane
