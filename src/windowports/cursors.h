#pragma once

// The screen cursors of the drawing tools: slots 2 to 35 hold the cursors
// named below, in this order, each a 32 x 32 picture of the program's
// resources with its hot spot. The tools choose cursors by slot number.

#include <QCursor>
#include <array>

namespace corvane {

struct TCursorResource {
  const char* Name;
  int HotX;
  int HotY;
};

inline constexpr int kFirstCursorSlot = 2;
inline constexpr int kLastCursorSlot = 35;

extern const std::array<TCursorResource, 34> kCursorResources;

// Loads the 34 cursors into their slots (once).
void LoadCursorSlots();
// The cursor of a slot; the standard arrow for a slot that holds none.
QCursor CursorOfSlot(int slot);

}  // namespace corvane
