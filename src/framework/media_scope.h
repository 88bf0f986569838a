#pragma once
// The asset protocol's scope: the files and folders the interface may read as
// media. Empty at start, only grows while the application runs. Safe to use
// from any thread.
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace quillmar::framework {

class MediaScope {
 public:
  // Adds one file, by the path it resolves to (links followed). True when the
  // file is in the scope afterwards, also when it already was; false when the
  // path is not absolute or cannot be resolved.
  bool allow_file(const std::filesystem::path& path);
  // Adds a folder and everything below it; true and false as for allow_file.
  bool allow_directory(const std::filesystem::path& path);
  // True when `path` (absolute, already percent-decoded) resolves, after "..",
  // "." and symbolic links, to an allowed file or to a file inside an allowed
  // folder.
  bool permits(const std::filesystem::path& path) const;
  // The resolved path when the scope permits `path`, so that the caller opens
  // exactly what was checked; nothing otherwise.
  std::optional<std::filesystem::path> permitted(const std::filesystem::path& path) const;
  // True when `real_path`, taken as it is (already resolved, as an opened
  // file's own path is), is an allowed file or lies inside an allowed folder.
  bool holds(const std::filesystem::path& real_path) const;

 private:
  bool covers(const std::string& resolved) const;  // with mutex_ held

  mutable std::mutex mutex_;
  std::set<std::string> files_;
  std::set<std::string> folders_;
};

}  // namespace quillmar::framework
