// Verification of a solution, independent of the method that found it: every
// open pipe's losses against the pressure difference of its end nodes, and
// the conditions that make a balanced solution physically invalid.

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engineering/gas_flow.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "network/config_options.h"
#include "network/link_sections.h"
#include "network/network.h"
#include "network/pressure_difference.h"

namespace corvane {

namespace {

// Where the verification's error message sends the user.
constexpr const char* kSupportContact = "the Corvane developers";

// The atmosphere of the zone fluids' reference state, bar a.
constexpr double kVerificationReferenceAtmosphere_bar_a = 1.01325;

// Sonic velocity in water, m/s: an orifice jet at or above it is suspect.
constexpr double kSonicVelocityInWater_ms = 1481;

// Heads the log block of a pipe out of balance, both where backflow prevention turned out wrong
// and where the plain balance failed.
constexpr const char* kProblemWithSolution = "*** PROBLEM WITH SOLUTION: ";
// Logged for a pipe out of balance whose own losses, taken off the start pressure, leave
// practically nothing above absolute zero.
constexpr const char* kVerifiedEndPressureBelowZero =
    "Pressure at end of pipe would be below zero bar absolute, which is not physically possible.";
// Ends the tolerance line of the log for the compressible methods; the liquid methods' line goes
// without it.
constexpr const char* kToleranceNotMet = "(solution tolerance has not been met)";

// The two boxes below are chosen by separate flags, so one check can show both: this one for a
// shut pipe that should flow forwards, the next for other failures found in the pass over the
// pipes.
constexpr const char* kBackflowNotValidBox =
    "SOLUTION IS NOT VALID: Failed solution verification\r\rThe problem relates to preventing backflow in certain "
    "pipes.\r\rMore information is provided at the end of the log file.\r";
constexpr const char* kNotValidBox =
    "SOLUTION IS NOT VALID: Failed solution verification\r\rMore information is provided at the end of the log "
    "file.\r";

// Shown by the all-gas branch alone, after the sonic check; that check runs too late to share the
// general box above.
constexpr const char* kSonicNotValidBox =
    "SOLUTION IS NOT VALID: \r\rVelocity in some pipes exceeds sonic velocity.\r\rMore information is provided at "
    "the end of the log file.\r";

// These four texts make up the warning for gas zones without a heat ratio. The log and the message
// box share them, except for the advice on high velocities, which goes to the box alone.
constexpr const char* kZeroHeatRatio =
    "This system contains gas fluid zones where the Specific Heat Ratio is set to zero.";
constexpr const char* kNotCheckedForSonicFlow =
    "The calculated results for flow in these fluid zones have not be checked against sonic flow conditions.";
constexpr const char* kHighVelocitiesAreTheUsers =
    "If the calculated results give high velocities then it is up to the user to check if these are actually "
    "achievable and to confirm that sonic flow conditions have not been exceeded.";
constexpr const char* kSpecifyHeatRatio =
    "The Specific Heat Ratio for each fluid should be specified in order to allow the software to check and warn of "
    "any sonic flow conditions.";

// Decides whether a fixed loss at no flow counts, whether a percentage tolerance may apply and
// whether sprinkler components are warned about. It looks at the chosen method, not at the fluids,
// so it can differ from IsAllGasSystem.
bool IsCompressibleSolveMethod(TMethodOfSolution method) {
  return method == TMethodOfSolution::CompressibleNodeAdjust || method == TMethodOfSolution::CompressibleFlowAdjust;
}

// The node types whose pressure is held against absolute zero and the vapour pressure; nodes of
// other types are passed over by that check.
bool IsNodeWithPressure(const TNode& node) {
  return node.NodeType == TNodeType::Joint || node.NodeType == TNodeType::Tank ||
         node.NodeType == TNodeType::EndPressure;
}

// Opens a problem block with a spacer line. Checks that write their own heading do so without the
// spacer.
void LogVerificationProblem(ILogSink& Log) {
  Log.Add(" ");
  Log.Add(">>> PROBLEM:");
}

// A value outside the three valve types falls out of the switch and reads as NONE, so the text is
// never empty.
std::string ControlTypeText(TControlType type) {
  switch (type) {
    case TControlType::FCV:
      return "FCV";
    case TControlType::PRV:
      return "PRV";
    case TControlType::BPV:
      return "BPV";
  }
  return "NONE";
}

// Flow through a restriction chokes once the downstream pressure falls to
// the critical ratio r = (2 / (k + 1))^(k / (k - 1)) of the upstream one, i.e.
// once the loss reaches (1 - r) of the upstream absolute pressure (isentropic
// nozzle flow; Shapiro, "The Dynamics and Thermodynamics of Compressible
// Fluid Flow", 1953, ch. 4). When it has, logs the problem block and the
// pressures; true then.
bool LogChokedFlow(ILogSink& Log, const std::string& pipeId, const std::string& what, const std::string& where,
                   double loss_bar, double upstream_bar_a, double downstream_bar_a, const TFluid& fluid,
                   const TConfigOptions& options) {
  // For a heat ratio of 1.4 the formula above gives (2 / 2.4)^3.5, about 0.528. With 10 bar a
  // upstream the critical drop is then about 4.72 bar: a loss of 4 bar returns false, a loss of 5
  // bar is logged.
  const double ratio = CalcCriticalPressureRatio(fluid.specificHeatRatio);
  const double criticalDrop_bar = (1 - ratio) * upstream_bar_a;
  // A comparison with NaN is false, so without the two isnan tests a loss that could not be
  // computed would count as not choked. A loss exactly at the critical drop still passes.
  if (!(loss_bar > criticalDrop_bar) && !std::isnan(loss_bar) && !std::isnan(criticalDrop_bar)) return false;
  const double atmosphere = options.Atmosphere_bar_a;
  const double density = fluid.density_kgs_m3;
  const TUnit surface = options.UnitOfSurfacePressure;
  // Upstream and downstream pressures are shown in the absolute form of the surface pressure unit,
  // because the ratio logged beside them holds between absolute pressures. The decimals of that
  // unit serve for all the numbers of the block.
  const TUnit absolute = AbsolutePressureTwin(surface);
  const int dd = GetUnitPostDecimalPlaces(absolute);
  const auto inAbsolute = [&](double pressure_bar_a) {
    return FormatValue(dd, ConvertPressureUnit(unt_Bar_A, absolute, pressure_bar_a, atmosphere, density));
  };
  // Losses are differences, so they must not pick up the atmosphere as a pressure reading would.
  // The unit shown is taken from the result, since the helper may fall back to another unit than
  // the one asked for.
  const TPressureDifference loss = PressureDifferenceInUnit(loss_bar, surface, density);
  const TPressureDifference critical = PressureDifferenceInUnit(criticalDrop_bar, surface, density);
  LogVerificationProblem(Log);
  Log.Add("Pipe " + pipeId + ": Choked Flow " + what);
  Log.Add("Pressure Loss (" + FormatValue(dd, loss.Value) + " " + GetUnitDisplayNameNoSuffix(loss.Unit) + ") " + where +
          " exceeds the Critical Pressure Drop (" + FormatValue(dd, critical.Value) + " " +
          GetUnitDisplayNameNoSuffix(critical.Unit) + ").");
  Log.Add("For this fluid the Critical Pressure Drop Ratio (P_downstream/P_upstream) is calculated to be " +
          FormatValue(dd, ratio));
  Log.Add("P_upstream is " + inAbsolute(upstream_bar_a) + " " + GetUnitDisplayName(absolute));
  Log.Add("P_downstream is " + inAbsolute(downstream_bar_a) + " " + GetUnitDisplayName(absolute));
  return true;
}

// The count and the use flag are tested before ComponentPressure is dereferenced, so keep that
// order. Callers rely on a true answer to read the orifice through the pointer.
bool HasOrificeInUse(const TPipe& pipe) {
  return pipe.ComponentPressureCount == 1 && pipe.ComponentPressureUseInCalc &&
         pipe.ComponentPressure->PressureType == TPressureType::ComponentPressureOrifice;
}

}  // namespace

// Gives the loss that a liquid pipe holds against its end nodes without any flow. It is 0 for the
// compressible methods, for a pipe without such a loss, and for a pipe not held on a loop or
// between pressure references. CheckNetworkSolutionOk adds it to the pipe's other losses.
double TNetwork::FixedLossAtNoFlow_bar(int PipeId) const {
  if (IsCompressibleSolveMethod(ConfigOptions.MethodOfSolution)) return 0;
  const TPipe& pipe = GetPipe(PipeId);
  const double density = ZoneFluid(pipe.FluidZoneIndex).density_kgs_m3;
  const double loss_m = pipe.FixedLossAtNoFlow_mHd_Fluid(density);
  // The zero test comes first because the second test builds a copy of the link list and searches
  // it, which most pipes can be spared.
  if (loss_m == 0 || !IsPipeOnLoopOrPathBetweenReferences(PipeId)) return 0;
  // The atmosphere is passed as 0 because a head loss is a difference. For example, 10 m of a
  // fluid of 1000 kg/m3 comes to about 0.98 bar.
  return ConvertPressureUnit(unt_m_hd_fluid, unt_Bar_G, loss_m, 0, density);
}

// Copies the open links in their stored order and leaves NodeLinks untouched; an empty list of
// left-out pipes gives every open link. Each link is looked up linearly in that list, so the cost
// grows with the product of the two lengths.
std::vector<TNodeLink> TNetwork::OpenLinksWithout(const std::vector<std::int32_t>& LeftOutPipeIds) const {
  std::vector<TNodeLink> links;
  links.reserve(static_cast<std::size_t>(NodeLinksCount));
  // NodeLinks is indexed from 1, and an index of 0 would raise ENetworkClass, while the returned
  // vector starts at 0 as usual.
  for (int k = 1; k <= NodeLinksCount; ++k) {
    const TNodeLink& link = NodeLinks[k];
    if (std::find(LeftOutPipeIds.begin(), LeftOutPipeIds.end(), link.PipeId) == LeftOutPipeIds.end())
      links.push_back(link);
  }
  return links;
}

// Hands the search the links as the solve saw them, with a test for the nodes that fix a pressure.
// A pipe that was itself shut against backflow is missing from that list.
bool TNetwork::IsPipeOnLoopOrPathBetweenReferences(int PipeId) const {
  // A pipe shut to prevent backflow was put back after the solve; while the
  // solve worked, it joined nothing.
  return IsPipeHeldBetweenReferences(OpenLinksWithout(SolveShutBackflowPipeIds), PipeId,
                                     [this](std::int32_t id) { return IsPressureReferenceNode(id); });
}

// Runs in passes: the pipes with their balance, valves and components, then the message boxes, the
// node pressures, the velocities, the sprinkler warnings and the closing verdict. SolutionOk
// starts as true and a finding can only turn it false; findings do not stop the check, so the log
// collects the problems of all pipes and nodes. An exception ends it as an invalid solution.
void TNetwork::CheckNetworkSolutionOk(ILogSink& Log, bool& SolutionOk, IPrompt& Prompt) {
  try {
    // The texts show values in display units of their quantities: a unit of
    // another quantity would fail the conversion of a text, and the check
    // would take that for an invalid solution.
    const TConfigOptions options = WithUnitsOfTheirQuantities(ConfigOptions);
    const double atmosphere = options.Atmosphere_bar_a;
    const TMethodOfSolution method = options.MethodOfSolution;
    const bool compressible = IsCompressibleSolveMethod(method);
    // Cleared so that the worst pipe of an earlier check is not carried over. A pipe id still 0
    // afterwards means that no counted pipe was out of balance at all.
    HighestPressureBalancingToleranceFinal_bar = 0;
    HighestPressureBalancingTolerancePipeId = 0;
    SolutionOk = true;
    bool backflowProblem = false;
    bool otherProblem = false;
    bool balanceProblem = false;
    // A failure other than a pipe out of balance with its end nodes.
    bool beyondBalance = false;
    // The real value is set near the end, once every pass has reported; until then the flag must
    // not hold the answer of an earlier check.
    SolutionFailedOnlyOnNodeBalance = false;
    // Each compressible method has its own percentage. For a liquid method the second entry is
    // read too, but it has no effect there, because byPercent is then false.
    const double tolerancePercent = options.CalculationParameters[method == TMethodOfSolution::CompressibleNodeAdjust
                                                                      ? CompressibleNodeAdjustPressureTolerancePercent
                                                                      : CompressibleFlowAdjustPressureTolerancePercent];
    const double toleranceFinal_bar = options.NodeBalancingToleranceFinal_bar;
    // Holds the local options by reference, so it must not outlive this call; CheckSonicVelocities
    // uses it while the call is still running.
    const auto velocityText = [&options](double velocity_ms) {
      return ConvertUnitToStr(unt_m_Sec, options.UnitOfVelocity, GetUnitPostDecimalPlaces(options.UnitOfVelocity),
                              velocity_ms) +
             " " + GetUnitDisplayName(options.UnitOfVelocity);
    };

    for (int k = 1; k <= NodeLinksCount; ++k) {
      try {
        const TNodeLink& link = NodeLinks[k];
        const TPipe& pipe = GetPipe(link.PipeId);
        const std::string pipeId = std::to_string(link.PipeId);
        const TFluid& fluid = ZoneFluid(pipe.FluidZoneIndex);
        const double density = fluid.density_kgs_m3;
        // Gauge pressures in the pipe's positive direction: p1 at the from-node, p2 at the
        // to-node. A solved reverse flow does not swap them.
        const double p1 = GetNode(link.FromNodeId).Pressure_Bar_g;
        const double p2 = GetNode(link.ToNodeId).Pressure_Bar_g;

        // The pressure balance of the pipe.
        const double dPn = p1 - p2;
        // Adds up the pipe's losses in metres of its own fluid, where a pump counts as a negative
        // loss. Each part enters only while its own test says it is in the calculation. Friction
        // of 12 m and fittings of 3 m against a pump of 20 m give -5 m: the pressure should rise
        // along the pipe.
        double loss_m = pipe.PipeFrictionLoss_mHd_Fluid;
        if (pipe.IsFittingsInCalc()) loss_m += pipe.FittingsLoss_mHd_Fluid;
        if (pipe.IsComponentPressureInCalc()) loss_m += pipe.ComponentPressureLoss_mHd_Fluid;
        if (pipe.IsPumpInCalc()) loss_m -= pipe.Pump_mHd_Fluid;
        if (pipe.IsFlowControlInCalc()) loss_m += pipe.FlowControlLoss_mHd_Fluid;
        // A liquid pipe whose fixed loss carries no flow loses it from its
        // start to its end, as the solve's equations take it, where they
        // hold its loss.
        const double total = ConvertPressureUnit(unt_m_hd_fluid, unt_Bar_G, loss_m, 0, density) +
                             pipe.PressureLossDueToElevationChange_Bar + FixedLossAtNoFlow_bar(link.PipeId);
        // With p1 = 3.0, p2 = 2.4 and a total loss of 0.5 bar, the nodes differ by 0.6 bar and the
        // pipe is out by 0.1 bar.
        const double diff = std::fabs(dPn - total);
        // A pipe that holds back a higher end pressure is meant to be out of balance. Counted in,
        // the pressure it holds back would hide the worst pipe that really carries flow.
        const bool closedByBackflow = pipe.PreventBackflow && p2 > p1;
        if (diff > HighestPressureBalancingToleranceFinal_bar && !closedByBackflow) {
          HighestPressureBalancingToleranceFinal_bar = diff;
          HighestPressureBalancingTolerancePipeId = link.PipeId;
        }
        // The percentage is taken of the absolute pressure at the to-node: 4 bar g with an
        // atmosphere of 1 bar and 0.5 percent allows 0.025 bar.
        const double absoluteTolerance_bar = (p2 + atmosphere) * tolerancePercent / 100;
        // A compressible method with the percentage option off is held to the same fixed tolerance
        // in bar as the liquid methods.
        const bool byPercent = compressible && options.GasSystemCheckFinalNodeBalanceUsePercent;
        const bool failed = byPercent ? diff > absoluteTolerance_bar : diff > toleranceFinal_bar;

        // A pipe with backflow prevention that misses the tolerance is judged by the direction of
        // the pressures, not by the size of the error: a higher end pressure confirms that
        // shutting it was right.
        if (failed && pipe.PreventBackflow) {
          if (p2 > p1) {
            Log.Add("Prevent BackFlow in Pipe " + pipeId + " verified ok against start and end node pressures.");
          } else if (p1 > p2) {
            // The pipe was shut, yet the pressures would now drive flow forwards through it. This
            // counts as a balance problem for the closing verdict, but backflowProblem keeps it
            // from being reported as a failure of node balance alone.
            SolutionOk = false;
            backflowProblem = true;
            balanceProblem = true;
            // The fault is put down to the initial approximate solution, so the hint that the
            // final tolerance may be too small is withdrawn.
            FinalPressureBalanceToleranceMaybeTooSmall = false;
            Log.Add(kProblemWithSolution);
            Log.Add(">>> Prevent BackFlow in Pipe " + pipeId + " FAILED CHECK against start and end node pressures.");
            Log.Add(
                "The Initial Approximate Solution must have converged to give a system where flow in this pipe "
                "was reversed, but since it was marked to prevent backflow, the system was then recalculated with "
                "no flow in this pipe.");
            Log.Add(
                ">>> However the recalculated solution has been detected to be invalid since the calculated "
                "pressure at the start of this pipe is now greater than the pressure at the end of this pipe, "
                "hence positive flow should occur in this pipe.");
            Log.Add(">>> The issue is caused by convergence to an initial approximate solution that is not valid.");
            Log.Add(
                ">>> Try reducing the Pressure Balance Tolerance for the Initial Approximate Soltuion on the "
                "Config Options Calculation Tab, to a lower value, so that the system converges to a different "
                "intial solution.");
            Log.Add(
                ">>> Note: This problem normally only occurs with systems that contain pipes that are set to "
                "Prevent Backflow.");
            Log.Add(" ");
          }
        } else if (failed) {
          // otherProblem selects the message box and balanceProblem the closing log lines.
          // beyondBalance is left alone, so that a check failing here and nowhere else is reported
          // as failing on node balance alone.
          SolutionOk = false;
          otherProblem = true;
          balanceProblem = true;
          const std::string unitName = GetUnitDisplayName(options.UnitOfPressure);
          // Differences in the pressure unit; a unit that cannot show one
          // shows it in bar (see PressureDifferenceInUnit).
          const std::string NS =
              GetUnitDisplayNameNoSuffix(PressureDifferenceInUnit(0, options.UnitOfPressure, density).Unit);
          // A difference that is no number (or none in the unit) is said to
          // be none, without a unit.
          const auto G = [&](double difference_bar) {
            const double shown = PressureDifferenceInUnit(difference_bar, options.UnitOfPressure, density).Value;
            return std::isfinite(shown) ? FormatValue(8, shown) + " " + NS : std::string("not a number");
          };
          Log.Add(" ");
          Log.Add(kProblemWithSolution);
          Log.Add("Pressure at Node " + std::to_string(link.FromNodeId) + " is " +
                  ConvertAndFormatPressure(unt_Bar_G, options.UnitOfPressure, p1, atmosphere, density) + " " +
                  unitName);
          Log.Add("Pressure at Node " + std::to_string(link.ToNodeId) + " is " +
                  ConvertAndFormatPressure(unt_Bar_G, options.UnitOfPressure, p2, atmosphere, density) + " " +
                  unitName);
          Log.Add("The Node Pressure Diff = " + G(dPn));
          // The amount out keeps its sign: it is positive when the nodes differ by more than the
          // pipe loses, and negative when the pipe loses more than the nodes allow.
          Log.Add("Pipe " + pipeId + " Pressure Loss = " + G(total) + " (out by " + G(dPn - total) + ")");
          // The start pressure less the pipe's losses is the end pressure the pipe itself implies.
          // With p1 = 2 bar g, a loss of 3.5 bar and an atmosphere of 1 bar it would be -0.5 bar
          // a. The small limit instead of 0 also catches a result that rounding leaves just above
          // zero.
          if (p1 - total + atmosphere < 1e-7) Log.Add(kVerifiedEndPressureBelowZero);
          const TPressureDifference finalTolerance =
              PressureDifferenceInUnit(toleranceFinal_bar, options.UnitOfPressure, density);
          if (!compressible) {
            Log.Add("Node balance absolute tolerance is set at " +
                    (std::isfinite(finalTolerance.Value)
                         ? FormatValue(8, finalTolerance.Value) + " " + GetUnitDisplayName(finalTolerance.Unit)
                         : std::string("not a number")));
          } else if (byPercent) {
            Log.Add("Node balance percentage tolerance is set at " + FormatValue(8, tolerancePercent) +
                    "% of absolute pressure at downstream node. ");
            Log.Add("In absolute terms Node balance tolerance is " + G(absoluteTolerance_bar) + " " + kToleranceNotMet);
          } else {
            Log.Add("Node balance absolute tolerance is set at " + G(toleranceFinal_bar) + " " + kToleranceNotMet);
          }
          Log.Add(" ");
        }

        // A control valve set to no flow cannot control.
        if (pipe.FlowUncompressed_m3s == 0 && pipe.IsFlowControlInCalc() &&
            pipe.FlowControl.ControlType == TControlType::FCV && pipe.FlowControl.FlowControl_m3s == 0) {
          // Both the solved flow and the valve's set flow must be exactly zero to get here; a
          // valve set to a real flow is not reported by this test.
          SolutionOk = false;
          otherProblem = true;
          // Marks a failure that is not a matter of balance, so SolutionFailedOnlyOnNodeBalance
          // stays false even if a pipe is also out of balance.
          beyondBalance = true;
          LogVerificationProblem(Log);
          Log.Add("Pipe " + pipeId + ": Flow Control is set to zero flow.");
          Log.Add("Pipe " + pipeId +
                  ": Hence there is No Flow in the pipe, which means the Control Valve cannot operate correctly. "
                  "Please review your system design or remove the control valve from this pipe.");
        }

        // Choked gas flow through a control valve or a component.
        const auto isGasWithHeatRatio = [&fluid] { return fluid.FluidIsGas && !(fluid.specificHeatRatio <= 0); };
        // The heat ratio test lets a NaN through, because NaN <= 0 is false. Zero and negative
        // ratios are skipped here; in an all-gas system the zone check further down warns of them.
        if (pipe.IsFlowControlInCalc() && pipe.FlowControl.CheckCompressibleChokedFlow && isGasWithHeatRatio()) {
          const double loss_bar =
              ConvertPressureUnit(unt_m_hd_fluid, unt_Bar_G, pipe.FlowControlLoss_mHd_Fluid, atmosphere, density);
          // A BPV is measured from the start of the pipe, where p1 is its upstream pressure. The
          // other valves are measured from the end, so their upstream pressure is p2 with the loss
          // added back: p2 = 3 bar g, a loss of 2 bar and an atmosphere of 1 bar give 6 bar a
          // upstream and 4 bar a downstream.
          const bool backPressure = pipe.FlowControl.ControlType == TControlType::BPV;
          const double upstream_bar_a = backPressure ? p1 + atmosphere : p2 + loss_bar + atmosphere;
          const double downstream_bar_a = backPressure ? p1 - loss_bar + atmosphere : p2 + atmosphere;
          if (LogChokedFlow(Log, pipeId,
                            "through control valve (" + ControlTypeText(pipe.FlowControl.ControlType) + ").",
                            "through the control valve", loss_bar, upstream_bar_a, downstream_bar_a, fluid, options)) {
            SolutionOk = false;
            otherProblem = true;
            beyondBalance = true;
            Log.Add(
                "Corvane does not currently support calculations for conditions where sonic choked flow may "
                "occur.");
          }
        }
        // IsComponentPressureInCalc must stay first, as the tests after it read through the
        // ComponentPressure pointer.
        if (pipe.IsComponentPressureInCalc() && pipe.ComponentPressure->CheckCompressibleChokedFlow &&
            isGasWithHeatRatio()) {
          const double loss_bar =
              ConvertPressureUnit(unt_m_hd_fluid, unt_Bar_G, pipe.ComponentPressureLoss_mHd_Fluid, atmosphere, density);
          // The component is taken at the end of the pipe, so p2 is its downstream pressure and
          // its own loss is added to get the upstream one.
          if (LogChokedFlow(Log, pipeId, "through component.", "through the component", loss_bar,
                            p2 + loss_bar + atmosphere, p2 + atmosphere, fluid, options)) {
            SolutionOk = false;
            otherProblem = true;
            beyondBalance = true;
            Log.Add(
                "Where the component represents a nozzle or orifice with a contraction of cross sectional area "
                "followed by an expansion of cross sectional area, the flow velocity will increase through the "
                "contracted 'throat' of the component, and when the pressure loss exceeds the critical pressure "
                "loss, then sonic flow will occur.");
            Log.Add("Corvane does not currently support calculations for conditions where sonic flow occurs.");
          }
        }

        if (pipe.IsComponentPressureInCalc() &&
            pipe.ComponentPressure->PressureType == TPressureType::ComponentPressureOrifice) {
          const TOrifice& orifice = pipe.ComponentPressure->Orifice;
          bool valid = true;
          std::string errorMsg;
          // The orifice reports through both arguments: valid decides whether the solution fails,
          // and errorMsg supplies the text logged for the pipe.
          orifice.CheckOrificeDiametersValidAfterSolution(valid, errorMsg);
          if (!valid) {
            SolutionOk = false;
            otherProblem = true;
            beyondBalance = true;
            Log.Add(">>> PROBLEM:");
            Log.Add("Pipe " + pipeId + ": " + errorMsg);
            if (orifice.AutoSize) {
              Log.Add("  Auto size of the orifice diameter for the given flow rate is not possible.");
              if (orifice.OrificeType == TOrificeType::OrificeThickEdged) {
                const std::string unitName = GetUnitDisplayName(options.UnitOfDiameter);
                // The smallest diameter shown is the thickness divided by 1.4, so a plate 7 mm
                // thick gives 5 mm.
                Log.Add("  For the current orifice thickness = " +
                        ConvertAndFormatUnit(unt_m, options.UnitOfDiameter, orifice.Thickness_m) + " " + unitName +
                        " " + "the smallest allowed orifice diameter = " +
                        ConvertAndFormatUnit(unt_m, options.UnitOfDiameter, orifice.Thickness_m / 1.4) + " " +
                        unitName);
              }
              Log.Add("  Cannot find an orifice diameter that gives the specified flow rate of " +
                      orifice.getAutoFlowStringWithUnits(fluid, atmosphere, options.GasFlowTemperaturePressureModel));
            }
          }
        }

        if (pipe.IsFlowControlInCalc() && pipe.FlowControl.ControlType == TControlType::BPV) {
          // The pressure straight after the valve, in absolute terms: an atmosphere of 1 bar, p1 =
          // 2 bar g and a valve loss of 3.5 bar give -0.5 bar a. An outlet at exactly zero fails
          // as well.
          const double outlet_bar_a = atmosphere + p1 - pipe.FlowControlLoss_Bar;
          if (outlet_bar_a <= 0) {
            SolutionOk = false;
            otherProblem = true;
            beyondBalance = true;
            const TUnit unit = options.UnitOfSurfacePressure;
            const std::string unitName = GetUnitDisplayName(unit);
            Log.Add(">>> PROBLEM:");
            Log.Add("Pipe " + pipeId + " : BPV outlet pressure is " +
                    ConvertGaugeAbsolutePressureUnitToStr(unt_Bar_A, unit, 6, outlet_bar_a, atmosphere) + " " +
                    unitName);
            // Absolute zero is minus one atmosphere in gauge terms, which is why the negated
            // atmosphere is converted as a gauge pressure.
            Log.Add("This pressure is not physically possible since it is below absolute zero " +
                    ConvertGaugeAbsolutePressureUnitToStr(unt_Bar_G, unit, 6, -atmosphere, atmosphere) + " " +
                    unitName);
            Log.Add("BPV pressure setting cannot be achieved.");
          }
        }
      } catch (...) {
        // Records the pipe before the error leaves the loop, since the outer handler no longer
        // knows which pipe was being checked.
        NoteSolveErrorAt(0, NodeLinks[k].PipeId);
        throw;
      }
    }

    // The boxes are shown after the loop, so the user gets at most one of each kind however many
    // pipes failed; the log holds the details of each pipe.
    if (backflowProblem) Prompt.Information(kBackflowNotValidBox);
    if (otherProblem) Prompt.Information(kNotValidBox);

    const bool allGas = IsAllGasSystem();
    const TUnit absoluteUnit = AbsolutePressureTwin(options.UnitOfPressure);
    // The node ids an open link starts or ends at, marked in one pass over the links.
    std::vector<bool> linked(static_cast<std::size_t>(kMaxNodeIds) + 1, false);
    // One pass over the links replaces a count of inflow and outflow pipes for every node. The
    // range test keeps an id outside the table from writing past the vector, whose entry 0 stays
    // unused.
    for (int k = 1; k <= NodeLinksCount; ++k) {
      for (const int end : {NodeLinks[k].FromNodeId, NodeLinks[k].ToNodeId}) {
        if (end >= 1 && end <= kMaxNodeIds) linked[static_cast<std::size_t>(end)] = true;
      }
    }
    const auto isLinked = [&](int id) {
      if (id >= 1 && id <= kMaxNodeIds) return static_cast<bool>(linked[static_cast<std::size_t>(id)]);
      // An id outside 1..kMaxNodeIds has no mark, so its pipes are counted directly.
      return GetNumberOfInFlowPipes(id) + GetNumberOfOutFlowPipes(id) != 0;
    };
    // Starting from 0 gives the first node id; an id that is not positive ends the walk.
    for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
      try {
        const TNode& node = GetNode(id);
        if (!IsNodeWithPressure(node)) continue;
        const double absolute_bar_a = node.Pressure_Bar_g + atmosphere;
        // Tested before the exits below, so it also covers gas systems and nodes without an open
        // link. It sets the flags without writing to the log.
        if (absolute_bar_a < 0) {
          SolutionOk = false;
          beyondBalance = true;
        }
        // Vapour pressure is not tested in an all-gas system, nor at a node that no open link
        // touches.
        if (allGas || !isLinked(id)) continue;
        const TFluid& fluid = ZoneFluid(GetNodeFluidZoneIndex(id));
        // Written as a negated >= so that a NaN pressure fails too. Both sides are absolute:
        // -0.995 bar g at an atmosphere of 1.01325 bar is 0.018 bar a, below the roughly 0.023 bar
        // a of water at 20 degrees C.
        if (!(absolute_bar_a >= fluid.vapourPressure_bar_a)) {
          SolutionOk = false;
          beyondBalance = true;
          const std::string unitName = GetUnitDisplayName(absoluteUnit);
          Log.Add(">>> PROBLEM:");
          Log.Add("Node " + std::to_string(id) + ", " + node.Name + ", Pressure at node " +
                  FormatValue(4, ConvertPressureUnit(unt_Bar_G, absoluteUnit, node.Pressure_Bar_g, atmosphere,
                                                     fluid.density_kgs_m3)) +
                  " " + unitName + " is less than the fluid vapour pressure " +
                  FormatValue(4, ConvertPressureUnit(unt_Bar_A, absoluteUnit, fluid.vapourPressure_bar_a, atmosphere,
                                                     fluid.density_kgs_m3)) +
                  " " + unitName);
        }
      } catch (...) {
        NoteSolveErrorAt(id, 0);
        throw;
      }
    }

    if (allGas) {
      std::string zoneLines;
      for (int zone = 1; zone <= FluidZonesCount; ++zone) {
        const TFluid& fluid = ZoneFluid(zone);
        if (!(fluid.specificHeatRatio <= 0)) continue;
        // The collected text doubles as the first-time flag: the heading is written and the
        // warning counted once, however many zones lack a heat ratio.
        if (zoneLines.empty()) {
          CountWarnings(WarningCount, Log);
          Log.Add(kZeroHeatRatio);
          Log.Add(" ");
        }
        const std::string line = "Fluid Zone " + std::to_string(zone) + ": " + fluid.name + " has " +
                                 "Specific Heat Ratio =  " + FormatValue(8, fluid.specificHeatRatio);
        Log.Add(line);
        zoneLines += line + "\r";
      }
      if (!zoneLines.empty()) {
        Log.Add(" ");
        Log.Add(kNotCheckedForSonicFlow);
        Log.Add(kSpecifyHeatRatio);
        // A zone without a heat ratio only draws a warning and leaves SolutionOk as it is. The
        // sonic check is then skipped for the whole system, including zones that do have a ratio,
        // and the text tells the user so.
        Prompt.Warning(std::string(kZeroHeatRatio) + "\r\r" + zoneLines + "\r" + kNotCheckedForSonicFlow + "\r\r" +
                       kHighVelocitiesAreTheUsers + "\r\r" + kSpecifyHeatRatio + "\r");
      } else if (CheckSonicVelocities(Log, velocityText)) {
        // The box for pipe failures has already had its turn, so this failure shows its own box
        // instead of setting otherProblem.
        SolutionOk = false;
        beyondBalance = true;
        Prompt.Information(kSonicNotValidBox);
      }
    } else {
      // Where not all fluids are gas, the orifice jets are compared with the speed of sound in
      // water. The result is a counted warning for each such pipe and does not make the solution
      // invalid.
      for (int k = 1; k <= NodeLinksCount; ++k) {
        try {
          const TPipe& pipe = GetPipe(NodeLinks[k].PipeId);
          if (!HasOrificeInUse(pipe)) continue;
          const double jet_ms = pipe.ComponentPressure->Orifice.V0_m_sec;
          // A jet exactly at the limit is warned about; one below it is passed over.
          if (jet_ms < kSonicVelocityInWater_ms) continue;
          CountWarnings(WarningCount, Log);
          Log.Add("Pipe " + std::to_string(NodeLinks[k].PipeId) + ": Velocity through Orifice " + velocityText(jet_ms) +
                  " is high.");
          Log.Add("Velocity through orifice exceeds sonic velocity in water: " +
                  velocityText(kSonicVelocityInWater_ms));
          Log.Add("Result may not be valid.");
          Log.Add("Check velocity through orifice is less than sonic velocity for the fluid in the pipe.");
        } catch (...) {
          NoteSolveErrorAt(0, NodeLinks[k].PipeId);
          throw;
        }
      }
    }

    // Depends on the solve method, not on the fluids. Each pipe with a sprinkler component counts
    // as one warning, and the explanation follows once after the list.
    if (compressible) {
      bool anySprinkler = false;
      for (int k = 1; k <= NodeLinksCount; ++k) {
        try {
          const TPipe& pipe = GetPipe(NodeLinks[k].PipeId);
          if (!pipe.IsComponentPressureInCalc()) continue;
          const TPressureType type = pipe.ComponentPressure->PressureType;
          if (type != TPressureType::ComponentPressureSprinklerKimperial &&
              type != TPressureType::ComponentPressureSprinklerKmetric) {
            continue;
          }
          if (!anySprinkler) Log.Add(" ");
          anySprinkler = true;
          CountWarnings(WarningCount, Log);
          Log.Add("Pipe " + std::to_string(NodeLinks[k].PipeId) + ", " + pipe.Name + ", " + "contains a component " +
                  "that is defined by a Sprinkler K value, however the fluid associated with this pipe is a "
                  "compressible gas.");
        } catch (...) {
          NoteSolveErrorAt(0, NodeLinks[k].PipeId);
          throw;
        }
      }
      if (anySprinkler) {
        Log.Add(" ");
        Log.Add(
            "Sprinkler K values are normally used to define liquid flow rate versus pressure loss through a "
            "sprinkler, however the associated fluid is a compressible gas for some pipes with Sprinkler K "
            "components (as listed above).");
      }
    }

    // True when the tolerance on node balance is the sole reason for failure. One pipe out by too
    // much gives true; the same pipe together with a node below its vapour pressure gives false.
    SolutionFailedOnlyOnNodeBalance = !SolutionOk && balanceProblem && !backflowProblem && !beyondBalance;
    if (SolutionOk) {
      Log.Add(" ");
      LogAddBreakLine(Log);
      Log.Add(">>> Found final solution.");
      Log.Add(">>> Verifying pipe losses against node pressures at start and end of pipe... Passed.");
      Log.Add(">>> Solution Verified.");
    } else if (balanceProblem) {
      // A solution that balances but fails for another reason gets no closing verdict here; where
      // such a check logs its finding, that entry stands further up.
      Log.Add(" ");
      LogAddBreakLine(Log);
      Log.Add(">>> Check Results");
      Log.Add(">>> Verifying pipe losses against node pressures at start and end of pipe.");
      Log.Add(">>> FAILED: Solution Invalid.");
    }
  } catch (const std::exception&) {
    // A check that could not be completed counts as a failed one. The balance flag is cleared as
    // well, because an error is not a matter of tolerance.
    SolutionOk = false;
    SolutionFailedOnlyOnNodeBalance = false;
    Prompt.Information(std::string("An error occured while verifying the system solution.\r\rPlease report this to ") +
                       kSupportContact + "\r");
    Log.Add(" ");
    Log.Add("**** Exception occured while verifying the solution.");
    Log.Add(std::string("**** Please report to ") + kSupportContact);
    Log.Add(" ");
    // Inside a solve the error ends it, not solved, naming where it arose.
    if (SolveLog != nullptr) throw;
  }
}

// Compares each pipe's exit velocity, and its orifice jet if it has one in use, with the speed of
// sound at the pipe's end. All pipes are examined, and one pipe can log two problems; the result
// is true if any did. Setting the solution invalid is left to the caller, which also supplies the
// formatting of velocities.
bool TNetwork::CheckSonicVelocities(ILogSink& Log, const std::function<std::string(double)>& VelocityText) const {
  const TConfigOptions& options = ConfigOptions;
  const double atmosphere = options.Atmosphere_bar_a;
  bool sonicProblem = false;
  for (int k = 1; k <= NodeLinksCount; ++k) {
    try {
      const TNodeLink& link = NodeLinks[k];
      const TPipe& pipe = GetPipe(link.PipeId);
      const TFluid& fluid = ZoneFluid(pipe.FluidZoneIndex);
      const double heatRatio = fluid.specificHeatRatio;
      // Without a positive heat ratio there is no speed of sound to compare with; a NaN ratio is
      // skipped here too.
      if (!(heatRatio > 0)) continue;
      // The speed of sound of the zone gas at the pressure of the pipe's end.
      const double p2 = GetNode(link.ToNodeId).Pressure_Bar_g;
      const double z = CalcZCompressibilityFactor(
          options.ZCompressibilityModel, p2, atmosphere, fluid.degrees_K, fluid.density_kgs_m3, fluid.pressure_bar_g,
          kVerificationReferenceAtmosphere_bar_a, fluid.degrees_K, options.ZCompressibilityFactor);
      // The zone's density holds at its reference pressure, so it is first brought to the pressure
      // at the pipe's end, with the compressibility factor found for that pressure.
      const double density =
          CalcGasDensityAtPressure(fluid.density_kgs_m3, fluid.pressure_bar_g, kVerificationReferenceAtmosphere_bar_a,
                                   fluid.degrees_K, z, p2, atmosphere);
      // For a gas the speed is the root of k * p / density, with p absolute. Air at 101325 Pa, 1.2
      // kg/m3 and k = 1.4 gives about 344 m/s.
      const double sonic_ms = CalcSonicVelocity(heatRatio, p2, density, atmosphere);
      const std::string basis = " exceeds calculated sonic velocity of " + VelocityText(sonic_ms) +
                                " based on defined fluid Specific Heat Ratio =" + FormatValue(6, heatRatio);
      const std::string pipeId = std::to_string(link.PipeId);
      // A pipe whose flow runs backwards is as choked at the same speed.
      if (!(std::fabs(pipe.ExitVelocity_ms) < sonic_ms)) {
        // The negated comparison counts a velocity exactly at the speed of sound as a problem, and
        // also a NaN on either side.
        sonicProblem = true;
        Log.Add(">>> PROBLEM:");
        Log.Add("Pipe " + pipeId + ": Exit Velocity of " + VelocityText(pipe.ExitVelocity_ms) + basis);
      }
      if (HasOrificeInUse(pipe) && !(pipe.ComponentPressure->Orifice.V0_m_sec < sonic_ms)) {
        sonicProblem = true;
        Log.Add(">>> PROBLEM:");
        Log.Add("Pipe " + pipeId + ": Velocity through Orifice " +
                VelocityText(pipe.ComponentPressure->Orifice.V0_m_sec) + basis);
      }
    } catch (...) {
      NoteSolveErrorAt(0, NodeLinks[k].PipeId);
      throw;
    }
  }
  return sonicProblem;
}

// Tests whether the gas flow equation is still used where it holds, by asking if a slightly lower
// end pressure would give more flow. SolutionOk is only ever set to false, so the caller must have
// given it a value. The first invalid pipe ends the check, and errors go on to the caller after
// the pipe is noted.
void TNetwork::CheckNetworkCompressibleSolutionOk(ILogSink& Log, bool& SolutionOk) {
  const TConfigOptions options = WithUnitsOfTheirQuantities(ConfigOptions);
  const double atmosphere = options.Atmosphere_bar_a;
  for (int k = 1; k <= NodeLinksCount; ++k) {
    try {
      const TNodeLink& link = NodeLinks[k];
      const TPipe& pipe = GetPipe(link.PipeId);
      const TFluid& fluid = ZoneFluid(pipe.FluidZoneIndex);
      if (!fluid.FluidIsGas) continue;
      const double density = fluid.density_kgs_m3;
      // Volume flow at the zone's density times that density is the mass flow: 0.5 m3/s at 1.2
      // kg/m3 is 0.6 kg/s.
      const double flow_kgs = pipe.FlowUncompressed_m3s * density;
      // The pressures at the two ends of the pipe's own run, without the pump,
      // the control valve, the component and the elevation change.
      double start = GetNode(link.FromNodeId).Pressure_Bar_g;
      double end = GetNode(link.ToNodeId).Pressure_Bar_g;
      // The pump raises the pressure at which the pipe's own run begins, so its head is added at
      // the start.
      if (pipe.IsPumpInCalc()) start += pipe.Pump->calcPumpHead_Bar(flow_kgs, density);
      if (pipe.IsFlowControlInCalc()) {
        const TControlType type = pipe.FlowControl.ControlType;
        // The loss of a BPV or FCV is taken off at the start of the run and that of a PRV added
        // back at the end. A start of 5 bar g behind a BPV losing 1 bar becomes 4; an end of 3
        // with a component losing 0.4 and a rise worth 0.1 becomes 3.5, which leaves 0.5 bar for
        // the run.
        if (type == TControlType::BPV || type == TControlType::FCV) start -= pipe.FlowControlLoss_Bar;
        if (type == TControlType::PRV) end += pipe.FlowControlLoss_Bar;
      }
      if (pipe.IsComponentPressureInCalc()) {
        end += ConvertPressureUnit(unt_m_hd_fluid, unt_Bar_G, pipe.ComponentPressureLoss_mHd_Fluid, 0, density);
      }
      end += pipe.PressureLossDueToElevationChange_Bar;

      const double drop = std::fabs(start - end);
      // Found once, at the start pressure, and used for both trial flows, so that they differ in
      // the end pressure alone.
      const double z = CalcZCompressibilityFactor(options.ZCompressibilityModel, start, atmosphere, fluid.degrees_K,
                                                  density, fluid.pressure_bar_g, kVerificationReferenceAtmosphere_bar_a,
                                                  fluid.degrees_K, options.ZCompressibilityFactor);
      const auto flowTo = [&](double end_bar_g) {
        return CalcGasPipeMassFlow_kgs_ForZ(
            options.MethodOfCalculationCompressible, GasModel_Std_Temp_degrees_k, GasModel_Std_Pressure_Pa_a,
            options.PipelineEfficiencyE, start, end_bar_g, atmosphere, pipe.Length_m, pipe.InnerDiameter_m,
            pipe.InnerRoughness_m, pipe.FrictionFactor, density, fluid.pressure_bar_g,
            kVerificationReferenceAtmosphere_bar_a, fluid.degrees_K, fluid.centipoise, z);
      };
      // Within the valid range the flow still grows as the end pressure falls.
      const double atEnd = flowTo(end);
      // Tries an end pressure a thousandth of the drop lower: with a start of 4 and an end of 3.5
      // bar g it compares the flows to 3.5 and to 3.4995.
      const double beyond = flowTo(start - 1.001 * drop);
      // The pipe passes if the lower end pressure gives at least as much flow, so a pipe without
      // any drop passes on equal flows. The isnan tests send a flow that could not be computed to
      // the invalid branch, as a plain comparison with NaN would let it pass.
      if (!(atEnd > beyond) && !std::isnan(atEnd) && !std::isnan(beyond)) continue;
      SolutionOk = false;
      Log.Add(" ");
      Log.Add("Compressible Flow Check:");
      Log.Add(" ");
      Log.Add("INVALID RESULT: Pipe " + std::to_string(link.PipeId) + " (" + pipe.Name + ")");
      Log.Add("PRESSURE AND PIPE DATA OUTSIDE VALID RANGE for " + GetMethodOfCalculationString() + ".");
      Log.Add(
          "The difference in node pressures may cause a very high flow velocity which is beyond the valid bounds "
          "for this equation (especially if the length of pipe is short).");
      Log.Add(" ");
      // One pipe outside the range already makes the result invalid, so the later pipes are
      // neither checked nor logged.
      return;
    } catch (...) {
      NoteSolveErrorAt(0, NodeLinks[k].PipeId);
      throw;
    }
  }
}

}  // namespace corvane
