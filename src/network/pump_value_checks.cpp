// The values of the pump an open pipe uses in the calculation, as it is
// solved: its running curve, its set flow or its set head.

#include <cmath>

#include "engineering/number_format.h"
#include "items/pump.h"
#include "network/item_value_checks.h"
#include "network/value_check_texts.h"

namespace corvane {
namespace value_checks {
namespace {

// A curve pump's running points as they are solved: flows and heads not
// negative, flows increasing, efficiencies at most 100 %. An efficiency of 0
// or less, or a negative NPSHr, is a point without such a value.
void CheckPumpCurve(const TPump& pump, const std::string& prefix, int pipeId, const TValueRefusalSink& refuse) {
  const TPumpPoints& points = pump.PumpPoints;
  for (int i = 1; i <= points.PointsCount; ++i) {
    const TPumpCurvePoint& point = points.Points[i];
    if (point.Flow_m3s < 0) {
      refuse(pipeId, prefix + "with a negative flow at curve " + PointText(i) + kNotAllowed + kPara +
                         "Please amend the pump curve's flows to zero or positive values.");
    }
    if (point.Head_mHd < 0) {
      refuse(pipeId, prefix + "with a negative head at curve " + PointText(i) + kNotAllowed + kPara +
                         "Please amend the pump curve's heads to zero or positive values.");
    }
    if (point.EfficiencyPercent > kPumpMaxEfficiencyPercent) {
      refuse(pipeId, prefix + "with an efficiency above " + FormatValue(0, kPumpMaxEfficiencyPercent) + "% at curve " +
                         PointText(i) + kNotAllowed + kPara + "Please amend the pump curve's efficiencies to " +
                         FormatValue(0, kPumpMaxEfficiencyPercent) + "% or less.");
    }
    if (i > 1 && !(point.Flow_m3s > points.Points[i - 1].Flow_m3s)) {
      refuse(pipeId, prefix + "whose curve flows do not increase from " + PointText(i - 1) + " to " + PointText(i) +
                         kNotAllowed + kPara + "Please enter the pump curve's points in order of increasing flow.");
    }
  }
}

void CheckPumpOfPipe(const TNetwork& network, int pipeId, const TValueRefusalSink& refuse) {
  const TPipe& pipe = network.GetPipe(pipeId);
  if (!pipe.IsPumpInCalc()) return;
  const TPump& pump = *pipe.Pump;
  switch (pump.PumpType) {
    case TPumpType::PumpFixedSpeed:
      CheckPumpCurve(pump, PipeNamed(network, pipeId) + "has a pump, " + pump.Name + ", ", pipeId, refuse);
      break;
    case TPumpType::PumpFixedFlow: {
      const double setFlow = pump.isSetFlowRateUsingMassFlow() ? pump.SetFlowRate_kgs : pump.SetFlowRate_m3s;
      if (setFlow < 0) {
        refuse(pipeId, PipeNamed(network, pipeId) + "has a fixed flow pump, " + pump.Name +
                           ", with a negative flow rate" + kNotAllowed + kPara +
                           "Please amend the pump's flow rate to zero or a positive value.");
      }
      break;
    }
    case TPumpType::PumpFixedHead:
      if (pump.SetFixedHead_FluidHead_m < 0) {
        refuse(pipeId, PipeNamed(network, pipeId) + "has a fixed head pump, " + pump.Name + ", with a negative head" +
                           kNotAllowed + kPara + "Please amend the pump's head to zero or a positive value.");
      }
      break;
  }
}

}  // namespace
}  // namespace value_checks

void CheckPumpValues(const TNetwork& Network, int PipeId, const TValueRefusalSink& Refuse) {
  value_checks::CheckPumpOfPipe(Network, PipeId, Refuse);
}

}  // namespace corvane
