// Writes seeded gas systems as system files, for sweeps of the compressible
// solve by the batch command (scripts/gas-verdicts.py runs two builds over
// them and compares their verdicts).
//
// Random networks: a tree of 3 to 12 joints from one tank, or the same tree
// with 1 to 3 pipes more that close loops, each with one or two dead ends
// (a joint with no demand at the end of its only pipe) and sometimes an end
// pressure a little below the tank; natural gas or air; the tank at 0.2 to
// 17 bar g, or one in eight at 20 to 100 bar g; each of the seven gas-flow
// equations with the ideal gas law or the CNGA compressibility in turn
// (seed mod 14); pipes of 50 to 250 mm, 50 to 2,000 m; demands scaled so
// that the pipes of the tree, taken as a line of the complete isothermal
// equation, would use 5 % to 95 % of the squared inlet pressure on the
// worst path from the tank.
//
// The shipped gas examples: each over the seven equations, both
// compressibility models and three pressure levels: as shipped, with every
// tank at 70 bar g, every end pressure at 20 bar g and every demand 35
// times, and with every tank at 100 bar g and every end pressure at 50 bar g
// and every demand 50 times.
//
// Usage: gas_networks DIR FIRST LAST [--examples DATA_DIR]
//   DIR       the folder the files go to (made when missing): DIR/gas-SEED.cvn
//   FIRST, LAST  the seeds of the random networks (LAST < FIRST: none)
//   --examples DATA_DIR  also the example variants, DIR/example-NAME-EQ-Z-LEVEL.cvn,
//             from DATA_DIR/ExampleSystemsCompressible
// Each file keeps the node adjustment as its method; the batch command's
// --method chooses the method of a run.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "network/network.h"
#include "startup/process_heap.h"
#include "support/network_builder.h"

namespace {

using namespace corvane;
using namespace corvane::testing;

using TEquation = TMethodOfCalculationCompressible;

constexpr TEquation kEquations[] = {
    TEquation::CompleteIsothermalFlowEquation,    TEquation::GeneralIsothermalFlowEquation,
    TEquation::WeymouthIsothermalFlowEquation,    TEquation::PanhandleAIsomthermalFlowEquation,
    TEquation::PanhandleBIsomthermalFlowEquation, TEquation::AGAIsothermalFlowEquation,
    TEquation::IGTIsothermalFlowEquation};
constexpr const char* kEquationNames[] = {"complete", "general", "weymouth", "panhandleA", "panhandleB", "aga", "igt"};
constexpr int kEquationCount = 7;

constexpr double kAtmosphere_bar_a = 1.01325;
// A friction factor for sizing the demands, of a commercial steel pipe in
// turbulent flow.
constexpr double kSizingFrictionFactor = 0.015;

TFluid Air() {
  TFluid air = NaturalGas();
  air.SetName("Air");
  air.SetChemicalFormula("N2 O2");
  air.density_kgs_m3 = 1.225;
  air.centipoise = 0.018;
  air.centistokes = 0.018 / 1.225 * 1000.0;
  air.specificHeatRatio = 1.4;
  return air;
}

void SetEquation(TNetwork& network, int equation, bool cnga) {
  TConfigOptions& o = network.ConfigOptions;
  o.MethodOfSolution = TMethodOfSolution::CompressibleNodeAdjust;
  o.MethodOfCalculationCompressible = kEquations[equation];
  o.ZCompressibilityModel = cnga ? TZCompressibilityModel::CNGAModel : TZCompressibilityModel::IdealGasLawModel;
}

struct TDrawnPipe {
  int From;
  int To;
  double Length_m;
  double Diameter_m;
};

// Random network `seed` (see the head of the file).
void BuildRandomGasNetwork(TNetwork& network, std::uint32_t seed) {
  std::mt19937 random(seed * 2654435761u + 12345u);
  const auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  const auto below = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
  const auto logUniform = [&](double low, double high) { return std::exp(uniform(std::log(low), std::log(high))); };

  TNetworkBuilder b(network);
  const bool air = below(4) == 0;
  const TFluid fluid = air ? Air() : NaturalGas();
  b.SetFluid(1, fluid);
  const double tank_bar_g = below(8) == 0 ? uniform(20, 100) : logUniform(0.2, 17);
  const int joints = 3 + below(10);
  const bool loops = seed % 2 == 1;
  const int deadEnds = 1 + below(2);

  const int tank = b.Tank(100, 100, tank_bar_g);
  std::vector<int> ids{tank};
  std::vector<int> parent{-1};
  std::vector<TDrawnPipe> pipes;
  const auto addPipe = [&](int from, int to) {
    pipes.push_back({from, to, logUniform(50, 2000), logUniform(0.05, 0.25)});
  };
  for (int j = 0; j < joints + deadEnds; ++j) {
    const int x = 100 + 150 * (1 + j % 6);
    const int y = 100 + 150 * (j / 6) + 40 * below(3);
    const int id = b.Joint(x, y, 0, "J" + std::to_string(j + 1));
    // Dead ends hang from a joint of the tree; the others from any node.
    const int from = j < joints ? below(static_cast<int>(ids.size())) : 1 + below(joints);
    ids.push_back(id);
    parent.push_back(from);
    addPipe(ids[static_cast<std::size_t>(from)], id);
  }
  // The demands' shares, none at the dead ends.
  std::vector<double> share(ids.size(), 0.0);
  for (int j = 1; j <= joints; ++j) share[static_cast<std::size_t>(j)] = below(3) == 0 ? 0.0 : uniform(0.2, 1.0);
  share[static_cast<std::size_t>(joints)] = std::max(share[static_cast<std::size_t>(joints)], 0.5);
  // Flow of each tree pipe in shares: what its end and all below it draw.
  std::vector<double> carried(share);
  for (std::size_t n = ids.size() - 1; n >= 1; --n) {
    carried[static_cast<std::size_t>(parent[n])] += carried[n];
  }
  // The squared-pressure drop per squared share of each path from the tank.
  const double referenceVolume = (fluid.pressure_bar_g + kAtmosphere_bar_a) * 1e5 / fluid.density_kgs_m3;
  std::vector<double> pathDrop(ids.size(), 0.0);
  double worst = 0;
  for (std::size_t n = 1; n < ids.size(); ++n) {
    const TDrawnPipe& pipe = pipes[n - 1];
    const double area = std::numbers::pi * pipe.Diameter_m * pipe.Diameter_m / 4;
    const double resistance = referenceVolume * kSizingFrictionFactor * pipe.Length_m / pipe.Diameter_m / (area * area);
    pathDrop[n] = pathDrop[static_cast<std::size_t>(parent[n])] + resistance * carried[n] * carried[n];
    worst = std::max(worst, pathDrop[n]);
  }
  const double inlet_Pa = (tank_bar_g + kAtmosphere_bar_a) * 1e5;
  const double scale_kgs = worst > 0 ? std::sqrt(uniform(0.05, 0.95) * inlet_Pa * inlet_Pa / worst) : 0.0;
  for (std::size_t n = 1; n < ids.size(); ++n) {
    if (share[n] == 0) continue;
    TNode& node = network.GetNode(ids[n]);
    node.JointDemandUseFlowType = TFlowType::MassFlow;
    node.JointDischarge_kgs = share[n] * scale_kgs;
  }
  // Loops: pipes between joints of the tree.
  if (loops) {
    const int extra = 1 + below(3);
    for (int e = 0; e < extra; ++e) {
      const int a = ids[static_cast<std::size_t>(1 + below(joints))];
      const int c = ids[static_cast<std::size_t>(1 + below(joints))];
      // Two pipes may not join the same two nodes.
      const bool joined = std::any_of(pipes.begin(), pipes.end(), [&](const TDrawnPipe& pipe) {
        return (pipe.From == a && pipe.To == c) || (pipe.From == c && pipe.To == a);
      });
      if (a == c || joined) continue;
      addPipe(a, c);
    }
  }
  // Sometimes an end pressure a little below the tank, fed from a joint.
  if (below(3) == 0) {
    const double end_bar_g = tank_bar_g - uniform(0.01, 0.3) * (tank_bar_g + kAtmosphere_bar_a);
    const int end = b.EndPressure(100 + 150 * 7, 100, end_bar_g);
    const int from = 1 + below(joints);
    pipes.push_back({ids[static_cast<std::size_t>(from)], end, logUniform(50, 2000), logUniform(0.05, 0.25)});
  }
  for (const TDrawnPipe& pipe : pipes) b.Pipe(pipe.From, pipe.To, pipe.Length_m, pipe.Diameter_m, 4.5e-5);
  const int equation = static_cast<int>(seed % (2 * kEquationCount)) / 2;
  SetEquation(network, equation, seed % 2 == 0);
}

bool Save(TNetwork& network, const std::filesystem::path& path) {
  std::string error;
  if (network.SaveSystemFile(path, &error)) return true;
  std::fprintf(stderr, "gas_networks: %s: %s\n", path.string().c_str(), error.c_str());
  return false;
}

class TQuietPrompt : public IPrompt {
 public:
  TModalResult Ask(const TPromptRequest& /*request*/) override { return TModalResult::mrOk; }
};

// The variants of one shipped example; false when it cannot be read.
bool WriteExampleVariants(const std::filesystem::path& file, const std::string& name,
                          const std::filesystem::path& dir) {
  struct TLevel {
    const char* Name;
    double Tank_bar_g;  // 0: as shipped
    double End_bar_g;
    double DemandFactor;
  };
  constexpr TLevel kLevels[] = {{"shipped", 0, 0, 1}, {"70-20", 70, 20, 35}, {"100-50", 100, 50, 50}};
  for (const TLevel& level : kLevels) {
    for (int equation = 0; equation < kEquationCount; ++equation) {
      for (const bool cnga : {false, true}) {
        auto network = std::make_unique<TNetwork>();
        TQuietPrompt prompt;
        std::string error;
        if (!network->LoadSystemFile(file, prompt, &error)) {
          std::fprintf(stderr, "gas_networks: %s: %s\n", file.string().c_str(), error.c_str());
          return false;
        }
        if (level.Tank_bar_g > 0) {
          for (int id = network->GetNextNodeId(0); id > 0; id = network->GetNextNodeId(id)) {
            TNode& node = network->GetNode(id);
            if (node.NodeType == TNodeType::Tank) node.Surface_Pressure_Bar_g = level.Tank_bar_g;
            if (node.NodeType == TNodeType::EndPressure) node.Surface_Pressure_Bar_g = level.End_bar_g;
            if (node.NodeType != TNodeType::Joint) continue;
            node.JointDischarge_m3s *= level.DemandFactor;
            node.JointDischarge_kgs *= level.DemandFactor;
            node.JointDischarge_SCMH *= level.DemandFactor;
            node.JointSupply_m3s *= level.DemandFactor;
            node.JointSupply_kgs *= level.DemandFactor;
            node.JointSupply_SCMH *= level.DemandFactor;
          }
        }
        SetEquation(*network, equation, cnga);
        const std::string stem =
            "example-" + name + "-" + kEquationNames[equation] + (cnga ? "-cnga-" : "-ideal-") + level.Name + ".cvn";
        if (!Save(*network, dir / stem)) return false;
      }
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  PrepareProcessHeap();
  if (argc < 4) {
    std::fprintf(stderr, "Usage: gas_networks DIR FIRST LAST [--examples DATA_DIR]\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  const auto first = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
  const auto last = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10));
  std::filesystem::path examples;
  for (int i = 4; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--examples" && i + 1 < argc) {
      examples = argv[++i];
    } else {
      std::fprintf(stderr, "gas_networks: unknown argument %s\n", a.c_str());
      return 2;
    }
  }
  std::filesystem::create_directories(dir);
  int written = 0;
  for (std::uint32_t seed = first; seed <= last && first <= last; ++seed) {
    auto network = std::make_unique<TNetwork>();
    BuildRandomGasNetwork(*network, seed);
    if (!Save(*network, dir / ("gas-" + std::to_string(seed) + ".cvn"))) return 1;
    ++written;
  }
  if (!examples.empty()) {
    const std::filesystem::path folder = examples / "ExampleSystemsCompressible";
    for (const char* name : {"Gases_CompressedAirRingMain", "Gases_NaturalGasDistribution"}) {
      if (!WriteExampleVariants(folder / (std::string(name) + ".cvn"), name, dir)) return 1;
      written += 3 * 2 * kEquationCount;
    }
  }
  std::printf("gas_networks: %d files in %s\n", written, dir.string().c_str());
  return 0;
}
