#pragma once

// Reading one point off a pump's curves: from a typed flow the head, or from
// a typed head the flow, each with the NPSHr, efficiency and power there, as
// the pump data dialog's curve-point box shows them.

#include <string>

#include "items/pump.h"

namespace corvane {

inline constexpr const char* kReadOffFlowOutside =
    "Value is outside of the data points used to draw the pump curve.\r\rPlease re-enter a Flow value that lies "
    "within the pump curve.";
inline constexpr const char* kReadOffHeadOutside =
    "Value is outside of the data points used to draw the pump curve.\r\rPlease re-enter a Head value that lies "
    "within the pump curve.";

struct TPumpReadOff {
  // False when the typed value is refused (Message then says why) or nothing
  // was typed (Message empty).
  bool Accepted = false;
  std::string Message;
  std::string Flow;  // the flow found for a typed head
  std::string Head;  // the head found for a typed flow
  std::string NPSHr;
  std::string Efficiency;
  std::string Power;
  std::string PowerHeading;
};

// The pump's curves are refitted at the density first. The flow is typed in
// the points' flow display unit and accepted from 0 to the last point's
// flow; the head in the head display unit, accepted from the last point's
// head to the shut-off head. The head is taken in m of the pumped fluid for
// the look-up and the power, whatever unit the pump stores its heads in.
TPumpReadOff ReadOffPumpAtFlow(TPump& ThePump, const std::string& FlowText, double FluidDensity_kgs_m3);
TPumpReadOff ReadOffPumpAtHead(TPump& ThePump, const std::string& HeadText, double FluidDensity_kgs_m3);

}  // namespace corvane
