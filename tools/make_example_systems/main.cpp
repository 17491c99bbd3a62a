// make_example_systems: builds the shipped example systems and writes them
// into the data folder (ExampleSystems, ExampleSystemsCompressible).
//
//   make_example_systems [--data DIR] [--out DIR] [--check] [--report [NAME] [--details]] [--dump NAME]
//
//   --data DIR   the data folder whose PipeTables and FittingTables are used
//                (default: the shipped data folder)
//   --out DIR    the data folder to write into (default: the --data folder)
//   --check      write nothing; exit 1 when a shipped file differs from what
//                would be written
//   --report     calculate every example (or the one named) as the Calculate
//                command does and summarise the solution; with --details
//                every node and pipe
//   --dump NAME  print the named example's nodes and pipes as plain text

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engineering/file_io.h"
#include "engineering/folders.h"
#include "example_systems.h"
#include "network/calculate_command.h"
#include "network/program_tables.h"

namespace {

using namespace corvane;
using namespace corvane::examples;

// Returns 2, which keeps a bad command line apart from the 1 that main gives for differing files,
// failed examples and errors.
int Usage() {
  std::fprintf(
      stderr,
      "usage: make_example_systems [--data DIR] [--out DIR] [--check] [--report [NAME] [--details]] [--dump NAME]\n");
  return 2;
}

// Compares the whole name, case included, and gives null when nothing matches. The pointer leads
// into the list that ExampleSystems returns by reference, so the caller must not free it.
const TExampleSystem* FindExample(const std::string& name) {
  for (const TExampleSystem& example : ExampleSystems()) {
    if (name == example.FileBaseName) return &example;
  }
  return nullptr;
}

// A file that cannot be read counts as different, so a missing file shows up in the check just
// like a changed one. Otherwise sizes and every byte must match.
bool SameFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::vector<std::uint8_t> shipped;
  return ReadFileBytes(file, shipped) && shipped == bytes;
}

// Rebuilds each example in memory and compares both of its files with those on disk. It goes on
// after a difference, so one run names every differing file, and the result is 1 however many
// there are.
int Check(const std::filesystem::path& dataFolder, TExampleCatalogues& catalogues) {
  // One network serves all the examples, which works because BuildExampleSystem clears it before
  // each build.
  auto network = std::make_unique<TNetwork>();
  int differences = 0;
  for (const TExampleSystem& example : ExampleSystems()) {
    BuildExampleSystem(example, catalogues, *network);
    const std::filesystem::path folder = dataFolder / ExampleFolderName(example);
    const std::string base = example.FileBaseName;
    const std::string text = DescriptionFileBytes(example);
    if (!SameFile(folder / (base + ".cvn"), SystemFileBytes(*network))) {
      std::printf("%s differs\n", (folder / (base + ".cvn")).string().c_str());
      ++differences;
    }
    if (!SameFile(folder / (base + ".txt"), std::vector<std::uint8_t>(text.begin(), text.end()))) {
      std::printf("%s differs\n", (folder / (base + ".txt")).string().c_str());
      ++differences;
    }
  }
  return differences == 0 ? 0 : 1;
}

// Prints the fluid, then one line per node, then one per pipe, as the network was built and
// without calculating it. Anything absent is still printed as a zero value or a zero count, so the
// leading fields of a pipe line keep their places.
void Dump(TNetwork& network) {
  std::printf("fluid %.6g %.6g %d\n", network.ZoneFluid(1).density_kgs_m3, network.ZoneFluid(1).centistokes,
              network.ZoneFluid(1).FluidIsGas ? 1 : 0);
  // Ids are followed through GetNextNodeId rather than counted up, so gaps in the numbering do no
  // harm. Starting from 0 asks for the first node, and a result of 0 or less ends the walk.
  for (int id = network.GetNextNodeId(0); id > 0; id = network.GetNextNodeId(id)) {
    const TNode& node = network.GetNode(id);
    std::printf("node %d %d %.6g %.6g %.6g %.9g %.9g \"%s\"\n", id, static_cast<int>(node.NodeType), node.Elevation_m,
                node.LiquidLevel_m, node.Surface_Pressure_Bar_g, node.JointDischarge_m3s, node.JointDischarge_SCMH,
                node.Name.c_str());
  }
  // The open flag comes from the caller, since it depends on which of the two link lists the pipe
  // was found in.
  const auto pipe = [&](const TNodeLink& link, int open) {
    const TPipe& p = network.GetPipe(link.PipeId);
    double curve[5][2] = {};
    int curveCount = 0;
    // Only component types that are not a curve, a fixed loss or an orifice are asked for
    // CoefficientK here; those three are handled below. The in-calculation test must stay first,
    // as it guards the use of the ComponentPressure pointer.
    double k = p.IsComponentPressureInCalc() &&
                       p.ComponentPressure->PressureType != TPressureType::ComponentPressureCurve &&
                       p.ComponentPressure->PressureType != TPressureType::ComponentPressureFixed &&
                       p.ComponentPressure->PressureType != TPressureType::ComponentPressureOrifice
                   ? p.ComponentPressure->CoefficientK(p.InnerDiameter_m)
                   : 0.0;
    double fixed = 0;
    if (p.IsComponentPressureInCalc()) {
      const TComponentPressure& c = *p.ComponentPressure;
      if (c.PressureType == TPressureType::ComponentPressureFixed) fixed = c.FixedPressureLoss_mHd;
      // K0 is divided by the fourth power of the diameter ratio, which refers it to the velocity
      // in the pipe instead of in the orifice. With D0 at 0.05 m in a 0.1 m pipe, beta2 is 0.25
      // and its square 0.0625, so k becomes 16 times K0. Without a positive D0 the division is
      // skipped and k stays 0.
      if (c.PressureType == TPressureType::ComponentPressureOrifice && c.Orifice.D0_m > 0) {
        const double beta2 = std::pow(c.Orifice.D0_m / p.InnerDiameter_m, 2);
        k += c.Orifice.K0 / (beta2 * beta2);
      }
      if (c.PressureType == TPressureType::ComponentPressureCurve) {
        curveCount = c.CurvePoints.PointsCount;
        // The array holds five points, so copying stops there, while curveCount keeps the full
        // number. Each later use therefore has to apply the limit of five again.
        for (int i = 0; i < curveCount && i < 5; ++i) {
          curve[i][0] = c.CurvePoints.Points[static_cast<std::size_t>(i)].Flow_m3s;
          curve[i][1] = c.CurvePoints.Points[static_cast<std::size_t>(i)].Loss_mHd;
        }
      }
    }
    std::printf("pipe %d %d %d %d %.6g %.9g %.9g %.6g %.6g %.6g", link.PipeId, link.FromNodeId, link.ToNodeId, open,
                p.Length_m, p.InnerDiameter_m, p.InnerRoughness_m, p.FittingSet.CalculateTotal_KValue(), k, fixed);
    std::printf(" valve %d %d %.9g %.6g", p.IsFlowControlInCalc() ? 1 : 0, static_cast<int>(p.FlowControl.ControlType),
                p.FlowControl.FlowControl_m3s, p.FlowControl.RegulatedPressure_Bar_g);
    std::printf(" curve %d", std::min(curveCount, 5));
    for (int i = 0; i < curveCount && i < 5; ++i) std::printf(" %.9g %.6g", curve[i][0], curve[i][1]);
    std::printf(" pump %d", p.IsPumpInCalc() ? p.Pump->PumpPoints.PointsCount : 0);
    if (p.IsPumpInCalc()) {
      // Pump points are numbered from 1 up to and including PointsCount, unlike the component
      // curve points above, which start at 0.
      for (int i = 1; i <= p.Pump->PumpPoints.PointsCount; ++i) {
        std::printf(" %.9g %.6g", p.Pump->PumpPoints.Points[i].Flow_m3s, p.Pump->PumpPoints.Points[i].Head_mHd);
      }
    }
    std::printf(" \"%s\"\n", p.Name.c_str());
  };
  // Links are numbered from 1 in both lists. Open pipes are printed first with flag 1, then closed
  // ones with flag 0.
  for (int i = 1; i <= network.pNodeLinksCount(); ++i) pipe(network.GetNodeLink(i), 1);
  for (int i = 1; i <= network.pNodeLinksClosedPipeCount(); ++i) pipe(network.GetNodeLinkClosedPipe(i), 0);
}

// The Calculate command on one example: its checks and, when they pass, the
// solve; a summary of the solution, and with `details` every node and pipe.
bool Report(const TExampleSystem& example, TExampleCatalogues& catalogues, const TProgramTables& tables, bool details) {
  auto network = std::make_unique<TNetwork>();
  BuildExampleSystem(example, catalogues, *network);
  std::printf("== %s: %d nodes, %d pipes (%d closed)\n", example.FileBaseName, network->GetNodeCount(),
              network->GetPipeCount(), network->pNodeLinksClosedPipeCount());
  TRecordingPrompt prompt;
  TMemoryLog log;
  TMemoryLog privateLog;
  const TCalculateResult result = RunCalculateCommand(*network, tables, prompt, log, privateLog, nullptr);
  // Outcomes fall into three levels: refused by the checks, solved, and solved with a valid
  // solution. Any outcome outside the three named here reads as checks passed but not solved.
  const bool checked = result.Outcome != TCalculateOutcome::Refused;
  const bool solved =
      result.Outcome == TCalculateOutcome::Solved || result.Outcome == TCalculateOutcome::SolvedNotValid;
  const bool solutionOk = result.Outcome == TCalculateOutcome::Solved;
  for (const std::string& question : prompt.Questions()) std::printf("asked: %s\n", question.c_str());
  for (const std::string& notice : prompt.Notices()) std::printf("told: %s\n", notice.c_str());
  // The joined failure text is a temporary that lives until the end of this printf statement, so
  // its c_str must not be moved into a variable beforehand.
  std::printf("checks %s, %s\n", checked ? "passed" : ("FAILED: " + result.MessageString).c_str(),
              solutionOk ? "solved, solution valid"
              : solved   ? "solved, solution NOT valid"
                         : "NOT solved");
  // The whole log is shown when details are wanted or when there is no solution to explain itself;
  // otherwise only lines containing ">>>" are.
  for (const std::string& line : log.Lines()) {
    if (details || !solved || line.find(">>>") != std::string::npos) std::printf("  | %s\n", line.c_str());
  }
  // Everything below reads calculated pressures, flows and velocities, which mean nothing without
  // a solution.
  if (!solved) return false;

  const TFluid& fluid = network->ZoneFluid(1);
  // The limits start far outside the expected range so that the first node replaces both. Were no
  // node counted, these starting values would be printed.
  double minPressure = 1e9;
  double maxPressure = -1e9;
  for (int id = network->GetNextNodeId(0); id > 0; id = network->GetNextNodeId(id)) {
    // A node without inflow or outflow pipes is left out of both the pressure range and the
    // detailed list.
    if (network->GetNumberOfInFlowPipes(id) + network->GetNumberOfOutFlowPipes(id) == 0) continue;
    const TNode& node = network->GetNode(id);
    minPressure = std::min(minPressure, node.Pressure_Bar_g);
    maxPressure = std::max(maxPressure, node.Pressure_Bar_g);
    if (details) {
      std::printf("  node %3d %-20s z %7.2f m  p %8.4f bar g\n", id, node.Name.c_str(), node.Elevation_m,
                  node.Pressure_Bar_g);
    }
  }
  double minVelocity = 1e9;
  // Zero is a sufficient start for the maximum, because the velocities compared are absolute
  // values.
  double maxVelocity = 0;
  // Walks only the open links, so closed pipes do not pull the minimum velocity down to zero.
  for (int i = 1; i <= network->pNodeLinksCount(); ++i) {
    const TNodeLink link = network->GetNodeLink(i);
    const TPipe& pipe = network->GetPipe(link.PipeId);
    // Gas moves at its entry and exit velocities; Velocity_ms is that of the
    // flow at the zone fluid's reference density.
    const double velocity = network->IsAllGasSystem()
                                ? std::max(std::fabs(pipe.EntryVelocity_ms), std::fabs(pipe.ExitVelocity_ms))
                                : std::fabs(pipe.Velocity_ms);
    minVelocity = std::min(minVelocity, velocity);
    maxVelocity = std::max(maxVelocity, velocity);
    if (details) {
      // Mass flow is the volume flow times the density of zone fluid 1: 0.002 m³/s at 1000 kg/m³
      // prints as 2.000 L/s and 2.0000 kg/s.
      std::printf("  pipe %3d %-20s %3d -> %3d  %-10s  %9.3f L/s  %9.4f kg/s  %6.2f m/s", link.PipeId,
                  pipe.Name.c_str(), link.FromNodeId, link.ToNodeId, pipe.NominalDiameterMetricString.c_str(),
                  pipe.FlowUncompressed_m3s * 1000.0, pipe.FlowUncompressed_m3s * fluid.density_kgs_m3, velocity);
      if (pipe.IsFlowControlInCalc()) std::printf("  valve loss %.3f bar", pipe.FlowControlLoss_Bar);
      if (pipe.IsComponentPressureInCalc()) std::printf("  component %.2f m", pipe.ComponentPressureLoss_mHd_Fluid);
      std::printf("\n");
    }
    // The pump's duty point is printed with or without details.
    if (pipe.IsPumpInCalc()) {
      std::printf("pump %s on pipe %d: %.3f L/s at %.2f m, efficiency %.1f %%\n", pipe.Pump->Name.c_str(), link.PipeId,
                  pipe.FlowUncompressed_m3s * 1000.0, pipe.Pump_mHd_Fluid,
                  pipe.Pump->calcPumpEfficiency(pipe.FlowUncompressed_m3s, fluid.density_kgs_m3));
    }
  }
  std::printf("node pressures %.3f to %.3f bar g, pipe velocities %.2f to %.2f m/s\n", minPressure, maxPressure,
              minVelocity, maxVelocity);
  return checked && solutionOk && prompt.Questions().empty();
}

}  // namespace

// Reads all the options first, then does a single job: dump comes before report, report before
// check, and writing is what remains when none of them was given.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::filesystem::path dataFolder = Folders().ShippedDataFolder();
  std::filesystem::path outFolder;
  bool check = false;
  bool report = false;
  bool details = false;
  std::string only;
  std::string dump;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A following word counts as a value only if it does not begin with "--". So "--report
    // --details" reports every example, while "--data --check" has no folder and ends in the usage
    // text.
    const bool hasValue = i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0;
    if (arg == "--data" && hasValue) {
      dataFolder = args[++i];
    } else if (arg == "--out" && hasValue) {
      outFolder = args[++i];
    } else if (arg == "--check") {
      check = true;
    } else if (arg == "--report") {
      report = true;
      if (hasValue) only = args[++i];
    } else if (arg == "--details") {
      details = true;
    } else if (arg == "--dump" && hasValue) {
      dump = args[++i];
    } else {
      return Usage();
    }
  }
  // Done after the loop so that --out falls back to the final --data folder, whichever order the
  // options came in.
  if (outFolder.empty()) outFolder = dataFolder;

  try {
    // The catalogues come from the --data folder even when --out names another. Construction sits
    // inside the try so that an exception from it ends in a message and exit code 1.
    TExampleCatalogues catalogues(dataFolder);
    if (!dump.empty()) {
      const TExampleSystem* example = FindExample(dump);
      if (example == nullptr) return Usage();
      auto network = std::make_unique<TNetwork>();
      BuildExampleSystem(*example, catalogues, *network);
      Dump(*network);
      return 0;
    }
    if (report) {
      // The data folder's own tables: no per-user copies.
      TProgramTables tables;
      std::vector<std::string> problems;
      LoadProgramTables(TFolders(dataFolder, dataFolder), tables, problems);
      // Any problem with the tables stops the run before the first example is calculated.
      if (!problems.empty()) {
        for (const std::string& problem : problems) std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
      }
      bool allOk = true;
      for (const TExampleSystem& example : ExampleSystems()) {
        // Report stands before allOk on purpose: the other way round, the first failure would
        // short-circuit the remaining examples and they would not be reported.
        if (only.empty() || only == example.FileBaseName) allOk = Report(example, catalogues, tables, details) && allOk;
      }
      return allOk ? 0 : 1;
    }
    // Compares against the --out folder, so examples built from one folder's tables can be checked
    // against the files in another.
    if (check) return Check(outFolder, catalogues);
    std::string error;
    if (!WriteExampleSystems(outFolder, catalogues, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    for (const TExampleSystem& example : ExampleSystems()) {
      std::printf(
          "wrote %s\n",
          (outFolder / ExampleFolderName(example) / (std::string(example.FileBaseName) + ".cvn")).string().c_str());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_example_systems: %s\n", e.what());
    return 1;
  }
  return 0;
}
