#pragma once
// Pasting a value into the application the user came from: a watcher that
// remembers the last frontmost application other than ours, the paste itself
// (clipboard, activation, Ctrl+V) and the clipboard's restore afterwards.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/json.h"

namespace quillmar::fill {

struct FillStatus {
  bool trusted = false;    // synthetic keystrokes are possible
  bool supported = false;  // a display to paste into is there
};
framework::Json to_json(const FillStatus& status);

// Failure codes of a paste, as the interface receives them. A display
// without the XTEST extension is "no-permission": there is no event source
// to fail later.
namespace code {
inline constexpr const char* unsupported = "unsupported";
inline constexpr const char* no_permission = "no-permission";
inline constexpr const char* no_target = "no-target";
inline constexpr const char* clipboard = "clipboard";
inline constexpr const char* no_focus = "no-focus";
inline constexpr const char* event = "event";
}  // namespace code

// A paste's answer: the target application's name, or a failure code.
struct PasteResult {
  bool ok = false;
  std::string text;
};

struct FillState;

class Fill {
 public:
  Fill();
  ~Fill();
  Fill(const Fill&) = delete;
  Fill& operator=(const Fill&) = delete;

  FillStatus status() const;
  // Starts (one at a time) or stops the watcher; stopping keeps the target.
  void watch(bool on);
  // The remembered application's name; none when there is none or it has exited.
  std::optional<std::string> target_name() const;
  // Pastes `text` into the remembered application. Blocks for up to about
  // 0.85 s; pastes run one at a time. Whatever the outcome after the
  // clipboard was changed, the user's text is put back 500 ms after the last paste.
  PasteResult paste(const std::string& text);
  // Brings this process's window `label` to the front.
  void return_to(const std::string& label) const;

 private:
  std::shared_ptr<FillState> state_;
};

}  // namespace quillmar::fill
