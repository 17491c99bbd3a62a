/*
 * Works out the numbers and rules behind calculating and showing results: timer intervals, the
 * state of the tool buttons in each working mode, the results key text and the colour key.
 * ColourKeyValues turns the stored colour limits into display values, from which ColourKeyBar and
 * ColourKeyCanvasDecimals derive the bar's place and the number format. MoveColourRangeEnd is the
 * one function that changes its input; the key shows the move when its values are next computed
 * from the options.
 */
#include "mainwindow/core/calculate_rules.h"

#include <array>
#include <cmath>

#include "engineering/unit_display.h"

namespace corvane {

int AnimationFrameDelayMs(int NodeLinksCount) {
  // Whole-number division, with 0 or fewer links taken as 50. 10 links give 80, cut to 50; 20 give
  // 40; 80 give 10. From 81 links on the quotient falls below 10 and 20 is returned, so results
  // lie between 10 and 50.
  int delay = NodeLinksCount > 0 ? 800 / NodeLinksCount : 50;
  if (delay > 50) delay = 50;
  return delay < 10 ? 20 : delay;
}

int CalculatingTimerIntervalMs(bool AllGas, int NodeCount) {
  // The limits are exclusive. For gas, 500 nodes give 1600 and 501 give 2400; otherwise 300 nodes
  // give 800 and 301 give 1500. The larger limit has to be tested first, or it would never be
  // reached.
  if (AllGas) {
    if (NodeCount > 500) return 2400;
    if (NodeCount > 100) return 1600;
    return 1200;
  }
  if (NodeCount > 500) return 2500;
  if (NodeCount > 300) return 1500;
  return 800;
}

TButtonRule TToolButtonModes::In(TWorkingMode mode) const {
  switch (mode) {
    case TWorkingMode::Design:
      return Design;
    case TWorkingMode::Results:
      return Results;
    case TWorkingMode::Selection:
      return Selection;
    case TWorkingMode::SelectionIndividualPick:
      return SelectionIndividualPick;
  }
  // Reached only by a value outside the enum; the button is then left as it is.
  return TButtonRule::Unchanged;
}

namespace {

constexpr TButtonRule E = TButtonRule::Enabled;
constexpr TButtonRule D = TButtonRule::Disabled;
constexpr TButtonRule U = TButtonRule::Unchanged;

// Each row fills a TToolButtonModes in the order of its members, so two swapped letters compile
// and change the rule of another mode. The names must match the widgets' object names exactly. The
// size is fixed at 32 and has to be changed along with the number of rows.
constexpr std::array<TToolButtonModes, 32> kToolButtonModes = {{
    {"ToolButtonCursorArrow", E, E, D, E},
    {"ToolButtonHand1", E, E, D, D},
    {"ToolButtonTank1", E, D, D, D},
    {"ToolButtonPipeAdd1", E, D, D, D},
    {"ToolButtonJoint1", E, D, D, D},
    {"ToolButtonPumpAdd1", E, D, D, D},
    {"ToolButtonFittingsAdd", E, D, D, D},
    {"ToolButtonFlowControlAdd", E, D, D, D},
    {"ToolButtonComponentPressureLossAdd", E, D, D, D},
    {"ToolButtonDragNode", E, E, D, D},
    {"ToolButtonSelection", E, D, D, D},
    {"ToolButtonSelection2", E, D, D, D},
    {"ToolButtonDemandPressure", E, D, D, D},
    {"ToolButtonDemandFlow", E, D, D, D},
    {"ToolButtonText", E, U, D, D},
    {"ToolButtonUndo1", E, D, D, D},
    {"ToolButtonRedo1", E, D, D, D},
    {"ToolButtonDelete", E, D, E, E},
    {"ToolButtonCut", E, D, E, D},
    {"ToolButtonCopy", E, D, E, D},
    {"ToolButtonPaste", E, D, E, D},
    {"ToolButtonMirror", E, D, E, D},
    {"ToolButtonInvert", E, D, E, D},
    {"ToolButtonZoomSelection", E, D, E, D},
    {"ToolButtonAdjustPipes", E, D, E, E},
    {"ToolButtonAdjustNodes", E, D, E, E},
    {"ToolButtonEditGrid", E, D, U, U},
    {"ToolButtonIsometric", E, D, D, D},
    {"ToolButtonClosePipe", E, D, D, D},
    {"ToolButtonZoomIn", E, E, U, U},
    {"ToolButtonZoomOut", E, E, U, U},
    {"ScaleComboBox1", E, E, U, U},
}};

bool IsDimensionless(TResultsColorItemEnum item) {
  return item == TResultsColorItemEnum::ResultsPipeTotalK || item == TResultsColorItemEnum::ResultsPipeReynoldsNumber;
}

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const TToolButtonModes> ToolButtonModeTable() { return kToolButtonModes; }

std::optional<std::string> ResultsKeyText(const TConfigOptions& Options) {
  // The first option set wins, so the order of the tests is the priority: with flow rate and
  // velocity both shown, only the flow line is returned. With none of the five set there is no
  // text.
  if (Options.ShowPipeFlowRate) return "f = flow in " + GetUnitDisplayNameNoSuffix(Options.UnitOfFlow);
  if (Options.ShowPipeMassFlowRate) return "mf = flow in " + GetUnitDisplayNameNoSuffix(Options.UnitOfMassFlow);
  if (Options.ShowPipeGasFlowRate) return "gf = flow in " + GetUnitDisplayNameNoSuffix(Options.UnitOfGasFlow);
  if (Options.ShowPipeVelocity) return "v = velocity in " + GetUnitDisplayNameNoSuffix(Options.UnitOfVelocity);
  if (Options.ShowPipePressureLoss) {
    return "dP = pressure drop in " + GetUnitDisplayNameNoSuffix(Options.UnitOfPressureLoss);
  }
  return std::nullopt;
}

TColourKeyValues ColourKeyValues(const TNetwork& Network) {
  const TConfigOptions& o = Network.ConfigOptions;
  TColourKeyValues v;
  const std::string caption = Network.GetResultsColorItemStringsText(o.ResultsColorItem);
  v.Dimensionless = IsDimensionless(o.ResultsColorItem);
  v.WholeNumbers = o.ResultsColorItem == TResultsColorItemEnum::ResultsPipeReynoldsNumber;
  // Such values have no unit, so the stored numbers are taken as they are and the title names
  // none. Returning here keeps them out of the conversions below.
  if (v.Dimensionless) {
    v.Min = o.ResultsColorItemMinValue;
    v.Max = o.ResultsColorItemMaxValue;
    v.AxisMin = o.ResultsColorItemAxisMinValue;
    v.AxisMax = o.ResultsColorItemAxisMaxValue;
    v.Title = " Color of " + caption;
    return v;
  }
  // Each of the four limits is converted with its own fluid zone index, because the smallest and
  // largest value may come from different zones.
  v.Min =
      Network.GetResultsColorItemConvertedValue(o.ResultsColorItemMinValue, o.ResultsColorItemMinValueFluidZoneIndex);
  v.Max =
      Network.GetResultsColorItemConvertedValue(o.ResultsColorItemMaxValue, o.ResultsColorItemMaxValueFluidZoneIndex);
  v.AxisMin = Network.GetResultsColorItemConvertedValue(o.ResultsColorItemAxisMinValue,
                                                        o.ResultsColorItemAxisMinValueFluidZoneIndex);
  v.AxisMax = Network.GetResultsColorItemConvertedValue(o.ResultsColorItemAxisMaxValue,
                                                        o.ResultsColorItemAxisMaxValueFluidZoneIndex);
  v.Title = " Color of " + caption + " in " + GetUnitDisplayName(Network.GetResultsColorItemUnit(o.ResultsColorItem));
  return v;
}

TColourKeyBar ColourKeyBar(const TColourKeyValues& Values, int Width) {
  const double span = Values.AxisMax - Values.AxisMin;
  // An axis without length, or with infinite or undefined ends, cannot be divided by, so the bar
  // takes the full width.
  if (span == 0 || !std::isfinite(span)) return {0, Width};
  // Halves go to the even neighbour (the default rounding mode).
  const double a = std::nearbyint((Values.Min - Values.AxisMin) / span * Width);
  // Margins are measured from both ends and the bar is what remains. With an axis from 0 to 10, a
  // range of 2 to 7 and width 100, the left margin is 20 and the right 30, giving {20, 50}:
  // offset, then length.
  const double b = std::nearbyint((Values.AxisMax - Values.Max) / span * Width);
  // Min or Max can be undefined even if the axis is not, and converting such a value to int has no
  // defined result.
  if (!std::isfinite(a) || !std::isfinite(b)) return {0, Width};
  return {static_cast<int>(a), Width - static_cast<int>(b) - static_cast<int>(a)};
}

int ColourKeyCanvasDecimals(const TColourKeyValues& Values) {
  if (Values.WholeNumbers) return 0;
  // The larger the axis end, the fewer decimals: 250 gives 1, 12.5 gives 2 and 0.5 gives 4. The
  // upper end sets the format for the whole key.
  const double top = Values.AxisMax;
  if (top >= 1000) return 0;
  if (top >= 100) return 1;
  if (top >= 10) return 2;
  if (top >= 1) return 3;
  return 4;
}

void MoveColourRangeEnd(TColourRangeButton Button, TConfigOptions& Options) {
  const double axisMin = Options.ResultsColorItemAxisMinValue;
  const double axisMax = Options.ResultsColorItemAxisMaxValue;
  // One click moves an end by a twentieth of the axis: 5 on an axis from 0 to 100.
  const double step = 0.05 * (axisMax - axisMin);
  // References into Options, so assigning to them below stores the new limit. Where the new value
  // would meet or cross the other end, nothing is assigned.
  double& min = Options.ResultsColorItemMinValue;
  double& max = Options.ResultsColorItemMaxValue;
  // Within a millionth of a step counts as reaching the other end.
  const double touch = std::fabs(step) * 1e-6;
  switch (Button) {
    case TColourRangeButton::BottomDown: {
      double value = min - step;
      // Stops at the axis end: on 0 to 100, a lower limit of 3 would go to -2 and is set to 0.
      if (axisMin > value) value = axisMin;
      if (value < max - touch) min = value;
      break;
    }
    case TColourRangeButton::BottomUp: {
      double value = min + step;
      // The lower limit stays one step below the top of the axis: on 0 to 100, 95 would go to 100
      // and is put back to 95.
      if (!(axisMax > value)) value = axisMax - step;
      if (value < max - touch) min = value;
      break;
    }
    case TColourRangeButton::TopDown: {
      double value = max - step;
      // The mirror case: the upper limit stays one step above the bottom, so 5 on 0 to 100 would
      // reach 0 and remains 5.
      if (axisMin >= value) value = axisMin + step;
      if (value > min + touch) max = value;
      break;
    }
    case TColourRangeButton::TopUp: {
      double value = max + step;
      // Stops at the top of the axis: 98 would go to 103 and becomes 100.
      if (axisMax < value) value = axisMax;
      if (value > min + touch) max = value;
      break;
    }
  }
}

}  // namespace corvane
