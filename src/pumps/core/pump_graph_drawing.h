#pragma once

// The pump performance graph: the head curve at the running speed and
// impeller, the envelope of the smallest and largest impeller, efficiency as a
// curve or as iso lines, NPSHr and power under the head graph, the preferred
// region, the minimum-flow line, the design point and the system curve. One
// routine without state serves the pump data dialog's small and enlarged
// graphs and the printed data sheet; it says every data problem in words.

#include <cstdint>
#include <string>
#include <vector>

#include "engineering/fluid.h"
#include "engineering/graph.h"
#include "engineering/units.h"
#include "items/pump.h"

namespace corvane {

inline constexpr int kPumpGraphSmallWidth = 537;
inline constexpr int kPumpGraphSmallHeight = 410;
inline constexpr int kPumpGraphLargeWidth = 825;
inline constexpr int kPumpGraphLargeHeight = 599;

// What the graph reads from its caller.
struct TPumpGraphInput {
  bool PDFversion = false;
  TFluid Fluid;  // the fluid of the pipe's zone
  TUnit DensityUnit = unt_kg_m3;
  TUnit TemperatureUnit = unt_degrees_C;
  double Atmosphere_bar_a = 1.01325;
  // The dialog shows a solved network: the flow field then takes the pipe's
  // solved flow when the pump is used in the calculation.
  bool FormResultsMode = false;
  bool ResultsMode = false;
  bool PumpUseInCalc = false;
  double SolvedFlow_m3s = 0;
  std::string FlowFieldText;
  bool PointEfficienciesShown = false;
  int SelectedPointNumber = 0;
  bool SelectedPointOnMaxDiamCurve = false;
};

// The head graph's plot frame as the plotter holds it after a drawing:
// pixels of its origin and size and the ends of its two scales. The dialog
// reads mouse positions on the graph through it.
struct TPumpGraphFrame {
  int XOrigin = 0, XWidth = 0, YOrigin = 0, YHeight = 0;
  double XStart = 0, XEnd = 0, YStart = 0, YEnd = 0;
};

// What the graph tells its caller to show.
struct TPumpGraphResult {
  std::string Message;  // the last data problem said; empty when none
  bool ShowMessage = false;
  double ProblemImpellerDiameter_m = 0;
  bool ShowMoveToProblemDiam = false;
  bool FlowFieldChanged = false;
  std::string FlowFieldText;
  bool ShowEnlargeGraph = true;
  bool ShowAddLogo = true;
  bool ShowImageOpacity = false;
  TPumpGraphFrame HeadFrame;
};

// The vertical place of each graph in percent of the image height from the
// bottom; a graph not shown has From and To 0.
struct TPumpGraphRows {
  int HeadFrom = 10, HeadTo = 95;
  int NPSHrFrom = 0, NPSHrTo = 0;
  int PowerFrom = 0, PowerTo = 0;
};
TPumpGraphRows PumpGraphRows(bool ShowNPSHr, bool ShowPower);

// The iso-efficiency values drawn for the lowest and highest efficiency and
// the step, at most 500 of them, with the extra line 5 above the last on a
// step of 10.
std::vector<double> PumpIsoEfficiencyValues(double Lowest, double Highest, double Step);

// Draws the whole graph of ThePump on the plotter's canvas. ThePump is copied
// for the envelope and iso lines, never changed.
TPumpGraphResult DrawPumpGraph(TGraph& PumpGraph, const TPump& ThePump, const TPumpGraphInput& Input);
// How the iso-efficiency lines find their points: from one run of the pump at
// each diameter, shared by all lines (what DrawPumpGraph does), or by each line
// running the pump through the impeller range for itself (many times slower;
// kept to check the shared runs against).
enum class TPumpIsoLineRunning : std::uint8_t { Shared, EachLineItsOwn };
TPumpGraphResult DrawPumpGraph(TGraph& PumpGraph, const TPump& ThePump, const TPumpGraphInput& Input,
                               TPumpIsoLineRunning IsoLineRunning);

// The warning of a static head at or above the pump head at the design flow.
std::string PumpSystemCurveWarning(const std::string& StaticHead, const std::string& PumpHead, const std::string& Unit,
                                   bool ResultsMode);

// Why the efficiency iso lines cannot be drawn for the pump, checked before
// the dialog draws; empty when they can, or no impeller range is set.
std::string PumpGraphDataCheckMessage(const TPump& ThePump);

}  // namespace corvane
