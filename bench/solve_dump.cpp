// Prints what the solver makes of a fixed set of generated networks, every
// real as an exact hexadecimal float, so that two builds can be compared
// byte for byte: the loops and equation rows of the grids and meshes of the
// loop tests, and the whole solves (verdicts, iteration counts, logs, loops,
// links, pipe results and node pressures) of the 100-, 300- and 1000-pipe
// liquid grids (each solved twice in a row), the seeded 1000-pipe lattices,
// the generated networks with devices of the solve tests and the 1000-pipe
// gas grid by node adjustment and by flow adjustment.
//
// Usage: solve_dump [OUTPUT]   (standard output without an argument)

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "dump_output.h"
#include "network/network.h"
#include "startup/process_heap.h"
#include "support/grid_network.h"

namespace {

using namespace corvane;
using namespace corvane::testing;

// Says Yes to every question and OK to every box, and keeps their texts.
class TYesPrompt : public IPrompt {
 public:
  TModalResult Ask(const TPromptRequest& request) override {
    Texts.push_back(request.Text);
    return TModalResult::mrYes;
  }
  std::vector<std::string> Texts;
};

class TDump {
 public:
  explicit TDump(std::FILE* out) : out_(out) {}

  void Line(const std::string& text) { std::fprintf(out_, "%s\n", text.c_str()); }
  void Real(const char* name, long double value) { std::fprintf(out_, "%s %La\n", name, value); }

  void Loops(const TNetwork& n) {
    std::fprintf(out_, "loops %d real %d pseudo %d joints %d\n", n.PipeLoopsCount, n.PipeRealLoopCount,
                 n.PipePseudoLoopCount, n.PipeLoopsJointsCount);
    for (int L = 1; L <= n.PipeLoopsCount; ++L) {
      std::string pipes;
      for (int i = 1; i <= n.PipeLoopsPipeCount[L]; ++i) pipes += " " + std::to_string(n.PipeLoops(L, i));
      std::fprintf(out_, "loop %d:%s\n", L, pipes.c_str());
    }
  }

  void Texts(const char* what, const std::vector<std::string>& texts) {
    for (const std::string& t : texts) std::fprintf(out_, "%s %s\n", what, t.c_str());
  }

  void Log(const char* what, const ILogSink& log) {
    for (std::size_t i = 0; i < log.Count(); ++i) std::fprintf(out_, "%s %s\n", what, log.Line(i).c_str());
  }

  void Solve(TNetwork& n) {
    bool solved = false;
    bool solutionOk = false;
    TMemoryLog log;
    TMemoryLog privateLog;
    TYesPrompt prompt;
    n.SolveNetwork(solved, solutionOk, log, privateLog, prompt);
    const TNetwork::TSolvePhaseTimes& t = n.SolvePhaseTimes;
    std::fprintf(out_, "solved %d ok %d total %d linear %d newton %d\n", solved ? 1 : 0, solutionOk ? 1 : 0,
                 n.getIterationCountTotal(), static_cast<int>(t.LinearTheoryIterations),
                 static_cast<int>(t.NewtonIterations));
    const TNetwork::TCompressiblePhaseTimes& g = n.CompressiblePhaseTimes;
    std::fprintf(out_, "gas %d %d %d %d\n", static_cast<int>(g.NodeAdjustIterations),
                 static_cast<int>(g.NodeAdjustRecalculations), static_cast<int>(g.FlowAdjustNewtonIterations),
                 static_cast<int>(g.FlowAdjustRecalculations));
    Log("log", log);
    Log("private", privateLog);
    Texts("box", prompt.Texts);
    Loops(n);
    for (int k = 1; k <= n.pNodeLinksCount(); ++k) {
      const TNodeLink link = n.GetNodeLink(k);
      const TPipe& p = n.GetPipe(link.PipeId);
      std::fprintf(out_, "pipe %d %d>%d q %a f %a re %a hf %a hc %a hv %a dz %a v %a\n", link.PipeId, link.FromNodeId,
                   link.ToNodeId, p.FlowUncompressed_m3s, p.FrictionFactor, p.ReynoldsNumber,
                   p.PipeFrictionLoss_mHd_Fluid, p.ComponentPressureLoss_mHd_Fluid, p.FlowControlLoss_mHd_Fluid,
                   p.PressureLossDueToElevationChange_Bar, p.Velocity_ms);
    }
    for (int id = n.GetNextNodeId(0); id > 0; id = n.GetNextNodeId(id)) {
      std::fprintf(out_, "node %d p %a\n", id, n.GetNode(id).Pressure_Bar_g);
    }
    Real("balance", n.HighestPressureBalancingToleranceFinal_bar);
  }

  // The loops and the equation rows and knowns, as the loop tests make them.
  void LoopsAndEquations(TNetwork& n) {
    n.PipeLoopsRemoveAllLoops();
    TMemoryLog log;
    TYesPrompt prompt;
    n.PipeLoopsGenerateAllLoops(log, prompt);
    Log("log", log);
    Loops(n);
    try {
      n.MatrixEquationsGenerate(n.MatrixEquations, log, prompt, true);
      for (int row = 1; row <= n.PipeLoopsJointsCount + n.PipeLoopsCount; ++row) {
        std::string codes;
        for (const auto& e : n.MatrixEquations.QMatrix.Row(row)) {
          codes += " " + std::to_string(e.Col) + ":" + std::to_string(static_cast<int>(e.Value));
        }
        std::fprintf(out_, "row %d%s known %La\n", row, codes.c_str(), n.MatrixEquations.QKnowns[row]);
      }
    } catch (const ENetworkClass& e) {
      Line(std::string("refused ") + e.what());
    }
    Texts("box", prompt.Texts);
  }

 private:
  std::FILE* out_;
};

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  std::FILE* out =
      bench::OpenDumpOutput(argc, argv, "Usage: solve_dump [OUTPUT]   (standard output without an argument)", &status);
  if (out == nullptr) return status;
  PrepareProcessHeap();
  TDump dump(out);
  auto n = std::make_unique<TNetwork>();

  for (const TGeneratedCase& c : LoopTestCases()) {
    dump.Line(std::string("== loops ") + c.Name);
    n->Clear();
    BuildGeneratedCase(*n, c);
    dump.LoopsAndEquations(*n);
  }
  dump.Line("== loops capacity grid 3");
  n->Clear();
  BuildGridNetwork(*n, CapacityGridOptions(3));
  dump.LoopsAndEquations(*n);

  for (const int pipes : {100, 300, 1000}) {
    n->Clear();
    BuildGridNetwork(*n, SolveGridOptions(pipes));
    n->ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
    for (int round = 1; round <= 2; ++round) {
      dump.Line("== grid " + std::to_string(pipes) + " solve " + std::to_string(round));
      dump.Solve(*n);
    }
  }
  for (std::uint32_t seed = 1; seed <= 24; ++seed) {
    dump.Line("== lattice " + std::to_string(seed));
    n->Clear();
    BuildLatticeNetwork(*n, seed);
    dump.Solve(*n);
  }
  for (int seed = 1; seed <= 66; ++seed) {
    dump.Line("== generated " + std::to_string(seed));
    n->Clear();
    BuildDeviceLatticeNetwork(*n, GeneratedLatticeOptions(seed));
    dump.Solve(*n);
  }
  for (const TMethodOfSolution method :
       {TMethodOfSolution::CompressibleNodeAdjust, TMethodOfSolution::CompressibleFlowAdjust}) {
    dump.Line(method == TMethodOfSolution::CompressibleNodeAdjust ? "== gas node adjustment"
                                                                  : "== gas flow adjustment");
    n->Clear();
    TGridNetworkOptions options = CapacityGridOptions();
    options.RandomSizes = false;
    options.RandomDirections = false;
    BuildGridNetwork(*n, options);
    MakeGasNetwork(*n, 5.0, 4.8);
    n->ConfigOptions.MethodOfSolution = method;
    n->ConfigOptions.MethodOfCalculationCompressible = TMethodOfCalculationCompressible::CompleteIsothermalFlowEquation;
    n->ConfigOptions.ZCompressibilityModel = TZCompressibilityModel::IdealGasLawModel;
    dump.Solve(*n);
  }
  if (out != stdout) std::fclose(out);
  return 0;
}
