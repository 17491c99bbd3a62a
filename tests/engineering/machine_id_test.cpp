/*
 * Builds small sysfs trees and checks which adapter's address becomes the machine identifier,
 * twelve upper-case hexadecimal digits without separators. Each test writes just the adapters it
 * needs and passes the tree's root. The last test goes through a provider pointer that the whole
 * program shares, so it ends by setting that pointer to null.
 */
#include "engineering/machine_id.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::TTempFolder;

// A fake sysfs tree: adapters live under devices/, and class/net holds one
// symbolic link per adapter, as the kernel lays them out.
class FakeSysfs {
 public:
  // The link target is the only thing here that tells a virtual adapter from a physical one: it
  // leads under devices/virtual or under a PCI device.
  void Adapter(const std::string& name, const std::string& address, bool isVirtual, const std::string& type = "1") {
    const fs::path device =
        isVirtual ? fs::path("devices/virtual/net") / name : fs::path("devices/pci0000:00/0000:00:03.0/net") / name;
    folder_.WriteFile(device / "address", address + "\n");
    folder_.WriteFile(device / "type", type + "\n");
    fs::create_directories(folder_.Path() / "class/net");
    // A relative link resolves from the folder holding it, so two steps up from class/net reach
    // the root.
    fs::create_symlink(fs::path("../..") / device, folder_.Path() / "class/net" / name);
  }
  const fs::path& Root() const { return folder_.Path(); }

 private:
  TTempFolder folder_;
};

TEST(MachineIdentifier, IsTheFirstPhysicalAdapterInNameOrder) {
  FakeSysfs sysfs;
  sysfs.Adapter("lo", "00:00:00:00:00:00", true, "772");
  sysfs.Adapter("docker0", "02:42:ac:11:00:02", true);
  sysfs.Adapter("veth1a2b", "aa:bb:cc:dd:ee:ff", true);
  sysfs.Adapter("eth1", "00:15:5d:0a:1b:2c", false);
  sysfs.Adapter("enp0s3", "08:00:27:ab:cd:ef", false);
  // enp0s3 sorts before eth1, though it was created after it.
  EXPECT_EQ(MacAddressStringFromSysfs(sysfs.Root()), "080027ABCDEF");
  // The same answer on every call.
  EXPECT_EQ(MacAddressStringFromSysfs(sysfs.Root()), "080027ABCDEF");
}

TEST(MachineIdentifier, SkipsZeroAddressesLoopbackAndAddressesOfOtherLengths) {
  FakeSysfs sysfs;
  sysfs.Adapter("a0", "00:00:00:00:00:00", false);
  sysfs.Adapter("a1", "", false);
  sysfs.Adapter("a2", "80:00:02:08:fe:80:00:00:00:00:00:00:00:02:c9:03:00:0a:0b:0c", false);  // InfiniBand
  sysfs.Adapter("a3", "00:11:22:33:44:55", false, "772");
  sysfs.Adapter("a4", "00:11:22:33:44:5g", false);
  sysfs.Adapter("a5", "00-15-5D-0A-1B-2C", false);
  // Sorts last and mixes letter cases. Choosing any of a0 to a4 instead would give a different
  // text.
  sysfs.Adapter("a6", "00:15:5D:0a:1b:2C", false);
  EXPECT_EQ(MacAddressStringFromSysfs(sysfs.Root()), "00155D0A1B2C");
}

TEST(MachineIdentifier, WithoutAPhysicalAdapterIsTheFixedText) {
  FakeSysfs sysfs;
  sysfs.Adapter("lo", "00:00:00:00:00:00", true, "772");
  sysfs.Adapter("docker0", "02:42:ac:11:00:02", true);
  EXPECT_EQ(MacAddressStringFromSysfs(sysfs.Root()), "100000000000");

  TTempFolder empty;
  EXPECT_EQ(MacAddressStringFromSysfs(empty.Path()), "100000000000");
  EXPECT_EQ(MacAddressStringFromSysfs(empty.Path() / "missing"), "100000000000");
}

TEST(MachineIdentifier, AnAdapterFolderThatIsNoLinkCounts) {
  TTempFolder root;
  // A real folder with no type file beside the address.
  root.WriteFile("class/net/eth0/address", "00:15:5d:0a:1b:2c\n");
  EXPECT_EQ(MacAddressStringFromSysfs(root.Path()), "00155D0A1B2C");
}

class FixedIdentifier : public IMachineIdentifierProvider {
 public:
  explicit FixedIdentifier(std::string id) : id_(std::move(id)) {}
  std::string MacAddressString() const override { return id_; }

 private:
  std::string id_;
};

TEST(MachineIdentifier, GetMacAddressStringAsksTheProgramsProvider) {
  const FixedIdentifier fixed("00155D0A1B2C");
  SetMachineIdentifier(&fixed);
  std::string id = "old";
  GetMacAddressString(id);
  EXPECT_EQ(id, "00155D0A1B2C");
  EXPECT_EQ("ConfigOptions" + id + ".defaults", "ConfigOptions00155D0A1B2C.defaults");

  // An empty answer from the provider must become the fixed text, never an empty identifier.
  const FixedIdentifier broken("");
  SetMachineIdentifier(&broken);
  GetMacAddressString(id);
  EXPECT_EQ(id, "100000000000");
  SetMachineIdentifier(nullptr);
  GetMacAddressString(id);
  // With no provider set, only the length is checked, since no exact text is laid down here.
  EXPECT_EQ(id.size(), 12u);
}

}  // namespace
}  // namespace corvane
