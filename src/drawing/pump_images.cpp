/*
 * Draws detailed pump pictures out of filled polygons, discs and ellipses. Each public routine
 * hands its arguments to DrawFramed, which calls back a DrawImage function with a TPumpFrame
 * holding the canvas, centre, size and view. That function picks proportions, has Build functions
 * turn them into points around the unturned centre, places the points on the drawing through the
 * frame, and fills them in paint order, later parts covering earlier ones. Points that position a
 * following part have to be read before placing, since placing changes the array. Point numbers
 * passed to Polygon count from 1, array indexes from 0.
 */
#include "pump_images.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "bezier_shapes.h"
#include "colors.h"
#include "pump_parts.h"
#include "pump_symbols.h"
#include "symbol_projection.h"

namespace corvane {
namespace pump_parts {
namespace {

constexpr TColor kPumpWhite = 0xFFFFFF;
constexpr TColor kPumpBlack = 0x000000;
constexpr TColor kSilver = 0xC0C0C0;

// The lengths u(q) = Trunc(S x q / 100) of a builder's arguments, numbered
// from 1.
template <std::size_t M>
class TLengths {
 public:
  // Each length is cut to whole units on its own, so sums of lengths can be smaller than the
  // length of the summed proportions: with S = 30, two proportions of 25 give 7 + 7 = 14, while 50
  // gives 15. Parts that must meet therefore have to add up the same separate lengths.
  TLengths(int S, const std::array<int, M>& q) {
    for (std::size_t i = 0; i < M; ++i) v_[i + 1] = S * q[i] / 100;
  }
  int operator()(std::size_t i) const { return v_[i]; }

 private:
  // Slot 0 stays zero; the lengths fill slots 1 to M so that q(1) is the first argument.
  std::array<int, M + 1> v_{};
};

// The proportions p_i for the listed i, in that order.
template <std::size_t M>
std::array<int, M> Pick(std::span<const int> p, const std::array<int, M>& numbers) {
  // The order of the list decides what a builder's q(i) means: Pick<4>(p, {9, 10, 11, 12}) makes
  // q(1) the length of proportion 9. A number may be listed twice, as DrawImage3 does with 5.
  std::array<int, M> chosen{};
  for (std::size_t i = 0; i < M; ++i) chosen[i] = P(p, static_cast<std::size_t>(numbers[i]));
  return chosen;
}

// The half of the casing below the centre line; its first and last points lie on Y, so the copy
// mirrored about Y closes the outline. Points 5, 6, 13, 14 and points 8 to 11 each form a
// rectangle as well, which DrawImage3 draws again over the outline, so these positions in the list
// must not move.
TPoints<16> BuildPumpSplitCaseHalfPoints(int S, int X, int Y, const std::array<int, 13>& raw) {
  const TLengths<13> q(S, raw);
  return {{{X + q(4), Y},
           {X + q(4), Y + q(3) - q(10) - q(11)},
           {X + q(4) - q(10), Y + q(3) - q(10)},
           {X + q(4) - q(10) - q(11), Y + q(3)},
           {X + q(4) - q(9) - q(13), Y + q(3)},
           {X + q(4) - q(9) - 2 * q(13), Y + q(3)},
           {X - q(4) + q(12) + q(13), Y + q(3)},
           {X - q(4) + q(13), Y + q(6)},
           {X - q(4) - 2, Y + q(6)},
           {X - q(4) - 2, Y + q(6) - q(9)},
           {X - q(4) + q(13), Y + q(6) - q(9)},
           {X - q(4) + q(11) + q(13), Y + q(3) - q(9)},
           {X + q(4) - q(9) - 2 * q(13), Y + q(3) - q(9)},
           {X + q(4) - q(9) - q(13), Y + q(3) - q(9)},
           {X + q(4) - q(9) + q(10) - q(13), Y + q(3) - q(9) - q(10)},
           {X + q(4) - q(9) + q(10) - q(13), Y}}};
}

TPoints<4> BuildPumpShaftPoints(int S, int X, int Y, const std::array<int, 2>& raw) {
  const TLengths<2> q(S, raw);
  // The whole shaft is shifted left by 4 percent of the size, rounded rather than cut: 2 units for
  // S = 50.
  const int r4 = RoundOrFault(S * 4 / 100.0);
  return {{{X + q(2) - r4, Y + q(1)}, {X - q(2) - r4, Y + q(1)}, {X - q(2) - r4, Y - q(1)}, {X + q(2) - r4, Y - q(1)}}};
}

TPoints<8> BuildPumpEndCoverPoints(int S, int X, int Y, const std::array<int, 8>& raw) {
  const TLengths<8> q(S, raw);
  // x0 is the inner edge and x1 the outer one. The outer edge steps back by q(7) between its two
  // end pieces through slopes of 45 degrees, and the outline is symmetric about Y.
  const int x0 = X - q(4);
  const int x1 = X - q(4) - q(5);
  return {{{x0, Y + q(6)},
           {x1, Y + q(6)},
           {x1, Y + q(6) - q(8)},
           {x1 + q(7), Y + q(6) - q(7) - q(8)},
           {x1 + q(7), Y - q(6) + q(7) + q(8)},
           {x1, Y - q(6) + q(8)},
           {x1, Y - q(6)},
           {x0, Y - q(6)}}};
}

// One half of the impeller, below the centre line; DrawImage3 mirrors it for the other. Points 1,
// 2, 7 and 8 are the corners of the band of height q(7) across its full width, drawn a second time
// on top of the outline.
TPoints<12> BuildPumpImpellerHalfPoints(int S, int X, int Y, const std::array<int, 7>& raw) {
  const TLengths<7> q(S, raw);
  const int y0 = Y + q(1);
  const int y1 = Y + q(1) - q(4);
  const int y2 = y1 - q(7);
  return {{{X + q(2) - q(3) - q(7), y2},
           {X + q(2) - q(3) - q(7), y1},
           {X + q(2) - q(3) - 2 * q(7), y1},
           {X + q(2) - q(3) - q(5) - 2 * q(7), y0},
           {X - q(5) - 2 * q(7), y0},
           {X - 2 * q(5) - 2 * q(7), y1},
           {X - 2 * q(5) - 3 * q(7), y1},
           {X - 2 * q(5) - 3 * q(7), y2},
           {X - 2 * q(5) - 2 * q(7), y2},
           {X - 2 * q(5) + q(6) - 2 * q(7), y2 - q(6)},
           {X + q(2) - q(3) - q(6) - 2 * q(7), y2 - q(6)},
           {X + q(2) - q(3) - 2 * q(7), y2}}};
}

TPoints<12> BuildPumpBlockAndFlangesPoints(int S, int X, int Y, const std::array<int, 4>& raw) {
  const TLengths<4> q(S, raw);
  const int l = X - q(1);
  // The right edge lies one unit further out than the left one. Points 1 to 4 are the block, 5 to
  // 8 the left flange and 9 to 12 the right flange, three separate rectangles rather than one
  // outline.
  const int r = X + q(1) + 1;
  return {{{l, Y - q(2)},
           {r, Y - q(2)},
           {r, Y + q(2)},
           {l, Y + q(2)},
           {l, Y - q(4)},
           {l - q(3), Y - q(4)},
           {l - q(3), Y + q(4)},
           {l, Y + q(4)},
           {r, Y - q(4)},
           {r + q(3), Y - q(4)},
           {r + q(3), Y + q(4)},
           {r, Y + q(4)}}};
}

// The bowl widens upwards in two slopes on each side. The first and last points are the ends of
// its top edge, which DrawImage4 paints over in the fill colour, so they must stay first and last.
TPoints<8> BuildPumpLowerBowlPoints(int S, int X, int Y, const std::array<int, 5>& raw) {
  const TLengths<5> q(S, raw);
  const int y = Y + q(2) + q(3);
  return {{{X - q(1) - q(4) - q(5), Y + q(3)},
           {X - q(1) - q(4) - q(5), y},
           {X - q(1) - q(5), y + q(5)},
           {X - q(1), y + q(4) + q(5)},
           {X + q(1) + 1, y + q(4) + q(5)},
           {X + q(1) + q(5) + 1, y + q(5)},
           {X + q(1) + q(4) + q(5) + 1, y},
           {X + q(1) + q(4) + q(5) + 1, Y + q(3)}}};
}

// A box around (X, Y - q(1)) whose corners are each cut by two slopes, giving twelve points. The
// right and bottom edges take one extra unit. DrawImage4 puts the bolts and the eye about the same
// centre, since q(1) comes from proportion 3 there too.
TPoints<12> BuildPumpUpperBodyPoints(int S, int X, int Y, const std::array<int, 7>& raw) {
  const TLengths<7> q(S, raw);
  const int top = Y - q(1) - q(2);
  const int bottom = Y - q(1) + q(2) + 1;
  const int l = X - q(2);
  const int r = X + q(2) + 1;
  return {{{l - q(6) - q(7), top},
           {l - q(7), top - q(7)},
           {l, top - q(6) - q(7)},
           {r, top - q(6) - q(7)},
           {r + q(7), top - q(7)},
           {r + q(6) + q(7), top},
           {r + q(6) + q(7), bottom},
           {r + q(7), bottom + q(7)},
           {r, bottom + q(6) + q(7)},
           {l, bottom + q(6) + q(7)},
           {l - q(7), bottom + q(7)},
           {l - q(6) - q(7), bottom}}};
}

// Three rectangles: points 1 to 4 are the whole frame, 5 to 8 a strip one thickness q(5) below its
// top edge, and 9 to 12 the matching strip above its bottom edge.
TPoints<12> BuildPumpFramePoints(int S, int X, int Y, const std::array<int, 5>& raw) {
  const TLengths<5> q(S, raw);
  const int l = X - q(1) - q(3);
  const int r = X + q(1) + q(3);
  return {{{l, Y - q(2)},
           {r, Y - q(2)},
           {r, Y + q(2)},
           {l, Y + q(2)},
           {l, Y - q(2) + q(5)},
           {r, Y - q(2) + q(5)},
           {r, Y - q(2) + 2 * q(5)},
           {l, Y - q(2) + 2 * q(5)},
           {l, Y + q(2) - q(5)},
           {r, Y + q(2) - q(5)},
           {r, Y + q(2) - 2 * q(5)},
           {l, Y + q(2) - 2 * q(5)}}};
}

TPoints<4> Box(int left, int top, int right, int bottom) {
  return {{{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
}

TPoints<4> BuildPumpCentreBlockPoints(int S, int X, int Y, const std::array<int, 4>& raw) {
  const TLengths<4> q(S, raw);
  return Box(X - q(3), Y - q(4), X + q(3), Y + q(4));
}

TPoints<4> BuildPumpLeftBlockPoints(int S, int X, int Y, const std::array<int, 4>& raw) {
  const TLengths<4> q(S, raw);
  // The inner edge lies one unit inside the frame's edge at X - q(1) - q(3), so that no gap shows
  // between them; the right block does the same on its side. This holds while DrawImage5 passes
  // proportions 3, 4, 1, 2 first to the frame and to the blocks.
  return Box(X - q(1) - 2 * q(3) + 1, Y - q(4), X - q(1) - q(3) + 1, Y + q(4));
}

TPoints<4> BuildPumpRightBlockPoints(int S, int X, int Y, const std::array<int, 4>& raw) {
  const TLengths<4> q(S, raw);
  return Box(X + q(1) + q(3) - 1, Y - q(4), X + q(1) + 2 * q(3) - 1, Y + q(4));
}

// The branch and its flange, running outwards on the side Side (-1 left,
// 1 right).
TPoints<8> BuildBranchPoints(int S, int X, int Y, const std::array<int, 6>& raw, int Side) {
  const TLengths<6> q(S, raw);
  // The distance to the outer edge of the side block, as DrawImage5 passes proportions 3 and 1
  // here. The branch begins one unit further in, exactly on the block's edge, and the flange one
  // unit before the branch ends.
  const int base = q(1) + 2 * q(2);
  // Side mirrors every x about X, so the left branch lists its points in the same order as the
  // right one and both can be drawn with the same point numbers.
  const auto x = [X, Side](int offset) { return X + Side * offset; };
  return {{{x(base - 1), Y - q(4)},
           {x(base + q(3)), Y - q(4)},
           {x(base + q(3)), Y + q(4)},
           {x(base - 1), Y + q(4)},
           {x(base + q(3) - 1), Y - q(6)},
           {x(base + q(3) + q(5)), Y - q(6)},
           {x(base + q(3) + q(5)), Y + q(6)},
           {x(base + q(3) - 1), Y + q(6)}}};
}

TPoints<8> BuildPumpLeftBranchPoints(int S, int X, int Y, const std::array<int, 6>& raw) {
  return BuildBranchPoints(S, X, Y, raw, -1);
}

TPoints<8> BuildPumpRightBranchPoints(int S, int X, int Y, const std::array<int, 6>& raw) {
  return BuildBranchPoints(S, X, Y, raw, 1);
}

TPoints<12> BuildPumpMotorBodyPoints(int S, int X, int Y, const std::array<int, 7>& raw) {
  const TLengths<7> q(S, raw);
  // The ribs are at least 2 units wide, so they do not vanish on a small symbol: S = 20 and a
  // proportion of 5 would give 1.
  const int g = q(3) < 2 ? 2 : q(3);
  // The sum repeats the heights of the parts below, so the body stands on the lower cap's plate.
  // The upper cap counts up from the same lengths and starts where the body ends; changing one of
  // the three means changing the others.
  const int bottom = Y - q(4) - q(5) - q(7);
  const int top = bottom - q(1);
  return {{{X - q(2), bottom},
           {X - q(2), top},
           {X + q(2), top},
           {X + q(2), bottom},
           {X + g - q(6), bottom},
           {X + g - q(6), top},
           {X + 2 * g - q(6), top},
           {X + 2 * g - q(6), bottom},
           {X - g + q(6), bottom},
           {X - g + q(6), top},
           {X - 2 * g + q(6), top},
           {X - 2 * g + q(6), bottom}}};
}

TPoints<8> BuildPumpLowerCapPoints(int S, int X, int Y, const std::array<int, 4>& raw) {
  const TLengths<4> q(S, raw);
  // Points 1 to 4 are the plate, which reaches one unit up into the motor body. Points 5 to 8 are
  // the neck narrowing down to Y - q(1), the top of the bow tie's rectangle; it starts one unit
  // inside the plate.
  const int y = Y - q(1) - q(2);
  return {{{X - q(3), y - q(4) - 1},
           {X + q(3), y - q(4) - 1},
           {X + q(3), y},
           {X - q(3), y},
           {X + q(2) - q(3), y - 1},
           {X - q(2) + q(3), y - 1},
           {X - 2 * q(2) + q(3), Y - q(1)},
           {X + 2 * q(2) - q(3), Y - q(1)}}};
}

TPoints<8> BuildPumpUpperCapPoints(int S, int X, int Y, const std::array<int, 5>& raw) {
  const TLengths<5> q(S, raw);
  // Points 1 to 4 are the plate on top of the motor body, 5 to 8 the narrower block above it. The
  // block starts 2 units inside the plate, which DrawImage6 paints afterwards to cover the
  // overlap.
  const int y = Y - q(1) - q(2) - q(3);
  return {{{X - q(4), y - q(5)},
           {X + q(4), y - q(5)},
           {X + q(4), y - 2 * q(5)},
           {X - q(4), y - 2 * q(5)},
           {X + q(3) - q(4), y - 2 * q(5) + 2},
           {X - q(3) + q(4), y - 2 * q(5) + 2},
           {X - q(3) + q(4), y - q(3) - 2 * q(5)},
           {X + q(3) - q(4), y - q(3) - 2 * q(5)}}};
}

TPoints<8> BuildPumpBowTiePoints(int S, int X, int Y, const std::array<int, 2>& raw) {
  const TLengths<2> q(S, raw);
  // The waist on the centre line is a third of the half-width to each side: q(2) = 20 gives 6.
  // Points 1 to 4 are the full rectangle and 5 and 6 the waist; the repeated p1 only fills the
  // array up to eight points.
  const int t = q(2) / 3;
  const TPoint p1{X - q(2), Y - q(1)};
  return {{p1, {X + q(2), Y - q(1)}, {X + q(2), Y + q(1)}, {X - q(2), Y + q(1)}, {X - t, Y}, {X + t, Y}, p1, p1}};
}

TPoints<8> BuildPumpCasingCorePoints(int S, int X, int Y, const std::array<int, 4>& raw) {
  const TLengths<4> q(S, raw);
  // Both rectangles, 1 to 4 and 5 to 8, share these edges and differ only in height. The left edge
  // lies two lengths from X, so they need not be centred on it.
  const int l = X - 2 * q(1);
  const int r = l + q(2);
  return {{{l, Y - q(3)},
           {r, Y - q(3)},
           {r, Y + q(3)},
           {l, Y + q(3)},
           {l, Y - q(4)},
           {r, Y - q(4)},
           {r, Y + q(4)},
           {l, Y + q(4)}}};
}

TPoints<4> BuildPumpCasingBandPoints(int S, int X, int Y, const std::array<int, 4>& raw) {
  const TLengths<4> q(S, raw);
  // Cut to whole units, so the band is always an even number of units wide: a q(4) of 5 gives 4.
  const int h4 = q(4) / 2;
  return {{{X + h4, Y - q(3)}, {X - h4, Y - q(3)}, {X - h4, Y + q(3)}, {X + h4, Y + q(3)}}};
}

TPoints<8> BuildPumpInletPoints(int S, int X, int Y, const std::array<int, 4>& raw) {
  const TLengths<4> q(S, raw);
  // The end plate is 2 percent of the size, which is 0 for sizes below 50. Point 1 lies at the
  // narrow right end of the cone, and DrawImage7 takes its x as the start of the first stage.
  const int u2 = S * 2 / 100;
  const int h = q(1) + q(2);
  return {{{X + q(3) + q(4), Y + q(1)},
           {X + q(4), Y + h},
           {X + q(4), Y - h},
           {X + q(3) + q(4), Y - q(1)},
           {X, Y + h},
           {X, Y - h},
           {X - u2, Y - h},
           {X - u2, Y + h}}};
}

// The chained builders of images 7 and 8: c is the absolute x where the part
// starts, used as passed.
TPoints<12> BuildPumpStagePoints(int S, int Y, int c, const std::array<int, 5>& raw) {
  const TLengths<5> l(S, raw);
  // The numbering starts at 2 in the builders that take c or y as passed: q(2) is the first entry
  // of raw, and q(1) would read the empty slot 0.
  const auto q = [&l](int i) { return l(static_cast<std::size_t>(i - 1)); };
  const int x = c - 1;
  // The x where the next stage starts. That stage begins one unit before it, so neighbours
  // overlap: with c = 100 and lengths 4, 4, 10 and 3 for q(3) to q(6), this is 122 and the next
  // stage's left edge is 121. DrawImage7 reads it from point 10.
  const int end = c + q(3) + q(4) + q(5) + q(6) + 1;
  return {{{x, Y + q(2) + q(3) + q(4)},
           {x, Y - q(2) - q(3) - q(4)},
           {x + q(5), Y - q(2) - q(3) - q(4)},
           {x + q(3) + q(5), Y - q(2) - q(3)},
           {x + q(3) + q(4) + q(5), Y - q(2)},
           {x + q(3) + q(4) + q(5), Y + q(2)},
           {x + q(3) + q(5), Y + q(2) + q(3)},
           {x + q(5), Y + q(2) + q(3) + q(4)},
           {end, Y - q(2) - q(6)},
           {end, Y + q(2) + q(6)},
           {end, Y - q(2) - q(6)},
           {end, Y + q(2) + q(6)}}};
}

TPoints<8> BuildPumpShaftCouplingPoints(int S, int Y, int c, const std::array<int, 4>& raw) {
  const TLengths<4> l(S, raw);
  const auto q = [&l](int i) { return l(static_cast<std::size_t>(i - 1)); };
  // Points 1 to 4 are the shaft, 5 to 8 the coupling disc, whose right face lies on the shaft's
  // end. DrawImage7 moves points 5 and 6 to the right afterwards, so the disc's right face must
  // stay in those two places.
  return {{{c, Y + q(2)},
           {c, Y - q(2)},
           {c + q(3), Y - q(2)},
           {c + q(3), Y + q(2)},
           {c + q(3), Y + q(4)},
           {c + q(3), Y - q(4)},
           {c + q(3) - q(5), Y - q(4)},
           {c + q(3) - q(5), Y + q(4)}}};
}

TPoints<12> BuildPumpStageNozzlePoints(int S, int Y, int c, const std::array<int, 6>& raw) {
  const TLengths<6> l(S, raw);
  const auto q = [&l](int i) { return l(static_cast<std::size_t>(i - 1)); };
  const int x = c + q(2);
  // The flange begins one unit inside the nozzle's end. The doubled first point is the apex on the
  // centre line, from which the neck widens, and the last two points only fill the array.
  const int y = Y + q(3) + q(5) - 1;
  return {{{x, Y},
           {x, Y},
           {x + q(4), Y + q(3)},
           {x + q(4), Y + q(3) + q(5)},
           {x - q(4), Y + q(3) + q(5)},
           {x - q(4), Y + q(3)},
           {x + q(6), y},
           {x + q(6), y + q(7)},
           {x - q(6), y + q(7)},
           {x - q(6), y},
           {x - q(6), y},
           {x - q(6), y}}};
}

TPoints<12> BuildPumpMotorEndPoints(int S, int Y, int c, const std::array<int, 8>& raw) {
  const TLengths<8> l(S, raw);
  const auto q = [&l](int i) { return l(static_cast<std::size_t>(i - 1)); };
  const int h9 = q(9) / 2;
  // x0 is the coupling's right face, x1 and x2 the ends of the motor core, and x3 the start of the
  // end cap. DrawImage7 passes proportion 13 both here and as the coupling's thickness, and
  // proportion 20 both here and as the core's length, which keeps these faces together.
  const int x0 = c + q(2);
  const int x1 = x0 + q(5);
  const int x2 = x1 + q(6);
  const int x3 = x2 + q(9);
  return {{{x0, Y + q(8)},
           {x0, Y - q(8)},
           {x1, Y - q(8)},
           {x1, Y + q(8)},
           {x2, Y + q(8)},
           {x2, Y - q(8)},
           {x3, Y - q(8)},
           {x3 + h9, Y - q(8)},
           {x3 + h9 + q(4), Y + q(3) - q(8)},
           {x3, Y + q(8)},
           {x3 + h9, Y + q(8)},
           {x3 + h9 + q(4), Y - q(3) + q(8)}}};
}

TPoints<4> BuildPumpMotorCorePoints(int S, int Y, int c, const std::array<int, 3>& raw) {
  const TLengths<3> l(S, raw);
  const auto q = [&l](int i) { return l(static_cast<std::size_t>(i - 1)); };
  return {{{c, Y + q(4)}, {c, Y - q(4)}, {c + q(2), Y - q(4)}, {c + q(2), Y + q(4)}}};
}

TPoints<16> BuildPumpMotorFinPoints(int S, int Y, int c, const std::array<int, 3>& raw) {
  const TLengths<3> l(S, raw);
  const auto q = [&l](int i) { return l(static_cast<std::size_t>(i - 1)); };
  const int h3 = q(3) / 2;
  // The fins stick out one unit beyond the core at either end, where the motor's end parts,
  // painted later, cover them.
  const int x0 = c - 1;
  const int x1 = c + q(2) + 1;
  TPoints<16> points{};
  for (int side = 0; side < 2; ++side) {
    const int s = side == 0 ? 1 : -1;
    for (int fin = 0; fin < 2; ++fin) {
      // Two fins on each side of the centre line, with gaps as wide as a fin. With q(3) = 4 they
      // span 2 to 6 and 10 to 14 units from Y, so the middle gap is 4 as well.
      const int y0 = Y + s * (h3 + 2 * fin * q(3));
      const int y1 = y0 + s * q(3);
      // Four points for each fin: the side fills points 1 to 8 or 9 to 16, and the fin chooses the
      // first or the second four of them.
      const auto at = static_cast<std::size_t>(8 * side + 4 * fin);
      points[at] = {x0, y0};
      points[at + 1] = {x1, y0};
      points[at + 2] = {x1, y1};
      points[at + 3] = {x0, y1};
    }
  }
  return points;
}

TPoints<8> BuildPumpPedestalPoints(int S, int X, int Y, const std::array<int, 4>& raw) {
  const TLengths<4> q(S, raw);
  // A column from Y down to Y + q(2) under a wider plate from Y up to Y - q(3). DrawImage9 sets
  // the lantern on that plate, so its start there uses the same proportion 6.
  return {{{X - q(1), Y + q(2)},
           {X - q(1), Y},
           {X - q(4), Y},
           {X - q(4), Y - q(3)},
           {X + q(4), Y - q(3)},
           {X + q(4), Y},
           {X + q(1), Y},
           {X + q(1), Y + q(2)}}};
}

TPoints<12> BuildPumpInlineVolutePoints(int S, int X, int Y, const std::array<int, 16>& raw) {
  const TLengths<16> q(S, raw);
  // The top of the left inlet side; the points after it climb over the upper edge in two slopes.
  // DrawImage9 reads most of these points by number to build the shading, so a change in their
  // order has to be carried over there.
  const int top = Y - q(1) + q(2);
  return {{{X - q(3) + q(4) + q(5), Y + q(7)},
           {X - q(3) + q(4), Y - q(4) + q(7)},
           {X - q(3), Y - q(4) + q(7)},
           {X - q(3), top},
           {X - q(3) + q(4), top + q(5)},
           {X - q(3) + q(4) + q(5), top + q(4) + q(5)},
           {X + q(10) - q(11) - q(12), top + q(4) + q(5)},
           {X + q(10) - q(12), top + q(4) + q(5) - q(12)},
           {X + q(10), Y - q(8) + q(9)},
           {X + q(10), Y + q(8) - q(9)},
           {X + q(10) - 4 * q(12), Y + q(8) - q(9)},
           {X + q(10) - 4 * q(11) - 4 * q(12), Y + q(8) - q(9) + q(12)}}};
}

TPoints<8> BuildPumpInlineFlangePoints(int S, int X, int Y, const std::array<int, 6>& raw) {
  const TLengths<6> q(S, raw);
  // Each flange reaches one unit into the volute. The two edges match the volute's X - q(3) and X
  // + q(10) because DrawImage9 passes proportions 3 and 10 for them in both calls.
  return {{{X - q(3) + 1, Y + q(1)},
           {X - q(2) - q(3), Y + q(1)},
           {X - q(2) - q(3), Y - q(1)},
           {X - q(3) + 1, Y - q(1)},
           {X + q(5) + q(6), Y + q(4)},
           {X + q(6) - 1, Y + q(4)},
           {X + q(6) - 1, Y - q(4)},
           {X + q(5) + q(6), Y - q(4)}}};
}

// The stacked builders of image 9: y is the absolute y where the part
// starts, used as passed.
TPoints<16> BuildPumpLanternPoints(int S, int X, int y, const std::array<int, 6>& raw) {
  const TLengths<6> l(S, raw);
  const auto q = [&l](int i) { return l(static_cast<std::size_t>(i - 1)); };
  // The lantern is 2 x q(3) high, so its middle is y - q(3). Points 1 to 4 are the outer box, 5 to
  // 8 the window inset by q(4), 9 to 12 the shaft seen through the window and 13 to 16 the
  // coupling around the middle.
  const int top = y - 2 * q(3);
  return {{{X - q(2), y},
           {X - q(2), top},
           {X + q(2), top},
           {X + q(2), y},
           {X - q(2) + q(4), y - q(4)},
           {X - q(2) + q(4), top + q(4)},
           {X + q(2) - q(4), top + q(4)},
           {X + q(2) - q(4), y - q(4)},
           {X - q(5), y - q(4)},
           {X - q(5), top + q(4)},
           {X + q(5), top + q(4)},
           {X + q(5), y - q(4)},
           {X - q(6), y - q(3) + q(7)},
           {X - q(6), y - q(3) - q(7)},
           {X + q(6), y - q(3) - q(7)},
           {X + q(6), y - q(3) + q(7)}}};
}

TPoints<12> BuildPumpMotorFramePoints(int S, int X, int y, const std::array<int, 7>& raw) {
  const TLengths<7> l(S, raw);
  const auto q = [&l](int i) { return l(static_cast<std::size_t>(i - 1)); };
  const int h8 = q(8) / 2;
  // The lower edge of the cap. Below it lies the finned part of height q(5), and below that the
  // bottom plate of height q(4), which reaches one unit into the lantern.
  const int y0 = y - q(4) - q(5);
  return {{{X + q(7), y + 1},
           {X - q(7), y + 1},
           {X - q(7), y - q(4)},
           {X + q(7), y - q(4)},
           {X + q(7), y0},
           {X - q(7), y0},
           {X - q(7), y0 - h8},
           {X - q(7), y0 - q(8)},
           {X + q(2) - q(7), y0 - q(3) - q(8)},
           {X + q(7), y0 - h8},
           {X + q(7), y0 - q(8)},
           {X - q(2) + q(7), y0 - q(3) - q(8)}}};
}

TPoints<16> BuildPumpTopFinPoints(int S, int X, int y, const std::array<int, 3>& raw) {
  const TLengths<3> l(S, raw);
  const auto q = [&l](int i) { return l(static_cast<std::size_t>(i - 1)); };
  const int h3 = q(3) / 2;
  // The upright counterpart of BuildPumpMotorFinPoints, with x and y exchanged. The fins overlap
  // the parts below and above by 2 units, and DrawImage9 paints those parts after the fins to give
  // them clean edges.
  const int bottom = y + 2;
  const int top = y - q(2) - 2;
  TPoints<16> points{};
  for (int side = 0; side < 2; ++side) {
    const int s = side == 0 ? 1 : -1;
    for (int fin = 0; fin < 2; ++fin) {
      const int x0 = X + s * (h3 + 2 * fin * q(3));
      const int x1 = x0 + s * q(3);
      const auto at = static_cast<std::size_t>(8 * side + 4 * fin);
      points[at] = {x0, bottom};
      points[at + 1] = {x0, top};
      points[at + 2] = {x1, top};
      points[at + 3] = {x1, bottom};
    }
  }
  return points;
}

// A disc of the plan view: radius Round(S x Percent / 100) at the point
// (X + dx, Y + dy), flipped and turned like a part.
void PlanDisc(const TPumpFrame& f, int dx, int dy, double Percent) {
  // The offset is added before placing, so it turns with the symbol. The disc takes the brush
  // colour as it stands, so the caller has to set it first.
  const TPoint at = f.Placed({f.X + dx, f.Y + dy});
  DrawPumpDisc(f.Canvas, f.S, at.X, at.Y, Percent, f.Canvas.Brush.Color, f.Outline);
}

void DrawImage2(TPumpFrame& f, std::span<const int> p, std::span<const TColor> colors) {
  const TColor A = PartColor(colors, 0), B = PartColor(colors, 1), C = PartColor(colors, 2), D = PartColor(colors, 3);
  const int p1 = P(p, 1);
  const int X = f.X, Y = f.Y, S = f.S;
  // True when the sine of the angle is within 0.05 of 1 or -1, which is about 18 degrees to either
  // side of vertical.
  const bool vertical = std::fabs(std::fabs(std::sin(f.A)) - 1) < 0.05;

  DrawDischargeNozzle(f, p, A);
  DrawCasing(f, p, A, 0.95, vertical);
  DrawEye(f, p, B, 1.0, vertical);

  // The bolt ring; in isometric view a ring of the hub's size in colour D.
  const double divisor = f.Iso ? 1.5 : 1.25;
  // With S = 50 and p1 = 40 the ring's radius is 20 / 1.25 = 16 in plan view and 20 / 1.5, cut to
  // 13, in isometric view.
  const int d = static_cast<int>(std::trunc(S * p1 / 100.0 / divisor));
  // 0.707 is the sine and cosine of 45 degrees, which places the four slanting points of the ring:
  // d = 16 gives 11.
  const int k = RoundOrFault(d * 0.707);
  TPoints<8> ring = {
      {{X + d, Y}, {X + k, Y - k}, {X, Y - d}, {X - k, Y - k}, {X - d, Y}, {X - k, Y + k}, {X, Y + d}, {X + k, Y + k}}};
  f.Mirror(ring, X, Y);
  if (f.Iso) {
    RotatePumpPoints(ring, X, Y, f.A);
    f.Fill(D);
    for (const TPoint& point : ring) DrawPumpEllipse(f.Canvas, point.X, point.Y, S / 100.0, 1.0, 1.0);
  } else {
    f.Turn(ring, X, Y);
    f.Fill(f.Outline);
    for (const TPoint& point : ring) DrawPumpDisc(f.Canvas, S, point.X, point.Y, 1, f.Canvas.Brush.Color, f.Outline);
  }

  f.Fill(C);
  // Stays false in plan view. In isometric view DrawIsoCircle's answer is passed on to the base
  // plate, so the hub has to be drawn before it.
  bool hubCurved = false;
  if (f.Iso) {
    hubCurved = DrawIsoCircle(f, {p1 / 2.0, 1.1 * p1 / 2, -1, true, 0, 0, 1}, vertical, false);
    DrawPumpEllipse(f.Canvas, X, Y, S / 100.0 * p1 / 2, 1.0, 1.0);
  } else {
    DrawPumpEllipse(f.Canvas, X, Y, RoundOrFault(S * p1 / 100.0 / 1.5), 1.0, 1.0);
  }
  DrawBasePlate(f, p, C, hubCurved);
}

// Image 3's end discs in isometric view, at the projected point.
void IsoEndDisc(TPumpFrame& f, TPoint at, double p, double R) {
  const double c = f.FoldedAngle;
  bool curved = c < 0.668;
  // Three ranges: below 0.0768 a plain ellipse with its factor set back to 1, from there to 0.668
  // the curved shape along the pipe, and above that an ellipse with the frame's factor. The factor
  // stays changed in the frame for whatever is drawn after this disc.
  if (c < 0.0768) {
    curved = false;
    f.F = 1.0;
  }
  if (curved) {
    const TIsoCircleRadii r = f.IsoRadii(R);
    FillBezierShapeWithColor(f.Canvas, at.X - r.rx, at.Y - r.ry, at.X + r.rx, at.Y + r.ry + 2, f.A,
                             f.Canvas.Brush.Color);
  } else {
    DrawPumpEllipse(f.Canvas, at.X, at.Y, f.S / 100.0 * p, f.F, 1.0);
  }
}

void DrawImage3(TPumpFrame& f, std::span<const int> p, std::span<const TColor> colors) {
  const TColor A = PartColor(colors, 0), B = PartColor(colors, 1);
  const int S = f.S, X = f.X, Y = f.Y;
  // Thirteen arguments from twelve proportions, as proportion 5 is passed twice; the later ones
  // therefore sit one place higher than their number, q(8) being proportion 7.
  const auto half = Pick<13>(p, {1, 2, 3, 4, 5, 6, 5, 7, 8, 9, 10, 11, 12});
  for (int side = 0; side < 2; ++side) {
    TPoints<16> casing = BuildPumpSplitCaseHalfPoints(S, X, Y, half);
    // Mirrored before placing, while the centre line still runs level through Y; once the points
    // are turned, a mirror about Y would no longer match the pump's axis.
    if (side == 1) MirrorPumpPointsY(casing, Y);
    f.Place(casing);
    f.Fill(A);
    f.Polygon(casing);
    f.Polygon(casing, {5, 6, 13, 14});
    f.Polygon(casing, {8, 9, 10, 11});
  }
  TPoints<8> cover = BuildPumpEndCoverPoints(S, X, Y, Pick<8>(p, {1, 2, 3, 4, 5, 6, 7, 8}));
  f.Place(cover);
  f.Fill(A);
  f.Polygon(cover);
  TPoints<4> shaft = BuildPumpShaftPoints(S, X, Y, Pick<2>(p, {6, 16}));
  f.Place(shaft);
  f.Fill(f.Outline);
  f.Polygon(shaft);
  for (int side = 0; side < 2; ++side) {
    TPoints<12> impeller = BuildPumpImpellerHalfPoints(S, X, Y, Pick<7>(p, {3, 4, 8, 13, 14, 15, 12}));
    if (side == 1) MirrorPumpPointsY(impeller, Y);
    f.Place(impeller);
    f.Fill(B);
    f.Polygon(impeller);
    f.Polygon(impeller, {1, 2, 7, 8});
  }
  const int p1 = P(p, 1), p2 = P(p, 2);
  // The two ends lie u(p4) to either side of a point u(p1) left of the centre: lengths of 30 and 5
  // give offsets of 25 and -35.
  const int discharge = f.U(P(p, 4)) - f.U(p1);
  const int suction = -f.U(P(p, 4)) - f.U(p1);
  const TPoint ends[2] = {f.Placed({X + discharge, Y}), f.Placed({X + suction, Y})};
  const double percents[2] = {double(p1), double(p2)};
  const double sizes[2] = {1.1 * p1, double(p2)};
  const TColor fills[2] = {kSilver, f.Outline};
  // Both ends get the silver disc first and the disc in the outline colour in the second pass, so
  // the second one lies on top at each end.
  for (int ring = 0; ring < 2; ++ring) {
    f.Fill(fills[ring]);
    for (const TPoint& at : ends) {
      if (f.Iso) {
        IsoEndDisc(f, at, percents[ring], sizes[ring]);
      } else {
        DrawPumpDisc(f.Canvas, S, at.X, at.Y, percents[ring], f.Canvas.Brush.Color, f.Outline);
      }
    }
  }
}

void DrawImage4(TPumpFrame& f, std::span<const int> p, std::span<const TColor> colors) {
  const TColor A = PartColor(colors, 0), B = PartColor(colors, 1), C = PartColor(colors, 2), D = PartColor(colors, 3);
  const TColor G = BlendColor(BlendColor(kPumpBlack, C, 30), D, 30);
  const int S = f.S, X = f.X, Y = f.Y;

  TPoints<12> block = BuildPumpBlockAndFlangesPoints(S, X, Y, Pick<4>(p, {9, 10, 11, 12}));
  f.Place(block);
  f.Fill(A);
  f.Polygon(block, {1, 2, 3, 4});
  f.Polygon(block, {5, 6, 7, 8});
  f.Polygon(block, {9, 10, 11, 12});

  TPoints<8> bowl = BuildPumpLowerBowlPoints(S, X, Y, Pick<5>(p, {13, 14, 15, 1, 2}));
  f.Place(bowl);
  f.Fill(B);
  f.Polygon(bowl);
  // Draws the bowl's top edge again in the fill colour, which hides the outline there and leaves
  // the bowl open upwards. It needs the placed points, and the outline colour is put back for the
  // parts that follow.
  f.Canvas.Pen.Color = f.Canvas.Brush.Color;
  f.Canvas.MoveTo(bowl[0].X, bowl[0].Y);
  f.Canvas.LineTo(bowl[7].X, bowl[7].Y);
  f.Canvas.Pen.Color = f.Outline;

  TPoints<12> body = BuildPumpUpperBodyPoints(S, X, Y, Pick<7>(p, {3, 4, 6, 7, 8, 1, 2}));
  f.Place(body);
  f.Fill(C);
  f.Polygon(body);

  const int u3 = f.U(P(p, 3)), u5 = f.U(P(p, 5));
  const int p6 = P(p, 6), p7 = P(p, 7), p8 = P(p, 8);
  // The order matches boltX and boltY below: the two bolts above the eye are white and the two
  // below it have the block's colour.
  const TColor boltFills[4] = {PumpFillColor(kPumpWhite, f.Outline), PumpFillColor(kPumpWhite, f.Outline),
                               PumpFillColor(A, f.Outline), PumpFillColor(A, f.Outline)};
  const int boltX[4] = {-u5, u5, -u5, u5};
  const int boltY[4] = {-u3 - u5, -u3 - u5, -u3 + u5, -u3 + u5};
  if (!f.Iso) {
    for (int i = 0; i < 4; ++i) {
      f.Canvas.Brush.Color = boltFills[i];
      f.Canvas.Brush.Style = TBrushStyle::Solid;
      PlanDisc(f, 1 + boltX[i], 1 + boltY[i], p6);
    }
    f.Fill(G);
    // The larger-numbered proportion 8 is drawn before 7, so the disc in the outline colour lies
    // over the one in G.
    PlanDisc(f, 1, 1 - u3, p8);
    f.Fill(f.Outline);
    PlanDisc(f, 1, 1 - u3, p7);
    return;
  }
  // Isometric view: the discs stand about the points without the plan
  // view's one-unit shift. Plain on a nearly level pipe or a steep one; on a
  // vertical pipe the bolts are turned upright and the eye by pi plus the
  // slope; otherwise along the pipe.
  const double c = f.FoldedAngle;
  const bool vertical = X == f.FromX;
  // A vertical pipe takes the curved shapes whatever its folded angle, unless that angle is below
  // 0.0768, where the test that follows wins.
  bool curved = c < 0.668 || vertical;
  if (c < 0.0768) {
    curved = false;
    f.F = 1.0;
  }
  const int r1 = f.R(1);
  const int r2 = f.R(2);
  for (int i = 0; i < 4; ++i) {
    f.Canvas.Brush.Color = boltFills[i];
    f.Canvas.Brush.Style = TBrushStyle::Solid;
    const TPoint at = f.Placed({X + boltX[i], Y + boltY[i]});
    if (!curved) {
      DrawPumpEllipse(f.Canvas, at.X, at.Y, S / 100.0 * p6, f.F, 1.0);
      continue;
    }
    // On a vertical pipe the two radii change places, to go with the quarter turn given to the
    // shape below.
    const int rx = vertical ? r2 : r1;
    const int ry = vertical ? r1 : r2;
    FillBezierShapeWithColor(f.Canvas, at.X - rx - 1, at.Y - ry + 1, at.X + rx, at.Y + ry + 2,
                             vertical ? -std::numbers::pi / 2 : f.A, f.Canvas.Brush.Color);
  }
  const TPoint eye = f.Placed({X, Y - u3});
  const double eyeSizes[2] = {double(p8), double(p7)};
  const TColor eyeFills[2] = {G, f.Outline};
  for (int ring = 0; ring < 2; ++ring) {
    f.Fill(eyeFills[ring]);
    if (!curved) {
      DrawPumpEllipse(f.Canvas, eye.X, eye.Y, S / 100.0 * eyeSizes[ring], f.F, 1.0);
    } else if (vertical) {
      const TIsoCircleRadii r = f.IsoRadii(eyeSizes[ring]);
      FillBezierShapeWithColor(f.Canvas, eye.X - r.ry, eye.Y - r.ry + 2, eye.X + r.rx, eye.Y + r.ry,
                               std::numbers::pi + f.IsoY, f.Canvas.Brush.Color);
    } else {
      const TIsoCircleRadii r = f.IsoRadii(eyeSizes[ring] - 1);
      FillBezierShapeWithColor(f.Canvas, eye.X - r.rx, eye.Y - r.ry, eye.X + r.rx, eye.Y + r.ry + 2, f.A,
                               f.Canvas.Brush.Color);
    }
  }
}

void DrawImage5(TPumpFrame& f, std::span<const int> p, std::span<const TColor> colors) {
  const TColor A = PartColor(colors, 0), B = PartColor(colors, 1), C = PartColor(colors, 2), D = PartColor(colors, 3),
               F = PartColor(colors, 5);
  const int S = f.S, X = f.X, Y = f.Y;

  TPoints<12> frame = BuildPumpFramePoints(S, X, Y, Pick<5>(p, {3, 4, 1, 2, 9}));
  f.Place(frame);
  f.Fill(A);
  f.Polygon(frame, {1, 2, 3, 4});
  f.Fill(C);
  f.Polygon(frame, {5, 6, 7, 8});
  f.Fill(C);
  f.Polygon(frame, {9, 10, 11, 12});

  // The three blocks share one set of arguments, which keeps their heights equal and their edges
  // in line with the frame.
  const auto blockArgs = Pick<4>(p, {3, 4, 1, 2});
  TPoints<4> centre = BuildPumpCentreBlockPoints(S, X, Y, blockArgs);
  f.Place(centre);
  f.Fill(B);
  f.Polygon(centre);

  // The eye, then the blocks and branches.
  const int u2 = f.U(P(p, 2));
  // The eye sits on the top edge of the centre block, u2 above the centre. It is drawn before the
  // side blocks and branches, so those cover it where they meet.
  const TPoint eye = f.Placed({X + (f.Iso ? 0 : 1), Y - u2});
  const double eyePercents[2] = {3, 2};
  const TColor eyeFills[2] = {D, C};
  const double c = f.FoldedAngle;
  const bool curved = c < 0.668;
  TIsoCircleRadii eyeRadii;
  if (f.Iso && curved) eyeRadii = f.IsoRadii(3);
  for (int ring = 0; ring < 2; ++ring) {
    f.Fill(eyeFills[ring]);
    if (!f.Iso) {
      DrawPumpDisc(f.Canvas, S, eye.X, eye.Y, eyePercents[ring], f.Canvas.Brush.Color, f.Outline);
    } else if (curved) {
      // The inner ring reuses the outer ring's radii and is drawn one unit smaller on each side,
      // instead of getting radii of its own.
      FillBezierShapeWithColor(f.Canvas, eye.X - eyeRadii.rx + ring, eye.Y - eyeRadii.ry + ring,
                               eye.X + eyeRadii.rx - ring, eye.Y + eyeRadii.ry - ring, f.A, f.Canvas.Brush.Color);
    } else {
      DrawPumpEllipse(f.Canvas, eye.X, eye.Y, S / 100.0 * eyePercents[ring], 1.0, 1.0);
    }
  }

  TPoints<4> left = BuildPumpLeftBlockPoints(S, X, Y, blockArgs);
  f.Place(left);
  f.Fill(B);
  f.Polygon(left);
  TPoints<4> right = BuildPumpRightBlockPoints(S, X, Y, blockArgs);
  f.Place(right);
  f.Fill(B);
  f.Polygon(right);

  const auto branchArgs = Pick<6>(p, {3, 1, 5, 6, 7, 8});
  const int dot = f.U(2);
  // The branch's end plus one dot radius, added up from the same separately cut lengths as in
  // BuildBranchPoints, so the dot keeps its place on the flange at each size.
  const int reach = f.U(P(p, 3)) + 2 * f.U(P(p, 1)) + f.U(P(p, 5)) + dot;
  for (int side = 0; side < 2; ++side) {
    TPoints<8> branch =
        side == 0 ? BuildPumpLeftBranchPoints(S, X, Y, branchArgs) : BuildPumpRightBranchPoints(S, X, Y, branchArgs);
    f.Place(branch);
    f.Fill(A);
    f.Polygon(branch, {1, 2, 3, 4});
    f.Fill(B);
    f.Polygon(branch, {5, 6, 7, 8});
    // The dot at the branch end: one unit nearer the centre on the left in
    // plan view.
    const int endX = side == 0 ? -reach + (f.Iso ? 0 : 1) : reach;
    const TPoint at = f.Placed({X + endX, Y});
    f.Fill(F);
    if (!f.Iso) {
      // With 100 as the size, the percentage is the radius itself, so the disc gets exactly `dot`
      // units.
      DrawPumpDisc(f.Canvas, 100, at.X, at.Y, dot, f.Canvas.Brush.Color, f.Canvas.Pen.Color);
    } else if (curved) {
      const TIsoCircleRadii r = f.IsoRadii(2);
      FillBezierShapeWithColor(f.Canvas, at.X - r.rx, at.Y - r.ry + 1, at.X + r.rx, at.Y + r.ry + 1, f.A,
                               f.Canvas.Brush.Color);
    } else {
      DrawPumpEllipse(f.Canvas, at.X, at.Y, dot, 1.0, 1.0);
    }
  }
}

void DrawImage6(TPumpFrame& f, std::span<const int> p, std::span<const TColor> colors) {
  const TColor A = PartColor(colors, 0), B = PartColor(colors, 1), C = PartColor(colors, 2), D = PartColor(colors, 3),
               F = PartColor(colors, 5);
  const int S = f.S, X = f.X, Y = f.Y;

  // The body, the caps and the bow tie are stacked with shared proportions: 7 is the bow tie's
  // half-height, 5 the height of the neck above it, 2 the plates' thickness and 3 the body's
  // height. The lists order them differently, as each builder numbers its arguments in its own
  // way.
  TPoints<12> body = BuildPumpMotorBodyPoints(S, X, Y, Pick<7>(p, {3, 4, 8, 7, 5, 1, 2}));
  f.Place(body);
  f.Fill(A);
  f.Polygon(body, {1, 2, 3, 4});
  f.Fill(C);
  f.Polygon(body, {5, 6, 7, 8});
  f.Polygon(body, {9, 10, 11, 12});

  TPoints<8> lower = BuildPumpLowerCapPoints(S, X, Y, Pick<4>(p, {7, 5, 1, 2}));
  f.Place(lower);
  f.FillBlend(B, F, 50);
  // The neck is painted before the plate, which then covers the unit by which the two overlap.
  f.Polygon(lower, {5, 6, 7, 8});
  f.Fill(B);
  f.Polygon(lower, {1, 2, 3, 4});

  TPoints<8> upper = BuildPumpUpperCapPoints(S, X, Y, Pick<5>(p, {3, 7, 5, 1, 2}));
  f.Place(upper);
  f.FillBlend(B, F, 50);
  f.Polygon(upper, {5, 6, 7, 8});
  f.Fill(B);
  f.Polygon(upper, {1, 2, 3, 4});

  TPoints<4> band = BuildPumpCasingBandPoints(S, X, Y, Pick<4>(p, {6, 9, 12, 13}));
  f.Place(band);
  f.Fill(D);
  f.Polygon(band);

  TPoints<8> core = BuildPumpCasingCorePoints(S, X, Y, Pick<4>(p, {6, 9, 10, 11}));
  f.Place(core);
  f.Fill(D);
  f.Polygon(core, {1, 2, 3, 4});
  f.FillBlend(D, F, 80);
  f.Polygon(core, {5, 6, 7, 8});

  TPoints<8> tie = BuildPumpBowTiePoints(S, X, Y, Pick<2>(p, {7, 6}));
  f.Place(tie);
  f.Fill(A);
  f.Polygon(tie, {1, 2, 3, 4});
  f.FillBlend(A, F, 80);
  // The quarters above and below the waist are filled over the rectangle in the blended colour;
  // what remains of the plain colour is the two triangles at the left and right sides.
  f.Polygon(tie, {1, 5, 6, 2});
  f.Polygon(tie, {4, 5, 6, 3});
}

void DrawImage7(TPumpFrame& f, int Stages, std::span<const int> p, std::span<const TColor> colors, int NozzleSide) {
  const TColor A = PartColor(colors, 0), B = PartColor(colors, 1);
  const int S = f.S, X = f.X, Y = f.Y;

  TPoints<8> inlet = BuildPumpInletPoints(S, X, Y, Pick<4>(p, {6, 7, 8, 9}));
  // c carries the x at which the next part starts, in coordinates not yet turned. It is read
  // before Place, here and for each later part, because Place changes the points and the chain
  // would otherwise run from a turned position.
  int c = inlet[0].X;
  f.Place(inlet);
  f.Fill(A);
  f.Polygon(inlet, {1, 2, 3, 4});
  f.Canvas.Brush.Style = TBrushStyle::DiagCross;
  // Only the section between the cone and the end plate is hatched; the Fill after it ends the
  // hatching.
  f.Polygon(inlet, {2, 3, 6, 5});
  f.Fill(A);
  f.Polygon(inlet, {5, 6, 7, 8});

  // At least one stage and at most nine: 0 draws one, 12 draws nine.
  const int stages = Stages < 1 ? 1 : (Stages > 9 ? 9 : Stages);
  const auto stageArgs = Pick<5>(p, {1, 2, 3, 4, 5});
  for (int k = 0; k < stages; ++k) {
    TPoints<12> stage = BuildPumpStagePoints(S, Y, c, stageArgs);
    c = stage[9].X;
    f.Place(stage);
    f.Fill(A);
    f.Polygon(stage, {1, 2, 3, 4, 5, 6, 7, 8});
    f.FillBlend(A, f.Outline, 50);
    // The flare from the stage's end to the next one, in the blended colour. It starts from points
    // 5 and 6 of the body, so the two share an edge.
    f.Polygon(stage, {5, 9, 10, 6});
  }

  // The coupling reaches over the motor's flange.
  TPoints<8> shaft = BuildPumpShaftCouplingPoints(S, Y, c, Pick<4>(p, {10, 11, 12, 13}));
  const int flange = f.U(P(p, 19));
  // Only the disc's right face moves; c is then taken from point 7, its left face, which has not
  // moved. The nozzle and the motor are both measured from there.
  shaft[4].X += flange;
  shaft[5].X += flange;
  c = shaft[6].X;
  f.Place(shaft);
  f.Fill(A);
  f.Polygon(shaft, {1, 2, 3, 4});
  f.Polygon(shaft, {5, 6, 7, 8});

  TPoints<12> nozzle = BuildPumpStageNozzlePoints(S, Y, c, Pick<6>(p, {14, 12, 15, 16, 17, 18}));
  // Place is not used here because the change of nozzle side has to come between the mirroring and
  // the turn, while the centre line is still level.
  f.Mirror(nozzle, X, Y);
  if (NozzleSide == 1) MirrorPumpPointsY(nozzle, Y);
  f.Turn(nozzle, X, Y);
  f.Fill(A);
  f.Polygon(nozzle, {1, 2, 3, 4, 5, 6});
  f.Polygon(nozzle, {7, 8, 9, 10});

  // Built now because it needs the old c and gives the start of the core, but placed and painted
  // last, so that its plates cover the ends of the fins.
  TPoints<12> end = BuildPumpMotorEndPoints(S, Y, c, Pick<8>(p, {13, 2, 3, 19, 20, 21, 22, 23}));
  c = end[3].X;
  const auto motorArgs = Pick<3>(p, {20, 21, 22});
  TPoints<4> core = BuildPumpMotorCorePoints(S, Y, c, motorArgs);
  f.Place(core);
  f.FillBlend(B, f.Outline, 80);
  f.Polygon(core);
  TPoints<16> fins = BuildPumpMotorFinPoints(S, Y, c, motorArgs);
  f.Place(fins);
  f.Fill(B);
  f.Polygon(fins, {1, 2, 3, 4});
  f.Polygon(fins, {5, 6, 7, 8});
  f.Polygon(fins, {9, 10, 11, 12});
  f.Polygon(fins, {13, 14, 15, 16});
  f.Place(end);
  f.Fill(A);
  f.Polygon(end, {1, 2, 3, 4});
  f.Polygon(end, {5, 6, 7, 10});
  f.Polygon(end, {7, 8, 9, 12, 11, 10});
}

void DrawImage9(TPumpFrame& f, std::span<const int> p, std::span<const TColor> colors) {
  const TColor A = PartColor(colors, 0), B = PartColor(colors, 1);
  const int S = f.S, X = f.X, Y = f.Y;
  const auto u = [&f](int q) { return f.U(q); };

  TPoints<8> pedestal = BuildPumpPedestalPoints(S, X, Y, Pick<4>(p, {15, 16, 6, 17}));
  f.Place(pedestal);
  f.FillBlend(A, f.Outline, 80);
  f.Polygon(pedestal);

  TPoints<12> volute =
      BuildPumpInlineVolutePoints(S, X, Y, Pick<16>(p, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
  // The shading inside the volute, from its points as built.
  const auto v = [&volute](int i) { return volute[static_cast<std::size_t>(i - 1)]; };
  TPoints<8> shade = {{{v(3).X + u(3), v(5).Y + u(4)},
                       {v(6).X, v(6).Y + u(4)},
                       {v(7).X + u(2), v(7).Y + u(4)},
                       {v(10).X - u(3), v(10).Y - u(3)},
                       {v(11).X + u(1), v(11).Y - u(3)},
                       {(v(11).X + v(12).X) / 2 + u(1), v(12).Y - u(4)},
                       {v(1).X + u(2), v(1).Y - u(2)},
                       {v(2).X + u(1), v(2).Y - u(3)}}};
  f.Place(volute);
  f.Fill(A);
  f.Polygon(volute);
  f.Place(shade);
  f.FillBlend(A, f.Outline, 70);
  // The shading gets no outline. The solid pen is set back at once, since the flanges and the
  // motor need their outlines.
  f.Canvas.Pen.Style = TPenStyle::Clear;
  f.Polygon(shade);
  f.Canvas.Pen.Style = TPenStyle::Solid;

  TPoints<8> flanges = BuildPumpInlineFlangePoints(S, X, Y, Pick<6>(p, {1, 2, 3, 8, 9, 10}));
  f.Place(flanges);
  f.Fill(A);
  f.Polygon(flanges, {1, 2, 3, 4});
  f.Polygon(flanges, {5, 6, 7, 8});

  // The stack goes upwards from the pedestal's top: y0 starts the lantern, y1 is the lantern's top
  // and starts the motor, and y2 is the top of the motor's bottom plate and starts the fins. Each
  // is read before its part is placed.
  const int y0 = Y - u(P(p, 6));
  TPoints<16> lantern = BuildPumpLanternPoints(S, X, y0, Pick<6>(p, {17, 18, 19, 20, 21, 22}));
  const int y1 = lantern[1].Y;
  const int middle = y0 - u(P(p, 18));
  // The upper half of the coupling, from the lantern's middle to the coupling's top edge. It is
  // put together from unplaced points and so must come before the lantern is placed.
  TPoints<4> coupling = {{{lantern[12].X, middle}, lantern[13], lantern[14], {lantern[15].X, middle}}};
  f.Place(lantern);
  f.Place(coupling);
  f.Fill(B);
  f.Polygon(lantern, {9, 10, 11, 12});
  f.Polygon(lantern, {13, 14, 15, 16});
  f.FillBlend(B, f.Outline, 50);
  f.Polygon(coupling);
  f.Fill(A);
  // A frame open at the bottom, running around the outside and back around the window; the next
  // polygon closes it with the bottom strip. The shaft and coupling painted before remain visible
  // in the window.
  f.Polygon(lantern, {1, 2, 3, 4, 8, 7, 6, 5});
  f.Polygon(lantern, {1, 5, 8, 4});

  TPoints<12> motor = BuildPumpMotorFramePoints(S, X, y1, Pick<7>(p, {11, 12, 23, 24, 25, 26, 27}));
  const int y2 = motor[2].Y;
  f.Place(motor);
  // The core behind the fins is painted first, then the fins, then the cap and the bottom plates,
  // which cover the 2 units by which the fins reach beyond the core.
  f.FillBlend(B, f.Outline, 80);
  f.Polygon(motor, {3, 4, 5, 6});

  TPoints<16> fins = BuildPumpTopFinPoints(S, X, y2, Pick<3>(p, {24, 25, 26}));
  f.Place(fins);
  f.Fill(B);
  f.Polygon(fins, {1, 2, 3, 4});
  f.Polygon(fins, {5, 6, 7, 8});
  f.Polygon(fins, {9, 10, 11, 12});
  f.Polygon(fins, {13, 14, 15, 16});

  f.Fill(A);
  f.Polygon(motor, {7, 8, 9, 12, 11, 10});
  f.Polygon(motor, {1, 2, 3, 4});
  f.Polygon(motor, {5, 6, 7, 10});
}

}  // namespace
}  // namespace pump_parts

void DrawDetailedPumpSymbol2(ICanvas& Canvas, int FromX, int FromY, int X, int Y, std::span<const int> Proportions,
                             const std::string& Text1, const std::string& Text2, std::span<const TColor> PartColors,
                             bool Highlight, double IsoXAngle, double IsoYAngle, double Scale, int TextSize) {
  using namespace pump_parts;
  // DrawFramed prepares the frame and hands it to the lambda, which adds only the proportions and
  // the colours. The public routines below differ in the flip, the two numbers and the DrawImage
  // function they pass.
  DrawFramed(Canvas, FromX, FromY, X, Y, Text1, Text2, PartColors, Highlight, IsoXAngle, IsoYAngle, Scale, TextSize,
             TPlanFlip::Y, 16, 26, [&](TPumpFrame& f) { DrawImage2(f, Proportions, PartColors); });
}

// Reads proportions 1 to 16 and part colours 0 and 1.
void DrawDetailedPumpSymbol3(ICanvas& Canvas, int FromX, int FromY, int X, int Y, std::span<const int> Proportions,
                             const std::string& Text1, const std::string& Text2, std::span<const TColor> PartColors,
                             bool Highlight, double IsoXAngle, double IsoYAngle, double Scale, int TextSize) {
  using namespace pump_parts;
  DrawFramed(Canvas, FromX, FromY, X, Y, Text1, Text2, PartColors, Highlight, IsoXAngle, IsoYAngle, Scale, TextSize,
             TPlanFlip::X, 28, 32, [&](TPumpFrame& f) { DrawImage3(f, Proportions, PartColors); });
}

// Reads proportions 1 to 15 and part colours 0 to 3.
void DrawDetailedPumpSymbol4(ICanvas& Canvas, int FromX, int FromY, int X, int Y, std::span<const int> Proportions,
                             const std::string& Text1, const std::string& Text2, std::span<const TColor> PartColors,
                             bool Highlight, double IsoXAngle, double IsoYAngle, double Scale, int TextSize) {
  using namespace pump_parts;
  DrawFramed(Canvas, FromX, FromY, X, Y, Text1, Text2, PartColors, Highlight, IsoXAngle, IsoYAngle, Scale, TextSize,
             TPlanFlip::Y, 16, 20, [&](TPumpFrame& f) { DrawImage4(f, Proportions, PartColors); });
}

// Reads proportions 1 to 9 and part colours 0 to 3 and 5.
void DrawDetailedPumpSymbol5(ICanvas& Canvas, int FromX, int FromY, int X, int Y, std::span<const int> Proportions,
                             const std::string& Text1, const std::string& Text2, std::span<const TColor> PartColors,
                             bool Highlight, double IsoXAngle, double IsoYAngle, double Scale, int TextSize) {
  using namespace pump_parts;
  DrawFramed(Canvas, FromX, FromY, X, Y, Text1, Text2, PartColors, Highlight, IsoXAngle, IsoYAngle, Scale, TextSize,
             TPlanFlip::Y, 16, 20, [&](TPumpFrame& f) { DrawImage5(f, Proportions, PartColors); });
}

// Reads proportions 1 to 13 and part colours 0 to 3 and 5.
void DrawDetailedPumpSymbol6(ICanvas& Canvas, int FromX, int FromY, int X, int Y, std::span<const int> Proportions,
                             const std::string& Text1, const std::string& Text2, std::span<const TColor> PartColors,
                             bool Highlight, double IsoXAngle, double IsoYAngle, double Scale, int TextSize) {
  using namespace pump_parts;
  DrawFramed(Canvas, FromX, FromY, X, Y, Text1, Text2, PartColors, Highlight, IsoXAngle, IsoYAngle, Scale, TextSize,
             TPlanFlip::Y, 16, 20, [&](TPumpFrame& f) { DrawImage6(f, Proportions, PartColors); });
}

// Reads proportions 1 to 23 and part colours 0 and 1. NozzleSide 1 puts the nozzle on the opposite
// side of the axis; other values leave it where it is built.
void DrawDetailedPumpSymbol7(ICanvas& Canvas, int FromX, int FromY, int X, int Y, int Stages,
                             std::span<const int> Proportions, const std::string& Text1, const std::string& Text2,
                             std::span<const TColor> PartColors, bool Highlight, double IsoXAngle, double IsoYAngle,
                             int NozzleSide, double Scale, int TextSize) {
  using namespace pump_parts;
  DrawFramed(Canvas, FromX, FromY, X, Y, Text1, Text2, PartColors, Highlight, IsoXAngle, IsoYAngle, Scale, TextSize,
             TPlanFlip::X, 16, 20, [&](TPumpFrame& f) { DrawImage7(f, Stages, Proportions, PartColors, NozzleSide); });
}

// Reads proportions 1 to 27 and part colours 0 and 1; the other shades are blended from these and
// the outline colour.
void DrawDetailedPumpSymbol9(ICanvas& Canvas, int FromX, int FromY, int X, int Y, std::span<const int> Proportions,
                             const std::string& Text1, const std::string& Text2, std::span<const TColor> PartColors,
                             bool Highlight, double IsoXAngle, double IsoYAngle, double Scale, int TextSize) {
  using namespace pump_parts;
  DrawFramed(Canvas, FromX, FromY, X, Y, Text1, Text2, PartColors, Highlight, IsoXAngle, IsoYAngle, Scale, TextSize,
             TPlanFlip::Y, 16, 20, [&](TPumpFrame& f) { DrawImage9(f, Proportions, PartColors); });
}

}  // namespace corvane
