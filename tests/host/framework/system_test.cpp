// What the host says about the system it runs on.
#include "framework/system.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_home.h"

namespace quillmar::framework {
namespace {

namespace fs = std::filesystem;
using quillmar::testing::write_file;

TEST(SystemLine, ReadsPrettyName) {
  quillmar::testing::TempHome home;
  const fs::path file = home.root() / "os-release";
  // Either kind of quote is taken off, an escaped quote inside is unescaped and a carriage return
  // is dropped. An empty or absent PRETTY_NAME leaves "Linux" alone; plain NAME is no substitute.
  struct Case {
    const char* contents;
    const char* line;
  } cases[] = {
      {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
       "Linux Debian GNU/Linux 12 (bookworm)"},
      {"PRETTY_NAME='Arch Linux'\n", "Linux Arch Linux"},
      {"PRETTY_NAME=Gentoo\r\n", "Linux Gentoo"},
      {"PRETTY_NAME=\"Say \\\"hi\\\"\"\n", "Linux Say \"hi\""},
      {"PRETTY_NAME=\"\"\n", "Linux"},
      {"NAME=Debian\n", "Linux"},
  };
  // Every round rewrites the same path, so an answer remembered from an earlier read would fail
  // here.
  for (const auto& c : cases) {
    write_file(file, c.contents);
    EXPECT_EQ(system_line(file), c.line) << c.contents;
  }
  EXPECT_EQ(system_line(home.root() / "missing"), "Linux");
}

TEST(FreeDiskBytes, AnswersForAFolderAndNothingForAMissingOne) {
  quillmar::testing::TempHome home;
  EXPECT_TRUE(free_disk_bytes(home.root()).has_value());
  // A missing folder gives no value, which a caller can tell from a full disk's zero.
  EXPECT_FALSE(free_disk_bytes(home.root() / "missing").has_value());
}

}  // namespace
}  // namespace quillmar::framework
