#pragma once
// Fixture files written at test time by independent writers (SheetJS in Node,
// Python's zipfile) into the build folder. They are written once and reused
// while the writer script is unchanged; a file lock keeps test processes that
// CTest runs side by side from writing or reading a half-made folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>

namespace quillmar::testing {

inline std::filesystem::path source_dir() {
  const char* dir = std::getenv("QUILLMAR_SOURCE_DIR");
  return dir ? dir : QUILLMAR_TEST_SOURCE_DIR;
}

// Runs `program script FOLDER` unless FOLDER (build/test-fixtures/NAME) was
// already made by the current script. Fails the test when the writer fails.
inline std::filesystem::path generated_fixtures(const std::string& name, const std::string& program,
                                                const std::string& script) {
  static std::mutex mutex;
  static std::map<std::string, std::filesystem::path> made;
  std::lock_guard lock(mutex);
  if (auto found = made.find(name); found != made.end()) return found->second;
  const char* binary = std::getenv("QUILLMAR_BINARY_DIR");
  const std::filesystem::path root = std::filesystem::path(binary ? binary : QUILLMAR_TEST_BINARY_DIR) / "test-fixtures";
  const std::filesystem::path folder = root / name;
  const std::filesystem::path writer = source_dir() / script;
  std::filesystem::create_directories(root);
  const int lock_fd = ::open((root / (name + ".lock")).c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
  if (lock_fd >= 0) ::flock(lock_fd, LOCK_EX);
  const auto stamp = folder / ".complete";
  std::error_code ignored;
  const bool fresh = std::filesystem::exists(stamp) &&
                     std::filesystem::last_write_time(stamp, ignored) >= std::filesystem::last_write_time(writer, ignored);
  if (!fresh) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string command = program + " '" + writer.string() + "' '" + folder.string() + "'";
    if (std::system(command.c_str()) == 0) {
      std::ofstream(stamp) << "made by " << script << "\n";
    } else {
      ADD_FAILURE() << "fixture writer failed: " << command;
    }
  }
  if (lock_fd >= 0) ::close(lock_fd);
  made.emplace(name, folder);
  return folder;
}

}  // namespace quillmar::testing
