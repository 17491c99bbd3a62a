// Fixed losses that no flow can balance. A component's fixed loss is taken
// at any flow through its pipe, in the direction of the flow. In a liquid
// network of one fluid where nothing forces a flow (no demand, no FCV, no
// fixed-flow pump, no orifice sized for a flow, no joint supplying a flow),
// every flow enters at a pressure reference and leaves at one or at a joint
// that draws it off, or goes round a loop: along its way each pipe loses
// head in the direction of the flow, less what a pump on it adds, and a
// joint drawing flow off holds a pressure no lower than absolute zero. A
// flow either way through a pipe whose fixed loss is more than the highest
// reference head less the lowest of those ends, with every pump's head
// added, cannot be balanced; and with no flow its ends would have to differ
// by the fixed loss. When such a network is not solved, the log names the
// component.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "network/link_sections.h"
#include "network/network.h"

namespace corvane {
namespace {

// Flows into the table's samples of a pump curve between its points.
constexpr int kPumpCurveSamples = 200;

// The largest head a pump in use adds, in bar: its set head, or the most its
// running curve reaches from no flow to its last point's flow.
double LargestPumpHead_bar(const TPump& pump, double density) {
  if (pump.PumpType == TPumpType::PumpFixedHead) return std::max(0.0, pump.calcPumpHead_Bar(0, density));
  const int count = std::min(pump.PumpPoints.PointsCount, kMaxPumpPoints);
  if (count < 1) return 0;
  const double last_kgs = pump.PumpPoints.Points[count].Flow_m3s * density;
  double largest = 0;
  for (int i = 0; i <= kPumpCurveSamples; ++i) {
    largest = std::max(largest, pump.calcPumpHead_Bar(last_kgs * i / kPumpCurveSamples, density));
  }
  for (int i = 1; i <= count; ++i) {
    largest = std::max(largest, pump.calcPumpHead_Bar(pump.PumpPoints.Points[i].Flow_m3s * density, density));
  }
  return largest;
}

}  // namespace

void TNetwork::LogFixedLossesBeyondReach(ILogSink& Log) const {
  if (NodeLinksCount < 1 || IsAllGasSystem() || IsMethodOfSolutionCompressibleEngine()) return;
  const double atmosphere = ConfigOptions.Atmosphere_bar_a;
  const int zone = GetPipe(NodeLinks[1].PipeId).FluidZoneIndex;
  if (zone < 1 || zone > FluidZonesCount) return;
  const double density = ZoneFluid(zone).density_kgs_m3;
  if (!(density > 0)) return;

  // The heads the network is held at (bar): tanks and end pressures, and the
  // nodes the pressure valves hold at their settings.
  std::vector<bool> reference(static_cast<std::size_t>(kMaxNodeIds) + 1, false);
  double highest = -std::numeric_limits<double>::infinity();
  double lowest = std::numeric_limits<double>::infinity();
  const auto holdAt = [&](int nodeId, double head_bar) {
    reference[static_cast<std::size_t>(nodeId)] = true;
    highest = std::max(highest, head_bar);
    lowest = std::min(lowest, head_bar);
  };
  const auto elevationHead = [&](int nodeId) {
    return ConvertPressureUnit(unt_m_hd_fluid, unt_Bar_G, GetNode(nodeId).Elevation_m, atmosphere, density);
  };
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    const TNode& node = GetNode(id);
    if (node.NodeType == TNodeType::Tank || node.NodeType == TNodeType::EndPressure) {
      holdAt(id, node.getHGL_bar_g(atmosphere, density));
    } else if (node.JointDischarge_kgs > node.JointSupply_kgs) {
      // A joint that draws flow off ends the flow's way at a pressure no
      // lower than absolute zero in a valid solution.
      lowest = std::min(lowest, elevationHead(id) - atmosphere);
    } else if (!(node.JointSupply_kgs == node.JointDischarge_kgs)) {
      return;  // a supply forces a flow in
    }
  }
  double pumps_bar = 0;
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const TNodeLink& link = NodeLinks[i];
    const TPipe& pipe = GetPipe(link.PipeId);
    if (pipe.FluidZoneIndex != zone) return;
    if (pipe.IsFlowControlInCalc()) {
      const TFlowControl& valve = pipe.FlowControl;
      if (valve.ControlType == TControlType::PRV)
        holdAt(link.ToNodeId, valve.RegulatedPressure_Bar_g + elevationHead(link.ToNodeId));
      else if (valve.ControlType == TControlType::BPV)
        holdAt(link.FromNodeId, valve.RegulatedPressure_Bar_g + elevationHead(link.FromNodeId));
      else
        return;  // a set flow
    }
    if (pipe.IsPumpInCalc()) {
      if (pipe.Pump->PumpType == TPumpType::PumpFixedFlow) return;
      pumps_bar += LargestPumpHead_bar(*pipe.Pump, density);
    }
    if (pipe.IsComponentPressureInCalc() &&
        pipe.ComponentPressure->PressureType == TPressureType::ComponentPressureOrifice &&
        pipe.ComponentPressure->Orifice.AutoSize) {
      return;
    }
  }
  if (!(highest >= lowest)) return;
  const double reach_bar = highest - lowest + pumps_bar;
  if (!std::isfinite(reach_bar)) return;

  const TUnit unit = ConfigOptions.UnitOfPressureLoss;
  const auto lossText = [&](double loss_bar) {
    return ConvertAndFormatPressure(unt_Bar_G, unit, loss_bar, atmosphere, density) + " " + GetUnitDisplayName(unit);
  };
  const std::vector<TNodeLink> links = OpenLinksWithout();
  const auto isReference = [&](std::int32_t id) { return reference[static_cast<std::size_t>(id)]; };
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const TNodeLink& link = NodeLinks[i];
    const TPipe& pipe = GetPipe(link.PipeId);
    // The solve's own proof has named this one already, with its bounds.
    if (link.PipeId == FixedLossNotMetPipeId) continue;
    if (!pipe.IsComponentPressureInCalc() ||
        pipe.ComponentPressure->PressureType != TPressureType::ComponentPressureFixed) {
      continue;
    }
    TComponentPressure component;
    component.CopyComponentPressure(*pipe.ComponentPressure);
    const double loss_bar = component.calcLoss_Bar(1, density, pipe.InnerDiameter_m);
    if (!(loss_bar > reach_bar)) continue;
    // A pipe that alone joins a part without a reference to the rest carries
    // no flow, and no equation holds its loss: its ends are at one pressure
    // and it is solved.
    if (!IsPipeHeldBetweenReferences(links, link.PipeId, isReference)) continue;
    Log.Add(" ");
    Log.Add("Pipe " + std::to_string(link.PipeId) + ", " + pipe.Name + ", has a component, " + component.Name +
            ", with a fixed loss of " + lossText(loss_bar) +
            ", more than the pressure references and pumps of the system can drive through it (" + lossText(reach_bar) +
            " at most).");
    Log.Add(
        "A fixed loss is taken at any flow through the pipe, so no flow either way can balance it. Please check the "
        "component's fixed loss, or take the component out of the calculation.");
  }
}

}  // namespace corvane
