/*
 * Supports the loop search with two structures: a per-node index of open links and an exact test
 * of whether a loop's signed pipe row depends linearly on rows already held. The index is filled
 * in a fixed order: Reset, AddOpenLink per link, then FinishLinks, which packs the links into one
 * array sliced by node. The basis runs a row through Reduce, which leaves the remainder in a
 * shared scratch; HoldReduced turns that remainder into a new echelon row, or ClearScratch
 * discards it. Scratch and queue marks are undone through lists of what was touched, so a test
 * does not sweep every column.
 */
#include "network/pipe_loop_support.h"

#include <algorithm>
#include <functional>

namespace corvane {
namespace {

constexpr std::uint64_t kPrime = (std::uint64_t{1} << 61) - 1;

std::uint64_t AddMod(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t s = a + b;  // both below 2^61: no overflow
  return s >= kPrime ? s - kPrime : s;
}

std::uint64_t SubMod(std::uint64_t a, std::uint64_t b) { return a >= b ? a - b : a + kPrime - b; }

// Since 2^61 is 1 modulo the prime, the product high * 2^61 + low reduces to high + low. The mask
// can leave low equal to the prime itself, and the one subtraction in AddMod still brings the sum
// below it.
std::uint64_t MulMod(std::uint64_t a, std::uint64_t b) {
  const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  const std::uint64_t low = static_cast<std::uint64_t>(product & kPrime);
  const std::uint64_t high = static_cast<std::uint64_t>(product >> 61);
  return AddMod(low, high);
}

// Square and multiply: exponent 5 (binary 101) multiplies in base and base^4, skipping base^2.
std::uint64_t PowMod(std::uint64_t base, std::uint64_t exponent) {
  std::uint64_t result = 1;
  while (exponent > 0) {
    if ((exponent & 1) != 0) result = MulMod(result, base);
    base = MulMod(base, base);
    exponent >>= 1;
  }
  return result;
}

// Fermat: a^(p-2) is the inverse of a non-zero a.
std::uint64_t InverseMod(std::uint64_t a) { return PowMod(a, kPrime - 2); }

std::uint64_t SignMod(std::int8_t sign) { return sign >= 0 ? 1 : kPrime - 1; }

}  // namespace

// Sizes the pipe tables that SetPipeEnds indexes, so it has to run before that. Until FinishLinks
// fills adjacent_, LinksAt returns an empty range.
void TLoopLinkIndex::Reset() {
  built_ = false;
  links_.clear();
  adjacent_.clear();
  first_.assign(static_cast<std::size_t>(maxNodeId_) + 2, 0);
  pipeFrom_.assign(static_cast<std::size_t>(maxPipeId_) + 1, -1);
  pipeTo_.assign(static_cast<std::size_t>(maxPipeId_) + 1, -1);
}

void TLoopLinkIndex::AddOpenLink(std::int32_t Position, std::int32_t FromNodeId, std::int32_t ToNodeId,
                                 std::int32_t PipeId) {
  links_.push_back({Position, FromNodeId, ToNodeId, PipeId});
}

// A counting sort by node that keeps table order within a node. With three nodes and links 1-2 and
// 2-3 the counts are 1, 2, 1, so first_[1..4] becomes 0, 1, 3, 4 and node 2 owns entries 1 and 2.
void TLoopLinkIndex::FinishLinks() {
  auto inRange = [&](std::int32_t id) { return id >= 1 && id <= maxNodeId_; };
  std::vector<std::int32_t> count(static_cast<std::size_t>(maxNodeId_) + 2, 0);
  for (const TLinkEntry& l : links_) {
    if (inRange(l.FromNodeId)) ++count[static_cast<std::size_t>(l.FromNodeId)];
    // A link that starts and ends at one node is counted once; the filling pass below tests the
    // same condition, or the slices would not match their counts.
    if (l.ToNodeId != l.FromNodeId && inRange(l.ToNodeId)) ++count[static_cast<std::size_t>(l.ToNodeId)];
  }
  first_.assign(static_cast<std::size_t>(maxNodeId_) + 2, 0);
  for (int id = 1; id <= maxNodeId_ + 1; ++id) {
    first_[static_cast<std::size_t>(id)] =
        first_[static_cast<std::size_t>(id - 1)] + (id - 1 >= 1 ? count[static_cast<std::size_t>(id - 1)] : 0);
  }
  adjacent_.assign(static_cast<std::size_t>(first_[static_cast<std::size_t>(maxNodeId_) + 1]), {});
  // Write cursors that advance per node; first_ itself must keep the slice starts for LinksAt.
  std::vector<std::int32_t> next(first_.begin(), first_.end());
  for (const TLinkEntry& l : links_) {
    if (inRange(l.FromNodeId)) {
      adjacent_[static_cast<std::size_t>(next[static_cast<std::size_t>(l.FromNodeId)]++)] = {l.Position, l.ToNodeId,
                                                                                             l.PipeId};
    }
    if (l.ToNodeId != l.FromNodeId && inRange(l.ToNodeId)) {
      adjacent_[static_cast<std::size_t>(next[static_cast<std::size_t>(l.ToNodeId)]++)] = {l.Position, l.FromNodeId,
                                                                                           l.PipeId};
    }
  }
  built_ = true;
}

void TLoopLinkIndex::SetPipeEnds(std::int32_t PipeId, std::int32_t FromNodeId, std::int32_t ToNodeId) {
  if (PipeId < 1 || PipeId > maxPipeId_) return;
  const auto i = static_cast<std::size_t>(PipeId);
  if (pipeFrom_[i] != -1 || pipeTo_[i] != -1) return;
  pipeFrom_[i] = FromNodeId;
  pipeTo_[i] = ToNodeId;
}

bool TLoopLinkIndex::PipeEnds(std::int32_t PipeId, std::int32_t& FromNodeId, std::int32_t& ToNodeId) const {
  FromNodeId = -1;
  ToNodeId = -1;
  if (PipeId < 1 || PipeId > maxPipeId_ || pipeFrom_.empty()) return false;
  FromNodeId = pipeFrom_[static_cast<std::size_t>(PipeId)];
  ToNodeId = pipeTo_[static_cast<std::size_t>(PipeId)];
  return FromNodeId != -1 || ToNodeId != -1;
}

// Swapping with an empty vector gives the memory back, which clear() would not do.
void TLoopLinkIndex::Release() {
  built_ = false;
  std::vector<TLinkEntry>().swap(links_);
  std::vector<std::int32_t>().swap(first_);
  std::vector<TLoopAdjacentLink>().swap(adjacent_);
  std::vector<std::int32_t>().swap(pipeFrom_);
  std::vector<std::int32_t>().swap(pipeTo_);
}

// Compares entry by entry, so the same loop walked from another pipe or in the other direction
// does not match.
bool TLoopIndependenceBasis::Holds(int i, const TLoopSignedRow& row) const {
  return i >= 1 && i <= Count() && loops_[static_cast<std::size_t>(i - 1)] == row;
}

void TLoopIndependenceBasis::EnsureScratch() {
  if (!scratch_.empty()) return;
  scratch_.assign(static_cast<std::size_t>(maxColumn_) + 1, 0);
  isTouched_.assign(static_cast<std::size_t>(maxColumn_) + 1, 0);
  pivotRow_.assign(static_cast<std::size_t>(maxColumn_) + 1, -1);
}

// Must run before touched_ and queued_ are lost, as they are the record of which entries to zero.
void TLoopIndependenceBasis::ClearScratch() {
  for (const std::int32_t c : touched_) {
    scratch_[static_cast<std::size_t>(c)] = 0;
    isTouched_[static_cast<std::size_t>(c)] = 0;
  }
  touched_.clear();
  for (const std::int32_t r : queued_) isQueued_[static_cast<std::size_t>(r)] = 0;
  queued_.clear();
}

// Example: with +1, +2 held (pivot 2), the row +2, +3 has factor 1 at column 2; subtracting leaves
// prime - 1 at column 1 and 1 at column 3, so it is independent. The remainder stays in the
// scratch for HoldReduced.
bool TLoopIndependenceBasis::Reduce(const TLoopSignedRow& row) {
  EnsureScratch();
  ClearScratch();
  auto touch = [&](std::int32_t c) {
    if (isTouched_[static_cast<std::size_t>(c)] == 0) {
      isTouched_[static_cast<std::size_t>(c)] = 1;
      touched_.push_back(c);
    }
  };
  // The echelon rows that may have to be taken away, lowest first: an
  // echelon row is zero at the pivots of the rows before it, so taking it
  // away leaves those columns as they are.
  // Each row is queued once (ClearScratch forgets the rows queued).
  auto& pending = pending_;
  pending.clear();
  const auto later = std::greater<std::int32_t>();
  auto queue = [&](std::int32_t column) {
    const std::int32_t r = pivotRow_[static_cast<std::size_t>(column)];
    if (r < 0 || isQueued_[static_cast<std::size_t>(r)] != 0) return;
    isQueued_[static_cast<std::size_t>(r)] = 1;
    queued_.push_back(r);
    pending.push_back(r);
    std::push_heap(pending.begin(), pending.end(), later);
  };
  for (const auto& [column, sign] : row) {
    touch(column);
    // Assigned rather than added, so a repeated pipe takes its last sign instead of a sum.
    scratch_[static_cast<std::size_t>(column)] = SignMod(sign);
    queue(column);
  }
  while (!pending.empty()) {
    std::pop_heap(pending.begin(), pending.end(), later);
    const std::int32_t r = pending.back();
    pending.pop_back();
    const std::vector<TEntry>& echelon = echelon_[static_cast<std::size_t>(r)];
    // The pivot holds 1, so the scratch value there is exactly the multiple to take away. It can
    // be zero by now if earlier rows cancelled it.
    const std::uint64_t factor = scratch_[static_cast<std::size_t>(echelon.front().first)];
    if (factor == 0) continue;
    for (const auto& [c, value] : echelon) {
      touch(c);
      auto& s = scratch_[static_cast<std::size_t>(c)];
      s = SubMod(s, MulMod(factor, value));
      queue(c);
    }
  }
  for (const std::int32_t c : touched_) {
    if (scratch_[static_cast<std::size_t>(c)] != 0) return true;
  }
  return false;
}

bool TLoopIndependenceBasis::IsIndependent(const TLoopSignedRow& row) {
  const bool independent = Reduce(row);
  ClearScratch();
  return independent;
}

// A dependent row is still stored, to keep loop numbers in step, but gets no echelon row. echelon_
// can therefore be shorter than loops_, and pivotRow_ refers to echelon_.
bool TLoopIndependenceBasis::Add(const TLoopSignedRow& row, TLoopRowKey key) {
  loops_.push_back(row);
  keys_.push_back(key);
  if (!Reduce(row)) {
    ClearScratch();
    ++dependentHeld_;
    return false;
  }
  HoldReduced();
  return true;
}

bool TLoopIndependenceBasis::AddIfIndependent(const TLoopSignedRow& row, TLoopRowKey key) {
  if (!Reduce(row)) {
    ClearScratch();
    return false;
  }
  loops_.push_back(row);
  keys_.push_back(key);
  HoldReduced();
  return true;
}

// Call only straight after Reduce returned true: the remainder is then non-empty, which the
// rotation and the inverse below rely on.
void TLoopIndependenceBasis::HoldReduced() {
  std::vector<TEntry> reduced;
  for (const std::int32_t c : touched_) {
    const std::uint64_t v = scratch_[static_cast<std::size_t>(c)];
    if (v != 0) reduced.emplace_back(c, v);
  }
  ClearScratch();
  // The pivot (the highest column left: less fill for rows of pipe ids
  // numbered along the network than the lowest) first, at value 1; the
  // other columns after it in order.
  std::sort(reduced.begin(), reduced.end());
  // Moves the last entry to the front: columns 2, 5, 9 become 9, 2, 5.
  std::rotate(reduced.begin(), reduced.end() - 1, reduced.end());
  const std::uint64_t inverse = InverseMod(reduced.front().second);
  for (auto& entry : reduced) entry.second = MulMod(entry.second, inverse);
  pivotRow_[static_cast<std::size_t>(reduced.front().first)] = static_cast<std::int32_t>(echelon_.size());
  echelon_.push_back(std::move(reduced));
  isQueued_.push_back(0);
}

// The kept rows are copied out first because Release empties the members, then replayed through
// Add, which also recounts the dependent ones. A negative count keeps nothing.
void TLoopIndependenceBasis::Truncate(int count) {
  if (count >= Count()) return;
  std::vector<TLoopSignedRow> keep(loops_.begin(), loops_.begin() + std::max(count, 0));
  std::vector<TLoopRowKey> keys(keys_.begin(), keys_.begin() + std::max(count, 0));
  Release();
  for (std::size_t i = 0; i < keep.size(); ++i) Add(keep[i], keys[i]);
}

// The empty scratch_ makes EnsureScratch allocate again at the next Reduce, so the basis can be
// refilled afterwards.
void TLoopIndependenceBasis::Release() {
  std::vector<TLoopSignedRow>().swap(loops_);
  std::vector<TLoopRowKey>().swap(keys_);
  dependentHeld_ = 0;
  std::vector<std::vector<TEntry>>().swap(echelon_);
  std::vector<std::int32_t>().swap(pivotRow_);
  std::vector<std::uint64_t>().swap(scratch_);
  std::vector<std::int32_t>().swap(touched_);
  std::vector<std::uint8_t>().swap(isTouched_);
  std::vector<std::uint8_t>().swap(isQueued_);
  std::vector<std::int32_t>().swap(pending_);
  std::vector<std::int32_t>().swap(queued_);
}

}  // namespace corvane
