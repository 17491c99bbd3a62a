/*
 * Puts a network's pipe calls through to a fixed pool of slots and turns bad ids and a full pool
 * into EPipeClass errors. An id is a slot number, checked before the slot is touched. References
 * from GetPipe point into the pool itself, so a change made through one changes the stored pipe.
 */
#include "items/pipe_set.h"

namespace corvane {

namespace {

std::string PipeIdOutOfRangeMessage(const char* operation, int id) {
  return std::string("TPipeSet.") + operation + " Failed: Specified PipeId=" + std::to_string(id) + " may not be valid";
}

}  // namespace

int TPipeSet::GetNextPipeId(int ThePipeId) const {
  if (!PipeArray.InRange(ThePipeId)) throw EPipeClass(PipeIdOutOfRangeMessage("GetNextPipeId", ThePipeId));
  return PipeArray.SlotAt(ThePipeId).NextId;
}

void TPipeSet::DeSelectPipes() {
  // Runs over free slots as well as used ones, so no slot keeps a selection.
  for (int id = 1; id <= kMaxPipes; ++id) PipeArray.SlotAt(id).Item.Selected = false;
}

int TPipeSet::AddPipe(const TPipe& ThePipe) {
  const int id = PipeArray.Add(ThePipe);
  // Ids start at 1, so the pool's 0 can only mean that no slot was given.
  if (id == 0) throw EPipeClass(kAddPipeFailed);
  return id;
}

void TPipeSet::RemovePipe(int ThePipeId) {
  if (ThePipeId <= 0) return;
  if (ThePipeId > kMaxPipes)
    throw EPipeClass("TPipeSet.RemovePipe Failed: Specified PipeId=" + std::to_string(ThePipeId) +
                     " may not be valid (or is not a used Pipe)");
  if (PipeArray.IsUsed(ThePipeId)) PipeArray.Free(ThePipeId);
}

TPipe& TPipeSet::GetPipe(int ThePipeId) {
  if (!PipeArray.InRange(ThePipeId)) throw EPipeClass(PipeIdOutOfRangeMessage("GetPipe", ThePipeId));
  return PipeArray.SlotAt(ThePipeId).Item;
}

const TPipe& TPipeSet::GetPipe(int ThePipeId) const {
  if (!PipeArray.InRange(ThePipeId)) throw EPipeClass(PipeIdOutOfRangeMessage("GetPipe", ThePipeId));
  return PipeArray.SlotAt(ThePipeId).Item;
}

void TPipeSet::Load(TBinaryReader& TheFileStream, const std::string& FileVersion) {
  PipeArray.Load(TheFileStream, FileVersion, "Pipe");
}

}  // namespace corvane
