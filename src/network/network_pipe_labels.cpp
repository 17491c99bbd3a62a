// The label written along each pipe, and the place of a pump's symbol on its
// pipe: from the point where it was dropped, and from its stored position.

#include <algorithm>
#include <cmath>
#include <string>

#include "engineering/number_format.h"
#include "engineering/numeric.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "network/network.h"

namespace corvane {
namespace {

// Mass flows are shown at fixed conditions (a mass-to-mass conversion uses
// none of them).
constexpr double kLabelMassFlowPressure_bar_g = 0.0;
// 288.15 K is 15 °C and 1.01325 bar a is 101325 Pa, the state that std_15degC_101325Pa names in
// the mass flow branch of GetPipeLabel, so these values and that model belong together.
constexpr double kLabelMassFlowTemperature_K = 288.15;
constexpr double kLabelMassFlowAtmosphere_bar_a = 1.01325;

// A pump is never drawn closer to the end node than 5 % of the pipe.
constexpr double kPumpMaxPercentage = 95.0;
// A pump dropped near the start node is stepped out of the node's symbol
// until one offset reaches this many units, at most kPumpNudgeSteps times.
constexpr int kPumpNudgeClearance = 10;
// The cap also ends the stepping on a pipe whose two ends share one point, where both offsets stay
// 0 whatever the percentage.
constexpr int kPumpNudgeSteps = 20;

// Blanks and control characters removed from both ends.
std::string Trim(const std::string& text) {
  // The cast matters where char is signed: bytes above 127 would otherwise be negative, count as
  // blanks and be cut from names with accented letters.
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  const auto first = std::find_if_not(text.begin(), text.end(), blank);
  const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
  // For text of blanks alone, first is the end and last the beginning, so the test fails and an
  // empty string is returned instead of a reversed range.
  return first < last ? std::string(first, last) : std::string();
}

// The signed offset from one end, to be added to that end's coordinate: 25 % from 100 to 300 gives
// 50, and from 300 to 100 gives -50. The subtraction is done in double, so distant coordinates
// cannot overflow an int.
int OffsetAlong(double percentage, int from, int to) {
  return static_cast<int>(Round(percentage / 100.0 * (static_cast<double>(to) - from)));
}

}  // namespace

// Without ResultsMode every enabled property is joined into the label. With it the label holds the
// name and one result at most: the else-if order decides which one wins when several options are
// on, volume flow first and pressure loss last.
std::string TNetwork::GetPipeLabel(int ThePipeId, bool ResultsMode) const {
  const TConfigOptions& co = ConfigOptions;
  const TPipe& pipe = GetPipe(ThePipeId);
  const bool override = co.OverrideDecimalsOnSystemDrawing;

  if (!ResultsMode) {
    std::string label;
    // Each part brings its own leading comma, so no part has to know whether another came before
    // it.
    if (co.ShowPipeId) label += ",(" + std::to_string(ThePipeId) + ")";
    if (co.ShowPipeName) label += "," + Trim(pipe.Name);
    if (co.ShowPipeDiam) {
      const int decimals = co.unitDecimalPlacesUpdateIfOverrideOn(1, unt_diameter, override);
      label += ", " + ConvertUnitToStr(unt_m, co.UnitOfDiameter, decimals, pipe.InnerDiameter_m) +
               GetUnitDisplayName(co.UnitOfDiameter);
    }
    if (co.ShowPipeLength) {
      const int decimals = co.unitDecimalPlacesUpdateIfOverrideOn(1, unt_length, override);
      label += ", " + ConvertUnitToStr(unt_m, co.UnitOfLength, decimals, pipe.Length_m) +
               GetUnitDisplayName(co.UnitOfLength);
    }
    // Drops the first comma, so ",(7),Feed" becomes "(7),Feed"; Trim then removes the blank left
    // when the diameter or length comes first. The empty case is split off because substr(1)
    // throws on an empty string.
    return label.empty() ? label : Trim(label.substr(1));
  }

  const TFluid& fluid = ZoneFluid(ColorItemFluidZone(pipe.FluidZoneIndex));
  std::string label;
  if (co.ShowPipeName) label = Trim(pipe.Name) + ", ";
  // Volume flow times the zone's density: 0.01 m3/s at 1000 kg/m3 is 10 kg/s. The mass flow and
  // gas flow branches both start from it.
  const double massFlow_kgs = pipe.FlowUncompressed_m3s * fluid.density_kgs_m3;
  if (co.ShowPipeFlowRate) {
    const int decimals = co.unitPostDecimalPlacesUpdateIfOverrideOn(co.UnitOfFlow, unt_volume_flow, override);
    label += "f=" + ConvertAndFormatUnitDecimals(unt_m3_sec, co.UnitOfFlow, decimals, pipe.FlowUncompressed_m3s);
  } else if (co.ShowPipeMassFlowRate) {
    const int decimals = co.unitPostDecimalPlacesUpdateIfOverrideOn(co.UnitOfMassFlow, unt_mass_flow, override);
    label += "mf=" + ConvertFlowUnitToStr(unt_kg_sec, co.UnitOfMassFlow, decimals, massFlow_kgs, fluid.density_kgs_m3,
                                          kLabelMassFlowPressure_bar_g, kLabelMassFlowTemperature_K,
                                          kLabelMassFlowAtmosphere_bar_a, std_15degC_101325Pa);
  } else if (co.ShowPipeGasFlowRate) {
    if (fluid.FluidIsGas) {
      const double gasFlow =
          ConvertFlowUnit(unt_kg_sec, co.UnitOfGasFlow, massFlow_kgs, fluid.density_kgs_m3, fluid.pressure_bar_g,
                          fluid.degrees_K, co.Atmosphere_bar_a, co.GasFlowTemperaturePressureModel);
      // The decimals depend on the size of the converted value here, so the conversion has to come
      // first; the other results take theirs from the unit.
      const int decimals = co.unitDecimalPlacesUpdateIfOverrideOn(
          GetUnitPostDecimalPlacesForValue(co.UnitOfGasFlow, gasFlow), unt_gas_flow, override);
      label += "gf=" + FormatValue(decimals, gasFlow);
    } else {
      label += "gf=N/A fluid is not gas";
    }
  } else if (co.ShowPipeVelocity) {
    const int decimals = co.unitPostDecimalPlacesUpdateIfOverrideOn(co.UnitOfVelocity, unt_velocity, override);
    const auto velocity = [&](double value_ms) {
      return ConvertAndFormatUnitDecimals(unt_m_Sec, co.UnitOfVelocity, decimals, value_ms);
    };
    if (fluid.FluidIsGas) {
      label += "vEntry=" + velocity(pipe.EntryVelocity_ms) + " " + "vExit=" + velocity(pipe.ExitVelocity_ms);
    } else {
      label += "v=" + velocity(pipe.Velocity_ms);
    }
  } else if (co.ShowPipePressureLoss) {
    // Ids that are not above zero mean an end is missing; the label then shows a difference of
    // zero instead of reading a node that is not there.
    int fromNodeId = -1;
    int toNodeId = -1;
    GetFromAndToNodeIds(ThePipeId, fromNodeId, toNodeId);
    double difference_bar = 0;
    if (fromNodeId > 0 && toNodeId > 0) {
      // Start minus end, so a fall from 3 to 2.5 bar shows as 0.5 and a pipe whose pump raises the
      // pressure shows a negative value.
      difference_bar = GetNode(fromNodeId).Pressure_Bar_g - GetNode(toNodeId).Pressure_Bar_g;
    }
    const int decimals = co.unitPostDecimalPlacesUpdateIfOverrideOn(co.UnitOfPressureLoss, unt_pressure_loss, override);
    label += "dP=" + ConvertAndFormatPressureDecimals(unt_Bar_G, co.UnitOfPressureLoss, decimals, difference_bar,
                                                      co.Atmosphere_bar_a, fluid.density_kgs_m3);
  }
  return label;
}

// The percentage comes from the straight distance to the start node, not from a projection: on a
// pipe from (0,0) to (100,0), a pump dropped at (30,40) is 50 away, is stored as 50 % and is moved
// to (50,0).
void TNetwork::SetPumpPercentagePositionFromXY(int ThePipeId) {
  int fromNodeId = -1;
  int toNodeId = -1;
  GetFromAndToNodeIds(ThePipeId, fromNodeId, toNodeId);
  if (fromNodeId <= 0 || toNodeId <= 0) return;
  const TNode& from = GetNode(fromNodeId);
  const TNode& to = GetNode(toNodeId);
  TPipe& pipe = GetPipe(ThePipeId);
  TPump& pump = *pipe.Pump;

  const double pipeLength = std::hypot(static_cast<double>(to.x) - from.x, static_cast<double>(to.y) - from.y);
  const double pumpDistance = std::hypot(static_cast<double>(pump.x) - from.x, static_cast<double>(pump.y) - from.y);
  // A pipe drawn as one point has no direction: the pump is at its start.
  pipe.PumpPositionPercentageAlongPipe = pipeLength > 0 ? pumpDistance / pipeLength * 100 : 0;
  pipe.PumpDistanceFromStartOfPipe_m = 0;

  // The limit and the steps below work on this copy; the stored percentage keeps the measured
  // value.
  double e = std::min(pipe.PumpPositionPercentageAlongPipe, kPumpMaxPercentage);
  int offsetX = OffsetAlong(e, from.x, to.x);
  int offsetY = OffsetAlong(e, from.y, to.y);
  // Both offsets must be small for a step to be taken. On a pipe from (0,0) to (200,0) with the
  // pump at 2 %, the offset goes from 4 to 6 at 3 % and to 10 at 5 %, where it stops.
  for (int step = 0;
       step < kPumpNudgeSteps && std::abs(offsetX) < kPumpNudgeClearance && std::abs(offsetY) < kPumpNudgeClearance;
       ++step) {
    e += 1 + step;
    offsetX = OffsetAlong(e, from.x, to.x);
    offsetY = OffsetAlong(e, from.y, to.y);
  }
  // The dropped position is overwritten, so a second call would measure from the drawn place: in
  // the example above the stored 2 % would become 5 %.
  pump.x = from.x + offsetX;
  pump.y = from.y + offsetY;
}

// The way back from the stored percentage to a drawn position. It applies the upper limit but
// takes no steps away from the start node, and it leaves the percentage as it is: 98 % is drawn at
// 95 % and stays stored as 98.
void TNetwork::SetPumpXYFromPercentagePosition(int ThePipeId) {
  int fromNodeId = -1;
  int toNodeId = -1;
  GetFromAndToNodeIds(ThePipeId, fromNodeId, toNodeId);
  if (fromNodeId <= 0 || toNodeId <= 0) return;
  const TNode& from = GetNode(fromNodeId);
  const TNode& to = GetNode(toNodeId);
  TPipe& pipe = GetPipe(ThePipeId);
  const double e = std::min(pipe.PumpPositionPercentageAlongPipe, kPumpMaxPercentage);
  pipe.Pump->x = from.x + OffsetAlong(e, from.x, to.x);
  pipe.Pump->y = from.y + OffsetAlong(e, from.y, to.y);
}

}  // namespace corvane
