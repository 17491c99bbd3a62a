/*
 * Locates shipped example files, reads the shared tables on first use, and takes a caller's
 * network through loading and Calculate, recording unmet expectations as test failures without
 * stopping.
 */
#include "example_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engineering/folders.h"

namespace corvane::examples {

std::filesystem::path ShippedFile(const TExampleSystem& example, const char* extension) {
  // The extension is appended as given, so it must carry its dot, as ".cvn" does.
  return kDataFolder / ExampleFolderName(example) / (std::string(example.FileBaseName) + extension);
}

TExampleCatalogues& Catalogues::Examples() {
  static TExampleCatalogues catalogues(kDataFolder);
  return catalogues;
}

const TProgramTables& Catalogues::Program() {
  static const std::unique_ptr<TProgramTables> tables = [] {
    auto loaded = std::make_unique<TProgramTables>();
    std::vector<std::string> problems;
    LoadProgramTables(TFolders(kDataFolder, kDataFolder), *loaded, problems);
    // Runs once per process, so a load problem fails only the test that first asks for the tables.
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? std::string() : problems.front());
    return loaded;
  }();
  return *tables;
}

TCalculateResult LoadAndCalculate(const TExampleSystem& example, TNetwork& network, testing::TRecordingLog& log) {
  testing::TScriptedPrompt prompt;
  testing::TRecordingLog privateLog;
  std::string error;
  EXPECT_TRUE(network.LoadSystemFile(ShippedFile(example, ".cvn"), prompt, &error)) << error;
  // Calculate still runs after a failed load; privateLog is dropped on return.
  const TCalculateResult result = RunCalculateCommand(network, Catalogues::Program(), prompt, log, privateLog, nullptr);
  // Any outcome but Refused passes here, so callers needing Solved must check the returned
  // Outcome.
  EXPECT_NE(result.Outcome, TCalculateOutcome::Refused) << result.MessageString;
  EXPECT_FALSE(result.MethodOfSolutionChanged);
  EXPECT_NE(std::find(log.Lines().begin(), log.Lines().end(), "System check complete."), log.Lines().end());
  return result;
}

}  // namespace corvane::examples
