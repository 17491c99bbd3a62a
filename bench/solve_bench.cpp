// Time of a whole liquid solve (SolveNetwork, linear theory then Newton) on
// generated grids of 100, 300 and 1000 pipes, with the time of each phase
// (loop generation, equation generation, linear theory, Newton,
// verification) and the iteration counts as counters of each run.
//
// Time of a whole gas solve (SolveNetwork on CompressibleNodeAdjust and on
// CompressibleFlowAdjust) on the 1000-pipe grid turned into a natural-gas
// system (10 m of 100 mm pipes, tanks at 5 bar g, end pressures at 4.8 bar
// g), with the compressible stages' times and counts as counters as well.
//
// Loop generation on a set of 20 seeded 1000-pipe lattices of one shape,
// with the median and the worst network's time.
//
// The first solve of a process: each run starts this program afresh with
// --first-solve=PIPES, which builds the liquid grid, solves it once and
// prints the solve's time and phase times; the run's time is that solve's.
//
// As the programs do, this one prepares its heap and makes its column
// workers at its start (CORVANE_THREADS sets their number) and hands them to
// every solve. The liquid grids report, per solve, the processor time of the
// worker threads (worker_cpu_ms, waking and sleeping included) and the time
// they spent in the column work (worker_work_ms; the calling thread's share
// not counted), and the ratio of the two (worker_cpu_per_work).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "network/network.h"
#include "startup/column_workers.h"
#include "startup/process_heap.h"
#include "startup/thread_count.h"
#include "support/grid_network.h"

namespace {

using corvane::TMethodOfSolution;
using corvane::TNetwork;

// The program's column workers, with the time their threads spend in the
// column work.
class TTimedWorkers : public corvane::IColumnWorkers {
 public:
  int WorkerCount() const override { return workers_->WorkerCount(); }
  bool Share(std::int32_t n, const corvane::TColumnWork& work) override {
    const std::thread::id caller = std::this_thread::get_id();
    return workers_->Share(n, [&](std::int32_t first, std::int32_t last) {
      if (std::this_thread::get_id() == caller) {
        work(first, last);
        return;
      }
      const auto start = std::chrono::steady_clock::now();
      work(first, last);
      const auto spent = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
      workNs_.fetch_add(spent.count(), std::memory_order_relaxed);
    });
  }
  void Start(int threads) { workers_ = std::make_unique<corvane::TColumnWorkers>(threads); }
  double CpuSeconds() const { return workers_->WorkerCpuSeconds(); }
  double WorkSeconds() const { return static_cast<double>(workNs_.load()) * 1e-9; }

 private:
  std::unique_ptr<corvane::TColumnWorkers> workers_;
  std::atomic<std::int64_t> workNs_{0};
};

TTimedWorkers Workers;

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
  const double cpuBefore = Workers.CpuSeconds();
  const double workBefore = Workers.WorkSeconds();
  for (auto _ : state) {
    state.PauseTiming();
    network->Clear();
    corvane::testing::BuildGridNetwork(*network, corvane::testing::SolveGridOptions(pipes));
    network->ConfigOptions.MethodOfSolution = corvane::TMethodOfSolution::LinearTheoryThenNewton;
    network->SetColumnWorkers(&Workers);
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
  const double workerCpu = Workers.CpuSeconds() - cpuBefore;
  const double workerWork = Workers.WorkSeconds() - workBefore;
  state.counters["worker_cpu_ms"] = workerCpu / n * 1e3;
  state.counters["worker_work_ms"] = workerWork / n * 1e3;
  state.counters["worker_cpu_per_work"] = workerWork > 0 ? workerCpu / workerWork : 0;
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

// Generated networks the solve ends on early or finishes another way, at
// 1000 pipes. Arg 0 the family: 0 SolveGridOptions at its own pressures, 1
// BuildDeviceLatticeNetwork with one valve, 2 with several devices; arg 1
// the seed. Several devices, seed 65: its BPV must close, shown after linear
// theory's first 100 passes (else some 4400 passes); seed 133 the same,
// refused at once by the reverse-flow check. Grid seed 3 and one valve seed
// 322: finished by Newton with a line search after the damped refinement's
// passes, and from linear theory's nearest flows after its 11000 passes.
void SolveGenerated(benchmark::State& state) {
  const int family = static_cast<int>(state.range(0));
  const auto seed = static_cast<std::uint32_t>(state.range(1));
  auto network = std::make_unique<TNetwork>();
  bool solved = false;
  bool solutionOk = false;
  for (auto _ : state) {
    state.PauseTiming();
    network->Clear();
    if (family == 0) {
      corvane::testing::BuildGridNetwork(*network, corvane::testing::SolveGridOptions(1000, seed));
    } else {
      corvane::testing::BuildDeviceLatticeNetwork(
          *network,
          {1000, family == 1 ? corvane::testing::TLatticeDevices::OneValve : corvane::testing::TLatticeDevices::Several,
           seed});
    }
    network->ConfigOptions.MethodOfSolution = corvane::TMethodOfSolution::LinearTheoryThenNewton;
    network->SetColumnWorkers(&Workers);
    corvane::TMemoryLog log;
    corvane::TMemoryLog privateLog;
    TYesPrompt prompt;
    state.ResumeTiming();
    network->SolveNetwork(solved, solutionOk, log, privateLog, prompt);
  }
  const TNetwork::TSolvePhaseTimes& t = network->SolvePhaseTimes;
  state.counters["linear_passes"] = t.LinearTheoryIterations;
  state.counters["newton_iterations"] = t.NewtonIterations;
  state.counters["solved"] = solved ? 1 : 0;
  state.counters["solved_ok"] = solved && solutionOk ? 1 : 0;
}

BENCHMARK(SolveGenerated)
    ->ArgNames({"family", "seed"})
    ->Args({2, 65})
    ->Args({2, 133})
    ->Args({0, 3})
    ->Args({1, 322})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The program's own path, for the first-solve runs.
std::string ProgramPath;

// In a process of its own: builds the grid, solves it once and prints the
// seconds of the solve and of its phases, and the iteration counts.
int FirstSolveChild(int pipes) {
  auto network = std::make_unique<TNetwork>();
  corvane::testing::BuildGridNetwork(*network, corvane::testing::SolveGridOptions(pipes));
  network->ConfigOptions.MethodOfSolution = corvane::TMethodOfSolution::LinearTheoryThenNewton;
  network->SetColumnWorkers(&Workers);
  corvane::TMemoryLog log;
  corvane::TMemoryLog privateLog;
  TYesPrompt prompt;
  bool solved = false;
  bool solutionOk = false;
  const auto start = std::chrono::steady_clock::now();
  network->SolveNetwork(solved, solutionOk, log, privateLog, prompt);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const TNetwork::TSolvePhaseTimes& t = network->SolvePhaseTimes;
  std::printf("%.9f %.9f %.9f %.9f %.9f %.9f %d %d %d\n", seconds, t.LoopGeneration_s, t.EquationGeneration_s,
              t.LinearTheory_s, t.Newton_s, t.Verification_s, static_cast<int>(t.LinearTheoryIterations),
              static_cast<int>(t.NewtonIterations), solved && solutionOk ? 1 : 0);
  return 0;
}

void FirstSolveInAProcess(benchmark::State& state) {
  const int pipes = static_cast<int>(state.range(0));
  const std::string command = "'" + ProgramPath + "' --first-solve=" + std::to_string(pipes);
  double phases[5] = {};
  int linear = 0;
  int newton = 0;
  int ok = 1;
  std::int64_t runs = 0;
  for (auto _ : state) {
    FILE* child = popen(command.c_str(), "r");
    double seconds = 0;
    double p[5] = {};
    int l = 0;
    int nw = 0;
    int good = 0;
    const int read = child != nullptr ? std::fscanf(child, "%lf %lf %lf %lf %lf %lf %d %d %d", &seconds, &p[0], &p[1],
                                                    &p[2], &p[3], &p[4], &l, &nw, &good)
                                      : 0;
    if (child != nullptr) pclose(child);
    if (read != 9) {
      state.SkipWithError("the first-solve run gave no times");
      return;
    }
    state.SetIterationTime(seconds);
    for (int i = 0; i < 5; ++i) phases[i] += p[i];
    linear = l;
    newton = nw;
    ok = ok != 0 && good != 0 ? 1 : 0;
    ++runs;
  }
  if (runs == 0) return;
  const double n = static_cast<double>(runs);
  state.counters["loops_ms"] = phases[0] / n * 1e3;
  state.counters["equations_ms"] = phases[1] / n * 1e3;
  state.counters["linear_ms"] = phases[2] / n * 1e3;
  state.counters["newton_ms"] = phases[3] / n * 1e3;
  state.counters["verify_ms"] = phases[4] / n * 1e3;
  state.counters["linear_passes"] = linear;
  state.counters["newton_iterations"] = newton;
  state.counters["solved_ok"] = ok;
}

BENCHMARK(FirstSolveInAProcess)->Arg(1000)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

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
    network->SetColumnWorkers(&Workers);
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

// Loop generation (as a solve runs it, the loop store emptied first) on 20
// seeded lattices of one shape, 25 x 32 joints with lattice pipes left out
// until 1000 pipes remain: some find their loops in the first pass of the
// schedule, others need every pass. The time of a run is that of the whole
// set; the counters give each network's median over the runs, and of those
// the median, the best and the worst.
void LoopGenerationSet(benchmark::State& state) {
  constexpr int kNetworks = 20;
  std::vector<std::unique_ptr<TNetwork>> networks;
  for (int seed = 1; seed <= kNetworks; ++seed) {
    networks.push_back(std::make_unique<TNetwork>());
    corvane::testing::BuildLatticeNetwork(*networks.back(), static_cast<std::uint32_t>(seed), 25, 32);
    networks.back()->PipeLoopsMessagesOn = false;
  }
  auto generate = [](TNetwork& network) {
    corvane::TMemoryLog log;
    TYesPrompt prompt;
    network.PipeLoopsRemoveAllLoops();
    network.PipeLoopsGenerateAllLoops(log, prompt);
  };
  for (auto& network : networks) generate(*network);  // the first run of a process pays for fresh pages
  std::vector<std::vector<double>> times(kNetworks);
  for (auto _ : state) {
    for (int i = 0; i < kNetworks; ++i) {
      const auto start = std::chrono::steady_clock::now();
      generate(*networks[static_cast<std::size_t>(i)]);
      times[static_cast<std::size_t>(i)].push_back(
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
  }
  auto median = [](std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  };
  std::vector<double> perNetwork;
  for (const auto& t : times) perNetwork.push_back(median(t));
  const double middle = median(perNetwork);
  const double worst = *std::max_element(perNetwork.begin(), perNetwork.end());
  state.counters["median_ms"] = middle * 1e3;
  state.counters["best_ms"] = *std::min_element(perNetwork.begin(), perNetwork.end()) * 1e3;
  state.counters["worst_ms"] = worst * 1e3;
  state.counters["worst_over_median"] = worst / middle;
}

BENCHMARK(LoopGenerationSet)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // As the programs do at their start.
  corvane::PrepareProcessHeap();
  std::string warning;
  Workers.Start(corvane::ChooseThreadCount(std::nullopt, std::getenv(corvane::kThreadsVariable), warning));
  if (!warning.empty()) std::fprintf(stderr, "solve_bench: %s\n", warning.c_str());
  constexpr const char* kFirstSolve = "--first-solve=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], kFirstSolve, std::strlen(kFirstSolve)) == 0) {
      return FirstSolveChild(std::atoi(argv[i] + std::strlen(kFirstSolve)));
    }
  }
  ProgramPath = argc > 0 ? argv[0] : "solve_bench";
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
