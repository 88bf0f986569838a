// The menu commands pages reach as "plugin:menu|COMMAND". Every resource id
// names a menu, submenu or item of the calling page.
#include "framework/menu.h"
#include "framework/runtime.h"

namespace quillmar::framework {
namespace {

// Keeps the order the page gave. One element that is not an unsigned number, such as -1, 1.5 or
// "3", throws for the whole list, and append is then never entered, so no part of the list is
// added. An empty array gives an empty list.
std::vector<std::uint64_t> rids_of(const Json& items) {
  if (!items.is_array()) throw CommandError("menu items are named by their resource ids");
  std::vector<std::uint64_t> rids;
  for (const auto& item : items) {
    if (!item.is_number_unsigned()) throw CommandError("menu items are named by their resource ids");
    rids.push_back(item.get<std::uint64_t>());
  }
  return rids;
}

}  // namespace

// Each handler holds a reference to the runtime's Menus, so that object must outlive the table.
// Menus has no lock of its own; Runs::Main on every entry keeps its maps to one thread, the one
// MenuView is called on.
void add_menu_commands(Runtime& runtime) {
  auto& table = runtime.framework_commands();
  Menus& menus = runtime.menus();
  table.add("plugin:menu|new", Runs::Main, [&menus](Args& args) {
    return menus.create(args.page(), args.window(), args.text("kind"), args.raw("options"));
  });
  table.add("plugin:menu|append", Runs::Main, [&menus](Args& args) {
    menus.append(args.page(), args.count("rid"), rids_of(args.raw("items")));
    return Json(nullptr);
  });
  table.add("plugin:menu|items", Runs::Main, [&menus](Args& args) {
    // A null rid selects the window's bar, so count is asked only when there is a value to read.
    const std::optional<std::uint64_t> rid = args.raw("rid").is_null() ? std::nullopt : std::optional(args.count("rid"));
    return menus.items(args.page(), rid, args.window());
  });
  table.add("plugin:menu|set_text", Runs::Main, [&menus](Args& args) {
    menus.set_text(args.page(), args.count("rid"), args.text("text"));
    return Json(nullptr);
  });
  table.add("plugin:menu|set_enabled", Runs::Main, [&menus](Args& args) {
    menus.set_enabled(args.page(), args.count("rid"), args.flag("enabled"));
    return Json(nullptr);
  });
  table.add("plugin:menu|set_accelerator", Runs::Main, [&menus](Args& args) {
    menus.set_accelerator(args.page(), args.count("rid"), args.optional_text("accelerator"));
    return Json(nullptr);
  });
  table.add("plugin:menu|set_as_app_menu", Runs::Main, [&menus](Args& args) {
    menus.set_bar(args.page(), args.count("rid"), args.window());
    return Json(nullptr);
  });
  table.add("plugin:menu|set_as_window_menu", Runs::Main, [&menus](Args& args) {
    // Unlike set_as_app_menu, the page may name another window here; without a name the bar goes
    // to the calling window.
    menus.set_bar(args.page(), args.count("rid"), args.optional_text("window").value_or(args.window()));
    return Json(nullptr);
  });
  table.add("plugin:menu|set_as_windows_menu_for_nsapp", Runs::Main, [&menus](Args& args) {
    // The role is a fixed word of this table, not text from the page.
    menus.set_role(args.page(), args.count("rid"), "Window");
    return Json(nullptr);
  });
  table.add("plugin:menu|set_as_help_menu_for_nsapp", Runs::Main, [&menus](Args& args) {
    menus.set_role(args.page(), args.count("rid"), "Help");
    return Json(nullptr);
  });
}

}  // namespace quillmar::framework
