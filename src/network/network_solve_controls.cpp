// What the fixed controls must do once the equations are solved and their
// pipes are back: the pressure loss across each control valve and the head
// of each fixed-flow pump. A control that would have to do the impossible (a
// valve adding pressure, a pump with negative head, a PRV set above or a BPV
// below the upstream pressure) is explained in the solve's log and the
// solution is rejected. Also the warning thresholds of each method.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engineering/liquid_flow.h"
#include "engineering/numeric.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "network/network.h"

namespace corvane {
namespace {

constexpr const char* kProblem = ">>> PROBLEM:";
// Completes a sentence that the caller starts with "(Node: " and the node's name, which is why it
// opens with a closing bracket.
constexpr const char* kPressureNotCalculatedTail =
    ") has not been calculated. Additional reference pressures are required within the network.";
constexpr const char* kHighFlowForDiameter = "The flow rate is high in comparison to the current diameter of the pipe.";
constexpr const char* kTankLevelReason = "Reason: The liquid level in the tank feeding the pipe is not suffcient.";
constexpr const char* kBelowAbsoluteZeroNote = " (this is below absolute zero pressure and is not possible)";
constexpr const char* kNoAutomaticRecalculation = "Corvane does not automatically recalculate for this scenario.";

// Heading used for a problem pipe in both the valve pass and the pump pass, for example "Pipe 12,
// Main".
std::string PipeTitle(int pipeId, const TPipe& pipe) { return "Pipe " + std::to_string(pipeId) + ", " + pipe.Name; }

}  // namespace

// Picks the liquid velocity limit belonging to the configured method of solution. The compressible
// methods have no liquid limit and get 0. The switch has no default, so the return after it covers
// a setting that holds none of the listed values.
double TNetwork::getHighLiquidVelocity_ms() const {
  const TCalculationParameters& p = ConfigOptions.CalculationParameters;
  switch (ConfigOptions.MethodOfSolution) {
    case TMethodOfSolution::LinearTheoryOnly:
      return p[LinearTheoryHighLiquidVelocity_ms];
    case TMethodOfSolution::LinearTheoryThenNewton:
      return p[NewtonDarcyFromLinearHighLiquidVelocity_ms];
    case TMethodOfSolution::EstimateDischargeNewtonOnly:
      return p[NewtonDarcyFromDischargeEstHighLiquidVelocity_ms];
    case TMethodOfSolution::CompressibleNodeAdjust:
    case TMethodOfSolution::CompressibleFlowAdjust:
      return 0;
  }
  return 0;
}

// Unlike the liquid limit, this one has a parameter for each of the five listed methods, the
// compressible ones included.
double TNetwork::getHighGasVelocity_ms() const {
  const TCalculationParameters& p = ConfigOptions.CalculationParameters;
  switch (ConfigOptions.MethodOfSolution) {
    case TMethodOfSolution::LinearTheoryOnly:
      return p[LinearTheoryHighGasVelocity_ms];
    case TMethodOfSolution::LinearTheoryThenNewton:
      return p[NewtonDarcyFromLinearHighGasVelocity_ms];
    case TMethodOfSolution::EstimateDischargeNewtonOnly:
      return p[NewtonDarcyFromDischargeEstHighGasVelocity_ms];
    case TMethodOfSolution::CompressibleNodeAdjust:
      return p[CompressibleNodeAdjustHighGasVelocity_ms];
    case TMethodOfSolution::CompressibleFlowAdjust:
      return p[CompressibleFlowAdjustHighGasVelocity_ms];
  }
  return 0;
}

// The two compressible methods have no NPSH parameter here and get a tolerance of 0 percent.
double TNetwork::getNPSHPercentWarningTolerance() const {
  const TCalculationParameters& p = ConfigOptions.CalculationParameters;
  switch (ConfigOptions.MethodOfSolution) {
    case TMethodOfSolution::LinearTheoryOnly:
      return p[LinearTheoryNPSHPercentWarningTolerance];
    case TMethodOfSolution::LinearTheoryThenNewton:
      return p[NewtonDarcyFromLinearNPSHPercentWarningTolerance];
    case TMethodOfSolution::EstimateDischargeNewtonOnly:
      return p[NewtonDarcyFromDischargeEstNPSHPercentWarningTolerance];
    case TMethodOfSolution::CompressibleNodeAdjust:
    case TMethodOfSolution::CompressibleFlowAdjust:
      return 0;
  }
  return 0;
}

// Looks at the links now in the network, so a pipe whose link has been taken out does not count.
// Lists here are indexed from 1 to their count.
bool TNetwork::IsNegativeFlowInAnyPipeWithPump() const {
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const TPipe& pipe = GetPipe(NodeLinks[i].PipeId);
    // Written as not >= 0 rather than < 0 so that a flow that is not a number counts as negative
    // too. The same form is used in the other flow checks below.
    if (pipe.PumpCount > 0 && pipe.PumpUseInCalc && !(pipe.FlowUncompressed_m3s >= 0)) return true;
  }
  return false;
}

// The valve takes what is left of the start pressure after the elevation
// change and the pipe's own losses (friction, fittings, component, less a
// pump's head) down to the end pressure. A valve can only lose pressure.
void TNetwork::SetFlowControlPressureLosses(bool& solved, ILogSink& Log) {
  const TConfigOptions& options = ConfigOptions;
  const double atmosphere = options.Atmosphere_bar_a;
  // Absolute zero as a gauge pressure.
  const double absoluteZero_bar_g = ConvertPressureUnit(unt_Bar_A, unt_Bar_G, 0, atmosphere, 0);
  // Cleared for each run and raised again further down when the flow setting of an FCV or
  // auto-sized orifice cannot be met. A PRV or BPV problem leaves it false.
  FixedFlowRatePumpWarning = false;
  int problemCount = 0;
  bool pressureValveProblem = false;

  for (int i = 1; i <= NodeLinksCount; ++i) {
    try {
      // Declared inside the try, so the handler below cannot see it and reads the pipe id from
      // NodeLinks again.
      const TNodeLink link = NodeLinks[i];
      TPipe& pipe = GetPipe(link.PipeId);
      const TNode& start = GetNode(link.FromNodeId);
      const TNode& end = GetNode(link.ToNodeId);
      const TComponentPressure& component = std::as_const(pipe).ComponentPressure.Get();
      // An auto-sized orifice shares the flow control path with real valves. The flag changes the
      // wording of the messages, not the arithmetic.
      const bool orifice = component.PressureType == TPressureType::ComponentPressureOrifice &&
                           component.Orifice.AutoSize && pipe.ComponentPressureUseInCalcPreSolve;
      // Reset before the test that skips pipes without a control. Otherwise such a pipe could keep
      // a loss from an earlier solve, when it still had one.
      pipe.FlowControlLoss_Bar = 0;
      pipe.FlowControlLoss_mHd_Fluid = 0;
      if (!pipe.IsFlowControlInCalc()) continue;

      const TFluid& fluid = ZoneFluid(pipe.FluidZoneIndex);
      const double density = fluid.density_kgs_m3;
      // Net head used up by the pipe's own items. The pump counts against the losses, so 5 m of
      // losses with a 20 m pump gives -15 m, which leaves more pressure for the valve to take.
      const long double itemsHead_m = static_cast<long double>(pipe.PipeFrictionLoss_mHd_Fluid) +
                                      pipe.FittingsLoss_mHd_Fluid + pipe.ComponentPressureLoss_mHd_Fluid -
                                      pipe.Pump_mHd_Fluid;
      // This is a difference in head, not a pressure at a point, so the atmosphere is passed as 0.
      const double itemsLoss_bar =
          ConvertPressureUnit(unt_m_hd_fluid, unt_Bar_G, static_cast<double>(itemsHead_m), 0, density);
      // For example, a start of 5 bar, an elevation loss of 1 bar, item losses of 0.5 bar and an
      // end of 2 bar leave 1.5 bar for the valve. With an end of 4 bar the result is -0.5 bar,
      // which a valve cannot provide.
      const double loss_bar =
          static_cast<double>(static_cast<long double>(start.Pressure_Bar_g) -
                              pipe.PressureLossDueToElevationChange_Bar - itemsLoss_bar - end.Pressure_Bar_g);
      // Stored before the sign is tested, so a control that fails keeps its negative loss on the
      // pipe while its flow and velocity are zeroed.
      pipe.FlowControlLoss_Bar = loss_bar;
      // A head needs a density; without one the loss has no head form.
      pipe.FlowControlLoss_mHd_Fluid =
          density > 0 ? ConvertGaugePressureUnit(unt_Bar_G, unt_m_hd_fluid, loss_bar, density) : 0;
      // A loss of exactly zero is accepted. A loss that is not a number fails this test and is
      // reported as a problem.
      if (loss_bar >= 0) continue;

      ++problemCount;
      // Worked out before the flow is cleared, because the messages below still quote the velocity
      // the pipe would have had.
      const double velocity_ms = CalcVelocity_ms(pipe.FlowUncompressed_m3s, pipe.InnerDiameter_m, 1.0);
      pipe.FlowUncompressed_m3s = 0;
      pipe.Velocity_ms = 0;
      Log.Add(" ");
      Log.Add(kProblem);
      Log.Add(PipeTitle(link.PipeId, pipe));
      // A node without a calculated pressure makes the loss meaningless, so that is given as the
      // cause and the setting is not discussed. The start node is checked first, and one missing
      // pressure is named even if both are missing.
      if (!start.IsPressureSet) {
        Log.Add("Pressure at start of pipe (Node: " + start.Name + kPressureNotCalculatedTail);
      } else if (!end.IsPressureSet) {
        Log.Add("Pressure at end of pipe (Node: " + end.Name + kPressureNotCalculatedTail);
      } else {
        const TUnit velocityUnit = options.UnitOfVelocity;
        const std::string velocityText =
            ConvertUnitToStr(unt_m_Sec, velocityUnit, 3, velocity_ms) + GetUnitDisplayName(velocityUnit);
        if (velocity_ms > getHighLiquidVelocity_ms() && !fluid.FluidIsGas) {
          Log.Add(kHighFlowForDiameter);
          Log.Add("This will cause a High Liquid Flow Velocity (" + velocityText + ")");
        }
        if (pipe.ExitVelocity_ms > getHighGasVelocity_ms() && fluid.FluidIsGas) {
          Log.Add(kHighFlowForDiameter);
          Log.Add("This will cause a High Gas Flow Velocity (" + velocityText + ")");
        }
        Log.Add(orifice ? "The head loss across the orifice cannot be negative."
                        : "The head loss across the control valve cannot be negative.");

        const TControlType type = pipe.FlowControl.ControlType;
        // The sign of the loss means different things by type. An FCV has a flow that cannot be
        // driven through the pipe, while a PRV or BPV has a pressure setting that does not fit its
        // surroundings.
        if (type == TControlType::FCV) {
          const TUnit pressureUnit = options.UnitOfPressure;
          const std::string pressureUnitName = " " + GetUnitDisplayName(pressureUnit);
          // Converts with the atmosphere because the value is a pressure at a point, which may be
          // shown in an absolute unit.
          const auto pressureText = [&](double value_bar_g) {
            return ConvertAndFormatPressure(unt_Bar_G, pressureUnit, value_bar_g, atmosphere, density) +
                   pressureUnitName;
          };
          // A difference of pressures is shown without the atmosphere; a head
          // unit needs the fluid's density.
          const double lossDensity = IsFluidHeadUnit(pressureUnit) ? density : 0;
          const auto lossText = [&](double loss) {
            return ConvertAndFormatPressure(unt_Bar_G, pressureUnit, loss, 0, lossDensity) + pressureUnitName;
          };
          const auto note = [&](double value_bar_g) {
            return absoluteZero_bar_g > value_bar_g ? std::string(kBelowAbsoluteZeroNote) : std::string();
          };
          const double elevationLoss_bar = pipe.PressureLossDueToElevationChange_Bar;
          // Pressure that would arrive if the valve took nothing. In the example of 5 bar less 1
          // and 0.5 this is 3.5 bar; if the network needs 4 bar there, the valve would have to add
          // the missing 0.5.
          const double endWithoutValve_bar_g =
              static_cast<double>(static_cast<long double>(start.Pressure_Bar_g) -
                                  (static_cast<long double>(elevationLoss_bar) + itemsLoss_bar));
          Log.Add(std::string(orifice ? "Pressure in pipe is not enough to deliver the Orifice Auto Size for Flow "
                                        "setting of "
                                      : "Pressure in pipe is not enough to deliver the valve flow setting of ") +
                  ConvertAndFormatUnit(unt_m3_sec, options.UnitOfFlow, pipe.FlowControl.FlowControl_m3s) + " " +
                  GetUnitDisplayName(options.UnitOfFlow) + ".");
          // Pressures at or below absolute zero (where the solve holds a
          // node, up to rounding) are no pressures a person can act on: the
          // setting that needs them is named instead.
          const auto atOrBelowAbsoluteZero = [&](double value_bar_g) {
            // The first test also catches a value that is not a number. SameValue catches one that
            // rounding has left just above absolute zero.
            return !(value_bar_g > absoluteZero_bar_g) || SameValue(value_bar_g, absoluteZero_bar_g);
          };
          // Either pressure is enough: the start itself, or what would be left at the end without
          // the valve.
          if (atOrBelowAbsoluteZero(start.Pressure_Bar_g) || atOrBelowAbsoluteZero(endWithoutValve_bar_g)) {
            LogFlowSettingNeedingAVacuum(Log, link.PipeId);
            Log.Add(" ");
            FixedFlowRatePumpWarning = true;
            // The continue below skips the tank hint at the end of the loop body, so it has to be
            // logged here.
            if (start.NodeType == TNodeType::Tank) Log.Add(kTankLevelReason);
            continue;
          }
          Log.Add("Pressure at start of pipe is " + pressureText(start.Pressure_Bar_g) + note(start.Pressure_Bar_g) +
                  " ");
          Log.Add("Pressure loss due to elevation change is " + lossText(elevationLoss_bar) + " ");
          Log.Add("Pressure loss due to pipe items and friction is " + lossText(itemsLoss_bar));
          Log.Add("Pressure at end of pipe is " + pressureText(endWithoutValve_bar_g));
          Log.Add("However to balance and solve the system,");
          // This may itself lie below absolute zero, since the test above looked at the start
          // pressure and the pressure without the valve, not at the end node. The note then says
          // so.
          Log.Add("Pressure needed at end of pipe (downstream) is " + pressureText(end.Pressure_Bar_g) +
                  note(end.Pressure_Bar_g));
          Log.Add(orifice ? "The Orifice would need to act as pump to add pressure, which it cannot do."
                          : "The FCV would need to act as pump to add pressure, which it cannot do.");
          Log.Add(" ");
          FixedFlowRatePumpWarning = true;
        } else {
          // Whatever is neither FCV nor PRV is worded as a BPV from here on.
          const bool prv = type == TControlType::PRV;
          pressureValveProblem = true;
          pipe.FlowUncompressed_m3s = 0;
          pipe.Velocity_ms = 0;
          const TUnit setUnit = options.UnitOfSurfacePressure;
          // Shown in the surface pressure unit with that unit's own number of decimals, unlike the
          // FCV messages, which use the general pressure unit.
          const std::string setting =
              ConvertAndFormatPressureDecimals(unt_Bar_G, setUnit, GetUnitPostDecimalPlaces(setUnit),
                                               pipe.FlowControl.RegulatedPressure_Bar_g, atmosphere, density) +
              " " + GetUnitDisplayName(setUnit);
          Log.Add(" ");
          Log.Add(kProblem);
          Log.Add(PipeTitle(link.PipeId, pipe));
          // A PRV holds the node after it and a BPV the node before it. A PRV set to 4 bar fails
          // if 3.5 bar arrives; a BPV set to 3 bar fails if the pipe's losses and the end pressure
          // together need 3.5 bar. So the advice is to lower the first and raise the second.
          if (prv) {
            Log.Add("The PRV pressure setting cannot be higher than the upstream pressure.");
            Log.Add("In practice the PRV valve would fully open, which may not meet your design criteria, so");
            Log.Add(kNoAutomaticRecalculation);
            Log.Add("Reduce the PRV pressure setting from " + setting + " (or remove the PRV).");
          } else {
            Log.Add("The BPV pressure setting cannot be lower than the upstream pressure.");
            Log.Add("In practice the BPV valve would fully open, which may not meet your design criteria, so");
            Log.Add(kNoAutomaticRecalculation);
            Log.Add("Increase the BPV pressure setting from " + setting + " (or remove the BPV).");
          }
        }
      }
      // Reached by problems other than the absolute zero case, including those where a node's
      // pressure was not calculated.
      if (start.NodeType == TNodeType::Tank) Log.Add(kTankLevelReason);
    } catch (...) {
      // Records which pipe was being worked on, then passes the exception on unchanged, so the
      // caller still sees the original failure.
      NoteSolveErrorAt(0, NodeLinks[i].PipeId);
      throw;
    }
  }

  // Decided after the loop, so that one solve reports each control that fails. The flag is cleared
  // here but never set, so an unsolved state passed in by the caller stays unsolved.
  if (problemCount > 0 || pressureValveProblem) {
    solved = false;
    Log.Add(" ");
    Log.Add(">>> System not solved. Control valve settings not met.");
    Log.Add("Either remove the Controls where the setting cannot be met or adjust the specified control settings.");
    Log.Add(" ");
  }
}

// The pump lifts the fluid from the start head to the end head and makes up
// the pipe's losses and the rise in elevation.
void TNetwork::SetPumpsSetFlowRatePressureLosses(bool& solved, ILogSink& Log) {
  const double atmosphere = ConfigOptions.Atmosphere_bar_a;
  int problemCount = 0;
  for (int i = 1; i <= NodeLinksCount; ++i) {
    try {
      const TNodeLink link = NodeLinks[i];
      TPipe& pipe = GetPipe(link.PipeId);
      // IsPumpInCalc is tested first, so Pump is read only for pipes whose pump takes part. Other
      // pump types keep the head they already have, because here the flow is given and the head is
      // the unknown.
      if (!pipe.IsPumpInCalc() || std::as_const(pipe).Pump->PumpType != TPumpType::PumpFixedFlow) continue;
      const TNode& start = GetNode(link.FromNodeId);
      const TNode& end = GetNode(link.ToNodeId);
      const double density = ZoneFluid(pipe.FluidZoneIndex).density_kgs_m3;

      // Without a density there is no head; the pump is reported as one
      // whose head is not >= 0.
      bool headFound = false;
      if (density > 0) {
        // Both ends are converted with the same atmosphere and density, so a constant offset
        // between gauge and absolute head drops out of the subtraction below.
        const double startHead_m =
            ConvertPressureUnit(unt_Bar_G, unt_m_hd_fluid, start.Pressure_Bar_g, atmosphere, density);
        const double endHead_m =
            ConvertPressureUnit(unt_Bar_G, unt_m_hd_fluid, end.Pressure_Bar_g, atmosphere, density);
        // With 30 m at the end, 10 m at the start, 5 m of losses and a rise of 3 m, the pump must
        // give 30 + 5 - 10 + 3 = 28 m. With 40 m at the start the result is -2 m: the fluid would
        // flow without the pump. A control valve's loss is not part of this sum.
        pipe.Pump_mHd_Fluid =
            static_cast<double>(static_cast<long double>(endHead_m) + pipe.PipeFrictionLoss_mHd_Fluid +
                                pipe.FittingsLoss_mHd_Fluid + pipe.ComponentPressureLoss_mHd_Fluid - startHead_m +
                                (static_cast<long double>(end.Elevation_m) - start.Elevation_m));
        headFound = pipe.Pump_mHd_Fluid >= 0;
      } else {
        pipe.Pump_mHd_Fluid = 0;
      }
      if (headFound) continue;

      ++problemCount;
      // The flow and velocity are cleared, but a negative head found above stays on the pipe.
      pipe.FlowUncompressed_m3s = 0;
      pipe.Velocity_ms = 0;
      Log.Add(" ");
      Log.Add(kProblem);
      Log.Add(PipeTitle(link.PipeId, pipe) + ", " + "The pump may not be needed (the pump head is negative). " +
              "The pressure in the pipe will already deliver more flow than the pump's fixed flow rate of " +
              ConvertAndFormatUnit(unt_m3_sec, ConfigOptions.UnitOfFlow, std::as_const(pipe).Pump->SetFlowRate_m3s) +
              GetUnitDisplayName(ConfigOptions.UnitOfFlow) + "." +
              " Remove the pump and use a flow control valve to limit the flow rate if required, " +
              "or increase the pump's fixed flow rate so that the pump head required is positive.");
    } catch (...) {
      NoteSolveErrorAt(0, NodeLinks[i].PipeId);
      throw;
    }
  }
  // As with the valves, the verdict waits until the whole list has been checked, and solved is
  // only ever cleared.
  if (problemCount > 0) {
    solved = false;
    Log.Add(" ");
    Log.Add(">>> System not solved. Problem with some pumps.");
    Log.Add("Pumps (x" + std::to_string(problemCount) + ") exist " +
            "where the pump head produced would have to be negative. " +
            "In these cases, the Pump's Fixed Flow Rate is set lower than the flow that " +
            "would occur in the pipe if the pump was not present. " +
            "See log details above for information on each problem pump.");
    Log.Add("Solution: Either remove the problem pump or increase the pump's fixed flow rate.");
    Log.Add(" ");
  }
}

// ---- Reverse flows the solution may not keep ----

bool TNetwork::LogFlowSettingsBeyondReach(ILogSink& Log) const {
  // Returns true if at least one flow setting was explained in the log. It leaves the solved flag
  // to the caller.
  const double atmosphere = ConfigOptions.Atmosphere_bar_a;
  bool found = false;
  for (int i = 1; i <= NodeLinksFlowControlCount; ++i) {
    const TFlowControlNodeLink& entry = NodeLinksFlowControl[i];
    // PRV and BPV entries are passed over, because their set quantity is a pressure and not a
    // flow.
    if (entry.AddedNodeRole != AddedNodeRoleFCV || entry.PipeId <= 0) continue;
    // Gauge plus atmosphere is the absolute pressure before the valve. With an atmosphere of 1.013
    // bar, a node at -0.5 bar gauge has 0.513 bar left and is skipped, while one at -1.2 bar gives
    // -0.187 and is reported. Exactly zero is reported as well.
    if (GetNode(entry.FromNodeId).Pressure_Bar_g + atmosphere > 0) continue;
    found = true;
    LogFlowSettingNeedingAVacuum(Log, entry.PipeId);
  }
  return found;
}

void TNetwork::LogFlowSettingNeedingAVacuum(ILogSink& Log, int ValvePipeId) const {
  // Shared by the valve pass and the reverse flow check. It only writes the explanation; both
  // callers see to it that the solution is rejected.
  const TPipe& pipe = GetPipe(ValvePipeId);
  const TComponentPressure& component = pipe.ComponentPressure.Get();
  const bool orifice = component.PressureType == TPressureType::ComponentPressureOrifice &&
                       component.Orifice.AutoSize && pipe.ComponentPressureUseInCalcPreSolve;
  const std::string valve = orifice ? "the orifice" : "the FCV";
  // The valve's own name is added only for an FCV that has one; an orifice is identified by its
  // pipe number alone.
  const std::string named = !orifice && !pipe.FlowControl.Name.empty() ? " (" + pipe.FlowControl.Name + ")" : "";
  const std::string setting = orifice ? "Orifice Auto Size for Flow setting" : "FCV flow setting";
  const TUnit flowUnit = ConfigOptions.UnitOfFlow;
  Log.Add("The pressure upstream of " + valve + " on pipe " + std::to_string(ValvePipeId) + named +
          " would have to be at or below absolute zero to deliver the " + setting + ".");
  Log.Add(std::string("In practice ") + valve + " would pass less than its setting.");
  Log.Add("This scenario is not automatically re-calculated.");
  Log.Add(std::string("Remove the Pipe/") + (orifice ? "Orifice" : "FCV") + " or decrease the " + setting + " from " +
          ConvertAndFormatUnit(unt_m3_sec, flowUnit, pipe.FlowControl.FlowControl_m3s) + " " +
          GetUnitDisplayName(flowUnit) + ".");
}

void TNetwork::CheckNetworkForNegativeFlowsInPumpsPrvsBpvs(bool& solved, ILogSink& Log) {
  // A negative flow only means the fluid runs against the drawn direction, which is fine in a
  // plain pipe. The rest of this method looks for pipes where it is not: those with a working pump
  // and the temporary pipes of PRVs and BPVs.
  if (!IsNegativeFlowInAnyPipe()) return;
  // A set flow that draws the pressure before its valve below absolute zero
  // cannot be delivered; a pump or pressure valve it reverses is not the cause.
  const auto reportable = [this](int pipeId) {
    const TPipe& pipe = GetPipe(pipeId);
    return !(pipe.FlowUncompressed_m3s >= 0) && ((pipe.PumpCount > 0 && pipe.PumpUseInCalc) ||
                                                 IsPipePRVNewControlPipe(pipeId) || IsPipeBPVNewControlPipe(pipeId));
  };
  bool anyReportable = false;
  // The loop ends at the first hit, since one reportable pipe is enough to make the search for a
  // cause worthwhile.
  for (int i = 1; i <= NodeLinksCount && !anyReportable; ++i) anyReportable = reportable(NodeLinks[i].PipeId);
  // The order matters: flow settings are examined only if a reversed pipe would be reported
  // anyway. Without that condition, a harmless reverse flow elsewhere could lead to the solution
  // being rejected here.
  if (anyReportable && LogFlowSettingsBeyondReach(Log)) {
    solved = false;
    return;
  }
  if (IsNegativeFlowInAnyPipeWithPump())
    Log.Add("Found solution with negative flow in a pipe containing a pump: Not Allowed ");
  // The set pressure of the valve that the temporary pipe stands in for.
  const auto valveSetting = [this](int temporaryPipeId) {
    int valvePipeId = 0;
    // Entries are matched by the temporary pipe, but the setting is kept on the drawn valve pipe,
    // hence the step from AddedPipeId to PipeId. Without a match the text is empty.
    for (int i = 1; i <= NodeLinksFlowControlCount; ++i) {
      if (NodeLinksFlowControl[i].AddedPipeId == temporaryPipeId) valvePipeId = NodeLinksFlowControl[i].PipeId;
    }
    if (valvePipeId <= 0) return std::string();
    const TPipe& valvePipe = GetPipe(valvePipeId);
    return ValvePressureText(valvePipe, valvePipe.FlowControl.RegulatedPressure_Bar_g);
  };
  // A PRV (BPV) that must close because the pressure beside it is held
  // beyond its setting by another PRV or BPV: the nodes that valve holds,
  // reached from the node this one holds through open drawn pipes without
  // passing another held node, are named with the valve that holds them.
  const auto logHeldBeyondBy = [this, &Log](int temporaryPipeId) {
    const TFlowControlNodeLink* own = nullptr;
    for (int e = 1; e <= NodeLinksFlowControlCount; ++e) {
      if (NodeLinksFlowControl[e].AddedPipeId == temporaryPipeId) own = &NodeLinksFlowControl[e];
    }
    if (own == nullptr) return;
    const bool ownIsPrv = own->AddedNodeRole == AddedNodeRolePRV;
    // A PRV fixes the pressure after it, a BPV the pressure before it. Other roles give 0, which
    // matches no node reached by the search, as only ids above 0 are added.
    const auto heldNode = [](const TFlowControlNodeLink& entry) {
      if (entry.AddedNodeRole == AddedNodeRolePRV) return entry.ToNodeId;
      if (entry.AddedNodeRole == AddedNodeRoleBPV) return entry.FromNodeId;
      return 0;
    };
    const auto heldBy = [&](int nodeId) -> const TFlowControlNodeLink* {
      for (int e = 1; e <= NodeLinksFlowControlCount; ++e) {
        const TFlowControlNodeLink& entry = NodeLinksFlowControl[e];
        // The valve being explained is left out, otherwise it could be named as the cause of its
        // own closing.
        if (&entry != own && entry.AddedPipeId > 0 && heldNode(entry) == nodeId) return &entry;
      }
      return nullptr;
    };
    const auto isTemporary = [&](int pipeId) {
      for (int e = 1; e <= NodeLinksFlowControlCount; ++e) {
        if (NodeLinksFlowControl[e].AddedPipeId == pipeId) return true;
      }
      return false;
    };
    const double ownSetting_bar_g = GetPipe(own->PipeId).FlowControl.RegulatedPressure_Bar_g;
    // A breadth-first search in which this vector is both the queue and the record of visited
    // nodes. It grows while it is being walked, so the loop uses an index; push_back may move the
    // elements and would invalidate iterators.
    std::vector<int> reached{heldNode(*own)};
    std::vector<int> named;
    for (std::size_t next = 0; next < reached.size(); ++next) {
      const int nodeId = reached[next];
      // The first node is held by the valve being explained, so it is expanded without this test.
      // A later held or reference node ends the search in that direction, because what lies behind
      // it does not set the pressure on this side.
      if (next > 0 && (IsPressureReferenceNode(nodeId) || heldBy(nodeId) != nullptr)) {
        const TFlowControlNodeLink* holder = heldBy(nodeId);
        // A reference node held by no valve stops the search but gives nothing to name.
        if (holder == nullptr) continue;
        const TPipe& holderPipe = GetPipe(holder->PipeId);
        const double held_bar_g = holderPipe.FlowControl.RegulatedPressure_Bar_g;
        // Only a holder that pushes the right way explains the closing. For a PRV set to 3 bar, a
        // node held at 4 bar is named and one held at 2 bar or exactly 3 bar is not. For a BPV the
        // comparison is turned round.
        if (ownIsPrv ? !(held_bar_g > ownSetting_bar_g) : !(held_bar_g < ownSetting_bar_g)) continue;
        // A valve pipe is named once, even if the search meets it again through another node.
        if (std::find(named.begin(), named.end(), holder->PipeId) != named.end()) continue;
        named.push_back(holder->PipeId);
        Log.Add("Node " + std::to_string(nodeId) + " (" + GetNode(nodeId).Name + "), which " +
                (ownIsPrv ? "it feeds" : "feeds it") + ", is held at " + ValvePressureText(holderPipe, held_bar_g) +
                " by the " + (holder->AddedNodeRole == AddedNodeRolePRV ? "PRV" : "BPV") + " on pipe " +
                std::to_string(holder->PipeId) + ", " + holderPipe.Name + ".");
        continue;
      }
      for (int k = 1; k <= NodeLinksCount; ++k) {
        const TNodeLink& link = NodeLinks[k];
        if (isTemporary(link.PipeId)) continue;
        // Links are followed in both directions, whatever way they were drawn. A link that does
        // not touch this node gives 0 and is dropped by the next test.
        const int other = link.FromNodeId == nodeId ? link.ToNodeId : link.ToNodeId == nodeId ? link.FromNodeId : 0;
        if (other > 0 && std::find(reached.begin(), reached.end(), other) == reached.end()) reached.push_back(other);
      }
    }
  };
  // The list is walked from its end and left at the first pipe that is reported, so one call
  // explains one pipe. Reversed pipes that are allowed are passed on the way.
  for (int i = NodeLinksCount; i >= 1; --i) {
    const int pipeId = NodeLinks[i].PipeId;
    const TPipe& pipe = GetPipe(pipeId);
    if (pipe.FlowUncompressed_m3s >= 0) continue;
    // The pipe id is set before messages are let through, so that pending work can run while it is
    // in place. It is put back to 0 before the loop can be left by the break below.
    HighlightPipeIdForNetworkFormTimer = pipeId;
    LetMessagesThrough();
    bool reported = false;
    if (pipe.PumpCount > 0 && pipe.PumpUseInCalc) {
      reported = true;
      solved = false;
      // The temporary pipe of a PRV or BPV carries the valve pipe's pump.
      Log.Add("   Pipe " + std::to_string(DrawnPipeId(pipeId)) + " with a pump cannot be reversed.");
      Log.Add("   Consider using a pump that can generate additional fluid head (additional pressure).");
    }
    // Not an else of the pump test: a temporary valve pipe that also carries a pump gets both
    // explanations.
    if (IsPipePRVNewControlPipe(pipeId)) {
      reported = true;
      solved = false;
      Log.Add("The pressure downstream of the PRV on pipe " +
              std::to_string(GetOriginalPipeIdForThisControlPipe(pipeId)) +
              " is higher than the PRV pressure setting.");
      Log.Add("In practice the PRV would Fully Close, preventing back flow in the pipe.");
      Log.Add("This scenario is not automatically re-calculated.");
      Log.Add("Remove the Pipe/PRV or increase the PRV pressure setting from " + valveSetting(pipeId) + ".");
      logHeldBeyondBy(pipeId);
    } else if (IsPipeBPVNewControlPipe(pipeId)) {
      reported = true;
      solved = false;
      LogBpvMustClose(Log, GetOriginalPipeIdForThisControlPipe(pipeId), valveSetting(pipeId));
      logHeldBeyondBy(pipeId);
    }
    HighlightPipeIdForNetworkFormTimer = 0;
    if (reported) break;
  }
}

void TNetwork::CheckNetworkForNegativeFlowsPreventBackflow(bool& solved, ILogSink& Log, IPrompt& Prompt) {
  // Works on a finished solution only. It closes the offending pipes, solves the smaller network
  // once more and accepts the result only if no further protected pipe has reversed.
  if (!solved || !IsNegativeFlowInAnyPipe()) return;
  bool found = false;
  // Goes backwards because RemoveLink takes entries out during the loop; the indexes still to be
  // visited are then not disturbed. The link is copied for the same reason, as its values are
  // needed up to the removal.
  for (int i = NodeLinksCount; i >= 1; --i) {
    const TNodeLink link = NodeLinks[i];
    const TPipe& pipe = GetPipe(link.PipeId);
    if (pipe.FlowUncompressed_m3s >= 0 || !pipe.PreventBackflow) continue;
    // The link is saved before it is removed, since the restore at the end depends on that record.
    // If it could not be saved, the pipe stays in the network.
    if (!AddLinkPreventBackflow(link.FromNodeId, link.ToNodeId, link.PipeId)) continue;
    RemoveLink(link.PipeId);
    found = true;
  }
  // With nothing closed, the solution found earlier stands and solved stays true.
  if (!found) return;

  Log.Add("The following pipes have been closed to model operation of prevent backflow valve.");
  for (int i = 1; i <= NodeLinksPreventBackflowCount; ++i) {
    Log.Add("  Pipe " + std::to_string(NodeLinksPreventBackflow[i].PipeId));
  }
  Log.Add(" ");

  // Closing pipes changes which loops exist. The old loops must go before new ones are generated,
  // and the equations are built last because they rest on the loops.
  PipeLoopsRemoveAllLoops();
  PipeLoopsGenerateAllLoops(Log, Prompt);
  MatrixEquationsGenerate(MatrixEquations, Log, Prompt, true);
  bool resolved = false;
  std::int32_t status = 0;
  std::string text;
  // The re-solve follows the method currently in use. Linear theory needs the fittings and
  // components added as equivalent lengths before it solves; the default branch takes the
  // remaining methods through the Darcy calculation.
  switch (CurrentMethodOfSolution) {
    case TMethodOfSolution::LinearTheoryOnly:
      MatrixEquationsAddEquivalentLengthForFittings(MatrixEquations, Log);
      MatrixEquationsAddEquivalentLengthForComponents(MatrixEquations, Log);
      MatrixEquations.LinearTheorySolveQkgsVariables(resolved, status, text, Log, LinearTheoryUnityStartValue);
      break;
    case TMethodOfSolution::CompressibleNodeAdjust:
    case TMethodOfSolution::CompressibleFlowAdjust:
      MatrixEquations.SolveQkgsVariables(resolved, status, text, Log,
                                         TMatrixCalculationMethod::MatrixCalculationMethodIsothermal);
      break;
    default:
      MatrixEquations.SolveQkgsVariables(resolved, status, text, Log,
                                         TMatrixCalculationMethod::MatrixCalculationMethodDarcy);
      break;
  }
  // A re-solve that fails leaves no solution to keep.
  solved = resolved;
  if (resolved) {
    bool unused = true;
    // Brings the new flows back into the pipes. Without this the check below would still read the
    // flows of the first solution.
    ReCalcNetworkFromMatrixQVariables(unused, Log);
    bool stillReversed = false;
    for (int i = 1; i <= NodeLinksCount; ++i) {
      const TPipe& pipe = GetPipe(NodeLinks[i].PipeId);
      // The pipes just closed are no longer in NodeLinks, so a hit here is a protected pipe that
      // has newly reversed.
      if (pipe.PreventBackflow && !(pipe.FlowUncompressed_m3s >= 0)) stillReversed = true;
    }
    if (stillReversed) {
      solved = false;
      for (const char* line :
           {" ",
            ">>> PROBLEM:", "The system was solved with negative flows in some pipes where prevent backflow was set.",
            "These pipes were effectively removed from the model (to prevent backflow) and the system was "
            "re-solved however the new solution then contained further negative flows in pipes where prevent "
            "backflow was set.",
            " ",
            "This second set of pipes with negative flows cannot be safely removed (to prevent backflow) and the "
            "model resolved since it may then be that pipes removed due the first set of prevent backflow checks "
            "would not necessarily then have negative flow.",
            " ",
            "NOTE: Only the first solution with negative flows in pipes where prevent backflow is specified can "
            "be adjusted to prevent backflow and subsequent solution iterations must NOT then produce further "
            "negative flows in the remaining pipes where prevent backflow has been set.",
            " ",
            "The existing model will need to be modified to reduce the number of pipes draw in the wrong "
            "direction when compared to the actual flow solution."}) {
        Log.Add(line);
      }
    }
  }
  // Puts the closed links back if either the re-solve failed or new reversals appeared, so a
  // failed attempt does not leave the network short of pipes. After a successful re-solve they
  // stay out.
  if (!solved && NodeLinksPreventBackflowCount > 0) {
    RestoreAllNodeLinksForPreventBackflow(Log);
    Log.Add("System cannot be solved when backflow is prevented in these pipes.");
  }
}

}  // namespace corvane
