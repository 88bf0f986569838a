/*
 * Registers two commands: one writes a line sent by the interface to the log, the other collects
 * paths and version into a ReportInput and returns the finished report as text.
 */
#include "diag/commands.h"

#include "diag/report.h"
#include "diag/ui_log.h"
#include "framework/context.h"
#include "framework/log.h"

namespace quillmar::diag {

namespace fw = framework;

void register_commands(fw::CommandTable& table) {
  table.add("ui_log", fw::Runs::Main, [](fw::Args& args) {
    const auto level = args.text("level");
    const auto line = ui_log_line(args.text("message"));
    // Any level other than "error" is written as a warning.
    fw::log::write(level == "error" ? fw::log::Level::Error : fw::log::Level::Warn, "quillmar::diag", line);
    return fw::Json(nullptr);
  });
  table.add("diagnostics", fw::Runs::Main, [](fw::Args& args) {
    const auto& paths = args.app().paths();
    ReportInput input;
    input.catalog = args.optional_text("catalog");
    // Without a context the version stays empty and the report is still made.
    input.version = args.app().context() ? args.app().context()->version : std::string();
    input.config_dir = paths.config_dir;
    input.log_dir = paths.log_dir;
    return fw::Json(diagnostics_report(input));
  });
}

}  // namespace quillmar::diag
