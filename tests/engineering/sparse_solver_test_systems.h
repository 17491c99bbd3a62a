#pragma once

// Generated linear systems for the sparse solver tests, given as the calls
// that build them.

#include <cstdint>
#include <random>
#include <vector>

namespace corvane::testing {

// A fixed generator whose numbers do not depend on the library's
// distributions.
class TRandom {
 public:
  explicit TRandom(std::uint32_t seed) : engine_(seed) {}
  double Uniform() { return static_cast<double>(engine_() >> 5) / 134217728.0; }  // [0, 1)
  double Between(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Uniform() * static_cast<double>(n)); }
  bool Chance(double p) { return Uniform() < p; }

 private:
  std::mt19937 engine_;
};

// One AddLHS (col >= 1) or AddRHS (col 0) call.
struct TEntry {
  std::int32_t row;
  std::int32_t col;
  double value;
};

struct TSparseSystem {
  std::int32_t neq = 0;
  std::vector<TEntry> entries;  // in the order they are added
};

// How the coefficients of a generated system are drawn.
enum class TValues {
  Real,     // uniform reals of either sign
  Integer,  // small integers: many equal magnitudes, so many ties
  Spread,   // reals times powers of ten from 1e-6 to 1e+6
  Binary,   // powers of two: scaling and elimination are exact, so entries cancel to zero
};

double DrawValue(TRandom& random, TValues values);

// n equations with about `perRow` coefficients per row besides a diagonal of
// magnitude `diagonal` (0: no diagonal); rows added right-hand side first,
// then their coefficients in column order.
TSparseSystem RandomSparseSystem(TRandom& random, std::int32_t n, double perRow, TValues values, double diagonal);

// The continuity and loop equations of a looped network on a gridRows x
// gridCols grid of joints: one continuity row (+1 into, -1 out of the joint)
// for every joint but the last, then one loop row per grid cell, or two where
// one of the first `diagonals` cells carries a diagonal pipe. Unknowns are the
// pipe flows.
TSparseSystem GridNetworkSystem(TRandom& random, std::int32_t gridRows, std::int32_t gridCols, std::int32_t diagonals,
                                TValues loopValues);

// Half-bandwidth `band`; every third diagonal is weak, so that the threshold
// pivots elsewhere.
TSparseSystem BandedSystem(TRandom& random, std::int32_t n, std::int32_t band);

// The rows of a system renumbered by a random permutation, and the columns by
// another.
TSparseSystem Permuted(TRandom& random, const TSparseSystem& system);

// The same calls in a random order, each coefficient split into two parts.
TSparseSystem ShuffledAndSplit(TRandom& random, const TSparseSystem& system);

}  // namespace corvane::testing
