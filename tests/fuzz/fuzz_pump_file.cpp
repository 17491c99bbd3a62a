// The pump file reader on arbitrary bytes, through a file, and the refit that
// every caller runs after a load.

#include "fuzz_support.h"
#include "items/pump_file.h"

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto path = fuzz::ScratchFile("pump");
  fuzz::WriteScratch(path, data, size);
  fuzz::TSilentPrompt prompt;
  constexpr double kDensity = 998.2;
  TPump pump;
  if (LoadPumpFile(pump, path, kDensity, prompt)) {
    pump.UpdateToStoredFluidHeadIfDisplaySetFluidHead(kDensity);
    pump.calcPumpCurves(kDensity);
  }
  return 0;
}
