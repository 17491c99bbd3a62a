// The component file reader on arbitrary bytes, through a file.

#include "fuzz_support.h"
#include "items/component_pressure.h"

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto path = fuzz::ScratchFile("component");
  fuzz::WriteScratch(path, data, size);
  fuzz::TSilentPrompt prompt;
  TComponentPressure component;
  if (component.LoadFromFile(path, prompt)) component.UpdateToStoredFluidHeadIfDisplaySetFluidHead(998.2);
  return 0;
}
