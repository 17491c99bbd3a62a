// The bridge between the network and its matrix equations: one continuity
// row per joint and one energy row per pipe loop, with the knowns and the
// per-flow data of every open pipe; equivalent pipe lengths for the linear
// theory; and the write-back of solved flows into the pipes with the node
// pressures carried outwards from the tanks and end pressures.
//
// Flow variable k is the mass flow of the pipe of open link k, positive from
// the link's from-node to its to-node.

#include <string>
#include <utility>
#include <vector>

#include "engineering/fitting_set.h"
#include "engineering/liquid_flow.h"
#include "engineering/numeric.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "network/model_questions.h"
#include "network/network.h"

namespace corvane {
namespace {

// The friction factor at which fittings and flow-coefficient components
// become an equivalent pipe length for the linear theory.
constexpr double kEquivalentLengthFrictionFactor = 0.02;

constexpr const char* kCouldNotSolve =
    "The Network could not be solved.\r\rCheck the following:\r   is there at least one supply point?\r"
    "   is there at least one discharge point?\r   are all nodes connected?\r\rSpecific Information: ";

// The head of a node in a path equation, in bar: its elevation as a column of
// the fluid, and for a tank or end pressure its surface pressure and liquid
// level on top. A joint's surface pressure and level mean nothing, whatever
// a file holds there.
double PathEquationHead_bar_g(const TNode& node, double atmosphere, double density) {
  if (node.NodeType == TNodeType::Tank || node.NodeType == TNodeType::EndPressure) {
    return node.getHGL_bar_g(atmosphere, density);
  }
  return ConvertPressureUnit(unt_m_hd_fluid, unt_Bar_G, node.Elevation_m, atmosphere, density);
}

std::string EquationCountMessage(int rows, int links) {
  return "Number of equations generated (" + std::to_string(rows) + ") does not match number of unknown flows (" +
         std::to_string(links) + ")";
}

}  // namespace

int TNetwork::getQIndexOfPipeId(int PipeId) const {
  int position = -1;
  for (int k = 1; k <= NodeLinksCount; ++k) {
    if (NodeLinks[k].PipeId == PipeId) position = k;
  }
  return position;
}

void TNetwork::MatrixEquationsGenerate(TMatrixEquations& TheMatrixEquations, ILogSink& /*Log*/, IPrompt& Prompt,
                                       bool IncludeLoopEquations) {
  TMatrixEquations& m = TheMatrixEquations;
  int phase = 0;
  int jointId = 0;
  std::string jointName;
  int loopId = 0;
  int loopPipeId = 0;
  int pipeId = 0;
  int row = 0;
  try {
    m.ClearResults(NodeLinksCount, 2 * PipeSet.pPipeCount());
    m.Atmosphere_Bar_a = ConfigOptions.Atmosphere_bar_a;
    m.MatrixMethodOfCalculationCompressible = ConfigOptions.MethodOfCalculationCompressible;
    m.MatrixGasModel_Std_Temp_degrees_k = GasModel_Std_Temp_degrees_k;
    m.MatrixGasModel_Std_Pressure_Pa_a = GasModel_Std_Pressure_Pa_a;
    m.MatrixPipelineEfficiencyE = ConfigOptions.PipelineEfficiencyE;
    m.MatrixZCompressibilityModel = ConfigOptions.ZCompressibilityModel;
    m.MatrixZCompressibilityFactor = ConfigOptions.ZCompressibilityFactor;

    // The column of each pipe: the position of its open link (the last one
    // should a pipe have two), as getQIndexOfPipeId gives it.
    std::vector<int> column(kMaxPipes + 1, -1);
    for (int k = 1; k <= NodeLinksCount; ++k) {
      const int id = NodeLinks[k].PipeId;
      if (id >= 1 && id <= kMaxPipes) column[static_cast<std::size_t>(id)] = k;
    }
    auto columnOf = [&](int id) {
      return id >= 1 && id <= kMaxPipes ? column[static_cast<std::size_t>(id)] : getQIndexOfPipeId(id);
    };

    // The open links at each node in table order and each pipe's ends as
    // GetPipeNodes finds them, so that no row scans the whole table. A node
    // or pipe id the index does not cover is looked up the long way.
    TLoopLinkIndex links(kMaxNodeIds, kMaxPipes);
    links.Reset();
    for (int k = 1; k <= NodeLinksCount; ++k) {
      const TNodeLink& link = NodeLinks[k];
      links.AddOpenLink(k, link.FromNodeId, link.ToNodeId, link.PipeId);
    }
    links.FinishLinks();
    auto addEnds = [&](const auto& table, int count) {
      for (int i = 1; i <= count; ++i) links.SetPipeEnds(table[i].PipeId, table[i].FromNodeId, table[i].ToNodeId);
    };
    addEnds(NodeLinks, NodeLinksCount);
    addEnds(NodeLinksFlowControl, NodeLinksFlowControlCount);
    addEnds(NodeLinksClosedPipe, NodeLinksClosedPipeCount);
    addEnds(NodeLinksPreventBackflow, NodeLinksPreventBackflowCount);
    addEnds(NodeLinksPumpAtSetFlowRate, NodeLinksPumpAtSetFlowRateCount);
    // Every open link that starts or ends at the node, in table order.
    auto forEachLinkAt = [&](int nodeId, auto&& visit) {
      if (nodeId >= 1 && nodeId <= kMaxNodeIds) {
        const auto [first, last] = links.LinksAt(nodeId);
        for (const TLoopAdjacentLink* a = first; a != last; ++a) visit(NodeLinks[a->Position]);
        return;
      }
      for (int k = 1; k <= NodeLinksCount; ++k) {
        if (NodeLinks[k].Touches(nodeId)) visit(NodeLinks[k]);
      }
    };
    auto pipeNodes = [&](int id, int& from, int& to) {
      if (!links.PipeEnds(id, from, to)) GetPipeNodes(id, from, to);
    };
    // GetNodeFluidZoneIndex of a joint: the zone of its first outgoing pipe,
    // else of its first incoming one, else zone 1.
    auto firstZoneAt = [&](int nodeId, bool outgoing) {
      int zone = 0;
      bool found = false;
      forEachLinkAt(nodeId, [&](const TNodeLink& link) {
        if (found || (outgoing ? link.FromNodeId : link.ToNodeId) != nodeId) return;
        zone = GetPipe(link.PipeId).FluidZoneIndex;
        found = true;
      });
      return zone;
    };
    auto jointZone = [&](int nodeId) {
      int zone = firstZoneAt(nodeId, true);
      if (zone == 0) zone = firstZoneAt(nodeId, false);
      return zone != 0 ? zone : 1;
    };

    phase = 1;
    EquationRowJointIds.assign(1, 0);
    const double atmosphere = ConfigOptions.Atmosphere_bar_a;
    const TGasFlowTemperaturePressureModel gasModel = ConfigOptions.GasFlowTemperaturePressureModel;
    for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
      TNode& joint = GetNode(id);
      if (joint.NodeType != TNodeType::Joint) continue;
      jointId = id;
      jointName = joint.Name;
      ++row;
      bool written = false;
      auto put = [&](int pipe, TMatrixElementEnum code) {
        m.QMatrix.Set(row, columnOf(pipe), code);
        written = true;
      };
      forEachLinkAt(id, [&](const TNodeLink& link) {
        if (link.ToNodeId == id) put(link.PipeId, TMatrixElementEnum::one);
        if (link.FromNodeId == id) put(link.PipeId, TMatrixElementEnum::minus_one);
      });
      // The temporary joint of a pressure-reducing (back-pressure) valve also
      // balances the open pipes at the valve pipe's end (start) node, which
      // the solve has made a tank.
      for (int e = 1; e <= NodeLinksFlowControlCount; ++e) {
        const TFlowControlNodeLink& entry = NodeLinksFlowControl[e];
        if (entry.AddedNodeId != id || entry.AddedPipeId <= 0) continue;
        int valveNode = 0;
        if (entry.AddedNodeRole == AddedNodeRolePRV) valveNode = entry.ToNodeId;
        if (entry.AddedNodeRole == AddedNodeRoleBPV) valveNode = entry.FromNodeId;
        if (valveNode == 0) continue;
        forEachLinkAt(valveNode, [&](const TNodeLink& link) {
          if (link.FromNodeId == valveNode) put(link.PipeId, TMatrixElementEnum::minus_one);
          if (link.ToNodeId == valveNode) put(link.PipeId, TMatrixElementEnum::one);
        });
      }
      if (!written) {
        --row;
        continue;
      }
      EquationRowJointIds.push_back(id);

      // Supply and discharge in all three kinds from the kind entered (each
      // through kg/s), then the known: discharge - supply as a mass flow.
      const TFluid& fluid = ZoneFluid(jointZone(id));
      joint.SetAllJointInFlowOutFlowVolumetricMassAndGasFlowsEquivalent(fluid, atmosphere, gasModel);
      m.QKnowns[row] = (static_cast<long double>(joint.JointDischarge_m3s) - joint.JointSupply_m3s) *
                       static_cast<long double>(fluid.density_kgs_m3);
    }

    phase = 2;
    if (IncludeLoopEquations) {
      for (loopId = 1; loopId <= PipeLoopsCount; ++loopId) {
        ++row;
        m.QKnowns[row] = 0;
        const int count = PipeLoopsPipeCount[loopId];
        if (count < 1) continue;
        int from = 0;
        int to = 0;
        loopPipeId = PipeLoops(loopId, 1);
        pipeNodes(loopPipeId, from, to);
        // A pseudo loop whose first pipe ends at its tank is walked from there.
        int current = !IsPressureReferenceNode(from) && IsPressureReferenceNode(to) ? to : from;
        long double known = 0;
        for (int i = 1; i <= count; ++i) {
          loopPipeId = PipeLoops(loopId, i);
          pipeNodes(loopPipeId, from, to);
          const double density = ZoneFluid(GetPipe(loopPipeId).FluidZoneIndex).density_kgs_m3;
          const long double drop =
              static_cast<long double>(PathEquationHead_bar_g(GetNode(from), atmosphere, density)) -
              PathEquationHead_bar_g(GetNode(to), atmosphere, density);
          if (from == current) {
            m.QMatrix.Set(row, columnOf(loopPipeId), TMatrixElementEnum::HeadKqn);
            current = to;
            known += drop;
          } else if (to == current) {
            m.QMatrix.Set(row, columnOf(loopPipeId), TMatrixElementEnum::minus_HeadKqn);
            current = from;
            known -= drop;
          } else {
            throw ENetworkClass(
                "TNetwork.TheMatrixEquationsGenerate Failed: Loop:  FromNodeId=" + std::to_string(DrawnNodeId(from)) +
                " ToNodeId=" + std::to_string(DrawnNodeId(to)) + " LastNodeId=" + std::to_string(DrawnNodeId(current)) +
                " - the ordering of the loop may be wrong?");
          }
          m.QKnowns[row] = known;
        }
      }
    }

    phase = 3;
    for (int k = 1; k <= NodeLinksCount; ++k) {
      const TNodeLink link = NodeLinks[k];
      pipeId = link.PipeId;
      RecalculatePipe(pipeId, link);
      const TPipe& pipe = GetPipe(pipeId);
      const TFluid& fluid = ZoneFluid(pipe.FluidZoneIndex);
      const int j = columnOf(pipeId);
      m.QkgsVariables[j] = static_cast<long double>(pipe.FlowUncompressed_m3s) * fluid.density_kgs_m3;
      m.Qm3sVariables[j] = pipe.FlowUncompressed_m3s;
      m.QFluidCentipoise[j] = fluid.centipoise;
      m.QFluidDensity_kgs_m3[j] = fluid.density_kgs_m3;
      m.QFluidPressure_bar_g[j] = fluid.pressure_bar_g;
      m.QFluidTemperature_degrees_k[j] = fluid.degrees_K;
      m.PipeDiameters_m[j] = pipe.InnerDiameter_m;
      m.PipeRoughnesses_m[j] = pipe.InnerRoughness_m;
      m.PipeLengths_m[j] = pipe.Length_m;
      m.PipeStartPressure_bar_g[j] = GetNode(link.FromNodeId).Pressure_Bar_g;
      double coeff = 0;
      double exponent = 0;
      CalcPipeLossCoeffAndExponent_Bar(coeff, exponent, pipe.Length_m, static_cast<double>(m.QkgsVariables[j]),
                                       pipe.InnerDiameter_m, pipe.InnerRoughness_m, fluid.centipoise,
                                       fluid.density_kgs_m3, 1.0);
      m.KVariables[j] = coeff;
      m.NVariables[j] = exponent;
      if (pipe.IsFittingsInCalc()) {
        m.Qm3sFittingLossCoefficents[j] = CalcKLossQuadraticCoeff(pipe.CalcTotalKFittings(), pipe.InnerDiameter_m);
        m.EntryFittingLossKValues[j] = pipe.FittingSet.CalculateEntryFittingsKValue();
        m.ExitFittingLossKValues[j] = pipe.FittingSet.CalculateExitFittingsKValue();
      } else {
        m.Qm3sFittingLossCoefficents[j] = 0;
        m.EntryFittingLossKValues[j] = 0;
        m.ExitFittingLossKValues[j] = 0;
      }
      if (pipe.IsComponentPressureInCalc()) m.QComponentPressure.Edit(j).CopyComponentPressure(*pipe.ComponentPressure);
      if (pipe.IsPumpInCalc()) {
        m.QPump.Edit(j).CopyPump(*pipe.Pump);
      } else {
        m.QPump.Clear(j);
      }
    }

    phase = 5;
    if (IncludeLoopEquations && NodeLinksCount > row) {
      throw ENetworkClass("TNetwork.TheMatrixEquationsGenerate Failed: " + EquationCountMessage(row, NodeLinksCount));
    }
    m.DimensionX = NodeLinksCount;
    m.DimensionY = NodeLinksCount;
    m.DimensionXWithLinearTransformationEquations = m.DimensionX;
    m.DimensionYWithLinearTransformationEquations = m.DimensionY;
  } catch (...) {
    switch (phase) {
      case 1:
        NoteSolveErrorAt(jointId, 0);
        break;
      case 2:
        NoteSolveErrorAt(0, loopPipeId);
        break;
      case 3:
        NoteSolveErrorAt(0, pipeId);
        break;
      default:
        break;
    }
    std::string detail;
    switch (phase) {
      case 0:
        detail =
            "Could not clear existing equation data. Please save your system, \rclose the program, restart the "
            "program and try again";
        break;
      case 1:
        detail = "Could not generate flow continuity equations.\r\rProblem occured at " + jointName + "\r\r" +
                 "Please check your system is valid at this node.";
        break;
      case 2:
        detail =
            "Could not generate equations for all loops and end to end paths.\r\rProblem occured generating loop  " +
            std::to_string(loopId) + ", pipe id " + std::to_string(DrawnPipeId(loopPipeId)) + "\r\r" +
            "Please check the validity of the system you have drawn.";
        break;
      case 3:
        detail = "Could not generate initial flows.\r\rProblem occured at pipe " + std::to_string(DrawnPipeId(pipeId)) +
                 "\r\r" + "Please check the validity of the system you have drawn.";
        break;
      default:
        detail = EquationCountMessage(row, NodeLinksCount);
        break;
    }
    Prompt.Information(kCouldNotSolve + detail);
    throw;
  }
}

// The linear theory sees pipe friction only: fittings and flow-coefficient
// components enter it as pipe length K D / f at f = 0.02.
void TNetwork::MatrixEquationsAddEquivalentLengthForFittings(TMatrixEquations& TheMatrixEquations, ILogSink& /*Log*/) {
  for (int k = 1; k <= NodeLinksCount; ++k) {
    const TPipe& pipe = GetPipe(NodeLinks[k].PipeId);
    if (!pipe.IsFittingsInCalc()) continue;
    const double K = pipe.FittingSet.CalculateTotal_KValue();
    TheMatrixEquations.PipeLengths_m[k] += K * TheMatrixEquations.PipeDiameters_m[k] / kEquivalentLengthFrictionFactor;
  }
}

void TNetwork::MatrixEquationsAddEquivalentLengthForComponents(TMatrixEquations& TheMatrixEquations,
                                                               ILogSink& /*Log*/) {
  for (int k = 1; k <= NodeLinksCount; ++k) {
    const TPipe& pipe = GetPipe(NodeLinks[k].PipeId);
    if (!pipe.IsComponentPressureInCalc()) continue;
    const TComponentPressure& component = *pipe.ComponentPressure;
    // Fixed losses and curves enter the rows; orifices add nothing here.
    switch (component.PressureType) {
      case TPressureType::ComponentPressureCv:
      case TPressureType::ComponentPressureKv:
      case TPressureType::ComponentPressureSprinklerKimperial:
      case TPressureType::ComponentPressureSprinklerKmetric:
        break;
      default:
        continue;
    }
    const double diameter = TheMatrixEquations.PipeDiameters_m[k];
    const double K = component.CoefficientK(diameter);
    TheMatrixEquations.PipeLengths_m[k] += K * diameter / kEquivalentLengthFrictionFactor;
  }
}

void TNetwork::ReCalcNetworkFromMatrixQVariables(bool& /*solved*/, ILogSink& /*Log*/) {
  TMatrixEquations& m = MatrixEquations;
  // The pipes shut to prevent backflow are out of the links solved; a PRV's
  // or BPV's stand-in shut is its valve's pipe, which the solve left out.
  SolveShutBackflowPipeIds.clear();
  for (int i = 1; i <= NodeLinksPreventBackflowCount; ++i)
    SolveShutBackflowPipeIds.push_back(DrawnPipeId(NodeLinksPreventBackflow[i].PipeId));
  m.CalculateQm3sVariables();
  for (int k = 1; k <= NodeLinksCount; ++k) {
    const TNodeLink link = NodeLinks[k];
    TPipe& pipe = GetPipe(link.PipeId);
    const double density = ZoneFluid(pipe.FluidZoneIndex).density_kgs_m3;
    // A fluid without density has no volume flow: the solve stops here
    // rather than carry an undefined flow into the results.
    const double flow = density != 0 ? static_cast<double>(m.QkgsVariables[k] / density) : 0.0;
    if (density == 0 || !IsFiniteValue(flow)) {
      AtSolveItem(0, link.PipeId, [&] {
        throw ENetworkClass("TNetwork.ReCalcNetworkFromMatrixQVariables Failed: no volume flow for pipe " +
                            std::to_string(link.PipeId) + " (fluid density " + (density == 0 ? "0" : "invalid") + ")");
      });
    }
    pipe.FlowUncompressed_m3s = flow;
    pipe.FlowGuessUncompressed_m3s = flow;
    RecalculatePipe(link.PipeId, link);
  }

  const double atmosphere = ConfigOptions.Atmosphere_bar_a;
  int setCount = 0;
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    TNode& node = GetNode(id);
    node.IsPressureSet = false;
    if (IsPressureReferenceNode(id)) {
      const double density = ZoneFluid(GetNodeFluidZoneIndex(id)).density_kgs_m3;
      node.Pressure_Bar_g = AtSolveItem(id, 0, [&] {
        return node.Surface_Pressure_Bar_g +
               ConvertPressureUnit(unt_m_hd_fluid, unt_Bar_G, node.LiquidLevel_m, atmosphere, density);
      });
      node.IsPressureSet = true;
      ++setCount;
    } else {
      node.Pressure_Bar_g = 0;
    }
  }
  // Outwards from the set nodes, one link at a time, until every node is set
  // or as many passes as nodes have run (a joint no pipe connects to a
  // pressure reference keeps 0).
  const int nodes = NodeSet.pNodeCount();
  for (int passes = 0; nodes > setCount && nodes > passes;) {
    ++passes;
    for (int k = 1; k <= NodeLinksCount; ++k) {
      const TNodeLink& link = NodeLinks[k];
      TNode& from = GetNode(link.FromNodeId);
      TNode& to = GetNode(link.ToNodeId);
      // A fixed loss that carries no flow is lost along the pipe, as the
      // equations take it where they hold its loss (not on a branch to a
      // dead end).
      const auto loss = [&] {
        return GetPipe(link.PipeId).TotalPressureLossWithElevationChange_Bar + FixedLossAtNoFlow_bar(link.PipeId);
      };
      if (from.IsPressureSet && !to.IsPressureSet && to.NodeType == TNodeType::Joint) {
        to.Pressure_Bar_g = from.Pressure_Bar_g - loss();
        to.IsPressureSet = true;
        ++setCount;
      } else if (to.IsPressureSet && !from.IsPressureSet && from.NodeType == TNodeType::Joint) {
        from.Pressure_Bar_g = to.Pressure_Bar_g + loss();
        from.IsPressureSet = true;
        ++setCount;
      }
    }
  }
}

void TNetwork::ReCalcCompressibleFlowNetworkFromMatrixQVariables(bool& solved, ILogSink& Log) {
  ReCalcNetworkFromMatrixQVariables(solved, Log);
  const double atmosphere = ConfigOptions.Atmosphere_bar_a;
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    const TNode& node = GetNode(id);
    if (!(node.Pressure_Bar_g + atmosphere < 0)) continue;
    solved = false;
    const TUnit unit = ConfigOptions.UnitOfPressure;
    const double density = ZoneFluid(GetNodeFluidZoneIndex(id)).density_kgs_m3;
    Log.Add("*** PROBLEM WITH SOLUTION: ");
    Log.Add("Pressure at Node " + std::to_string(DrawnNodeId(id)) + " is " +
            ConvertAndFormatPressure(unt_Bar_G, unit, node.Pressure_Bar_g, atmosphere, density) + " " +
            GetUnitDisplayName(unit) + " (which is not physically possible)");
    return;
  }
}

namespace {

constexpr int kListedReversals = 10;

// The end of the question about turning pipes, and the answer: Yes (true),
// or No, which leaves the network not solved. Nothing is asked when no pipe
// was counted (false). A No stands for the rest of the solve (`declined`):
// the question is not asked again and the answer is No.
bool ReversalAccepted(int counted, std::string text, bool& solved, ILogSink& Log, IPrompt& Prompt, bool& declined) {
  if (counted > kListedReversals) {
    text += "\r" + std::string("... and ") + std::to_string(counted - kListedReversals) + " more pipe" +
            (counted > kListedReversals + 1 ? "s" : "") + " - see Results Log for full details." + "\r";
  }
  if (counted < 1) return false;
  text += "\r\r" + std::string(kReverseNegativeFlowsQuestion) + "\r";
  if (!declined && Prompt.YesNo(text)) {
    Log.Add("The following pipe directions have been reversed to give a solution with positive flows:");
    return true;
  }
  declined = true;
  solved = false;
  Log.Add("Final solution with pipe direction reversed where negative flow exists was not accepted.");
  Log.Add("System not solved.");
  return false;
}

std::string ReversalListLine(int PipeId) {
  return "\r" + std::string("Pipe ") + std::to_string(PipeId) + " direction will be changed to show positive flow.";
}

std::string ReversedLogLine(int PipeId) {
  return "  Pipe " + std::to_string(PipeId) + " direction changed to show positive flow.";
}

constexpr const char* kReversalQuestionList =
    "\r\rThe following pipe directions will be automatically reversed to give a solution with positive flows:\r";

}  // namespace

void TNetwork::ReverseAnyNegativeFlowPipesForFinalSolution(bool& solved, ILogSink& Log, IPrompt& Prompt) {
  TMatrixEquations& m = MatrixEquations;
  auto temporary = [&](int pipeId) { return IsPipePRVNewControlPipe(pipeId) || IsPipeBPVNewControlPipe(pipeId); };
  std::vector<int> candidates;
  for (int k = 1; k <= m.DimensionX; ++k) {
    if (m.QkgsVariables[k] < -m.MinFlowTermsAccuracy_kgs) candidates.push_back(k);
  }
  if (m.IsAnyQVariableNegative()) {
    Log.Add(" ");
    LogAddBreakLine(Log);
    Log.Add("NEGATIVE FLOW: Solution found with flow showing as negative in some pipes.");
  }
  std::string text = std::string("Solution found with flow showing as negative in some pipes.") + kReversalQuestionList;
  int counted = 0;
  for (const int k : candidates) {
    const int pipeId = NodeLinks[k].PipeId;
    if (++counted <= kListedReversals && !temporary(pipeId)) text += ReversalListLine(pipeId);
  }
  if (ReversalAccepted(counted, text, solved, Log, Prompt, ReversalDeclinedThisSolve)) {
    for (const int k : candidates) {
      TNodeLink& link = NodeLinks[k];
      m.QkgsVariables[k] = -m.QkgsVariables[k];
      std::swap(link.FromNodeId, link.ToNodeId);
      if (!temporary(link.PipeId)) Log.Add(ReversedLogLine(link.PipeId));
    }
    Log.Add(" ");
  }
  LetMessagesThrough();
  PipeLoopsReOrderRealLoopsForPositiveStartDirection();
}

void TNetwork::ReverseAnyNegativeFlowPipesForFinalSolutionNodeBalance(bool& solved, ILogSink& Log, IPrompt& Prompt) {
  std::vector<int> negative;  // every open pipe with a negative flow, the valves' temporary pipes too
  for (int k = 1; k <= NodeLinksCount; ++k) {
    if (GetPipe(NodeLinks[k].PipeId).FlowUncompressed_m3s < 0) negative.push_back(NodeLinks[k].PipeId);
  }
  if (IsNegativeFlowInAnyPipe()) {
    Log.Add(" ");
    Log.Add("Negative Flow: Solution found with negative in some pipes.");
  }
  std::string text = std::string("Solution found with negative flow in some pipes") + kReversalQuestionList;
  int counted = 0;
  for (const int pipeId : negative) {
    if (IsPipePRVOrBPVNewControlPipe(pipeId)) continue;
    if (++counted <= kListedReversals) text += ReversalListLine(pipeId);
  }
  if (!ReversalAccepted(counted, text, solved, Log, Prompt, ReversalDeclinedThisSolve)) return;
  for (const int pipeId : negative) {
    TPipe& pipe = GetPipe(pipeId);
    pipe.FlowUncompressed_m3s = -pipe.FlowUncompressed_m3s;
    ReversePipeLink(pipeId);
    if (!IsPipePRVOrBPVNewControlPipe(pipeId)) Log.Add(ReversedLogLine(pipeId));
  }
  Log.Add(" ");
}

bool TNetwork::IsNegativeFlowInAnyPipe() const {
  for (int k = 1; k <= NodeLinksCount; ++k) {
    if (!(GetPipe(NodeLinks[k].PipeId).FlowUncompressed_m3s >= 0)) return true;
  }
  return false;
}

}  // namespace corvane
