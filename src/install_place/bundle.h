#pragma once
// Where the running program lives. Its bundle is the install folder that
// holds it: the program's own folder when a "VERSION" file lies beside it (a
// program in the build folder has none, so it has no bundle). The install
// folders are "/opt/quillmar" and, in the home folder, ".local/opt/quillmar".
#include <filesystem>
#include <optional>
#include <string>

namespace quillmar::install_place {

inline constexpr const char* kBundleName = "quillmar";
inline constexpr const char* kVersionFile = "VERSION";
inline constexpr const char* kProgramName = "quillmar";

enum class Place { Applications, Elsewhere };

// The folders an install folder sits in: "/opt" and the home folder's
// ".local/opt". Tests give folders of their own.
struct InstallFolders {
  std::filesystem::path system;
  std::filesystem::path user;
};

// From the HOME variable ("/" when it is not set).
InstallFolders install_folders();

// The bundle holding `program`, or none.
std::optional<std::filesystem::path> bundle_of(const std::filesystem::path& program);

// `applications` for a bundle at or below one of the two install folders,
// compared by whole path components; else `elsewhere`.
Place place_of(const std::filesystem::path& bundle, const InstallFolders& folders);

// "applications" / "elsewhere", and the forms log lines use.
std::string place_text(Place place);
std::string place_log_text(Place place);

// The first install folder of the two that exists, or none.
std::optional<std::filesystem::path> installed_copy(const InstallFolders& folders);

// The trimmed text of the bundle's "VERSION" file (invalid bytes replaced),
// or none when it cannot be read. Reads the file only.
std::optional<std::string> bundle_version(const std::filesystem::path& bundle);

}  // namespace quillmar::install_place
