#pragma once
// A Chromium window as the paste target: one page with a focused textarea,
// whose text the page puts in its title ("Form text: TEXT"), where the
// window system shows it.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace quillmar::fill::testing {

using namespace std::chrono_literals;

class ChromiumTarget {
 public:
  // Starts Chromium (its profile in a folder of its own) and waits until its
  // window shows the page; throws when it does not come up.
  ChromiumTarget();
  ~ChromiumTarget();
  ChromiumTarget(const ChromiumTarget&) = delete;
  ChromiumTarget& operator=(const ChromiumTarget&) = delete;

  std::uint32_t window() const { return window_; }
  // Waits until the textarea holds `expected`.
  bool wait_for_text(const std::string& expected, std::chrono::milliseconds limit = 10s);

 private:
  std::optional<std::string> title();

  pid_t pid_ = -1;
  std::filesystem::path profile_;
  std::uint32_t window_ = 0;
};

}  // namespace quillmar::fill::testing
