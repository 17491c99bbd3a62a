// The default nominal-size table on arbitrary bytes, read into the nominal
// pipe-size set from a folder holding only that table, then the matches that
// fall back on it.

#include <string>

#include "fuzz_support.h"
#include "items/pipe_diameter_set.h"
#include "items/pipe_nominal_size_set.h"

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto folder = fuzz::ScratchFolder("nominal_size_table");
  fuzz::WriteScratch(folder / (std::string("Default_NominalSizes") + kDefaultNominalSizeTableExtension), data, size);

  fuzz::TSilentPrompt prompt;
  TPipeNominalSizeSet set(kStartUpPipeMaterialSetSize, kStartUpPipeNominalSizeSetSize);
  set.LoadFromPipeDiameterSetData(folder, nullptr, prompt);
  fuzz::Require(set.pPipeCount() <= set.pMaxPipeCount(), "sizes within the capacity");
  for (const double inner : {0.0, 0.012, 0.1, 1.5}) {
    double wall = 0, outer = 0, weight = 0;
    std::int32_t nominal = 0;
    std::string metric, imperial;
    bool found = false;
    set.GetMatchingDiameterData("Steel", "Sch 40", inner, wall, outer, weight, nominal, metric, imperial, found);
    bool updated = false;
    set.CalcNominalMetricSize(inner, "Steel", "Sch 40", nominal, metric, imperial, updated);
  }
  return 0;
}
