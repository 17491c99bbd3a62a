// The values of the pump an open pipe carries: those of a pump the
// calculation uses, as it is solved (its running and base curves, its set
// flow or its set head), and the stored values the pumps table shows of every
// pump, used or not (a curve pump's running speed, preferred operating region,
// and its speed and impeller ranges by the dialog's rule). What no entry of the
// pump data dialog takes is refused, with the limit the entry holds to.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "items/pump.h"
#include "items/pump_entry_limits.h"
#include "network/item_value_checks.h"
#include "network/value_check_texts.h"

namespace corvane {
namespace value_checks {
namespace {

// The density of the pipe's zone fluid; 0 where the pipe lies in no zone of
// the system (refused with the pipe's own values).
double PumpZoneDensity(const TNetwork& network, const TPipe& pipe) {
  if (pipe.FluidZoneIndex < 1 || pipe.FluidZoneIndex > network.FluidZonesCount) return 0;
  return network.ZoneFluid(pipe.FluidZoneIndex).density_kgs_m3;
}

// One quantity of a curve's points: its name in the refusal ("a flow"), its
// name in the advice ("flows") and its entry's range.
struct TPointColumn {
  const char* what;
  const char* plural;
  TPumpEntryRange range;
};

// The grid's limits on one value of a point: a number, not beyond what the
// grid takes, and zero or at least its smallest step. Where says which point.
bool RefusedPointValue(double value, const TPointColumn& column, const std::string& prefix, const std::string& where,
                       int pipeId, const TValueRefusalSink& refuse) {
  const std::string advice = std::string(kPara) + "Please amend the pump curve's " + column.plural + " to ";
  if (std::isnan(value)) {
    refuse(pipeId, prefix + "with " + column.what + kNotANumber + " at " + where + kNotAllowed + advice +
                       "numbers the pump data grid takes.");
    return true;
  }
  if (IsBeyondEntryRange(value, column.range)) {
    const std::string limit = PumpEntryLimitText(column.range.Beyond);
    refuse(pipeId, prefix + "with " + column.what + " of " + limit + " or more at " + where + kNotAllowed + advice +
                       "values below " + limit + ".");
    return true;
  }
  if (IsBelowEntryRange(value, column.range)) {
    const std::string limit = PumpEntryLimitText(column.range.Smallest);
    refuse(pipeId, prefix + "with " + column.what + " below " + limit + " at " + where + kNotAllowed + advice +
                       "zero or to " + limit + " or more.");
    return true;
  }
  return false;
}

// An efficiency of 0 or less is none given; above 100 % none is possible.
bool RefusedEfficiency(double efficiency, const std::string& prefix, const std::string& where, int pipeId,
                       const TValueRefusalSink& refuse) {
  const std::string most = FormatValue(0, kPumpMaxEfficiencyPercent) + "%";
  if (std::isnan(efficiency)) {
    refuse(pipeId, prefix + "with an efficiency" + kNotANumber + " at " + where + kNotAllowed + kPara +
                       "Please amend the pump curve's efficiencies to " + most + " or less.");
    return true;
  }
  if (efficiency > kPumpMaxEfficiencyPercent) {
    refuse(pipeId, prefix + "with an efficiency above " + most + " at " + where + kNotAllowed + kPara +
                       "Please amend the pump curve's efficiencies to " + most + " or less.");
    return true;
  }
  if (IsBelowEntryStep(efficiency, kSmallestPumpGridEfficiencyPercent)) {
    const std::string least = FormatValue(kPumpGridEntryDecimals, kSmallestPumpGridEfficiencyPercent) + "%";
    refuse(pipeId, prefix + "with an efficiency below " + least + " at " + where + kNotAllowed + kPara +
                       "Please amend the pump curve's efficiencies to " + least +
                       " or more, or to zero where they are not given.");
    return true;
  }
  return false;
}

// A point set's values as the points grid takes them: flows and heads not
// negative, every value within the grid's digits, and (on the running curve
// alone) flows increasing. Base is the running curve when the base curve is
// checked: a base value the same as its running one was checked with it.
bool RefusedPointSet(const TPumpPoints& points, const TPumpPoints* running, double density, const std::string& prefix,
                     int pipeId, const TValueRefusalSink& refuse) {
  const TPointColumn flow{"a flow", "flows", PumpGridFlowRange(density)};
  const TPointColumn head{"a head", "heads", PumpGridHeadRange(points.SetHead_Stored_mH2O, density)};
  const TPointColumn npshr{"an NPSHr", "NPSHr", PumpGridNPSHrRange(points.SetNPSHr_Stored_mH2O, density)};
  const int count = std::clamp(points.PointsCount, 0, kMaxPumpPoints);
  for (int i = 1; i <= count; ++i) {
    const TPumpCurvePoint& point = points.Points[i];
    const TPumpCurvePoint* same = running != nullptr && i <= running->PointsCount ? &running->Points[i] : nullptr;
    const auto checked = [&](double value, double TPumpCurvePoint::*field) {
      return same != nullptr && value == same->*field;
    };
    const std::string where = (running != nullptr ? "base curve " : "curve ") + PointText(i);
    if (!checked(point.Flow_m3s, &TPumpCurvePoint::Flow_m3s)) {
      if (point.Flow_m3s < 0) {
        refuse(pipeId, prefix + "with a negative flow at " + where + kNotAllowed + kPara +
                           "Please amend the pump curve's flows to zero or positive values.");
        return true;
      }
      if (RefusedPointValue(point.Flow_m3s, flow, prefix, where, pipeId, refuse)) return true;
    }
    if (!checked(point.Head_mHd, &TPumpCurvePoint::Head_mHd)) {
      if (point.Head_mHd < 0) {
        refuse(pipeId, prefix + "with a negative head at " + where + kNotAllowed + kPara +
                           "Please amend the pump curve's heads to zero or positive values.");
        return true;
      }
      if (RefusedPointValue(point.Head_mHd, head, prefix, where, pipeId, refuse)) return true;
    }
    if (!checked(point.EfficiencyPercent, &TPumpCurvePoint::EfficiencyPercent) &&
        RefusedEfficiency(point.EfficiencyPercent, prefix, where, pipeId, refuse)) {
      return true;
    }
    // A negative NPSHr is none given.
    if (!checked(point.NPSHr_mHd, &TPumpCurvePoint::NPSHr_mHd) &&
        RefusedPointValue(point.NPSHr_mHd, npshr, prefix, where, pipeId, refuse)) {
      return true;
    }
  }
  if (running != nullptr) return false;
  for (int i = 2; i <= count; ++i) {
    if (!(points.Points[i].Flow_m3s > points.Points[i - 1].Flow_m3s)) {
      refuse(pipeId, prefix + "whose curve flows do not increase from " + PointText(i - 1) + " to " + PointText(i) +
                         kNotAllowed + kPara + "Please enter the pump curve's points in order of increasing flow.");
      return true;
    }
  }
  return false;
}

// A curve pump as it is solved: a curve of at least 3 points, then its
// running and base points.
bool RefusedCurve(const TPump& pump, double density, const std::string& prefix, int pipeId,
                  const TValueRefusalSink& refuse) {
  const int count = pump.PumpPoints.PointsCount;
  if (count < 3) {
    refuse(pipeId, prefix + "with a curve of " + IdText(count) + (count == 1 ? " point" : " points") + kNotAllowed +
                       kPara +
                       "A pump curve needs at least 3 points. Please enter the curve, choose another type of pump or "
                       "take the pump out of use.");
    return true;
  }
  if (RefusedPointSet(pump.PumpPoints, nullptr, density, prefix, pipeId, refuse) ||
      RefusedPointSet(pump.BaseDataPumpPoints, &pump.PumpPoints, density, prefix, pipeId, refuse)) {
    return true;
  }
  // The points grid's own rule: a head that does not fall from point 2 to the
  // last point (a curve of one head throughout, or one that rises) is no
  // curve pump's; a head of zero at point 2 leaves the curve to the grid.
  const int last = std::min(count, kMaxPumpPoints);
  const double second = pump.PumpPoints.Points[2].Head_mHd;
  if (second > 0 && !(pump.PumpPoints.Points[last].Head_mHd < second)) {
    refuse(pipeId, prefix + "whose head at its last point, " + PointText(last) + ", is not below its head at " +
                       PointText(2) + kNotAllowed + kPara +
                       "A pump's head falls as its flow rises. Please amend the pump curve's heads so that the last is "
                       "below that of point 2, or choose a fixed head pump for a head that does not change with the "
                       "flow.");
    return true;
  }
  return false;
}

// The values the pumps table shows of a curve pump, used or not: a running
// speed the speed entry takes, or 0, none given, and the preferred operating
// region's ends. A pump is solved on its running curve alone: a speed change
// predicts that curve from the base data only while the speed is given, and
// without one the pump runs on the curve it holds (the base curve when the
// impeller is the base one), so a speed not given is never refused.
bool CheckShownCurvePumpValues(const TPump& pump, const std::string& prefix, int pipeId,
                               const TValueRefusalSink& refuse) {
  if (!IsPumpSpeedTakenOrNotGiven(pump.Speed_rpm)) {
    refuse(pipeId, prefix + "with a running speed of " + IdText(pump.Speed_rpm) + " rpm" + kNotAllowed + kPara +
                       "Please amend the pump's running speed to a value from " + IdText(kSmallestPumpSpeed_rpm) +
                       " to " + IdText(kLargestPumpSpeed_rpm) + " rpm, or to 0 where it is not known.");
    return true;
  }
  const auto region = [&](const char* end, int percent) {
    if (IsPreferredRegionPercentAnEntryTakes(percent)) return false;
    refuse(pipeId, prefix + "with a preferred operating region " + end + " " + IdText(percent) +
                       "% of its best efficiency flow" + kNotAllowed + kPara +
                       "Please amend the pump's preferred operating region to whole percentages from 0 to " +
                       IdText(kLargestPreferredRegionPercent) + ", or to 0 where it is not set.");
    return true;
  };
  return region("from", pump.PreferredOpRegionFromPercent) || region("to", pump.PreferredOpRegionToPercent);
}

// A set value of a fixed flow or fixed head pump: not negative, a number,
// within the digits of its entry. Limit texts in the entry's units.
void CheckSetValue(double value, const TPumpEntryRange& range, const std::string& prefix, const char* what, int pipeId,
                   const TValueRefusalSink& refuse) {
  const std::string advice = std::string(kPara) + "Please amend the pump's " + what + " to ";
  if (std::isnan(value)) {
    refuse(pipeId, prefix + "with a " + what + kNotANumber + kNotAllowed + advice + "zero or a positive value.");
  } else if (value < 0) {
    refuse(pipeId, prefix + "with a negative " + what + kNotAllowed + advice + "zero or a positive value.");
  } else if (IsBeyondEntryRange(value, range)) {
    const std::string limit = PumpEntryLimitText(range.Beyond);
    refuse(pipeId, prefix + "with a " + what + " of " + limit + " or more" + kNotAllowed + advice + "a value below " +
                       limit + ".");
  } else if (IsBelowEntryRange(value, range)) {
    const std::string limit = PumpEntryLimitText(range.Smallest);
    refuse(pipeId,
           prefix + "with a " + what + " below " + limit + kNotAllowed + advice + "zero or to " + limit + " or more.");
  }
}

// A diameter in the pump's impeller unit with the dialog's three decimals;
// one refused against the range's end nearest to it with as many more as set
// it apart from the values the range takes.
std::string ImpellerShown(const TPump& pump, double diameter_m) {
  const TUnit unit = pump.ImpellerDiameterDisplayUnit;
  return ValueText(ConvertUnit(unt_m, unit, diameter_m), 3) + " " + GetUnitDisplayName(unit);
}
std::string RefusedImpellerShown(const TPump& pump, double diameter_m) {
  const TUnit unit = pump.ImpellerDiameterDisplayUnit;
  const double low = ConvertUnit(unt_m, unit, pump.PumpImpellerDiameterMin_m);
  const double high = ConvertUnit(unt_m, unit, pump.PumpImpellerDiameterMax_m);
  const double shown = ConvertUnit(unt_m, unit, diameter_m);
  if (std::isnan(shown)) return ValueText(shown, 3);
  const auto taken = [&](double d) { return low <= d && d <= high; };
  return RefusedValueText(shown, 3, shown < low ? low : high, taken) + " " + GetUnitDisplayName(unit);
}
std::string SpeedShown(int speed) { return IdText(speed) + " rpm"; }

// The figures a fault of the range rule concerns, the pump running at the
// speed and diameter given.
std::string RangeFigures(const TPump& pump, int speed, double diameter_m, TPumpRangeFault fault) {
  const std::string impellers = "Min " + ImpellerShown(pump, pump.PumpImpellerDiameterMin_m) + ", Max " +
                                ImpellerShown(pump, pump.PumpImpellerDiameterMax_m);
  const std::string speeds = "Min " + SpeedShown(pump.PumpSpeedMinRpm) + ", Max " + SpeedShown(pump.PumpSpeedMaxRpm);
  switch (fault) {
    case TPumpRangeFault::MinImpellerNotBelowMax:
      return "Impeller Diameter " + impellers + ".";
    case TPumpRangeFault::BaseImpellerOutsideRange:
      return "Base data Impeller Diameter " + RefusedImpellerShown(pump, pump.BaseDataImpellerDiameter_m) + "; " +
             impellers + ".";
    case TPumpRangeFault::RunningImpellerOutsideRange:
      return "Running Impeller Diameter " + RefusedImpellerShown(pump, diameter_m) + "; " + impellers + ".";
    case TPumpRangeFault::MinSpeedAboveMax:
      return "Speed " + speeds + ".";
    case TPumpRangeFault::BaseSpeedOutsideRange:
      return "Base data Speed " + SpeedShown(pump.BaseDataSpeed_rpm) + "; " + speeds + ".";
    case TPumpRangeFault::RunningSpeedOutsideRange:
      break;
  }
  return "Running Speed " + SpeedShown(speed) + "; " + speeds + ".";
}

// What the refusal before a solve says the pump has.
const char* RangeFaultClause(TPumpRangeFault fault) {
  switch (fault) {
    case TPumpRangeFault::MinImpellerNotBelowMax:
      return "whose min impeller diameter is not below its max impeller diameter";
    case TPumpRangeFault::BaseImpellerOutsideRange:
      return "whose base data impeller diameter lies outside its impeller range";
    case TPumpRangeFault::RunningImpellerOutsideRange:
      return "whose running impeller diameter lies outside its impeller range";
    case TPumpRangeFault::MinSpeedAboveMax:
      return "whose min speed is above its max speed";
    case TPumpRangeFault::BaseSpeedOutsideRange:
      return "whose base data speed lies outside its speed range";
    case TPumpRangeFault::RunningSpeedOutsideRange:
      break;
  }
  return "whose running speed lies outside its speed range";
}

// A curve pump's speed and impeller ranges and the values within them, by
// the pump data dialog's rule, used or not (the pumps table shows them): the
// curve a file holds for a running impeller or speed beyond its range is one
// no route predicts. True when refused.
bool RefusedRanges(const TPump& pump, const std::string& prefix, int pipeId, const TValueRefusalSink& refuse) {
  const std::vector<TPumpRangeFault> faults = PumpRangeFaults(pump);
  if (faults.empty()) return false;
  refuse(pipeId, prefix + RangeFaultClause(faults.front()) + kNotAllowed + kPara + PumpRangeRefusal(pump) + kPara +
                     "Please amend the pump's speed and impeller data in the pump data dialog.");
  return true;
}

void CheckPumpOfPipe(const TNetwork& network, int pipeId, const TValueRefusalSink& refuse) {
  const TPipe& pipe = network.GetPipe(pipeId);
  if (pipe.PumpCount <= 0) return;
  const TPump& pump = *pipe.Pump;
  const double density = PumpZoneDensity(network, pipe);
  switch (pump.PumpType) {
    case TPumpType::PumpFixedSpeed: {
      const std::string prefix = PipeNamed(network, pipeId) + "has a pump, " + pump.Name + ", ";
      if (pipe.IsPumpInCalc() && RefusedCurve(pump, density, prefix, pipeId, refuse)) return;
      if (!CheckShownCurvePumpValues(pump, prefix, pipeId, refuse)) RefusedRanges(pump, prefix, pipeId, refuse);
      break;
    }
    case TPumpType::PumpFixedFlow: {
      if (!pipe.IsPumpInCalc()) return;
      const bool mass = pump.isSetFlowRateUsingMassFlow();
      CheckSetValue(mass ? pump.SetFlowRate_kgs : pump.SetFlowRate_m3s, PumpSetFlowRange(mass),
                    PipeNamed(network, pipeId) + "has a fixed flow pump, " + pump.Name + ", ", "flow rate", pipeId,
                    refuse);
      break;
    }
    case TPumpType::PumpFixedHead:
      if (!pipe.IsPumpInCalc()) return;
      CheckSetValue(pump.SetFixedHead_FluidHead_m, PumpSetHeadRange(pump.SetFixedHead_Stored_mH2O, density),
                    PipeNamed(network, pipeId) + "has a fixed head pump, " + pump.Name + ", ", "head", pipeId, refuse);
      break;
  }
}

}  // namespace
}  // namespace value_checks

std::string PumpRangeRefusal(const TPump& Pump) {
  return PumpRangeRefusal(Pump, Pump.Speed_rpm, Pump.ImpellerDiameter_m);
}

std::string PumpRangeRefusal(const TPump& Pump, int Speed_rpm, double ImpellerDiameter_m) {
  const std::vector<TPumpRangeFault> faults = PumpRangeFaults(Pump, Speed_rpm, ImpellerDiameter_m);
  if (faults.empty()) return {};
  std::string message = PumpRangeFaultMessage(faults.front());
  while (!message.empty() && (message.back() == ' ' || message.back() == '\r')) message.pop_back();
  return message + value_checks::kPara +
         value_checks::RangeFigures(Pump, Speed_rpm, ImpellerDiameter_m, faults.front());
}

void CheckPumpValues(const TNetwork& Network, int PipeId, const TValueRefusalSink& Refuse) {
  value_checks::CheckPumpOfPipe(Network, PipeId, Refuse);
}

}  // namespace corvane
