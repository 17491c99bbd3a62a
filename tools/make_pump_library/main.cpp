// make_pump_library: writes the shipped sample pump library (synthetic pumps)
// into the data folder's "Pumps" folder.
//
//   make_pump_library [--out DIR] [--check]
//
//   --out DIR   the data folder to write into (default: the shipped data folder)
//   --check     write nothing; exit 1 when a shipped file differs from what
//               would be written

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "engineering/folders.h"
#include "sample_pump_library.h"

int main(int argc, char** argv) {
  using namespace corvane;
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::filesystem::path dataFolder = Folders().ShippedDataFolder();
  bool check = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--out" && i + 1 < args.size()) {
      dataFolder = args[++i];
    } else if (args[i] == "--check") {
      check = true;
    } else {
      std::fprintf(stderr, "usage: make_pump_library [--out DIR] [--check]\n");
      return 2;
    }
  }
  const std::filesystem::path pumps = dataFolder / DataFolderName(TDataFolder::Pumps);
  try {
    if (check) {
      const std::vector<std::filesystem::path> differing = samplepumps::DifferingSamplePumps(pumps);
      for (const std::filesystem::path& file : differing) std::printf("%s differs\n", file.string().c_str());
      return differing.empty() ? 0 : 1;
    }
    std::string error;
    if (!samplepumps::WriteSamplePumps(pumps, &error)) {
      std::fprintf(stderr, "make_pump_library: %s\n", error.c_str());
      return 1;
    }
    for (const samplepumps::TSamplePump& sample : samplepumps::SamplePumps()) {
      std::printf("wrote %s\n", (pumps / samplepumps::SamplePumpFile(sample)).string().c_str());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_pump_library: %s\n", e.what());
    return 1;
  }
  return 0;
}
