// The system file reader on arbitrary bytes: it may refuse them, but it must
// neither crash nor leave a half-loaded network, and a system it accepts must
// save and load again to the same bytes.

#include "engineering/binary_stream.h"
#include "fuzz_support.h"
#include "network/network.h"

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Networks are made once and only cleared, as in the program.
  static TNetwork network;
  static TNetwork again;
  fuzz::TSilentPrompt prompt;
  TBinaryReader reader(std::span<const std::uint8_t>(data, size));
  if (!network.Load(reader, prompt)) {
    fuzz::Require(network.GetNodeCount() == 0 && network.GetPipeCount() == 0 && network.pNodeLinksCount() == 0 &&
                      network.pFreeTextsCount() == 0 && network.BackgroundImagesCount == 0,
                  "a refused file leaves the network empty");
    return 0;
  }
  TBinaryWriter first;
  network.Save(first);
  TBinaryReader saved(first.Bytes());
  fuzz::Require(again.Load(saved, prompt), "a saved system loads");
  TBinaryWriter second;
  again.Save(second);
  fuzz::Require(first.Bytes() == second.Bytes(), "a loaded system saves to the same bytes");
  return 0;
}
