// Verification of a solution, independent of the method that found it: every
// open pipe's losses against the pressure difference of its end nodes, and
// the conditions that make a balanced solution physically invalid.

#include <cmath>
#include <exception>
#include <string>

#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "network/network.h"
#include "network/pressure_difference.h"

namespace corvane {

namespace {

// Where the verification's error message sends the user.
constexpr const char* kSupportContact = "the Corvane developers";

// Sonic velocity in water, m/s: an orifice jet at or above it is suspect.
constexpr double kSonicVelocityInWater_ms = 1481;

constexpr const char* kProblemWithSolution = "*** PROBLEM WITH SOLUTION: ";
constexpr const char* kEndPressureBelowZero =
    "Pressure at end of pipe would be below zero bar absolute, which is not physically possible.";
constexpr const char* kToleranceNotMet = "(solution tolerance has not been met)";

constexpr const char* kBackflowNotValidBox =
    "SOLUTION IS NOT VALID: Failed solution verification\r\rThe problem relates to preventing backflow in certain "
    "pipes.\r\rMore information is provided at the end of the log file.\r";
constexpr const char* kNotValidBox =
    "SOLUTION IS NOT VALID: Failed solution verification\r\rMore information is provided at the end of the log "
    "file.\r";

constexpr const char* kZeroHeatRatio = "This system contains gas fluid zones where the Specific Heat Ratio is set to zero.";
constexpr const char* kNotCheckedForSonicFlow =
    "The calculated results for flow in these fluid zones have not be checked against sonic flow conditions.";
constexpr const char* kHighVelocitiesAreTheUsers =
    "If the calculated results give high velocities then it is up to the user to check if these are actually "
    "achievable and to confirm that sonic flow conditions have not been exceeded.";
constexpr const char* kSpecifyHeatRatio =
    "The Specific Heat Ratio for each fluid should be specified in order to allow the software to check and warn of "
    "any sonic flow conditions.";

bool IsCompressibleMethod(TMethodOfSolution method) {
  return method == TMethodOfSolution::CompressibleNodeAdjust || method == TMethodOfSolution::CompressibleFlowAdjust;
}

bool IsNodeWithPressure(const TNode& node) {
  return node.NodeType == TNodeType::Joint || node.NodeType == TNodeType::Tank ||
         node.NodeType == TNodeType::EndPressure;
}

// The absolute unit of the same scale as a pressure display unit. A fluid
// head has its absolute fluid-head twin and atm is absolute already.
TUnit AbsolutePressureTwin(TUnit unit) {
  if (unit >= unt_m_hd_fluid && unit <= unt_in_hd_fluid) {
    return static_cast<TUnit>(unit - unt_m_hd_fluid + unt_m_hd_fluid_A);
  }
  if ((unit >= unt_m_hd_fluid_A && unit <= unt_in_hd_fluid_A) || unit == unt_Atm) return unit;
  return associatedAbsolutePressureUnit(unit);
}

void LogProblem(ILogSink& Log) {
  Log.Add(" ");
  Log.Add(">>> PROBLEM:");
}

bool HasOrificeInUse(const TPipe& pipe) {
  return pipe.ComponentPressureCount == 1 && pipe.ComponentPressureUseInCalc &&
         pipe.ComponentPressure->PressureType == TPressureType::ComponentPressureOrifice;
}

}  // namespace

void TNetwork::CheckNetworkSolutionOk(ILogSink& Log, bool& SolutionOk, IPrompt& Prompt) {
  try {
    const TConfigOptions& options = ConfigOptions;
    const double atmosphere = options.Atmosphere_bar_a;
    const TMethodOfSolution method = options.MethodOfSolution;
    const bool compressible = IsCompressibleMethod(method);
    HighestPressureBalancingToleranceFinal_bar = 0;
    HighestPressureBalancingTolerancePipeId = 0;
    SolutionOk = true;
    bool backflowProblem = false;
    bool otherProblem = false;
    bool balanceProblem = false;
    const double tolerancePercent =
        options.CalculationParameters[method == TMethodOfSolution::CompressibleNodeAdjust
                                          ? CompressibleNodeAdjustPressureTolerancePercent
                                          : CompressibleFlowAdjustPressureTolerancePercent];
    const double toleranceFinal_bar = options.NodeBalancingToleranceFinal_bar;
    const auto velocityText = [&options](double velocity_ms) {
      return ConvertUnitToStr(unt_m_Sec, options.UnitOfVelocity, GetUnitPostDecimalPlaces(options.UnitOfVelocity),
                              velocity_ms) +
             " " + GetUnitDisplayName(options.UnitOfVelocity);
    };

    for (int k = 1; k <= NodeLinksCount; ++k) {
      const TNodeLink& link = NodeLinks[k];
      const TPipe& pipe = GetPipe(link.PipeId);
      const std::string pipeId = std::to_string(link.PipeId);
      const TFluid& fluid = ZoneFluid(pipe.FluidZoneIndex);
      const double density = fluid.density_kgs_m3;
      const double p1 = GetNode(link.FromNodeId).Pressure_Bar_g;
      const double p2 = GetNode(link.ToNodeId).Pressure_Bar_g;

      // The pressure balance of the pipe.
      const double dPn = p1 - p2;
      double loss_m = pipe.PipeFrictionLoss_mHd_Fluid;
      if (pipe.IsFittingsInCalc()) loss_m += pipe.FittingsLoss_mHd_Fluid;
      if (pipe.IsComponentPressureInCalc()) loss_m += pipe.ComponentPressureLoss_mHd_Fluid;
      if (pipe.IsPumpInCalc()) loss_m -= pipe.Pump_mHd_Fluid;
      if (pipe.IsFlowControlInCalc()) loss_m += pipe.FlowControlLoss_mHd_Fluid;
      const double total = ConvertPressureUnit(unt_m_hd_fluid, unt_Bar_G, loss_m, 0, density) +
                           pipe.PressureLossDueToElevationChange_Bar;
      const double diff = std::fabs(dPn - total);
      const bool closedByBackflow = pipe.PreventBackflow && p2 > p1;
      if (diff > HighestPressureBalancingToleranceFinal_bar && !closedByBackflow) {
        HighestPressureBalancingToleranceFinal_bar = diff;
        HighestPressureBalancingTolerancePipeId = link.PipeId;
      }
      const double absoluteTolerance_bar = (p2 + atmosphere) * tolerancePercent / 100;
      const bool byPercent = compressible && options.GasSystemCheckFinalNodeBalanceUsePercent;
      const bool failed = byPercent ? diff > absoluteTolerance_bar : diff > toleranceFinal_bar;

      if (failed && pipe.PreventBackflow) {
        if (p2 > p1) {
          Log.Add("Prevent BackFlow in Pipe " + pipeId + " verified ok against start and end node pressures.");
        } else if (p1 > p2) {
          SolutionOk = false;
          backflowProblem = true;
          balanceProblem = true;
          FinalPressureBalanceToleranceMaybeTooSmall = false;
          Log.Add(kProblemWithSolution);
          Log.Add(">>> Prevent BackFlow in Pipe " + pipeId +
                  " FAILED CHECK against start and end node pressures.");
          Log.Add("The Initial Approximate Solution must have converged to give a system where flow in this pipe "
                  "was reversed, but since it was marked to prevent backflow, the system was then recalculated with "
                  "no flow in this pipe.");
          Log.Add(">>> However the recalculated solution has been detected to be invalid since the calculated "
                  "pressure at the start of this pipe is now greater than the pressure at the end of this pipe, "
                  "hence positive flow should occur in this pipe.");
          Log.Add(">>> The issue is caused by convergence to an initial approximate solution that is not valid.");
          Log.Add(">>> Try reducing the Pressure Balance Tolerance for the Initial Approximate Soltuion on the "
                  "Config Options Calculation Tab, to a lower value, so that the system converges to a different "
                  "intial solution.");
          Log.Add(">>> Note: This problem normally only occurs with systems that contain pipes that are set to "
                  "Prevent Backflow.");
          Log.Add(" ");
        }
      } else if (failed) {
        SolutionOk = false;
        otherProblem = true;
        balanceProblem = true;
        const std::string unitName = GetUnitDisplayName(options.UnitOfPressure);
        // Differences in the pressure unit; a unit that cannot show one
        // shows it in bar (see PressureDifferenceInUnit).
        const auto G = [&](double difference_bar) {
          return FormatValue(8, PressureDifferenceInUnit(difference_bar, options.UnitOfPressure, density).Value);
        };
        const std::string NS =
            GetUnitDisplayNameNoSuffix(PressureDifferenceInUnit(0, options.UnitOfPressure, density).Unit);
        Log.Add(" ");
        Log.Add(kProblemWithSolution);
        Log.Add("Pressure at Node " + std::to_string(link.FromNodeId) + " is " +
                ConvertAndFormatPressure(unt_Bar_G, options.UnitOfPressure, p1, atmosphere, density) + " " + unitName);
        Log.Add("Pressure at Node " + std::to_string(link.ToNodeId) + " is " +
                ConvertAndFormatPressure(unt_Bar_G, options.UnitOfPressure, p2, atmosphere, density) + " " + unitName);
        Log.Add("The Node Pressure Diff = " + G(dPn) + " " + NS);
        Log.Add("Pipe " + pipeId + " Pressure Loss = " + G(total) + " " + NS + " (out by " + G(dPn - total) + " " +
                NS + ")");
        if (p1 - total + atmosphere < 1e-7) Log.Add(kEndPressureBelowZero);
        const TPressureDifference finalTolerance =
            PressureDifferenceInUnit(toleranceFinal_bar, options.UnitOfPressure, density);
        if (!compressible) {
          Log.Add("Node balance absolute tolerance is set at " + FormatValue(8, finalTolerance.Value) + " " +
                  GetUnitDisplayName(finalTolerance.Unit));
        } else if (byPercent) {
          Log.Add("Node balance percentage tolerance is set at " + FormatValue(8, tolerancePercent) +
                  "% of absolute pressure at downstream node. ");
          Log.Add("In absolute terms Node balance tolerance is " + G(absoluteTolerance_bar) + " " + NS + " " +
                  kToleranceNotMet);
        } else {
          Log.Add("Node balance absolute tolerance is set at " + FormatValue(8, finalTolerance.Value) + " " + NS +
                  " " + kToleranceNotMet);
        }
        Log.Add(" ");
      }

      // A control valve set to no flow cannot control.
      if (pipe.FlowUncompressed_m3s == 0 && pipe.IsFlowControlInCalc() &&
          pipe.FlowControl.ControlType == TControlType::FCV && pipe.FlowControl.FlowControl_m3s == 0) {
        SolutionOk = false;
        otherProblem = true;
        LogProblem(Log);
        Log.Add("Pipe " + pipeId + ": Flow Control is set to zero flow.");
        Log.Add("Pipe " + pipeId +
                ": Hence there is No Flow in the pipe, which means the Control Valve cannot operate correctly. "
                "Please review your system design or remove the control valve from this pipe.");
      }

      // Choked gas flow through a control valve or a component (critical
      // pressure ratio of the zone gas) is checked with the compressible solve.

      if (pipe.IsComponentPressureInCalc() &&
          pipe.ComponentPressure->PressureType == TPressureType::ComponentPressureOrifice) {
        const TOrifice& orifice = pipe.ComponentPressure->Orifice;
        bool valid = true;
        std::string errorMsg;
        orifice.CheckOrificeDiametersValidAfterSolution(valid, errorMsg);
        if (!valid) {
          SolutionOk = false;
          otherProblem = true;
          Log.Add(">>> PROBLEM:");
          Log.Add("Pipe " + pipeId + ": " + errorMsg);
          if (orifice.AutoSize) {
            Log.Add("  Auto size of the orifice diameter for the given flow rate is not possible.");
            if (orifice.OrificeType == TOrificeType::OrificeThickEdged) {
              const std::string unitName = GetUnitDisplayName(options.UnitOfDiameter);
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
        const double outlet_bar_a = atmosphere + p1 - pipe.FlowControlLoss_Bar;
        if (outlet_bar_a <= 0) {
          SolutionOk = false;
          otherProblem = true;
          const TUnit unit = options.UnitOfSurfacePressure;
          const std::string unitName = GetUnitDisplayName(unit);
          Log.Add(">>> PROBLEM:");
          Log.Add("Pipe " + pipeId + " : BPV outlet pressure is " +
                  ConvertGaugeAbsolutePressureUnitToStr(unt_Bar_A, unit, 6, outlet_bar_a, atmosphere) + " " + unitName);
          Log.Add("This pressure is not physically possible since it is below absolute zero " +
                  ConvertGaugeAbsolutePressureUnitToStr(unt_Bar_G, unit, 6, -atmosphere, atmosphere) + " " + unitName);
          Log.Add("BPV pressure setting cannot be achieved.");
        }
      }
    }

    if (backflowProblem) Prompt.Information(kBackflowNotValidBox);
    if (otherProblem) Prompt.Information(kNotValidBox);

    const bool allGas = IsAllGasSystem();
    const TUnit absoluteUnit = AbsolutePressureTwin(options.UnitOfPressure);
    for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
      const TNode& node = GetNode(id);
      if (!IsNodeWithPressure(node)) continue;
      const double absolute_bar_a = node.Pressure_Bar_g + atmosphere;
      if (absolute_bar_a < 0) SolutionOk = false;
      if (allGas || GetNumberOfInFlowPipes(id) + GetNumberOfOutFlowPipes(id) == 0) continue;
      const TFluid& fluid = ZoneFluid(GetNodeFluidZoneIndex(id));
      if (!(absolute_bar_a >= fluid.vapourPressure_bar_a)) {
        SolutionOk = false;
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
    }

    if (allGas) {
      std::string zoneLines;
      for (int zone = 1; zone <= FluidZonesCount; ++zone) {
        const TFluid& fluid = ZoneFluid(zone);
        if (!(fluid.specificHeatRatio <= 0)) continue;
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
        Prompt.Warning(std::string(kZeroHeatRatio) + "\r\r" + zoneLines + "\r" + kNotCheckedForSonicFlow + "\r\r" +
                       kHighVelocitiesAreTheUsers + "\r\r" + kSpecifyHeatRatio + "\r");
      } else {
        // The exit and orifice velocities against the zone gas's sonic
        // velocity at the end pressure are checked with the compressible solve.
      }
    } else {
      for (int k = 1; k <= NodeLinksCount; ++k) {
        const TPipe& pipe = GetPipe(NodeLinks[k].PipeId);
        if (!HasOrificeInUse(pipe)) continue;
        const double jet_ms = pipe.ComponentPressure->Orifice.V0_m_sec;
        if (jet_ms < kSonicVelocityInWater_ms) continue;
        CountWarnings(WarningCount, Log);
        Log.Add("Pipe " + std::to_string(NodeLinks[k].PipeId) + ": Velocity through Orifice " +
                velocityText(jet_ms) + " is high.");
        Log.Add("Velocity through orifice exceeds sonic velocity in water: " + velocityText(kSonicVelocityInWater_ms));
        Log.Add("Result may not be valid.");
        Log.Add("Check velocity through orifice is less than sonic velocity for the fluid in the pipe.");
      }
    }

    if (compressible) {
      bool anySprinkler = false;
      for (int k = 1; k <= NodeLinksCount; ++k) {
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
      }
      if (anySprinkler) {
        Log.Add(" ");
        Log.Add("Sprinkler K values are normally used to define liquid flow rate versus pressure loss through a "
                "sprinkler, however the associated fluid is a compressible gas for some pipes with Sprinkler K "
                "components (as listed above).");
      }
    }

    if (SolutionOk) {
      Log.Add(" ");
      LogAddBreakLine(Log);
      Log.Add(">>> Found final solution.");
      Log.Add(">>> Verifying pipe losses against node pressures at start and end of pipe... Passed.");
      Log.Add(">>> Solution Verified.");
    } else if (balanceProblem) {
      Log.Add(" ");
      LogAddBreakLine(Log);
      Log.Add(">>> Check Results");
      Log.Add(">>> Verifying pipe losses against node pressures at start and end of pipe.");
      Log.Add(">>> FAILED: Solution Invalid.");
    }
  } catch (const std::exception&) {
    SolutionOk = false;
    Prompt.Information(std::string("An error occured while verifying the system solution.\r\rPlease report this to ") +
                       kSupportContact + "\r");
    Log.Add(" ");
    Log.Add("**** Exception occured while verifying the solution.");
    Log.Add(std::string("**** Please report to ") + kSupportContact);
    Log.Add(" ");
  }
}

}  // namespace corvane
