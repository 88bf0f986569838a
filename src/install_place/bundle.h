#pragma once
// Where the running program lives. Its bundle is the install folder that
// holds it: the program's own folder when a "VERSION" file lies beside it (a
// program in the build folder has none, so it has no bundle). The install
// folders are "/opt/quillmar" and, in the home folder, ".local/opt/quillmar".
// The program's own files are those its release archive holds; a folder the
// archive was unpacked into may hold anything else besides.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quillmar::install_place {

inline constexpr const char* kBundleName = "quillmar";
inline constexpr const char* kVersionFile = "VERSION";
inline constexpr const char* kProgramName = "quillmar";
inline constexpr const char* kIconFile = "quillmar.svg";
inline constexpr const char* kEntryTemplate = "app.quillmar.desktop.in";
// The PNG renderings of the icon, "quillmar-{size}.png".
inline constexpr std::array<int, 3> kIconSizes = {48, 128, 256};

// Every file of the release archive, the program first. Only the program and
// "VERSION" must be there; a copy made without the others still runs.
std::vector<std::string> bundle_files();

enum class Place { Applications, Elsewhere };

// The folders an install folder sits in: "/opt" and the home folder's
// ".local/opt". Tests give folders of their own; suites that start the
// program name the one standing for "/opt" in QUILLMAR_TEST_OPT_FOLDER.
struct InstallFolders {
  std::filesystem::path system;
  std::filesystem::path user;
};

// From HOME ("/" when it is not set) and QUILLMAR_TEST_OPT_FOLDER.
InstallFolders install_folders();

// The bundle holding `program`, or none.
std::optional<std::filesystem::path> bundle_of(const std::filesystem::path& program);

// `applications` for a bundle at or below one of the two install folders,
// compared by whole path components; else `elsewhere`.
Place place_of(const std::filesystem::path& bundle, const InstallFolders& folders);

// The bundle holding `program` when it sits in an install folder, else none:
// the only copy that may replace itself.
std::optional<std::filesystem::path> installed_bundle_of(const std::filesystem::path& program,
                                                         const InstallFolders& folders);

// "applications" / "elsewhere", and the forms log lines use.
std::string place_text(Place place);
std::string place_log_text(Place place);

// The first install folder of the two that exists, or none.
std::optional<std::filesystem::path> installed_copy(const InstallFolders& folders);

// The trimmed text of the bundle's "VERSION" file (invalid bytes replaced),
// or none when it cannot be read. Reads the file only.
std::optional<std::string> bundle_version(const std::filesystem::path& bundle);

}  // namespace quillmar::install_place
