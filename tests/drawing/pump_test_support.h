#pragma once

// Drawing a pump symbol on the recording canvas about a fixed centre and
// reading the shapes back relative to that centre.

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/bezier_shapes.h"
#include "drawing/pump_symbols.h"
#include "engineering/recording_canvas.h"

namespace corvane::pump_test {

inline constexpr int kX = 1000;
inline constexpr int kY = 1000;
inline constexpr double kPi = std::numbers::pi;
inline const double kIsoX = kPi / 4;
inline const double kIsoY = std::atan(0.5);

// Pump colour set 0: outline black, first fill red, second fill crimson,
// detail grey.
inline constexpr TColor kBlack = 0x000000;
inline constexpr TColor kRed = 0x0000FF;
inline constexpr TColor kCrimson = 0x3C14DC;
inline constexpr TColor kGrey = 0x808080;

// A description "Op x,y x,y ..." with every point mapped by Map(x, y).
template <typename Map>
std::string MapPoints(const std::string& shape, Map map) {
  std::size_t at = shape.find(' ');
  std::string out = shape.substr(0, at);
  while (at != std::string::npos) {
    const std::size_t next = shape.find(' ', at + 1);
    const std::string point = shape.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
    const std::size_t comma = point.find(',');
    const TPoint mapped = map(std::stoi(point.substr(0, comma)), std::stoi(point.substr(comma + 1)));
    out += ' ' + std::to_string(mapped.X) + ',' + std::to_string(mapped.Y);
    at = next;
  }
  return out;
}

inline std::string MirroredX(const std::string& shape) {
  return MapPoints(shape, [](int x, int y) { return TPoint{-x, y}; });
}
inline std::string NegatedY(const std::string& shape) {
  return MapPoints(shape, [](int x, int y) { return TPoint{x, -y}; });
}
inline std::string Shifted(const std::string& shape, int dx) {
  return MapPoints(shape, [dx](int x, int y) { return TPoint{x + dx, y}; });
}

// The call as "Op x,y x,y ..." with its points relative to (kX, kY).
inline std::string Relative(const TCanvasCall& call) {
  std::ostringstream out;
  out << CanvasOpName(call.Op);
  for (const TPoint& point : call.Points) out << ' ' << point.X - kX << ',' << point.Y - kY;
  return out.str();
}

// Every call but the texts.
inline std::vector<TCanvasCall> ShapeCalls(const TRecordingCanvas& canvas) {
  std::vector<TCanvasCall> shapes;
  for (const TCanvasCall& call : canvas.Calls()) {
    if (call.Op != TCanvasOp::TextOut) shapes.push_back(call);
  }
  return shapes;
}

inline std::vector<std::string> Shapes(const TRecordingCanvas& canvas) {
  std::vector<std::string> shapes;
  for (const TCanvasCall& call : ShapeCalls(canvas)) shapes.push_back(Relative(call));
  return shapes;
}

struct TPumpCall {
  int Image = 1;
  int FromX = kX - 100;  // a pipe running from left to right
  int FromY = kY;
  bool Iso = false;
  double Scale = 1.0;
  int Stages = 1;
  bool Highlight = false;
  TPumpColorSet Colors = PumpColorSets[0];
};

inline TRecordingCanvas DrawPump(const TPumpCall& c) {
  TRecordingCanvas canvas;
  DrawPumpSymbol(canvas, c.FromX, c.FromY, kX, kY, "P1", "Q", c.Colors, c.Highlight, c.Iso ? kIsoX : 0.0,
                 c.Iso ? kIsoY : 0.0, c.Image, c.Scale, c.Stages, 7);
  return canvas;
}

// The closed Bezier shape that FillBezierShapeWithColor makes of the box
// (relative to (kX, kY)) turned by Angle.
inline std::string BezierBox(int x1, int y1, int x2, int y2, double Angle) {
  TRecordingCanvas canvas;
  FillBezierShapeWithColor(canvas, kX + x1, kY + y1, kX + x2, kY + y2, Angle, 0);
  return Relative(canvas.Calls().at(0));
}

inline std::string EllipseBox(int x1, int y1, int x2, int y2) {
  std::ostringstream out;
  out << "Ellipse " << x1 << ',' << y1 << ' ' << x2 << ',' << y2;
  return out.str();
}

}  // namespace corvane::pump_test
