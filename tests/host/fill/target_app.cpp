/*
 * Runs the target window program as a child process and talks to it in lines over two pipes.
 * Commands go to its standard input, while a reader thread sorts its output: a "text" line
 * replaces the last known entry text, and other lines queue as replies. A request sends one line
 * and takes the next reply, so requests must not overlap, or one would take the other's answer.
 * The mutex guards the text, the queue and the end mark, and one condition variable wakes whoever
 * waits on them.
 */
#include "target_app.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace quillmar::fill::testing {
namespace {

// Also bounds the start, since the constructor waits for the "window" line through next_line.
constexpr auto reply_limit = 5s;

}  // namespace

TargetApp::TargetApp(bool titled) {
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  // A copy of in[1] left in the child would keep its own input open after quit closes ours.
  posix_spawn_file_actions_addclose(&actions, in[1]);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  char program[] = FILL_TARGET_WINDOW;
  char untitled[] = "--untitled";
  char* argv[] = {program, titled ? nullptr : untitled, nullptr};
  int spawned = posix_spawn(&pid_, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // With out[1] still open here, the reader would not see the end of the output once the child is
  // gone.
  close(in[0]);
  close(out[1]);
  to_child_ = in[1];
  from_child_ = out[0];
  if (spawned != 0) throw std::runtime_error("cannot start " FILL_TARGET_WINDOW);
  // Started before next_line, which waits for what this thread queues.
  reader_ = std::thread([this] { read_lines(); });
  window_ = static_cast<std::uint32_t>(std::stoul(next_line("window ")));
}

TargetApp::~TargetApp() { quit(); }

// The order matters: the child's end closes its output, which ends the reader, and only then may
// the descriptor it reads from be closed. A second call, such as the destructor's, finds
// everything at -1 and does nothing.
void TargetApp::quit() {
  if (pid_ > 0) {
    close(to_child_);
    to_child_ = -1;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  if (reader_.joinable()) reader_.join();
  if (from_child_ >= 0) close(from_child_);
  from_child_ = -1;
}

void TargetApp::read_lines() {
  std::string pending;
  char buffer[65536];
  for (;;) {
    auto got = read(from_child_, buffer, sizeof buffer);
    if (got <= 0) break;
    // A read may stop inside a line or hold several: "text He" and then "llo\ncopied\n" give the
    // text "Hello" and the reply "copied".
    pending.append(buffer, static_cast<std::size_t>(got));
    std::size_t end;
    while ((end = pending.find('\n')) != std::string::npos) {
      std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      std::lock_guard lock(mutex_);
      if (line.rfind("text ", 0) == 0)
        text_ = line.substr(5);
      else
        replies_.push_back(std::move(line));
      changed_.notify_all();
    }
  }
  std::lock_guard lock(mutex_);
  // Lets next_line fail at once instead of waiting out its limit.
  ended_ = true;
  changed_.notify_all();
}

void TargetApp::send(const std::string& line) {
  std::string framed = line + "\n";
  std::size_t done = 0;
  // A pipe may take only part of a long text at a time.
  while (done < framed.size()) {
    auto wrote = write(to_child_, framed.data() + done, framed.size() - done);
    if (wrote <= 0) throw std::runtime_error("the target program is gone");
    done += static_cast<std::size_t>(wrote);
  }
}

// The next reply that starts with `prefix`, without it.
std::string TargetApp::next_line(const std::string& prefix) {
  std::unique_lock lock(mutex_);
  bool arrived = changed_.wait_for(lock, reply_limit, [&] { return !replies_.empty() || ended_; });
  // Replies that came before the end are still handed out.
  if (!arrived || replies_.empty()) throw std::runtime_error("no answer from the target program");
  std::string line = std::move(replies_.front());
  replies_.pop_front();
  if (line.rfind(prefix, 0) != 0) throw std::runtime_error("unexpected answer: " + line.substr(0, 80));
  return line.substr(prefix.size());
}

std::string TargetApp::text() {
  std::lock_guard lock(mutex_);
  return text_;
}

bool TargetApp::wait_for_text(const std::string& expected, std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, limit, [&] { return text_ == expected; });
}

void TargetApp::copy(const std::string& text) {
  send("copy " + text);
  next_line("copied");
}

void TargetApp::copy_image() {
  send("copy-image");
  next_line("copied");
}

std::optional<std::string> TargetApp::clipboard() {
  send("clipboard");
  // The rest is "-none" or a space and the text, so an empty text (" ") stays distinct from no
  // text.
  std::string reply = next_line("clipboard");
  if (reply == "-none") return std::nullopt;
  if (reply.rfind(' ', 0) != 0) throw std::runtime_error("unexpected answer: clipboard" + reply.substr(0, 80));
  return reply.substr(1);
}

}  // namespace quillmar::fill::testing
