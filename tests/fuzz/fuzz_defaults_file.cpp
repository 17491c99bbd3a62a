// The defaults file reader on arbitrary bytes: never a crash, and options it
// read save and load again to the same bytes.

#include "engineering/binary_stream.h"
#include "fuzz_support.h"
#include "network/config_option_sections.h"
#include "network/network.h"

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static TNetwork network;
  static TNetwork again;
  fuzz::TSilentPrompt prompt;
  network.ResetDefaultConfigOptions();
  TBinaryReader reader(std::span<const std::uint8_t>(data, size));
  network.LoadDefaultConfigOptions(network.ConfigOptions, reader, prompt);

  TBinaryWriter first;
  SaveDefaultConfigOptions(network.ConfigOptions, first);
  TBinaryReader saved(first.Bytes());
  again.LoadDefaultConfigOptions(again.ConfigOptions, saved, prompt);
  TBinaryWriter second;
  SaveDefaultConfigOptions(again.ConfigOptions, second);
  fuzz::Require(first.Bytes() == second.Bytes(), "loaded defaults save to the same bytes");
  return 0;
}
