#pragma once

// What the other parts of the main window ask about and of the interaction
// state of the shown tab: clearing it, whether a moved or pasted selection
// is waiting to be placed, and choosing the tools that commands fall back
// to. The edit controller implements it.

#include <string>

#include "network/network_types.h"

namespace corvane {

class ISelectionState {
 public:
  virtual ~ISelectionState() = default;

  // The record's ids and selection cleared (never its changed flag), the
  // selection corners and style menu, the show-info tool chosen.
  virtual void ClearNetworkStates(TNetworkStates& TheNetworkStates) = 0;
  virtual void ClearNetworkStates_SelectionStartEndAndHideStyleMenuAsNeeded(TNetworkStates& TheNetworkStates,
                                                                            bool HideStyleMenu) = 0;
  virtual bool IsActiveSelection() const = 0;
  virtual void DisplayActiveSelectionMessage(const std::string& InvalidActionString) = 0;
  virtual bool IsSelectionModeEnabled() const = 0;

  // The tools as their buttons choose them.
  virtual void ToolButtonCursorArrowClick() = 0;
  virtual void ToolButtonPipeAdd1Click() = 0;
  virtual void ToolButtonDragNodeClick() = 0;
};

}  // namespace corvane
