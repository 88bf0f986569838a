#include "track_files/commands.h"

#include <exception>
#include <type_traits>

#include "track_files/audio_files.h"
#include "track_files/file_queries.h"
#include "track_files/icons.h"
#include "track_files/media_access.h"
#include "track_files/place_index.h"
#include "track_files/volumes.h"

namespace quillmar::track_files {
namespace {

using framework::Args;
using framework::Json;
using framework::Runs;

// Runs `work`; when it ends abnormally the command still answers, with `fallback`.
template <class Work>
Json run_or(Work&& work, Json fallback) {
  try {
    return work();
  } catch (const std::exception&) {
    return fallback;
  }
}

// Runs `work`; a failure of the task itself fails the command with its text.
template <class Work>
auto run_or_fail(Work&& work) {
  try {
    return work();
  } catch (const framework::CommandError&) {
    throw;
  } catch (const std::exception& e) {
    throw framework::CommandError(e.what());
  }
}

template <class T>
Json json_or_null(const std::optional<T>& value) {
  if (!value) return nullptr;
  if constexpr (std::is_same_v<T, VolumeOut>) {
    return to_json(*value);
  } else {
    return Json(*value);
  }
}

Json list_of(std::size_t size, const Json& value) { return Json(std::vector<Json>(size, value)); }

Json json_list(const std::vector<bool>& flags) {
  Json out = Json::array();
  for (bool flag : flags) out.push_back(flag);
  return out;
}

void add_volume_commands(framework::CommandTable& table) {
  table.add("mounted_volumes", Runs::Files, [](Args&) {
    return run_or(
        [] {
          Json out = Json::array();
          for (const auto& volume : mounted_volumes()) out.push_back(to_json(volume));
          return out;
        },
        Json::array());
  });
  table.add("volume_of", Runs::Files, [](Args& a) {
    const auto path = a.path("path");
    return run_or([&] { return json_or_null(volume_of(path)); }, nullptr);
  });
  table.add("drive_parents", Runs::Main, [](Args&) { return Json(drive_parents()); });
}

void add_path_commands(framework::CommandTable& table) {
  table.add("paths_exist", Runs::Files, [](Args& a) {
    const auto paths = a.paths("paths");
    return run_or([&] { return json_list(paths_exist(paths)); }, list_of(paths.size(), false));
  });
  table.add("in_icloud", Runs::Files, [](Args& a) {
    const auto paths = a.paths("paths");
    return run_or([&] { return json_list(in_icloud(paths)); }, list_of(paths.size(), false));
  });
  table.add("paths_mtime", Runs::Files, [](Args& a) {
    const auto paths = a.paths("paths");
    return run_or(
        [&] {
          Json out = Json::array();
          for (const auto& mtime : paths_mtime(paths)) out.push_back(json_or_null(mtime));
          return out;
        },
        list_of(paths.size(), nullptr));
  });
  table.add("open_path", Runs::Files, [](Args& a) {
    const auto path = a.path("path");
    run_or_fail([&] { open_path_sync(path); });
    return Json(nullptr);
  });
  table.add("reveal_path", Runs::Main, [](Args& a) {
    reveal_path_sync(a.path("path"));
    return Json(nullptr);
  });
}

void add_media_commands(framework::CommandTable& table) {
  table.add("read_audio", Runs::Files, [](Args& a) {
    const auto paths = a.paths("paths");
    return run_or(
        [&] {
          Json out = Json::array();
          for (const auto& file : read_audio(paths)) out.push_back(to_json(file));
          return out;
        },
        Json::array());
  });
  table.add("file_icons", Runs::Files, [](Args& a) {
    const auto path = a.path("path");
    return run_or([&] { return to_json(file_icons(path)); }, to_json(FileIconsOut{}));
  });
  table.add("type_icon", Runs::Files, [](Args& a) {
    const auto extension = a.text("ext");
    return run_or([&] { return json_or_null(type_icon(extension)); }, nullptr);
  });
  table.add("allow_media", Runs::Files, [](Args& a) {
    auto& app = a.app();
    const auto paths = a.paths("paths");
    try {
      const auto grants = media_grants(paths);
      return Json(grant_media(app.media_scope(), grants));
    } catch (const std::exception&) {
      return Json(0);
    }
  });
}

void add_index_commands(framework::CommandTable& table) {
  table.add_text("index_place", Runs::Files, [](Args& a) {
    auto& app = a.app();
    const auto root = a.path("path");
    check_folder_listable(root);
    const auto index = run_or_fail([&] {
      return index_tree(root, [&](std::uint64_t done) {
        try {
          app.emit("place-index-progress", Json{{"done", done}, {"root", root}});
        } catch (const std::exception&) {
          // A window that cannot be told about progress still gets the index.
        }
      });
    });
    return to_json_text(index);
  });
  table.add("list_folders", Runs::Files, [](Args& a) {
    const auto paths = a.paths("paths");
    return run_or(
        [&] {
          Json out = Json::object();
          for (const auto& path : paths) {
            try {
              out[path] = to_json(list_folder_sync(path));
            } catch (const framework::CommandError&) {
              // A folder that cannot be read is left out of the answer.
            }
          }
          return out;
        },
        Json::object());
  });
  table.add("list_folder", Runs::Files, [](Args& a) {
    const auto path = a.path("path");
    return to_json(run_or_fail([&] { return list_folder_sync(path); }));
  });
}

}  // namespace

void register_commands(framework::CommandTable& table) {
  add_volume_commands(table);
  add_path_commands(table);
  add_media_commands(table);
  add_index_commands(table);
}

}  // namespace quillmar::track_files
