#pragma once
// What pasting needs from the window system: the frontmost application, its
// windows and name, activation, the paste keys, and the clipboard. The Linux
// build implements it on X11 (fill/x11); nothing here names X11 itself.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quillmar::fill::platform {

using WindowId = std::uint32_t;

// An application as the user saw it in front: its process and the window
// that was active.
struct Target {
  std::int32_t pid = 0;
  WindowId window = 0;
};

// A connection to the window system. Safe to use from several threads at
// once: it only makes requests and reads no events.
class Desktop {
 public:
  virtual ~Desktop() = default;
  // Whether synthetic keystrokes are possible (the XTEST extension).
  virtual bool can_send_keys() const = 0;
  // The active window and its process; none when the window system names no
  // active window or the window tells no process.
  virtual std::optional<Target> frontmost() = 0;
  // A window of the target's process: its remembered window while that still
  // exists and belongs to it, else another of its shown windows.
  virtual std::optional<WindowId> window_of(const Target& target) = 0;
  // One of this process's own shown windows: the one whose role is `label`,
  // else the only one there is.
  virtual std::optional<WindowId> own_window(std::string_view label) = 0;
  // The name of the application that shows the window, as the desktop names
  // it: its desktop entry's Name, else the class part of its WM_CLASS (never
  // its title, which names a page or a document); none when the window has
  // no class or is gone.
  virtual std::optional<std::string> app_name(WindowId window) = 0;
  // Asks the window manager to bring the window to the front and focus it.
  virtual bool activate(WindowId window) = 0;
  // Presses and releases Ctrl+V in whatever has the keyboard focus; false
  // when a key event could not be made.
  virtual bool press_paste() = 0;
};

// The process's connection to the display named by the environment, opened
// on first use; null when there is none (no DISPLAY, a Wayland session
// without X, an unreachable server).
std::shared_ptr<Desktop> shared_desktop();

// The CLIPBOARD selection, shared by the whole process. Thread-safe.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // The clipboard's current text; none when it holds no text or its owner
  // does not answer in time.
  virtual std::optional<std::string> read_text() = 0;
  // Makes `text` the clipboard's content. Answers the change count right
  // after the change, or none when the selection could not be taken.
  virtual std::optional<std::uint64_t> set_text(std::string text) = 0;
  // Counts every change of the clipboard seen by this process: each of ours,
  // and each time another program takes the clipboard from us.
  virtual std::uint64_t change_count() const = 0;
  // Waits until some program has read the text we set at `change`; false
  // when none did within `limit`.
  virtual bool wait_until_read(std::uint64_t change, std::chrono::milliseconds limit) = 0;
};

// The process's clipboard; null when no display can be reached. Once it is
// reached, the same clipboard is answered for the rest of the process.
Clipboard* shared_clipboard();

// The process's short name (its command name); none when it is gone.
std::optional<std::string> process_name(std::int32_t pid);
// This process's id.
std::int32_t own_pid();

}  // namespace quillmar::fill::platform
