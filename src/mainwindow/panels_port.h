#pragma once

// What the other parts of the main window ask of the side panels: filling
// them for a node or a pipe, the node's symbol picture, the information
// panel and the left panel. The panels controller implements it.

#include <string>

#include "engineering/canvas.h"
#include "items/node.h"

namespace corvane {

class IPanels {
 public:
  virtual ~IPanels() = default;

  virtual void UpdatePanelsNode(int TheNodeId, bool Highlight = false) = 0;
  virtual void UpdatePanelsPipe(int ThePipeId, bool Highlight = false) = 0;
  virtual void UpdatePanelsNodeImage(const TNode& TheNode, TColor TheBgColor) = 0;
  virtual void UpdatePanelsNodeImageClear(TColor TheBgColor) = 0;
  virtual void UpdatePanelResultPipeInfo(int ThePipeId) = 0;
  virtual void UpdatePanelResultNodeInfo(int TheNodeId) = 0;
  virtual void ShowPanelResultInfo(const std::string& Title, const std::string& Text, TColor Color) = 0;
  virtual void HidePanelResultInfo() = 0;
  virtual void ShowLeftPanel() = 0;
};

}  // namespace corvane
