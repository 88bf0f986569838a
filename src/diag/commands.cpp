#include "diag/commands.h"

#include "diag/ui_log.h"
#include "framework/log.h"

namespace quillmar::diag {

namespace fw = framework;

void register_commands(fw::CommandTable& table) {
  table.add("ui_log", fw::Runs::Main, [](fw::Args& args) {
    const auto level = args.text("level");
    const auto line = ui_log_line(args.text("message"));
    fw::log::write(level == "error" ? fw::log::Level::Error : fw::log::Level::Warn, "quillmar::diag", line);
    return fw::Json(nullptr);
  });
}

}  // namespace quillmar::diag
