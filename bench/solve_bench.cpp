// Time of a whole liquid solve (SolveNetwork, linear theory then Newton) on
// generated grids of 100, 300 and 1000 pipes, with the time of each phase
// (loop generation, equation generation, linear theory, Newton,
// verification) and the iteration counts as counters of each run.
//
// Time of a whole gas solve (SolveNetwork on CompressibleNodeAdjust and on
// CompressibleFlowAdjust) on the 1000-pipe grid turned into a natural-gas
// system (10 m of 100 mm pipes, tanks at 5 bar g, end pressures at 4.8 bar
// g), with the compressible stages' times and counts as counters as well.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "network/network.h"
#include "support/grid_network.h"

namespace {

using corvane::TMethodOfSolution;
using corvane::TNetwork;

// Says Yes to every question (turning reversed pipes, accepting a nearly
// balanced gas solution) and OK to every box.
class TYesPrompt : public corvane::IPrompt {
 public:
  corvane::TModalResult Ask(const corvane::TPromptRequest& /*request*/) override {
    return corvane::TModalResult::mrYes;
  }
};

void SolveGrid(benchmark::State& state) {
  const int pipes = static_cast<int>(state.range(0));
  auto network = std::make_unique<TNetwork>();
  TNetwork::TSolvePhaseTimes sum;
  bool solved = false;
  bool solutionOk = false;
  std::int64_t runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    network->Clear();
    corvane::testing::BuildGridNetwork(*network, corvane::testing::SolveGridOptions(pipes));
    network->ConfigOptions.MethodOfSolution = corvane::TMethodOfSolution::LinearTheoryThenNewton;
    corvane::TMemoryLog log;
    corvane::TMemoryLog privateLog;
    TYesPrompt prompt;
    state.ResumeTiming();
    network->SolveNetwork(solved, solutionOk, log, privateLog, prompt);
    state.PauseTiming();
    const TNetwork::TSolvePhaseTimes& t = network->SolvePhaseTimes;
    sum.LoopGeneration_s += t.LoopGeneration_s;
    sum.EquationGeneration_s += t.EquationGeneration_s;
    sum.LinearTheory_s += t.LinearTheory_s;
    sum.Newton_s += t.Newton_s;
    sum.Verification_s += t.Verification_s;
    sum.LinearTheoryIterations = t.LinearTheoryIterations;
    sum.NewtonIterations = t.NewtonIterations;
    ++runs;
    state.ResumeTiming();
  }
  if (runs == 0) return;
  const double n = static_cast<double>(runs);
  state.counters["loops_ms"] = sum.LoopGeneration_s / n * 1e3;
  state.counters["equations_ms"] = sum.EquationGeneration_s / n * 1e3;
  state.counters["linear_ms"] = sum.LinearTheory_s / n * 1e3;
  state.counters["newton_ms"] = sum.Newton_s / n * 1e3;
  state.counters["verify_ms"] = sum.Verification_s / n * 1e3;
  state.counters["linear_passes"] = sum.LinearTheoryIterations;
  state.counters["newton_iterations"] = sum.NewtonIterations;
  state.counters["solved_ok"] = solved && solutionOk ? 1 : 0;
}

BENCHMARK(SolveGrid)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

void BuildGasGrid(TNetwork& network, TMethodOfSolution method) {
  network.Clear();
  corvane::testing::TGridNetworkOptions options = corvane::testing::CapacityGridOptions();
  options.RandomSizes = false;
  options.RandomDirections = false;
  corvane::testing::BuildGridNetwork(network, options);
  corvane::testing::MakeGasNetwork(network, 5.0, 4.8);
  network.ConfigOptions.MethodOfSolution = method;
  network.ConfigOptions.MethodOfCalculationCompressible =
      corvane::TMethodOfCalculationCompressible::CompleteIsothermalFlowEquation;
  network.ConfigOptions.ZCompressibilityModel = corvane::TZCompressibilityModel::IdealGasLawModel;
}

// Arg 0: node adjustment; 1: flow adjustment.
void SolveGasGrid(benchmark::State& state) {
  const TMethodOfSolution method =
      state.range(0) == 0 ? TMethodOfSolution::CompressibleNodeAdjust : TMethodOfSolution::CompressibleFlowAdjust;
  auto network = std::make_unique<TNetwork>();
  TNetwork::TSolvePhaseTimes liquid;
  TNetwork::TCompressiblePhaseTimes gas;
  bool solved = false;
  bool solutionOk = false;
  for (auto _ : state) {
    state.PauseTiming();
    BuildGasGrid(*network, method);
    corvane::TMemoryLog log;
    corvane::TMemoryLog privateLog;
    TYesPrompt prompt;
    state.ResumeTiming();
    network->SolveNetwork(solved, solutionOk, log, privateLog, prompt);
    state.PauseTiming();
    liquid = network->SolvePhaseTimes;
    gas = network->CompressiblePhaseTimes;
    state.ResumeTiming();
  }
  state.counters["loops_ms"] = liquid.LoopGeneration_s * 1e3;
  state.counters["equations_ms"] = liquid.EquationGeneration_s * 1e3;
  state.counters["linear_ms"] = liquid.LinearTheory_s * 1e3;
  state.counters["newton_ms"] = liquid.Newton_s * 1e3;
  state.counters["verify_ms"] = liquid.Verification_s * 1e3;
  state.counters["node_adjust_ms"] = gas.NodeAdjust_s * 1e3;
  state.counters["node_adjust_iterations"] = gas.NodeAdjustIterations;
  state.counters["node_adjust_recalcs"] = gas.NodeAdjustRecalculations;
  state.counters["flow_adjust_newton_ms"] = gas.FlowAdjustNewton_s * 1e3;
  state.counters["flow_adjust_newton_iterations"] = gas.FlowAdjustNewtonIterations;
  state.counters["flow_adjust_recalcs"] = gas.FlowAdjustRecalculations;
  state.counters["solved_ok"] = solved && solutionOk ? 1 : 0;
}

BENCHMARK(SolveGasGrid)->ArgName("flow_adjust")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
