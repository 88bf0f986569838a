// Which devices count as spinning disks, over a sysfs tree laid out as the
// kernel lays it out: /sys/dev/block/MAJOR:MINOR links into /sys/devices.
#include "track_files/linux/disk_kind.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "track_files/fixtures.h"

namespace quillmar::track_files {
namespace {

namespace fs = std::filesystem;
using linux_volumes::spins_in;
using testing::TempTree;

class FakeSys {
 public:
  fs::path sys() const { return tree_.root() / "sys"; }

  // A whole disk at DEVICE_FOLDER/block/NAME with its queue's flag and the
  // driver its device is bound to.
  fs::path disk(const std::string& device_folder, const std::string& name, dev_t number, const std::string& rotational,
                const std::string& driver) {
    const auto folder = sys() / "devices" / device_folder / "block" / name;
    tree_.file(relative(folder / "queue" / "rotational"), rotational + "\n");
    tree_.folder(relative(sys() / "bus" / "drivers" / driver));
    fs::create_directory_symlink(sys() / "bus" / "drivers" / driver, sys() / "devices" / device_folder / "driver");
    fs::create_directory_symlink(sys() / "devices" / device_folder, folder / "device");
    number_link(folder, number);
    return folder;
  }

  fs::path partition(const fs::path& disk, const std::string& name, dev_t number) {
    const auto folder = disk / name;
    tree_.file(relative(folder / "partition"), "1\n");
    number_link(folder, number);
    return folder;
  }

  // A virtual device (dm-0, md0, loop0) with its own queue flag.
  fs::path virtual_device(const std::string& name, dev_t number, const std::string& rotational) {
    const auto folder = sys() / "devices" / "virtual" / "block" / name;
    tree_.file(relative(folder / "queue" / "rotational"), rotational + "\n");
    number_link(folder, number);
    return folder;
  }

  void stack(const fs::path& upper, const fs::path& lower) {
    fs::create_directories(upper / "slaves");
    fs::create_directory_symlink(lower, upper / "slaves" / lower.filename());
  }

  void backing(const fs::path& loop, const std::string& file) { tree_.file(relative(loop / "loop" / "backing_file"), file + "\n"); }

  const TempTree& tree() const { return tree_; }

 private:
  std::string relative(const fs::path& path) const { return fs::relative(path, tree_.root()).string(); }

  void number_link(const fs::path& folder, dev_t number) {
    fs::create_directories(sys() / "dev" / "block");
    fs::create_directory_symlink(folder, sys() / "dev" / "block" / (std::to_string(major(number)) + ":" + std::to_string(minor(number))));
  }

  TempTree tree_;
};

TEST(DiskKind, TheQueueFlagCountsOnlyWhereTheDiskCanKnowIt) {
  FakeSys sys;
  const auto hdd = sys.disk("pci0000:00/0000:00:1f.2/ata1/host0/target0:0:0/0:0:0:0", "sda", makedev(8, 0), "1", "sd");
  sys.partition(hdd, "sda1", makedev(8, 1));
  sys.disk("pci0000:00/0000:00:01.0/nvme/nvme0", "nvme0n1", makedev(259, 0), "0", "nvme");
  const auto virtio = sys.disk("pci0000:00/0000:00:02.0/virtio1", "vda", makedev(254, 0), "1", "virtio_blk");
  sys.partition(virtio, "vda1", makedev(254, 1));
  sys.disk("vbd-51712", "xvda", makedev(202, 0), "1", "vbd");
  // A USB bridge may hide an SSD behind the flag, but may as well be the
  // spinning drive a library lives on: the flag is kept.
  sys.disk("pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0", "sdb", makedev(8, 16), "1", "sd");
  sys.virtual_device("zram0", makedev(253, 0), "0");

  const struct {
    dev_t device;
    bool spins;
  } cases[] = {
      {makedev(8, 0), true},    {makedev(8, 1), true},    {makedev(259, 0), false}, {makedev(254, 0), false},
      {makedev(254, 1), false}, {makedev(202, 0), false}, {makedev(8, 16), true},   {makedev(253, 0), false},
      {makedev(0, 45), false},  // a network or memory filesystem: no block device
  };
  for (const auto& c : cases) {
    EXPECT_EQ(spins_in(sys.sys(), c.device), c.spins) << major(c.device) << ":" << minor(c.device);
  }
}

TEST(DiskKind, StackedDevicesAreTheKindOfTheDisksUnderThem) {
  FakeSys sys;
  const auto hdd = sys.disk("pci0000:00/0000:00:1f.2/ata1/host0/target0:0:0/0:0:0:0", "sda", makedev(8, 0), "1", "sd");
  const auto hdd_part = sys.partition(hdd, "sda2", makedev(8, 2));
  const auto virtio = sys.disk("pci0000:00/0000:00:02.0/virtio1", "vda", makedev(254, 0), "1", "virtio_blk");
  const auto ssd = sys.disk("pci0000:00/0000:00:01.0/nvme/nvme0", "nvme0n1", makedev(259, 0), "0", "nvme");
  // The kernel marks a mapped device spinning when anything under it spins.
  const auto over_virtio = sys.virtual_device("dm-0", makedev(252, 0), "1");
  sys.stack(over_virtio, virtio);
  const auto over_hdd = sys.virtual_device("dm-1", makedev(252, 1), "1");
  sys.stack(over_hdd, hdd_part);
  const auto mirror = sys.virtual_device("md0", makedev(9, 0), "1");
  sys.stack(mirror, ssd);
  sys.stack(mirror, hdd);
  const auto crypt_over_lvm = sys.virtual_device("dm-2", makedev(252, 2), "1");
  sys.stack(crypt_over_lvm, over_virtio);

  EXPECT_FALSE(spins_in(sys.sys(), makedev(252, 0)));
  EXPECT_TRUE(spins_in(sys.sys(), makedev(252, 1)));
  EXPECT_TRUE(spins_in(sys.sys(), makedev(9, 0)));
  EXPECT_FALSE(spins_in(sys.sys(), makedev(252, 2)));
}

TEST(DiskKind, ALoopDeviceIsTheKindOfTheDeviceHoldingItsFile) {
  FakeSys sys;
  const auto image = sys.tree().file("music.img");
  struct stat meta {};
  ASSERT_EQ(::stat(image.c_str(), &meta), 0);
  // The image's own device, as sysfs would name it, is a spinning disk.
  sys.disk("pci0000:00/0000:00:1f.2/ata1/host0/target0:0:0/0:0:0:0", "sdz", meta.st_dev, "1", "sd");
  const auto loop = sys.virtual_device("loop0", makedev(7, 0), "0");
  sys.backing(loop, image);
  const auto gone = sys.virtual_device("loop1", makedev(7, 1), "1");
  sys.backing(gone, sys.tree().path("deleted.img") + " (deleted)");

  EXPECT_TRUE(spins_in(sys.sys(), makedev(7, 0)));
  EXPECT_FALSE(spins_in(sys.sys(), makedev(7, 1)));
}

}  // namespace
}  // namespace quillmar::track_files
