#pragma once
// The plain-text diagnostics report for support, line by line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace quillmar::diag {

// Under 1,000,000 bytes whole kilobytes rounded down ("999 KB"), from there
// megabytes with one decimal ("1.0 MB"); decimal units.
std::string human_size(std::uintmax_t bytes);

struct ReportInput {
  std::string version;
  std::optional<std::string> catalog;  // the interface's own summary lines
  std::filesystem::path config_dir;    // holds the catalogue
  std::filesystem::path log_dir;
  std::filesystem::path os_release = "/etc/os-release";
};

// Version, system, time, the summary, the catalogue's and journal's sizes, free
// disk space, and the newest log's last 200 lines and last 20 error lines.
// Never fails: a part that cannot be read is replaced by a line saying so.
std::string diagnostics_report(const ReportInput& input);

}  // namespace quillmar::diag
