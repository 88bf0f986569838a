#pragma once
// Fixture files written at test time by independent writers (SheetJS in Node,
// Python's zipfile), once per test process, into the build folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace quillmar::testing {

inline std::filesystem::path source_dir() {
  const char* dir = std::getenv("QUILLMAR_SOURCE_DIR");
  return dir ? dir : QUILLMAR_TEST_SOURCE_DIR;
}

// Runs `program script FOLDER` once per process; FOLDER is
// build/test-fixtures/NAME, emptied first. Fails the test when the writer fails.
inline std::filesystem::path generated_fixtures(const std::string& name, const std::string& program,
                                                const std::string& script) {
  static std::mutex mutex;
  static std::map<std::string, std::filesystem::path> made;
  std::lock_guard lock(mutex);
  if (auto found = made.find(name); found != made.end()) return found->second;
  const char* binary = std::getenv("QUILLMAR_BINARY_DIR");
  const std::filesystem::path folder = std::filesystem::path(binary ? binary : QUILLMAR_TEST_BINARY_DIR) / "test-fixtures" / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string command = program + " '" + (source_dir() / script).string() + "' '" + folder.string() + "'";
  if (std::system(command.c_str()) != 0) {
    ADD_FAILURE() << "fixture writer failed: " << command;
  }
  made.emplace(name, folder);
  return folder;
}

}  // namespace quillmar::testing
