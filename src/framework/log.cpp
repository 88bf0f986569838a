#include "framework/log.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <mutex>
#include <system_error>

namespace quillmar::framework::log {
namespace {

constexpr std::uintmax_t kLimit = 2'000'000;

const char* level_name(Level level) {
  switch (level) {
    case Level::Error: return "ERROR";
    case Level::Warn: return "WARN";
    case Level::Info: return "INFO";
    case Level::Debug: return "DEBUG";
    case Level::Trace: return "TRACE";
  }
  return "INFO";
}

struct Sink {
  std::mutex mutex;
  std::filesystem::path file;
  std::ofstream out;
  std::uintmax_t size = 0;
};

Sink& sink() {
  static Sink instance;
  return instance;
}

// Starts the file afresh: the old one is deleted, a new empty one opened.
void restart_file(Sink& s) {
  s.out.close();
  std::error_code ignored;
  std::filesystem::remove(s.file, ignored);
  s.out.open(s.file, std::ios::binary | std::ios::app);
  s.size = 0;
}

}  // namespace

std::string format_line(std::chrono::system_clock::time_point when, std::string_view target, Level level,
                        std::string_view message) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "[%04d-%02d-%02d][%02d:%02d:%02d]", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  std::string line(stamp);
  line += '[';
  line += target;
  line += "][";
  line += level_name(level);
  line += "] ";
  line += message;
  return line;
}

void start(const std::filesystem::path& log_dir) {
  Sink& s = sink();
  std::lock_guard lock(s.mutex);
  std::error_code error;
  std::filesystem::create_directories(log_dir, error);
  s.out.close();
  s.file = log_dir / "quillmar.log";
  const auto existing = std::filesystem::file_size(s.file, error);
  if (!error && existing >= kLimit) {
    restart_file(s);
    return;
  }
  s.out.open(s.file, std::ios::binary | std::ios::app);
  s.size = error ? 0 : existing;
}

void write(Level level, std::string_view target, std::string_view message) {
  if (level == Level::Debug || level == Level::Trace) return;
  const std::string line = format_line(std::chrono::system_clock::now(), target, level, message) + "\n";
  Sink& s = sink();
  std::lock_guard lock(s.mutex);
  std::cout << line << std::flush;
  if (!s.out.is_open()) return;
  if (s.size > 0 && s.size + line.size() > kLimit) restart_file(s);
  s.out << line << std::flush;
  s.size += line.size();
}

}  // namespace quillmar::framework::log
