/*
 * Builds a plain-text report in one stream, from program and system details through catalogue size
 * and disk space to the end of the newest log. A size or log that can't be read gets a line of its
 * own instead of ending the report. The log is read once, while two bounded queues keep its latest
 * lines and latest errors.
 */
#include "diag/report.h"

#include <cerrno>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <sstream>

#include "framework/local_time.h"
#include "framework/system.h"
#include "framework/utf8.h"

namespace quillmar::diag {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kTailLines = 200;
constexpr std::size_t kErrorLines = 20;

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  // The search from the end must succeed, since a character to keep was found above. For " ab "
  // the positions are 1 and 2, giving a length of 2.
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

void catalogue_lines(std::ostringstream& out, const fs::path& config_dir) {
  const fs::path catalogue = config_dir / "pemdro-tracks.db";
  std::error_code error;
  const auto size = fs::file_size(catalogue, error);
  if (error) {
    out << "catalog: unreadable — " << error.message() << " (" << catalogue.string() << ")\n";
  } else {
    out << "catalog: " << human_size(size) << " (" << catalogue.string() << ")\n";
  }
  // A successful call clears the error left by the lookup above. A missing journal is reported as
  // empty, not as a failure.
  const auto journal = fs::file_size(fs::path(catalogue.string() + "-wal"), error);
  out << "journal (-wal): " << (!error && journal > 0 ? human_size(journal) : "empty") << "\n";
  if (const auto free = framework::free_disk_bytes(config_dir)) {
    out << "disk free: " << human_size(*free) << "\n";
  } else {
    out << "disk free: unknown\n";
  }
}

// The log file written last: the folder's newest ".log" file, else "quillmar.log".
fs::path newest_log(const fs::path& log_dir) {
  fs::path newest = log_dir / "quillmar.log";
  std::optional<fs::file_time_type> newest_time;
  std::error_code error;
  for (fs::directory_iterator it(log_dir, error), end; !error && it != end; it.increment(error)) {
    if (it->path().extension() != ".log") continue;
    std::error_code time_error;
    const auto time = fs::last_write_time(it->path(), time_error);
    if (time_error) continue;
    // On equal times the file found first stays. A file whose time can't be read was skipped
    // above.
    if (!newest_time || time > *newest_time) {
      newest_time = time;
      newest = it->path();
    }
  }
  return newest;
}

void log_lines(std::ostringstream& out, const fs::path& log_dir) {
  const fs::path log = newest_log(log_dir);
  out << "\nlog: " << log.string() << "\n";
  std::ifstream in(log, std::ios::binary);
  std::deque<std::string> tail, errors;
  bool any_text = false;
  if (in) {
    // Bytes that are not valid UTF-8 are dealt with before splitting, since the report is returned
    // as a JSON string.
    const std::string text = framework::utf8::lossy(
        std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      tail.push_back(line);
      if (tail.size() > kTailLines) tail.pop_front();
      if (line.find("[ERROR]") != std::string::npos) {
        // Errors are gathered from the whole log, so one too old for the tail still shows; a
        // recent one appears in both lists.
        errors.push_back(line);
        if (errors.size() > kErrorLines) errors.pop_front();
      }
    }
    // A log holding only blank lines counts as empty, as does one that could not be opened.
    for (const auto& line : tail) any_text = any_text || !trimmed(line).empty();
  }
  if (any_text) {
    out << "--- last 200 lines ---\n";
    for (const auto& line : tail) out << line << "\n";
  } else {
    out << "(log is empty — this launch has written nothing yet)\n";
  }
  if (!errors.empty()) {
    out << "--- errors in this log ---\n";
    for (const auto& line : errors) out << line << "\n";
  }
}

}  // namespace

std::string human_size(std::uintmax_t bytes) {
  // Units are decimal and kilobytes are cut, not rounded: 999 bytes give "0 KB" and 999999 give
  // "999 KB".
  if (bytes < 1000000) return std::to_string(bytes / 1000) + " KB";
  // Rounds to the nearest tenth in whole numbers: 1250000 bytes give 13 tenths, shown as "1.3 MB".
  const std::uintmax_t tenths = (bytes + 50000) / 100000;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MB";
}

std::string diagnostics_report(const ReportInput& input) {
  std::ostringstream out;
  out << "quillmar " << input.version << " (" << framework::machine_architecture() << ")\n";
  out << framework::system_line(input.os_release) << "\n";
  out << "generated: " << framework::local_now("%Y-%m-%d %H:%M %z") << "\n";
  // The caller's line is left out when absent or blank, so no empty line appears.
  if (input.catalog && !trimmed(*input.catalog).empty()) out << trimmed(*input.catalog) << "\n";
  catalogue_lines(out, input.config_dir);
  log_lines(out, input.log_dir);
  return out.str();
}

}  // namespace quillmar::diag
