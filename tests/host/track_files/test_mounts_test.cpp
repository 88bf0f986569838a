// The mount facts a suite hands the program: honoured only where allowed, and
// a broken or hostile stand-in table answers no mounts with its reason while
// the readable lines around a bad one still count.
#include "track_files/test_mounts.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "track_files/fixtures.h"
#include "track_files/linux/mount_table.h"
#include "track_files/volumes.h"

namespace quillmar::track_files {
namespace {

using namespace linux_volumes;
using testing::TempTree;

// A suite's folder of mount facts: a drive "Stage" mounted under its own
// "drives", known to its "disk" by UUID and label, set as the stand-in.
struct StandIn {
  // Declared first because drive and device are created inside it, and members initialise in
  // declaration order.
  TempTree tree;
  std::string drive = tree.folder("drives/Stage");
  std::string device = tree.file("dev/stage");

  // Both links point at the same device file that the table gives as the drive's source, which is
  // how the drive gets its UUID and label. The table and links are in place before the variable is
  // set and honour_test_mounts(true) is called.
  StandIn() {
    tree.folder("disk/by-uuid");
    tree.folder("disk/by-label");
    std::filesystem::create_symlink(device, tree.path("disk/by-uuid/5E1F-0A2B"));
    std::filesystem::create_symlink(device, tree.path("disk/by-label/Stage"));
    write_table(table_with_drive());
    setenv("QUILLMAR_TEST_MOUNTS", tree.root().c_str(), 1);
    honour_test_mounts(true);
  }
  ~StandIn() {
    unsetenv("QUILLMAR_TEST_MOUNTS");
    honour_test_mounts(true);
  }

  // Nothing is really mounted at the drive folder, so its line carries the device number that stat
  // reports for the folder. With an invented number, the lookup by path and device would not match
  // this mount.
  std::string table_with_drive() const {
    struct stat meta {};
    ::stat(drive.c_str(), &meta);
    return "1 0 254:0 / / rw - ext4 /dev/vda rw\n2 1 " + std::to_string(major(meta.st_dev)) + ":" +
           std::to_string(minor(meta.st_dev)) + " / " + drive + " rw,nosuid - fuseblk " + device + " rw\n";
  }
  // Replaces the whole table. The temporary stream closes at the end of the statement, so the text
  // is on disk before the next read.
  void write_table(const std::string& text) const { std::ofstream(tree.path("mountinfo"), std::ios::binary) << text; }
};

TEST(TestMounts, HonouredOnlyWhereAllowed) {
  TempTree tree;
  setenv("QUILLMAR_TEST_MOUNTS", tree.root().c_str(), 1);
  honour_test_mounts(false);
  EXPECT_FALSE(test_mounts());
  EXPECT_TRUE(drive_parents().empty());
  honour_test_mounts(true);
  EXPECT_EQ(test_mounts(), tree.root());
  EXPECT_EQ(drive_parents(), std::vector<std::string>{tree.path("drives")});
  setenv("QUILLMAR_TEST_MOUNTS", "", 1);
  honour_test_mounts(true);
  EXPECT_FALSE(test_mounts());
  unsetenv("QUILLMAR_TEST_MOUNTS");
}

TEST(TestMounts, TheStandInDriveIsListedWithItsUuidAndLabel) {
  StandIn mounts;
  const auto volumes = mounted_volumes();
  // Found by its root, since the table also holds a "/" mount and the position in the list isn't
  // what is tested.
  const auto stage = std::find_if(volumes.begin(), volumes.end(), [&](const VolumeOut& v) { return v.root == mounts.drive; });
  ASSERT_NE(stage, volumes.end());
  EXPECT_EQ(stage->uuid, "5E1F-0A2B");
  EXPECT_EQ(stage->name, "Stage");
  const auto inside = volume_of(mounts.tree.folder("drives/Stage/Music"));
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->root, mounts.drive);

  // Unmounted: the folder stays on disk but no longer counts as a drive.
  mounts.write_table("1 0 254:0 / / rw - ext4 /dev/vda rw\n");
  for (const auto& volume : mounted_volumes()) EXPECT_NE(volume.root, mounts.drive);
  // Mounted again: nothing was kept from the broken read.
  mounts.write_table(mounts.table_with_drive());
  EXPECT_EQ(volume_of(mounts.drive)->uuid, "5E1F-0A2B");
}

// Each broken table is read twice over: directly, to see the reason, and through mounted_volumes
// and volume_of, to see that the failure turns into no volumes.
TEST(TestMounts, AnUnreadableTableAnswersNoMountsAndWhy) {
  StandIn mounts;
  const std::string table = mounts.tree.path("mountinfo");
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; they get the table's
    // path as their argument.
    void (*make)(const std::string& path);
    const char* reason;
  } cases[] = {
      {"missing", [](const std::string& path) { std::filesystem::remove(path); }, "No such file or directory"},
      {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }, "This is not a file."},
      {"a pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "This is not a file."},
      {"too large",
       [](const std::string& path) {
         // The content starts with a readable line and is then stretched to one byte over the
         // limit, so only the size can be the ground for refusing it.
         std::ofstream(path) << "1 0 254:0 / / rw - ext4 /dev/vda rw\n";
         std::filesystem::resize_file(path, kMaxMountTable + 1);
       },
       "larger than 16 MiB"},
  };
  for (const Case& c : cases) {
    // The constructor's table or the former case's folder, pipe or file must go first:
    // create_directory and mkfifo need the name to be free.
    std::filesystem::remove_all(table);
    c.make(table);
    const auto read = read_mount_table_at(table);
    EXPECT_TRUE(read.table.empty()) << c.name;
    EXPECT_EQ(read.error, "mount table " + table + ": " + c.reason) << c.name;
    EXPECT_TRUE(mounted_volumes().empty()) << c.name;
    EXPECT_FALSE(volume_of(mounts.drive)) << c.name;
  }
  // After the last failure a good table is read normally again, so no error is carried over.
  std::filesystem::remove_all(table);
  mounts.write_table(mounts.table_with_drive());
  EXPECT_EQ(volume_of(mounts.drive)->name, "Stage");
}

TEST(TestMounts, HostileLinesAreSkippedAndTheRestCount) {
  StandIn mounts;
  // The length 3 keeps the leading NUL byte in the string. The following lines have a relative
  // mount point, an escaped NUL, a major number too large to hold, no " - " separator, an end
  // right after the mount point, and 100000 characters without fields. Only the last is valid:
  // octal \101\102 decodes to "AB".
  const std::string hostile =
      std::string("\0\xff\xfe", 3) + " garbage\n" + "2 1 8:1 / relative/point rw - ext4 /dev/sda1 rw\n" +
      "3 1 8:2 / /mnt/a\\000b rw - ext4 /dev/sda2 rw\n" + "4 1 99999999999999999999:1 / /mnt/huge rw - ext4 /dev/sda3 rw\n" +
      "5 1 8:4 / /mnt/no-separator rw ext4 /dev/sda4 rw\n" + "6 1 8:5 / /mnt/cut" + "\n" + std::string(100000, 'x') +
      "\n" + "7 1 8:6 / /mnt/\\101\\102 rw - ext4 /dev/sda6 rw";
  // The last hostile line has no newline of its own; without the one added here it would run into
  // the "/" line.
  mounts.write_table(hostile + "\n" + mounts.table_with_drive());
  const auto read = read_mount_table_at(mounts.tree.path("mountinfo"));
  EXPECT_EQ(read.error, "");
  std::vector<std::string> points;
  for (const auto& mount : read.table) points.push_back(mount.mount_point);
  // Bad lines vanish without an error, and the three good ones keep their order in the table.
  EXPECT_EQ(points, (std::vector<std::string>{"/mnt/AB", "/", mounts.drive}));
  EXPECT_EQ(volume_of(mounts.drive)->uuid, "5E1F-0A2B");
}

}  // namespace
}  // namespace quillmar::track_files
