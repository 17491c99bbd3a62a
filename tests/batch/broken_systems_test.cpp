// The broken networks of the validation, kept as system files in
// fixtures/broken (one per refusal), solved by the batch: each is refused with
// its check's message and the item it names, and the batch fails.
//
// The batch runs the whole of the Calculate command's checks, not only the
// validation, and four of these networks come out differently there:
// - the orifice data that three of them break (K0, the pipe bore the orifice
//   was sized for) is worked out again from the pipes by the automatic
//   corrections before the validation, so they pass the checks and are solved;
// - the gas line solved by a non-compressible method is offered the
//   compressible node adjustment, which the batch accepts by default; its
//   component, whose loss is in fluid head, is then refused for that method.
//
// Regenerate the files after a change of the builders or of the file format:
//   CORVANE_REGENERATE_FIXTURES=1 build/release/tests/batch/batch_tests --gtest_filter='*MatchTheirBuilder*'

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "batch/batch_solve.h"
#include "batch_test_support.h"
#include "network/batch_prompt.h"
#include "support/broken_networks.h"
#include "support/temp_folder.h"

namespace corvane {
namespace testing {
void PrintTo(const TBrokenNetwork& broken, std::ostream* os) { *os << broken.Name; }
}  // namespace testing
namespace {

namespace fs = std::filesystem;
using testing::BrokenNetworks;
using testing::TBrokenNetwork;

const fs::path kBrokenFolder = fs::path(CORVANE_BATCH_FIXTURES_DIR) / "broken";

bool Regenerating() {
  const char* value = std::getenv("CORVANE_REGENERATE_FIXTURES");
  return value != nullptr && std::string(value) == "1";
}

fs::path FixtureOf(const TBrokenNetwork& broken) { return kBrokenFolder / (broken.Name + ".cvn"); }

const TBrokenNetwork& Named(const std::string& name) {
  for (const TBrokenNetwork& broken : BrokenNetworks())
    if (broken.Name == name) return broken;
  throw std::out_of_range(name);
}

// What the batch makes of the file: refused with a message and an item, or
// passed on to the solve.
struct TExpected {
  bool Refused = true;
  std::string Message;
  int ZoomToPipeId = 0;
  int ZoomToNodeId = 0;
};

TExpected ExpectedOf(const TBrokenNetwork& broken) {
  if (broken.Name == "orifice_k0_not_computed" || broken.Name == "round_edge_beyond_rounding_limit" ||
      broken.Name == "bevel_beyond_bevel_limit")
    return {false, "", 0, 0};
  if (broken.Name == "gas_pump_and_component") {
    const std::string fluidHead = Named("gas_component_loss_in_fluid_head").Message;
    return {true, "Pipe 2, P2" + fluidHead.substr(std::string("Pipe 3, P3").size()), 2, 0};
  }
  return {true, broken.Message, broken.ZoomToPipeId, broken.ZoomToNodeId};
}

class BrokenSystemFiles : public ::testing::TestWithParam<TBrokenNetwork> {
 protected:
  void SetUp() override { testing::UseShippedDataFolders(); }
};

// The committed file is what the builder saves today.
TEST_P(BrokenSystemFiles, MatchTheirBuilder) {
  const TBrokenNetwork& broken = GetParam();
  testing::TTempFolder folder;
  const fs::path saved = folder.Path() / "saved.cvn";
  testing::SaveSystem(broken.Build, saved);
  if (Regenerating()) {
    fs::create_directories(kBrokenFolder);
    fs::copy_file(saved, FixtureOf(broken), fs::copy_options::overwrite_existing);
  }
  ASSERT_TRUE(fs::exists(FixtureOf(broken))) << "run with CORVANE_REGENERATE_FIXTURES=1";
  EXPECT_EQ(testing::ReadText(FixtureOf(broken)), testing::ReadText(saved));
}

TEST_P(BrokenSystemFiles, AreRefusedWithTheirMessageAndItem) {
  const TBrokenNetwork& broken = GetParam();
  testing::TTempFolder folder;
  const fs::path file = folder.Path() / (broken.Name + ".cvn");
  fs::copy_file(FixtureOf(broken), file);
  TProgramTables tables;
  std::vector<std::string> problems;
  LoadProgramTables(Folders(), tables, problems);
  EXPECT_TRUE(problems.empty());

  bool solveRan = false;
  const TBatchFileOutcome outcome = SolveBatchFile(
      file, std::nullopt, tables, [&](TNetwork&, bool&, bool&, ILogSink&, ILogSink&, IPrompt&) { solveRan = true; });
  const TExpected expected = ExpectedOf(broken);
  EXPECT_EQ(solveRan, !expected.Refused);
  EXPECT_EQ(outcome.LogFile, folder.Path() / (broken.Name + ".log"));
  if (!expected.Refused) {
    EXPECT_EQ(outcome.Result, TBatchFileResult::NotSolved);
    return;
  }
  EXPECT_EQ(outcome.Result, TBatchFileResult::FailedCheck);
  EXPECT_EQ(outcome.MessageString, expected.Message);
  EXPECT_EQ(outcome.ZoomToPipeId, expected.ZoomToPipeId);
  EXPECT_EQ(outcome.ZoomToNodeId, expected.ZoomToNodeId);
  // The log shows the refusal as the box that the person would have seen.
  const std::vector<std::string> log = testing::ReadLines(outcome.LogFile);
  const std::vector<std::string> lines = TBatchPrompt::TextLines(expected.Message);
  EXPECT_NE(std::find(log.begin(), log.end(), "Batch message: " + lines.front()), log.end());
}

INSTANTIATE_TEST_SUITE_P(EveryRefusal, BrokenSystemFiles, ::testing::ValuesIn(BrokenNetworks()),
                         [](const ::testing::TestParamInfo<TBrokenNetwork>& info) { return info.param.Name; });

// The whole folder through the command: every file reported with its message
// and item, in name order, and the batch fails.
TEST(BrokenSystemFolder, EveryFileIsReportedAndTheBatchFails) {
  testing::UseShippedDataFolders();
  testing::TTempFolder folder;
  const fs::path dir = folder.Path() / "broken";
  fs::create_directories(dir);
  for (const TBrokenNetwork& broken : BrokenNetworks()) fs::copy_file(FixtureOf(broken), dir / (broken.Name + ".cvn"));

  std::vector<TBrokenNetwork> inOrder = BrokenNetworks();
  std::sort(inOrder.begin(), inOrder.end(),
            [](const TBrokenNetwork& a, const TBrokenNetwork& b) { return a.Name + ".cvn" < b.Name + ".cvn"; });
  std::vector<std::string> expected;
  for (const TBrokenNetwork& broken : inOrder) {
    const std::string name = (dir / (broken.Name + ".cvn")).string();
    const TExpected outcome = ExpectedOf(broken);
    expected.push_back("Solving " + name);
    if (!outcome.Refused) {
      expected.push_back("*** SYSTEM NOT SOLVED: " + name);
      continue;
    }
    std::string item;
    if (outcome.ZoomToPipeId >= 1) {
      item = " [Pipe " + std::to_string(outcome.ZoomToPipeId) + "]";
    } else if (outcome.ZoomToNodeId > 0) {
      item = " [Node " + std::to_string(outcome.ZoomToNodeId) + "]";
    }
    expected.push_back("*** SYSTEM CHECK FAILED: " + name + item);
    for (const std::string& line : TBatchPrompt::TextLines(outcome.Message)) expected.push_back("    " + line);
  }

  int solves = 0;
  const testing::TBatchRun run =
      testing::RunCommand({dir.string()}, [&](TNetwork&, bool&, bool&, ILogSink&, ILogSink&, IPrompt&) { ++solves; });
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(solves, 3);
  expected.push_back("Systems: 56, solved: 0, solution not valid: 0, not solved: 3, check failed: 53, not read: 0");
  ASSERT_GE(run.OutLines.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(run.OutLines.begin() + 3, run.OutLines.end() - 3), expected);
}

}  // namespace
}  // namespace corvane
