#pragma once

// The rules of the pump graph's interaction in the pump data dialog: the
// graph's own speed and impeller diameter, the read-out of flow and head
// under the mouse, the choice of a predicted point by a click, and the texts
// that go with them. The dialog applies what they return.

#include <string>

#include "items/pump.h"
#include "items/pump_entry_limits.h"
#include "pumps/core/pump_graph_drawing.h"

namespace corvane {

inline constexpr const char* kGraphUpdateFailed = kPumpDataNotUpdated;
inline constexpr const char* kGraphDiameterMissing =
    "Please specify Impeller Diameter with pump data on left hand panel.\r\r";
inline constexpr const char* kGraphDiameterRangeMissing =
    "Please specifiy minimum and maximum Impeller Diameter data.\r\r";
inline constexpr const char* kGraphDiameterNoRange = kPredictedImpellerNeedsRange;
inline constexpr const char* kLargeGraphCopied = "A large image of the pump graph has been copied to the clipboard.";
inline constexpr const char* kSmallGraphCopied = "An image of the pump graph has been copied to the clipboard.";
// Half the tolerance box of a click on a predicted point, as a fraction of
// the max-diameter curve's last flow and first head.
inline constexpr double kPredictedPointTolerance = 0.015;

// The graph speed typed: an integer above 0, held within the pump's speed
// range where that is set. Apply is false for a text that does not read.
struct TGraphSpeed {
  bool Apply = false;
  std::int32_t Speed_rpm = 0;
  std::string Text;   // written back into the edit
  std::string Label;  // "Speed: 1450 rpm"
};
TGraphSpeed PumpGraphSpeedFromText(const TPump& ThePump, const std::string& Text);

// The graph impeller diameter typed, in the pump's diameter display unit:
// held within the pump's impeller range and within 65 % to 140 % of the base
// diameter, kept at the running diameter while no range is set. Message is
// the last thing the graph message box is to say; empty when none.
struct TGraphDiameter {
  bool Apply = false;
  double Diameter_m = 0;
  std::string Message;
  std::string Label;  // "Diameter: 250.000 mm"
};
TGraphDiameter PumpGraphDiameterFromText(const TPump& ThePump, const std::string& Text);

// "Speed: 1450 rpm, Diam: 250.000 mm": the base curve's speed and impeller.
std::string PumpOrigCurveText(const TPump& ThePump);

// Pixels of the graph to its flow and head in the display units, by the
// plotter's rule: a value outside its scale reads 0.
bool PumpGraphValueAt(const TPumpGraphFrame& Frame, int x, int y, double& Flow, double& Head);
// Flow and head in the display units to the graph's pixels, also outside
// the scales.
bool PumpGraphPixelAt(const TPumpGraphFrame& Frame, double Flow, double Head, int& x, int& y);
// "Flow = 12.35" and "Head = 4.50": the read-out under the mouse.
std::string PumpGraphFlowReadOut(double Flow);
std::string PumpGraphHeadReadOut(double Head);

// The scratch pump the graph's envelope was drawn from: the pump at its
// speed, with its smallest and largest impeller's predicted curves.
TPump PumpGraphEnvelopePump(const TPump& ThePump, double FluidDensity_kgs_m3);

// The predicted point of the envelope a click chose: points 2 to the pump's
// point count of the max-diameter curve, then of the min-diameter curve,
// whose flow and head both lie strictly within the tolerance of the click
// (a later match wins). PointNumber 0 when none.
struct TPredictedPointChoice {
  int PointNumber = 0;
  bool OnMaxDiamCurve = false;
  double Efficiency = 0;
  double LeftEfficiency = 0;   // 0 for the first point
  double RightEfficiency = 0;  // 0 for the last point
};
TPredictedPointChoice FindPredictedPoint(const TPump& EnvelopePump, double Flow_kgs, double Head_mHd);
// A click's graph values in the display units to kg/s and metres of fluid.
void PumpGraphValueToFlowHead(const TPump& ThePump, double Flow, double Head, double FluidDensity_kgs_m3,
                              double& Flow_kgs, double& Head_mHd);
// "72.4%": the efficiency of the chosen point as its box shows it.
std::string PointEfficiencyText(double Efficiency);

}  // namespace corvane
