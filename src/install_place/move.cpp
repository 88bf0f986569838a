/*
 * Copies the running bundle into an install folder and starts the program from there.
 * install_place_answer tells whether a move makes sense, move_into_install_folder does it and
 * returns the program to start, and start_moved_copy launches that program with a short delay. An
 * existing copy is renamed aside first and serves as the way back until the new one is complete.
 * The source bundle is left where it was.
 */
#include "install_place/move.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "framework/command.h"
#include "framework/log.h"
#include "framework/relaunch.h"
#include "framework/release_version.h"
#include "framework/system_text.h"
#include "install_place/desktop_entry.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace quillmar::install_place {

namespace fs = std::filesystem;
using framework::CommandError;
using framework::Json;

namespace {

constexpr const char* kTarget = "quillmar::install_place";
constexpr const char* kProbe = ".quillmar-write-test";
// With sh -c, the first argument after the script becomes $0 and the rest $@. Passing the path and
// arguments this way keeps spaces and quotes in them from being read as shell code. exec then lets
// the program take the shell's place.
constexpr const char* kRelaunchScript = "sleep 1; exec \"$0\" \"$@\"";

// Tries a real file, since permission bits alone say nothing about a read-only mount. A missing
// folder also answers false.
bool can_write_in(const fs::path& folder) {
  const fs::path probe = folder / kProbe;
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  std::error_code ignored;
  fs::remove(probe, ignored);
  return true;
}

// Copies the program's own files of `bundle` into the new folder `destination`,
// never the folder around them. False, with a warning logged, when the
// program is missing or a copy fails; what was copied stays for the caller.
bool copy_own_files(const fs::path& bundle, const fs::path& destination) {
  std::error_code error;
  // Also false, with no error set, when the folder already exists, so the caller must have cleared
  // the destination.
  if (!fs::create_directory(destination, error)) {
    framework::log::warn(kTarget, "move to Applications: no folder at " + destination.string() + ": " + error.message());
    return false;
  }
  for (const auto& name : bundle_files()) {
    const fs::path from = bundle / name;
    const bool needed = name == kProgramName || name == kVersionFile;
    // An absent extra file is skipped, while a missing program or version file goes on to the next
    // check and fails the copy.
    if (!needed && !fs::exists(from, error)) continue;
    if (!fs::is_regular_file(from, error)) error = std::make_error_code(std::errc::no_such_file_or_directory);
    if (!error) fs::copy_file(from, destination / name, error);
    if (error) {
      framework::log::warn(kTarget, "move to Applications: copy of " + name + " failed: " + error.message());
      return false;
    }
  }
  return true;
}

}  // namespace

Json install_place_answer(const std::optional<fs::path>& bundle, const std::string& running_version,
                          const InstallFolders& folders) {
  // These defaults are the whole answer for a program without a bundle: it is reported as in
  // place, so no move is offered.
  Json answer = {{"should_move", false}, {"place", place_text(Place::Applications)}, {"version", running_version},
                 {"installed_version", nullptr}};
  if (!bundle) return answer;
  const Place place = place_of(*bundle, folders);
  answer["place"] = place_text(place);
  if (place == Place::Applications) return answer;
  if (const auto copy = installed_copy(folders)) {
    // Stays null when the copy's version cannot be read, though a copy exists.
    if (const auto version = bundle_version(*copy)) answer["installed_version"] = *version;
  }
  framework::log::info(kTarget, "install place: " + place_log_text(place) + " at " + bundle->string());
  answer["should_move"] = true;
  return answer;
}

fs::path move_into_install_folder(const std::optional<fs::path>& bundle, const std::string& running_version,
                                  const InstallFolders& folders) {
  if (!bundle) throw CommandError("Couldn’t find where quillmar is running from.");
  if (bundle->filename().empty()) throw CommandError("Couldn’t read the app’s name.");

  const auto installed = installed_copy(folders);
  if (installed) {
    const auto version = bundle_version(*installed);
    // Only a strictly newer copy is kept and opened. One with an unreadable version goes on to be
    // replaced.
    if (version && framework::is_newer_release(*version, running_version)) {
      framework::log::info(kTarget, "move to Applications: a newer copy is already there, opening it");
      return *installed / kProgramName;
    }
  }

  // The system folder is preferred whenever this user can write there; otherwise the copy goes
  // into the home folder, which may still have to be created.
  const fs::path folder = can_write_in(folders.system) ? folders.system : folders.user;
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) throw CommandError("Couldn’t open " + folder.string() + ": " + framework::system_text(error.value()));

  const fs::path destination = folder / kBundleName;
  const fs::path old = folder / ("." + std::string(kBundleName) + "-old");
  std::error_code ignored;
  // Cleared first because the rename below cannot replace a folder that holds files.
  fs::remove_all(old, ignored);
  // Whatever is there is set aside, never copied into: two builds' files
  // mixed in one folder would run neither.
  const bool replacing = fs::exists(fs::symlink_status(destination, ignored));
  if (replacing && ::rename(destination.c_str(), old.c_str()) != 0) {
    throw CommandError("Couldn’t replace the quillmar in " + folder.string() + ": " +
                       framework::system_text(errno));
  }

  if (!copy_own_files(*bundle, destination)) {
    // The partial copy has to be gone before the old one can be renamed back to the same name.
    fs::remove_all(destination, ignored);
    if (replacing) ::rename(old.c_str(), destination.c_str());
    throw CommandError("Couldn’t copy quillmar into " + folder.string() + ".");
  }
  // Only now, with every file copied, is the way back given up.
  fs::remove_all(old, ignored);
  framework::log::info(kTarget, "moved to " + destination.string());
  // Runs after the move is complete; a CommandError while writing the entry is logged there and
  // does not undo it.
  write_desktop_files_logged(destination);
  return destination / kProgramName;
}

void start_moved_copy(const fs::path& program, const std::vector<std::string>& arguments) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child must not hold the terminal or pipes of the process it outlives.
  for (int stream : {0, 1, 2}) {
    posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", stream == 0 ? O_RDONLY : O_WRONLY, 0);
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A session of its own keeps the child from being ended along with this process's terminal.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  std::vector<std::string> parts = {"/bin/sh", "-c", kRelaunchScript, program.string()};
  for (auto& argument : arguments) parts.push_back(argument);
  std::vector<char*> argv;
  // argv points into the strings of `parts`, so `parts` must not change until the spawn is done.
  for (auto& part : parts) argv.push_back(part.data());
  argv.push_back(nullptr);
  // The child receives `environ` as it stands at the spawn, so whatever should reach it that way
  // has to be set by then.
  framework::pass_token_on_relaunch();
  pid_t child = 0;
  const int error = posix_spawn(&child, "/bin/sh", &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // posix_spawn returns its error and does not rely on errno. Success means the shell was started;
  // a failure of the program itself comes later and is not seen here.
  if (error != 0) throw CommandError("Couldn’t start the moved copy: " + framework::system_text(error));
}

}  // namespace quillmar::install_place
