// The network's review of its own solution after a solve: nodes that are not
// connected or cannot pass flow, a network without supply, discharge or
// reference pressure, low pressures, high velocities, pumps that cavitate or
// run off their curve or preferred region, components off their curve,
// orifices that could not be sized, control valves outside their allowed
// loss, missing entry and exit losses, misplaced contraction and expansion
// fittings, the gas zones' pressure drop, and nodes left without a pressure.

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "network/network.h"

namespace corvane {
namespace {

// A tenth of a millimetre, which leaves room for rounded table values of diameter and wall.
constexpr double kDiameterMatchTolerance_m = 0.0001;
// The roughest pipe the friction chart (and the Colebrook-White equation
// fitted to it) covers, as roughness over bore.
constexpr double kLargestChartedRelativeRoughness = 0.05;

std::string NodeLabel(int id, const TNode& node) { return "Node " + std::to_string(id) + ", " + node.Name; }

// Writes the heading only. The caller has to add its own text, and to count the warning or clear
// Solved where the problem calls for it.
void LogProblem(ILogSink& Log) {
  Log.Add(" ");
  Log.Add(">>> PROBLEM:");
}

// CheckResults dereferences pipe.ComponentPressure only after this has returned true, so the count
// test must stay part of it.
bool HasComponentInUse(const TPipe& pipe) { return pipe.ComponentPressureCount > 0 && pipe.ComponentPressureUseInCalc; }

}  // namespace

// Decides whether CheckResults may comment on relative roughness: the comment speaks of an
// extrapolated friction factor, which means nothing where the chosen flow equation does not use
// the roughness.
bool TNetwork::FrictionDependsOnRoughness() const {
  if (!IsMethodOfSolutionCompressibleEngine()) return true;
  switch (ConfigOptions.MethodOfCalculationCompressible) {
    case TMethodOfCalculationCompressible::CompleteIsothermalFlowEquation:
    case TMethodOfCalculationCompressible::GeneralIsothermalFlowEquation:
    case TMethodOfCalculationCompressible::AGAIsothermalFlowEquation:
      return true;
    // A newly added equation lands here. If it takes its friction from the roughness it must be
    // listed above, or the roughness comment silently disappears for it.
    default:
      return false;
  }
}

// Remembers the first zone met at each node and stops at the first pipe that brings another. With
// pipe 1 of zone 1 from node 4 to 5 and pipe 2 of zone 2 from node 5 to 6, node 5 already holds
// zone 1 when zone 2 arrives, so the answer is true.
bool TNetwork::AnyNodeJoinsFluidZones() const {
  std::unordered_map<int, std::int32_t> zoneAt;
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const TNodeLink& link = NodeLinks[i];
    const std::int32_t zone = GetPipe(link.PipeId).FluidZoneIndex;
    for (const int node : {link.FromNodeId, link.ToNodeId}) {
      // emplace leaves an existing entry alone, so the comparison is with the zone of the first
      // pipe at the node.
      const auto [at, added] = zoneAt.emplace(node, zone);
      if (!added && at->second != zone) return true;
    }
  }
  return false;
}

// Checks that outer diameter equals bore plus two walls. An outer diameter of 0.1143 m with a wall
// of 0.00602 m and a bore of 0.1020 m leaves 0.00026 m over, which is beyond the tolerance, so the
// result is false.
bool TNetwork::CheckDiameterDataMatchOk() const {
  bool ok = true;
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const TPipe& pipe = GetPipe(NodeLinks[i].PipeId);
    const double difference = pipe.OuterDiameter_m - (2 * pipe.WallThickness_m + pipe.InnerDiameter_m);
    // Written as a negated comparison so that a NaN in any of the three values fails as well; a
    // plain "greater than" would let it pass.
    if (!(std::fabs(difference) <= kDiameterMatchTolerance_m)) ok = false;
  }
  return ok;
}

// Solved is read and written: the checks can turn it from true to false but not back. warningCount
// is added to, not reset, and so is the member CommentCount, so the closing lines also reflect
// what was counted before the call. The order matters: the checks of solved values may clear
// Solved, and the advice for an unsolved network and the closing lines then follow the new state.
void TNetwork::CheckResults(ILogSink& Log, bool& Solved, std::int32_t& warningCount) {
  const TConfigOptions& options = ConfigOptions;
  const double atmosphere = options.Atmosphere_bar_a;
  // Kept because the pump and orifice checks below may clear Solved although the solve did find
  // pressures; the search for nodes without a pressure needs to know how the solve itself ended.
  const bool solvedOnEntry = Solved;

  LogAddBreakLine(Log);
  Log.Add("Checking Network...");

  // An end pressure whose pipes carry flow out of it in the solution found
  // (a pipe the solve turned round to show its flow positive may leave it)
  // supplies the network: flow enters it from outside. A flow within the
  // solve's flow balance is none.
  std::vector<double> netFlowOut_kgs;
  if (Solved) {
    // Indexed by node id, with slot 0 unused. For an unsolved network the vector stays empty, and
    // suppliesFlow then answers false for every node.
    netFlowOut_kgs.assign(static_cast<std::size_t>(kMaxNodeIds) + 1, 0.0);
    for (int i = 1; i <= NodeLinksCount; ++i) {
      const TNodeLink& link = NodeLinks[i];
      const TPipe& pipe = GetPipe(link.PipeId);
      // Mass and not volume is summed, since pipes of zones with different densities may meet at a
      // node and only their mass flows balance.
      const double flow_kgs = pipe.FlowUncompressed_m3s * ZoneFluid(pipe.FluidZoneIndex).density_kgs_m3;
      // One NaN or infinity would spoil the sums of both end nodes, so such a pipe is left out.
      if (!std::isfinite(flow_kgs)) continue;
      if (link.FromNodeId >= 1 && link.FromNodeId <= kMaxNodeIds)
        netFlowOut_kgs[static_cast<std::size_t>(link.FromNodeId)] += flow_kgs;
      // What enters is taken off what leaves: a node with 3 kg/s going out and 1 kg/s coming in
      // ends at 2 and counts as supplying.
      if (link.ToNodeId >= 1 && link.ToNodeId <= kMaxNodeIds)
        netFlowOut_kgs[static_cast<std::size_t>(link.ToNodeId)] -= flow_kgs;
    }
  }
  const auto suppliesFlow = [&](int id) {
    // The range tests must come before the lookup, as they also cover the empty vector of an
    // unsolved network.
    return id >= 1 && static_cast<std::size_t>(id) < netFlowOut_kgs.size() &&
           netFlowOut_kgs[static_cast<std::size_t>(id)] > MatrixEquations.MinFlowTermsAccuracy_kgs;
  };

  // Nodes: connection, supply and discharge, demands that cancel.
  int supplyPoints = 0;
  int dischargePoints = 0;
  int tanks = 0;
  int endPressures = 0;
  // The walk starts from 0 and ends at the first id that is not positive; the same pattern is used
  // for each pass over the nodes.
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    try {
      const TNode& node = GetNode(id);
      const int in = GetNumberOfInFlowPipes(id);
      const int out = GetNumberOfOutFlowPipes(id);
      const int closedIn = GetNumberOfInFlowPipesClosed(id);
      const int closedOut = GetNumberOfOutFlowPipesClosed(id);
      const bool joint = node.NodeType == TNodeType::Joint;
      const bool tank = node.NodeType == TNodeType::Tank;
      const bool endPressure = node.NodeType == TNodeType::EndPressure;

      // Closed pipes count as a connection here, so a node whose pipes are all closed is not
      // reported as unconnected.
      if (in == 0 && out == 0 && closedIn == 0 && closedOut == 0) {
        CountWarnings(warningCount, Log);
        Log.Add(NodeLabel(id, node) + " is not connected to any other node in the network.");
      }
      const bool endPressureSupplies = endPressure && suppliesFlow(id);
      // A tank counts as supply as soon as an open pipe leaves it, while an end pressure needs a
      // real net outflow in the solution. A node can count on both sides: a tank with one pipe in
      // and one out adds to supply and discharge alike.
      if ((tank && out > 0) || (joint && node.JointSupply_m3s > 0) || endPressureSupplies) ++supplyPoints;
      if ((tank && in > 0) || (joint && node.JointDischarge_m3s > 0) || (endPressure && in > 0)) ++dischargePoints;
      if (tank) ++tanks;
      if (endPressure) ++endPressures;

      // Tanks are left out because they can feed their pipes themselves, and so is an end pressure
      // found to supply flow. Without a solution no end pressure is known to supply, so one with
      // only outgoing pipes is reported.
      if (in == 0 && out > 0 && ((joint && node.JointSupply_m3s <= 0) || (endPressure && !endPressureSupplies))) {
        CountWarnings(warningCount, Log);
        Log.Add(NodeLabel(id, node) + " has no flow entering the node.");
        if (closedIn > 0) Log.Add("All pipes entering the node are closed.");
        Log.Add("Therefore all pipes leaving this node will have zero flow.");
      }
      // Only joints are tested: at a tank or an end pressure the flow can leave the network, so
      // having no outgoing pipe is normal there.
      if (in > 0 && out == 0 && joint && node.JointDischarge_m3s <= 0) {
        CountWarnings(warningCount, Log);
        Log.Add(NodeLabel(id, node) + " has no flow leaving the node.");
        if (closedOut > 0) Log.Add("All pipes leaving the node are closed.");
        Log.Add("Therefore all pipes coming in to this node will have zero flow.");
      }
      // The mass flows must be exactly equal, and the test against zero keeps ordinary joints
      // without any demand from being reported.
      if (joint && node.JointSupply_kgs == node.JointDischarge_kgs && node.JointSupply_kgs != 0) {
        CountWarnings(warningCount, Log);
        Log.Add(NodeLabel(id, node) + " has an additional demand in-flow (fluid added in to system) " +
                "and a demand out-flow (fluid taken off, out of the system), however these have been set to the same "
                "value. " +
                "This is the same as having no demand in-flow and no demand out-flow (they cancel out). " +
                "Please review the system design.");
        Log.Add("Note: Demand flows do not control the flow rate in a pipe like a flow control valve does.");
      }
    } catch (...) {
      // Records the node at which the check failed before the exception travels on. The pipe loops
      // pass 0 for the node and give the pipe id instead.
      NoteSolveErrorAt(id, 0);
      throw;
    }
  }

  // The network as a whole.
  if (tanks == 0 && endPressures == 0) {
    // Tanks and end pressures are the nodes that hold a pressure of their own; without one the
    // others have nothing to be measured against.
    CountWarnings(warningCount, Log);
    Log.Add("The network has neither a Tank or an End Pressure node.");
    Log.Add("There may not be enough information to solve the network flows and pressures.");
  }
  if (supplyPoints == 0) {
    CountWarnings(warningCount, Log);
    Log.Add("The network has no supply points where fluid flows in.");
    Log.Add("The network must have at least one supply tank or joint with a demand in flow that is greater than zero.");
  }
  // A closed loop is legitimate but is still counted as a warning, so such a network does not end
  // with "No issues to report."
  if (dischargePoints == 0) {
    CountWarnings(warningCount, Log);
    Log.Add("The network has no discharge points where fluid exits the system.");
    Log.Add("The network does not have a discharge tank or joint with a demand out flow, or an end pressure demand.");
    Log.Add("This suggests the network is a re-circulating system.");
    Log.Add("If so, then please ignore this warning.");
    Log.Add("If not, then please recheck your system and add a discharge point.");
  }

  // The checks in this block read pressures, velocities and flows, which mean something only after
  // a successful solve.
  if (Solved) {
    // Pressures below the atmosphere where the fluid meets it.
    for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
      try {
        const TNode& node = GetNode(id);
        // Joints without a discharge are skipped, as the fluid inside a closed pipe may well be
        // below atmospheric pressure.
        const bool meetsAtmosphere = node.NodeType == TNodeType::Tank || node.NodeType == TNodeType::EndPressure ||
                                     (node.NodeType == TNodeType::Joint && node.JointDischarge_m3s > 0);
        if (!meetsAtmosphere) continue;
        const double density = ZoneFluid(GetNodeFluidZoneIndex(id)).density_kgs_m3;
        // Compared as absolute pressure: -0.2 bar g with an atmosphere of 1.01325 bar a is 0.81325
        // bar a and gives the warning.
        const double absolute_bar_a =
            ConvertAnyPressureUnit(unt_Bar_G, unt_Bar_A, node.Pressure_Bar_g, atmosphere, density);
        if (absolute_bar_a < atmosphere) {
          CountWarnings(warningCount, Log);
          Log.Add(
              NodeLabel(id, node) + ", Pressure at node is less than the " +
              "specified atmospheric pressure for this system (" +
              ConvertGaugeAbsolutePressureUnitToStr(unt_Bar_A, options.UnitOfAtmosphere, 6, atmosphere, atmosphere) +
              " " + GetUnitDisplayName(options.UnitOfAtmosphere) + ")");
        }
      } catch (...) {
        NoteSolveErrorAt(id, 0);
        throw;
      }
    }

    // Open pipes.
    const bool frictionFromRoughness = FrictionDependsOnRoughness();
    const TUnit velocityUnit = options.UnitOfVelocity;
    const TUnit elevationUnit = options.UnitOfElevation;
    // NPSH is a head, so it is shown in the head unit that goes with the chosen pressure loss
    // unit, not in that unit itself.
    const TUnit npshUnit = associatedFluidHeadUnitUnit(options.UnitOfPressureLoss);
    for (int i = 1; i <= NodeLinksCount; ++i) {
      try {
        const TNodeLink link = NodeLinks[i];
        TPipe& pipe = GetPipe(link.PipeId);
        const std::string pipeId = std::to_string(link.PipeId);
        const TFluid& fluid = ZoneFluid(pipe.FluidZoneIndex);
        const double density = fluid.density_kgs_m3;
        const double flow_m3s = pipe.FlowUncompressed_m3s;
        const TNode& fromNode = GetNode(link.FromNodeId);
        const TNode& toNode = GetNode(link.ToNodeId);

        if (!fluid.FluidIsGas && pipe.Velocity_ms > getHighLiquidVelocity_ms()) {
          CountWarnings(warningCount, Log);
          Log.Add(pipe.Name + ", Liquid Flow Velocity is high (" +
                  ConvertAndFormatUnit(unt_m_Sec, velocityUnit, pipe.Velocity_ms) + GetUnitDisplayName(velocityUnit) +
                  ")");
        }
        // Gas expands as its pressure falls along the pipe, so the exit is where it is normally
        // fastest; a liquid is judged by its single velocity above.
        if (fluid.FluidIsGas && pipe.ExitVelocity_ms > getHighGasVelocity_ms()) {
          CountWarnings(warningCount, Log);
          Log.Add(pipe.Name + ", Gas Exit Flow Velocity is high (" +
                  ConvertAndFormatUnit(unt_m_Sec, velocityUnit, pipe.ExitVelocity_ms) +
                  GetUnitDisplayName(velocityUnit) + ")");
        }

        if (pipe.PumpCount > 0 && pipe.PumpUseInCalc) {
          const TPump& pump = *pipe.Pump;
          const std::string prefix = pipe.Name + "," + pump.Name;
          const double npsha_m = GetPumpNPSHa_mFluid(link.PipeId);
          // The required head is read from the pipe, the available one is worked out by the call
          // above. Both are metres of the pumped fluid, so they can be compared directly.
          const double npshr_m = pipe.PumpNPSHr_mHd_Fluid;
          const auto npshText = [&](double head_m) {
            return ConvertAndFormatPressure(unt_m_hd_fluid, npshUnit, head_m, atmosphere, density);
          };
          const std::string npshUnitName = GetUnitDisplayName(npshUnit);
          // The preferred region, the NPSHr margin and the curve range are checked for fixed speed
          // pumps only. The tests for a negative NPSHa and for the pump's elevation come after
          // this block and apply to the other types too.
          if (pump.PumpType == TPumpType::PumpFixedSpeed) {
            const double bep_m3s = pump.GetFlowAtBEP_m3s(density);
            // The region is given in percent of the best efficiency flow: 70 to 120 % of 0.05 m3/s
            // is 0.035 to 0.06 m3/s, so a flow of 0.03 m3/s is reported. With both percentages at
            // zero no region is set and nothing is reported.
            const double from_m3s = pump.PreferredOpRegionFromPercent * bep_m3s / 100;
            const double to_m3s = pump.PreferredOpRegionToPercent * bep_m3s / 100;
            if ((flow_m3s < from_m3s || flow_m3s > to_m3s) &&
                (pump.PreferredOpRegionFromPercent > 0 || pump.PreferredOpRegionToPercent > 0)) {
              CountWarnings(warningCount, Log);
              Log.Add(prefix + " => " + "Flow rate is Outside Preferred Operating Region for this pump.");
            }

            if (npshr_m > npsha_m) {
              CountWarnings(warningCount, Log);
              Log.Add(prefix + " => NPSHa is not sufficient");
              Log.Add("NPSHr=" + npshText(npshr_m) + "  " + npshUnitName + ", " + "NPSHa=" + npshText(npsha_m) + "  " +
                      npshUnitName + " (Too Low - Cavitation may occur at the pump)");
            } else {
              const double tolerance = getNPSHPercentWarningTolerance();
              // Reached only when NPSHa is at least NPSHr. With a tolerance of 10 % and an NPSHr
              // of 3 m, a liquid pump is reported below 3.3 m. Gases are exempt from this margin,
              // but not from the comparison before it.
              if (!fluid.FluidIsGas && npsha_m < (1 + tolerance / 100) * npshr_m) {
                CountWarnings(warningCount, Log);
                Log.Add(prefix + " => NPSHa is greater than NPSHr (i.e. Ok) but by less than " +
                        FormatValue(0, tolerance) + "% (i.e. low tolerance)");
                Log.Add("NPSHa=" + npshText(npsha_m) + " " + npshUnitName + "  NPSHr=" + npshText(npshr_m) + " " +
                        npshUnitName);
              }
            }

            // Pump points are numbered from 1, so the curve runs from Points[1] to Points[points].
            const int points = pump.PumpPoints.PointsCount;
            if (points < 3) {
              CountWarnings(warningCount, Log);
              Log.Add(prefix + " => Pump curve is not fully specified.");
              Log.Add("A pump head of zero has been assumed when solving the network.");
            }
            // Without points there is no curve to be outside of.
            if (points > 0 &&
                (flow_m3s < pump.PumpPoints.Points[1].Flow_m3s || flow_m3s > pump.PumpPoints.Points[points].Flow_m3s)) {
              CountWarnings(warningCount, Log);
              Log.Add(prefix + " => Flow is outside of the specified Pump curve points.");
              // Separates a curve that still gives some head at this flow, which is then shown
              // from the solved pipe, from one that has run out and adds nothing.
              if (pump.calcPumpHead_mHd_Fluid(flow_m3s, density) != 0) {
                const TUnit headUnit = options.UnitOfPressureLoss;
                const TUnit flowUnit = options.UnitOfFlow;
                Log.Add("The pump head extrapolated to " +
                        ConvertAndFormatPressure(unt_m_hd_fluid, headUnit, pipe.Pump_mHd_Fluid, atmosphere, density) +
                        " " + GetUnitDisplayName(headUnit) + " for this flow " +
                        ConvertAndFormatUnit(unt_m3_sec, flowUnit, flow_m3s) + " " + GetUnitDisplayName(flowUnit) +
                        ".");
                Log.Add("This extrapolation may not be correct.");
                Log.Add("Additional points should be added to pump curve and the network re-solved.");
              } else {
                Log.Add(
                    "The pump head extrapolated to zero, i.e. the pump is not contributing to the flow in the system");
              }
            }
          }

          if (npsha_m < 0) {
            LogProblem(Log);
            // Counted directly because LogProblem has already written the heading for this entry.
            ++warningCount;
            Log.Add(prefix + " => NPSHa = " + npshText(npsha_m) + " - NPSHa cannot be negative");
            // A negative NPSHa is physically impossible for a running pump, so the solution is
            // rejected and not merely warned about. This applies to each pump type.
            Solved = false;
          }

          // The pipe may rise or fall from start to end, so the two elevations are sorted first: a
          // pipe from 10 m down to 2 m accepts a pump anywhere from 2 to 10 m.
          const double low_m = std::fmin(fromNode.Elevation_m, toNode.Elevation_m);
          const double high_m = std::fmax(fromNode.Elevation_m, toNode.Elevation_m);
          if (pipe.PumpElevation_m < low_m || pipe.PumpElevation_m > high_m) {
            const std::string unitName = GetUnitDisplayName(elevationUnit);
            const auto elevation = [&](double elevation_m) {
              return ConvertAndFormatUnit(unt_m, elevationUnit, elevation_m) + unitName;
            };
            CountWarnings(warningCount, Log);
            Log.Add(prefix + " => The pump elevation " + elevation(pipe.PumpElevation_m) +
                    " is not between the start and end elevation of the pipe (" + elevation(fromNode.Elevation_m) +
                    " to " + elevation(toNode.Elevation_m) + ")");
          }
        }

        const bool componentInUse = HasComponentInUse(pipe);
        if (componentInUse) {
          const TComponentPressure& component = *pipe.ComponentPressure;
          const TComponentPressureCurvePoints& curve = component.CurvePoints;
          // Unlike pump points, these points are numbered from 0, so the last one is at
          // PointsCount - 1. An empty curve is skipped, since it has no range to be outside of.
          if (component.PressureType == TPressureType::ComponentPressureCurve && curve.PointsCount > 0 &&
              (flow_m3s < curve.Points[0].Flow_m3s || flow_m3s > curve.Points[curve.PointsCount - 1].Flow_m3s)) {
            CountWarnings(warningCount, Log);
            Log.Add(pipe.Name + "," + component.Name +
                    " => Flow is outside of the specified Component Pressure Loss curve points.");
            Log.Add("The Component Pressure Loss extrapolation for this flow may not be correct.");
            Log.Add(
                "Additional points should be added to the Component Pressure Loss curve and the network re-solved.");
          }
          if (component.PressureType == TPressureType::ComponentPressureOrifice) {
            const TOrifice& orifice = component.Orifice;
            bool valid = true;
            std::string message;
            orifice.CheckOrificeDiametersValidAfterSolution(valid, message);
            if (!valid) {
              LogProblem(Log);
              Log.Add("Pipe " + pipeId + ": " + message);
              // The orifice is invalid either way; these extra lines are for one whose diameter
              // was to be found from the flow.
              if (orifice.AutoSize) {
                Log.Add("  Auto size of the orifice diameter for the given flow rate is not possible.");
                // Only for this type does the plate's thickness set a smallest diameter, so only
                // here is that limit worth showing.
                if (orifice.OrificeType == TOrificeType::OrificeThickEdged) {
                  const TUnit diameterUnit = options.UnitOfDiameter;
                  const std::string unitName = GetUnitDisplayName(diameterUnit);
                  Log.Add("  For the current orifice thickness = " +
                          ConvertAndFormatUnit(unt_m, diameterUnit, orifice.Thickness_m) + " " + unitName + " " +
                          "the smallest allowed orifice diameter = " +
                          ConvertAndFormatUnit(unt_m, diameterUnit, orifice.GetThickEdgedMinDiam()) + " " + unitName);
                }
              }
              Log.Add("  Cannot find an orifice diameter that gives the specified flow rate of " +
                      orifice.getAutoFlowStringWithUnits(fluid, atmosphere, options.GasFlowTemperaturePressureModel));
              // Without a usable orifice diameter the specified flow cannot be met, so the result
              // no longer counts as solved.
              Solved = false;
            }
          }
        }

        if (pipe.FlowControlCount > 0 && pipe.FlowControlUseInCalc && pipe.FlowControl.UseAllowedDpRange) {
          const TFlowControl& valve = pipe.FlowControl;
          const TUnit unit = options.UnitOfSurfacePressure;
          const std::string unitName = GetUnitDisplayName(unit);
          const auto pressure = [&](double pressure_bar_g) {
            return ConvertAndFormatPressure(unt_Bar_G, unit, pressure_bar_g, atmosphere, density) + " " + unitName;
          };
          const std::string head =
              "Pipe " + pipeId + ": " + "The dP loss across the control valve (" + pressure(pipe.FlowControlLoss_Bar);
          // A loss equal to either limit is accepted. With 0.2 to 1.5 bar allowed, 0.1 gives this
          // warning, 1.6 gives the next one and 1.5 gives none.
          if (valve.MinAllowedDp_Bar_g > pipe.FlowControlLoss_Bar) {
            CountWarnings(warningCount, Log);
            Log.Add(head + ") is less than the control's allowed minimum loss of " +
                    pressure(valve.MinAllowedDp_Bar_g) + ".");
          }
          if (pipe.FlowControlLoss_Bar > valve.MaxAllowedDp_Bar_g) {
            CountWarnings(warningCount, Log);
            Log.Add(head + ") is greater than the control's allowed maximum loss of " +
                    pressure(valve.MaxAllowedDp_Bar_g) + ".");
          }
        }

        // Exactly zero is tested: a small flow in the permitted direction is not reported as
        // prevented backflow.
        if (pipe.PreventBackflow && flow_m3s == 0) {
          CountWarnings(warningCount, Log);
          Log.Add("Backflow prevented on Pipe " + pipeId);
        }

        // The sum over the pipe's fittings, so it does not matter which fitting supplies the loss.
        // The limits below are the usual K values: 1 for a pipe discharging into a vessel and 0.5
        // for a sharp-edged entry from one.
        const double fittingsK = pipe.FittingSet.CalculateTotal_KValue();
        if ((toNode.NodeType == TNodeType::Tank || toNode.NodeType == TNodeType::EndPressure) && fittingsK < 1 &&
            !componentInUse) {
          // Remarks of this kind go into CommentCount and not warningCount: they do not affect
          // Solved, yet they still prevent the closing "No issues to report."
          CountComments(CommentCount, Log);
          Log.Add("Pipe " + pipeId + ": " + "Flow discharges but pipe appears to have no fitting with a " +
                  "K factor to represent additional exit loss condition.");
        }
        if (fromNode.NodeType == TNodeType::Tank && fittingsK < 0.5) {
          CountComments(CommentCount, Log);
          Log.Add("Pipe " + pipeId + ": " + "Flow comes in from a tank but pipe appears to have no fitting with a " +
                  "K factor to represent additional entry loss condition.");
        }
        // Roughness over bore, both in metres: 0.003 m in a 0.05 m bore is 0.06 and is reported,
        // while 0.0005 m gives 0.01 and is not.
        const double relativeRoughness = pipe.InnerRoughness_m / pipe.InnerDiameter_m;
        if (frictionFromRoughness && relativeRoughness > kLargestChartedRelativeRoughness) {
          CountComments(CommentCount, Log);
          Log.Add("Pipe " + pipeId + ": " + "Relative roughness (" + FormatValue(4, relativeRoughness) +
                  ") is beyond the friction chart (above " + FormatValue(2, kLargestChartedRelativeRoughness) +
                  "): the friction factor is extrapolated.");
        }
      } catch (...) {
        NoteSolveErrorAt(0, NodeLinks[i].PipeId);
        throw;
      }
    }

    // Contraction and expansion fittings on the wrong pipe: a warning per
    // pipe, then one note for the kind.
    const auto checkFittings = [&](void (TNetwork::*check)(int, bool&, std::string&) const, const char* note) {
      // The check is passed as a member function pointer so that contractions and expansions share
      // one loop. The flag holds the long note back until all pipes are done, so it appears once
      // however many of them failed.
      bool anyFailed = false;
      for (int i = 1; i <= NodeLinksCount; ++i) {
        bool ok = true;
        std::string message;
        (this->*check)(i, ok, message);
        if (!ok) {
          CountWarnings(warningCount, Log);
          Log.Add(message);
          anyFailed = true;
        }
      }
      if (anyFailed) {
        Log.Add(" ");
        Log.Add("Note: ***");
        Log.Add(note);
      }
    };
    checkFittings(&TNetwork::CheckPipeFittingsContractionsOk,
                  "Contraction Fittings should be placed on the first pipe before the contraction, since the helper "
                  "calculates the contraction's associated K value based on the velocity in the first pipe (the "
                  "larger pipe) and the results obtained can be significantly different if this value is used with "
                  "velocity in the smaller pipe.");
    checkFittings(&TNetwork::CheckPipeFittingsExpansionsOk,
                  "Expansion Fittings should be placed on the first pipe before the expansion, since the helper "
                  "calculates the expansion's associated K value based on the velocity in the first pipe (the "
                  "smaller pipe) and the results obtained can be significantly different if this value is used with "
                  "velocity in the larger pipe.");

    if (!IsMethodOfSolutionCompressibleEngine()) {
      // Only there to receive the answer of the call: it is not read afterwards, so this check
      // cannot clear Solved. What it finds reaches the user through the log.
      bool networkOk = true;
      CheckGasPressureDropWithinFluidZone(networkOk, Log);
    }
  }

  // A separate test and not an else: a pump or orifice check above may have cleared Solved, and
  // the advice is wanted then as well.
  if (!Solved) {
    int coefficientComponents = 0;
    for (int i = 1; i <= NodeLinksCount; ++i) {
      try {
        const TPipe& pipe = GetPipe(NodeLinks[i].PipeId);
        // Must come before the type is read, as pipes without a component in use are not to be
        // dereferenced.
        if (!HasComponentInUse(pipe)) continue;
        const TPressureType type = pipe.ComponentPressure->PressureType;
        if (type == TPressureType::ComponentPressureCv || type == TPressureType::ComponentPressureKv) {
          ++coefficientComponents;
        }
      } catch (...) {
        NoteSolveErrorAt(0, NodeLinks[i].PipeId);
        throw;
      }
    }
    if (coefficientComponents > 0) {
      Log.Add(std::to_string(coefficientComponents) + " pipes include a component specified with a Cv or Kv value.");
      Log.Add("It is possible that the Cv/Kv values define a flow to pressure loss condition that cannot be achieved.");
      Log.Add(
          "For example the Cv/Kv value may mean a pressure loss of Y bar occurs for the calculated flow condition, "
          "however there may be less than a Y bar pressure loss across the whole system, which would mean the "
          "system is invalid");
      Log.Add(
          "Check the data sheets of all Cv/Kv values and perhaps trying solving the system without these "
          "components presents to try and troubleshoot potential issues.");
    }
    // The advice concerns pipes drawn against the flow where zones join: it
    // is given only where pipes of two zones meet at a node.
    if (FluidZonesCount > 1 && AnyNodeJoinsFluidZones()) {
      Log.Add(" ");
      Log.Add("System contains multiple fluid zones and solution did not converge.");
      Log.Add(" ");
      Log.Add(
          "If pipes entering or leaving a node have different fluid zones then the user must ensure that these are "
          "drawn in the direction that the flow will occur.");
      Log.Add(" ");
      Log.Add(
          "If a pipe is drawn in the wrong direction where mutiple fluid zones join together then when a negative "
          "flow occurs during the calculation iterations, it produces a system that cannot be balanced, since the "
          "pipe's current fluid zone becomes invalid for the 'reversed pipe' (all pipes leaving a common node must "
          "have the same fluid zone and reversing the pipe direction would violate this rule).");
      Log.Add(" ");
      Log.Add("The software does not automatically change the fluid zone associated with a pipe.");
      Log.Add(
          "If the above situtaion has occured you may need to review your system to identify any pipes where the "
          "direction of flow may be different to the drawn pipe direction, perhaps reversing the pipe and updating "
          "its fluid zone before trying to re-solve.");
    }
  }

  // Nodes the solve left without a pressure: joints, and nodes no open pipe
  // joins. A tank or end pressure joined by open pipes holds its own
  // pressure whatever the solve came to: it is no joint that needs a
  // pressure reference. A system refused for an isolated section was given
  // no pressure at all, and one that a solve left unsolved may have been
  // given none: of its joints with open pipes only those that no pressure
  // reference reaches need one (the others wait on what stopped the solve,
  // which its log names).
  const auto withoutReference = [&](int id) {
    // The binary search relies on the list being sorted in ascending order; in an unsorted list
    // joints would be missed without any error.
    return std::binary_search(JointsWithoutPressureReference.begin(), JointsWithoutPressureReference.end(), id);
  };
  // True when the solve named joints without a reference, or when it failed but did work out how
  // far the references reach. In the second case the list may be empty, and then no node with open
  // pipes is reported.
  const bool onlyWithoutReference =
      !JointsWithoutPressureReference.empty() || (!solvedOnEntry && PressureReferenceReachKnown);
  // The counting pass and the listing pass both use this test, so the number in the heading agrees
  // with the lines below it.
  const auto listed = [&](int id) {
    const TNode& node = GetNode(id);
    const bool openPipes = GetNumberOfInFlowPipes(id) > 0 || GetNumberOfOutFlowPipes(id) > 0;
    // With 4 and 9 in the list, joint 4 is reported, while joint 7 is not even if it has no
    // pressure. Nodes without open pipes skip this line and are judged by their own pressure flag.
    if (openPipes && onlyWithoutReference) return withoutReference(id);
    if (node.IsPressureSet) return false;
    // A node without open pipes is listed whatever its type; with open pipes only a joint is.
    return node.NodeType == TNodeType::Joint || !openPipes;
  };
  // Counted in a pass of its own, since the heading and the fate of Solved depend on whether all
  // the nodes found are isolated.
  int unset = 0;
  int isolated = 0;
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    try {
      if (!listed(id)) continue;
      ++unset;
      if (GetNumberOfInFlowPipes(id) == 0 && GetNumberOfOutFlowPipes(id) == 0) ++isolated;
    } catch (...) {
      NoteSolveErrorAt(id, 0);
      throw;
    }
  }
  if (unset > 0) {
    // Isolated nodes alone are harmless to the rest of the network: three found and three isolated
    // gives a warning and keeps Solved. If just one of the three has open pipes, the solution is
    // rejected.
    if (isolated == unset) {
      CountWarnings(warningCount, Log);
      Log.Add("Pressure was not calculated at " + std::to_string(isolated) + " 'Isolated' nodes:");
    } else {
      Log.Add(">>> PROBLEM:");
      Log.Add("Pressure was not calculated at " + std::to_string(unset) + " 'Joint' nodes:");
      Solved = false;
    }
    for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
      if (!listed(id)) continue;
      // Taken as a changeable reference because isolated nodes are written to below.
      TNode& node = GetNode(id);
      if (GetNumberOfInFlowPipes(id) > 0 || GetNumberOfOutFlowPipes(id) > 0) {
        Log.Add("Node Id " + std::to_string(id) + ", " + node.Name + " ***");
      } else {
        Log.Add("Node Id " + std::to_string(id) + ", " + node.Name + ", " + "Isolated - Pressure at node set to zero.");
        // Gives an isolated node a defined value of 0 bar g for display. The listing test looks at
        // IsPressureSet and not at the pressure, so this write does not change which nodes are
        // listed.
        node.Pressure_Bar_g = 0;
      }
    }
    // At least one node found has open pipes, so advice on a missing pressure reference applies;
    // isolated nodes alone do not need it.
    if (isolated < unset) {
      Log.Add("An additional Pressure Reference within this part of the system is required.");
      Log.Add(
          "Fixed Flow Pumps and Flow Controls are modelled as demand flows that depend on other points in the "
          "system to be used as reference pressures.");
      Log.Add(
          "Suggestion: If you are using a fixed flow pump then try changing this to instead use a pump with a fixed "
          "head increase (rather than a set flow).");
    }
  }

  // Closing lines.
  if (warningCount > 0 && !Solved) {
    // For an unsolved network with warnings this block comes first and the separator further down
    // follows, so the two conditions are meant to overlap.
    LogAddBreakLine(Log);
    Log.Add("Please check the warnings and review your system.");
    Log.Add(" ");
  }
  // Needs all three: a solved network with nothing but comments takes the next branch, which only
  // closes the section and claims nothing about the result.
  if (warningCount == 0 && CommentCount == 0 && Solved) {
    Log.Add("No issues to report.");
    LogAddBreakLine(Log);
    Log.Add(" ");
  } else if (warningCount > 0 || CommentCount > 0) {
    Log.Add(" ");
    LogAddBreakLine(Log);
    Log.Add(" ");
  }
  // An unsolved network without warnings matches neither the request to review them nor the "No
  // issues" line, so it gets a closing of its own.
  if (warningCount == 0 && !Solved) {
    Log.Add("Check completed. Nothing further to report.");
    LogAddBreakLine(Log);
    Log.Add(" ");
  }
}

}  // namespace corvane
