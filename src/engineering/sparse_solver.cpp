#include "engineering/sparse_solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <new>

namespace corvane {

namespace {

// The reason texts of the error codes; some end with a blank.
const std::array<std::string, 27> kReasons = {
    "",
    "InitStruc must be called",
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
    "Structurally Singular",
};

// Bytes that the register adds for each block it holds.
constexpr std::int64_t kRegisterEntry_bytes = 16;

// Storage up to this size stays reserved when its block is freed, so that
// the next system of an iteration reuses it instead of asking the system for
// fresh pages; larger storage is given back.
constexpr std::size_t kKeptCapacity_bytes = 16 * 1024 * 1024;

template <class T>
void Discard(std::vector<T>& storage) {
  if (storage.capacity() * sizeof(T) > kKeptCapacity_bytes) {
    std::vector<T>().swap(storage);
  } else {
    storage.clear();
  }
}

// Carves whole blocks for a pool made of parallel arrays until `count` more
// items fit after `used`. The arrays are never cleared: their items are
// written before they are read, so storage carved for an earlier system is
// used again as it stands.
//
// The first storage reserved takes at least `expected` items: reserved
// storage that is never written costs no memory pages, while each move to
// larger storage writes every item again into fresh pages (which, for the
// first system of a process, is most of the time its storage costs).
template <class A, class B>
bool GrowPool(std::vector<A>& a, std::vector<B>& b, std::int64_t& carved, std::int64_t used, std::int64_t count,
              std::int64_t& bytesInUse, std::int64_t budget, std::int64_t expected) {
  constexpr std::int64_t blockBytes = kSparSolvNodesPerBlock * static_cast<std::int64_t>(sizeof(A) + sizeof(B));
  if (used + count <= carved) return true;
  const std::int64_t blocks = (used + count - carved + kSparSolvNodesPerBlock - 1) / kSparSolvNodesPerBlock;
  const std::int64_t bytes = blocks * (blockBytes + kRegisterEntry_bytes);
  const std::int64_t size = carved + blocks * kSparSolvNodesPerBlock;
  if (bytesInUse + bytes > budget || size > INT32_MAX) return false;
  const auto old = a.size();
  if (static_cast<std::size_t>(size) > old) {
    try {
      // Capacity grows geometrically, so carving block after block stays cheap.
      if (static_cast<std::size_t>(size) > a.capacity()) {
        a.reserve(std::max({static_cast<std::size_t>(size), 2 * a.capacity(), static_cast<std::size_t>(expected)}));
        b.reserve(a.capacity());
      }
      a.resize(static_cast<std::size_t>(size));
      b.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
      a.resize(old);
      b.resize(old);
      return false;
    }
  }
  carved = size;
  bytesInUse += bytes;
  return true;
}

template <class A, class B>
void FreePool(std::vector<A>& a, std::vector<B>& b, std::int64_t& carved, std::int64_t& bytesInUse) {
  const auto blocks = carved / kSparSolvNodesPerBlock;
  bytesInUse -=
      blocks * (kSparSolvNodesPerBlock * static_cast<std::int64_t>(sizeof(A) + sizeof(B)) + kRegisterEntry_bytes);
  carved = 0;
  if (a.capacity() * sizeof(A) > kKeptCapacity_bytes) {
    std::vector<A>().swap(a);
    std::vector<B>().swap(b);
  }
}

}  // namespace

std::string SparSolvErrorMessage(std::int32_t code, const std::string& reason, std::int32_t info1, std::int32_t info2) {
  return "SparSolv error: " + std::to_string(code) + " ( " + reason + " )  " + std::to_string(info1) + "  " +
         std::to_string(info2);
}

const std::string& SparSolvReason(std::int32_t code) {
  return code >= 1 && code <= 26 ? kReasons[static_cast<std::size_t>(code)] : kReasons[0];
}

TSparSolv::TSparSolv(std::int64_t memoryBudget_bytes) : memoryBudget_bytes_(memoryBudget_bytes) {}

bool TSparSolv::Fail(std::int32_t code, std::int32_t info1, std::int32_t info2) {
  SetSparSolvError(SparSolvReason(code), code, info1, info2);
  return false;
}

void TSparSolv::SetSparSolvError(const std::string& Msg, std::int32_t Code, std::int32_t Info1, std::int32_t Info2) {
  errorReason_ = Msg;
  errorCode_ = Code;
  errorInfo1_ = Info1;
  errorInfo2_ = Info2;
}

void TSparSolv::GetSparSolvError(std::string& Msg, std::int32_t& Code, std::int32_t& Info1, std::int32_t& Info2) const {
  Msg = errorReason_;
  Code = errorCode_;
  Info1 = errorInfo1_;
  Info2 = errorInfo2_;
}

template <class T>
bool TSparSolv::AllocateBlock(std::vector<T>& block, std::size_t count, T fill) {
  FreeBlock(block);
  const auto bytes = static_cast<std::int64_t>(count * sizeof(T));
  if (bytesInUse_ + bytes + kRegisterEntry_bytes > memoryBudget_bytes_) return false;
  try {
    block.assign(count, fill);
  } catch (const std::bad_alloc&) {
    Discard(block);
    return false;
  }
  bytesInUse_ += bytes + kRegisterEntry_bytes;
  return true;
}

template <class T>
void TSparSolv::FreeBlock(std::vector<T>& block) {
  if (block.empty()) return;
  bytesInUse_ -= static_cast<std::int64_t>(block.size() * sizeof(T)) + kRegisterEntry_bytes;
  Discard(block);
}

bool TSparSolv::CarveEntries(std::int64_t count) {
  // Systems of looped networks end with about 25 entries per equation.
  return GrowPool(entryCol_, entryValue_, entriesCarved_, entriesUsed_, count, bytesInUse_, memoryBudget_bytes_,
                  32 * (static_cast<std::int64_t>(neq_) + 1));
}

bool TSparSolv::CarveLinks(std::int64_t count) {
  return GrowPool(linkRow_, linkNext_, linksCarved_, linksUsed_, count, bytesInUse_, memoryBudget_bytes_,
                  16 * (static_cast<std::int64_t>(neq_) + 1));
}

// Moves a row to a new segment of `capacity` entries at the end of the pool;
// the room for it must have been kept free.
bool TSparSolv::MoveRow(std::int32_t row, std::int32_t capacity) {
  const auto r = static_cast<std::size_t>(row);
  if (!KeepEntriesFree(capacity)) return false;
  const auto from = static_cast<std::size_t>(rowStart_[r]);
  const auto to = static_cast<std::size_t>(entriesUsed_);
  const auto length = static_cast<std::size_t>(rowLength_[r]);
  std::int32_t* cols = entryCol_.data();
  double* values = entryValue_.data();
  for (std::size_t i = 0; i < length; ++i) {
    cols[to + i] = cols[from + i];
    values[to + i] = values[from + i];
  }
  rowStart_[r] = static_cast<std::int32_t>(to);
  rowCapacity_[r] = capacity;
  entriesUsed_ += capacity;
  return true;
}

// Callers keep a link free first.
void TSparSolv::LinkColumn(std::int32_t col, std::int32_t row) {
  const auto link = static_cast<std::size_t>(linksUsed_++);
  linkRow_[link] = row;
  linkNext_[link] = colHead_[static_cast<std::size_t>(col)];
  colHead_[static_cast<std::size_t>(col)] = static_cast<std::int32_t>(link);
}

// What the elimination needs beyond the rows and the pivot order.
void TSparSolv::FreeEliminationWork() {
  FreeBlock(rowState_);
  FreeBlock(colCount_);
  FreeBlock(colHead_);
  FreeBlock(countRows_);
  FreeBlock(singleQueue_);
  FreeBlock(singleNextPass_);
  FreeBlock(columnMet_);
  FreeBlock(columnAt_);
  FreeBlock(sortBuffer_);
  FreeDenseBlock();
  FreePool(linkRow_, linkNext_, linksCarved_, bytesInUse_);
  linksUsed_ = 0;
}

void TSparSolv::FreeEverything() {
  FreeEliminationWork();
  FreeBlock(rowStart_);
  FreeBlock(rowLength_);
  FreeBlock(rowCapacity_);
  FreeBlock(pivotOrder_);
  FreeBlock(pivotColumn_);
  FreeBlock(colMax_);
  FreeBlock(answer_);
  FreePool(entryCol_, entryValue_, entriesCarved_, bytesInUse_);
  entriesUsed_ = 0;
  pivotSteps_ = 0;
  bytesInUse_ = 0;
  structureReady_ = false;
}

bool TSparSolv::InitStruc(std::int32_t NumEq) {
  // A system that is still held is left exactly as it is.
  if (initialised_) return Fail(kInitWithoutRelease, 0, 0);

  neq_ = NumEq;
  solved_ = false;
  solveStarted_ = false;
  SetSparSolvError("", 0, 0, 0);
  FreeEverything();

  // Stays set also when refused below, so ReleaseStruc must still follow.
  initialised_ = true;
  if (NumEq > kSparSolvMaxEquations) return Fail(kTooManyEquations, NumEq, 0);
  if (NumEq < 1) return Fail(kTooFewEquations, NumEq, 0);

  const auto size = static_cast<std::size_t>(NumEq) + 1;
  if (!AllocateBlock(rowStart_, size)) return Fail(kNoSpaceRowHeads, 0, 0);
  if (!AllocateBlock(rowLength_, size) || !AllocateBlock(rowCapacity_, size)) return Fail(kNoSpaceRowTails, 0, 0);
  structureReady_ = true;
  return true;
}

bool TSparSolv::AddValue(std::int32_t Row, std::int32_t Col, double Value, bool rhs) {
  // A refused InitStruc leaves no rows to add to, and a solve consumes the
  // rows it eliminates: both need a new InitStruc.
  if (!initialised_ || !structureReady_ || solveStarted_) return Fail(kNotInitialised, 0, 0);
  if (rhs) {
    Col = neq_ + 1;
  } else {
    if (Col < 1) return Fail(kColBelowOne, Row, Col);
    if (Col > neq_) return Fail(kColAboveNeq, Row, Col);
  }
  if (Row < 1) return Fail(kRowBelowOne, Row, Col);
  if (Row > neq_) return Fail(kRowAboveNeq, Row, neq_);

  const auto r = static_cast<std::size_t>(Row);
  auto start = static_cast<std::size_t>(rowStart_[r]);
  auto length = static_cast<std::size_t>(rowLength_[r]);
  const auto first = entryCol_.begin() + static_cast<std::ptrdiff_t>(start);
  const auto last = first + static_cast<std::ptrdiff_t>(length);
  // Rows are mostly built in column order, right-hand side first: a new
  // coefficient then goes just before the right-hand side.
  auto at = last;
  if (length > 0 && Col <= *(last - 1)) {
    at = last - 1;
    if (Col < *at && length > 1 && Col <= *(at - 1)) at = std::lower_bound(first, at - 1, Col);
  }
  auto position = static_cast<std::size_t>(at - first);
  if (position < length && *at == Col) {
    double& stored = entryValue_[start + position];
    stored = static_cast<double>(static_cast<long double>(stored) + Value);
    return true;
  }

  if (length == static_cast<std::size_t>(rowCapacity_[r])) {
    if (!MoveRow(Row, std::max(8, 2 * rowCapacity_[r]))) return Fail(kNoSpaceNodes, 0, 0);
    start = static_cast<std::size_t>(rowStart_[r]);
  }
  for (std::size_t i = start + length; i > start + position; --i) {
    entryCol_[i] = entryCol_[i - 1];
    entryValue_[i] = entryValue_[i - 1];
  }
  entryCol_[start + position] = Col;
  entryValue_[start + position] = Value;
  rowLength_[r] = static_cast<std::int32_t>(length + 1);
  return true;
}

std::vector<std::pair<std::int32_t, double>> TSparSolv::RowEntries(std::int32_t Row) const {
  std::vector<std::pair<std::int32_t, double>> entries;
  if (!structureReady_ || Row < 1 || Row > neq_) return entries;
  const auto start = static_cast<std::size_t>(rowStart_[static_cast<std::size_t>(Row)]);
  const auto length = static_cast<std::size_t>(rowLength_[static_cast<std::size_t>(Row)]);
  for (std::size_t i = start; i < start + length; ++i) entries.emplace_back(entryCol_[i], entryValue_[i]);
  return entries;
}

std::vector<std::pair<std::int32_t, std::int32_t>> TSparSolv::PivotSequence() const {
  std::vector<std::pair<std::int32_t, std::int32_t>> steps;
  for (std::int32_t k = 1; k <= pivotSteps_; ++k) {
    const std::int32_t row = pivotOrder_[static_cast<std::size_t>(k)];
    steps.emplace_back(row, pivotColumn_[static_cast<std::size_t>(row)]);
  }
  return steps;
}

bool TSparSolv::SolveStruc() {
  std::int32_t k = 0;
  if (!initialised_ || !structureReady_) return Fail(kNotInitialised, 0, 0);
  if (solved_) return Fail(kAlreadySolved, 0, 0);
  // A failed solve has left the rows part-eliminated.
  if (solveStarted_) return Fail(kNotInitialised, 0, 0);
  solveStarted_ = true;

  const auto size = static_cast<std::size_t>(neq_) + 1;
  if (!AllocateBlock(rowState_, size) || !AllocateBlock(colCount_, size + 1) || !AllocateBlock(pivotOrder_, size) ||
      !AllocateBlock(pivotColumn_, size) || !AllocateBlock(colHead_, size)) {
    return Fail(kNoSpaceSolve, k, 0);
  }
  std::fill(colHead_.begin(), colHead_.end(), -1);

  if (!CheckStructure()) return false;
  if (!ScaleRowsAndColumns()) return false;
  if (!PivotColumnSingletons(k)) return false;
  if (!PivotMarkowitz(k)) return false;

  FreeEliminationWork();
  if (!AllocateBlock(answer_, size)) return Fail(kNoSpaceSolve, neq_, 0);
  if (!BackSubstitute()) return false;
  solved_ = true;
  return true;
}

// Every row non-empty and ending with its right-hand side (AddValue keeps
// each row in strictly increasing column order); every column held by some
// row; every row with at least one coefficient. Counts the nodes of each
// column and links the column lists.
bool TSparSolv::CheckStructure() {
  const std::int32_t rhsCol = neq_ + 1;
  const std::int32_t* cols = entryCol_.data();
  const std::int32_t* starts = rowStart_.data();
  const std::int32_t* lengths = rowLength_.data();
  std::int32_t* colCount = colCount_.data();
  std::int64_t coefficients = 0;
  for (std::int32_t row = 1; row <= neq_; ++row) {
    const auto r = static_cast<std::size_t>(row);
    if (lengths[r] == 0) return Fail(kEmptyRow, row, 0);
    const auto start = static_cast<std::size_t>(starts[r]);
    const std::size_t last = start + static_cast<std::size_t>(lengths[r]) - 1;
    if (cols[last] != rhsCol) return Fail(kNoRHS, cols[last], 0);
    for (std::size_t i = start; i < last; ++i) ++colCount[static_cast<std::size_t>(cols[i])];
    coefficients += lengths[r] - 1;
  }
  for (std::int32_t col = 1; col <= neq_; ++col) {
    if (colCount[static_cast<std::size_t>(col)] <= 0) return Fail(kEmptyCol, col, 0);
  }
  for (std::int32_t row = 1; row <= neq_; ++row) {
    if (lengths[static_cast<std::size_t>(row)] <= 1) return Fail(kRowWithoutVariables, row, 0);
  }

  // Room for the column lists of the coefficients now held and of the
  // fill-ins to come is kept as the elimination goes.
  if (!KeepLinksFree(coefficients)) return Fail(kNoSpaceSolve, 0, 0);
  std::int32_t* linkRow = linkRow_.data();
  std::int32_t* linkNext = linkNext_.data();
  std::int32_t* colHead = colHead_.data();
  auto link = static_cast<std::size_t>(linksUsed_);
  for (std::int32_t row = neq_; row >= 1; --row) {
    const auto r = static_cast<std::size_t>(row);
    const auto start = static_cast<std::size_t>(starts[r]);
    const std::size_t last = start + static_cast<std::size_t>(lengths[r]) - 1;
    for (std::size_t i = start; i < last; ++i) {
      const auto col = static_cast<std::size_t>(cols[i]);
      linkRow[link] = row;
      linkNext[link] = colHead[col];
      colHead[col] = static_cast<std::int32_t>(link);
      ++link;
    }
  }
  linksUsed_ = static_cast<std::int64_t>(link);
  return true;
}

// Each row divided by its largest coefficient magnitude (right-hand side
// included), then each column by its largest magnitude. A value that is not a
// finite number reports its row as numerically singular.
bool TSparSolv::ScaleRowsAndColumns() {
  // The right-hand side is the last entry of a row (CheckStructure).
  const std::int32_t* cols = entryCol_.data();
  double* values = entryValue_.data();
  const std::int32_t* starts = rowStart_.data();
  const std::int32_t* lengths = rowLength_.data();
  for (std::int32_t row = 1; row <= neq_; ++row) {
    const auto r = static_cast<std::size_t>(row);
    const auto start = static_cast<std::size_t>(starts[r]);
    const std::size_t last = start + static_cast<std::size_t>(lengths[r]) - 1;
    long double largest = 0.0L;
    for (std::size_t i = start; i < last; ++i) {
      if (!std::isfinite(values[i])) return Fail(kNumericallySingular, row, 0);
      largest = std::max(largest, std::fabs(static_cast<long double>(values[i])));
    }
    if (!std::isfinite(values[last])) return Fail(kNumericallySingular, row, 0);
    if (largest == 0.0L) return Fail(kAllZeroRow, row, 0);
    // Dividing by exactly 1 (a row of unit coefficients) changes nothing.
    if (largest == 1.0L) continue;
    for (std::size_t i = start; i <= last; ++i) values[i] = static_cast<double>(values[i] / largest);
  }

  if (!AllocateBlock(colMax_, static_cast<std::size_t>(neq_) + 1)) return Fail(kNoSpaceSolve, 0, 0);
  double* colMax = colMax_.data();
  for (std::int32_t row = 1; row <= neq_; ++row) {
    const auto r = static_cast<std::size_t>(row);
    const auto start = static_cast<std::size_t>(starts[r]);
    const std::size_t last = start + static_cast<std::size_t>(lengths[r]) - 1;
    for (std::size_t i = start; i < last; ++i) {
      double& largest = colMax[static_cast<std::size_t>(cols[i])];
      largest = std::max(largest, std::fabs(values[i]));
    }
  }
  for (std::int32_t col = 1; col <= neq_; ++col) {
    if (colMax[static_cast<std::size_t>(col)] == 0.0) return Fail(kAllZeroColumn, col, 0);
  }
  for (std::int32_t row = 1; row <= neq_; ++row) {
    const auto r = static_cast<std::size_t>(row);
    const auto start = static_cast<std::size_t>(starts[r]);
    const std::size_t last = start + static_cast<std::size_t>(lengths[r]) - 1;
    for (std::size_t i = start; i < last; ++i) {
      // Dividing by exactly 1 changes nothing.
      const double scale = colMax[static_cast<std::size_t>(cols[i])];
      if (scale != 1.0) values[i] = static_cast<double>(static_cast<long double>(values[i]) / scale);
    }
  }
  return true;
}

std::int32_t TSparSolv::ActiveRowOfColumn(std::int32_t col) const {
  for (std::int32_t link = colHead_[static_cast<std::size_t>(col)]; link >= 0;
       link = linkNext_[static_cast<std::size_t>(link)]) {
    const std::int32_t row = linkRow_[static_cast<std::size_t>(link)];
    if (rowState_[static_cast<std::size_t>(row)] != kRowPivoted) return row;
  }
  return 0;
}

// Passes over the active rows in row order, pivoting at once every row that
// holds exactly one column no other active row holds (no elimination is
// needed for it), until a pass finds none. A pass visits only the rows that
// hold such a column when their turn comes: the rows holding one from the
// start, and those that come to hold one when a row is pivoted -- in this
// pass when they lie after that row, in the next pass otherwise. Rows are
// still sorted here, so "the last singleton column" is the largest.
bool TSparSolv::PivotColumnSingletons(std::int32_t& k) {
  const auto size = static_cast<std::size_t>(neq_) + 1;
  if (!AllocateBlock(singleQueue_, size) || !AllocateBlock(singleNextPass_, size)) return Fail(kNoSpaceSolve, k, 0);
  std::fill(rowState_.begin() + 1, rowState_.end(), kRowActive);

  auto queue = singleQueue_.begin();
  std::ptrdiff_t queued = 0;
  std::ptrdiff_t nextPass = 0;
  for (std::int32_t col = 1; col <= neq_; ++col) {
    if (colCount_[static_cast<std::size_t>(col)] != 1) continue;
    const std::int32_t row = linkRow_[static_cast<std::size_t>(colHead_[static_cast<std::size_t>(col)])];
    if (rowState_[static_cast<std::size_t>(row)] == kRowActive) {
      rowState_[static_cast<std::size_t>(row)] = kRowQueued;
      singleQueue_[static_cast<std::size_t>(queued++)] = row;
    }
  }
  std::make_heap(queue, queue + queued, std::greater<>());

  while (queued > 0) {
    while (queued > 0) {
      std::pop_heap(queue, queue + queued, std::greater<>());
      const std::int32_t row = singleQueue_[static_cast<std::size_t>(--queued)];
      const auto r = static_cast<std::size_t>(row);
      const auto start = static_cast<std::size_t>(rowStart_[r]);
      const auto end = start + static_cast<std::size_t>(rowLength_[r]) - 1;  // the right-hand side left out

      std::int32_t singles = 0;
      std::int32_t single = 0;
      for (std::size_t i = start; i < end; ++i) {
        if (colCount_[static_cast<std::size_t>(entryCol_[i])] == 1) {
          ++singles;
          single = entryCol_[i];
        }
      }
      if (singles > 1) return Fail(kTwoSingles, row, single);
      if (singles == 0) {
        rowState_[r] = kRowActive;
        continue;
      }

      ++k;
      rowState_[r] = kRowPivoted;
      for (std::size_t i = start; i < end; ++i) {
        const std::int32_t col = entryCol_[i];
        if (--colCount_[static_cast<std::size_t>(col)] != 1 || col == single) continue;
        const std::int32_t other = ActiveRowOfColumn(col);
        if (other == 0 || rowState_[static_cast<std::size_t>(other)] != kRowActive) continue;
        rowState_[static_cast<std::size_t>(other)] = kRowQueued;
        if (other > row) {
          singleQueue_[static_cast<std::size_t>(queued++)] = other;
          std::push_heap(queue, queue + queued, std::greater<>());
        } else {
          singleNextPass_[static_cast<std::size_t>(nextPass++)] = other;
        }
      }
      pivotOrder_[static_cast<std::size_t>(k)] = row;
      pivotSteps_ = k;
      pivotColumn_[r] = single;
      colCount_[static_cast<std::size_t>(single)] = -1;
    }
    std::copy(singleNextPass_.begin(), singleNextPass_.begin() + nextPass, queue);
    queued = nextPass;
    nextPass = 0;
    std::make_heap(queue, queue + queued, std::greater<>());
  }
  return true;
}

// Active rows filed by node count: for each count below kCountBuckets, the
// set of active rows holding that many nodes, a bit per row, with a summary
// bit per word of rows. The first row of the lowest count filed is the row
// with the fewest nodes, the first in row order on a tie; when every active
// row holds more nodes than are filed, a scan finds it.
namespace {
constexpr std::size_t kWordBits = 64;
}

std::uint64_t* TSparSolv::CountBucket(std::int32_t count) {
  return countRows_.data() + static_cast<std::size_t>(count) * (countSummaryWords_ + countWords_);
}

void TSparSolv::FileRow(std::int32_t row) {
  const std::int32_t count = rowLength_[static_cast<std::size_t>(row)];
  if (count >= kCountBuckets) return;
  std::uint64_t* summary = CountBucket(count);
  std::uint64_t* rows = summary + countSummaryWords_;
  const auto w = static_cast<std::size_t>(row) / kWordBits;
  rows[w] |= std::uint64_t{1} << (static_cast<std::size_t>(row) % kWordBits);
  summary[w / kWordBits] |= std::uint64_t{1} << (w % kWordBits);
  fewestCount_ = std::min(fewestCount_, count);
}

void TSparSolv::UnfileRow(std::int32_t row, std::int32_t count) {
  if (count >= kCountBuckets) return;
  std::uint64_t* summary = CountBucket(count);
  std::uint64_t* rows = summary + countSummaryWords_;
  const auto w = static_cast<std::size_t>(row) / kWordBits;
  rows[w] &= ~(std::uint64_t{1} << (static_cast<std::size_t>(row) % kWordBits));
  if (rows[w] == 0) summary[w / kWordBits] &= ~(std::uint64_t{1} << (w % kWordBits));
}

std::int32_t TSparSolv::FewestNodesRow() {
  for (; fewestCount_ < kCountBuckets; ++fewestCount_) {
    const std::uint64_t* summary = CountBucket(fewestCount_);
    for (std::size_t s = 0; s < countSummaryWords_; ++s) {
      if (summary[s] == 0) continue;
      const std::size_t w = s * kWordBits + static_cast<std::size_t>(std::countr_zero(summary[s]));
      const std::uint64_t bits = summary[countSummaryWords_ + w];
      return static_cast<std::int32_t>(w * kWordBits + static_cast<std::size_t>(std::countr_zero(bits)));
    }
  }
  std::int32_t fewest = 0;
  for (std::int32_t row = 1; row <= neq_; ++row) {
    const auto r = static_cast<std::size_t>(row);
    if (rowState_[r] != kRowPivoted && (fewest == 0 || rowLength_[r] < rowLength_[static_cast<std::size_t>(fewest)])) {
      fewest = row;
    }
  }
  return fewest;
}

// Markowitz steps: the active row with the fewest nodes (the lowest row on a
// tie) is the pivot row; among its coefficients of at least a tenth of its
// largest magnitude, the one whose column the fewest other active rows hold
// (the lowest column on a tie) is the pivot. The pivot column is then
// eliminated from every active row that holds it.
bool TSparSolv::PivotMarkowitz(std::int32_t& k) {
  const auto size = static_cast<std::size_t>(neq_) + 2;
  countWords_ = (static_cast<std::size_t>(neq_) + kWordBits) / kWordBits;
  countSummaryWords_ = (countWords_ + kWordBits - 1) / kWordBits;
  if (!AllocateBlock(countRows_, kCountBuckets * (countSummaryWords_ + countWords_)) ||
      !AllocateBlock(columnMet_, size) || !AllocateBlock(columnAt_, size) || !AllocateBlock(sortBuffer_, size)) {
    return Fail(kNoSpaceSolve, k, 0);
  }
  denseRefused_ = false;
  activeNodes_ = 0;
  fewestCount_ = kCountBuckets;
  for (std::int32_t row = 1; row <= neq_; ++row) {
    const auto r = static_cast<std::size_t>(row);
    if (rowState_[r] == kRowPivoted) continue;
    activeNodes_ += rowLength_[r];
    FileRow(row);
  }

  while (k < neq_) {
    if (denseAllowed_ && !denseRefused_ && WorthGoingDense(k)) {
      if (SetUpDenseBlock(k)) return PivotDense(k);
      // Short of memory for the block: the rows go on.
      FreeDenseBlock();
      denseRefused_ = true;
    }
    ++k;
    const std::int32_t row = FewestNodesRow();
    const auto r = static_cast<std::size_t>(row);
    const auto start = static_cast<std::size_t>(rowStart_[r]);
    const auto end = start + static_cast<std::size_t>(rowLength_[r]);

    double largest = -1.0;
    for (std::size_t i = start; i < end; ++i) {
      const double magnitude = std::fabs(entryValue_[i]);
      if (entryCol_[i] <= neq_ && magnitude > largest) largest = magnitude;
    }
    if (largest < 0.0) return Fail(kStructurallySingular, row, 0);
    if (largest == 0.0) return Fail(kNumericallySingular, row, 0);
    const double threshold = LeastDoubleNotBelow(0.1L * largest);

    std::int32_t pivotCol = 0;
    std::int32_t pivotColCount = INT_MAX;
    std::size_t pivotAt = start;
    std::int32_t* colCount = colCount_.data();
    for (std::size_t i = start; i < end; ++i) {
      // The right-hand side's count (past the last column) is never read.
      const std::int32_t col = entryCol_[i];
      const std::int32_t count = --colCount[static_cast<std::size_t>(col)];
      // Chosen without a branch: the outcome is hard to foresee.
      const bool better = (col <= neq_) & (std::fabs(entryValue_[i]) >= threshold) &
                          ((count < pivotColCount) | ((count == pivotColCount) & (col < pivotCol)));
      const std::uint32_t take = 0U - static_cast<std::uint32_t>(better);
      pivotCol = static_cast<std::int32_t>((static_cast<std::uint32_t>(col) & take) |
                                           (static_cast<std::uint32_t>(pivotCol) & ~take));
      pivotColCount = static_cast<std::int32_t>((static_cast<std::uint32_t>(count) & take) |
                                                (static_cast<std::uint32_t>(pivotColCount) & ~take));
      pivotAt = (i & (std::size_t{0} - static_cast<std::size_t>(better))) |
                (pivotAt & ~(std::size_t{0} - static_cast<std::size_t>(better)));
    }
    const long double pivot = entryValue_[pivotAt];
    // The pivot goes first in its row, so that the eliminations pass over
    // the row's other nodes only; the row is sorted once they are done.
    std::swap(entryCol_[start], entryCol_[pivotAt]);
    std::swap(entryValue_[start], entryValue_[pivotAt]);

    rowState_[r] = kRowPivoted;
    UnfileRow(row, rowLength_[r]);
    activeNodes_ -= rowLength_[r];
    pivotOrder_[static_cast<std::size_t>(k)] = row;
    pivotSteps_ = k;
    pivotColumn_[r] = pivotCol;
    std::int32_t remaining = colCount_[static_cast<std::size_t>(pivotCol)];
    colCount_[static_cast<std::size_t>(pivotCol)] = -1;

    for (std::int32_t link = colHead_[static_cast<std::size_t>(pivotCol)]; remaining > 0 && link >= 0;
         link = linkNext_[static_cast<std::size_t>(link)]) {
      const std::int32_t target = linkRow_[static_cast<std::size_t>(link)];
      if (rowState_[static_cast<std::size_t>(target)] == kRowPivoted) continue;
      const std::int32_t length = rowLength_[static_cast<std::size_t>(target)];
      if (!EliminateFromRow(target, row, pivotCol, pivot)) return Fail(kNoSpaceSolve, k, 0);
      if (rowLength_[static_cast<std::size_t>(target)] != length) {
        UnfileRow(target, length);
        FileRow(target);
      }
      --remaining;
    }
    SortRow(row);
  }
  return true;
}

// target := target - factor x pivot row, factor = target[pivotCol] / pivot.
// The target's pivot-column node is dropped, the nodes it shares with the
// pivot row are updated, and every other pivot-row column becomes a fill-in at
// the end of the target. Values that cancel to 0 stay stored.
bool TSparSolv::EliminateFromRow(std::int32_t target, std::int32_t pivotRow, std::int32_t pivotCol, long double pivot) {
  const auto t = static_cast<std::size_t>(target);
  const std::int64_t merge = ++mergeCount_;
  auto start = static_cast<std::size_t>(rowStart_[t]);
  auto length = static_cast<std::size_t>(rowLength_[t]);
  std::int64_t* met = columnMet_.data();
  std::int32_t* at = columnAt_.data();

  // Where the target holds each of its columns.
  for (std::size_t i = start; i < start + length; ++i) {
    const auto col = static_cast<std::size_t>(entryCol_[i]);
    met[col] = merge;
    at[col] = static_cast<std::int32_t>(i);
  }
  const auto pivotStart = static_cast<std::size_t>(rowStart_[static_cast<std::size_t>(pivotRow)]);
  const auto pivotEnd = pivotStart + static_cast<std::size_t>(rowLength_[static_cast<std::size_t>(pivotRow)]);
  // The fill-ins need counting only when the row's room or the free links
  // might not take every other node of the pivot row.
  const std::size_t mostFills = pivotEnd - pivotStart - 1;
  std::size_t fills = 0;
  if (length - 1 + mostFills > static_cast<std::size_t>(rowCapacity_[t]) ||
      linksUsed_ + static_cast<std::int64_t>(mostFills) > linksCarved_) {
    for (std::size_t p = pivotStart; p < pivotEnd; ++p) {
      fills += static_cast<std::size_t>(met[static_cast<std::size_t>(entryCol_[p])] != merge);
    }
  }
  if (fills > 0) {
    if (length - 1 + fills > static_cast<std::size_t>(rowCapacity_[t])) {
      const auto capacity = std::max(length - 1 + fills, 2 * static_cast<std::size_t>(rowCapacity_[t]));
      if (capacity > static_cast<std::size_t>(INT32_MAX) || !MoveRow(target, static_cast<std::int32_t>(capacity))) {
        return false;
      }
      const auto moved = static_cast<std::size_t>(rowStart_[t]);
      for (std::size_t i = moved; i < moved + length; ++i) {
        at[static_cast<std::size_t>(entryCol_[i])] = static_cast<std::int32_t>(i);
      }
      start = moved;
    }
    if (!KeepLinksFree(static_cast<std::int64_t>(fills))) return false;
  }

  std::int32_t* cols = entryCol_.data();
  double* values = entryValue_.data();
  const auto pivotAt = static_cast<std::size_t>(at[static_cast<std::size_t>(pivotCol)]);
  const long double factor = values[pivotAt] / pivot;
  const std::size_t last = start + length - 1;
  cols[pivotAt] = cols[last];
  values[pivotAt] = values[last];
  at[static_cast<std::size_t>(cols[pivotAt])] = static_cast<std::int32_t>(pivotAt);
  --length;

  // The pivot row's nodes after its pivot (see PivotMarkowitz). A node the
  // target holds is updated in place; any other is a fill-in at the end of
  // the target, written as -0.0 - factor x value, which is exactly
  // -(factor x value), signed zeros included. Neither needs a branch.
  const std::size_t held = length;
  constexpr auto kMinusZero = std::bit_cast<std::uint64_t>(-0.0);
  for (std::size_t p = pivotStart + 1; p < pivotEnd; ++p) {
    const std::int32_t col = cols[p];
    const auto c = static_cast<std::size_t>(col);
    // All ones for a fill-in, all zeros for a held node.
    const std::uint64_t fill = std::uint64_t{0} - static_cast<std::uint64_t>(met[c] != merge);
    const std::size_t to = (fill & (start + length)) | (~fill & static_cast<std::uint32_t>(at[c]));
    const auto base = std::bit_cast<double>((fill & kMinusZero) | (~fill & std::bit_cast<std::uint64_t>(values[to])));
    values[to] = static_cast<double>(base - factor * values[p]);
    cols[to] = col;
    length -= fill;
  }
  for (std::size_t i = start + held; i < start + length; ++i) {
    ++colCount_[static_cast<std::size_t>(cols[i])];
    LinkColumn(cols[i], target);
  }
  activeNodes_ += static_cast<std::int64_t>(length) - rowLength_[t];
  rowLength_[t] = static_cast<std::int32_t>(length);
  return true;
}

// A pivoted row no longer changes; sorting it back into column order keeps
// the back substitution summing in column order.
void TSparSolv::SortRow(std::int32_t row) {
  const auto start = static_cast<std::size_t>(rowStart_[static_cast<std::size_t>(row)]);
  const auto length = static_cast<std::size_t>(rowLength_[static_cast<std::size_t>(row)]);
  std::int32_t* cols = entryCol_.data() + start;
  double* values = entryValue_.data() + start;
  if (length <= 32) {
    for (std::size_t i = 1; i < length; ++i) {
      const std::int32_t col = cols[i];
      const double value = values[i];
      std::size_t j = i;
      for (; j > 0 && cols[j - 1] > col; --j) {
        cols[j] = cols[j - 1];
        values[j] = values[j - 1];
      }
      cols[j] = col;
      values[j] = value;
    }
    return;
  }
  for (std::size_t i = 0; i < length; ++i) sortBuffer_[i] = {cols[i], values[i]};
  std::sort(sortBuffer_.begin(), sortBuffer_.begin() + static_cast<std::ptrdiff_t>(length));
  for (std::size_t i = 0; i < length; ++i) {
    cols[i] = sortBuffer_[i].first;
    values[i] = sortBuffer_[i].second;
  }
}

// From the last pivot back to the first: the unknown of each pivot column
// from its row, all its other columns being known by then; then unscaled.
// A zero pivot (a singleton whose coefficient cancelled to 0) or an answer
// that is not a finite number reports the row as numerically singular.
bool TSparSolv::BackSubstitute() {
  const double* answer = answer_.data();
  for (std::int32_t k = neq_; k >= 1; --k) {
    const std::int32_t row = pivotOrder_[static_cast<std::size_t>(k)];
    const auto r = static_cast<std::size_t>(row);
    const std::int32_t pivotCol = pivotColumn_[r];
    long double sum = 0.0L;
    long double pivot = 0.0L;
    // A pivoted row is in column order, so its right-hand side is its last
    // node.
    const auto start = static_cast<std::size_t>(rowStart_[r]);
    const std::size_t coefficients = static_cast<std::size_t>(rowLength_[r]) - 1;
    const std::int32_t* cols = entryCol_.data() + start;
    const double* values = entryValue_.data() + start;
    const long double rhs = values[coefficients];
    for (std::size_t i = 0; i < coefficients; ++i) {
      const std::int32_t col = cols[i];
      if (col == pivotCol) {
        pivot = values[i];
      } else {
        sum += values[i] * static_cast<long double>(answer[static_cast<std::size_t>(col)]);
      }
    }
    if (pivot == 0.0L) return Fail(kNumericallySingular, row, 0);
    const auto value = static_cast<double>((rhs - sum) / pivot);
    const double scale = colMax_[static_cast<std::size_t>(pivotCol)];
    const auto unscaled = scale == 1.0 ? value : static_cast<double>(static_cast<long double>(value) / scale);
    if (!std::isfinite(value) || !std::isfinite(unscaled)) return Fail(kNumericallySingular, row, 0);
    answer_[static_cast<std::size_t>(pivotCol)] = value;
    // The column's scale is not needed again: its place keeps the answer.
    colMax_[static_cast<std::size_t>(pivotCol)] = unscaled;
  }
  answer_.swap(colMax_);
  return true;
}

bool TSparSolv::GetAnswer(std::int32_t VarNo, double& Value) {
  if (!initialised_) return Fail(kNotInitialised, 0, 0);
  if (!solved_) return Fail(kNotSolved, 0, 0);
  if (VarNo < 1) return Fail(kVarNoBelowOne, VarNo, 0);
  if (VarNo > neq_) return Fail(kVarNoAboveNeq, VarNo, neq_);
  Value = answer_[static_cast<std::size_t>(VarNo)];
  return true;
}

void TSparSolv::ReleaseStruc() {
  FreeEverything();
  initialised_ = false;
  solved_ = false;
  solveStarted_ = false;
}

void TSparSolv::InitStrucOrRaise(std::int32_t NumEq) {
  if (!InitStruc(NumEq)) RaiseSparSolvError<ESparseSolvInitError>();
}

void TSparSolv::AddRHSOrRaise(std::int32_t Row, double Value) {
  if (!AddRHS(Row, Value)) RaiseSparSolvError<ESparseSolvAddRHSError>();
}

void TSparSolv::SolveOrRaise() {
  if (!SolveStruc()) RaiseSparSolvError<ESparseSolvSolveError>();
}

void TSparSolv::GetAnswerOrRaise(std::int32_t VarNo, double& Value) {
  if (!GetAnswer(VarNo, Value)) RaiseSparSolvError<ESparseSolvAnswerError>();
}

double TSparSolv::AnswerOrRaise(std::int32_t VarNo) {
  double value = 0.0;
  GetAnswerOrRaise(VarNo, value);
  return value;
}

TSparSolv& SparSolv() {
  static TSparSolv solver;
  return solver;
}

bool TSparSolv::AllocateDenseValues(std::size_t count) {
  const auto bytes = static_cast<std::int64_t>(count * sizeof(double)) + kRegisterEntry_bytes;
  if (bytesInUse_ + bytes > memoryBudget_bytes_) return false;
  if (count > denseValueCapacity_) {
    denseValue_.reset();
    denseValueCapacity_ = 0;
    // A quarter more than asked, so that the slightly larger blocks of the
    // next systems of an iteration find their storage (and its pages) ready.
    std::size_t capacity = count + count / 4;
    if (capacity * sizeof(double) > kKeptCapacity_bytes) capacity = count;
    try {
      denseValue_.reset(new (std::nothrow) double[capacity]);
      if (!denseValue_ && capacity > count) {
        capacity = count;
        denseValue_.reset(new double[capacity]);
      }
      if (!denseValue_) return false;
    } catch (const std::bad_alloc&) {
      return false;
    }
    denseValueCapacity_ = capacity;
  }
  denseValueBytes_ = bytes;
  bytesInUse_ += bytes;
  return true;
}

void TSparSolv::FreeDenseBlock() {
  bytesInUse_ -= denseValueBytes_;
  denseValueBytes_ = 0;
  if (denseValueCapacity_ * sizeof(double) > kKeptCapacity_bytes) {
    denseValue_.reset();
    denseValueCapacity_ = 0;
  }
  FreeBlock(densePattern_);
  FreeBlock(denseAlive_);
  FreeBlock(denseActive_);
  FreeBlock(denseColRows_);
  FreeBlock(denseTargetSet_);
  FreeBlock(denseCountRows_);
  FreeBlock(denseColumn_);
  FreeBlock(denseColumnOf_);
  FreeBlock(denseColCount_);
  FreeBlock(denseRow_);
  FreeBlock(denseRowCount_);
  FreeBlock(denseFills_);
  FreeBlock(denseIndex_);
  FreeBlock(denseScattered_);
  FreeBlock(denseTargets_);
  FreeBlock(denseFactors_);
}

// The blocks the dense elimination takes (sparse_solver_dense.cpp).
template bool TSparSolv::AllocateBlock(std::vector<double>&, std::size_t, double);
template bool TSparSolv::AllocateBlock(std::vector<long double>&, std::size_t, long double);
template bool TSparSolv::AllocateBlock(std::vector<std::int32_t>&, std::size_t, std::int32_t);
template bool TSparSolv::AllocateBlock(std::vector<std::uint64_t>&, std::size_t, std::uint64_t);

}  // namespace corvane
