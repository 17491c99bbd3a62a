#pragma once

// The machine identifier: the hardware address of the computer's first
// physical network adapter, as 12 upper-case hexadecimal digits in the order
// of the address's bytes (00155D0A1B2C). Per-machine files carry it in their
// names, so that one shared data folder serves several computers.

#include <filesystem>
#include <string>

namespace corvane {

// The identifier when no adapter address can be had.
inline constexpr const char* kNoMachineIdentifier = "100000000000";

// The address of the first physical adapter, in name order, found under a
// sysfs tree (`sysfsRoot`/class/net/<adapter>/address). Loopback adapters,
// adapters that resolve below `sysfsRoot`/devices/virtual, addresses that are
// not six bytes and the all-zero address are skipped. kNoMachineIdentifier
// when there is none; never raises.
std::string MacAddressStringFromSysfs(const std::filesystem::path& sysfsRoot);

// Where the identifier comes from (the operating system, or a test's fake).
class IMachineIdentifierProvider {
 public:
  virtual ~IMachineIdentifierProvider() = default;
  virtual std::string MacAddressString() const = 0;
};

class TSysfsMachineIdentifier : public IMachineIdentifierProvider {
 public:
  explicit TSysfsMachineIdentifier(std::filesystem::path sysfsRoot = "/sys") : root_(std::move(sysfsRoot)) {}
  std::string MacAddressString() const override { return MacAddressStringFromSysfs(root_); }

 private:
  std::filesystem::path root_;
};

// The program-wide provider: the system's sysfs unless replaced (tests).
const IMachineIdentifierProvider& MachineIdentifier();
void SetMachineIdentifier(const IMachineIdentifierProvider* provider);  // nullptr restores the system's

// The identifier; asks the provider on every call.
void GetMacAddressString(std::string& text);

}  // namespace corvane
