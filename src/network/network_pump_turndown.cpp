// Pump curves that do not keep falling through their last three points. Past
// the end of such a curve the solver extrapolates a head that rises again and
// may settle on a second, spurious operating point. Before a solve the
// network finds these curves, explains them, and offers to pull the last
// point of pumps on their base data back to the largest flow at which the
// curve still turns down. Where no such flow exists (the last head is not
// below the one before, or the flow would not show above that of the point
// before), the curve is kept and the reason given instead of the offer. The
// point moved keeps its head and takes the efficiency and NPSHr its curves
// give at its new flow, so the results read from them stay those of the
// curves entered.

#include <algorithm>
#include <string>
#include <utility>

#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "network/model_questions.h"
#include "network/network.h"
#include "network/value_check_texts.h"

namespace corvane {
namespace {

using value_checks::kPara;
constexpr int kPumpsListedInReport = 10;

// A curve pump in use: the only kind whose curve the solver extrapolates.
bool QualifiesForTurnDownCheck(const TPipe& pipe) {
  return pipe.IsPumpInCalc() && pipe.Pump->PumpType == TPumpType::PumpFixedSpeed;
}

std::string MachineWord(const TFluid& fluid) { return fluid.FluidIsGas ? "fan / blower / compressor" : "pump"; }

std::string ExtrapolationSentence(const std::string& W) {
  return "If extrapolation past the end of the " + W + " curve occurs, then if it turns upwards, it may be possible " +
         "to find a higher flow rate where the " + W + " head starts to become larger and positive again " + "(and " +
         W + " head should always decrease as flow rate increases).";
}

// The largest last-point flow, in the pump curve's own flow unit at the zone
// fluid's state, with that unit's decimals.
std::string MaxFlowText(const TPump& pump, const TFluid& fluid, const TConfigOptions& options,
                        double MaxFlowAllowedAtLastPoint_kgs) {
  const TUnit unit = pump.PumpPoints.FlowDisplayUnit;
  return ConvertFlowUnitToStr(unt_kg_sec, unit, GetUnitPostDecimalPlaces(unit), MaxFlowAllowedAtLastPoint_kgs,
                              fluid.density_kgs_m3, fluid.pressure_bar_g, fluid.degrees_K, options.Atmosphere_bar_a,
                              options.GasFlowTemperaturePressureModel) +
         " " + GetUnitDisplayName(unit);
}

// The points grid of the pump data dialog shows flows with 4 decimals.
constexpr int kGridFlowDecimals = 4;

// Why the last point of a curve that turns up cannot be moved so that it
// turns down.
enum class TNoTurnDown { None, HeadDoesNotFall, FallTooSmallToShow };

// The move of the last point of a curve that turns up to the largest flow at
// which it turns down. It is refused where the head does not fall over the
// last segment (no flow of the last point turns such a curve down), and where
// that flow does not show above the flow of the point before, in the points
// grid or in the flow texts of the offer, or the moved curve would still turn
// up. A move that is taken leaves the last flow between those of its two
// neighbours as they were, the heads as they are, and the efficiency and
// NPSHr among the points' own, so the checks of the pump's values before the
// solve take the moved curve as they took the curve.
struct TTurnDownMove {
  int Point = 0;  // the last point
  double Flow_kgs = 0;
  double Flow_m3s = 0;
  TNoTurnDown Refused = TNoTurnDown::None;
};

TTurnDownMove TurnDownMove(const TPump& pump, const TFluid& fluid, const TConfigOptions& options,
                           double MaxFlowAllowedAtLastPoint_kgs) {
  TTurnDownMove move;
  const TPumpPoints& points = pump.PumpPoints;
  move.Point = std::min(points.PointsCount, kMaxPumpPoints);
  move.Flow_kgs = MaxFlowAllowedAtLastPoint_kgs;
  // The volume flow at the zone density, at the reference state of the
  // stored curve points (0 bar g, 15 °C, 1.01325 bar a).
  const auto volume = [&](TUnit from, TUnit to, double flow) {
    return ConvertFlowUnit(from, to, flow, fluid.density_kgs_m3, 0, 288.15, 1.01325, std_15degC_101325Pa);
  };
  move.Flow_m3s = volume(unt_kg_sec, unt_m3_sec, MaxFlowAllowedAtLastPoint_kgs);
  const TPumpCurvePoint& before = points.Points[move.Point - 1];
  if (!(points.Points[move.Point].Head_mHd < before.Head_mHd)) {
    move.Refused = TNoTurnDown::HeadDoesNotFall;
    return move;
  }
  const auto shown = [&](double flow_m3s) {
    return FormatValue(kGridFlowDecimals, volume(unt_m3_sec, points.FlowDisplayUnit, flow_m3s));
  };
  const auto offered = [&](double flow_kgs) { return MaxFlowText(pump, fluid, options, flow_kgs); };
  TPump moved;
  moved.PumpPoints = points;
  moved.MovePumpCurvePointFlow(move.Point, move.Flow_m3s, move.Flow_kgs);
  bool turningUp = true;
  double ignored = 0;
  moved.CheckIfPumpCurveTurningUp(turningUp, ignored);
  if (!(move.Flow_m3s > before.Flow_m3s) || shown(move.Flow_m3s) == shown(before.Flow_m3s) ||
      offered(move.Flow_kgs) == offered(before.Flow_kgs) || turningUp) {
    move.Refused = TNoTurnDown::FallTooSmallToShow;
  }
  return move;
}

// The machine named, for the reason its curve is kept: "pump P-101".
std::string MachineNamed(const std::string& W, const TPump& pump) {
  return pump.Name.empty() ? W : W + " " + pump.Name;
}

// Why a curve that turns up is kept as it is, as one sentence.
std::string CurveKeptSentence(const std::string& W, const TPump& pump, const TTurnDownMove& move) {
  const std::string from = std::to_string(move.Point - 1);
  const std::string to = std::to_string(move.Point);
  const std::string why = move.Refused == TNoTurnDown::HeadDoesNotFall
                              ? "its head does not fall from point " + from + " to point " + to +
                                    ", so no final flow value can make its curve turn 'down'"
                              : "its head falls so little from point " + from + " to point " + to +
                                    " that no final flow value shown above that of point " + from +
                                    " makes its curve turn 'down'";
  return "The " + MachineNamed(W, pump) + " cannot be updated automatically: " + why + ".";
}

}  // namespace

void TNetwork::IsNetworkOkForPumpCurves(bool& NetworkOk, std::string& MessageString, int& ZoomToPipeId, ILogSink& Log,
                                        IPrompt& Prompt) {
  MessageString.clear();
  bool ok = true;
  bool found = false;
  bool anyOnBaseData = false;
  bool anyToUpdate = false;
  bool anyPredicted = false;
  std::string W;
  std::string firstFound;
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const int pipeId = NodeLinks[i].PipeId;
    const TPipe& pipe = GetPipe(pipeId);
    const TFluid& fluid = ZoneFluid(pipe.FluidZoneIndex);
    W = MachineWord(fluid);
    if (!QualifiesForTurnDownCheck(pipe)) continue;
    const TPump& pump = *pipe.Pump;
    bool turningUp = false;
    double maxFlow_kgs = 0;
    pump.CheckIfPumpCurveTurningUp(turningUp, maxFlow_kgs);
    if (!turningUp) continue;
    ZoomToPipeId = pipeId;
    const TTurnDownMove move = TurnDownMove(pump, fluid, ConfigOptions, maxFlow_kgs);
    const std::string flow = MaxFlowText(pump, fluid, ConfigOptions, maxFlow_kgs);
    const std::string kept = move.Refused == TNoTurnDown::None ? std::string() : CurveKeptSentence(W, pump, move);
    Log.Add(" ");
    if (!found) {
      firstFound = "Pipe " + std::to_string(pipeId) + " contains such a " + W + ". " +
                   (kept.empty() ? "For the last " + W + " head value on the curve, the max permitted flow " +
                                       "to ensure the curve 'turns down' is " + flow + " "
                                 : kept + " ") +
                   kPara;
      ok = false;
    }
    found = true;
    if (pump.isRunningOnBaseData()) {
      anyOnBaseData = true;
      if (kept.empty()) anyToUpdate = true;
    } else {
      anyPredicted = true;
    }
    Log.Add(">>> Pipe " + std::to_string(pipeId) + ": found " + W +
            " with a flow versus head curve that does not 'turn down' through the last 3 points. ");
    Log.Add(kept.empty() ? "For the last " + W + " head value, the max permitted flow " +
                               "to ensure the curve 'turns down' is " + flow
                         : kept);
  }

  if (found) {
    Log.Add(" ");
    Log.Add(">>> It is recommended that the curves be adjusted to 'turn down' through the last 3 points.");
    Log.Add(ExtrapolationSentence(W));
    Log.Add(" ");
    MessageString = "The system contains at least one " + W +
                    " with a curve that does not 'turn down' through the last 3 points. " +
                    "This is not recommended since it can lead to convergence issues when calculating the system "
                    "results. " +
                    kPara + ExtrapolationSentence(W) + kPara + firstFound;
    const std::string predictedExplanation =
        "The pump curve points are predicted from the pump base data, therefore it is not possible "
        "to offer an automatic update of the predicted points to produce a curve that turns 'downwards'. "
        "You should consider updating the pump curve base data or updating the predicted curve by adjusting the "
        "min and max impeller "
        "curvature (via the Adjust Pump Model button in Graph Options).";
    // The update treats each pump by its own data, so it is offered when
    // at least one of the pumps found can take it; where none can, nothing
    // is offered that would spoil a curve, and the curves are kept.
    if (anyToUpdate) {
      MessageString += kPumpCurveTurnDownQuestion + W + " " + "to produce a curve that turns 'downwards'?" + kPara;
      if (Prompt.YesNo(MessageString)) {
        UpdatePumpCurvesToTurnDown(MessageString, Log);
        Prompt.Information(MessageString);
      }
    } else if (anyOnBaseData) {
      MessageString +=
          "No automatic update of the final flow value is offered: it would not produce a curve that "
          "turns 'downwards'. The " +
          W + " curves are kept as they are; the Results Log gives the reason for each " + W +
          " found. You should consider amending the last points of the curve so that the head keeps "
          "falling through them.";
      if (anyPredicted) MessageString += kPara + predictedExplanation;
      Prompt.Information(MessageString);
    } else {
      MessageString += predictedExplanation;
      Prompt.Information(MessageString);
    }
    if (Prompt.YesNo(kContinueToSolveQuestion)) ok = true;
  }

  MessageString.clear();
  NetworkOk = ok;
}

void TNetwork::UpdatePumpCurvesToTurnDown(std::string& MessageString, ILogSink& Log) {
  MessageString = "Update pumps to ensure curve 'turns down' through final point:\r\r";
  Log.Add("Start auto update of pumps to ensure curve 'turns down' through final point:");
  int found = 0;
  int predicted = 0;
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const int pipeId = NodeLinks[i].PipeId;
    TPipe& pipe = GetPipe(pipeId);
    if (!QualifiesForTurnDownCheck(pipe)) continue;
    bool turningUp = false;
    double maxFlow_kgs = 0;
    std::as_const(pipe).Pump->CheckIfPumpCurveTurningUp(turningUp, maxFlow_kgs);
    if (!turningUp) continue;
    ++found;
    const std::string pipeText = "Pipe " + std::to_string(pipeId);
    TPump& pump = *pipe.Pump;
    if (pump.isRunningOnBaseData()) {
      const TFluid& fluid = ZoneFluid(pipe.FluidZoneIndex);
      const TTurnDownMove move = TurnDownMove(pump, fluid, ConfigOptions, maxFlow_kgs);
      if (move.Refused != TNoTurnDown::None) {
        const std::string line = pipeText + ": " + CurveKeptSentence(MachineWord(fluid), pump, move);
        if (found <= kPumpsListedInReport) MessageString += line + "\r";
        Log.Add(line);
        continue;
      }
      pump.MovePumpCurvePointFlow(move.Point, move.Flow_m3s, move.Flow_kgs);
      pump.calcPumpCurves(fluid.density_kgs_m3);
      const std::string line = pipeText + ", pump point " + std::to_string(move.Point) + " set to " +
                               MaxFlowText(pump, fluid, ConfigOptions, maxFlow_kgs);
      if (found <= kPumpsListedInReport) MessageString += line + " " + "\r";
      Log.Add(line);
    } else {
      ++predicted;
      if (found <= kPumpsListedInReport) {
        MessageString += pipeText + ", pump curve is predicted data. Cannot auto update." + "\r";
      }
      Log.Add(pipeText + ", pump runs on predicted data - cannot auto update. ");
    }
  }
  if (predicted > 0) {
    MessageString += std::string("\r") +
                     "For pumps running on predicted data, we recommend you update the curve base data " +
                     "if the final point of base data causes the curve to 'turn down', " +
                     "or update the final point on the predicted curve by adjusting the curvature via the Adjust Pump "
                     "Model button in Graph Options.";
    Log.Add(" ");
    Log.Add(
        "For pumps running on predicted data, we recommend you update the curve base data if the final point of "
        "base data causes the curve to 'turn down', or update the final point on the predicted curve by "
        "adjusting the curvature via the Adjust Pump Model button in Graph Options.");
  }
  if (found > kPumpsListedInReport)
    MessageString += std::string(kPara) + "See log for info on more pump curves that 'turn down'.";
  Log.Add(" ");
}

}  // namespace corvane
