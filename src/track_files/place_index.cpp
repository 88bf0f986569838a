#include "track_files/place_index.h"

#include <algorithm>
#include <cerrno>

#include "framework/command.h"
#include "framework/log.h"
#include "framework/system_text.h"
#include "track_files/folder_reader.h"
#include "track_files/names.h"

namespace quillmar::track_files {
namespace {

constexpr int kMaxDepth = 10;
constexpr std::uint64_t kProgressEvery = 500;
constexpr std::string_view kLogTarget = "quillmar::track_files";

FolderReader::Type resolved_type(FolderReader::Type type, const std::optional<struct stat>& meta) {
  if (type != FolderReader::Type::Unknown || !meta) return type;
  if (S_ISLNK(meta->st_mode)) return FolderReader::Type::Link;
  if (S_ISDIR(meta->st_mode)) return FolderReader::Type::Folder;
  if (S_ISREG(meta->st_mode)) return FolderReader::Type::File;
  return FolderReader::Type::Other;
}

template <class T, class Key>
void sort_by_path(std::vector<T>& items, Key key) {
  std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) { return key(a) < key(b); });
}

void sort_files(std::vector<IndexedFileOut>& files) {
  sort_by_path(files, [](const IndexedFileOut& f) -> const std::string& { return f.path; });
}

// The cloud entry of a placeholder, with the placeholder's own metadata.
IndexedFileOut placeholder_of(const FolderReader& reader, std::string_view name, const std::string& folder,
                              const std::string& target) {
  return placeholder_entry(joined(folder, target), reader.entry_metadata(name));
}

class Walk {
 public:
  Walk(const std::string& root, const IndexProgress& progress) : progress_(progress) {
    result_.root = root;
    FolderReader first(root);
    root_device_ = first.device();
  }

  PlaceIndexOut run() {
    stack_.push_back({result_.root, 0});
    while (!stack_.empty() && !result_.incomplete) {
      auto folder = std::move(stack_.back());
      stack_.pop_back();
      read_folder(folder);
    }
    sort_files(result_.audio);
    sort_files(result_.archives);
    sort_files(result_.cloud);
    sort_by_path(result_.projects, [](const std::string& p) -> const std::string& { return p; });
    if (skipped_names_ > 0) {
      framework::log::warn(kLogTarget, "skipped " + std::to_string(skipped_names_) +
                                           " names that are not UTF-8 under " + result_.root);
    }
    return std::move(result_);
  }

 private:
  struct Pending {
    std::string path;
    int depth;
  };

  // The root can still be listed and is still the same drive: a mount point
  // left behind by an unplugged drive lists fine but is another device.
  bool root_still_there() const {
    FolderReader again(result_.root);
    return again.is_open() && again.device() == root_device_;
  }

  // False when the walk must stop: the place itself has gone.
  bool survive_failure(const std::string& folder) {
    if (root_still_there()) return true;
    result_.incomplete = folder;
    return false;
  }

  void read_folder(const Pending& folder) {
    FolderReader reader(folder.path);
    if (!reader.is_open()) {
      if (!survive_failure(folder.path)) return;
      if (reader.error() == EACCES || reader.error() == EPERM) result_.unreadable.push_back(folder.path);
      return;
    }
    bool holds_marker = false;
    std::vector<std::string> held_back;
    while (auto entry = reader.next()) {
      if (!read_entry(reader, *entry, folder, holds_marker, held_back)) return;
    }
    if (reader.error() != 0 && !survive_failure(folder.path)) return;
    if (holds_marker) return;
    for (auto& path : held_back) stack_.push_back({std::move(path), folder.depth + 1});
  }

  // One entry of a listing; false when the walk must stop.
  bool read_entry(const FolderReader& reader, const FolderReader::Entry& entry, const Pending& folder,
                  bool& holds_marker, std::vector<std::string>& held_back) {
    const auto name = entry.name;
    if (auto target = placeholder_target_name(name)) {
      result_.cloud.push_back(placeholder_of(reader, name, folder.path, *target));
      return true;
    }
    if (!valid_utf8(name)) {
      ++skipped_names_;
      return true;
    }
    if (name.front() == '.') return true;

    const FileKind kind = kind_of(name);
    const bool needs_metadata = entry.type == FolderReader::Type::Unknown ||
                                (entry.type == FolderReader::Type::File &&
                                 (kind == FileKind::Audio || kind == FileKind::Archive));
    std::optional<struct stat> meta;
    if (needs_metadata) {
      meta = reader.entry_metadata(name);
      if (!meta) return survive_failure(folder.path);
    }
    const auto type = resolved_type(entry.type, meta);
    if (type == FolderReader::Type::Link) return true;

    if (kind == FileKind::ProjectMarker) {
      result_.projects.push_back(joined(folder.path, name));
      holds_marker = true;
      return true;
    }
    if (type == FolderReader::Type::Folder) {
      if (folder.depth >= kMaxDepth) return true;
      switch (folder_rule(name)) {
        case FolderRule::NeverEnter: break;
        case FolderRule::EnterWithoutMarker: held_back.push_back(joined(folder.path, name)); break;
        case FolderRule::Enter: stack_.push_back({joined(folder.path, name), folder.depth + 1}); break;
      }
      return true;
    }
    // Only regular files: a pipe or device named like audio would hang a reader.
    if (type != FolderReader::Type::File) return true;
    if (kind == FileKind::Audio) {
      result_.audio.push_back(indexed(joined(folder.path, name), *meta));
      if (++audio_found_ % kProgressEvery == 0 && progress_) progress_(audio_found_);
    } else if (kind == FileKind::Archive) {
      result_.archives.push_back(indexed(joined(folder.path, name), *meta));
    }
    return true;
  }

  const IndexProgress& progress_;
  PlaceIndexOut result_;
  dev_t root_device_ = 0;
  std::vector<Pending> stack_;
  std::uint64_t audio_found_ = 0;
  std::uint64_t skipped_names_ = 0;
};

}  // namespace

PlaceIndexOut index_tree(const std::string& root, const IndexProgress& progress) {
  return Walk(root, progress).run();
}

void check_folder_listable(const std::string& path) {
  FolderReader reader(path);
  if (!reader.is_open()) throw framework::CommandError(framework::system_text(reader.error()));
}

std::vector<IndexedFileOut> list_folder_sync(const std::string& folder) {
  std::vector<IndexedFileOut> files;
  std::vector<std::pair<std::string, int>> stack{{folder, 0}};
  while (!stack.empty()) {
    const auto [path, level] = std::move(stack.back());
    stack.pop_back();
    FolderReader reader(path);
    const auto fail = [&] { throw framework::CommandError(path + ": " + framework::system_text(reader.error())); };
    if (!reader.is_open()) fail();
    while (auto entry = reader.next()) {
      const auto name = entry->name;
      if (auto target = placeholder_target_name(name)) {
        files.push_back(placeholder_of(reader, name, path, *target));
        continue;
      }
      // Names that are not UTF-8 cannot cross to the interface as paths.
      if (!valid_utf8(name) || name.front() == '.') continue;
      const auto meta = reader.entry_metadata(name);
      if (!meta) continue;
      if (S_ISREG(meta->st_mode) && has_audio_extension(name)) {
        files.push_back(indexed(joined(path, name), *meta));
      } else if (S_ISDIR(meta->st_mode) && level == 0) {
        stack.emplace_back(joined(path, name), 1);
      }
    }
    if (reader.error() != 0) fail();
  }
  sort_files(files);
  return files;
}

}  // namespace quillmar::track_files
