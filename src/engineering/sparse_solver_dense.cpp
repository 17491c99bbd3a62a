// The last Markowitz steps of the sparse solver, taken on a dense block.
//
// Late in an elimination the active rows have filled in, and finding the
// entries a merge meets costs more than the arithmetic. From there the active
// rows and columns are held as a dense block, with bit sets standing for the
// nodes the rows hold, and the steps go on making exactly the choices the
// rows would have led to: the counts are counts of held nodes, block rows and
// columns keep the order of rows and columns, and every entry is updated by
// the same extended-precision operations in the same order. A fill-in enters
// as -0.0 just before the update that creates it: -0.0 - factor x value is
// exactly the fill-in value -(factor x value), signed zeros included, so held
// entries and fill-ins update alike.

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engineering/sparse_solver.h"

namespace corvane {

namespace {

// The dense block takes over once the active rows hold at least this share
// of the active rows x active columns, within this many bytes of values.
constexpr double kDenseFill = 0.05;
constexpr std::int64_t kDenseLimit_bytes = 256 * 1024 * 1024;

constexpr std::size_t kBits = 64;

std::size_t Stride(std::size_t width) { return (width + 7) / 8 * 8; }
std::size_t Words(std::size_t bits) { return (bits + kBits - 1) / kBits; }

void SetBit(std::uint64_t* set, std::size_t i) { set[i / kBits] |= std::uint64_t{1} << (i % kBits); }
void ClearBit(std::uint64_t* set, std::size_t i) { set[i / kBits] &= ~(std::uint64_t{1} << (i % kBits)); }

// The lowest bit set among `words` words, if any.
bool FirstBit(const std::uint64_t* set, std::size_t words, std::size_t& at) {
  for (std::size_t w = 0; w < words; ++w) {
    if (set[w] != 0) {
      at = w * kBits + static_cast<std::size_t>(std::countr_zero(set[w]));
      return true;
    }
  }
  return false;
}

// target := target - factor x pivot row over the pivot row's block columns
// `index` (values `scattered`) for every target row, each entry rounded once
// to a double as it is stored. Rows go four at a time, so that each pivot-row
// value loaded serves four updates.
[[gnu::noinline]] void UpdateRows(double* block, std::size_t stride, const std::int32_t* targets,
                                  const long double* factors, std::size_t count, const std::int32_t* index,
                                  const double* scattered, std::size_t length) {
  auto row = [&](std::size_t i) { return block + static_cast<std::size_t>(targets[i]) * stride; };
  std::size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    double* __restrict t0 = row(i);
    double* __restrict t1 = row(i + 1);
    double* __restrict t2 = row(i + 2);
    double* __restrict t3 = row(i + 3);
    const long double f0 = factors[i];
    const long double f1 = factors[i + 1];
    const long double f2 = factors[i + 2];
    const long double f3 = factors[i + 3];
    for (std::size_t e = 0; e < length; ++e) {
      const auto j = static_cast<std::uint32_t>(index[e]);
      const long double p = scattered[e];
      t0[j] = static_cast<double>(t0[j] - f0 * p);
      t1[j] = static_cast<double>(t1[j] - f1 * p);
      t2[j] = static_cast<double>(t2[j] - f2 * p);
      t3[j] = static_cast<double>(t3[j] - f3 * p);
    }
  }
  for (; i < count; ++i) {
    double* __restrict t0 = row(i);
    const long double f0 = factors[i];
    for (std::size_t e = 0; e < length; ++e) {
      const auto j = static_cast<std::uint32_t>(index[e]);
      t0[j] = static_cast<double>(t0[j] - f0 * scattered[e]);
    }
  }
}

}  // namespace

bool TSparSolv::WorthGoingDense(std::int32_t k) const {
  const auto m = static_cast<std::size_t>(neq_ - k);
  const auto bytes = static_cast<std::int64_t>(m * Stride(m + 1) * sizeof(double));
  return static_cast<double>(activeNodes_) >= kDenseFill * static_cast<double>(m) * static_cast<double>(m + 1) &&
         bytes <= kDenseLimit_bytes && bytesInUse_ + bytes <= memoryBudget_bytes_;
}

std::uint64_t* TSparSolv::DenseRowsOfColumn(std::size_t j) { return denseColRows_.data() + j * dense_.rowWords; }
std::uint64_t* TSparSolv::DenseRowsOfCount(std::int32_t count) {
  return denseCountRows_.data() + static_cast<std::size_t>(count) * dense_.rowWords;
}

// The active rows, in row order, and the active columns, in column order, with
// the right-hand side after them.
bool TSparSolv::SetUpDenseBlock(std::int32_t k) {
  const auto m = static_cast<std::size_t>(neq_ - k);
  dense_.rows = m;
  dense_.width = m + 1;
  dense_.stride = Stride(dense_.width);
  dense_.words = Words(dense_.width);
  dense_.rowWords = Words(m);
  if (!AllocateDenseValues(m * dense_.stride) || !AllocateBlock(densePattern_, m * dense_.words) ||
      !AllocateBlock(denseAlive_, dense_.words) || !AllocateBlock(denseActive_, dense_.rowWords) ||
      !AllocateBlock(denseColRows_, dense_.width * dense_.rowWords) ||
      !AllocateBlock(denseCountRows_, (dense_.width + 1) * dense_.rowWords) ||
      !AllocateBlock(denseTargetSet_, dense_.rowWords) || !AllocateBlock(denseColumn_, dense_.width) ||
      !AllocateBlock(denseColumnOf_, static_cast<std::size_t>(neq_) + 2) ||
      !AllocateBlock(denseColCount_, dense_.width) || !AllocateBlock(denseRow_, m) ||
      !AllocateBlock(denseRowCount_, m) || !AllocateBlock(denseFills_, m) ||
      !AllocateBlock(denseIndex_, dense_.width) || !AllocateBlock(denseScattered_, dense_.width) ||
      !AllocateBlock(denseTargets_, m) || !AllocateBlock(denseFactors_, m)) {
    return false;
  }

  std::int32_t* blockOf = denseColumnOf_.data();
  std::size_t j = 0;
  for (std::int32_t col = 1; col <= neq_; ++col) {
    const std::int32_t count = colCount_[static_cast<std::size_t>(col)];
    if (count < 0) continue;
    denseColumn_[j] = col;
    denseColCount_[j] = count;
    blockOf[col] = static_cast<std::int32_t>(j++);
  }
  denseColumn_[m] = neq_ + 1;
  blockOf[neq_ + 1] = static_cast<std::int32_t>(m);
  for (j = 0; j < dense_.width; ++j) SetBit(denseAlive_.data(), j);

  std::size_t d = 0;
  denseFewest_ = INT_MAX;
  for (std::int32_t row = 1; row <= neq_; ++row) {
    const auto r = static_cast<std::size_t>(row);
    if (rowState_[r] == kRowPivoted) continue;
    denseRow_[d] = row;
    double* values = denseValue_.get() + d * dense_.stride;
    std::uint64_t* pattern = densePattern_.data() + d * dense_.words;
    const auto start = static_cast<std::size_t>(rowStart_[r]);
    for (std::size_t i = start; i < start + static_cast<std::size_t>(rowLength_[r]); ++i) {
      const auto at = static_cast<std::size_t>(blockOf[entryCol_[i]]);
      values[at] = entryValue_[i];
      SetBit(pattern, at);
      SetBit(DenseRowsOfColumn(at), d);
    }
    SetDenseRowCount(d, rowLength_[r]);
    SetBit(denseActive_.data(), d);
    ++d;
  }
  return true;
}

// The remaining Markowitz steps, on the dense block. Each pivot row goes back
// to the coefficient pool in column order for the back substitution.
//
// The bit sets are kept lazily: a row's pattern keeps the bits of columns
// pivoted since (read through the set of live columns), and a column's row
// set keeps the rows pivoted since (read through the set of active rows).
bool TSparSolv::PivotDense(std::int32_t& k) {
  const std::size_t words = dense_.words;
  const std::size_t rowWords = dense_.rowWords;
  const std::size_t stride = dense_.stride;
  const std::size_t rhs = dense_.width - 1;
  std::uint64_t* alive = denseAlive_.data();
  std::uint64_t* active = denseActive_.data();
  std::uint64_t* targetSet = denseTargetSet_.data();
  std::int32_t* colCount = denseColCount_.data();
  std::int32_t* index = denseIndex_.data();
  double* scattered = denseScattered_.data();
  double* block = denseValue_.get();
  std::size_t activeRows = dense_.rows;

  while (k < neq_) {
    ++k;
    // The row with the fewest nodes, the first in row order on a tie.
    std::size_t d = 0;
    while (!FirstBit(DenseRowsOfCount(denseFewest_), rowWords, d)) ++denseFewest_;
    const std::int32_t row = denseRow_[d];
    const double* values = block + d * stride;
    const std::uint64_t* pattern = densePattern_.data() + d * words;

    // Its nodes in column order, gathered; the largest coefficient magnitude.
    std::size_t length = 0;
    double largest = -1.0;
    for (std::size_t w = 0; w < words; ++w) {
      for (std::uint64_t bits = pattern[w] & alive[w]; bits != 0; bits &= bits - 1) {
        const std::size_t j = w * kBits + static_cast<std::size_t>(std::countr_zero(bits));
        index[length] = static_cast<std::int32_t>(j);
        scattered[length] = values[j];
        ++length;
        const double magnitude = std::fabs(values[j]);
        if (j != rhs && magnitude > largest) largest = magnitude;
      }
    }
    if (largest < 0.0) return Fail(kStructurallySingular, row, 0);
    if (largest == 0.0) return Fail(kNumericallySingular, row, 0);
    const double threshold = LeastDoubleNotBelow(0.1L * largest);

    std::size_t pivotAt = 0;
    std::size_t pivotEntry = 0;
    std::int32_t pivotColCount = INT_MAX;
    for (std::size_t e = 0; e + 1 < length; ++e) {  // the right-hand side is the last node
      const auto j = static_cast<std::size_t>(index[e]);
      const std::int32_t count = --colCount[j];
      // Chosen without a branch: the outcome is hard to foresee.
      const bool better = (std::fabs(scattered[e]) >= threshold) & (count < pivotColCount);
      const std::size_t take = std::size_t{0} - static_cast<std::size_t>(better);
      pivotAt = (j & take) | (pivotAt & ~take);
      pivotEntry = (e & take) | (pivotEntry & ~take);
      pivotColCount =
          static_cast<std::int32_t>((static_cast<std::uint32_t>(count) & static_cast<std::uint32_t>(take)) |
                                    (static_cast<std::uint32_t>(pivotColCount) & ~static_cast<std::uint32_t>(take)));
    }
    const long double pivot = scattered[pivotEntry];

    pivotOrder_[static_cast<std::size_t>(k)] = row;
    pivotSteps_ = k;
    pivotColumn_[static_cast<std::size_t>(row)] = denseColumn_[pivotAt];
    colCount[pivotAt] = -1;
    ClearBit(alive, pivotAt);
    SetDenseRowCount(d, 0);
    ClearBit(active, d);
    --activeRows;

    if (!KeepEntriesFree(static_cast<std::int64_t>(length))) return Fail(kNoSpaceSolve, k, 0);
    const auto r = static_cast<std::size_t>(row);
    rowStart_[r] = static_cast<std::int32_t>(entriesUsed_);
    rowLength_[r] = static_cast<std::int32_t>(length);
    rowCapacity_[r] = static_cast<std::int32_t>(length);
    for (std::size_t e = 0; e < length; ++e) {
      const auto at = static_cast<std::size_t>(entriesUsed_) + e;
      entryCol_[at] = denseColumn_[static_cast<std::size_t>(index[e])];
      entryValue_[at] = scattered[e];
    }
    entriesUsed_ += static_cast<std::int64_t>(length);

    // The pivot row's other nodes, for the updates (in any order: each
    // updates entries of its own column).
    --length;
    index[pivotEntry] = index[length];
    scattered[pivotEntry] = scattered[length];

    // The active rows holding the pivot column, and their factors; each
    // loses its node of the pivot column.
    const std::uint64_t* holding = DenseRowsOfColumn(pivotAt);
    std::size_t targets = 0;
    for (std::size_t w = 0; w < rowWords; ++w) {
      targetSet[w] = holding[w] & active[w];
      for (std::uint64_t bits = targetSet[w]; bits != 0; bits &= bits - 1) {
        const std::size_t t = w * kBits + static_cast<std::size_t>(std::countr_zero(bits));
        denseTargets_[targets] = static_cast<std::int32_t>(t);
        denseFactors_[targets] = block[t * stride + pivotAt] / pivot;
        ++targets;
      }
    }
    if (targets == 0) continue;

    // Fill-ins, column by column of the pivot row: they enter as -0.0. A
    // column every active row holds has none.
    for (std::size_t e = 0; e < length; ++e) {
      const auto j = static_cast<std::size_t>(index[e]);
      if (static_cast<std::size_t>(colCount[j]) == activeRows) continue;
      std::uint64_t* rows = DenseRowsOfColumn(j);
      std::uint64_t missing = 0;
      for (std::size_t w = 0; w < rowWords; ++w) missing |= targetSet[w] & ~rows[w];
      if (missing == 0) continue;
      for (std::size_t w = 0; w < rowWords; ++w) {
        const std::uint64_t fills = targetSet[w] & ~rows[w];
        rows[w] |= fills;
        for (std::uint64_t bits = fills; bits != 0; bits &= bits - 1) {
          const std::size_t t = w * kBits + static_cast<std::size_t>(std::countr_zero(bits));
          block[t * stride + j] = -0.0;
          SetBit(densePattern_.data() + t * words, j);
          ++denseFills_[t];
          ++colCount[j];
        }
      }
    }
    for (std::size_t i = 0; i < targets; ++i) {
      const auto t = static_cast<std::size_t>(denseTargets_[i]);
      // A row that gained exactly one fill-in keeps its count.
      if (denseFills_[t] != 1) SetDenseRowCount(t, denseRowCount_[t] - 1 + denseFills_[t]);
      denseFills_[t] = 0;
    }
    UpdateRows(block, stride, denseTargets_.data(), denseFactors_.data(), targets, index, scattered, length);
  }
  return true;
}

}  // namespace corvane
