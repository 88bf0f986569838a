#include "panic_hook.h"

#include <csignal>
#include <exception>
#include <string>

#include "framework/log.h"

namespace quillmar {
namespace {

namespace log = framework::log;

std::terminate_handler previous_terminate = nullptr;
struct sigaction previous_actions[NSIG];
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void on_terminate() {
  std::string info = "uncaught exception";
  if (auto current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      info += ": ";
      info += e.what();
    } catch (...) {
    }
  }
  log::error(log::kRoot, "panic: " + info);
  // Once the exception is reported, the abort that follows is not a second panic.
  std::signal(SIGABRT, SIG_DFL);
  if (previous_terminate) previous_terminate();
  std::abort();
}

// The system's words for each signal, fixed here: strsignal may allocate.
const char* fatal_signal_line(int signal_number) {
  switch (signal_number) {
    case SIGSEGV: return "panic: fatal signal Segmentation fault";
    case SIGBUS: return "panic: fatal signal Bus error";
    case SIGFPE: return "panic: fatal signal Floating point exception";
    case SIGILL: return "panic: fatal signal Illegal instruction";
    case SIGABRT: return "panic: fatal signal Aborted";
    default: return "panic: fatal signal";
  }
}

// Runs on whichever thread crashed, perhaps inside the log or the allocator:
// async-signal-safe calls only.
void on_fatal_signal(int signal_number) {
  log::write_from_signal_handler(log::Level::Error, "quillmar", fatal_signal_line(signal_number));
  sigaction(signal_number, &previous_actions[signal_number], nullptr);
  std::raise(signal_number);
}

}  // namespace

void install_panic_hook() {
  previous_terminate = std::set_terminate(on_terminate);
  for (int signal_number : kFatalSignals) {
    struct sigaction action {};
    action.sa_handler = on_fatal_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(signal_number, &action, &previous_actions[signal_number]);
  }
}

}  // namespace quillmar
