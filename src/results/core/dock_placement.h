#pragma once

// Where the results sheet and the edit grid sit: docked over the bottom or
// the right side of the main window's drawing area, or floating at the
// bounds the user last gave them. One scheme serves both windows, each with
// its own settings in the network's configuration.

#include <cstdint>

#include "engineering/constants.h"
#include "network/config_options.h"

namespace corvane {

// A window's bounds on the screen, in pixels.
struct TDockBounds {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TDockBounds&, const TDockBounds&) = default;
};

// What docking reads from the main window: its frame on the screen, the
// width of its left property panel and the width of its drawing area.
struct TDockFrame {
  TDockBounds Main;
  int PanelPipesWidth = 0;
  int DrawingAreaWidth = 0;
};

// The bounds of a window docked at the side; DockFloat gives the current
// bounds back.
TDockBounds DockedBounds(TDockPosition Position, const TDockFrame& Frame, const TDockBounds& Current);

// One window's docking settings, bound to its fields of the configuration.
struct TDockSettings {
  TDockPosition& DockPosition;
  bool& FormIsDocked;
  TDockPosition& DockPositionSaved;
  std::int32_t& UndockedPosTop;
  std::int32_t& UndockedPosLeft;
  std::int32_t& UndockedPosHeight;
  std::int32_t& UndockedPosWidth;

  static TDockSettings ResultsGrid(TConfigOptions& options);
  static TDockSettings EditGrid(TConfigOptions& options);
  TDockBounds Stored() const { return {UndockedPosLeft, UndockedPosTop, UndockedPosWidth, UndockedPosHeight}; }
  void Store(const TDockBounds& bounds) const;
};

// Docking at a side: the docked flag set, the bounds of the side and the
// side saved. A hidden window is not docked (empty result, nothing changed).
bool DockWindow(TDockPosition Position, const TDockSettings& Settings, const TDockFrame& Frame, bool Visible,
                TDockBounds& Bounds);

// Placing from the settings: nothing for a maximised or minimised window
// (false); a dock side changed in the configuration docks again; a floating
// window goes to its stored bounds; a docked one to its side's, which are
// then stored.
bool PlaceWindow(const TDockSettings& Settings, const TDockFrame& Frame, bool MaximisedOrMinimised,
                 const TDockBounds& Current, TDockBounds& Bounds);

// The user moved or sized the window: it floats at those bounds.
void WindowMovedByUser(const TDockSettings& Settings, const TDockBounds& Bounds);

}  // namespace corvane
