/*
 * Computes docked rectangles from the main window's frame and records the outcome through
 * TDockSettings, whose members refer directly to configuration fields. PlaceWindow applies stored
 * settings, either restoring the floating bounds or going through DockWindow, which gets its
 * rectangle from DockedBounds. WindowMovedByUser clears the flag DockWindow sets, so a later
 * PlaceWindow floats the window unless the configured side has changed.
 */
#include "results/core/dock_placement.h"

namespace corvane {

TDockBounds DockedBounds(TDockPosition Position, const TDockFrame& Frame, const TDockBounds& Current) {
  const TDockBounds& m = Frame.Main;
  switch (Position) {
    case TDockPosition::DockBottom: {
      // Two fifths of the height: for 1000, h is 400 and the window is 375 high, ending 25 pixels
      // above the frame's bottom.
      const int h = static_cast<int>(m.Height / 2.5);
      return {m.Left + Frame.PanelPipesWidth + 9, m.Top + m.Height - h, Frame.DrawingAreaWidth - 26, h - 25};
    }
    case TDockPosition::DockRight: {
      const int w = static_cast<int>(Frame.DrawingAreaWidth / 2.5);
      return {m.Left + m.Width - w - 29, m.Top + 133, w, m.Height - 180};
    }
    case TDockPosition::DockFloat:
      break;
  }
  return Current;
}

TDockSettings TDockSettings::ResultsGrid(TConfigOptions& o) {
  // The values bind by position to the struct's reference members, so this order must follow the
  // declaration; swapping two of the same type would still compile.
  return {o.ResultsGridDockPosition,    o.ResultsGridFormIsDocked,    o.ResultsGridDockPositionSaved,
          o.ResultsGridUndockedPosTop,  o.ResultsGridUndockedPosLeft, o.ResultsGridUndockedPosHeight,
          o.ResultsGridUndockedPosWidth};
}

TDockSettings TDockSettings::EditGrid(TConfigOptions& o) {
  return {o.EditGridDockPosition,    o.EditGridFormIsDocked,      o.EditGridDockPositionSaved, o.EditGridUndockedPosTop,
          o.EditGridUndockedPosLeft, o.EditGridUndockedPosHeight, o.EditGridUndockedPosWidth};
}

void TDockSettings::Store(const TDockBounds& bounds) const {
  UndockedPosTop = bounds.Top;
  UndockedPosLeft = bounds.Left;
  UndockedPosHeight = bounds.Height;
  UndockedPosWidth = bounds.Width;
}

bool DockWindow(TDockPosition Position, const TDockSettings& Settings, const TDockFrame& Frame, bool Visible,
                TDockBounds& Bounds) {
  if (!Visible) return false;
  Settings.FormIsDocked = true;
  // A floating dock side leaves the window where it is.
  Bounds = DockedBounds(Position, Frame, Bounds);
  if (Position != TDockPosition::DockFloat) Settings.DockPosition = Position;
  // Equal sides stop PlaceWindow from docking the window again after the user floats it.
  Settings.DockPositionSaved = Settings.DockPosition;
  return true;
}

bool PlaceWindow(const TDockSettings& Settings, const TDockFrame& Frame, bool MaximisedOrMinimised,
                 const TDockBounds& Current, TDockBounds& Bounds) {
  if (MaximisedOrMinimised) return false;
  if (Settings.DockPosition != Settings.DockPositionSaved) Settings.FormIsDocked = true;
  if (!Settings.FormIsDocked) {
    Bounds = Settings.Stored();
    return true;
  }
  Bounds = Current;
  DockWindow(Settings.DockPosition, Settings, Frame, true, Bounds);
  // The docked rectangle replaces the earlier floating bounds.
  Settings.Store(Bounds);
  return true;
}

void WindowMovedByUser(const TDockSettings& Settings, const TDockBounds& Bounds) {
  Settings.FormIsDocked = false;
  Settings.Store(Bounds);
}

}  // namespace corvane
