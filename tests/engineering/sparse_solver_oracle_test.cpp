// The production solver against the plain linked-row reference: on every
// generated system both must make the same pivot choices, give answers equal
// bit for bit and report the same error with the same numbers.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engineering/sparse_solver.h"
#include "sparse_solver_reference.h"
#include "sparse_solver_test_systems.h"

namespace corvane::testing {
namespace {

// Holds what one run of a solver shows to its caller, so that two runs can be compared field by
// field. Answers and stored values are kept as 64-bit patterns because a comparison of doubles
// would take 0.0 and -0.0 as equal and a NaN as unequal to itself. `answerBits` and `rows` stay
// empty when the solve fails.
struct TOutcome {
  std::vector<bool> added;
  bool solved = false;
  std::string reason;
  std::int32_t code = 0;
  std::int32_t info1 = 0;
  std::int32_t info2 = 0;
  std::vector<std::pair<std::int32_t, std::int32_t>> pivots;
  std::vector<std::uint64_t> answerBits;
  // After a solve: each eliminated row's nodes as (column, value bits).
  std::vector<std::vector<std::pair<std::int32_t, std::uint64_t>>> rows;
  // The reference gives 15 here after a solved system and 1 after a failed one.
  std::int32_t secondSolveCode = 0;  // the error of solving again
};

// Takes one solver through its whole life, from InitStruc to ReleaseStruc, noting the result of
// each step. A refused entry does not end the run: the refusal goes into `added` and the solve is
// still tried, so the solvers are also compared on what they do after bad input.
template <class Solver>
TOutcome RunSolver(Solver& solver, const TSparseSystem& system) {
  TOutcome outcome;
  EXPECT_TRUE(solver.InitStruc(system.neq));
  for (const TEntry& e : system.entries) {
    // Column 0 marks a right-hand side in a generated system; the coefficients' columns start at
    // 1.
    outcome.added.push_back(e.col == 0 ? solver.AddRHS(e.row, e.value) : solver.AddLHS(e.row, e.col, e.value));
  }
  outcome.solved = solver.SolveStruc();
  // The error has to be read before the second SolveStruc below, which puts its own in its place.
  // In the reference the error of a refused entry stays even when the solve then succeeds, so
  // `code` can be nonzero while `solved` is true.
  solver.GetSparSolvError(outcome.reason, outcome.code, outcome.info1, outcome.info2);
  outcome.pivots = solver.PivotSequence();
  if (outcome.solved) {
    for (std::int32_t i = 1; i <= system.neq; ++i) {
      double value = 0.0;
      EXPECT_TRUE(solver.GetAnswer(i, value));
      outcome.answerBits.push_back(std::bit_cast<std::uint64_t>(value));
      outcome.rows.emplace_back();
      for (const auto& [col, stored] : solver.RowEntries(i)) {
        outcome.rows.back().emplace_back(col, std::bit_cast<std::uint64_t>(stored));
      }
    }
  }
  std::string reason;
  std::int32_t info1 = 0;
  std::int32_t info2 = 0;
  // One InitStruc allows one solve, whether that solve succeeded or not, so this call must fail.
  EXPECT_FALSE(solver.SolveStruc());
  solver.GetSparSolvError(reason, outcome.secondSolveCode, info1, info2);
  // Everything is copied out before this point, since the reference drops its rows and answers
  // here.
  solver.ReleaseStruc();
  return outcome;
}

// Compares the short fields first and then the long lists. In each list only the first difference
// is reported, because one different pivot can change every value computed after it and would bury
// the cause.
void ExpectSameOutcome(const TOutcome& actual, const TOutcome& expected) {
  EXPECT_EQ(actual.added, expected.added);
  EXPECT_EQ(actual.solved, expected.solved);
  EXPECT_EQ(actual.code, expected.code);
  EXPECT_EQ(actual.reason, expected.reason);
  EXPECT_EQ(actual.info1, expected.info1);
  EXPECT_EQ(actual.info2, expected.info2);
  EXPECT_EQ(actual.secondSolveCode, expected.secondSolveCode);
  EXPECT_EQ(actual.pivots.size(), expected.pivots.size());
  // The lists may differ in length, so the walk ends with the shorter one. The size check above
  // does not stop the function, which lets the first differing step still be shown.
  const auto steps = std::min(actual.pivots.size(), expected.pivots.size());
  for (std::size_t k = 0; k < steps; ++k) {
    if (actual.pivots[k] != expected.pivots[k]) {
      ADD_FAILURE() << "pivot step " << k + 1 << ": row " << actual.pivots[k].first << " column "
                    << actual.pivots[k].second << ", reference row " << expected.pivots[k].first << " column "
                    << expected.pivots[k].second;
      break;
    }
  }
  EXPECT_EQ(actual.answerBits.size(), expected.answerBits.size());
  for (std::size_t i = 0; i < std::min(actual.answerBits.size(), expected.answerBits.size()); ++i) {
    if (actual.answerBits[i] != expected.answerBits[i]) {
      ADD_FAILURE() << "unknown " << i + 1 << ": " << std::bit_cast<double>(actual.answerBits[i]) << ", reference "
                    << std::bit_cast<double>(expected.answerBits[i]);
      break;
    }
  }
  // This check has to stop the function, because the loop indexes both lists by the length of
  // `actual.rows`. It ends only this function; the caller goes on with its next setting.
  ASSERT_EQ(actual.rows.size(), expected.rows.size());
  for (std::size_t i = 0; i < actual.rows.size(); ++i) {
    if (actual.rows[i] != expected.rows[i]) {
      ADD_FAILURE() << "eliminated row " << i + 1 << " differs";
      break;
    }
  }
}

// Compares the solver, as it runs and with its rows alone (no dense block),
// with the reference on one system; returns the outcome's error code (0 when
// solved).
std::int32_t ExpectSameAsReference(const TSparseSystem& system) {
  // The reference runs once and serves both settings. Each setting gets a new solver, and the
  // dense block is allowed or barred before RunSolver calls InitStruc.
  TReferenceSparSolv reference;
  const TOutcome expected = RunSolver(reference, system);
  for (const bool dense : {true, false}) {
    SCOPED_TRACE(dense ? "dense block allowed" : "rows alone");
    TSparSolv solver;
    solver.SetDenseBlockAllowed(dense);
    ExpectSameOutcome(RunSolver(solver, system), expected);
  }
  return expected.code;
}

// Rows `a` and `b` added into row `target` (right-hand sides too), which
// makes the system singular.
TSparseSystem WithDependentRow(const TSparseSystem& system, std::int32_t target, std::int32_t a, std::int32_t b) {
  TSparseSystem dependent;
  dependent.neq = system.neq;
  for (const TEntry& e : system.entries) {
    // The target's own entries, its right-hand side included, are dropped, so that nothing but the
    // copies below fills that row.
    if (e.row != target) dependent.entries.push_back(e);
  }
  for (const TEntry& e : system.entries) {
    // Entries of `a` and `b` in the same column become two entries of the target, which the solver
    // adds up: 2 and 3 in column 4 make 5. When `a` equals `b` each entry is copied once, so the
    // target is a plain copy. When the target is itself `a` or `b` the new row need not depend on
    // the others.
    if (e.row == a || e.row == b) dependent.entries.push_back({target, e.col, e.value});
  }
  return dependent;
}

// The coefficients of `rows` kept only in `cols`: more rows than columns
// among them leaves the system structurally singular.
TSparseSystem Restricted(const TSparseSystem& system, const std::vector<std::int32_t>& rows,
                         const std::vector<std::int32_t>& cols) {
  TSparseSystem restricted;
  restricted.neq = system.neq;
  for (const TEntry& e : system.entries) {
    const bool inRows = std::find(rows.begin(), rows.end(), e.row) != rows.end();
    // Column 0 counts as inside, so the restricted rows keep their right-hand sides and pass the
    // solver's check for them.
    const bool inCols = e.col == 0 || std::find(cols.begin(), cols.end(), e.col) != cols.end();
    if (!inRows || inCols) restricted.entries.push_back(e);
  }
  for (const std::int32_t row : rows) {
    // Fills every restricted row in every allowed column, so that none of these rows is left
    // without coefficients. Column 3 gets 1.0 + 0.5 * 3 = 2.5, which is added to whatever value
    // the row already had there.
    for (const std::int32_t col : cols) restricted.entries.push_back({row, col, 1.0 + 0.5 * col});
  }
  return restricted;
}

// Random harm: lost right-hand sides, lost coefficients, cancelled
// coefficients, coefficients outside the system, values that are not finite.
TSparseSystem Damaged(TRandom& random, const TSparseSystem& system) {
  TSparseSystem damaged;
  damaged.neq = system.neq;
  for (const TEntry& e : system.entries) {
    // One draw decides the fate of each entry, so the limits below are bands of a single roll. A
    // right-hand side cannot take the cancelling branch and falls through to the next, so for it
    // the infinity band runs from 0.01 up to 0.022.
    const double roll = random.Uniform();
    if (roll < 0.01) continue;
    damaged.entries.push_back(e);
    if (roll < 0.02 && e.col > 0) {
      // The two values add up to zero, but in the reference the node stays in its row. The
      // structure check still counts it, and the zero is met only later, in the scaling or the
      // elimination.
      damaged.entries.push_back({e.row, e.col, -e.value});
    } else if (roll < 0.022) {
      damaged.entries.push_back({e.row, e.col, std::numeric_limits<double>::infinity()});
    } else if (roll < 0.024) {
      // Row numbers above `neq` are refused when the entry is added: with 8 equations, row 3
      // becomes row 11.
      damaged.entries.push_back({e.row + system.neq, e.col, 1.0});
    } else if (roll < 0.026) {
      // A negative column is refused as well. A right-hand side has no such form, so it is raised
      // by 1.0 instead.
      damaged.entries.push_back({e.row, e.col == 0 ? 0 : -e.col, 1.0});
    }
  }
  return damaged;
}

// The order matters twice: CaseName indexes its names by these values, and the test mixes them
// into its random seeds, so moving a family also changes the systems it generates.
enum class TFamily {
  RandomSparse,
  RandomInteger,
  RandomSpread,
  RandomBinary,
  WeakDiagonal,  // the threshold pivots off the diagonal
  NoDiagonal,
  Dense,
  Grid,
  GridInteger,
  Banded,
  PermutedGrid,
  ShuffledAndSplit,
  DependentRow,  // numerically singular
  GridDependentRow,
  StructuralLack,  // structurally singular
  Damaged,         // the structure checks and the input faults
};

// One parameter of the suite: `size` is passed to the generator, where for the grids it is not the
// number of unknowns, and `seeds` is how many systems are tried.
struct TOracleCase {
  TFamily family;
  std::int32_t size;
  std::uint32_t seeds;
};

std::string CaseName(const ::testing::TestParamInfo<TOracleCase>& info) {
  // Must follow the order of TFamily. Family and size together name the case, as in Grid12, so the
  // same pair may not be listed twice.
  static const char* const kNames[] = {"RandomSparse", "RandomInteger",    "RandomSpread",   "RandomBinary",
                                       "WeakDiagonal", "NoDiagonal",       "Dense",          "Grid",
                                       "GridInteger",  "Banded",           "PermutedGrid",   "ShuffledAndSplit",
                                       "DependentRow", "GridDependentRow", "StructuralLack", "Damaged"};
  return std::string(kNames[static_cast<std::size_t>(info.param.family)]) + std::to_string(info.param.size);
}

// Builds one system of a family. All randomness comes from `random`, so the same seed, family and
// size give the same system again.
TSparseSystem Generate(TRandom& random, TFamily family, std::int32_t size) {
  switch (family) {
    case TFamily::RandomSparse:
      return RandomSparseSystem(random, size, 3.0, TValues::Real, 3.0);
    case TFamily::RandomInteger:
      return RandomSparseSystem(random, size, 3.0, TValues::Integer, 2.0);
    case TFamily::RandomSpread:
      return RandomSparseSystem(random, size, 4.0, TValues::Spread, 1.0);
    case TFamily::RandomBinary:
      return RandomSparseSystem(random, size, 3.0, TValues::Binary, 4.0);
    case TFamily::WeakDiagonal:
      return RandomSparseSystem(random, size, 3.0, TValues::Real, 1e-4);
    case TFamily::NoDiagonal:
      return RandomSparseSystem(random, size, 8.0, TValues::Integer, 0.0);
    case TFamily::Dense:
      return RandomSparseSystem(random, size, static_cast<double>(size), TValues::Real, 1.0);
    case TFamily::Grid:
    case TFamily::GridInteger: {
      // For size 2 the half is 1, and a draw of 0 would leave one column, so the width is held at
      // 2 or more.
      const std::int32_t cols = std::max(2, size / 2 + static_cast<std::int32_t>(random.Below(3)));
      const auto diagonals = static_cast<std::int32_t>(random.Below(static_cast<std::size_t>(size)));
      const TValues values = family == TFamily::Grid ? TValues::Real : TValues::Integer;
      return GridNetworkSystem(random, size, cols, diagonals, values);
    }
    case TFamily::Banded:
      return BandedSystem(random, size, 1 + static_cast<std::int32_t>(random.Below(4)));
    case TFamily::PermutedGrid:
      return Permuted(random, GridNetworkSystem(random, size, size, size, TValues::Real));
    case TFamily::ShuffledAndSplit:
      return ShuffledAndSplit(random, RandomSparseSystem(random, size, 3.0, TValues::Real, 0.5));
    case TFamily::DependentRow:
    case TFamily::GridDependentRow: {
      // A row twice another scales to the same values, so that it cancels
      // exactly; the sum of two rows need not.
      const TSparseSystem system = family == TFamily::DependentRow
                                       ? RandomSparseSystem(random, size, 3.0, TValues::Integer, 2.0)
                                       : GridNetworkSystem(random, size, size, size / 2, TValues::Integer);
      // Draws from `system.neq` and not from `size`, since a grid has more unknowns than its side
      // length.
      auto pick = [&] { return 1 + static_cast<std::int32_t>(random.Below(static_cast<std::size_t>(system.neq))); };
      // Target and source are drawn in statements of their own because C++ does not fix the order
      // in which function arguments are evaluated, and the draws must come in the same order
      // everywhere.
      const std::int32_t target = pick();
      const std::int32_t a = pick();
      return WithDependentRow(system, target, a, random.Chance(0.5) ? a : pick());
    }
    case TFamily::StructuralLack: {
      const TSparseSystem system = RandomSparseSystem(random, size, 2.5, TValues::Real, 1.0);
      std::vector<std::int32_t> rows;
      std::vector<std::int32_t> cols;
      const auto lacking = 2 + random.Below(3);
      // Draws until enough different rows are found, so `size` must be no smaller than `lacking`
      // or the loop would never end; the listed cases use 10 and 200.
      while (rows.size() < lacking) {
        const auto row = 1 + static_cast<std::int32_t>(random.Below(static_cast<std::size_t>(size)));
        if (std::find(rows.begin(), rows.end(), row) == rows.end()) rows.push_back(row);
      }
      // Stops at one column fewer than there are rows. With 3 rows and 2 columns, three equations
      // share two unknowns, and no choice of pivots can serve all three.
      while (cols.size() + 1 < lacking) {
        const auto col = 1 + static_cast<std::int32_t>(random.Below(static_cast<std::size_t>(size)));
        if (std::find(cols.begin(), cols.end(), col) == cols.end()) cols.push_back(col);
      }
      return Restricted(system, rows, cols);
    }
    case TFamily::Damaged:
      return Damaged(random, RandomSparseSystem(random, size, 2.0, TValues::Integer, 1.0));
  }
  return {};
}

class SparSolvMatchesReference : public ::testing::TestWithParam<TOracleCase> {};

TEST_P(SparSolvMatchesReference, OnGeneratedSystems) {
  const TOracleCase& c = GetParam();
  std::map<std::int32_t, int> codes;
  for (std::uint32_t seed = 1; seed <= c.seeds; ++seed) {
    // Unsigned arithmetic may wrap without harm. Size 5 with seed 1 gives 7919 + 155 = 8074 for
    // RandomSparse and 8075 for RandomInteger, so families of the same size draw different
    // systems.
    TRandom random(seed * 7919u + static_cast<std::uint32_t>(c.size) * 31u + static_cast<std::uint32_t>(c.family));
    const TSparseSystem system = Generate(random, c.family, c.size);
    // Counts by error code. A run whose entry was refused is counted under that error even if the
    // solve then succeeded.
    ++codes[ExpectSameAsReference(system)];
    // Stops at the first bad seed and names it, which is enough to generate the same system again.
    if (::testing::Test::HasFailure()) {
      ADD_FAILURE() << "seed " << seed;
      break;
    }
  }
  // The families meant to fail must fail, and the others mostly solve.
  const int solved = codes[0];
  switch (c.family) {
    case TFamily::DependentRow:
    case TFamily::GridDependentRow:
    case TFamily::StructuralLack:
    case TFamily::Damaged:
      // One failing seed is enough. Random choices can leave a system of these families solvable,
      // so not every seed can be required to fail.
      EXPECT_LT(solved, static_cast<int>(c.seeds));
      break;
    default:
      EXPECT_GT(solved, 0);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, SparSolvMatchesReference,
    ::testing::Values(
        TOracleCase{TFamily::RandomSparse,      1, 20},  TOracleCase{TFamily::RandomSparse,      2, 40},
        TOracleCase{TFamily::RandomSparse,      5, 40},  TOracleCase{TFamily::RandomSparse,     30, 30},
        TOracleCase{TFamily::RandomSparse,    200, 10},  TOracleCase{TFamily::RandomSparse,   1000,  2},
        TOracleCase{TFamily::RandomInteger,     4, 60},  TOracleCase{TFamily::RandomInteger,    25, 40},
        TOracleCase{TFamily::RandomInteger,   150, 10},
        TOracleCase{TFamily::RandomSpread,     20, 30},  TOracleCase{TFamily::RandomSpread,    300,  5},
        TOracleCase{TFamily::RandomBinary,     12, 60},  TOracleCase{TFamily::RandomBinary,    200, 10},
        TOracleCase{TFamily::WeakDiagonal,     12, 30},  TOracleCase{TFamily::WeakDiagonal,    250,  5},
        TOracleCase{TFamily::NoDiagonal,       10, 40},  TOracleCase{TFamily::NoDiagonal,      100, 10},
        TOracleCase{TFamily::Dense,             3, 30},  TOracleCase{TFamily::Dense,            40,  5},
        TOracleCase{TFamily::Dense,           150,  2},
        TOracleCase{TFamily::Grid,              2, 10},  TOracleCase{TFamily::Grid,              5, 20},
        TOracleCase{TFamily::Grid,             12, 10},  TOracleCase{TFamily::Grid,             24,  3},
        TOracleCase{TFamily::Grid,             32,  2},
        TOracleCase{TFamily::GridInteger,       4, 20},  TOracleCase{TFamily::GridInteger,      16,  5},
        TOracleCase{TFamily::Banded,           50, 10},  TOracleCase{TFamily::Banded,         3000,  2},
        TOracleCase{TFamily::PermutedGrid,      6, 10},  TOracleCase{TFamily::PermutedGrid,     20,  3},
        TOracleCase{TFamily::ShuffledAndSplit, 15, 20},  TOracleCase{TFamily::ShuffledAndSplit, 200,  4},
        TOracleCase{TFamily::DependentRow,      6, 40},  TOracleCase{TFamily::DependentRow,    120, 10},
        TOracleCase{TFamily::GridDependentRow,  5, 20},  TOracleCase{TFamily::GridDependentRow, 20,  6},
        TOracleCase{TFamily::StructuralLack,   10, 40},  TOracleCase{TFamily::StructuralLack,  200, 10},
        TOracleCase{TFamily::Damaged,           8, 60},  TOracleCase{TFamily::Damaged,          80, 30}),
    CaseName);
// clang-format on

// The benchmark's network: a 32 x 32 grid with 16 diagonal pipes, 2000
// unknowns.
TEST(SparSolvMatchesReference, OnTheLargestGridNetwork) {
  TRandom random(1234);
  const TSparseSystem system = GridNetworkSystem(random, 32, 32, 16, TValues::Real);
  // Guards the size the test is meant for, should the generator change: 2 * 32 * 31 = 1984 links
  // between neighbours and 16 diagonals make 2000.
  ASSERT_EQ(system.neq, 2000);
  EXPECT_EQ(ExpectSameAsReference(system), 0);
}

// Under a tight memory budget the dense block may be refused and the rows go
// on alone, or the solve runs out of space: every budget that lets the system
// be built either solves with the reference's very answers or reports "Out of
// Space".
TEST(SparSolvMatchesReference, UnderTightMemoryBudgets) {
  TRandom random(321);
  const TSparseSystem system = GridNetworkSystem(random, 14, 14, 20, TValues::Real);
  TReferenceSparSolv reference;
  const TOutcome expected = RunSolver(reference, system);
  ASSERT_TRUE(expected.solved);
  int solved = 0;
  int outOfSpace = 0;
  // Tries 91 budgets. The smallest must still let InitStruc succeed, because RunSolver expects
  // that of every solver.
  for (std::int64_t budget = 40000; budget <= 400000; budget += 4000) {
    TSparSolv solver(budget);
    const TOutcome actual = RunSolver(solver, system);
    // A budget too small to hold the entries shows as a refused one. Such a run solves a different
    // system, so it is left out of the comparison.
    const bool built = std::find(actual.added.begin(), actual.added.end(), false) == actual.added.end();
    if (!built) continue;
    if (actual.solved) {
      ++solved;
      EXPECT_EQ(actual.pivots, expected.pivots) << budget;
      EXPECT_EQ(actual.answerBits, expected.answerBits) << budget;
    } else if (actual.code == 25) {
      ++outOfSpace;
    } else {
      ADD_FAILURE() << "budget " << budget << ": code " << actual.code;
    }
  }
  // Both outcomes must occur, or the range of budgets would no longer reach across the point where
  // memory runs out and the test would prove little.
  EXPECT_GT(solved, 0);
  EXPECT_GT(outOfSpace, 0);
}

// Triangular and block-triangular systems, solved wholly or partly by the
// column singleton passes.
TEST(SparSolvMatchesReference, OnSystemsWithColumnSingletons) {
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    TRandom random(seed);
    const auto n = static_cast<std::int32_t>(5 + random.Below(60));
    TSparseSystem system;
    system.neq = n;
    // Upper triangular in its leading part, a sparse square block at its end.
    const std::int32_t block = static_cast<std::int32_t>(random.Below(static_cast<std::size_t>(n / 2)));
    for (std::int32_t row = 1; row <= n; ++row) {
      system.entries.push_back({row, 0, random.Between(-1.0, 1.0)});
      for (std::int32_t col = 1; col <= n; ++col) {
        const bool inBlock = row > n - block && col > n - block;
        // The diagonal is always present. Inside the block an entry above the diagonal has two
        // chances, 0.2 and then 0.4 of the rest, or 0.52 in all; one below it has 0.4, and outside
        // the block none.
        if (col == row || (col > row && random.Chance(0.2)) || (inBlock && random.Chance(0.4))) {
          system.entries.push_back({row, col, DrawValue(random, TValues::Real)});
        }
      }
    }
    // Unpermuted, column 1 occurs only in row 1, and taking that row out frees column 2, so one
    // pass can run down the leading part. Permuting the odd seeds breaks up this order. The error
    // code is ignored, as only agreement is asked for.
    ExpectSameAsReference(seed % 2 == 0 ? system : Permuted(random, system));
  }
}

}  // namespace
}  // namespace corvane::testing
