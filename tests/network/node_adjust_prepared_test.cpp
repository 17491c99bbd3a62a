// The node adjustment's prepared iterations against the procedure as first
// written (NodeAdjustLiteralProcedures): the same iterations, node
// pressures, pipe flows, conductances and friction factors to the last bit,
// and the same log.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "network/network.h"
#include "support/grid_network.h"

namespace corvane::testing {
namespace {

// Answers yes to whatever the solve asks, so a question can neither stop a run nor make the two
// runs of a case take different branches.
class TAdjustYesPrompt : public IPrompt {
 public:
  TModalResult Ask(const TPromptRequest& /*request*/) override { return TModalResult::mrYes; }
};

struct TGasCase {
  const char* Name;
  int Rows;
  int Columns;
  int Diagonals;
  bool RandomSizes;
  TZCompressibilityModel ZModel;
  TMethodOfCalculationCompressible Method;
  std::uint32_t Seed;
};

// The defaulted comparison goes member by member and through both vectors element by element, so a
// single differing bit, log line or iteration makes two outcomes unequal.
struct TOutcome {
  bool Solved = false;
  bool SolutionOk = false;
  std::vector<std::string> Log;
  // Kept as integers because comparing doubles would take 0.0 and -0.0 as equal, and a NaN as
  // different from itself.
  std::vector<std::uint64_t> Bits;  // every value compared, as its bits
  int Iterations = 0;
  bool operator==(const TOutcome&) const = default;
};

std::uint64_t Bits(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Each call builds its own network from the case's sizes and seed, so nothing carries over from
// one run to the next and the literal flag is the only input that differs between the two.
TOutcome SolveGasCase(const TGasCase& c, bool literal) {
  auto n = std::make_unique<TNetwork>();
  TGridNetworkOptions options;
  options.Rows = c.Rows;
  options.Columns = c.Columns;
  options.Tanks = 2;
  options.EndPressures = 2;
  options.Diagonals = c.Diagonals;
  options.RandomSizes = c.RandomSizes;
  options.MinDiameter_m = 0.05;
  options.Seed = c.Seed;
  BuildGridNetwork(*n, options);
  MakeGasNetwork(*n, 5.0, 4.8);
  n->ConfigOptions.MethodOfSolution = TMethodOfSolution::CompressibleNodeAdjust;
  n->ConfigOptions.MethodOfCalculationCompressible = c.Method;
  n->ConfigOptions.ZCompressibilityModel = c.ZModel;
  // Set for every case, not just the one with CustomZModel.
  n->ConfigOptions.ZCompressibilityFactor = 0.93;
  n->NodeAdjustLiteralProcedures = literal;
  TOutcome o;
  TMemoryLog log;
  TMemoryLog privateLog;
  TAdjustYesPrompt prompt;
  n->SolveNetwork(o.Solved, o.SolutionOk, log, privateLog, prompt);
  // The search text leaves out the first letter so that it matches both "Second" and "second".
  for (std::size_t i = 0; i < log.Count(); ++i) {
    // Lines with times differ from run to run.
    if (log.Line(i).find("econd") == std::string::npos) o.Log.push_back(log.Line(i));
  }
  o.Iterations = static_cast<int>(n->CompressiblePhaseTimes.NodeAdjustIterations);
  // The values are pushed in the order the network is walked, nodes first and then pipes, so equal
  // positions in two outcomes stand for the same quantity.
  for (int id = n->GetNextNodeId(0); id > 0; id = n->GetNextNodeId(id))
    o.Bits.push_back(Bits(n->GetNode(id).Pressure_Bar_g));
  // Node links count from 1, so the last index is the count itself. A pipe reached through more
  // than one link is recorded again, alike in both runs.
  for (int k = 1; k <= n->pNodeLinksCount(); ++k) {
    const TPipe& pipe = n->GetPipe(n->GetNodeLink(k).PipeId);
    for (const double v : {pipe.FlowUncompressed_m3s, pipe.FlowKgsDivPressDiffBar, pipe.FrictionFactor,
                           pipe.TotalPressureLossWithElevationChange_Bar}) {
      o.Bits.push_back(Bits(v));
    }
  }
  return o;
}

class NodeAdjustPrepared : public ::testing::TestWithParam<TGasCase> {};

TEST_P(NodeAdjustPrepared, GivesTheLiteralIterationsToTheLastBit) {
  const TOutcome prepared = SolveGasCase(GetParam(), false);
  const TOutcome literal = SolveGasCase(GetParam(), true);
  // Guards against an empty comparison: a solve that stopped after a few iterations would hardly
  // exercise the prepared path.
  EXPECT_GT(prepared.Iterations, 10);
  EXPECT_EQ(prepared.Iterations, literal.Iterations);
  // Iterations and log are compared on their own first, so a failure shows what differs; the
  // whole-outcome check below adds the bits and the solved flags.
  EXPECT_EQ(prepared.Log, literal.Log);
  EXPECT_TRUE(prepared == literal);
}

using enum TZCompressibilityModel;
using M = TMethodOfCalculationCompressible;

// The name becomes part of the test's name, so it must be unique here and hold only characters
// GoogleTest accepts. "equal", for example, is a grid of 6 rows and 7 columns with 4 diagonals and
// seed 1.
INSTANTIATE_TEST_SUITE_P(
    Grids, NodeAdjustPrepared,
    ::testing::Values(TGasCase{"equal", 6, 7, 4, false, IdealGasLawModel, M::CompleteIsothermalFlowEquation, 1},
                      TGasCase{"random", 7, 7, 6, true, IdealGasLawModel, M::CompleteIsothermalFlowEquation, 2},
                      TGasCase{"customZ", 6, 6, 3, true, CustomZModel, M::CompleteIsothermalFlowEquation, 3},
                      TGasCase{"cnga", 5, 6, 2, true, CNGAModel, M::CompleteIsothermalFlowEquation, 4},
                      TGasCase{"general", 5, 5, 2, true, IdealGasLawModel, M::GeneralIsothermalFlowEquation, 5}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace corvane::testing
