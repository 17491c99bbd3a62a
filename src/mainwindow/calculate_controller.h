#pragma once

// Design and results mode, the Calculate command and the status bar's
// calculation texts. The Calculate command and results mode come with their
// own issue; until then SetDesignMode leaves results mode and the others keep
// the window consistent.

#include <string>

#include "mainwindow/main_window_context.h"

namespace corvane {

class TCalculateController {
 public:
  explicit TCalculateController(TMainWindowContext& context) : c_(context) {}

  void SetDesignMode();
  void SetResultsMode();
  void SetSelectionMode();
  void UpdatePanelResultsKey();
  void UpdatePanelResultsColorKey();
  void ClickCalculateTextOnOff();
  void BitBtnResultsTableClick();
  void StatusBarShowCalculationEngine();
  void StatusBarShowPipe(int ThePipeId);
  void StatusBarShowNode(int TheNodeId);
  void StatusBarShowPump(int ThePipeId);
  void StatusBarShowFitting(int ThePipeId);
  // The status-bar describers of a pipe's component and control valve.
  void StatusBarShowComponent(int ThePipeId);
  void StatusBarShowFlowControl(int ThePipeId);

 private:
  TMainWindowContext& c_;
};

}  // namespace corvane
