#pragma once

// The side panels: the property panels of the node and the pipe, the node
// symbol picker, the information panel and the left panel. Until the
// property panels are built their refresh operations keep the window
// consistent and do nothing else.

#include <string>

#include "mainwindow/main_window_context.h"

namespace corvane {

class TPanelsController {
 public:
  explicit TPanelsController(TMainWindowContext& context) : c_(context) {}

  void UpdatePanelsNode(int TheNodeId);
  void UpdatePanelsPipe(int ThePipeId);
  void ShowLeftPanel();
  void UpdatePanelResultPipeInfo();
  void UpdatePanelResultNodeInfo();
  // The information panel at the top left in Color with Title and Text (the
  // fluid-zone list's hover), and hidden again; filled with the info panel.
  void ShowPanelResultInfo(const std::string& Title, const std::string& Text, TColor Color);
  void HidePanelResultInfo();
  // Starts the one-shot status-bar hint timer that puts the hint colour back.
  void StartTimerStatusBarHint(int IntervalMs);

 private:
  TMainWindowContext& c_;
};

}  // namespace corvane
