#pragma once
// The asset protocol's scope: the files and folders the interface may read as
// media. Empty at start; commands add to it. Safe to use from any thread.
#include <filesystem>
#include <mutex>
#include <set>
#include <string>

namespace quillmar::framework {

class MediaScope {
 public:
  // Adds one file; false when it was already allowed.
  bool allow_file(const std::filesystem::path& path);
  // Adds a folder and everything below it; false when it was already allowed.
  bool allow_directory(const std::filesystem::path& path);
  // True when `path` (absolute, already percent-decoded) resolves, after "..",
  // "." and symbolic links, to an allowed file or to a file inside an allowed
  // folder.
  bool permits(const std::filesystem::path& path) const;

 private:
  mutable std::mutex mutex_;
  std::set<std::string> files_;
  std::set<std::string> folders_;
};

}  // namespace quillmar::framework
