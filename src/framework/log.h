#pragma once
// The process-wide log: "[YYYY-MM-DD][HH:MM:SS][target][LEVEL] message" in UTC,
// written whole by any thread to "quillmar.log" and standard output.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace quillmar::framework::log {

enum class Level { Error, Warn, Info, Debug, Trace };

// The root target; modules log under it, e.g. "quillmar::backups".
inline constexpr std::string_view kRoot = "quillmar";

std::string format_line(std::chrono::system_clock::time_point when, std::string_view target,
                        Level level, std::string_view message);

// Opens "quillmar.log" in `log_dir` (created when missing). A file that already
// holds 2,000,000 bytes or more is started afresh. Failing to open the file
// leaves standard output as the only output.
void start(const std::filesystem::path& log_dir);

// Records below info are dropped.
void write(Level level, std::string_view target, std::string_view message);

// The same line for a signal handler: only async-signal-safe calls, no lock
// and no allocation, so it works while the thread that crashed held the log.
// It skips the size rule; texts past a few hundred bytes are cut.
void write_from_signal_handler(Level level, const char* target, const char* message);

inline void error(std::string_view target, std::string_view message) { write(Level::Error, target, message); }
inline void warn(std::string_view target, std::string_view message) { write(Level::Warn, target, message); }
inline void info(std::string_view target, std::string_view message) { write(Level::Info, target, message); }

}  // namespace quillmar::framework::log
