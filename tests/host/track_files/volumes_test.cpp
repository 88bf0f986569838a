// Volumes from the mount table and udev's disk names.
#include "track_files/volumes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "track_files/fixtures.h"
#include "track_files/linux/disk_ids.h"
#include "track_files/linux/mount_table.h"
#include "track_files/linux/volume_lookup.h"

namespace quillmar::track_files {
namespace {

using namespace linux_volumes;
using testing::TempTree;

// Nine lines, of which "garbage line" can't be parsed. The doubled backslash puts the escape \040,
// an octal space, into the text as the kernel writes it.
constexpr const char* kMountInfo =
    "27 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
    "21 27 0:20 / /proc rw,relatime - proc proc rw\n"
    "28 27 0:25 / /mnt/sandbox ro,nosuid - tmpfs tools ro,size=4k\n"
    "40 27 8:17 / /media/ana/My\\040Music rw,nosuid shared:1 master:2 - exfat /dev/sdb1 rw\n"
    "41 27 8:33 / /run/media/ana/MUSIC rw - vfat /dev/sdc1 rw\n"
    "42 27 0:50 / /mnt/nas rw - nfs4 nas:/music rw\n"
    "43 27 0:51 / /media rw - tmpfs tmpfs rw\n"
    "garbage line\n"
    "44 27 8:49 / /home/ana/External rw - ext4 /dev/sdd1 rw\n";

// Eight of the nine lines remain. Entry 3 has two optional fields, "shared:1 master:2", before the
// dash, so its type and source are right only if they are counted from the separator and not from
// the start of the line.
TEST(MountTable, ParsesFieldsAndEscapes) {
  const auto table = parse_mountinfo(kMountInfo);
  ASSERT_EQ(table.size(), 8u);
  EXPECT_EQ(table[3].mount_point, "/media/ana/My Music");
  EXPECT_EQ(table[3].fs_type, "exfat");
  EXPECT_EQ(table[3].source, "/dev/sdb1");
  EXPECT_EQ(table[3].major, 8u);
  EXPECT_EQ(table[3].minor, 17u);
}

// A network share under /mnt counts as a drive. The tmpfs mounts at /mnt/sandbox and /media don't,
// nor does the ext4 disk at /home/ana/External, which lies outside the mount folders. The order is
// that of the table.
TEST(MountTable, DrivesAreRealFilesystemsUnderTheMountFolders) {
  EXPECT_EQ(removable_mount_points(parse_mountinfo(kMountInfo)),
            (std::vector<std::string>{"/media/ana/My Music", "/run/media/ana/MUSIC", "/mnt/nas"}));
}

TEST(MountTable, TheLongestMountPointOfTheFilesDeviceHoldsIt) {
  const auto table = parse_mountinfo(kMountInfo);
  // Gives the chosen mount point, or "none" for no mount, so that each expectation reads as path,
  // device and answer.
  const auto holder = [&](const std::string& path, dev_t device) {
    const auto mount = mount_holding(table, path, device);
    return mount ? mount->mount_point : "none";
  };
  EXPECT_EQ(holder("/media/ana/My Music/Set/a.wav", makedev(8, 17)), "/media/ana/My Music");
  // "MUSICAL" begins with the text "MUSIC" but is another folder: a mount point matches only up to
  // a whole path component.
  EXPECT_EQ(holder("/run/media/ana/MUSICAL/a.wav", makedev(254, 0)), "/");
  // By path alone /home/ana/External would win as the longer match. The file's device is 254:0 and
  // not 8:49, so the root mount is the answer.
  EXPECT_EQ(holder("/home/ana/External/x", makedev(254, 0)), "/");
  // The mount point itself belongs to its mount, not only the paths below it.
  EXPECT_EQ(holder("/home/ana/External", makedev(8, 49)), "/home/ana/External");
  // A path on the root device below a mount point the device check rules out.
  EXPECT_EQ(holder("/home/ana/Externalia/x", makedev(254, 0)), "/");
  // No mount point can hold a relative path, not even "/" with the right device.
  EXPECT_EQ(holder("relative", makedev(254, 0)), "none");
}

// Two mounts share /mnt/x, so the length of the mount point can't decide between them and the
// later line has to win.
TEST(MountTable, ALaterMountOnTheSamePointIsOnTop) {
  const auto table = parse_mountinfo(
      "1 0 254:0 / / rw - ext4 /dev/vda rw\n"
      "2 1 8:1 / /mnt/x rw - ext4 /dev/sda1 rw\n"
      "3 2 8:2 / /mnt/x rw - ext4 /dev/sda2 rw\n");
  EXPECT_EQ(mount_holding(table, "/mnt/x/a", makedev(8, 2))->source, "/dev/sda2");
  // Device 9:9 is in no line. The lookup then falls back to the path alone instead of answering
  // nothing, and still takes the upper mount.
  EXPECT_EQ(mount_holding(table, "/mnt/x/a", makedev(9, 9))->source, "/dev/sda2");
}

// A /dev/disk look-alike: by-uuid and by-label links to "device" files.
struct FakeDisks {
  // Comes before the device files because they are created in it during member initialisation.
  TempTree tree;
  std::string device = tree.file("dev/sdz1");
  std::string other = tree.file("dev/sdz2");
  FakeDisks() {
    tree.folder("disk/by-uuid");
    tree.folder("disk/by-label");
    std::filesystem::create_symlink(device, tree.path("disk/by-uuid/1234-ABCD"));
    // A relative target, resolved from the link's own folder: up from disk/by-uuid to the tree's
    // root, then dev/sdz2. The other links use absolute paths, so both forms are covered.
    std::filesystem::create_symlink("../../dev/sdz2", tree.path("disk/by-uuid/5678-EF01"));
    // The backslash stays in the file name. udev writes a space in a label as \x20, which the
    // lookup has to turn back into a space.
    std::filesystem::create_symlink(device, tree.path("disk/by-label/My\\x20Music"));
  }
  DiskIds ids() const { return DiskIds(tree.path("disk")); }
};

// Names are found backwards, by looking for the link that leads to the mount's source and taking
// the link's file name.
TEST(DiskIds, NamesComeFromTheLinksToTheMountedDevice) {
  FakeDisks disks;
  const auto ids = disks.ids();
  Mount mount{1, 1, "/media/x", "exfat", disks.device};
  EXPECT_EQ(ids.uuid_of(mount), "1234-ABCD");
  EXPECT_EQ(ids.label_of(mount), "My Music");
  Mount relative_link{1, 2, "/media/y", "ext4", disks.other};
  EXPECT_EQ(ids.uuid_of(relative_link), "5678-EF01");
  // sdz2 has a link in by-uuid and none in by-label: a missing label is an empty answer and
  // doesn't affect the UUID.
  EXPECT_FALSE(ids.label_of(relative_link));
  // The source of a network share is no device path, so no link can lead to it.
  Mount share{0, 50, "/mnt/nas", "nfs4", "nas:/music"};
  EXPECT_FALSE(ids.uuid_of(share));
  // Where the disk folders don't exist, the answer is also empty and not a failure.
  EXPECT_FALSE(DiskIds("/nonexistent").uuid_of(mount));
}

// volume_from works on a table and disk names handed to it, so this needs no real mount. The
// device number has to be the real one of the temporary folder, because it is compared with that
// of the path being looked up.
TEST(VolumeFrom, AnswersTheMountHoldingAnExistingPath) {
  FakeDisks disks;
  const auto music = disks.tree.folder("music");
  struct stat meta {};
  ASSERT_EQ(::stat(music.c_str(), &meta), 0);
  // The tree's own folder stands as a mount point, with a trailing slash.
  const std::string text = "1 0 254:0 / / rw - ext4 /dev/vda rw\n2 1 " + std::to_string(major(meta.st_dev)) + ":" +
                           std::to_string(minor(meta.st_dev)) + " / " + disks.tree.root().string() +
                           "/ rw - exfat " + disks.device + " rw\n";
  const auto table = parse_mountinfo(text);
  const auto volume = volume_from(music, table, disks.ids());
  ASSERT_TRUE(volume);
  EXPECT_EQ(volume->uuid, "1234-ABCD");
  EXPECT_EQ(volume->name, "My Music");
  EXPECT_EQ(volume->root, disks.tree.root().string());
  // A path that doesn't exist has no device to compare, so it gets no volume even though the mount
  // point above it is in the table.
  EXPECT_FALSE(volume_from(disks.tree.path("missing"), table, disks.ids()));
}

// Several slashes are removed at once, but the root's only slash stays, or "/" would become an
// empty path.
TEST(Volumes, RootsLoseTrailingSlashes) {
  EXPECT_EQ(trimmed_root("/media/ana/Music/"), "/media/ana/Music");
  EXPECT_EQ(trimmed_root("/media/ana/Music//"), "/media/ana/Music");
  EXPECT_EQ(trimmed_root("/"), "/");
  EXPECT_EQ(trimmed_root(""), "");
}

// The first one found wins. "Data" falls to the UUID of "Disk" although its root differs, and
// "Again" falls to the root "/" although it has no UUID. The empty entry is passed over, so seven
// entries leave four. Two missing UUIDs don't count as equal, or "Other" would be lost to "Stick".
TEST(Volumes, RepeatsByRootOrUuidAreDropped) {
  const std::vector<std::optional<VolumeOut>> found = {
      VolumeOut{"AAA", "Disk", "/"},   std::nullopt,
      VolumeOut{"AAA", "Data", "/data"},           // same UUID
      VolumeOut{std::nullopt, "Again", "/"},        // same root
      VolumeOut{std::nullopt, "Stick", "/media/a/Stick"},
      VolumeOut{std::nullopt, "Other", "/media/a/Other"},  // no UUIDs: compared by root only
      VolumeOut{"BBB", "Music", "/media/a/Music"},
  };
  const auto volumes = distinct_volumes(found);
  ASSERT_EQ(volumes.size(), 4u);
  EXPECT_EQ(volumes[0].name, "Disk");
  EXPECT_EQ(volumes[1].name, "Stick");
  EXPECT_EQ(volumes[2].name, "Other");
  EXPECT_EQ(volumes[3].name, "Music");
}

TEST(Volumes, ThisMachineListsItsStartUpVolumeFirst) {
  const auto volumes = mounted_volumes();
  ASSERT_FALSE(volumes.empty());
  EXPECT_EQ(volumes[0].root, "/");
  TempTree tree;
  const auto mine = volume_of(tree.root().string());
  ASSERT_TRUE(mine);
  EXPECT_FALSE(volume_of(tree.path("missing")));
  const auto json = to_json(*mine);
  EXPECT_TRUE(json.contains("uuid"));  // written as null when unknown, never left out
}

}  // namespace
}  // namespace quillmar::track_files
