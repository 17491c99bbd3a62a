#pragma once

// What an edit, a command or a dialog changed, as a tab's document announces
// it to the screen updater. Qt-free: the main window's document and the
// dialogs that report their changes through the main window both use it.

#include <cstdint>

namespace corvane {

// The screen updater redraws the drawing for every kind but the current
// zone, the panels and the fluid list for items, data, results and the
// selection, and the keys for data and results.
enum class TChange : std::uint32_t {
  None = 0,
  // Items added or removed.
  Items = 1u << 0,
  // Data of items, zones, fluids and options.
  Data = 1u << 1,
  // Results, and design or results mode.
  Results = 1u << 2,
  // What the drawing shows of an unchanged system: zoom, offsets, drawing
  // mode, the rubber band and the selection box following the mouse.
  View = 1u << 3,
  // The picked or selected items and the tool.
  Selection = 1u << 4,
  // Item data typed into a side-panel field: the field shows it already, and
  // the drawing follows when the field is left or confirmed.
  Typed = 1u << 5,
  // Items, labels or markers moved on the drawing by the mouse: nothing the
  // panels show.
  Moved = 1u << 6,
  // Only the marks that follow the mouse over the drawing (the pipe tool's
  // normal rubber band) moved: they are drawn again over the last drawing,
  // without a pass over the network.
  Marks = 1u << 7,
  // The current fluid zone chosen: the fluid list shows it; nothing on the
  // drawing changes.
  CurrentZone = 1u << 8,
};

constexpr TChange operator|(TChange a, TChange b) {
  return static_cast<TChange>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr TChange operator&(TChange a, TChange b) {
  return static_cast<TChange>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr TChange& operator|=(TChange& a, TChange b) { return a = a | b; }
// True when `set` holds any of `kinds`.
constexpr bool HasAny(TChange set, TChange kinds) { return (set & kinds) != TChange::None; }

inline constexpr TChange kEverything =
    TChange::Items | TChange::Data | TChange::Results | TChange::View | TChange::Selection | TChange::Moved;

// The kinds that are edits of the system: a report of them marks the tab
// changed.
inline constexpr TChange kEdits = TChange::Items | TChange::Data;

}  // namespace corvane
