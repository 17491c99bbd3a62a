/*
 * Builds linear systems as lists of row, column and value entries, with rows and columns counted
 * from 1 and column 0 for the right-hand side. The generators write their rows through AddRow,
 * which fixes the order inside a row; Permuted and ShuffledAndSplit turn a finished system into a
 * new one and leave their input alone. The randomness comes from the TRandom the caller passes in,
 * and each draw advances it, so adding, dropping or moving a draw changes the numbers that follow.
 */
#include "sparse_solver_test_systems.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace corvane::testing {

namespace {

// Works from the top down: each place swaps with one of the i places not yet settled, itself
// included. The result holds each index from 0 to n - 1 once, and for n of 0 or 1 nothing is
// drawn.
std::vector<std::size_t> Shuffled(TRandom& random, std::size_t n) {
  std::vector<std::size_t> p(n);
  for (std::size_t i = 0; i < n; ++i) p[i] = i;
  for (std::size_t i = n; i > 1; --i) std::swap(p[i - 1], p[random.Below(i)]);
  return p;
}

// Adds one row: its right-hand side, then its coefficients in column order.
void AddRow(TSparseSystem& system, std::int32_t row, std::vector<std::pair<std::int32_t, double>> coefficients,
            double rhs) {
  // Pairs compare by column first. The vector is a copy, so loops may be passed in walking order.
  std::sort(coefficients.begin(), coefficients.end());
  system.entries.push_back({row, 0, rhs});
  for (const auto& [col, value] : coefficients) system.entries.push_back({row, col, value});
}

}  // namespace

double DrawValue(TRandom& random, TValues values) {
  // The sign is drawn first in each mode. No mode yields zero: the magnitudes start at 1, 1, 5e-7
  // and 0.1.
  const double sign = random.Chance(0.5) ? -1.0 : 1.0;
  switch (values) {
    case TValues::Integer:
      return sign * static_cast<double>(1 + random.Below(3));
    case TValues::Binary:
      return sign * std::ldexp(1.0, static_cast<int>(random.Below(3)));
    case TValues::Spread:
      return sign * random.Between(0.5, 5.0) * std::pow(10.0, static_cast<double>(random.Below(13)) - 6.0);
    case TValues::Real:
      break;
  }
  return sign * random.Between(0.1, 5.0);
}

TSparseSystem RandomSparseSystem(TRandom& random, std::int32_t n, double perRow, TValues values, double diagonal) {
  TSparseSystem system;
  system.neq = n;
  // For n = 100 and perRow = 3 each place off the diagonal is filled with chance 0.03; the cap
  // applies when perRow exceeds n.
  const double density = std::min(1.0, perRow / static_cast<double>(n));
  for (std::int32_t row = 1; row <= n; ++row) {
    std::vector<std::pair<std::int32_t, double>> coefficients;
    for (std::int32_t col = 1; col <= n; ++col) {
      // With diagonal 0 this place is left to chance like the others, so a row can even come out
      // empty.
      if (col == row && diagonal != 0.0) {
        // A random factor would spoil a power of two, so Binary takes the diagonal as given.
        const double magnitude = values == TValues::Binary ? diagonal : diagonal * random.Between(1.0, 2.0);
        coefficients.emplace_back(col, random.Chance(0.5) ? -magnitude : magnitude);
      } else if (random.Chance(density)) {
        coefficients.emplace_back(col, DrawValue(random, values));
      }
    }
    AddRow(system, row, coefficients, DrawValue(random, values));
  }
  return system;
}

TSparseSystem GridNetworkSystem(TRandom& random, std::int32_t gridRows, std::int32_t gridCols, std::int32_t diagonals,
                                TValues loopValues) {
  struct TPipe {
    std::int32_t from, to;
  };
  std::vector<TPipe> pipes;
  const auto joints = static_cast<std::size_t>(gridRows * gridCols);
  auto joint = [&](std::int32_t r, std::int32_t c) { return r * gridCols + c; };
  auto at = [&](std::int32_t r, std::int32_t c) { return static_cast<std::size_t>(joint(r, c)); };
  // These hold the index of the pipe that starts at a joint and runs right, down or across the
  // cell; -1 means there is none.
  std::vector<std::int32_t> horizontal(joints, -1);
  std::vector<std::int32_t> vertical(joints, -1);
  std::vector<std::int32_t> diagonal(joints, -1);
  for (std::int32_t r = 0; r < gridRows; ++r) {
    for (std::int32_t c = 0; c < gridCols; ++c) {
      if (c + 1 < gridCols) {
        horizontal[at(r, c)] = static_cast<std::int32_t>(pipes.size());
        pipes.push_back({joint(r, c), joint(r, c + 1)});
      }
      if (r + 1 < gridRows) {
        vertical[at(r, c)] = static_cast<std::int32_t>(pipes.size());
        pipes.push_back({joint(r, c), joint(r + 1, c)});
      }
    }
  }
  std::int32_t withDiagonal = 0;
  // Steps of two keep cells with a diagonal from sharing a side, so a 4 x 4 grid takes at most
  // four, whatever `diagonals` asks for.
  for (std::int32_t r = 0; r + 1 < gridRows && withDiagonal < diagonals; r += 2) {
    for (std::int32_t c = 0; c + 1 < gridCols && withDiagonal < diagonals; c += 2) {
      diagonal[at(r, c)] = static_cast<std::int32_t>(pipes.size());
      pipes.push_back({joint(r, c), joint(r + 1, c + 1)});
      ++withDiagonal;
    }
  }

  TSparseSystem system;
  system.neq = static_cast<std::int32_t>(pipes.size());
  std::int32_t row = 0;
  // Each pipe enters one joint and leaves another, so the rows of all joints would sum to zero and
  // the last one adds nothing. Without it the system is square: a 3 x 3 grid with one diagonal has
  // 13 pipes, 8 joint rows and 5 loop rows.
  for (std::int32_t j = 0; j + 1 < gridRows * gridCols; ++j) {
    std::vector<std::pair<std::int32_t, double>> coefficients;
    for (std::size_t k = 0; k < pipes.size(); ++k) {
      if (pipes[k].to == j) coefficients.emplace_back(static_cast<std::int32_t>(k) + 1, 1.0);
      if (pipes[k].from == j) coefficients.emplace_back(static_cast<std::int32_t>(k) + 1, -1.0);
    }
    AddRow(system, ++row, coefficients, random.Between(-0.5, 0.5));
  }
  auto addLoop = [&](std::vector<std::pair<std::int32_t, double>> walk) {
    for (auto& [pipe, sign] : walk) {
      pipe += 1;
      // The absolute value leaves the direction of the walk to decide the sign.
      sign *= std::fabs(DrawValue(random, loopValues));
    }
    AddRow(system, ++row, walk, random.Between(-2.0, 2.0));
  };
  for (std::int32_t r = 0; r + 1 < gridRows; ++r) {
    for (std::int32_t c = 0; c + 1 < gridCols; ++c) {
      const std::int32_t top = horizontal[at(r, c)];
      const std::int32_t right = vertical[at(r, c + 1)];
      const std::int32_t bottom = horizontal[at(r + 1, c)];
      const std::int32_t left = vertical[at(r, c)];
      const std::int32_t cross = diagonal[at(r, c)];
      if (cross < 0) {
        // The walk goes clockwise from the top left joint. Pipes point right or down, so bottom
        // and left are passed against their direction and count negative.
        addLoop({{top, 1.0}, {right, 1.0}, {bottom, -1.0}, {left, -1.0}});
      } else {
        addLoop({{top, 1.0}, {right, 1.0}, {cross, -1.0}});
        addLoop({{cross, 1.0}, {bottom, -1.0}, {left, -1.0}});
      }
    }
  }
  return system;
}

TSparseSystem BandedSystem(TRandom& random, std::int32_t n, std::int32_t band) {
  TSparseSystem system;
  system.neq = n;
  for (std::int32_t i = 1; i <= n; ++i) {
    std::vector<std::pair<std::int32_t, double>> coefficients;
    for (std::int32_t j = std::max(1, i - band); j <= std::min(n, i + band); ++j) {
      coefficients.emplace_back(j, j == i ? (i % 3 == 0 ? 1e-3 : random.Between(3.0, 6.0)) : random.Between(-1.0, 1.0));
    }
    AddRow(system, i, coefficients, random.Between(-10.0, 10.0));
  }
  return system;
}

TSparseSystem Permuted(TRandom& random, const TSparseSystem& system) {
  const auto n = static_cast<std::size_t>(system.neq);
  const std::vector<std::size_t> rows = Shuffled(random, n);
  const std::vector<std::size_t> cols = Shuffled(random, n);
  TSparseSystem permuted;
  permuted.neq = system.neq;
  for (TEntry e : system.entries) {
    e.row = static_cast<std::int32_t>(rows[static_cast<std::size_t>(e.row - 1)]) + 1;
    // Right-hand sides stay in column 0; only their row moves.
    if (e.col > 0) e.col = static_cast<std::int32_t>(cols[static_cast<std::size_t>(e.col - 1)]) + 1;
    permuted.entries.push_back(e);
  }
  return permuted;
}

TSparseSystem ShuffledAndSplit(TRandom& random, const TSparseSystem& system) {
  TSparseSystem shuffled;
  shuffled.neq = system.neq;
  for (const TEntry& e : system.entries) {
    if (e.col == 0) {
      shuffled.entries.push_back(e);
    } else {
      // A coefficient of 4 becomes 1 and 3, so the system stays the same only if entries for one
      // place are added up.
      shuffled.entries.push_back({e.row, e.col, e.value * 0.25});
      shuffled.entries.push_back({e.row, e.col, e.value * 0.75});
    }
  }
  // Shuffling after the split lets the two parts, and a row's right-hand side, land far apart.
  const std::vector<std::size_t> order = Shuffled(random, shuffled.entries.size());
  std::vector<TEntry> entries;
  for (const std::size_t i : order) entries.push_back(shuffled.entries[i]);
  shuffled.entries = entries;
  return shuffled;
}

}  // namespace corvane::testing
