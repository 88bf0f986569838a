/*
 * Writes log lines to standard output and, once start has opened it, to a file that begins afresh
 * when a line would take it past kLimit. Ordinary writers share one Sink and take its mutex, so
 * lines do not mix and the size count stays right. The signal handler's path shares only the
 * atomic descriptor with them and builds its line on the stack, including its own date arithmetic.
 */
#include "framework/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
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

// The state start and write share under `mutex`. `size` is counted here instead of being asked of
// the file for each line; lines from the signal handler are not added to it.
struct Sink {
  std::mutex mutex;
  std::filesystem::path file;
  std::uintmax_t size = 0;
};

Sink& sink() {
  static Sink instance;
  return instance;
}

// The log file's descriptor, -1 while there is none. Once set, its number
// stays the same for the life of the process (a new file is put under the
// same number), so a signal handler may write to it without the lock.
std::atomic<int> file_descriptor{-1};

// A write may take only part of the data or be interrupted by a signal, so it repeats until all is
// out. Any other failure drops the rest silently, as the log has nowhere to report it.
void write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

// Makes `file` (created when missing, appended to) the log's descriptor.
void open_file(const std::filesystem::path& file) {
  // O_APPEND makes the kernel put each write at the end of the file, so the handler's unlocked
  // writes and the locked ones do not overwrite each other.
  const int opened = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  const int current = file_descriptor.load();
  if (opened < 0) {
    if (current >= 0) file_descriptor.store(-1);
    return;
  }
  // The first file keeps the number it was opened with. A later one is placed on that same number
  // by dup3, which swaps the files in one step, so a handler never finds the number closed in
  // between.
  if (current < 0) {
    file_descriptor.store(opened);
  } else {
    ::dup3(opened, current, O_CLOEXEC);
    ::close(opened);
  }
}

// Starts the file afresh: the old one is deleted, a new empty one opened.
void restart_file(Sink& s) {
  std::error_code ignored;
  std::filesystem::remove(s.file, ignored);
  open_file(s.file);
  s.size = 0;
}

// Appends the decimal digits of `value`, at least `width` of them.
char* put_number(char* at, long value, int width) {
  char digits[24];
  int count = 0;
  // The digits come lowest first, are padded with zeros and then copied in reverse: 7 at width 2
  // becomes '7', '0' and is written as 07. `value` must not be negative.
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0 && count < 23);
  while (count < width) digits[count++] = '0';
  while (count > 0) *at++ = digits[--count];
  return at;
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
  s.file = log_dir / "quillmar.log";
  const auto existing = std::filesystem::file_size(s.file, error);
  if (!error && existing >= kLimit) {
    restart_file(s);
    return;
  }
  open_file(s.file);
  // file_size fails for a file that does not exist yet; the count then begins at 0.
  s.size = error ? 0 : existing;
}

void write(Level level, std::string_view target, std::string_view message) {
  if (level == Level::Debug || level == Level::Trace) return;
  const std::string line = format_line(std::chrono::system_clock::now(), target, level, message) + "\n";
  Sink& s = sink();
  std::lock_guard lock(s.mutex);
  std::cout << line << std::flush;
  const int fd = file_descriptor.load();
  if (fd < 0) return;
  // An empty file takes a line of any length, since restarting it would gain nothing. At size
  // 1,999,950 a 60-byte line would make 2,000,010, so the file is restarted and the count becomes
  // 60.
  if (s.size > 0 && s.size + line.size() > kLimit) restart_file(s);
  write_all(file_descriptor.load(), line.data(), line.size());
  s.size += line.size();
}

void write_from_signal_handler(Level level, const char* target, const char* message) {
  char line[512];
  char* at = line;
  // `put` stops one byte short of the buffer's end, which leaves room for the newline that is
  // added without a check.
  char* const end = line + sizeof line - 1;
  const auto put = [&](const char* text) {
    while (*text && at < end) *at++ = *text++;
  };
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // The civil date of a day count since 1970, by arithmetic alone.
  const long seconds = now.tv_sec < 0 ? 0 : static_cast<long>(now.tv_sec);
  // The shift makes days count from 1 March of year 0, so a leap day is the last day of its year
  // and 146097 days make one 400-year era. Second 0 gives days 719468, era 4, day_of_era 135080,
  // year_of_era 369 and day_of_year 306.
  const long days = seconds / 86400 + 719468;
  const long era = days / 146097;
  const long day_of_era = days - era * 146097;
  const long year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const long day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  // Months count from March, so indexes 10 and 11 are January and February of the next civil year.
  // Day_of_year 306 gives index 10, day 1, month 1 and year 369 + 1600 + 1 = 1970.
  const long month_index = (5 * day_of_year + 2) / 153;
  const long day = day_of_year - (153 * month_index + 2) / 5 + 1;
  const long month = month_index < 10 ? month_index + 3 : month_index - 9;
  const long year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
  const long second_of_day = seconds % 86400;
  *at++ = '[';
  at = put_number(at, year, 4);
  *at++ = '-';
  at = put_number(at, month, 2);
  *at++ = '-';
  at = put_number(at, day, 2);
  put("][");
  at = put_number(at, second_of_day / 3600, 2);
  *at++ = ':';
  at = put_number(at, second_of_day / 60 % 60, 2);
  *at++ = ':';
  at = put_number(at, second_of_day % 60, 2);
  put("][");
  put(target);
  put("][");
  put(level_name(level));
  put("] ");
  put(message);
  *at++ = '\n';
  const auto size = static_cast<std::size_t>(at - line);
  write_all(STDOUT_FILENO, line, size);
  const int fd = file_descriptor.load();
  if (fd >= 0) write_all(fd, line, size);
}

}  // namespace quillmar::framework::log
