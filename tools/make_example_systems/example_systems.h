#pragma once

// The example systems shipped with the program: liquid systems in the data
// folder's "ExampleSystems", gas systems in "ExampleSystemsCompressible".
// Each is a system file X.cvn with its description X.txt beside it; the
// browser lists files whose names begin "Common_", "General_", "Isometric_"
// or "Gases_".

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "example_builder.h"
#include "network/network.h"

namespace corvane::examples {

struct TExampleSystem {
  const char* FileBaseName;
  bool Compressible;
  // The description shown beside the list, one paragraph per entry.
  std::vector<std::string> Description;
  void (*Build)(TExampleBuilder& Builder);
};

// Every shipped example, liquids first.
const std::vector<TExampleSystem>& ExampleSystems();

// "ExampleSystems" or "ExampleSystemsCompressible".
const char* ExampleFolderName(const TExampleSystem& Example);

// Clears the network and builds the example into it, with its configuration.
void BuildExampleSystem(const TExampleSystem& Example, TExampleCatalogues& Catalogues, TNetwork& Network);

// The system file's bytes as TNetwork::Save writes them.
std::vector<std::uint8_t> SystemFileBytes(TNetwork& Network);
// The description file's bytes: Windows-1252 lines ending CR LF.
std::string DescriptionFileBytes(const TExampleSystem& Example);

// Builds every example and writes X.cvn and X.txt into the two folders under
// OutputDataFolder (made when missing). False with `error` set on the first
// failure.
bool WriteExampleSystems(const std::filesystem::path& OutputDataFolder, TExampleCatalogues& Catalogues,
                         std::string* error);

}  // namespace corvane::examples
