#pragma once

// The fixed pool shared by the pipe and node sets: slots 1..capacity, each
// with an item made once and a link. A used slot's link is 0; the free slots
// form one chain from the head through their links to -1, handed out from
// the head, and a freed slot goes to the head.

#include <cctype>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engineering/binary_stream.h"
#include "engineering/errors.h"

namespace corvane {

template <typename TItem>
class TItemPool {
 public:
  struct TSlot {
    TItem Item;
    std::int32_t NextId = 0;
  };

  explicit TItemPool(int capacity) : capacity_(capacity), slots_(std::make_unique<TSlot[]>(capacity)) {
    ChainFreeSlots(std::vector<bool>(static_cast<std::size_t>(capacity_), false));
  }

  int Capacity() const { return capacity_; }
  int UsedCount() const { return used_; }
  std::int32_t Head() const { return head_; }
  bool InRange(int id) const { return id >= 1 && id <= capacity_; }
  bool IsUsed(int id) const { return InRange(id) && slots_[id - 1].NextId == 0; }
  TSlot& SlotAt(int id) { return slots_[id - 1]; }
  const TSlot& SlotAt(int id) const { return slots_[id - 1]; }

  // Every item cleared and every slot free in ascending order.
  void Clear() {
    for (int id = 1; id <= capacity_; ++id) slots_[id - 1].Item.Clear();
    used_ = 0;
    ChainFreeSlots(std::vector<bool>(static_cast<std::size_t>(capacity_), false));
  }

  // The id the item was copied into, or 0 when every slot is used (nothing changed).
  int Add(const TItem& item) {
    if (head_ < 1) return 0;
    const int id = head_;
    TSlot& slot = slots_[id - 1];
    slot.Item.Copy(item);
    head_ = slot.NextId;
    slot.NextId = 0;
    ++used_;
    return id;
  }

  // Frees a used slot: its item cleared, the slot at the head of the chain.
  void Free(int id) {
    TSlot& slot = slots_[id - 1];
    slot.NextId = head_;
    slot.Item.Clear();
    head_ = id;
    --used_;
  }

  // Follows the chain from the head, at most `capacity` steps.
  bool OnFreeChain(int id) const {
    int current = head_;
    for (int step = 0; step < capacity_ && current > 0; ++step) {
      if (current == id) return true;
      current = slots_[current - 1].NextId;
    }
    return false;
  }

  // The used count, then per used slot in ascending order its id, its item
  // record and its link (0).
  void Save(TBinaryWriter& writer, const std::string& fileVersion) {
    writer.WriteInt32(used_);
    for (int id = 1; id <= capacity_; ++id) {
      if (slots_[id - 1].NextId != 0) continue;
      writer.WriteInt32(id);
      slots_[id - 1].Item.Save(writer, fileVersion);
      writer.WriteInt32(0);
    }
  }

  // Reads a pool record into the cleared pool, keeping every id. A count or
  // an id out of range, a repeated id, a link other than 0 or an item that
  // does not read raises, the pool left cleared. `itemWord` names an item to
  // the person ("Node 3"), and in lower case its count ("node count").
  void Load(TBinaryReader& reader, const std::string& fileVersion, const std::string& itemWord) {
    Clear();
    try {
      std::string word = itemWord;
      for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      const std::string countField = word + " count";
      const int count = reader.ReadCount(0, capacity_, countField);
      const TCountedEntries entries(reader, countField, count);
      std::vector<bool> read(static_cast<std::size_t>(capacity_), false);
      for (int entry = 0; entry < count; ++entry) {
        std::int32_t id = 0;
        {
          const TReadPlace place(reader, itemWord + " pool, entry " + std::to_string(entry + 1));
          id = reader.ReadInt32();
          if (!InRange(id)) {
            reader.RefuseField("the id is " + std::to_string(id) + "; it must be 1 to " + std::to_string(capacity_) +
                               ".");
          }
          if (read[static_cast<std::size_t>(id - 1)]) {
            reader.RefuseField("the id is " + std::to_string(id) + ", which an earlier entry holds.");
          }
        }
        read[static_cast<std::size_t>(id - 1)] = true;
        const TReadPlace place(reader, itemWord + " " + std::to_string(id));
        slots_[id - 1].Item.Load(reader, fileVersion);
        const std::int32_t link = reader.ReadInt32();
        if (link != 0) reader.RefuseField("the link is " + std::to_string(link) + "; a " + word + " in use has 0.");
      }
      used_ = count;
      ChainFreeSlots(read);
    } catch (const EGeneralError&) {
      Clear();
      throw;
    }
  }

 private:
  // Links every slot not marked used, in ascending order, from the head to -1.
  void ChainFreeSlots(const std::vector<bool>& used) {
    std::int32_t* link = &head_;
    for (int id = 1; id <= capacity_; ++id) {
      if (used[static_cast<std::size_t>(id - 1)]) {
        slots_[id - 1].NextId = 0;
        continue;
      }
      *link = id;
      link = &slots_[id - 1].NextId;
    }
    *link = -1;
  }

  int capacity_;
  std::unique_ptr<TSlot[]> slots_;
  std::int32_t head_ = -1;
  int used_ = 0;
};

}  // namespace corvane
