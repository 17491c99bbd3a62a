#pragma once

// What follows the mouse on the drawing: the rubber band, the hover
// information panel, the results-mode status and the right button's action.
// The edit controller implements it for the drawing tools, the selection
// tool and the view.

namespace corvane {

class IDrawingInput {
 public:
  virtual ~IDrawingInput() = default;

  // Whether this application is the active one (the drawing follows a drag
  // only then).
  virtual bool ApplicationActive() const = 0;
  virtual void DrawRubberBandLine(int X, int Y) = 0;
  virtual void ClearRubberBandLineAsNeeded() = 0;
  virtual void StopRubberBandingAsNeeded() = 0;
  virtual void RedrawRubberBand() = 0;
  virtual void SetAddPipeStatusBarTextAsNeeded() = 0;
  virtual void HideInfoPanel() = 0;
  virtual bool InfoPanelVisible() const = 0;
  // Sets the pipe-item ids to 0 when two or more kinds lie under a press and
  // the pick menu was dismissed.
  virtual void OpenPipeItemsSelectPopupMenuIfNeeded() = 0;
  virtual void ShowResultsModeStatus() = 0;
  // What a right press does, at the cursor.
  virtual void RightButtonAction() = 0;
};

}  // namespace corvane
