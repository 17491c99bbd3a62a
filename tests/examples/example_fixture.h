#pragma once

// What the example tests share: the shipped data folder, the tables read
// from it once, and loading and calculating one shipped example.

#include <filesystem>

#include "example_systems.h"
#include "network/calculate_command.h"
#include "network/network.h"
#include "network/program_tables.h"
#include "support/scripted_prompt.h"

namespace corvane::examples {

inline const std::filesystem::path kDataFolder = CORVANE_SOURCE_DATA_DIR;

std::filesystem::path ShippedFile(const TExampleSystem& example, const char* extension);

// The tables every test reads once.
class Catalogues {
 public:
  static TExampleCatalogues& Examples();
  // The shipped tables alone: no per-user copies.
  static const TProgramTables& Program();
};

// Loads the shipped file and runs the Calculate command on it: its checks
// must pass and nothing may be asked or told, at loading or after (the gas
// examples are saved with the gas flow label and pressure losses in bar, the
// settings the command would otherwise change for a gas, telling the person
// so).
TCalculateResult LoadAndCalculate(const TExampleSystem& example, TNetwork& network, testing::TRecordingLog& log);

}  // namespace corvane::examples
