/*
 * Connects command names to the functions that take, list, inspect, restore and export copies.
 * Each handler reads its arguments from Args, passes them on with the app and turns the outcome
 * into JSON, with null where there is nothing to report. The handlers catch nothing, so an error
 * thrown below them leaves through the handler.
 */
#include "backups/commands.h"

#include "backups/copies.h"
#include "backups/data_info.h"
#include "backups/export.h"
#include "backups/inspect.h"
#include "backups/restore.h"
#include "backups/reveal.h"

namespace quillmar::backups {

using framework::Args;
using framework::Json;
using framework::Runs;

void register_commands(framework::CommandTable& table) {
  table.add("backup_now", Runs::Main, [](Args& a) { return to_json(take_copy(a.app(), a.optional_text("reason"))); });
  table.add("list_backups", Runs::Main, [](Args& a) {
    Json list = Json::array();
    for (const auto& entry : list_backups(a.app())) list.push_back(to_json(entry));
    return list;
  });
  // Answers with the result of the first copy, which set_backup_folder takes before it keeps the
  // setting.
  table.add("set_backup_folder", Runs::Main,
            [](Args& a) { return to_json(set_backup_folder(a.app(), a.path("path"))); });
  table.add("clear_backup_folder", Runs::Main, [](Args& a) {
    clear_backup_folder(a.app());
    return Json(nullptr);
  });
  table.add("inspect_copy", Runs::Main, [](Args& a) { return to_json(inspect_copy(a.app(), a.path("path"))); });
  table.add("restore_backup", Runs::Main, [](Args& a) { return Json(restore_backup(a.app(), a.path("path"))); });
  table.add("export_database", Runs::Main, [](Args& a) {
    export_database(a.app(), a.path("dest"));
    return Json(nullptr);
  });
  table.add("data_info", Runs::Main, [](Args& a) { return data_info(a.app()); });
  // The return type is spelled out because the body returns no value and would otherwise be
  // deduced as void.
  table.add("relaunch_app", Runs::Main, [](Args& a) -> Json { a.app().restart(); });
  table.add("reveal_backups", Runs::Main, [](Args& a) {
    reveal_backups(a.app());
    return Json(nullptr);
  });
}

}  // namespace quillmar::backups
