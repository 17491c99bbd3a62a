// Solves runs of seeded generated networks by linear theory then Newton, as
// the Calculate command's solve does, and checks every solution without the
// solver's own words (CheckSolution): continuity at every joint, the energy
// balance around every loop of the solve and every fundamental cycle, every
// control valve at its setting. One line per network; a summary at the end.
//
// Usage: solve_sweep FAMILY FIRST LAST [--save DIR] [--log | --log-all]
//   FAMILY  grid100, grid300, grid1000 SolveGridOptions at its own pressures
//           grid300-7-6, grid1000-7-6 the same grid, tanks 7 bar g, end pressures 6 bar g
//           lattice                  BuildLatticeNetwork
//           none-N, one-N, several-N BuildDeviceLatticeNetwork of N pipes with no
//                                    device, one valve or several devices
//   --save DIR  also writes each network, unsolved, as DIR/FAMILY-SEED.cvn
//   --log       prints the log of every network not solved and verified
//   --log-all   prints the log of every network
//
// A network counts as good when it is solved, its solution verified, and the
// independent check finds it within the solve's tolerances; as having no
// solution when that is shown (NoSolutionProof: a node below absolute zero in
// the one solution of its equations, a BPV that must close, or a PRV that
// would stand fully open). Exit status
// 0 when every network is one or the other, 1 otherwise, 2 for bad arguments.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/network.h"
#include "startup/column_workers.h"
#include "startup/process_heap.h"
#include "startup/thread_count.h"
#include "support/grid_network.h"
#include "support/solution_check.h"

namespace {

using namespace corvane;
using namespace corvane::testing;

class TYesPrompt : public IPrompt {
 public:
  TModalResult Ask(const TPromptRequest& /*request*/) override { return TModalResult::mrYes; }
};

// Builds network `seed` of the family; false for a family not known.
bool Build(TNetwork& network, const std::string& family, std::uint32_t seed) {
  const auto grid = [&](int pipes, bool high) {
    TGridNetworkOptions options = SolveGridOptions(pipes, seed);
    if (high) {
      options.TankSurfacePressure_bar_g = 7.0;
      options.EndPressure_bar_g = 6.0;
    }
    BuildGridNetwork(network, options);
    return true;
  };
  if (family == "grid100") return grid(100, false);
  if (family == "grid300") return grid(300, false);
  if (family == "grid1000") return grid(1000, false);
  if (family == "grid300-7-6") return grid(300, true);
  if (family == "grid1000-7-6") return grid(1000, true);
  if (family == "lattice") {
    BuildLatticeNetwork(network, seed);
    return true;
  }
  const std::size_t dash = family.find('-');
  if (dash == std::string::npos) return false;
  const std::string kind = family.substr(0, dash);
  TDeviceLatticeOptions options;
  options.Pipes = std::atoi(family.c_str() + dash + 1);
  options.Seed = seed;
  if (kind == "none") {
    options.Devices = TLatticeDevices::None;
  } else if (kind == "one") {
    options.Devices = TLatticeDevices::OneValve;
  } else if (kind == "several") {
    options.Devices = TLatticeDevices::Several;
  } else {
    return false;
  }
  if (options.Pipes < 20 || options.Pipes > kMaxPipes) return false;
  BuildDeviceLatticeNetwork(network, options);
  return true;
}

// The independent check against the solve's own tolerances; empty when it
// passes, else what is out.
std::string CheckAgainstTolerances(TNetwork& network) {
  const TSolutionResiduals r = CheckSolution(network);
  const double density = network.ZoneFluid(1).density_kgs_m3;
  const double flow_kgs = network.MatrixEquations.MinFlowTermsAccuracy_kgs;
  const double loop_bar = network.ConfigOptions.CalculationParameters[NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar];
  std::string out;
  const auto note = [&](bool bad, const char* what, double value) {
    if (!bad) return;
    char text[80];
    std::snprintf(text, sizeof text, " %s=%.3g", what, value);
    out += text;
  };
  note(r.Continuity_m3s * density > flow_kgs, "continuity_kgs", r.Continuity_m3s * density);
  note(!r.LoopsWalk, "loops_walk", 0);
  note(r.LoopEnergy_bar > loop_bar, "loop_bar", r.LoopEnergy_bar);
  note(r.Energy_bar > 5 * loop_bar, "cycle_bar", r.Energy_bar);
  note(r.ValvePressure_bar > 1e-12, "valve_pressure_bar", r.ValvePressure_bar);
  note(r.ValveFlow_m3s > 1e-15, "valve_flow_m3s", r.ValveFlow_m3s);
  note(r.Valves > 0 && r.LeastValveLoss_bar < 0, "valve_loss_bar", r.LeastValveLoss_bar);
  return out;
}

// Which of the steps beyond the damped refinement the solve took: "U" the
// refinement started from unsettled linear-theory flows, "L" Newton with a
// line search, "-" neither.
std::string StepsTaken(const TMemoryLog& log) {
  std::string steps;
  for (std::size_t i = 0; i < log.Count(); ++i) {
    const std::string& line = log.Line(i);
    if (line.rfind("Linear theory did not settle", 0) == 0 && steps.find('U') == std::string::npos) steps += "U";
    if (line.rfind("Continuing from the closest balance found", 0) == 0 && steps.find('L') == std::string::npos) {
      steps += "L";
    }
  }
  return steps.empty() ? "-" : steps;
}

// One solve of a network by its method, Yes to every question.
struct TSweepSolve {
  bool Solved = false;
  bool SolutionOk = false;
  TMemoryLog Log;
  TMemoryLog PrivateLog;
};

void Solve(TNetwork& network, TColumnWorkers& workers, TSweepSolve& run) {
  network.SetColumnWorkers(&workers);
  TYesPrompt prompt;
  network.SolveNetwork(run.Solved, run.SolutionOk, run.Log, run.PrivateLog, prompt);
}

// The line of the log that says most about a failure.
std::string Reason(const TMemoryLog& log) {
  std::string reason;
  for (std::size_t i = 0; i < log.Count(); ++i) {
    const std::string& line = log.Line(i);
    if (line.rfind(">>> PROBLEM", 0) == 0 && i + 1 < log.Count()) return log.Line(i + 1);
    if (line.rfind("Failed to converge", 0) == 0 || line.rfind("SYSTEM WAS NOT SOLVED", 0) == 0) reason = line;
  }
  return reason;
}

constexpr const char* kBelowAbsoluteZero =
    "Pressure at some nodes would need to be less than 0 bar a, which is not physically possible.";
constexpr const char* kBpvMustClose = "The pressure upstream of the BPV on pipe ";
constexpr const char* kPrvWouldOpen = "The PRV pressure setting cannot be higher than the upstream pressure.";

bool HasLine(const TMemoryLog& log, const std::string& line) {
  for (std::size_t i = 0; i < log.Count(); ++i) {
    if (log.Line(i) == line) return true;
  }
  return false;
}

// The BPV pipe that the log says must close; 0 for none.
int BpvThatMustClose(const TMemoryLog& log) {
  for (std::size_t i = 0; i < log.Count(); ++i) {
    const std::string& line = log.Line(i);
    if (line.rfind(kBpvMustClose, 0) == 0) return std::atoi(line.c_str() + std::strlen(kBpvMustClose));
  }
  return 0;
}

// The PRV pipe that the log says would stand fully open (its problem block
// names the pipe on the line before); 0 for none.
int PrvThatWouldOpen(const TMemoryLog& log) {
  constexpr const char* kPipe = "Pipe ";
  for (std::size_t i = 1; i < log.Count(); ++i) {
    const std::string& named = log.Line(i - 1);
    if (log.Line(i) == kPrvWouldOpen && named.rfind(kPipe, 0) == 0) {
      return std::atoi(named.c_str() + std::strlen(kPipe));
    }
  }
  return 0;
}

// Network `seed` of the family with one change, solved by linear theory then
// Newton: kept only when the change applies and the network is solved,
// verified and within the solve's tolerances by the independent check.
std::unique_ptr<TNetwork> SolvedWithChange(const std::string& family, std::uint32_t seed, TColumnWorkers& workers,
                                           const std::function<bool(TNetwork&)>& change) {
  auto network = std::make_unique<TNetwork>();
  Build(*network, family, seed);
  network->ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  if (!change(*network)) return nullptr;
  TSweepSolve run;
  Solve(*network, workers, run);
  if (!run.Solved || !run.SolutionOk || !CheckAgainstTolerances(*network).empty()) return nullptr;
  return network;
}

// Why a network that was not solved and verified has no solution, when that
// can be shown; empty otherwise.
//  - Its equations are met (the solve and the independent check agree) and
//    the solution puts a node below absolute zero: the equations have one
//    solution, so no other can be found.
//  - A BPV must close: with its pipe closed, the network solves and the
//    pressure at the BPV's inlet is below its setting. Any flow through the
//    BPV would draw that node lower still, so the BPV cannot hold its setting
//    open: it closes, and with every valve active there is no solution.
//  - A PRV would stand fully open: with the valve taken off its pipe (the
//    valve fully open), the network solves with the flow through the pipe
//    towards the PRV's outlet, and the pressure there is below its setting.
//    Any throttling would draw the outlet lower still, so the PRV cannot hold
//    its setting: it stands fully open, and with every valve active there is
//    no solution.
std::string NoSolutionProof(const std::string& family, std::uint32_t seed, bool solved, const std::string& check,
                            const TMemoryLog& log, TColumnWorkers& workers) {
  if (solved && check.empty() && HasLine(log, kBelowAbsoluteZero)) return "below absolute zero";
  char text[160];
  double setting_bar_g = 0;
  int from = 0;
  int to = 0;
  // The pipe's valve, when it is of the type: its setting and its ends.
  const auto valveOfType = [&](const TNetwork& n, int pipe, TControlType type) {
    const TFlowControl& valve = n.GetPipe(pipe).FlowControl;
    if (valve.ControlType != type) return false;
    setting_bar_g = valve.RegulatedPressure_Bar_g;
    n.GetPipeNodes(pipe, from, to);
    return true;
  };
  if (const int pipe = BpvThatMustClose(log); pipe > 0) {
    const auto closed = SolvedWithChange(family, seed, workers, [&](TNetwork& n) {
      if (!valveOfType(n, pipe, TControlType::BPV)) return false;
      n.RemoveNodeLinkAddClosedPipeLink(pipe);
      return true;
    });
    if (closed == nullptr) return {};
    const double inlet_bar_g = closed->GetNode(from).Pressure_Bar_g;
    if (!(inlet_bar_g < setting_bar_g)) return {};
    std::snprintf(text, sizeof text, "BPV on pipe %d must close: closed, its inlet is at %.4f bar g, below its %.4f",
                  pipe, inlet_bar_g, setting_bar_g);
    return text;
  }
  if (const int pipe = PrvThatWouldOpen(log); pipe > 0) {
    const auto open = SolvedWithChange(family, seed, workers, [&](TNetwork& n) {
      if (!valveOfType(n, pipe, TControlType::PRV)) return false;
      n.GetPipe(pipe).RemoveFlowControl();
      return true;
    });
    if (open == nullptr) return {};
    // A pipe whose flow the solve found reversed has had its ends swapped.
    int start = 0;
    int end = 0;
    open->GetPipeNodes(pipe, start, end);
    if (start != from || end != to || !(open->GetPipe(pipe).FlowUncompressed_m3s > 0)) return {};
    const double outlet_bar_g = open->GetNode(to).Pressure_Bar_g;
    if (!(outlet_bar_g < setting_bar_g)) return {};
    std::snprintf(text, sizeof text,
                  "PRV on pipe %d would stand fully open: without it, its outlet is at %.4f bar g, below its %.4f",
                  pipe, outlet_bar_g, setting_bar_g);
    return text;
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  PrepareProcessHeap();
  if (argc < 4) {
    std::fprintf(stderr, "Usage: solve_sweep FAMILY FIRST LAST [--save DIR] [--log | --log-all]\n");
    return 2;
  }
  const std::string family = argv[1];
  const auto first = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
  const auto last = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10));
  std::optional<std::filesystem::path> saveDir;
  bool printLog = false;
  bool printAll = false;
  for (int i = 4; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--save" && i + 1 < argc) {
      saveDir = argv[++i];
    } else if (a == "--log") {
      printLog = true;
    } else if (a == "--log-all") {
      printLog = printAll = true;
    } else {
      std::fprintf(stderr, "solve_sweep: unknown argument %s\n", a.c_str());
      return 2;
    }
  }
  std::string warning;
  TColumnWorkers workers(ChooseThreadCount(std::nullopt, std::getenv(kThreadsVariable), warning));

  auto network = std::make_unique<TNetwork>();
  int good = 0;
  int bad = 0;
  double slowest_s = 0;
  std::uint32_t slowestSeed = 0;
  std::vector<std::uint32_t> badSeeds;
  std::vector<std::uint32_t> noSolutionSeeds;
  for (std::uint32_t seed = first; seed <= last; ++seed) {
    network->Clear();
    if (!Build(*network, family, seed)) {
      std::fprintf(stderr, "solve_sweep: unknown family %s\n", family.c_str());
      return 2;
    }
    network->ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
    if (saveDir) {
      std::filesystem::create_directories(*saveDir);
      network->SaveSystemFile(*saveDir / (family + "-" + std::to_string(seed) + ".cvn"));
    }
    TSweepSolve run;
    const auto start = std::chrono::steady_clock::now();
    Solve(*network, workers, run);
    const bool solved = run.Solved;
    const bool solutionOk = run.SolutionOk;
    const TMemoryLog& log = run.Log;
    const TMemoryLog& privateLog = run.PrivateLog;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string check = solved ? CheckAgainstTolerances(*network) : std::string();
    const bool ok = solved && solutionOk && check.empty();
    if (seconds > slowest_s) {
      slowest_s = seconds;
      slowestSeed = seed;
    }
    const TNetwork::TSolvePhaseTimes& t = network->SolvePhaseTimes;
    const std::string proof = ok ? std::string() : NoSolutionProof(family, seed, solved, check, log, workers);
    const std::string tail = ok ? std::string() : (proof.empty() ? " | " + Reason(log) : " | no solution: " + proof);
    std::printf("%s %u solved %d ok %d check %s time %.3f linear %d newton %d steps %s balance %.3g%s%s\n",
                family.c_str(), seed, solved ? 1 : 0, solutionOk ? 1 : 0,
                !solved ? "-" : (check.empty() ? "pass" : "FAIL"), seconds, static_cast<int>(t.LinearTheoryIterations),
                static_cast<int>(t.NewtonIterations), StepsTaken(log).c_str(),
                network->HighestPressureBalancingToleranceFinal_bar, check.c_str(), tail.c_str());
    if (ok) {
      ++good;
    } else if (!proof.empty()) {
      noSolutionSeeds.push_back(seed);
    } else {
      ++bad;
      badSeeds.push_back(seed);
    }
    if (printLog && (!ok || printAll)) {
      for (std::size_t i = 0; i < log.Count(); ++i) std::printf("    log %s\n", log.Line(i).c_str());
      for (std::size_t i = 0; i < privateLog.Count(); ++i) std::printf("    private %s\n", privateLog.Line(i).c_str());
    }
    std::fflush(stdout);
  }
  const auto list = [](const std::vector<std::uint32_t>& seeds) {
    std::string text;
    for (const std::uint32_t seed : seeds) text += " " + std::to_string(seed);
    return seeds.empty() ? text : ":" + text;
  };
  std::printf("== %s %u-%u: good %d, no solution %zu%s, not good %d%s; slowest %.3f s (seed %u)\n", family.c_str(),
              first, last, good, noSolutionSeeds.size(), list(noSolutionSeeds).c_str(), bad, list(badSeeds).c_str(),
              slowest_s, slowestSeed);
  return bad == 0 ? 0 : 1;
}
