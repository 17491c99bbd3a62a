#pragma once

// A library folder of 1000 pump files below a "Pumps" folder (the sample
// pumps written again and again, in ten sub-folders) in the temporary
// folder, removed when the object goes.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "items/pump_file.h"
#include "pumps/core/pump_database.h"
#include "sample_pump_library.h"

namespace corvane::bench {

class TGeneratedPumpLibrary {
 public:
  TGeneratedPumpLibrary() {
    namespace fs = std::filesystem;
    root_ = fs::temp_directory_path() / ("corvane-pump-bench-" + std::to_string(::getpid()));
    const fs::path library = root_ / "Pumps" / "Generated";
    const auto& samples = samplepumps::SamplePumps();
    for (int n = 0; n < kPumpIndexCapacity; ++n) {
      TPump pump = samplepumps::MakeSamplePump(samples[static_cast<std::size_t>(n) % samples.size()]);
      const fs::path folder = library / ("Group" + std::to_string(n / 100));
      fs::create_directories(folder);
      SavePumpFile(pump, folder / ("pump" + std::to_string(n) + ".cvpm"), 1000.0);
    }
    path_ = library.string();
  }
  ~TGeneratedPumpLibrary() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  TGeneratedPumpLibrary(const TGeneratedPumpLibrary&) = delete;
  TGeneratedPumpLibrary& operator=(const TGeneratedPumpLibrary&) = delete;
  // The library folder.
  const std::string& Path() const { return path_; }

 private:
  std::filesystem::path root_;
  std::string path_;
};

}  // namespace corvane::bench
