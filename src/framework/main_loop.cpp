/*
 * Moves heap-held closures onto GLib's default main context, and starts or stops the one loop that
 * serves it.
 */
#include "framework/main_loop.h"

#include <glib.h>

namespace quillmar::framework {
namespace {

GMainLoop* loop() {
  static GMainLoop* instance = g_main_loop_new(nullptr, FALSE);
  return instance;
}

gboolean run_task(gpointer data) {
  auto* task = static_cast<std::function<void()>*>(data);
  (*task)();
  return G_SOURCE_REMOVE;
}

void free_task(gpointer data) { delete static_cast<std::function<void()>*>(data); }

}  // namespace

// GLib runs the task inside this call when the calling thread already owns the default context;
// free_task deletes the copy afterwards.
void post_to_main(std::function<void()> task) {
  g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, run_task, new std::function<void()>(std::move(task)),
                             free_task);
}

void run_main_loop() { g_main_loop_run(loop()); }

void quit_main_loop() { g_main_loop_quit(loop()); }

}  // namespace quillmar::framework
