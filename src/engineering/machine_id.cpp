/*
 * Derives a 12-digit machine identifier from a network adapter's address in a sysfs tree. The
 * search collects the adapter names, sorts them and returns the first one whose address passes the
 * filters, or else the fixed identifier. Callers reach it through a replaceable provider held in a
 * file-wide pointer, and the last function turns a provider's exception or wrong-length text into
 * the fixed identifier.
 */
#include "machine_id.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace corvane {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLoopbackType = "772";  // ARPHRD_LOOPBACK

std::string FirstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  if (!in || !std::getline(in, line)) return std::string();
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
  return line;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "00:15:5d:0a:1b:2c" -> "00155D0A1B2C"; empty when it is not a six-byte
// address or is all zeros.
std::string Identifier(const std::string& address) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // Six digit pairs and five colons make 17 characters, which keeps the indexing below in range.
  if (address.size() != 17) return std::string();
  std::string id;
  bool allZero = true;
  for (std::size_t i = 0; i < 6; ++i) {
    // For i = 2 the digits are at 6 and 7, and the colon before them at 5.
    const std::size_t at = i * 3;
    if (i > 0 && address[at - 1] != ':') return std::string();
    const int high = HexValue(address[at]);
    const int low = HexValue(address[at + 1]);
    if (high < 0 || low < 0) return std::string();
    allZero = allZero && high == 0 && low == 0;
    id.push_back(kDigits[high]);
    id.push_back(kDigits[low]);
  }
  return allZero ? std::string() : id;
}

bool StartsWith(const fs::path& path, const fs::path& prefix) {
  // Compares whole path components, so "virtual2" does not count as lying below "virtual".
  const auto [p, q] = std::mismatch(path.begin(), path.end(), prefix.begin(), prefix.end());
  (void)p;
  return q == prefix.end();
}

const TSysfsMachineIdentifier g_systemIdentifier;
const IMachineIdentifierProvider* g_identifier = &g_systemIdentifier;

}  // namespace

std::string MacAddressStringFromSysfs(const fs::path& sysfsRoot) {
  try {
    std::error_code ec;
    const fs::path net = sysfsRoot / "class" / "net";
    std::vector<std::string> names;
    for (fs::directory_iterator it(net, ec), end; !ec && it != end; it.increment(ec)) {
      names.push_back(it->path().filename().string());
    }
    // Directory iteration order is unspecified; sorting keeps the choice repeatable. The order is
    // by character, so eth10 comes before eth2.
    std::sort(names.begin(), names.end());
    const fs::path virtualDevices = fs::weakly_canonical(sysfsRoot / "devices" / "virtual", ec);
    for (const std::string& name : names) {
      if (name == "lo") continue;
      const fs::path adapter = net / name;
      std::error_code resolved;
      const fs::path device = fs::canonical(adapter, resolved);
      // An empty prefix would match every path, so without the emptiness test a failed resolution
      // above would skip all adapters.
      if (resolved || (!virtualDevices.empty() && StartsWith(device, virtualDevices))) continue;
      if (FirstLine(adapter / "type") == kLoopbackType) continue;
      const std::string id = Identifier(FirstLine(adapter / "address"));
      if (!id.empty()) return id;
    }
  } catch (...) {
    // Any failure ends in the fixed identifier.
  }
  return kNoMachineIdentifier;
}

const IMachineIdentifierProvider& MachineIdentifier() { return *g_identifier; }

void SetMachineIdentifier(const IMachineIdentifierProvider* provider) {
  // Only the pointer is kept, so the provider must outlive its use here.
  g_identifier = provider != nullptr ? provider : &g_systemIdentifier;
}

void GetMacAddressString(std::string& text) {
  try {
    text = MachineIdentifier().MacAddressString();
  } catch (...) {
    text = kNoMachineIdentifier;
  }
  if (text.size() != 12) text = kNoMachineIdentifier;
}

}  // namespace corvane
