// The system file reader on arbitrary bytes: it may refuse them, but it must
// neither crash nor leave a half-loaded network, and a system it accepts must
// save, load again and save to the same bytes: whatever a load repairs or
// converts, it does once.

#include "engineering/binary_stream.h"
#include "fuzz_support.h"
#include "network/network.h"

using namespace corvane;

namespace {

std::vector<std::uint8_t> Saved(TNetwork& network) {
  TBinaryWriter writer;
  network.Save(writer);
  return writer.Bytes();
}

bool Load(TNetwork& network, const std::vector<std::uint8_t>& bytes, IPrompt& prompt) {
  TBinaryReader reader(bytes);
  return network.Load(reader, prompt);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Networks are made once and only cleared, as in the program.
  static TNetwork network;
  static TNetwork again;
  fuzz::TSilentPrompt prompt;
  TBinaryReader reader(std::span<const std::uint8_t>(data, size));
  if (!network.Load(reader, prompt)) {
    fuzz::Require(network.GetNodeCount() == 0 && network.GetPipeCount() == 0 && network.pNodeLinksCount() == 0 &&
                      network.pNodeLinksClosedPipeCount() == 0 && network.pFreeTextsCount() == 0 &&
                      network.BackgroundImagesCount == 0 && network.PipeLoopsCount == 0,
                  "a refused file leaves the network empty");
    return 0;
  }
  const std::vector<std::uint8_t> first = Saved(network);
  fuzz::Require(Load(again, first, prompt), "a saved system loads");
  fuzz::Require(Saved(again) == first, "a loaded system saves to the same bytes");
  return 0;
}
