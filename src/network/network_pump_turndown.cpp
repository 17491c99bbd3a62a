// Pump curves that do not keep falling through their last three points. Past
// the end of such a curve the solver extrapolates a head that rises again and
// may settle on a second, spurious operating point. Before a solve the
// network finds these curves, explains them, and offers to pull the last
// point of pumps on their base data back to the largest flow at which the
// curve still turns down.

#include <algorithm>
#include <string>
#include <utility>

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

}  // namespace

void TNetwork::IsNetworkOkForPumpCurves(bool& NetworkOk, std::string& MessageString, int& ZoomToPipeId, ILogSink& Log,
                                        IPrompt& Prompt) {
  MessageString.clear();
  bool ok = true;
  bool found = false;
  bool anyOnBaseData = false;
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
    const std::string flow = MaxFlowText(pump, fluid, ConfigOptions, maxFlow_kgs);
    Log.Add(" ");
    if (!found) {
      firstFound = "Pipe " + std::to_string(pipeId) + " contains such a " + W + ". " + "For the last " + W +
                   " head value on the curve, the max permitted flow " + "to ensure the curve 'turns down' is " + flow +
                   " " + kPara;
      ok = false;
    }
    found = true;
    if (pump.isRunningOnBaseData()) anyOnBaseData = true;
    Log.Add(">>> Pipe " + std::to_string(pipeId) + ": found " + W +
            " with a flow versus head curve that does not 'turn down' through the last 3 points. ");
    Log.Add("For the last " + W + " head value, the max permitted flow " + "to ensure the curve 'turns down' is " +
            flow);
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
    // The update treats each pump by its own data, so it is offered when
    // at least one of the pumps found can take it.
    if (anyOnBaseData) {
      MessageString += kPumpCurveTurnDownQuestion + W + " " + "to produce a curve that turns 'downwards'?" + kPara;
      if (Prompt.YesNo(MessageString)) {
        UpdatePumpCurvesToTurnDown(MessageString, Log);
        Prompt.Information(MessageString);
      }
    } else {
      MessageString +=
          "The pump curve points are predicted from the pump base data, therefore it is not possible "
          "to offer an automatic update of the predicted points to produce a curve that turns 'downwards'. "
          "You should consider updating the pump curve base data or updating the predicted curve by adjusting the "
          "min and max impeller "
          "curvature (via the Adjust Pump Model button in Graph Options).";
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
      const int K = std::min(pump.PumpPoints.PointsCount, kMaxPumpPoints);
      TPumpCurvePoint& last = pump.PumpPoints.Points[K];
      // The volume flow at the zone density, at the reference state of the
      // stored curve points (0 bar g, 15 °C, 1.01325 bar a).
      const double flow_m3s = ConvertFlowUnit(unt_kg_sec, unt_m3_sec, maxFlow_kgs, fluid.density_kgs_m3, 0, 288.15,
                                              1.01325, std_15degC_101325Pa);
      last.Flow_kgs = maxFlow_kgs;
      last.Flow_m3s = flow_m3s;
      pump.calcPumpCurves(fluid.density_kgs_m3);
      const std::string line = pipeText + ", pump point " + std::to_string(K) + " set to " +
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
