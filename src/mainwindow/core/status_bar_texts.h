#pragma once

// What the status bar's description panel says about a pipe, a node, a pump,
// the fittings, the component or the control valve of a pipe, and the
// calculation engine. Every number is converted into the display unit of the
// network's options with the fluid of the item's zone. A text that cannot be
// built (a unit without a conversion, a missing item) is " ".

#include <string>

#include "network/network.h"

namespace corvane {

// The pipe's text; Highlight is set when the hint panel turns yellow (an
// open pipe whose text was built). An id of 0 or less gives " ".
std::string StatusBarPipeText(const TNetwork& Network, int ThePipeId, bool& Highlight);
std::string StatusBarNodeText(const TNetwork& Network, int TheNodeId);
// Only meaningful on a solved network; the caller asks only in results mode.
std::string StatusBarPumpText(const TNetwork& Network, int ThePipeId);
std::string StatusBarFittingText(const TNetwork& Network, int ThePipeId);
std::string StatusBarComponentText(const TNetwork& Network, int ThePipeId);
std::string StatusBarFlowControlText(const TNetwork& Network, int ThePipeId);
// Panel 0's mode text and panel 2's method text.
std::string StatusBarModeText(bool ResultsMode);
std::string StatusBarCalculationEngineText(const TNetwork& Network);

}  // namespace corvane
