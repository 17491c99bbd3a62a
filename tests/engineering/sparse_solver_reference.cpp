/*
 * Solves a sparse linear system by elimination on linked rows, kept simple so that its results can
 * serve as a yardstick. Each row is a list of nodes in rising column order, held by index in one
 * shared pool, with the right-hand side as column `neq_ + 1`. The calls run InitStruc, then the
 * adding of values, SolveStruc once, the reading of answers, and ReleaseStruc. SolveStruc checks
 * and scales the rows, takes out column singletons, eliminates the rest by Markowitz steps and
 * substitutes backwards. Failures are recorded through Fail, and the last one stays readable.
 */
#include "sparse_solver_reference.h"

#include <cmath>
#include <limits>

#include "engineering/sparse_solver.h"

namespace corvane::testing {

namespace {

// Turns a signed index into a vector index. The -1 that ends a list would become a huge number
// here, so it has to be tested for first.
std::size_t At(std::int32_t i) { return static_cast<std::size_t>(i); }

}  // namespace

// Returns false so that callers can record an error and leave in one statement. A later success
// does not clear the error; only InitStruc does, so it can still be read after ReleaseStruc.
bool TReferenceSparSolv::Fail(std::int32_t code, std::int32_t info1, std::int32_t info2) {
  reason_ = SparSolvReason(code);
  code_ = code;
  info1_ = info1;
  info2_ = info2;
  return false;
}

void TReferenceSparSolv::GetSparSolvError(std::string& Msg, std::int32_t& Code, std::int32_t& Info1,
                                          std::int32_t& Info2) const {
  Msg = reason_;
  Code = code_;
  Info1 = info1_;
  Info2 = info2_;
}

bool TReferenceSparSolv::InitStruc(std::int32_t NumEq) {
  // A second InitStruc without a ReleaseStruc is refused before anything is touched, so the system
  // already held stays whole.
  if (initialised_) return Fail(2, 0, 0);
  neq_ = NumEq;
  solved_ = false;
  solveStarted_ = false;
  reason_.clear();
  code_ = info1_ = info2_ = 0;
  pivots_.clear();
  merges_ = mergedRowNodes_ = updates_ = fillIns_ = 0;
  // Set before the size checks, so even after a refused size ReleaseStruc must come before the
  // next InitStruc. Until then `built_` is false and adding or solving gives error 1.
  initialised_ = true;
  if (NumEq > kSparSolvMaxEquations) return Fail(3, NumEq, 0);
  if (NumEq < 1) return Fail(4, NumEq, 0);
  // Rows are numbered from 1 and slot 0 is left over; -1 marks a row with no nodes.
  rowHead_.assign(At(NumEq) + 1, -1);
  rowTail_.assign(At(NumEq) + 1, -1);
  nodes_.clear();
  freeHead_ = -1;
  built_ = true;
  return true;
}

// Drops the system but keeps the pivot sequence, the counters and the last error, which stay until
// the next InitStruc.
void TReferenceSparSolv::ReleaseStruc() {
  nodes_.clear();
  freeHead_ = -1;
  rowHead_.clear();
  rowTail_.clear();
  nextRow_.clear();
  colCount_.clear();
  rowCount_.clear();
  pivotOrder_.clear();
  colMax_.clear();
  answer_.clear();
  initialised_ = false;
  built_ = false;
  solved_ = false;
  solveStarted_ = false;
}

// Takes a node from the free list, or else grows the pool. Growing can move the nodes, so no
// reference to a node may be held across this call; callers keep indices.
std::int32_t TReferenceSparSolv::NewNode(std::int32_t col, double value) {
  std::int32_t node = freeHead_;
  if (node >= 0) {
    freeHead_ = nodes_[At(node)].next;
    nodes_[At(node)] = {-1, col, value};
  } else {
    node = static_cast<std::int32_t>(nodes_.size());
    nodes_.push_back({-1, col, value});
  }
  return node;
}

bool TReferenceSparSolv::AddLHS(std::int32_t Row, std::int32_t Col, double Value) {
  // A zero is accepted and dropped before any other check, even with a bad row number or before
  // InitStruc. AddRHS has no such shortcut, because every row needs a right-hand side node to pass
  // the structure check.
  if (Value == 0.0) return true;
  if (!initialised_ || !built_ || solveStarted_) return Fail(1, 0, 0);
  if (Col < 1) return Fail(10, Row, Col);
  if (Col > neq_) return Fail(11, Row, Col);
  return AddValue(Row, Col, Value);
}

bool TReferenceSparSolv::AddRHS(std::int32_t Row, double Value) {
  if (!initialised_ || !built_ || solveStarted_) return Fail(1, 0, 0);
  return AddValue(Row, neq_ + 1, Value);
}

// Puts a value into its row in column order, adding to the node already there if the column is
// taken. A value beyond the last column is appended through `rowTail_` without a walk.
bool TReferenceSparSolv::AddValue(std::int32_t Row, std::int32_t Col, double Value) {
  if (Row < 1) return Fail(7, Row, Col);
  if (Row > neq_) return Fail(8, Row, neq_);
  const std::int32_t node = NewNode(Col, Value);
  std::int32_t& head = rowHead_[At(Row)];
  std::int32_t& tail = rowTail_[At(Row)];
  if (head < 0) {
    head = tail = node;
    return true;
  }
  if (Col > nodes_[At(tail)].col) {
    nodes_[At(tail)].next = node;
    tail = node;
    return true;
  }
  std::int32_t previous = -1;
  std::int32_t at = head;
  // Needs no test for the end of the list, because the tail's column is at least `Col` here. With
  // columns 2, 5 and 9, adding 7 stops at 9 with 5 as the previous node.
  while (nodes_[At(at)].col < Col) {
    previous = at;
    at = nodes_[At(at)].next;
  }
  if (nodes_[At(at)].col == Col) {
    // The sum is formed in extended precision and rounded once. A sum of zero keeps its node, so
    // the column still counts as present. The node taken above goes back to the free list.
    nodes_[At(at)].value = static_cast<double>(static_cast<long double>(nodes_[At(at)].value) + Value);
    nodes_[At(node)].next = freeHead_;
    freeHead_ = node;
    return true;
  }
  nodes_[At(node)].next = at;
  if (previous < 0) {
    head = node;
  } else {
    nodes_[At(previous)].next = node;
  }
  return true;
}

bool TReferenceSparSolv::SolveStruc() {
  std::int32_t k = 0;
  if (!initialised_ || !built_) return Fail(1, 0, 0);
  // Has to come before the test of `solveStarted_`, which is also true after a success and would
  // give error 1 instead of 15.
  if (solved_) return Fail(15, 0, 0);
  // A failed solve has left the rows part-eliminated.
  if (solveStarted_) return Fail(1, 0, 0);
  solveStarted_ = true;
  const std::int32_t n = neq_;
  const std::int32_t rhsCol = n + 1;

  // The elimination does not keep the tails up to date, and no value can be added once the solve
  // has started.
  rowTail_.clear();
  nextRow_.assign(At(n) + 1, 0);
  colCount_.assign(At(n) + 1, 0);
  rowCount_.assign(At(n) + 1, 0);
  pivotOrder_.assign(At(n) + 1, 0);

  // Structure check.
  for (std::int32_t i = 1; i <= n; ++i) {
    if (rowHead_[At(i)] < 0) return Fail(16, i, 0);
    std::int32_t previous = 0;
    for (std::int32_t p = rowHead_[At(i)]; p >= 0; p = nodes_[At(p)].next) {
      const std::int32_t col = nodes_[At(p)].col;
      if (col <= previous) return Fail(17, i, col);
      ++rowCount_[At(i)];
      if (col <= n) ++colCount_[At(col)];
      previous = col;
    }
    // Columns rise strictly, so the right-hand side must be the last node. With 5 equations, a row
    // ending in column 4 fails with 18 and 4.
    if (previous != rhsCol) return Fail(18, previous, 0);
  }
  for (std::int32_t j = 1; j <= n; ++j) {
    if (colCount_[At(j)] <= 0) return Fail(19, j, 0);
  }
  for (std::int32_t i = 1; i <= n; ++i) {
    nextRow_[At(i)] = i + 1;
    // The count includes the right-hand side, so 1 means a row without coefficients.
    if (rowCount_[At(i)] <= 1) return Fail(20, i, 0);
  }

  // Row scaling; a value that is not a finite number makes its row
  // numerically singular.
  for (std::int32_t i = 1; i <= n; ++i) {
    long double largest = 0.0L;
    for (std::int32_t p = rowHead_[At(i)]; p >= 0; p = nodes_[At(p)].next) {
      const TNode& node = nodes_[At(p)];
      if (!std::isfinite(node.value)) return Fail(24, i, 0);
      // The right-hand side is scaled but has no say in the divisor: 2, 4 and right-hand side 10
      // become 0.5, 1 and 2.5.
      if (node.col <= n && std::fabs(static_cast<long double>(node.value)) > largest) {
        largest = std::fabs(static_cast<long double>(node.value));
      }
    }
    if (largest == 0.0L) return Fail(21, i, 0);
    for (std::int32_t p = rowHead_[At(i)]; p >= 0; p = nodes_[At(p)].next) {
      nodes_[At(p)].value = static_cast<double>(nodes_[At(p)].value / largest);
    }
  }

  // Column scaling.
  colMax_.assign(At(n) + 1, 0.0);
  for (std::int32_t i = 1; i <= n; ++i) {
    for (std::int32_t p = rowHead_[At(i)]; p >= 0; p = nodes_[At(p)].next) {
      const TNode& node = nodes_[At(p)];
      if (node.col <= n && std::fabs(node.value) > colMax_[At(node.col)]) colMax_[At(node.col)] = std::fabs(node.value);
    }
  }
  for (std::int32_t j = 1; j <= n; ++j) {
    if (colMax_[At(j)] == 0.0) return Fail(22, j, 0);
  }
  for (std::int32_t i = 1; i <= n; ++i) {
    for (std::int32_t p = rowHead_[At(i)]; p >= 0; p = nodes_[At(p)].next) {
      TNode& node = nodes_[At(p)];
      if (node.col <= n) {
        node.value = static_cast<double>(static_cast<long double>(node.value) / colMax_[At(node.col)]);
      }
    }
  }

  // The active chain 1, 2, ..., n.
  nextRow_[0] = 1;
  nextRow_[At(n)] = 0;

  // Column singletons, pass after pass over the chain.
  bool met = true;
  // A column found in just one active row can be pivoted without changing other rows. Each removal
  // lowers the counts of the row's other columns and may make new singletons, some in rows already
  // passed, hence the repeated passes.
  while (met) {
    met = false;
    std::int32_t previous = 0;
    for (std::int32_t row = nextRow_[0]; row != 0;) {
      const std::int32_t next = nextRow_[At(row)];
      std::int32_t singles = 0;
      std::int32_t single = 0;
      for (std::int32_t p = rowHead_[At(row)]; p >= 0; p = nodes_[At(p)].next) {
        const std::int32_t col = nodes_[At(p)].col;
        if (col <= n && colCount_[At(col)] == 1) {
          ++singles;
          single = col;
        }
      }
      // Two unknowns that occur in this row alone cannot both be fixed by one equation.
      if (singles > 1) return Fail(23, row, single);
      if (singles == 1) {
        met = true;
        ++k;
        for (std::int32_t p = rowHead_[At(row)]; p >= 0; p = nodes_[At(p)].next) {
          const std::int32_t col = nodes_[At(p)].col;
          if (col <= n) --colCount_[At(col)];
        }
        pivotOrder_[At(k)] = row;
        pivots_.emplace_back(row, single);
        nextRow_[At(previous)] = next;
        nextRow_[At(row)] = -1;
        // From here on the slot holds the row's pivot column and no longer its count; the back
        // substitution reads it. The pivot's value is not tested in these passes, so a zero is
        // caught only there.
        rowCount_[At(row)] = single;
        colCount_[At(single)] = -1;
      } else {
        previous = row;
      }
      row = next;
    }
  }

  // Markowitz steps.
  while (k < n) {
    ++k;
    std::int32_t pivotRow = 0;
    std::int32_t before = 0;  // the row before the pivot row in the chain
    {
      std::int32_t fewest = std::numeric_limits<std::int32_t>::max();
      std::int32_t previous = 0;
      for (std::int32_t row = nextRow_[0]; row != 0; previous = row, row = nextRow_[At(row)]) {
        // The strict comparison gives a tie to the first row in the chain, which stays in rising
        // row order.
        if (rowCount_[At(row)] < fewest) {
          fewest = rowCount_[At(row)];
          pivotRow = row;
          before = previous;
        }
      }
    }

    long double largest = -1.0L;
    for (std::int32_t p = rowHead_[At(pivotRow)]; p >= 0; p = nodes_[At(p)].next) {
      const TNode& node = nodes_[At(p)];
      if (node.col <= n && std::fabs(static_cast<long double>(node.value)) > largest) {
        largest = std::fabs(static_cast<long double>(node.value));
      }
    }
    if (largest < 0.0L) return Fail(26, pivotRow, 0);
    if (largest == 0.0L) return Fail(24, pivotRow, 0);
    const long double threshold = 0.1L * largest;

    std::int32_t pivotCol = 0;
    std::int32_t pivotColCount = std::numeric_limits<std::int32_t>::max();
    long double pivot = 0.0L;
    for (std::int32_t p = rowHead_[At(pivotRow)]; p >= 0; p = nodes_[At(p)].next) {
      const TNode& node = nodes_[At(p)];
      if (node.col > n) continue;
      // Lowered for every column of the pivot row, chosen or not, since the row leaves the active
      // part. The count is then the number of other rows to change. With a largest value of 1.0, a
      // 0.05 is barred, and 0.2 with 2 other rows beats 1.0 with 3. Ties go to the lower column.
      --colCount_[At(node.col)];
      if (std::fabs(static_cast<long double>(node.value)) >= threshold && colCount_[At(node.col)] < pivotColCount) {
        pivotCol = node.col;
        pivotColCount = colCount_[At(node.col)];
        pivot = node.value;
      }
    }

    nextRow_[At(before)] = nextRow_[At(pivotRow)];
    nextRow_[At(pivotRow)] = -1;
    pivotOrder_[At(k)] = pivotRow;
    pivots_.emplace_back(pivotRow, pivotCol);
    rowCount_[At(pivotRow)] = pivotCol;
    // Says how many active rows still hold the pivot column, so the walk over the chain can stop
    // after the last of them.
    std::int32_t remaining = colCount_[At(pivotCol)];
    colCount_[At(pivotCol)] = -1;

    for (std::int32_t row = nextRow_[0]; remaining > 0 && row != 0; row = nextRow_[At(row)]) {
      // The row's node of the pivot column, if any.
      std::int32_t previous = -1;
      std::int32_t at = rowHead_[At(row)];
      while (at >= 0 && nodes_[At(at)].col < pivotCol) {
        previous = at;
        at = nodes_[At(at)].next;
      }
      if (at < 0 || nodes_[At(at)].col != pivotCol) continue;
      const long double factor = nodes_[At(at)].value / pivot;
      if (previous < 0) {
        rowHead_[At(row)] = nodes_[At(at)].next;
      } else {
        nodes_[At(previous)].next = nodes_[At(at)].next;
      }
      // The node is freed before the merge, so the row's first fill-in takes it up again.
      nodes_[At(at)].next = freeHead_;
      freeHead_ = at;
      ++merges_;
      mergedRowNodes_ += rowCount_[At(row)];
      --rowCount_[At(row)];
      --remaining;

      // Merge the pivot row into this one, both walked in column order.
      previous = -1;
      at = rowHead_[At(row)];
      // `previous` and `at` only move forward, because both rows are in column order; one walk
      // serves the whole pivot row.
      for (std::int32_t p = rowHead_[At(pivotRow)]; p >= 0; p = nodes_[At(p)].next) {
        const std::int32_t col = nodes_[At(p)].col;
        if (col == pivotCol) continue;
        while (at >= 0 && nodes_[At(at)].col < col) {
          previous = at;
          at = nodes_[At(at)].next;
        }
        ++updates_;
        if (at >= 0 && nodes_[At(at)].col == col) {
          // A result of exactly zero keeps its node and its place in the counts, so the choice of
          // later pivots depends on structure and not on chance cancellation.
          nodes_[At(at)].value = static_cast<double>(nodes_[At(at)].value - factor * nodes_[At(p)].value);
          continue;
        }
        const std::int32_t fill = NewNode(col, static_cast<double>(-(factor * nodes_[At(p)].value)));
        nodes_[At(fill)].next = at;
        if (previous < 0) {
          rowHead_[At(row)] = fill;
        } else {
          nodes_[At(previous)].next = fill;
        }
        // The next fill-in must be linked after this one; with the old `previous` it would cut
        // this node out of the row.
        previous = fill;
        // `colCount_` has no slot for the right-hand side column. None is needed, because the
        // structure check made sure that each row already has that node, so it is never a fill-in.
        ++colCount_[At(col)];
        ++rowCount_[At(row)];
        ++fillIns_;
      }
    }
  }

  // Back substitution in extended precision, summing in column order; a zero
  // pivot or an answer that is not a finite number makes its row numerically
  // singular.
  answer_.assign(At(n) + 1, 0.0);
  // Runs from the last pivot to the first. The other columns of a pivot row were all pivoted
  // later, so their answers are already known. With pivot 2, right-hand side 8 and sum 2, the
  // value is 3.
  for (k = n; k >= 1; --k) {
    const std::int32_t row = pivotOrder_[At(k)];
    const std::int32_t col = rowCount_[At(row)];
    long double sum = 0.0L;
    long double pivot = 0.0L;
    long double rhs = 0.0L;
    for (std::int32_t p = rowHead_[At(row)]; p >= 0; p = nodes_[At(p)].next) {
      const TNode& node = nodes_[At(p)];
      if (node.col == col) {
        pivot = node.value;
      } else if (node.col == rhsCol) {
        rhs = node.value;
      } else {
        sum += node.value * static_cast<long double>(answer_[At(node.col)]);
      }
    }
    if (pivot == 0.0L) return Fail(24, row, 0);
    const auto value = static_cast<double>((rhs - sum) / pivot);
    // The unscaled answer is tested too: the column's largest value is at most 1, so dividing by
    // it can overflow a finite value.
    if (!std::isfinite(value) ||
        !std::isfinite(static_cast<double>(static_cast<long double>(value) / colMax_[At(col)]))) {
      return Fail(24, row, 0);
    }
    answer_[At(col)] = value;
  }
  // Unscaling waits for a loop of its own, because the sums above need the scaled answers.
  for (std::int32_t j = 1; j <= n; ++j) {
    answer_[At(j)] = static_cast<double>(static_cast<long double>(answer_[At(j)]) / colMax_[At(j)]);
  }
  solved_ = true;
  return true;
}

// Gives the row as it stands at the time of the call: the added values before a solve, the scaled
// and eliminated ones after it. The right-hand side comes last, as column `neq_ + 1`. A row number
// out of range gives an empty list.
std::vector<std::pair<std::int32_t, double>> TReferenceSparSolv::RowEntries(std::int32_t Row) const {
  std::vector<std::pair<std::int32_t, double>> entries;
  if (!built_ || Row < 1 || Row > neq_) return entries;
  for (std::int32_t p = rowHead_[At(Row)]; p >= 0; p = nodes_[At(p)].next) {
    entries.emplace_back(nodes_[At(p)].col, nodes_[At(p)].value);
  }
  return entries;
}

// On failure `Value` is left as it was. A bad number replaces the recorded error but does not harm
// the solution, so other answers can still be read.
bool TReferenceSparSolv::GetAnswer(std::int32_t VarNo, double& Value) {
  if (!initialised_) return Fail(1, 0, 0);
  if (!solved_) return Fail(12, 0, 0);
  if (VarNo < 1) return Fail(13, VarNo, 0);
  if (VarNo > neq_) return Fail(14, VarNo, neq_);
  Value = answer_[At(VarNo)];
  return true;
}

}  // namespace corvane::testing
