#include "fill/commands.h"

#include "fill/fill.h"

namespace quillmar::fill {
namespace {

using framework::Json;
using framework::Runs;

// One for the process: the watcher and the remembered target outlive windows.
Fill& shared_fill() {
  static Fill fill;
  return fill;
}

}  // namespace

void register_commands(framework::CommandTable& table) {
  table.add("fill_status", Runs::Main, [](framework::Args&) { return to_json(shared_fill().status()); });
  // There is no permission to ask for on X11: the answer is whether pasting can work.
  table.add("fill_request_permission", Runs::Main,
            [](framework::Args&) { return Json(shared_fill().status().trusted); });
  table.add("fill_watch", Runs::Main, [](framework::Args& args) {
    shared_fill().watch(args.flag("on"));
    return Json(nullptr);
  });
  table.add("fill_target", Runs::Main, [](framework::Args&) {
    auto name = shared_fill().target_name();
    return name ? Json(*name) : Json(nullptr);
  });
  table.add("fill_paste", Runs::Async, [](framework::Args& args) {
    auto result = shared_fill().paste(args.text("text"));
    if (!result.ok) throw framework::CommandError(result.text);
    return Json(result.text);
  });
  table.add("fill_return", Runs::Main, [](framework::Args& args) {
    shared_fill().return_to(args.window());
    return Json(nullptr);
  });
}

}  // namespace quillmar::fill
