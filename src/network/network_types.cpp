#include "network/network_types.h"

#include <atomic>

namespace corvane {

std::uint64_t NextAdjustedPictureChange() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

std::string NetworkIndexMessage(const char* table, int index, int capacity) {
  return std::string("TNetwork Failed: ") + table + " index " + std::to_string(index) + " outside 1.." +
         std::to_string(capacity);
}

TPipeLoopTable::TPipeLoopTable() : rows_(kMaxPipeLoops), stamps_(kMaxPipeLoops, 0) {}

void TPipeLoopTable::Check(int LoopId, int Position) {
  if (LoopId < 1 || LoopId > kMaxPipeLoops) {
    throw ENetworkClass(NetworkIndexMessage("pipe loop", LoopId, kMaxPipeLoops));
  }
  if (Position < 1 || Position > kMaxPipeLoopPipes) {
    throw ENetworkClass(NetworkIndexMessage("pipe loop position", Position, kMaxPipeLoopPipes));
  }
}

std::int32_t TPipeLoopTable::operator()(int LoopId, int Position) const {
  Check(LoopId, Position);
  const auto& row = rows_[static_cast<std::size_t>(LoopId - 1)];
  return row ? (*row)[static_cast<std::size_t>(Position - 1)] : 0;
}

const std::int32_t* TPipeLoopTable::Row(int LoopId) const {
  Check(LoopId, 1);
  const auto& row = rows_[static_cast<std::size_t>(LoopId - 1)];
  return row ? row->data() : nullptr;
}

void TPipeLoopTable::Set(int LoopId, int Position, std::int32_t PipeId) {
  Check(LoopId, Position);
  auto& row = rows_[static_cast<std::size_t>(LoopId - 1)];
  Changed(LoopId);
  if (!row) {
    if (PipeId == 0) return;
    row = std::make_unique<TRow>(TRow{});
  }
  (*row)[static_cast<std::size_t>(Position - 1)] = PipeId;
}

void TPipeLoopTable::ClearRow(int LoopId) {
  Check(LoopId, 1);
  Changed(LoopId);
  if (auto& row = rows_[static_cast<std::size_t>(LoopId - 1)]) row->fill(0);
}

void TPipeLoopTable::CopyRow(int ToLoopId, int FromLoopId) {
  Check(ToLoopId, 1);
  Check(FromLoopId, 1);
  if (ToLoopId == FromLoopId) return;
  Changed(ToLoopId);
  const auto& from = rows_[static_cast<std::size_t>(FromLoopId - 1)];
  auto& to = rows_[static_cast<std::size_t>(ToLoopId - 1)];
  if (!from) {
    if (to) to->fill(0);
    return;
  }
  if (!to) to = std::make_unique<TRow>();
  *to = *from;
}

void TPipeLoopTable::RemoveRow(int LoopId, int LastLoopId) {
  Check(LoopId, 1);
  Check(LastLoopId, 1);
  if (LastLoopId < LoopId) return;
  const auto first = rows_.begin() + (LoopId - 1);
  std::rotate(first, first + 1, rows_.begin() + LastLoopId);
  const auto stamps = stamps_.begin() + (LoopId - 1);
  std::rotate(stamps, stamps + 1, stamps_.begin() + LastLoopId);
  if (LoopId < lowestChanged_) lowestChanged_ = LoopId;
  Changed(LastLoopId);
  if (auto& last = rows_[static_cast<std::size_t>(LastLoopId - 1)]) last->fill(0);
}

void TPipeLoopTable::ReverseRow(int LoopId, int First, int Last) {
  Check(LoopId, First);
  Check(LoopId, Last);
  auto& row = rows_[static_cast<std::size_t>(LoopId - 1)];
  if (!row || Last <= First) return;
  Changed(LoopId);
  std::reverse(row->begin() + (First - 1), row->begin() + Last);
}

void TPipeLoopTable::Clear() {
  for (auto& row : rows_) row.reset();
  for (auto& stamp : stamps_) stamp = ++lastStamp_;
  lowestChanged_ = 1;
}

std::uint64_t TPipeLoopTable::Stamp(int LoopId) const {
  Check(LoopId, 1);
  return stamps_[static_cast<std::size_t>(LoopId - 1)];
}

int TPipeLoopTable::pStoredRows() const {
  int count = 0;
  for (const auto& row : rows_) count += row ? 1 : 0;
  return count;
}

std::size_t TPipeLoopTable::pHeapBytes() const {
  return rows_.capacity() * sizeof(std::unique_ptr<TRow>) + static_cast<std::size_t>(pStoredRows()) * sizeof(TRow);
}

}  // namespace corvane
