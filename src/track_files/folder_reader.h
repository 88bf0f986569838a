#pragma once
// One open folder listing, read entry by entry, with metadata of an entry read
// relative to the open folder (cheaper than resolving the whole path again).
#include <dirent.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

namespace quillmar::track_files {

class FolderReader {
 public:
  enum class Type { Folder, File, Link, Other, Unknown };
  struct Entry {
    std::string_view name;  // valid until the next call to next()
    Type type;
  };

  // Opens `path` for listing; error() holds the errno when that fails.
  explicit FolderReader(const std::string& path);
  ~FolderReader();
  FolderReader(const FolderReader&) = delete;
  FolderReader& operator=(const FolderReader&) = delete;

  bool is_open() const { return dir_ != nullptr; }
  // The errno of the last failure (opening or reading), 0 when none.
  int error() const { return error_; }
  // The device the folder lives on (0 when not open).
  dev_t device() const;

  // The next entry other than "." and ".."; nothing at the end or on a read
  // failure (then error() is set).
  std::optional<Entry> next();

  // Metadata of an entry of this folder, links not followed.
  std::optional<struct stat> entry_metadata(std::string_view name) const;

 private:
  DIR* dir_ = nullptr;
  int error_ = 0;
  std::string name_;
};

}  // namespace quillmar::track_files
