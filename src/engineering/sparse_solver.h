#pragma once

// Sparse linear solver for one square system A x = b of up to 45,000
// unknowns, holding only the non-zero coefficients.
//
// Method: Gaussian elimination on rows held as segments of a coefficient
// pool, with row and column scaling, column singletons pivoted first, then
// Markowitz pivoting with a threshold of a tenth of the pivot row's largest
// magnitude (Duff, Erisman and Reid, "Direct Methods for Sparse Matrices",
// ch. 7), fill-in, and back substitution. Pivots, elimination factors and the
// sums of the back substitution are held in extended precision. Once the
// active rows have filled in, the remaining steps run on a dense block
// (sparse_solver_dense.cpp) that makes the same choices and the same
// arithmetic, so that the answers do not depend on it.
//
// One TSparSolv holds one system at a time; SparSolv() is the program's one
// solver, which the free operations below use.
//
// Calling order: InitStruc; any number of AddLHS / AddRHS (every row needs a
// right-hand side); SolveStruc; GetAnswer; and ReleaseStruc in every case,
// also after a failure, before the next InitStruc. Each plain operation
// returns false after recording the last error; the ...OrRaise forms raise
// the matching error class instead.

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engineering/sparse_solver_errors.h"

namespace corvane {

inline constexpr std::int32_t kSparSolvMaxEquations = 45000;
inline constexpr std::int32_t kSparSolvNodesPerBlock = 4095;
inline constexpr std::int64_t kSparSolvMemoryBudget_bytes = 2147483647;

// Reason text of an error code 1..26; empty for any other code.
const std::string& SparSolvReason(std::int32_t code);

// The smallest double not below x, so that for any double v, v >= x exactly
// when v >= LeastDoubleNotBelow(x): extended-precision thresholds can then be
// compared in double.
inline double LeastDoubleNotBelow(long double x) {
  const auto nearest = static_cast<double>(x);
  if (!(static_cast<long double>(nearest) < x)) return nearest;
  // The next double up: for one not below +0 that is the next bit pattern.
  return nearest >= 0.0 && !std::signbit(nearest) ? std::bit_cast<double>(std::bit_cast<std::uint64_t>(nearest) + 1)
                                                  : std::nextafter(nearest, HUGE_VAL);
}

class TSparSolv {
 public:
  // The memory budget bounds the bytes the solver holds at once: coefficient
  // and column-list blocks of kSparSolvNodesPerBlock entries, row and work
  // arrays, and 16 bytes for each block's register entry. An allocation beyond
  // it fails with "Out of Space".
  explicit TSparSolv(std::int64_t memoryBudget_bytes = kSparSolvMemoryBudget_bytes);
  TSparSolv(const TSparSolv&) = delete;
  TSparSolv& operator=(const TSparSolv&) = delete;

  bool InitStruc(std::int32_t NumEq);
  // A value of exactly 0 is skipped (true) whatever the state.
  bool AddLHS(std::int32_t Row, std::int32_t Col, double Value) {
    return Value == 0.0 ? true : AppendBeforeRHS(Row, Col, Value) || AddValue(Row, Col, Value, false);
  }
  // 0 is stored like any other value.
  bool AddRHS(std::int32_t Row, double Value) { return AddValue(Row, 0, Value, true); }
  bool SolveStruc();
  bool GetAnswer(std::int32_t VarNo, double& Value);
  void ReleaseStruc();

  void SetSparSolvError(const std::string& Msg, std::int32_t Code, std::int32_t Info1, std::int32_t Info2);
  void GetSparSolvError(std::string& Msg, std::int32_t& Code, std::int32_t& Info1, std::int32_t& Info2) const;
  // Raises E (ESparSolvError or one of its subclasses) from the last error.
  template <class E>
  [[noreturn]] void RaiseSparSolvError() const {
    static_assert(std::is_base_of_v<ESparSolvError, E>);
    throw E(SparSolvErrorMessage(errorCode_, errorReason_, errorInfo1_, errorInfo2_), errorReason_, errorCode_,
            errorInfo1_, errorInfo2_);
  }

  void InitStrucOrRaise(std::int32_t NumEq);
  void AddLHSOrRaise(std::int32_t Row, std::int32_t Col, double Value) {
    if (!AddLHS(Row, Col, Value)) RaiseSparSolvError<ESparseSolvAddLHSError>();
  }
  void AddRHSOrRaise(std::int32_t Row, double Value);
  void SolveOrRaise();
  void GetAnswerOrRaise(std::int32_t VarNo, double& Value);
  double AnswerOrRaise(std::int32_t VarNo);

  // Whether the last Markowitz steps may run on a dense block once the active
  // rows have filled in (the default). The pivot choices and the answers are
  // the same either way; only the time taken differs.
  void SetDenseBlockAllowed(bool allowed) { denseAllowed_ = allowed; }

  std::int32_t pNeq() const { return neq_; }
  bool pInitialised() const { return initialised_; }
  bool pSolved() const { return solved_; }
  std::int64_t pBytesInUse() const { return bytesInUse_; }
  // The stored nodes of a row as (column, value), the right-hand side as
  // column Neq + 1; empty for a row outside the structure.
  std::vector<std::pair<std::int32_t, double>> RowEntries(std::int32_t Row) const;
  // (row, pivot column) of each pivot step in step order: after a solve, all
  // Neq of them; after a failed solve, the steps taken before the failure.
  std::vector<std::pair<std::int32_t, std::int32_t>> PivotSequence() const;

 private:
  enum TCode : std::int32_t {
    kNotInitialised = 1,
    kInitWithoutRelease = 2,
    kTooManyEquations = 3,
    kTooFewEquations = 4,
    kNoSpaceRowHeads = 5,
    kNoSpaceRowTails = 6,
    kRowBelowOne = 7,
    kRowAboveNeq = 8,
    kNoSpaceNodes = 9,
    kColBelowOne = 10,
    kColAboveNeq = 11,
    kNotSolved = 12,
    kVarNoBelowOne = 13,
    kVarNoAboveNeq = 14,
    kAlreadySolved = 15,
    kEmptyRow = 16,
    kColsOutOfOrder = 17,
    kNoRHS = 18,
    kEmptyCol = 19,
    kRowWithoutVariables = 20,
    kAllZeroRow = 21,
    kAllZeroColumn = 22,
    kTwoSingles = 23,
    kNumericallySingular = 24,
    kNoSpaceSolve = 25,
    kStructurallySingular = 26,
  };
  static constexpr std::uint8_t kRowPivoted = 0;
  static constexpr std::uint8_t kRowActive = 1;
  static constexpr std::uint8_t kRowQueued = 2;

  bool AddValue(std::int32_t Row, std::int32_t Col, double Value, bool rhs);
  // The common case of building a row, right-hand side first and then the
  // coefficients in column order: a new column beyond the row's last
  // coefficient goes just before its right-hand side, with room to spare.
  // Does nothing and returns false in any other case (AddValue then acts).
  bool AppendBeforeRHS(std::int32_t Row, std::int32_t Col, double Value) {
    if (!initialised_ || !structureReady_ || solveStarted_ || Row < 1 || Row > neq_ || Col < 1 || Col > neq_) {
      return false;
    }
    const auto r = static_cast<std::size_t>(Row);
    const std::int32_t length = rowLength_[r];
    if (length < 1 || length >= rowCapacity_[r]) return false;
    const auto last = static_cast<std::size_t>(rowStart_[r]) + static_cast<std::size_t>(length) - 1;
    std::int32_t* cols = entryCol_.data();
    if (cols[last] != neq_ + 1 || (length > 1 && cols[last - 1] >= Col)) return false;
    double* values = entryValue_.data();
    cols[last + 1] = cols[last];
    values[last + 1] = values[last];
    cols[last] = Col;
    values[last] = Value;
    rowLength_[r] = length + 1;
    return true;
  }
  bool Fail(std::int32_t code, std::int32_t info1, std::int32_t info2);

  template <class T>
  bool AllocateBlock(std::vector<T>& block, std::size_t count, T fill = T{});
  template <class T>
  void FreeBlock(std::vector<T>& block);
  void FreeEliminationWork();
  void FreeEverything();

  bool KeepEntriesFree(std::int64_t count) { return entriesUsed_ + count <= entriesCarved_ || CarveEntries(count); }
  bool KeepLinksFree(std::int64_t count) { return linksUsed_ + count <= linksCarved_ || CarveLinks(count); }
  bool CarveEntries(std::int64_t count);
  bool CarveLinks(std::int64_t count);
  bool MoveRow(std::int32_t row, std::int32_t capacity);
  void LinkColumn(std::int32_t col, std::int32_t row);

  bool CheckStructure();
  bool ScaleRowsAndColumns();
  bool PivotColumnSingletons(std::int32_t& k);
  bool PivotMarkowitz(std::int32_t& k);
  bool EliminateFromRow(std::int32_t target, std::int32_t pivotRow, std::int32_t pivotCol, long double pivot);
  void SortRow(std::int32_t row);
  bool BackSubstitute();

  // The dense block (sparse_solver_dense.cpp).
  bool WorthGoingDense(std::int32_t k) const;
  bool SetUpDenseBlock(std::int32_t k);
  bool AllocateDenseValues(std::size_t count);
  void FreeDenseBlock();
  bool PivotDense(std::int32_t& k);
  std::uint64_t* DenseRowsOfColumn(std::size_t j);
  std::uint64_t* DenseRowsOfCount(std::int32_t count);
  void SetDenseRowCount(std::size_t d, std::int32_t count) {
    std::uint64_t* counts = denseCountRows_.data();
    const std::uint64_t bit = std::uint64_t{1} << (d % 64);
    const std::size_t word = d / 64;
    const std::int32_t was = denseRowCount_[d];
    if (was > 0) counts[static_cast<std::size_t>(was) * dense_.rowWords + word] &= ~bit;
    denseRowCount_[d] = count;
    if (count > 0) {
      counts[static_cast<std::size_t>(count) * dense_.rowWords + word] |= bit;
      if (count < denseFewest_) denseFewest_ = count;
    }
  }
  std::int32_t ActiveRowOfColumn(std::int32_t col) const;
  std::uint64_t* CountBucket(std::int32_t count);
  void FileRow(std::int32_t row);
  void UnfileRow(std::int32_t row, std::int32_t count);
  std::int32_t FewestNodesRow();

  const std::int64_t memoryBudget_bytes_;

  std::int32_t neq_ = 0;
  bool initialised_ = false;
  bool solved_ = false;
  bool structureReady_ = false;  // rows allocated by a successful InitStruc
  bool solveStarted_ = false;    // SolveStruc has begun changing the rows

  std::string errorReason_;
  std::int32_t errorCode_ = 0;
  std::int32_t errorInfo1_ = 0;
  std::int32_t errorInfo2_ = 0;

  std::int64_t bytesInUse_ = 0;

  // Coefficient pool, grown in blocks of kSparSolvNodesPerBlock entries. Each
  // row is one segment of it (start, length, capacity); a row that outgrows
  // its segment moves to the end of the pool with twice the room. The
  // right-hand side of a row is its entry of column Neq + 1. Rows are sorted
  // by column while built and once pivoted; an active row is kept unsorted
  // during elimination.
  std::vector<std::int32_t> entryCol_;
  std::vector<double> entryValue_;
  std::int64_t entriesUsed_ = 0;
  std::int64_t entriesCarved_ = 0;
  std::vector<std::int32_t> rowStart_;
  std::vector<std::int32_t> rowLength_;  // the row's node count
  std::vector<std::int32_t> rowCapacity_;

  // Column lists: the rows that hold (or held) each column, index-linked in a
  // pool grown in blocks.
  std::vector<std::int32_t> linkRow_;
  std::vector<std::int32_t> linkNext_;
  std::int64_t linksUsed_ = 0;
  std::int64_t linksCarved_ = 0;

  // Work arrays of a solve, index 1..Neq (+1 where the right-hand side
  // column takes part).
  std::vector<std::int32_t> colHead_;
  // Active rows holding the column, -1 once pivoted; the slot after the last
  // column, the right-hand side's, is counted down but never read.
  std::vector<std::int32_t> colCount_;
  std::vector<std::int32_t> pivotOrder_;   // row pivoted at step k
  std::int32_t pivotSteps_ = 0;            // entries of pivotOrder_ set
  std::vector<std::int32_t> pivotColumn_;  // pivot column of a pivoted row
  std::vector<std::uint8_t> rowState_;     // 0 pivoted, 1 active, 2 active and queued as a singleton row
  // Active rows filed by node count (see FileRow); counts from kCountBuckets
  // on are not filed.
  static constexpr std::int32_t kCountBuckets = 64;
  std::vector<std::uint64_t> countRows_;
  std::size_t countWords_ = 0;         // words of a set of rows
  std::size_t countSummaryWords_ = 0;  // words of its summary
  std::int32_t fewestCount_ = 0;       // no active row below it is filed
  std::vector<std::int32_t> singleQueue_;
  std::vector<std::int32_t> singleNextPass_;
  std::vector<std::int64_t> columnMet_;  // the merge that last met the column in its target row
  std::vector<std::int32_t> columnAt_;   // and where
  std::int64_t mergeCount_ = 0;
  std::vector<std::pair<std::int32_t, double>> sortBuffer_;
  std::int64_t activeNodes_ = 0;  // nodes held by the active rows

  // Once the active rows have filled in, they are eliminated as a dense
  // block: one block row per active row in row order, one block column per
  // active column in column order and the right-hand side last. A bit set in
  // a row's pattern stands for a node the row holds (bits of columns pivoted
  // since stay set and are read through denseAlive_); an entry the row does
  // not hold is never read.
  struct TDenseShape {
    std::size_t rows = 0;      // block rows
    std::size_t width = 0;     // block columns
    std::size_t stride = 0;    // values per block row
    std::size_t words = 0;     // pattern words per block row
    std::size_t rowWords = 0;  // words of a set of block rows
  };
  TDenseShape dense_;
  bool denseAllowed_ = true;
  bool denseRefused_ = false;  // no memory for the block: the rows went on
  // The block's values. Every entry is written before it is read (a fill-in
  // enters as -0.0 just before its update), so the storage is never cleared
  // and is kept from one system to the next.
  std::unique_ptr<double[]> denseValue_;
  std::size_t denseValueCapacity_ = 0;
  std::int64_t denseValueBytes_ = 0;  // counted in bytesInUse_ while the block is held
  std::vector<std::uint64_t> densePattern_;
  std::vector<std::uint64_t> denseAlive_;      // the block columns not yet pivoted
  std::vector<std::uint64_t> denseActive_;     // the block rows not yet pivoted
  std::vector<std::uint64_t> denseColRows_;    // per block column: the block rows holding it
  std::vector<std::uint64_t> denseCountRows_;  // per node count: the active block rows holding that many
  std::vector<std::uint64_t> denseTargetSet_;  // the block rows an elimination step updates
  std::int32_t denseFewest_ = 0;               // no active block row holds fewer nodes
  std::vector<std::int32_t> denseColumn_;      // block column -> column
  std::vector<std::int32_t> denseColumnOf_;    // column -> block column
  std::vector<std::int32_t> denseColCount_;    // ColCount of each block column
  std::vector<std::int32_t> denseRow_;         // block row -> row
  std::vector<std::int32_t> denseRowCount_;    // node count of each block row, 0 once pivoted
  std::vector<std::int32_t> denseFills_;       // fill-ins of each block row in an elimination step
  std::vector<std::int32_t> denseIndex_;       // the pivot row's block columns
  std::vector<double> denseScattered_;         // and their values
  std::vector<std::int32_t> denseTargets_;     // the same as a list
  std::vector<long double> denseFactors_;      // and their factors
  std::vector<double> colMax_;
  std::vector<double> answer_;
};

// The solver's one system, shared by the operations below.
TSparSolv& SparSolv();

inline bool InitStruc(std::int32_t NumEq) { return SparSolv().InitStruc(NumEq); }
inline bool AddLHS(std::int32_t Row, std::int32_t Col, double Value) {
  return Value == 0.0 ? true : SparSolv().AddLHS(Row, Col, Value);
}
inline bool AddRHS(std::int32_t Row, double Value) { return SparSolv().AddRHS(Row, Value); }
inline bool SolveStruc() { return SparSolv().SolveStruc(); }
inline bool GetAnswer(std::int32_t VarNo, double& Value) { return SparSolv().GetAnswer(VarNo, Value); }
inline void ReleaseStruc() { SparSolv().ReleaseStruc(); }
inline void SetSparSolvError(const std::string& Msg, std::int32_t Code, std::int32_t Info1, std::int32_t Info2) {
  SparSolv().SetSparSolvError(Msg, Code, Info1, Info2);
}
inline void GetSparSolvError(std::string& Msg, std::int32_t& Code, std::int32_t& Info1, std::int32_t& Info2) {
  SparSolv().GetSparSolvError(Msg, Code, Info1, Info2);
}
template <class E>
[[noreturn]] void RaiseSparSolvError() {
  SparSolv().RaiseSparSolvError<E>();
}
inline void InitStrucOrRaise(std::int32_t NumEq) { SparSolv().InitStrucOrRaise(NumEq); }
inline void AddLHSOrRaise(std::int32_t Row, std::int32_t Col, double Value) {
  SparSolv().AddLHSOrRaise(Row, Col, Value);
}
inline void AddRHSOrRaise(std::int32_t Row, double Value) { SparSolv().AddRHSOrRaise(Row, Value); }
inline void SolveOrRaise() { SparSolv().SolveOrRaise(); }
inline void GetAnswerOrRaise(std::int32_t VarNo, double& Value) { SparSolv().GetAnswerOrRaise(VarNo, Value); }
inline double AnswerOrRaise(std::int32_t VarNo) { return SparSolv().AnswerOrRaise(VarNo); }

}  // namespace corvane
