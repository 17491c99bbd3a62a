/*
 * Exercises a sparse linear equation solver through its whole cycle: InitStruc, AddRHS and AddLHS,
 * SolveStruc, GetAnswer, ReleaseStruc. Random, grid-network, triangular and banded systems are
 * built as dense matrices or row lists, fed in with 1-based numbers, and the answers compared with
 * a dense elimination or a known solution. The other tests pin the error protocol: a refused call
 * returns false and leaves a code, a reason and two numbers, which the next refused call
 * overwrites, so each must be read at once. Memory budgets, the raising forms and the module's
 * shared system are covered at the end. A solver used again must be released first, after a
 * failure too.
 */
#include "engineering/sparse_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "sparse_solver_test_systems.h"

namespace corvane {
namespace {

using testing::TEntry;
using testing::TRandom;

using Matrix = std::vector<std::vector<double>>;

// One error report of the solver, gathered in a single value so that a test can read it before a
// further call replaces it.
struct TLastError {
  std::string reason;
  std::int32_t code = 0;
  std::int32_t info1 = 0;
  std::int32_t info2 = 0;
};

// GetSparSolvError hands its four parts back through reference parameters; this wraps them so that
// a test can write LastError(solver).code or stream the reason into a message.
TLastError LastError(const TSparSolv& solver) {
  TLastError e;
  solver.GetSparSolvError(e.reason, e.code, e.info1, e.info2);
  return e;
}

// Compares all four parts with non-fatal checks, so one run shows every part that differs. The
// reason is compared as text, trailing spaces included, because e.reason is a std::string.
void ExpectError(const TSparSolv& solver, std::int32_t code, const char* reason, std::int32_t info1,
                 std::int32_t info2) {
  const TLastError e = LastError(solver);
  EXPECT_EQ(e.code, code);
  EXPECT_EQ(e.reason, reason);
  EXPECT_EQ(e.info1, info1);
  EXPECT_EQ(e.info2, info2);
}

// Adds the rows the way the matrix-equation object does: each row's
// right-hand side first, then its coefficients column by column, zeros
// included (the solver skips them).
void AddDense(TSparSolv& solver, const Matrix& a, const std::vector<double>& b) {
  // An ASSERT that fails in here leaves only this function. The caller runs on, with the failure
  // already recorded.
  for (std::size_t r = 0; r < a.size(); ++r) {
    // The solver counts rows and columns from 1 and the matrix from 0, hence the + 1 on both
    // indices.
    ASSERT_TRUE(solver.AddRHS(static_cast<std::int32_t>(r + 1), b[r]));
    for (std::size_t c = 0; c < a[r].size(); ++c) {
      ASSERT_TRUE(solver.AddLHS(static_cast<std::int32_t>(r + 1), static_cast<std::int32_t>(c + 1), a[r][c]));
    }
  }
}

// Runs one system from InitStruc to the answers and returns what SolveStruc returned. The solver
// is left unreleased on purpose: callers still read its error, its answers or its byte count, and
// must call ReleaseStruc before the next InitStruc. After a failed solve x holds zeros. The checks
// are EXPECT because ASSERT cannot be used in a function that returns a value.
bool SolveDenseWithSparSolv(TSparSolv& solver, const Matrix& a, const std::vector<double>& b, std::vector<double>& x) {
  const auto n = static_cast<std::int32_t>(a.size());
  EXPECT_TRUE(solver.InitStruc(n));
  AddDense(solver, a, b);
  const bool solved = solver.SolveStruc();
  x.assign(a.size(), 0.0);
  if (solved) {
    // Answers are numbered from 1 and x from 0, so unknown i lands in x[i - 1].
    for (std::int32_t i = 1; i <= n; ++i) EXPECT_TRUE(solver.GetAnswer(i, x[static_cast<std::size_t>(i - 1)]));
  }
  return solved;
}

// Plain dense Gaussian elimination with partial pivoting, the reference the
// sparse answers are checked against. Returns false for a pivot below
// `tiny` (singular to working precision).
bool DenseSolve(Matrix a, std::vector<double> b, std::vector<double>& x, double tiny = 1e-12) {
  // Works on an extended-precision copy with the right-hand side as column n, so that swapping and
  // eliminating rows carries it along. For x + y = 3, x - y = 1 the first step has f = 1 and turns
  // row 2 into 0, -2, -2; going back gives y = 1 and then x = (3 - 1) / 1 = 2.
  const std::size_t n = a.size();
  std::vector<std::vector<long double>> m(n, std::vector<long double>(n + 1));
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) m[i][j] = a[i][j];
    m[i][n] = b[i];
  }
  for (std::size_t k = 0; k < n; ++k) {
    std::size_t best = k;
    for (std::size_t i = k + 1; i < n; ++i) {
      // The strict comparison keeps the upper row when two candidates are equally large. A row is
      // swapped only for a larger pivot.
      if (std::fabs(m[i][k]) > std::fabs(m[best][k])) best = i;
    }
    if (std::fabs(m[best][k]) < tiny) return false;
    std::swap(m[k], m[best]);
    for (std::size_t i = k + 1; i < n; ++i) {
      // The factor must be taken before the inner loop, whose first step (j = k) overwrites
      // m[i][k].
      const long double f = m[i][k] / m[k][k];
      for (std::size_t j = k; j <= n; ++j) m[i][j] -= f * m[k][j];
    }
  }
  x.assign(n, 0.0);
  // The test compares k with 0 before the decrement, so the body sees n - 1 down to 0 and the
  // unsigned index never has to go negative to end the loop.
  for (std::size_t k = n; k-- > 0;) {
    long double s = m[k][n];
    // Row k needs the unknowns after it, which is why the loop runs from the last row up.
    for (std::size_t j = k + 1; j < n; ++j) s -= m[k][j] * x[j];
    x[k] = static_cast<double>(s / m[k][k]);
  }
  return true;
}

// Shuffles the numbers 0 to n - 1 by swapping each place, from the last down, with a drawn one at
// or before it. The draws advance the caller's generator, so a call added or moved changes all the
// random values that follow.
std::vector<std::size_t> Permutation(TRandom& random, std::size_t n) {
  std::vector<std::size_t> p(n);
  for (std::size_t i = 0; i < n; ++i) p[i] = i;
  for (std::size_t i = n; i > 1; --i) std::swap(p[i - 1], p[random.Below(i)]);
  return p;
}

// Shapes of test matrices, chosen so that the solver has to find its pivots in different places.
enum class TPattern {
  Dominant,       // sparse, strong diagonal
  Permuted,       // the rows of a sparse matrix shuffled: zeros on the diagonal
  SmallDiagonal,  // a diagonal far below the off-diagonals: the threshold picks elsewhere
  Scaled,         // rows and columns scaled by powers of ten
  Dense,
};

// Builds a base matrix with random off-diagonals and a full diagonal, then reshapes it for the
// pattern. The order of the random draws is part of the result: changing it gives every later
// entry another value.
Matrix RandomMatrix(TRandom& random, std::size_t n, TPattern pattern) {
  Matrix a(n, std::vector<double>(n, 0.0));
  // Aims at about three off-diagonal entries per row whatever the size: n = 60 gives a density of
  // 0.05, or 2.95 expected entries among the 59 places. Up to n = 3 the limit of 1.0 applies and
  // the matrix is full.
  const double density = pattern == TPattern::Dense ? 1.0 : std::min(1.0, 3.0 / static_cast<double>(n));
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) {
      // The diagonal is excluded before anything is drawn, since it gets its own value after this
      // loop and must not be left to chance.
      if (i != j && random.Uniform() < density) a[i][j] = random.Between(-1.0, 1.0);
    }
    const double sign = random.Uniform() < 0.5 ? -1.0 : 1.0;
    a[i][i] = pattern == TPattern::SmallDiagonal ? sign * random.Between(1e-7, 1e-6) : sign * random.Between(2.0, 5.0);
  }
  if (pattern == TPattern::SmallDiagonal) {
    // A second strong entry per row and column keeps the system regular.
    const std::vector<std::size_t> p = Permutation(random, n);
    for (std::size_t i = 0; i < n; ++i) {
      // Where the permutation maps i to itself the strong entry would replace the small diagonal,
      // so that row keeps only the small one. Elsewhere it overwrites what was drawn there. As p
      // is a permutation, no column gets two of these entries.
      if (p[i] != i) a[i][p[i]] = random.Between(2.0, 5.0);
    }
  }
  if (pattern == TPattern::Permuted) {
    const std::vector<std::size_t> p = Permutation(random, n);
    Matrix shuffled(n);
    // Whole rows move, so each row and each column still holds exactly one strong entry, now in
    // column p[i] of row i.
    for (std::size_t i = 0; i < n; ++i) shuffled[i] = a[p[i]];
    a = shuffled;
  }
  if (pattern == TPattern::Scaled) {
    for (std::size_t i = 0; i < n; ++i) {
      // Rounding the exponent gives whole powers of ten from 1e-4 to 1e4. With the column factor
      // on top, an entry can move by up to eight orders of magnitude either way.
      const double rowScale = std::pow(10.0, std::round(random.Between(-4.0, 4.0)));
      for (double& v : a[i]) v *= rowScale;
    }
    for (std::size_t j = 0; j < n; ++j) {
      const double colScale = std::pow(10.0, std::round(random.Between(-4.0, 4.0)));
      for (std::size_t i = 0; i < n; ++i) a[i][j] *= colScale;
    }
  }
  return a;
}

// The right-hand side is drawn after the matrix by the callers, from the same generator, so it
// differs with each system.
std::vector<double> RandomVector(TRandom& random, std::size_t n) {
  std::vector<double> b(n);
  for (double& v : b) v = random.Between(-10.0, 10.0);
  return b;
}

void ExpectSameAnswers(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance) {
  // Fatal, because the loop below indexes both vectors by the length of the first.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    // The tolerance is relative for answers above 1 in size and absolute below. With 1e-9, an
    // expected 50 may be off by 5e-8, an expected 0.01 by 1e-9. Without the lower limit an answer
    // near zero would be held to an impossibly small margin.
    EXPECT_NEAR(actual[i], expected[i], tolerance * std::max(1.0, std::fabs(expected[i]))) << "unknown " << i + 1;
  }
}

// Solves with the sparse solver (reused across calls, released after) and
// checks the answers against the dense elimination.
void ExpectAgreesWithDense(TSparSolv& solver, const Matrix& a, const std::vector<double>& b, double tolerance) {
  std::vector<double> expected;
  ASSERT_TRUE(DenseSolve(a, b, expected, 0.0)) << "the test system itself is singular";
  std::vector<double> x;
  const bool solved = SolveDenseWithSparSolv(solver, a, b, x);
  // The reason is copied before the release, and the release comes before the check on solved,
  // because a failing ASSERT leaves the function at once and a solver shared between calls would
  // stay occupied.
  const std::string reason = LastError(solver).reason;
  solver.ReleaseStruc();
  ASSERT_TRUE(solved) << reason;
  ExpectSameAnswers(x, expected, tolerance);
}

// Parameters that fully determine one random system, so a failing case can be run again by itself.
struct TRandomCase {
  std::size_t size;
  std::uint32_t seed;
  TPattern pattern;
};

// Carries only the parameter; each case makes its own solver.
class SparSolvAgreesWithDense : public ::testing::TestWithParam<TRandomCase> {};

TEST_P(SparSolvAgreesWithDense, OnRandomSystems) {
  const TRandomCase& c = GetParam();
  // Sizes stay far below 7919, so no two pairs of size and seed share a generator seed: size 2
  // with seed 1 gives 7921, size 2 with seed 2 gives 15840. The pattern does not enter, so the
  // patterns start from the same stream.
  TRandom random(c.seed * 7919u + static_cast<std::uint32_t>(c.size));
  const Matrix a = RandomMatrix(random, c.size, c.pattern);
  TSparSolv solver;
  ExpectAgreesWithDense(solver, a, RandomVector(random, c.size), 1e-9);
}

// Five patterns, eight sizes and four seeds make 160 cases. Size 1 is the edge case with no
// off-diagonals at all, where SmallDiagonal leaves a single tiny coefficient.
std::vector<TRandomCase> RandomCases() {
  std::vector<TRandomCase> cases;
  for (const TPattern pattern :
       {TPattern::Dominant, TPattern::Permuted, TPattern::SmallDiagonal, TPattern::Scaled, TPattern::Dense}) {
    for (const std::size_t size : {1u, 2u, 3u, 5u, 8u, 13u, 30u, 60u}) {
      for (std::uint32_t seed = 1; seed <= 4; ++seed) cases.push_back({size, seed, pattern});
    }
  }
  return cases;
}

// The cases are named by their position in the vector, so inserting one in the middle renames
// those after it.
INSTANTIATE_TEST_SUITE_P(Cases, SparSolvAgreesWithDense, ::testing::ValuesIn(RandomCases()));

// Node-incidence continuity rows of a rows x cols grid of joints (the last
// joint held at a fixed pressure gets no row), then one loop row per grid
// cell, each pipe walked with (+) or against (-) its direction.
Matrix GridNetworkMatrix(TRandom& random, std::size_t gridRows, std::size_t gridCols) {
  // The unknowns are the pipes, each directed from one joint to the next, rightwards or downwards.
  struct TPipe {
    std::size_t from, to;
  };
  std::vector<TPipe> pipes;
  // Joints are numbered row by row: in a grid of 4 columns, joint (1, 2) is 1 * 4 + 2 = 6.
  auto joint = [&](std::size_t r, std::size_t c) { return r * gridCols + c; };
  // These two tables give the number of the pipe leaving a joint to the right or downwards. Places
  // in the last column or row that have no such pipe keep 0, which is also a real pipe number, so
  // they must not be read; the loops below stop one short for that reason.
  std::vector<std::vector<std::size_t>> horizontal(gridRows, std::vector<std::size_t>(gridCols));
  std::vector<std::vector<std::size_t>> vertical(gridRows, std::vector<std::size_t>(gridCols));
  for (std::size_t r = 0; r < gridRows; ++r) {
    for (std::size_t c = 0; c < gridCols; ++c) {
      if (c + 1 < gridCols) {
        horizontal[r][c] = pipes.size();
        pipes.push_back({joint(r, c), joint(r, c + 1)});
      }
      if (r + 1 < gridRows) {
        vertical[r][c] = pipes.size();
        pipes.push_back({joint(r, c), joint(r + 1, c)});
      }
    }
  }
  const std::size_t n = pipes.size();
  Matrix a;
  // Stops before the last joint. Each pipe enters one joint and leaves another, so the rows of all
  // joints together would add up to zero and make the system singular.
  for (std::size_t j = 0; j + 1 < gridRows * gridCols; ++j) {
    std::vector<double> row(n, 0.0);
    for (std::size_t k = 0; k < n; ++k) {
      if (pipes[k].to == j) row[k] = 1.0;
      if (pipes[k].from == j) row[k] = -1.0;
    }
    a.push_back(row);
  }
  // Each cell is walked clockwise: right along the top, down the right side, then back along the
  // bottom and up the left side against the pipes' direction, hence the two minus signs.
  for (std::size_t r = 0; r + 1 < gridRows; ++r) {
    for (std::size_t c = 0; c + 1 < gridCols; ++c) {
      std::vector<double> row(n, 0.0);
      row[horizontal[r][c]] = random.Between(0.5, 5.0);
      row[vertical[r][c + 1]] = random.Between(0.5, 5.0);
      row[horizontal[r + 1][c]] = -random.Between(0.5, 5.0);
      row[vertical[r][c]] = -random.Between(0.5, 5.0);
      a.push_back(row);
    }
  }
  // The matrix comes out square: for a 3 x 4 grid, 11 joint rows and 6 loop rows meet 3 * 3 + 2 *
  // 4 = 17 pipes.
  return a;
}

// Joint rows hold only 1 and -1 while loop rows hold real coefficients, and a column has at most
// two entries of each kind. The largest grid, 6 x 9, has 93 unknowns.
TEST(SparSolv, AgreesWithDenseOnGridNetworkEquations) {
  for (const auto& [gridRows, gridCols] : {std::pair<std::size_t, std::size_t>{2, 2}, {3, 4}, {5, 5}, {6, 9}}) {
    TRandom random(static_cast<std::uint32_t>(gridRows * 100 + gridCols));
    const Matrix a = GridNetworkMatrix(random, gridRows, gridCols);
    // Confirms that the joint and loop rows match the number of pipes before the matrix is solved
    // as a square one.
    ASSERT_EQ(a.size(), a.front().size());
    TSparSolv solver;
    ExpectAgreesWithDense(solver, a, RandomVector(random, a.size()), 1e-9);
  }
}

// Triangular systems are solved by the singleton passes alone; in the lower
// one each pass uncovers only the next row up.
TEST(SparSolv, TriangularSystemsNeedOnlySingletonPivots) {
  const std::size_t n = 40;
  for (const bool upper : {true, false}) {
    Matrix a(n, std::vector<double>(n, 0.0));
    for (std::size_t i = 0; i < n; ++i) {
      // The diagonal runs through 1, 2, 3. In the lower case the answers grow by about 3/1 * 3/2 *
      // 3/3 = 4.5 every three rows, which the relative part of the tolerance in ExpectSameAnswers
      // allows for.
      a[i][i] = 1.0 + static_cast<double>(i % 3);
      if (upper && i + 1 < n) a[i][i + 1] = 2.0;
      if (!upper && i > 0) a[i][i - 1] = -3.0;
    }
    std::vector<double> b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<double>(i) - 7.5;
    TSparSolv solver;
    ExpectAgreesWithDense(solver, a, b, 1e-12);
  }
}

TEST(SparSolv, SmallSystemsFromHandWork) {
  TSparSolv solver;
  std::vector<double> x;
  ASSERT_TRUE(SolveDenseWithSparSolv(solver, {{4.0}}, {2.0}, x));
  // An exact comparison is right here, since 2 / 4 = 0.5 has no rounding.
  EXPECT_EQ(x[0], 0.5);
  solver.ReleaseStruc();

  ASSERT_TRUE(SolveDenseWithSparSolv(solver, {{1.0, 1.0}, {1.0, -1.0}}, {3.0, 1.0}, x));
  EXPECT_DOUBLE_EQ(x[0], 2.0);
  EXPECT_DOUBLE_EQ(x[1], 1.0);
  solver.ReleaseStruc();
}

// Row scaling divides the right-hand side too, so a whole equation
// multiplied by 1e6 gives the very same answers (the products are exact).
TEST(SparSolv, MultiplyingAnEquationChangesNoAnswer) {
  const Matrix a = {{2.0, 1.0, 0.0}, {1.0, 3.0, 1.0}, {0.0, 1.0, 4.0}};
  const std::vector<double> b = {1.0, 2.0, 3.0};
  Matrix scaled = a;
  // The second equation becomes 1e6, 3e6, 1e6 with right-hand side 2e6, all whole numbers that a
  // double holds exactly.
  for (double& v : scaled[1]) v *= 1e6;
  std::vector<double> scaledB = b;
  scaledB[1] *= 1e6;

  TSparSolv solver;
  std::vector<double> x;
  std::vector<double> y;
  ASSERT_TRUE(SolveDenseWithSparSolv(solver, a, b, x));
  solver.ReleaseStruc();
  ASSERT_TRUE(SolveDenseWithSparSolv(solver, scaled, scaledB, y));
  solver.ReleaseStruc();
  // Compares the vectors with exact equality, so a difference in the last bit of one answer fails
  // the test.
  EXPECT_EQ(x, y);
}

TEST(SparSolv, SameCoefficientTwiceIsStoredOnceAsTheSum) {
  TSparSolv solver;
  ASSERT_TRUE(solver.InitStruc(3));
  EXPECT_TRUE(solver.AddLHS(2, 3, 1.5));
  EXPECT_TRUE(solver.AddLHS(2, 1, 4.0));
  EXPECT_TRUE(solver.AddLHS(2, 3, 2.25));
  EXPECT_TRUE(solver.AddLHS(2, 2, 0.0));  // skipped
  EXPECT_TRUE(solver.AddRHS(2, 0.0));     // stored
  EXPECT_TRUE(solver.AddLHS(2, 2, -1.0));
  // Column 3 holds 1.5 + 2.25 = 3.75 in one node, and column 4 is the right-hand side, Neq + 1.
  // Its zero must be stored, unlike a zero coefficient, because a row with no right-hand side at
  // all is refused by the solve as "No RHS". The entries come out by column, not in the order they
  // were added.
  const std::vector<std::pair<std::int32_t, double>> expected = {{1, 4.0}, {2, -1.0}, {3, 3.75}, {4, 0.0}};
  EXPECT_EQ(solver.RowEntries(2), expected);
  EXPECT_TRUE(solver.RowEntries(1).empty());
  solver.ReleaseStruc();
}

TEST(SparSolv, ZeroCoefficientIsSkippedEvenWhenReleased) {
  TSparSolv solver;
  // The zero is accepted before the solver looks at its own state, so it succeeds and leaves no
  // error. The same call with 1.0 is refused.
  EXPECT_TRUE(solver.AddLHS(1, 1, 0.0));
  EXPECT_EQ(LastError(solver).code, 0);
  EXPECT_FALSE(solver.AddLHS(1, 1, 1.0));
  ExpectError(solver, 1, "InitStruc must be called", 0, 0);
}

// Coefficients added in a shuffled order, each split in two parts and the
// right-hand sides added in between, give the same answers as the rows
// added in order.
TEST(SparSolv, BuildingOrderDoesNotMatter) {
  TRandom random(77);
  const std::size_t n = 40;
  const Matrix a = RandomMatrix(random, n, TPattern::Permuted);
  const std::vector<double> b = RandomVector(random, n);
  std::vector<TEntry> entries;
  for (std::size_t r = 0; r < n; ++r) {
    // Column 0 marks a right-hand side in a TEntry; the loop that feeds the solver turns it into
    // AddRHS.
    entries.push_back({static_cast<std::int32_t>(r + 1), 0, b[r]});
    for (std::size_t c = 0; c < n; ++c) {
      if (a[r][c] == 0.0) continue;
      // The two parts are rounded separately and may not add up to the last bit of the original,
      // which is why the answers are compared within 1e-12 and not for equality.
      entries.push_back({static_cast<std::int32_t>(r + 1), static_cast<std::int32_t>(c + 1), a[r][c] * 0.25});
      entries.push_back({static_cast<std::int32_t>(r + 1), static_cast<std::int32_t>(c + 1), a[r][c] * 0.75});
    }
  }
  for (std::size_t i = entries.size(); i > 1; --i) std::swap(entries[i - 1], entries[random.Below(i)]);

  TSparSolv inOrder;
  std::vector<double> expected;
  ASSERT_TRUE(SolveDenseWithSparSolv(inOrder, a, b, expected));
  inOrder.ReleaseStruc();

  TSparSolv shuffled;
  ASSERT_TRUE(shuffled.InitStruc(static_cast<std::int32_t>(n)));
  for (const TEntry& e : entries) {
    ASSERT_TRUE(e.col == 0 ? shuffled.AddRHS(e.row, e.value) : shuffled.AddLHS(e.row, e.col, e.value));
  }
  for (std::size_t r = 0; r < n; ++r) {
    const auto stored = shuffled.RowEntries(static_cast<std::int32_t>(r + 1));
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored.back().first, static_cast<std::int32_t>(n + 1));
    // Strictly rising columns prove two things at once: the row is sorted, and the two parts of a
    // coefficient share one node.
    for (std::size_t i = 1; i < stored.size(); ++i) EXPECT_LT(stored[i - 1].first, stored[i].first);
  }
  ASSERT_TRUE(shuffled.SolveStruc());
  for (std::size_t i = 0; i < n; ++i) {
    EXPECT_NEAR(shuffled.AnswerOrRaise(static_cast<std::int32_t>(i + 1)), expected[i],
                1e-12 * std::max(1.0, std::fabs(expected[i])));
  }
  shuffled.ReleaseStruc();
}

// One system that SolveStruc must refuse, with the exact report expected. Cancelled and missing
// coefficients are different cases: AllZeroRow adds 1.0 and -1.0 in one place, which leaves a
// stored 0 and gives code 21, while a row with only its right-hand side gives code 20.
struct TFailingCase {
  const char* name;
  std::int32_t neq;
  std::vector<TEntry> entries;
  std::int32_t code;
  const char* reason;
  std::int32_t info1;
  std::int32_t info2;
};

// Carries the failing case; the last argument of the instantiation below turns its name into the
// test name, so names must be unique and made of letters, digits or underscores.
class SparSolvFailingSolve : public ::testing::TestWithParam<TFailingCase> {};

TEST_P(SparSolvFailingSolve, ReportsCodeReasonAndNumbers) {
  const TFailingCase& c = GetParam();
  TSparSolv solver;
  ASSERT_TRUE(solver.InitStruc(c.neq));
  for (const TEntry& e : c.entries) {
    // Building must succeed even for these systems: their faults are reported by the solve, not by
    // the adding calls.
    ASSERT_TRUE(e.col == 0 ? solver.AddRHS(e.row, e.value) : solver.AddLHS(e.row, e.col, e.value));
  }
  EXPECT_FALSE(solver.SolveStruc());
  // This check has to stand before GetAnswer, whose own refusal replaces the report with code 12.
  ExpectError(solver, c.code, c.reason, c.info1, c.info2);
  EXPECT_FALSE(solver.pSolved());
  double value = 0.0;
  EXPECT_FALSE(solver.GetAnswer(1, value));
  ExpectError(solver, 12, "System not solved", 0, 0);
  solver.ReleaseStruc();
  // A failed solve still holds its memory until the release, which must bring the count back to
  // zero.
  EXPECT_EQ(solver.pBytesInUse(), 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, SparSolvFailingSolve,
    ::testing::Values(
        TFailingCase{"EmptyRow", 2, {{1, 1, 1.0}, {1, 2, 1.0}, {1, 0, 1.0}, {2, 1, 0.0}},
                     16, "Empty Row", 2, 0},
        TFailingCase{"NoRHS", 3, {{1, 1, 1.0}, {1, 0, 1.0}, {2, 1, 1.0}, {2, 3, 1.0}, {3, 2, 1.0}, {3, 0, 1.0}},
                     18, "No RHS", 3, 0},
        TFailingCase{"EmptyCol", 2, {{1, 1, 1.0}, {1, 0, 1.0}, {2, 1, 2.0}, {2, 0, 1.0}},
                     19, "Empty Col", 2, 0},
        TFailingCase{"RowWithoutVariables", 2, {{1, 1, 1.0}, {1, 2, 1.0}, {1, 0, 1.0}, {2, 1, 0.0}, {2, 0, 1.0}},
                     20, "Row without Variables", 2, 0},
        TFailingCase{"AllZeroRow", 2,
                     {{1, 1, 1.0}, {1, 1, -1.0}, {1, 0, 1.0}, {2, 1, 1.0}, {2, 2, 1.0}, {2, 0, 1.0}},
                     21, "All-Zero Row", 1, 0},
        TFailingCase{"AllZeroColumn", 2,
                     {{1, 1, 1.0}, {1, 2, 1.0}, {1, 2, -1.0}, {1, 0, 1.0}, {2, 1, 1.0}, {2, 0, 1.0}},
                     22, "All-Zero Column", 2, 0},
        // Unknowns 1 and 2 appear only in row 1.
        TFailingCase{"TwoSingles", 3,
                     {{1, 1, 1.0}, {1, 2, 1.0}, {1, 3, 1.0}, {1, 0, 1.0},
                      {2, 3, 1.0}, {2, 0, 1.0},
                      {3, 3, 2.0}, {3, 0, 1.0}},
                     23, "Two Singles", 1, 2},
        // x + y = 1 twice: row 2 cancels to zeros.
        TFailingCase{"NumericallySingular", 2,
                     {{1, 1, 1.0}, {1, 2, 1.0}, {1, 0, 1.0}, {2, 1, 1.0}, {2, 2, 1.0}, {2, 0, 1.0}},
                     24, "Numerically Singular", 2, 0},
        // Rows 1 and 2 hold only unknown 1: eliminating it leaves row 2 with
        // its right-hand side alone.
        TFailingCase{"StructurallySingular", 4,
                     {{1, 1, 1.0}, {1, 0, 1.0},
                      {2, 1, 2.0}, {2, 0, 3.0},
                      {3, 2, 1.0}, {3, 3, 1.0}, {3, 4, 1.0}, {3, 0, 1.0},
                      {4, 2, 1.0}, {4, 3, 2.0}, {4, 4, 3.0}, {4, 0, 2.0}},
                     26, "Structurally Singular", 2, 0},
        // The third equation is the sum of the first two.
        TFailingCase{"DependentRows", 3,
                     {{1, 1, 1.0}, {1, 2, 1.0}, {1, 0, 1.0},
                      {2, 2, 1.0}, {2, 3, 1.0}, {2, 0, 1.0},
                      {3, 1, 1.0}, {3, 2, 2.0}, {3, 3, 1.0}, {3, 0, 2.0}},
                     24, "Numerically Singular", 3, 0},
        TFailingCase{"NotANumber", 2,
                     {{1, 1, 1.0}, {1, 2, 1.0}, {1, 0, 1.0},
                      {2, 1, std::numeric_limits<double>::quiet_NaN()}, {2, 2, -1.0}, {2, 0, 1.0}},
                     24, "Numerically Singular", 2, 0},
        TFailingCase{"Infinite", 2,
                     {{1, 1, 1.0}, {1, 2, 1.0}, {1, 0, std::numeric_limits<double>::infinity()},
                      {2, 1, 1.0}, {2, 2, -1.0}, {2, 0, 1.0}},
                     24, "Numerically Singular", 1, 0},
        // Unknown 2 becomes a singleton of row 2 once row 1 is pivoted on
        // unknown 1, but its coefficient there cancelled to 0 (rows 2 and 3
        // are the same equation).
        TFailingCase{"ZeroSingletonPivot", 3,
                     {{1, 1, 1.0}, {1, 2, 1.0}, {1, 0, 1.0},
                      {2, 2, 1.0}, {2, 2, -1.0}, {2, 3, 1.0}, {2, 0, 1.0},
                      {3, 3, 1.0}, {3, 0, 1.0}},
                     24, "Numerically Singular", 2, 0}),
    [](const ::testing::TestParamInfo<TFailingCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(SparSolv, InitStrucLimits) {
  TSparSolv solver;
  // The largest accepted size; one more is refused in the loop below.
  EXPECT_TRUE(solver.InitStruc(45000));
  EXPECT_EQ(solver.pNeq(), 45000);
  ExpectError(solver, 0, "", 0, 0);
  solver.ReleaseStruc();

  for (const std::int32_t count : {45001, 0, -3}) {
    EXPECT_FALSE(solver.InitStruc(count));
    if (count > 0) {
      ExpectError(solver, 3, "Too many equations ", count, 0);
    } else {
      ExpectError(solver, 4, "Too few equations ", count, 0);
    }
    // A refused size still counts as initialised, so InitStruc(5) further down fails with code 2
    // until the solver is released, although there is no system to work on.
    EXPECT_TRUE(solver.pInitialised());
    // Nothing was set up: nothing can be added, solved or read.
    EXPECT_FALSE(solver.AddLHS(1, 1, 1.0));
    ExpectError(solver, 1, "InitStruc must be called", 0, 0);
    EXPECT_FALSE(solver.AddRHS(1, 1.0));
    ExpectError(solver, 1, "InitStruc must be called", 0, 0);
    EXPECT_FALSE(solver.SolveStruc());
    ExpectError(solver, 1, "InitStruc must be called", 0, 0);
    double value = 0.0;
    EXPECT_FALSE(solver.GetAnswer(1, value));
    // Code 12 and not 1 here, since the solver counts as initialised. On a released solver the
    // same call gives code 1.
    ExpectError(solver, 12, "System not solved", 0, 0);
    EXPECT_FALSE(solver.InitStruc(5));
    ExpectError(solver, 2, "Initialize without releasing ", 0, 0);
    solver.ReleaseStruc();
    EXPECT_FALSE(solver.pInitialised());
  }
}

// A refused second InitStruc must be harmless, both half way through building and after a solve:
// size, memory, stored rows and answers all survive it.
TEST(SparSolv, InitStrucWithoutReleaseLeavesTheSystemAlone) {
  TSparSolv solver;
  ASSERT_TRUE(solver.InitStruc(2));
  ASSERT_TRUE(solver.AddRHS(1, 3.0));
  ASSERT_TRUE(solver.AddLHS(1, 1, 1.0));
  ASSERT_TRUE(solver.AddLHS(1, 2, 1.0));
  // Taken after some entries are stored, so the comparison below would show a system that had been
  // dropped or enlarged.
  const std::int64_t bytes = solver.pBytesInUse();

  EXPECT_FALSE(solver.InitStruc(7));
  ExpectError(solver, 2, "Initialize without releasing ", 0, 0);
  EXPECT_EQ(solver.pNeq(), 2);
  EXPECT_EQ(solver.pBytesInUse(), bytes);

  ASSERT_TRUE(solver.AddRHS(2, 1.0));
  ASSERT_TRUE(solver.AddLHS(2, 1, 1.0));
  ASSERT_TRUE(solver.AddLHS(2, 2, -1.0));
  ASSERT_TRUE(solver.SolveStruc());
  // Refused even for the same size. The answers of the solved system can still be read afterwards.
  EXPECT_FALSE(solver.InitStruc(2));
  ExpectError(solver, 2, "Initialize without releasing ", 0, 0);
  EXPECT_TRUE(solver.pSolved());
  EXPECT_DOUBLE_EQ(solver.AnswerOrRaise(1), 2.0);
  EXPECT_DOUBLE_EQ(solver.AnswerOrRaise(2), 1.0);
  solver.ReleaseStruc();
  EXPECT_TRUE(solver.InitStruc(7));
  solver.ReleaseStruc();
}

TEST(SparSolv, ReleasedSolverRefusesEverythingButInitAndRelease) {
  TSparSolv solver;
  // Releasing a solver that was never initialised is allowed and changes nothing about what it
  // refuses next.
  solver.ReleaseStruc();
  EXPECT_FALSE(solver.AddRHS(1, 1.0));
  ExpectError(solver, 1, "InitStruc must be called", 0, 0);
  EXPECT_FALSE(solver.SolveStruc());
  ExpectError(solver, 1, "InitStruc must be called", 0, 0);
  double value = 0.0;
  EXPECT_FALSE(solver.GetAnswer(1, value));
  ExpectError(solver, 1, "InitStruc must be called", 0, 0);
}

// One refused addition to a system of three equations. The two numbers are the row and column,
// except for "Row > Neq", where the second is the number of equations.
struct TAddCase {
  std::int32_t row;
  std::int32_t col;  // 0: AddRHS
  std::int32_t code;
  const char* reason;
  std::int32_t info1;
  std::int32_t info2;
};

class SparSolvAddOutOfRange : public ::testing::TestWithParam<TAddCase> {};

TEST_P(SparSolvAddOutOfRange, IsRefused) {
  const TAddCase& c = GetParam();
  TSparSolv solver;
  ASSERT_TRUE(solver.InitStruc(3));
  // The value must not be zero, because AddLHS accepts a zero without storing or refusing it.
  EXPECT_FALSE(c.col == 0 ? solver.AddRHS(c.row, 1.0) : solver.AddLHS(c.row, c.col, 1.0));
  ExpectError(solver, c.code, c.reason, c.info1, c.info2);
  // A refused entry must not end up in any of the valid rows.
  for (std::int32_t row = 1; row <= 3; ++row) EXPECT_TRUE(solver.RowEntries(row).empty());
  solver.ReleaseStruc();
}

// The order of the checks shows where both numbers are wrong: row 9 with column 4 is reported as a
// column error. A right-hand side goes in as column 4, so AddRHS(0) reports 0 and 4.
INSTANTIATE_TEST_SUITE_P(Cases, SparSolvAddOutOfRange,
                         ::testing::Values(TAddCase{0, 1, 7, "Row < 1", 0, 1},     //
                                           TAddCase{-5, 2, 7, "Row < 1", -5, 2},   //
                                           TAddCase{4, 1, 8, "Row > Neq", 4, 3},   //
                                           TAddCase{2, -1, 10, "Col < 1", 2, -1},  //
                                           TAddCase{2, 4, 11, "Col > Neq", 2, 4},  //
                                           TAddCase{9, 4, 11, "Col > Neq", 9, 4},  // column checked first
                                           TAddCase{0, 0, 7, "Row < 1", 0, 4},     // right-hand side: column Neq + 1
                                           TAddCase{4, 0, 8, "Row > Neq", 4, 3}));

TEST(SparSolv, AnswerOutOfRange) {
  TSparSolv solver;
  std::vector<double> x;
  ASSERT_TRUE(SolveDenseWithSparSolv(solver, {{1.0, 1.0}, {1.0, -1.0}}, {3.0, 1.0}, x));
  // A value no answer can have here, so the last check shows that both refused calls left the
  // caller's variable alone.
  double value = 99.0;
  EXPECT_FALSE(solver.GetAnswer(0, value));
  ExpectError(solver, 13, "VarNo < 1", 0, 0);
  EXPECT_FALSE(solver.GetAnswer(3, value));
  // Past the end the report gives the number asked for and the number of equations, 3 and 2.
  ExpectError(solver, 14, "VarNo >Neq", 3, 2);
  EXPECT_EQ(value, 99.0);
  solver.ReleaseStruc();
}

TEST(SparSolv, GetAnswerBeforeSolve) {
  TSparSolv solver;
  // Initialised but not solved gives code 12, the same as after a failed solve.
  ASSERT_TRUE(solver.InitStruc(1));
  double value = 0.0;
  EXPECT_FALSE(solver.GetAnswer(1, value));
  ExpectError(solver, 12, "System not solved", 0, 0);
  solver.ReleaseStruc();
}

TEST(SparSolv, SolveTwiceOrAddAfterSolve) {
  TSparSolv solver;
  std::vector<double> x;
  ASSERT_TRUE(SolveDenseWithSparSolv(solver, {{2.0}}, {1.0}, x));
  EXPECT_FALSE(solver.SolveStruc());
  ExpectError(solver, 15, "System already solved", 0, 0);
  // The rows now hold the eliminated system: a new one needs InitStruc.
  EXPECT_FALSE(solver.AddLHS(1, 1, 1.0));
  ExpectError(solver, 1, "InitStruc must be called", 0, 0);
  // The two refused calls before this one do not disturb the answers, which stay readable until
  // the release.
  EXPECT_DOUBLE_EQ(solver.AnswerOrRaise(1), 0.5);
  solver.ReleaseStruc();

  // After a failed solve the rows are part-eliminated: no second attempt.
  ASSERT_TRUE(solver.InitStruc(2));
  // Two equal equations, so the solve fails after it has begun to change the rows.
  AddDense(solver, {{1.0, 1.0}, {1.0, 1.0}}, {1.0, 1.0});
  EXPECT_FALSE(solver.SolveStruc());
  EXPECT_FALSE(solver.AddRHS(1, 1.0));
  ExpectError(solver, 1, "InitStruc must be called", 0, 0);
  // A repeated solve gives code 15 only after a success. After a failure it gives code 1, as
  // adding does.
  EXPECT_FALSE(solver.SolveStruc());
  ExpectError(solver, 1, "InitStruc must be called", 0, 0);
  solver.ReleaseStruc();
}

// The calling pattern of an iteration: a new structure with new values each
// time, also after a failed step.
TEST(SparSolv, RepeatedCyclesWithNewValues) {
  TSparSolv solver;
  TRandom random(42);
  for (int cycle = 0; cycle < 20; ++cycle) {
    // The generator runs on through the loop, so every cycle gets new values, and the places of
    // the non-zeros change as well.
    const Matrix a = RandomMatrix(random, 25, cycle % 2 == 0 ? TPattern::Permuted : TPattern::SmallDiagonal);
    ExpectAgreesWithDense(solver, a, RandomVector(random, 25), 1e-9);
    EXPECT_EQ(solver.pBytesInUse(), 0);
    if (cycle % 5 == 0) {
      std::vector<double> x;
      // The second equation is twice the first, so the solve must fail. The next cycle then shows
      // that nothing of the failure outlives the release.
      ASSERT_FALSE(SolveDenseWithSparSolv(solver, {{1.0, 2.0}, {2.0, 4.0}}, {1.0, 2.0}, x));
      solver.ReleaseStruc();
    }
  }
}

TEST(SparSolv, OutOfSpaceWhileInitialising) {
  // Each row array of 3 rows: 4 Int32 = 16 bytes + 16 for its register entry;
  // the row starts first, then lengths and capacities.
  TSparSolv none(20);
  // The first array needs 32 bytes and 20 are allowed, so it fails at once with code 5.
  EXPECT_FALSE(none.InitStruc(3));
  ExpectError(none, 5, "Out of Space", 0, 0);
  none.ReleaseStruc();

  // The first array's 32 bytes fit into 40 but the second would make 64, which gives code 6.
  TSparSolv headsOnly(40);
  EXPECT_FALSE(headsOnly.InitStruc(3));
  ExpectError(headsOnly, 6, "Out of Space", 0, 0);
  EXPECT_FALSE(headsOnly.AddRHS(1, 1.0));
  ExpectError(headsOnly, 1, "InitStruc must be called", 0, 0);
  headsOnly.ReleaseStruc();
  EXPECT_EQ(headsOnly.pBytesInUse(), 0);

  // Three arrays of 32 bytes fill the budget of 96 exactly, so a budget may be used to its last
  // byte. Nothing is left for an entry, and the first AddRHS fails with code 9.
  TSparSolv rowsOnly(96);
  EXPECT_TRUE(rowsOnly.InitStruc(3));
  EXPECT_EQ(rowsOnly.pBytesInUse(), 96);
  EXPECT_FALSE(rowsOnly.AddRHS(1, 1.0));
  ExpectError(rowsOnly, 9, "Out of Space", 0, 0);
  rowsOnly.ReleaseStruc();
}

// A fill-in heavy system under ever larger budgets: each attempt either
// solves correctly or reports "Out of Space" with the pivot step it reached.
TEST(SparSolv, OutOfSpaceWhileSolving) {
  TRandom random(5);
  const std::size_t n = 300;
  Matrix a = RandomMatrix(random, n, TPattern::Dominant);
  // Added to what is already there, not assigned. As n is even, the two diagonals never meet and
  // the strong main diagonal keeps its values.
  for (std::size_t i = 0; i < n; ++i) a[i][n - 1 - i] += 1.0;  // an anti-diagonal spreads the fill-in
  const std::vector<double> b = RandomVector(random, n);
  std::vector<double> expected;
  ASSERT_TRUE(DenseSolve(a, b, expected));

  std::int64_t built = 0;
  {
    TSparSolv solver;
    ASSERT_TRUE(solver.InitStruc(static_cast<std::int32_t>(n)));
    AddDense(solver, a, b);
    // Measured with the default budget, this is the memory of the finished rows before any
    // elimination.
    built = solver.pBytesInUse();
    solver.ReleaseStruc();
  }
  bool failedBeforePivoting = false;
  bool failedWhilePivoting = false;
  bool solved = false;
  // Starting at exactly that size lets the rows be built but leaves the solve no room. Each round
  // adds 20000 bytes until one succeeds, and a step too large could jump over the failures during
  // pivoting that the test wants to see.
  for (std::int64_t budget = built; !solved; budget += 20000) {
    TSparSolv solver(budget);
    std::vector<double> x;
    if (SolveDenseWithSparSolv(solver, a, b, x)) {
      ExpectSameAnswers(x, expected, 1e-9);
      solved = true;
    } else {
      const TLastError e = LastError(solver);
      // Fatal, so that a different error ends the test here and does not send the loop on with
      // ever larger budgets.
      ASSERT_EQ(e.code, 25);
      EXPECT_EQ(e.reason, "Out of Space");
      // Step 0 means the space ran out before the first pivot; the two flags record that both
      // kinds of failure occurred on the way up.
      ASSERT_GE(e.info1, 0);
      ASSERT_LE(e.info1, static_cast<std::int32_t>(n));
      (e.info1 == 0 ? failedBeforePivoting : failedWhilePivoting) = true;
    }
    // Checked before the release, so it covers the memory still held after a failed attempt as
    // well as after a success.
    EXPECT_LE(solver.pBytesInUse(), budget);
    solver.ReleaseStruc();
  }
  EXPECT_TRUE(failedBeforePivoting);
  EXPECT_TRUE(failedWhilePivoting);
}

// Every threshold the pivot choice compares against is an extended value;
// comparing doubles with LeastDoubleNotBelow of it must give the same verdict.
TEST(SparSolv, LeastDoubleNotBelow) {
  // Values a double can hold come back unchanged. The cases below rely on an extended type with a
  // 64-bit significand: where long double is no wider than double, 1 + 2^-63 would already be 1.
  EXPECT_EQ(LeastDoubleNotBelow(0.5L), 0.5);
  EXPECT_EQ(LeastDoubleNotBelow(0.0L), 0.0);
  // 0.1 x 1 in extended lies just below the double 0.1 (0x3FB999999999999A).
  EXPECT_EQ(LeastDoubleNotBelow(0.1L * 1.0L), 0.1);
  // One unit of the 64-bit significand above 1 needs the next double up.
  EXPECT_EQ(LeastDoubleNotBelow(1.0L + 0x1p-63L), std::nextafter(1.0, 2.0));
  // Halfway cases and rounding to nearest play no part: anything above the next lower double goes
  // up, here to 1.
  EXPECT_EQ(LeastDoubleNotBelow(1.0L - 0x1p-64L), 1.0);
  // Below the smallest subnormal, and beyond the largest double.
  EXPECT_EQ(LeastDoubleNotBelow(0x1p-1080L), std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(LeastDoubleNotBelow(0x1p+1030L), std::numeric_limits<double>::infinity());
  // Upwards means towards zero for a negative value, so the result is -1 and not the next double
  // below it.
  EXPECT_EQ(LeastDoubleNotBelow(-1.0L - 0x1p-63L), -1.0);
  // The comparison treats -0.0 and 0.0 as equal, so a zero of either sign passes.
  EXPECT_EQ(LeastDoubleNotBelow(-0x1p-1080L), -0.0);

  TRandom random(11);
  for (int i = 0; i < 20000; ++i) {
    // A full 64-bit significand in [0.5, 1), scaled over the whole range.
    const long double significand =
        0.5L + 0.5L * (random.Uniform() + random.Uniform() * 0x1p-27L + random.Uniform() * 0x1p-54L);
    // The exponent runs from -1085 to 1064, beyond both ends of the double range, so results of
    // the smallest subnormal and of infinity are drawn too.
    const long double magnitude = std::ldexp(significand, static_cast<int>(random.Below(2150)) - 1085);
    const long double x = i % 4 == 0 ? -magnitude : magnitude;
    const double least = LeastDoubleNotBelow(x);
    // These two checks together define the result: it is not below x, and the next double down is.
    // Any other double fails one of them.
    ASSERT_GE(static_cast<long double>(least), x);
    ASSERT_LT(static_cast<long double>(std::nextafter(least, -HUGE_VAL)), x);
  }
}

TEST(SparSolv, ReasonTexts) {
  // Listed by code from 1, so code c stands at index c - 1. Some texts end in a space, which
  // belongs to them, and "Out of Space" serves codes 5, 6, 9 and 25, so the text alone does not
  // tell which step ran out.
  const std::vector<std::string> expected = {"InitStruc must be called",
                                             "Initialize without releasing ",
                                             "Too many equations ",
                                             "Too few equations ",
                                             "Out of Space",
                                             "Out of Space",
                                             "Row < 1",
                                             "Row > Neq",
                                             "Out of Space",
                                             "Col < 1",
                                             "Col > Neq",
                                             "System not solved",
                                             "VarNo < 1",
                                             "VarNo >Neq",
                                             "System already solved",
                                             "Empty Row",
                                             "Cols out of Order",
                                             "No RHS",
                                             "Empty Col",
                                             "Row without Variables",
                                             "All-Zero Row",
                                             "All-Zero Column",
                                             "Two Singles",
                                             "Numerically Singular",
                                             "Out of Space",
                                             "Structurally Singular"};
  for (std::int32_t code = 1; code <= 26; ++code) {
    EXPECT_EQ(SparSolvReason(code), expected[static_cast<std::size_t>(code - 1)]) << code;
  }
  // Codes just outside 1 to 26 give an empty text.
  EXPECT_EQ(SparSolvReason(0), "");
  EXPECT_EQ(SparSolvReason(27), "");
}

TEST(SparSolv, ExceptionMessage) {
  // Two spaces stand before each number. A reason that ends in a space, as in the next check,
  // shows two before the bracket.
  EXPECT_EQ(SparSolvErrorMessage(26, "Structurally Singular", 7, 0),
            "SparSolv error: 26 ( Structurally Singular )  7  0");
  EXPECT_EQ(SparSolvErrorMessage(2, "Initialize without releasing ", 0, 0),
            "SparSolv error: 2 ( Initialize without releasing  )  0  0");
  EXPECT_EQ(SparSolvErrorMessage(7, "Row < 1", -2, 5), "SparSolv error: 7 ( Row < 1 )  -2  5");
}

// Runs the operation and checks the exception it raises. E is named by the caller and Operation
// deduced from the lambda. ErrNo1 is the code, ErrNo2 and ErrNo3 the two numbers of the report.
template <class E, class Operation>
void ExpectRaises(Operation operation, const std::string& message, const std::string& reason, std::int32_t code,
                  std::int32_t info1, std::int32_t info2) {
  try {
    operation();
    // Reached only if the operation returned normally, which would otherwise let the test pass
    // without a check.
    ADD_FAILURE() << "nothing raised, expected " << message;
  } catch (const E& e) {
    // Handlers are tried in order, so the one for E has to stand before the general one. A class
    // derived from E would be accepted too.
    EXPECT_EQ(std::string(e.what()), message);
    EXPECT_EQ(e.Reason(), reason);
    EXPECT_EQ(e.ErrNo1(), code);
    EXPECT_EQ(e.ErrNo2(), info1);
    EXPECT_EQ(e.ErrNo3(), info2);
  } catch (const std::exception& e) {
    ADD_FAILURE() << "wrong class raised: " << e.what();
  }
}

TEST(SparSolv, RaisingFormsRaiseTheirOwnClass) {
  TSparSolv solver;
  ExpectRaises<ESparseSolvAddLHSError>([&] { solver.AddLHSOrRaise(1, 1, 1.0); },
                                       "SparSolv error: 1 ( InitStruc must be called )  0  0",
                                       "InitStruc must be called", 1, 0, 0);
  ExpectRaises<ESparseSolvInitError>([&] { solver.InitStrucOrRaise(45001); },
                                     "SparSolv error: 3 ( Too many equations  )  45001  0", "Too many equations ", 3,
                                     45001, 0);
  // Needed because the refused size above left the solver counted as initialised.
  solver.ReleaseStruc();
  solver.InitStrucOrRaise(2);
  ExpectRaises<ESparseSolvAddRHSError>([&] { solver.AddRHSOrRaise(3, 1.0); }, "SparSolv error: 8 ( Row > Neq )  3  2",
                                       "Row > Neq", 8, 3, 2);
  ExpectRaises<ESparseSolvAnswerError>([&] { solver.AnswerOrRaise(1); },
                                       "SparSolv error: 12 ( System not solved )  0  0", "System not solved", 12, 0, 0);
  solver.AddRHSOrRaise(1, 1.0);
  solver.AddLHSOrRaise(1, 1, 1.0);
  solver.AddLHSOrRaise(1, 2, 1.0);
  solver.AddRHSOrRaise(2, 1.0);
  solver.AddLHSOrRaise(2, 1, 1.0);
  solver.AddLHSOrRaise(2, 2, 1.0);
  // The two equations are equal, so the elimination leaves nothing in row 2 and the report names
  // that row.
  ExpectRaises<ESparseSolvSolveError>([&] { solver.SolveOrRaise(); },
                                      "SparSolv error: 24 ( Numerically Singular )  2  0", "Numerically Singular", 24,
                                      2, 0);
  solver.ReleaseStruc();

  // The error can be set from outside, and RaiseSparSolvError then throws the stored parts in
  // whatever class it is given.
  solver.SetSparSolvError("Reason", 17, 4, 9);
  ExpectRaises<ESparSolvError>([&] { solver.RaiseSparSolvError<ESparSolvError>(); },
                               "SparSolv error: 17 ( Reason )  4  9", "Reason", 17, 4, 9);
  double value = 0.0;
  // The call fails on its own account and raises its own report, code 1, not the one set by hand
  // above.
  ExpectRaises<ESparseSolvAnswerError>([&] { solver.GetAnswerOrRaise(1, value); },
                                       "SparSolv error: 1 ( InitStruc must be called )  0  0",
                                       "InitStruc must be called", 1, 0, 0);
}

// The module's one system, used through the plain operations.
TEST(SparSolv, ModuleOperations) {
  // This system is shared by everything in the program that uses the plain functions, so the test
  // releases it first and does not depend on what ran before.
  ReleaseStruc();
  InitStrucOrRaise(2);
  AddRHSOrRaise(1, 3.0);
  AddLHSOrRaise(1, 1, 1.0);
  AddLHSOrRaise(1, 2, 1.0);
  AddRHSOrRaise(2, 1.0);
  AddLHSOrRaise(2, 1, 1.0);
  AddLHSOrRaise(2, 2, -1.0);
  SolveOrRaise();
  double y = 0.0;
  GetAnswerOrRaise(2, y);
  EXPECT_DOUBLE_EQ(AnswerOrRaise(1), 2.0);
  EXPECT_DOUBLE_EQ(y, 1.0);
  // Refused because the solved system has not been released. The plain form returns false and
  // leaves the report for GetSparSolvError.
  EXPECT_FALSE(InitStruc(2));
  std::string reason;
  std::int32_t code = 0;
  std::int32_t info1 = 0;
  std::int32_t info2 = 0;
  GetSparSolvError(reason, code, info1, info2);
  EXPECT_EQ(code, 2);
  ReleaseStruc();
  EXPECT_THROW(RaiseSparSolvError<ESparseSolvInitError>(), ESparseSolvInitError);
  EXPECT_TRUE(InitStruc(1));
  EXPECT_TRUE(AddLHS(1, 1, 2.0));
  EXPECT_TRUE(AddRHS(1, 1.0));
  EXPECT_TRUE(SolveStruc());
  double x = 0.0;
  EXPECT_TRUE(GetAnswer(1, x));
  EXPECT_EQ(x, 0.5);
  // Clears the report and then releases the system, so that nothing of this test stays behind in
  // the shared state.
  SetSparSolvError("", 0, 0, 0);
  ReleaseStruc();
}

// A banded system of the largest size, half-bandwidth 3, with a known
// solution; checked by its residual and against that solution.
TEST(SparSolv, SolvesTheLargestBandedSystem) {
  const std::int32_t n = kSparSolvMaxEquations;
  const std::int32_t band = 3;
  TRandom random(2024);
  // Index 0 is left unused in all the vectors of this test, so that they take the solver's own
  // numbers from 1.
  std::vector<std::vector<std::pair<std::int32_t, double>>> rows(static_cast<std::size_t>(n) + 1);
  std::vector<double> known(static_cast<std::size_t>(n) + 1);
  for (std::int32_t i = 1; i <= n; ++i) known[static_cast<std::size_t>(i)] = random.Between(-100.0, 100.0);
  for (std::int32_t i = 1; i <= n; ++i) {
    // The band is cut off at both ends: row 1 has columns 1 to 4, a middle row seven.
    for (std::int32_t j = std::max(1, i - band); j <= std::min(n, i + band); ++j) {
      // A weak diagonal in every third row makes the threshold pivot elsewhere.
      const double value = j == i ? (i % 3 == 0 ? 1e-3 : random.Between(3.0, 6.0)) : random.Between(-1.0, 1.0);
      rows[static_cast<std::size_t>(i)].emplace_back(j, value);
    }
  }
  std::vector<double> b(static_cast<std::size_t>(n) + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    long double sum = 0.0L;
    for (const auto& [j, v] : rows[static_cast<std::size_t>(i)])
      sum += v * static_cast<long double>(known[static_cast<std::size_t>(j)]);
    // The sum is formed in extended precision and rounded once, so the known solution satisfies
    // the stored system only to about that rounding.
    b[static_cast<std::size_t>(i)] = static_cast<double>(sum);
  }

  TSparSolv solver;
  ASSERT_TRUE(solver.InitStruc(n));
  for (std::int32_t i = 1; i <= n; ++i) {
    ASSERT_TRUE(solver.AddRHS(i, b[static_cast<std::size_t>(i)]));
    for (const auto& [j, v] : rows[static_cast<std::size_t>(i)]) ASSERT_TRUE(solver.AddLHS(i, j, v));
  }
  ASSERT_TRUE(solver.SolveStruc()) << LastError(solver).reason;
  std::vector<double> x(static_cast<std::size_t>(n) + 1);
  for (std::int32_t i = 1; i <= n; ++i) ASSERT_TRUE(solver.GetAnswer(i, x[static_cast<std::size_t>(i)]));
  solver.ReleaseStruc();

  // The residual shows how well the answers satisfy the equations, the error how close they are to
  // the known solution. The first can be tiny while the second is larger, hence the two different
  // limits.
  long double worstResidual = 0.0L;
  double worstError = 0.0;
  for (std::int32_t i = 1; i <= n; ++i) {
    long double residual = -static_cast<long double>(b[static_cast<std::size_t>(i)]);
    long double size = std::fabs(static_cast<long double>(b[static_cast<std::size_t>(i)]));
    for (const auto& [j, v] : rows[static_cast<std::size_t>(i)]) {
      residual += v * static_cast<long double>(x[static_cast<std::size_t>(j)]);
      size += std::fabs(v * static_cast<long double>(x[static_cast<std::size_t>(j)]));
    }
    // Dividing by the sum of the magnitudes of the row's terms makes the residual independent of
    // the size of the values: terms of 300 and -299 against a right-hand side of 1 are judged on a
    // scale of 600.
    worstResidual = std::max(worstResidual, std::fabs(residual) / size);
    worstError = std::max(worstError, std::fabs(x[static_cast<std::size_t>(i)] - known[static_cast<std::size_t>(i)]));
  }
  EXPECT_LT(worstResidual, 1e-13L);
  EXPECT_LT(worstError, 1e-6);  // the weak diagonals cost some conditioning
}

}  // namespace
}  // namespace corvane
