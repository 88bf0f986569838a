// Start-up: the application context, the log, the command bridge with every
// module's commands, the setup hook and the window and run events.
#include "lib.h"

#include <pthread.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "backups/commands.h"
#include "backups/launch_backup.h"
#include "diag/commands.h"
#include "fill/commands.h"
#include "framework/context.h"
#include "framework/database/bridge.h"
#include "framework/log.h"
#include "framework/runtime.h"
#include "framework/shells/shells.h"
#include "install_place/bundle.h"
#include "install_place/commands.h"
#include "install_place/desktop_entry.h"
#include "migrations/migrations.h"
#include "panic_hook.h"
#include "spreadsheets/commands.h"
#include "text_files/commands.h"
#include "track_files/commands.h"
#include "track_files/test_mounts.h"
#include "track_files/volume_events.h"
#include "updates/commands.h"
#include "updates/install.h"
#include "usage/commands.h"
#include "waveform/commands.h"

namespace quillmar {
namespace {

namespace fw = framework;

constexpr const char* kCatalogConnection = "sqlite:pemdro-tracks.db";

struct Options {
  bool serve = false;
  unsigned port = 0;
  bool automation = false;  // WebKit's WebDriver starts the program so in tests
};

Options read_options(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--serve") == 0) {
      options.serve = true;
    } else if (std::strcmp(argv[i], "--automation") == 0) {
      options.automation = true;
    } else if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
      options.port = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    }
  }
  return options;
}

// The context is built on a thread of its own with an 8 MiB stack.
std::unique_ptr<fw::Context> build_context_on_big_stack() {
  struct Job {
    std::unique_ptr<fw::Context> context;
    std::string error;
  } job;
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, 8u << 20);
  pthread_t thread;
  const int started = pthread_create(
      &thread, &attributes,
      +[](void* data) -> void* {
        auto* j = static_cast<Job*>(data);
        try {
          j->context = fw::build_context();
        } catch (const std::exception& e) {
          j->error = e.what();
        }
        return nullptr;
      },
      &job);
  pthread_attr_destroy(&attributes);
  if (started != 0) {
    std::cerr << "quillmar: cannot start the thread that builds the application context" << std::endl;
    std::exit(101);
  }
  pthread_join(thread, nullptr);
  if (!job.context) {
    std::cerr << "quillmar: cannot build the application context: " << job.error << std::endl;
    std::exit(101);
  }
  return std::move(job.context);
}

void register_commands(fw::Runtime& runtime) {
  fw::register_framework_commands(runtime);
  fw::database::register_commands(runtime.framework_commands(), kCatalogConnection, migrations::all());
  auto& table = runtime.commands();
  diag::register_commands(table);
  track_files::register_commands(table);
  waveform::register_commands(table);
  fill::register_commands(table);
  spreadsheets::register_commands(table);
  text_files::register_commands(table);
  backups::register_commands(table);
  usage::register_commands(table);
  install_place::register_commands(table);
  updates::register_commands(table);
}

void on_window_event(fw::Runtime& runtime, const std::string& label, fw::WindowEvent event) {
  if (event == fw::WindowEvent::CloseRequested) {
    fw::log::info(fw::log::kRoot, "window " + label + ": close requested");
  } else if (event == fw::WindowEvent::Destroyed) {
    fw::log::info(fw::log::kRoot, "window " + label + ": closed");
    // The side window never outlives the main one.
    if (label == "main" && runtime.window_host()) runtime.window_host()->request_close("side");
  }
}

void on_run_event(fw::RunEvent event, std::optional<int> code) {
  if (event == fw::RunEvent::ExitRequested) {
    const std::string text = code ? "Some(" + std::to_string(*code) + ")" : "None";
    fw::log::info(fw::log::kRoot, "exit requested (code " + text + ")");
  } else {
    fw::log::info(fw::log::kRoot, "exit");
  }
}

// Until the launch copy has read the catalogue, the framework's own commands
// (the app's facts, windows, events, menus) are served; the database's and
// every module's wait, as any of them may read the catalogue or its backups.
bool waits_for_launch_backup(std::string_view command) {
  return !command.starts_with("plugin:") || command.starts_with("plugin:sql|");
}

// Once the launch copy holds the catalogue's bytes, the catalogue is served
// while the copy is checked; what lists, makes or restores copies, or reads
// the launch copy's outcome, waits for the end.
bool waits_for_launch_check(std::string_view command) {
  constexpr std::array<std::string_view, 7> kOnCopies = {
      "backup_now", "list_backups", "set_backup_folder", "clear_backup_folder", "restore_backup", "data_info",
      "update_install"};
  return std::find(kOnCopies.begin(), kOnCopies.end(), command) != kOnCopies.end();
}

void setup(fw::Runtime& runtime) {
  install_panic_hook();
  fw::log::info(fw::log::kRoot, "quillmar " + runtime.context().version + " starting");
  // The windows' pages load meanwhile; nothing reads the catalogue before the copy is made.
  const auto copied = [&runtime] { runtime.narrow_hold(waits_for_launch_check); };
  runtime.hold_requests_while([&runtime, copied] { backups::backup_on_launch(runtime.app(), copied); },
                              waits_for_launch_backup);
  if (const auto bundle = install_place::installed_bundle_of(fw::own_program(), install_place::install_folders())) {
    // An update kept the bundle it replaced until this program could start,
    // and may have brought a changed desktop entry or icon.
    updates::remove_replaced_bundle(*bundle);
    install_place::write_desktop_files_logged(*bundle);
  }
  track_files::observe_volumes(runtime.app());
}

}  // namespace

int run(int argc, char** argv) {
  const Options options = read_options(argc, argv);
  const auto context = build_context_on_big_stack();
  const auto paths = fw::app_paths_for(context->identifier);
  fw::log::start(paths.log_dir);
  const bool has_display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  const bool browser = options.serve || !has_display;
  // Suites drive the browser shell, and the desktop shell only under --automation.
  track_files::honour_test_mounts(browser || options.automation);
  fw::Runtime runtime(*context, paths);
  register_commands(runtime);
  runtime.set_window_event_handler(on_window_event);
  runtime.set_run_event_handler(on_run_event);
  if (browser) return fw::run_browser_shell(runtime, options.port, setup);
  return fw::run_desktop_shell(runtime, setup, options.automation);
}

}  // namespace quillmar
