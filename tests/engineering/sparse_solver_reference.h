#pragma once

// A deliberately plain sparse solver that the production TSparSolv is checked
// against step for step: singly linked rows sorted by column, an active-row
// chain walked from its head, every choice made by walking the lists in order.
// It makes the same pivot choices and the same extended-precision arithmetic
// in the same order per entry, so its answers, pivot sequence and error
// reports must match TSparSolv's exactly. It has no memory budget, so it
// never reports "Out of Space".

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace corvane::testing {

class TReferenceSparSolv {
 public:
  bool InitStruc(std::int32_t NumEq);
  bool AddLHS(std::int32_t Row, std::int32_t Col, double Value);
  bool AddRHS(std::int32_t Row, double Value);
  bool SolveStruc();
  bool GetAnswer(std::int32_t VarNo, double& Value);
  void ReleaseStruc();
  void GetSparSolvError(std::string& Msg, std::int32_t& Code, std::int32_t& Info1, std::int32_t& Info2) const;

  // (row, pivot column) of each pivot step taken, in step order; after a
  // failure, the steps completed before it.
  const std::vector<std::pair<std::int32_t, std::int32_t>>& PivotSequence() const { return pivots_; }
  // The nodes of a row as (column, value), the right-hand side as column
  // Neq + 1; after a solve, the eliminated row.
  std::vector<std::pair<std::int32_t, double>> RowEntries(std::int32_t Row) const;

  // Work of the last solve's elimination: rows merged with a pivot row, the
  // nodes those rows held before each merge, entries updated (fill-ins
  // included) and fill-in nodes created.
  std::int64_t Merges() const { return merges_; }
  std::int64_t MergedRowNodes() const { return mergedRowNodes_; }
  std::int64_t Updates() const { return updates_; }
  std::int64_t FillIns() const { return fillIns_; }

 private:
  struct TNode {
    std::int32_t next;  // index into nodes_, -1 for none
    std::int32_t col;
    double value;
  };

  bool AddValue(std::int32_t Row, std::int32_t Col, double Value);
  bool Fail(std::int32_t code, std::int32_t info1, std::int32_t info2);
  std::int32_t NewNode(std::int32_t col, double value);

  std::int32_t neq_ = 0;
  bool initialised_ = false;
  bool built_ = false;  // InitStruc accepted the size
  bool solved_ = false;
  bool solveStarted_ = false;
  std::string reason_;
  std::int32_t code_ = 0;
  std::int32_t info1_ = 0;
  std::int32_t info2_ = 0;

  std::vector<TNode> nodes_;
  std::int32_t freeHead_ = -1;
  std::vector<std::int32_t> rowHead_;
  std::vector<std::int32_t> rowTail_;
  std::vector<std::int32_t> nextRow_;
  std::vector<std::int32_t> colCount_;
  std::vector<std::int32_t> rowCount_;
  std::vector<std::int32_t> pivotOrder_;
  std::vector<double> colMax_;
  std::vector<double> answer_;
  std::vector<std::pair<std::int32_t, std::int32_t>> pivots_;
  std::int64_t merges_ = 0;
  std::int64_t mergedRowNodes_ = 0;
  std::int64_t updates_ = 0;
  std::int64_t fillIns_ = 0;
};

}  // namespace corvane::testing
