#pragma once

// The status bar's texts: the method of solution, the item under the press
// and the hint panel. The calculate controller implements it.

#include <string>

namespace corvane {

class IStatusBar {
 public:
  virtual ~IStatusBar() = default;

  virtual void StatusBarShowCalculationEngine() = 0;
  virtual void StatusBarShowPipe(int ThePipeId) = 0;
  virtual void StatusBarShowNode(int TheNodeId) = 0;
  virtual void StatusBarShowPump(int ThePipeId) = 0;
  virtual void StatusBarShowFitting(int ThePipeId) = 0;
  virtual void StatusBarShowComponent(int ThePipeId) = 0;
  virtual void StatusBarShowFlowControl(int ThePipeId) = 0;
  // The hint panel shows Text, yellow until the hint timer puts the colour
  // back.
  virtual void ShowStatusBarHint(const std::string& Text) = 0;
  // The hint panel yellow for its 800 ms.
  virtual void StartStatusBarHint() = 0;
};

}  // namespace corvane
