#pragma once

// What the controllers ask of the screen updater besides what their edits
// announce through the document.

namespace corvane {

class IScreenUpdates {
 public:
  virtual ~IScreenUpdates() = default;
  // Draws what is pending now: the state the window shows before a wait.
  virtual void DrawNow() = 0;
  // A side-panel field was confirmed (Enter, Tab) or left: the drawing is
  // drawn again at the end of this turn.
  virtual void FieldConfirmed() = 0;
};

}  // namespace corvane
