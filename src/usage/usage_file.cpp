/*
 * Reads and saves the usage record under one process-wide lock. read_unlocked expects the caller
 * to hold that lock; change_usage keeps it from reading to replacing the file, so two changes in
 * this process cannot overwrite each other's result.
 */
#include "usage/usage_file.h"

#include <fstream>
#include <iterator>
#include <mutex>

#include "framework/command.h"
#include "framework/log.h"
#include "framework/replace_file.h"

namespace quillmar::usage {
namespace {

std::mutex file_lock;

Stored read_unlocked(const std::filesystem::path& file) {
  try {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return read_stored(text);
  } catch (const std::exception&) {
    return {};  // unreadable (a folder in its place, an I/O error)
  }
}

}  // namespace

std::filesystem::path usage_file_path(const framework::AppPaths& paths) { return paths.config_dir / "usage.json"; }

Stored read_usage(const std::filesystem::path& file) {
  std::lock_guard hold(file_lock);
  return read_unlocked(file);
}

Stored change_usage(const std::filesystem::path& file, const std::function<void(Stored&)>& change) {
  std::lock_guard hold(file_lock);
  Stored stored = read_unlocked(file);
  // Runs under the lock, so a callback that calls read_usage or change_usage would deadlock.
  change(stored);
  try {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    // Thrown to reach the handler below, which logs a failed save instead of passing it on.
    if (error) throw framework::CommandError(error.message());
    framework::replace_file_contents(file, stored_text(stored));
  } catch (const std::exception& e) {
    framework::log::warn("quillmar::usage", std::string("usage: couldn’t save usage.json: ") + e.what());
  }
  // After a failed save this still holds the change, though the file does not.
  return stored;
}

}  // namespace quillmar::usage
