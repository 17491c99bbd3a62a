/*
 * Stores the pipes of each loop as a row of ids, with a length, a signature and a change stamp per
 * loop in parallel arrays, and also supplies index error texts and picture change numbers. Loop
 * ids and positions count from 1, so the code subtracts 1 to reach an element. A method that
 * alters a row must keep its length and signature in step and record the change, because they are
 * stored, not worked out on demand.
 */
#include "network/network_types.h"

#include <algorithm>
#include <atomic>

namespace corvane {

// The first call returns 1. The atomic increment gives concurrent callers different numbers.
std::uint64_t NextAdjustedPictureChange() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

std::string NetworkIndexMessage(const char* table, int index, int capacity) {
  return std::string("TNetwork Failed: ") + table + " index " + std::to_string(index) + " outside 1.." +
         std::to_string(capacity);
}

void ThrowNetworkTableIndex(int index, int capacity) {
  throw ENetworkClass(NetworkIndexMessage("table", index, capacity));
}

TPipeLoopTable::TPipeLoopTable()
    : rows_(kMaxPipeLoops), stamps_(kMaxPipeLoops, 0), signatures_(kMaxPipeLoops, 0), lengths_(kMaxPipeLoops, 0) {}

// Call this only after a check has failed: once the loop id proves to be in range, the position is
// blamed without being tested.
void TPipeLoopTable::ThrowIndex(int LoopId, int Position) {
  if (LoopId < 1 || LoopId > kMaxPipeLoops) {
    throw ENetworkClass(NetworkIndexMessage("pipe loop", LoopId, kMaxPipeLoops));
  }
  throw ENetworkClass(NetworkIndexMessage("pipe loop position", Position, kMaxPipeLoopPipes));
}

void TPipeLoopTable::Set(int LoopId, int Position, std::int32_t PipeId) {
  Check(LoopId, Position);
  const auto index = static_cast<std::size_t>(LoopId - 1);
  TRow& row = rows_[index];
  Changed(LoopId);
  // This short path appends only while spare capacity remains, so it never reallocates. A zero id
  // takes the longer path below.
  if (static_cast<std::size_t>(Position) == row.size() + 1 && row.size() < row.capacity() && PipeId != 0) {
    // The next position of a loop being walked.
    row.push_back(PipeId);
    lengths_[index] = Position;
    signatures_[index] |= SignatureBit(PipeId);
    return;
  }
  const auto position = static_cast<std::size_t>(Position);
  if (position > row.size()) {
    // A zero beyond the stored end is dropped and the row does not grow, though the change has
    // already been recorded.
    if (PipeId == 0) return;
    // Loops are walked a position at a time: room for a short loop at once.
    if (row.capacity() == 0) row.reserve(std::max<std::size_t>(position, 16));
    if (position == row.size() + 1) {
      row.push_back(0);
    } else {
      // Skipped positions become 0: writing position 5 of a two-pipe row leaves 3 and 4 at 0 and
      // makes the length 5.
      row.resize(position, 0);
    }
    lengths_[static_cast<std::size_t>(LoopId - 1)] = Position;
  }
  std::int32_t& entry = row[position - 1];
  const std::int32_t old = entry;
  entry = PipeId;
  std::uint64_t& signature = signatures_[static_cast<std::size_t>(LoopId - 1)];
  if (old == 0 || old == PipeId) {
    signature |= SignatureBit(PipeId);
  } else {
    // The replaced id's bits cannot simply be cleared, since another entry, such as the same pipe
    // listed twice, may also have set them.
    signature = 0;
    for (const std::int32_t id : row) signature |= SignatureBit(id);
  }
}

void TPipeLoopTable::ClearRow(int LoopId) {
  Check(LoopId, 1);
  Changed(LoopId);
  // Clearing keeps the row's capacity, so the loop can be refilled without a new allocation.
  rows_[static_cast<std::size_t>(LoopId - 1)].clear();
  signatures_[static_cast<std::size_t>(LoopId - 1)] = 0;
  lengths_[static_cast<std::size_t>(LoopId - 1)] = 0;
}

void TPipeLoopTable::CopyRow(int ToLoopId, int FromLoopId) {
  Check(ToLoopId, 1);
  Check(FromLoopId, 1);
  if (ToLoopId == FromLoopId) return;
  Changed(ToLoopId);
  rows_[static_cast<std::size_t>(ToLoopId - 1)] = rows_[static_cast<std::size_t>(FromLoopId - 1)];
  signatures_[static_cast<std::size_t>(ToLoopId - 1)] = signatures_[static_cast<std::size_t>(FromLoopId - 1)];
  lengths_[static_cast<std::size_t>(ToLoopId - 1)] = lengths_[static_cast<std::size_t>(FromLoopId - 1)];
}

void TPipeLoopTable::RemoveRow(int LoopId, int LastLoopId) {
  Check(LoopId, 1);
  Check(LastLoopId, 1);
  if (LastLoopId < LoopId) return;
  const auto first = rows_.begin() + (LoopId - 1);
  // Removing loop 2 with last loop 5 shifts rows 3 to 5 down to 2 to 4 and brings the removed row
  // to 5, where it is emptied. All four arrays must rotate alike.
  std::rotate(first, first + 1, rows_.begin() + LastLoopId);
  const auto stamps = stamps_.begin() + (LoopId - 1);
  std::rotate(stamps, stamps + 1, stamps_.begin() + LastLoopId);
  const auto signatures = signatures_.begin() + (LoopId - 1);
  std::rotate(signatures, signatures + 1, signatures_.begin() + LastLoopId);
  signatures_[static_cast<std::size_t>(LastLoopId - 1)] = 0;
  const auto lengths = lengths_.begin() + (LoopId - 1);
  std::rotate(lengths, lengths + 1, lengths_.begin() + LastLoopId);
  lengths_[static_cast<std::size_t>(LastLoopId - 1)] = 0;
  LowerChanged(LoopId);
  Changed(LastLoopId);
  rows_[static_cast<std::size_t>(LastLoopId - 1)].clear();
}

void TPipeLoopTable::ReverseRow(int LoopId, int First, int Last) {
  Check(LoopId, First);
  Check(LoopId, Last);
  TRow& row = rows_[static_cast<std::size_t>(LoopId - 1)];
  if (row.capacity() == 0 || Last <= First) return;
  Changed(LoopId);
  if (static_cast<std::size_t>(Last) > row.size()) {
    // Padding takes part in the reversal: pipes 7, 8 reversed over 1 to 4 become 0, 0, 8, 7.
    row.resize(static_cast<std::size_t>(Last), 0);
    lengths_[static_cast<std::size_t>(LoopId - 1)] = Last;
  }
  std::reverse(row.begin() + (First - 1), row.begin() + Last);
}

void TPipeLoopTable::Clear() {
  // Swapping with an empty temporary releases the storage, which clear() would keep.
  for (TRow& row : rows_) TRow().swap(row);
  std::fill(signatures_.begin(), signatures_.end(), 0);
  std::fill(lengths_.begin(), lengths_.end(), 0);
  for (auto& stamp : stamps_) stamp = ++lastStamp_;
  LowerChanged(1);
}

int TPipeLoopTable::pStoredRows() const {
  int count = 0;
  // Capacity is tested, not size, so a row emptied by ClearRow still counts.
  for (const TRow& row : rows_) count += row.capacity() > 0 ? 1 : 0;
  return count;
}

std::size_t TPipeLoopTable::pHeapBytes() const {
  std::size_t bytes = rows_.capacity() * sizeof(TRow);
  for (const TRow& row : rows_) bytes += row.capacity() * sizeof(std::int32_t);
  return bytes;
}

}  // namespace corvane
