#pragma once
// The application the tests paste into: the target window program in a child
// process, with a text entry, that can also copy and read the clipboard.
#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace quillmar::fill::testing {

using namespace std::chrono_literals;

class TargetApp {
 public:
  // Starts the program and waits until its window is shown; throws when it
  // does not come up. An untitled window has no name of its own.
  explicit TargetApp(bool titled = true);
  ~TargetApp();
  TargetApp(const TargetApp&) = delete;
  TargetApp& operator=(const TargetApp&) = delete;

  std::uint32_t window() const { return window_; }
  pid_t pid() const { return pid_; }

  // The entry's text as last reported.
  std::string text();
  // Waits until the entry holds `expected`.
  bool wait_for_text(const std::string& expected, std::chrono::milliseconds limit = 3s);
  // Puts `text` on the clipboard as this application's own copy.
  void copy(const std::string& text);
  // Puts a picture, and no text, on the clipboard.
  void copy_image();
  // The clipboard's text as this application reads it; none when it holds no text.
  std::optional<std::string> clipboard();
  // Ends the program and waits until it is gone.
  void quit();

 private:
  void send(const std::string& line);
  std::string next_line(const std::string& prefix);
  void read_lines();

  pid_t pid_ = -1;
  int to_child_ = -1;
  int from_child_ = -1;
  std::uint32_t window_ = 0;
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> replies_;
  std::string text_;
  bool ended_ = false;
};

}  // namespace quillmar::fill::testing
