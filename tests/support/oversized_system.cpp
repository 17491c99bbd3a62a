#include "support/oversized_system.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engineering/binary_stream.h"
#include "engineering/version.h"
#include "network/network.h"
#include "support/network_builder.h"

namespace corvane::testing {
namespace {

std::vector<std::uint8_t> Saved(TNetwork& network) {
  TBinaryWriter writer;
  network.Save(writer);
  return writer.Bytes();
}

}  // namespace

std::vector<std::uint8_t> OversizedSystemFile(int Nodes, int Pipes) {
  // The node pool starts where an empty system and one of a single joint
  // first differ: at its count.
  auto empty = std::make_unique<TNetwork>();
  auto one = std::make_unique<TNetwork>();
  TNetworkBuilder(*one).Joint(1000, 1000);
  const std::vector<std::uint8_t> emptyBytes = Saved(*empty);
  const std::vector<std::uint8_t> oneBytes = Saved(*one);
  const auto pools = static_cast<std::size_t>(
      std::mismatch(emptyBytes.begin(), emptyBytes.end(), oneBytes.begin(), oneBytes.end()).first - emptyBytes.begin());

  TBinaryWriter w;
  w.WriteBytes(emptyBytes.data(), pools);
  const std::string version = kProgramFileVersion;
  w.WriteInt32(Nodes);
  TNode node = one->GetNode(1);
  for (int id = 1; id <= Nodes; ++id) {
    node.x = 1000 + 20 * (id % 1000);
    node.y = 1000 + 400 * (id / 1000);
    w.WriteInt32(id);
    node.Save(w, version);
    w.WriteInt32(0);
  }
  w.WriteInt32(Pipes);
  TPipe pipe = MakePipe(10.0, 0.1);
  for (int id = 1; id <= Pipes; ++id) {
    w.WriteInt32(id);
    pipe.Save(w, version);
    w.WriteInt32(0);
  }
  // The empty system's two pool counts (0 and 0) are replaced by the pools.
  w.WriteBytes(emptyBytes.data() + pools + 8, emptyBytes.size() - pools - 8);
  return w.Bytes();
}

}  // namespace corvane::testing
