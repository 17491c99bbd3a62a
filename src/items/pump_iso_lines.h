#pragma once

// The iso-efficiency lines of a pump graph drawn from one set of runs of the
// pump: the graph draws many lines across the same impeller range, and each
// line re-running the pump at every diameter (TPump::DrawEfficiencyIsoLine)
// made the lines most of the graph's drawing time.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engineering/canvas.h"
#include "engineering/graph.h"
#include "items/pump.h"

namespace corvane {

// The pump run once at each impeller diameter that the iso-efficiency lines
// of a graph step through, with what the lines read of each run: every line
// of the graph shares these runs instead of re-running the pump for itself
// (RunPumpForEfficiencyIsoLines, DrawEfficiencyIsoLine).
struct TPumpIsoLineRuns {
  struct TCrossing {
    double Flow_kgs = 0;  // 0 where the efficiency is not reached on that side
    double Head_mHd = 0;
  };
  struct TStep {
    double Diameter_m = 0;     // the diameter stepped to, largest first
    bool Clamped = false;      // put on the smallest impeller after stepping below it
    double RunDiameter_m = 0;  // the impeller the run took
    double LastFlow_kgs = 0;
    bool ValidAroundBEP = true;
    std::vector<TCrossing> Left;   // below the best-efficiency flow, one per efficiency
    std::vector<TCrossing> Right;  // above it
  };
  double FluidDensity_kgs_m3 = 0;
  std::vector<double> Efficiencies;
  std::vector<TStep> Steps;
  double MinDiamLastFlow_kgs = 0;
  double MaxDiamLastFlow_kgs = 0;
};

// The runs the iso-efficiency lines of these efficiencies share, made on a
// copy (the pump is not changed). None when a line's runs depend on the runs
// before it (a speed or impeller of 0, running and base points that do not
// match, base mass flows of another density): each line then runs the pump
// itself.
std::optional<TPumpIsoLineRuns> RunPumpForEfficiencyIsoLines(const TPump& ThePump,
                                                             const std::vector<double>& Efficiencies,
                                                             double FluidDensity_kgs_m3);

// Line number Line of Runs (counted from 0) of ThePump, the pump the runs were
// made of, drawn as TPump::DrawEfficiencyIsoLine draws the line of that
// efficiency by re-running the pump.
void DrawEfficiencyIsoLine(TGraph& TheGraph, const TPump& ThePump, const TPumpIsoLineRuns& Runs, std::size_t Line,
                           TColor TheColor, int TheWidth, TColor TheBackgroundColor, int TheBackgroundWidth,
                           std::string& ErrorString, double& ErrorDiameter_m);

}  // namespace corvane
