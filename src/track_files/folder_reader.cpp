#include "track_files/folder_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace quillmar::track_files {
namespace {

FolderReader::Type type_of(unsigned char d_type) {
  switch (d_type) {
    case DT_DIR: return FolderReader::Type::Folder;
    case DT_REG: return FolderReader::Type::File;
    case DT_LNK: return FolderReader::Type::Link;
    case DT_UNKNOWN: return FolderReader::Type::Unknown;
    default: return FolderReader::Type::Other;
  }
}

}  // namespace

FolderReader::FolderReader(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error_ = errno;
    return;
  }
  dir_ = fdopendir(fd);
  if (!dir_) {
    error_ = errno;
    ::close(fd);
  }
}

FolderReader::~FolderReader() {
  if (dir_) closedir(dir_);
}

dev_t FolderReader::device() const {
  struct stat meta {};
  if (!dir_ || fstat(dirfd(dir_), &meta) != 0) return 0;
  return meta.st_dev;
}

std::optional<FolderReader::Entry> FolderReader::next() {
  if (!dir_) return std::nullopt;
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(dir_);
    if (!entry) {
      error_ = errno;
      return std::nullopt;
    }
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    name_.assign(name);
    return Entry{name_, type_of(entry->d_type)};
  }
}

std::optional<struct stat> FolderReader::entry_metadata(std::string_view name) const {
  struct stat meta {};
  const std::string owned(name);
  if (!dir_ || fstatat(dirfd(dir_), owned.c_str(), &meta, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return meta;
}

}  // namespace quillmar::track_files
