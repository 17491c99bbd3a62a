#pragma once

// Selection geometry on the 2:1 isometric drawing grid.

#include <cstdint>

namespace corvane {

// The corners of a selection dragged from (StartX, StartY) to (EndX, EndY):
// the parallelogram with the drag's ends as opposite corners and sides along
// the two grid directions (two units across for one down, and for one up).
// With L = (EndX - StartX) / 2 + (EndY - StartY): corner 1 the start, corner 2
// (EndX - Round(L), EndY - Round(L / 2)), corner 3 the end, corner 4
// (StartX + Round(L), StartY + Round(L / 2)); Round takes halves to the even
// neighbour, evaluated exactly.
void GetIsometricSelectionCorners(std::int32_t StartX, std::int32_t StartY, std::int32_t EndX, std::int32_t EndY,
                                  std::int32_t& X1, std::int32_t& Y1, std::int32_t& X2, std::int32_t& Y2,
                                  std::int32_t& X3, std::int32_t& Y3, std::int32_t& X4, std::int32_t& Y4);

// Left and Right: the smaller and larger x of corners 1 and 3; Top and Bottom:
// the smaller and larger y of corners 2 and 4.
void GetIsometricSelectionBounds(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2, std::int32_t X3,
                                 std::int32_t Y3, std::int32_t X4, std::int32_t Y4, std::int32_t& Left,
                                 std::int32_t& Top, std::int32_t& Right, std::int32_t& Bottom);

}  // namespace corvane
