#pragma once

#include <string>

#include "engineering/binary_stream.h"
#include "items/item_pool.h"
#include "items/pipe.h"

namespace corvane {

inline constexpr int kMaxPipes = 1000;

inline constexpr const char* kAddPipeFailed = "TPipeSet.AddPipe Failed: May have reached Max number of pipes allowed";

// The pipes of one network: a fixed pool of 1000 pipes made once and reused.
// A pipe is known by its id, the number of its slot (1 to 1000), from the
// moment it is added until it is removed. Free slots are handed out in the
// order of their chain: ascending at first, a freed slot first of all.
class TPipeSet {
 public:
  TPipeSet() = default;

  int pPipeCount() const { return PipeArray.UsedCount(); }
  // The first free slot, -1 when none is free.
  int pFreeListPipeId() const { return PipeArray.Head(); }
  // The link of a slot: 0 while used, else the next free slot or -1.
  int GetNextPipeId(int ThePipeId) const;

  // Every pipe cleared and every slot free again, in ascending order.
  void Clear() { PipeArray.Clear(); }
  void DeSelectPipes();

  // Copies the pipe into the first free slot and returns its id. With every
  // slot used raises EPipeClass kAddPipeFailed and changes nothing.
  int AddPipe(const TPipe& ThePipe);
  // Frees a used slot (its pipe cleared); the next AddPipe reuses it. An id
  // of 0 or below, or of a free slot, is ignored; one above 1000 raises
  // EPipeClass.
  void RemovePipe(int ThePipeId);
  bool ExistsOnFreeList(int ThePipeId) const { return PipeArray.OnFreeChain(ThePipeId); }
  bool IsPipeUsed(int ThePipeId) const { return PipeArray.IsUsed(ThePipeId); }
  // The pipe of a slot, used or free. An id outside 1 to 1000 raises EPipeClass.
  TPipe& GetPipe(int ThePipeId);
  const TPipe& GetPipe(int ThePipeId) const;

  // The pool record: the used count, then for each used slot in ascending id
  // order the id, the pipe record and the slot's link (0).
  void Save(TBinaryWriter& TheFileStream, const std::string& FileVersion) {
    PipeArray.Save(TheFileStream, FileVersion);
  }
  // Rebuilds the pool from a pool record without renumbering; the free chain
  // keeps the ascending order of the remaining free slots, so the next add
  // returns the lowest id not in the record. A count or id outside 0 to 1000
  // (ids from 1), a repeated id, a link other than 0 or a pipe record that
  // does not read raises and leaves the pool cleared.
  void Load(TBinaryReader& TheFileStream, const std::string& FileVersion);

 private:
  TItemPool<TPipe> PipeArray{kMaxPipes};
};

}  // namespace corvane
