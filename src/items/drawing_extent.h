#pragma once

// The drawing area every node of a system lies on, and what the records may
// hold of the places, offsets and sizes drawn on it. The readers replace a
// value beyond them, so the drawing's sums and products of them stay far
// inside an int.

#include <cstdint>

namespace corvane {

// The drawing area: x 0..kDrawingAreaMaxX, y 0..kDrawingAreaMaxY, ends
// included.
inline constexpr std::int32_t kDrawingAreaMaxX = 25260;
inline constexpr std::int32_t kDrawingAreaMaxY = 13330;

// A place a record holds that is not a node's: where the drawing pass drew a
// symbol, a label or a fitting mark, a free text, a background image's top
// left. On the drawing area or beside it by at most the area's own size (a
// text or an image at an edge runs beyond it).
inline constexpr std::int32_t kSmallestPlaceX = -kDrawingAreaMaxX;
inline constexpr std::int32_t kLargestPlaceX = 2 * kDrawingAreaMaxX;
inline constexpr std::int32_t kSmallestPlaceY = -kDrawingAreaMaxY;
inline constexpr std::int32_t kLargestPlaceY = 2 * kDrawingAreaMaxY;

// An offset from a node (its label, its demand arrows): at most the area's
// width or height either way.
inline constexpr std::int32_t kLargestOffsetX = kDrawingAreaMaxX;
inline constexpr std::int32_t kLargestOffsetY = kDrawingAreaMaxY;

}  // namespace corvane
