#include "track_files/place_index.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include "framework/command.h"
#include "framework/log.h"
#include "framework/system_text.h"
#include "track_files/folder_reader.h"
#include "track_files/names.h"
#include "track_files/platform.h"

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

// Where a folder stands in the order one reader meets the folders: it reads
// the folder pushed last first, so a child's step counts down from its
// parent's last child. Sorting by these keys gives that order back whatever
// the number of readers.
using VisitOrder = std::vector<std::uint32_t>;

// What one reader found; the readers' finds are put together at the end.
struct Finds {
  std::vector<IndexedFileOut> audio;
  std::vector<std::string> projects;
  std::vector<IndexedFileOut> archives;
  std::vector<IndexedFileOut> cloud;
  std::vector<std::pair<VisitOrder, std::string>> unreadable;
};

class Walk {
 public:
  Walk(const std::string& root, const IndexProgress& progress, unsigned readers)
      : progress_(progress), root_(root), readers_(std::max(readers, 1u)) {
    FolderReader first(root);
    root_device_ = first.device();
  }

  PlaceIndexOut run() {
    stack_.push_back({root_, 0, {}});
    std::vector<Finds> finds(readers_);
    std::vector<std::thread> helpers;
    for (std::size_t i = 1; i < finds.size(); ++i) {
      try {
        helpers.emplace_back([this, &mine = finds[i]] { read_until_done(mine); });
      } catch (const std::system_error&) {
        break;  // fewer readers read the same folders
      }
    }
    read_until_done(finds[0]);
    for (auto& helper : helpers) helper.join();
    if (failure_) std::rethrow_exception(failure_);
    return put_together(finds);
  }

 private:
  struct Pending {
    std::string path;
    int depth;
    VisitOrder order;
  };

  // One reader: folders from the shared stack until none is left and none is
  // being read (a folder being read may still add some), or the walk stops.
  void read_until_done(Finds& finds) {
    try {
      while (auto folder = next_folder()) {
        std::vector<Pending> children;
        read_folder(*folder, finds, children);
        finish_folder(*folder, std::move(children));
      }
    } catch (...) {
      const std::lock_guard lock(mutex_);
      if (!failure_) failure_ = std::current_exception();
      stopped_ = true;
      more_.notify_all();
    }
  }

  std::optional<Pending> next_folder() {
    std::unique_lock lock(mutex_);
    more_.wait(lock, [&] { return stopped_ || !stack_.empty() || reading_ == 0; });
    if (stopped_ || stack_.empty()) {
      more_.notify_all();
      return std::nullopt;
    }
    auto folder = std::move(stack_.back());
    stack_.pop_back();
    ++reading_;
    return folder;
  }

  // A folder's subfolders join the stack once its listing has ended, as one
  // reader would find them: ordinary ones in listing order, then held-back ones.
  void finish_folder(const Pending& folder, std::vector<Pending> children) {
    const std::lock_guard lock(mutex_);
    const auto count = static_cast<std::uint32_t>(children.size());
    for (std::uint32_t i = 0; i < count; ++i) {
      children[i].order = folder.order;
      children[i].order.push_back(count - 1 - i);
      stack_.push_back(std::move(children[i]));
    }
    --reading_;
    more_.notify_all();
  }

  PlaceIndexOut put_together(std::vector<Finds>& finds) {
    PlaceIndexOut result;
    result.root = root_;
    std::vector<std::pair<VisitOrder, std::string>> unreadable;
    for (auto& mine : finds) {
      const auto append = [](auto& to, auto& from) { to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end())); };
      append(result.audio, mine.audio);
      append(result.projects, mine.projects);
      append(result.archives, mine.archives);
      append(result.cloud, mine.cloud);
      append(unreadable, mine.unreadable);
    }
    std::sort(unreadable.begin(), unreadable.end());
    for (auto& [order, path] : unreadable) result.unreadable.push_back(std::move(path));
    result.incomplete = incomplete_;
    sort_files(result.audio);
    sort_files(result.archives);
    sort_files(result.cloud);
    sort_by_path(result.projects, [](const std::string& p) -> const std::string& { return p; });
    if (skipped_names_ > 0) {
      framework::log::warn(kLogTarget, "skipped " + std::to_string(skipped_names_.load()) +
                                           " names that are not UTF-8 under " + root_);
    }
    return result;
  }

  // The root can still be listed and is still the same drive: a mount point
  // left behind by an unplugged drive lists fine but is another device.
  bool root_still_there() const {
    FolderReader again(root_);
    return again.is_open() && again.device() == root_device_;
  }

  // False when the walk must stop: the place itself has gone. The first
  // reader to see it names the folder it was reading.
  bool survive_failure(const std::string& folder) {
    if (root_still_there()) return true;
    const std::lock_guard lock(mutex_);
    if (!stopped_) incomplete_ = folder;
    stopped_ = true;
    more_.notify_all();
    return false;
  }

  void read_folder(const Pending& folder, Finds& finds, std::vector<Pending>& children) {
    FolderReader reader(folder.path);
    if (!reader.is_open()) {
      if (!survive_failure(folder.path)) return;
      if (reader.error() == EACCES || reader.error() == EPERM) finds.unreadable.emplace_back(folder.order, folder.path);
      return;
    }
    bool holds_marker = false;
    std::vector<std::string> held_back;
    while (auto entry = reader.next()) {
      // Another reader saw the place go: stop here as one reader would.
      if (stopped_) return;
      if (!read_entry(reader, *entry, folder, finds, holds_marker, children, held_back)) return;
    }
    if (reader.error() != 0 && !survive_failure(folder.path)) return;
    if (holds_marker) return;
    for (auto& path : held_back) children.push_back({std::move(path), folder.depth + 1, {}});
  }

  // One entry of a listing; false when the walk must stop.
  bool read_entry(const FolderReader& reader, const FolderReader::Entry& entry, const Pending& folder, Finds& finds,
                  bool& holds_marker, std::vector<Pending>& children, std::vector<std::string>& held_back) {
    const auto name = entry.name;
    if (auto target = placeholder_target_name(name)) {
      finds.cloud.push_back(placeholder_of(reader, name, folder.path, *target));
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
      finds.projects.push_back(joined(folder.path, name));
      holds_marker = true;
      return true;
    }
    if (type == FolderReader::Type::Folder) {
      if (folder.depth >= kMaxDepth) return true;
      switch (folder_rule(name)) {
        case FolderRule::NeverEnter: break;
        case FolderRule::EnterWithoutMarker: held_back.push_back(joined(folder.path, name)); break;
        case FolderRule::Enter: children.push_back({joined(folder.path, name), folder.depth + 1, {}}); break;
      }
      return true;
    }
    // Only regular files: a pipe or device named like audio would hang a reader.
    if (type != FolderReader::Type::File) return true;
    if (kind == FileKind::Audio) {
      finds.audio.push_back(indexed(joined(folder.path, name), *meta));
      count_audio();
    } else if (kind == FileKind::Archive) {
      finds.archives.push_back(indexed(joined(folder.path, name), *meta));
    }
    return true;
  }

  // Reports every 500th audio file once and in order, whichever reader found it.
  void count_audio() {
    const auto found = ++audio_found_;
    if (found % kProgressEvery != 0 || !progress_) return;
    const std::lock_guard lock(progress_mutex_);
    while (reported_ + kProgressEvery <= found) {
      reported_ += kProgressEvery;
      progress_(reported_);
    }
  }

  const IndexProgress& progress_;
  const std::string root_;
  const unsigned readers_;
  dev_t root_device_ = 0;

  std::mutex mutex_;
  std::condition_variable more_;
  std::vector<Pending> stack_;
  unsigned reading_ = 0;
  // Written under the mutex, read by the readers between entries too.
  std::atomic<bool> stopped_ = false;
  std::optional<std::string> incomplete_;
  std::exception_ptr failure_;

  std::atomic<std::uint64_t> audio_found_ = 0;
  std::atomic<std::uint64_t> skipped_names_ = 0;
  std::mutex progress_mutex_;
  std::uint64_t reported_ = 0;
};

// Folders read at once: one on a spinning disk, else one per core up to eight.
unsigned readers_for(const std::string& root) {
  FolderReader reader(root);
  if (!reader.is_open() || platform::spins(reader.device())) return 1;
  return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
}

}  // namespace

PlaceIndexOut index_tree(const std::string& root, const IndexProgress& progress) {
  return index_tree(root, progress, readers_for(root));
}

PlaceIndexOut index_tree(const std::string& root, const IndexProgress& progress, unsigned readers) {
  return Walk(root, progress, readers).run();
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
