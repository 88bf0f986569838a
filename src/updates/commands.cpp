/*
 * Binds the update commands to the bridge's table. The preference commands read or change the
 * prefs in the config folder and run as Main; checking and installing run as Async. Those two meet
 * in pending_update(): a check fills the slot and an install takes its update from there, so an
 * install without a successful find before it fails.
 */
#include "updates/commands.h"

#include <unistd.h>

#include "framework/log.h"
#include "install_place/bundle.h"
#include "updates/check.h"
#include "updates/install.h"
#include "updates/prefs.h"
#include "updates/settings.h"

namespace quillmar::updates {

namespace fw = framework;

void register_commands(fw::CommandTable& table) {
  table.add("update_prefs", fw::Runs::Main,
            [](fw::Args& args) { return prefs_json(read_update_prefs(args.app().paths().config_dir)); });
  table.add("set_update_auto", fw::Runs::Main, [](fw::Args& args) {
    const bool on = args.flag("on");
    // Answers with what change_update_prefs gives back, so the interface shows the stored prefs
    // rather than its own request.
    const auto stored = change_update_prefs(args.app().paths().config_dir, [&](UpdatePrefs& prefs) { prefs.auto_check = on; });
    return prefs_json(stored);
  });
  table.add("set_update_later", fw::Runs::Main, [](fw::Args& args) -> fw::Json {
    const auto version = args.text("version");
    change_update_prefs(args.app().paths().config_dir, [&](UpdatePrefs& prefs) { prefs.later = version; });
    return nullptr;
  });
  table.add("update_check", fw::Runs::Async, [](fw::Args& args) {
    return check_for_updates(args.app().paths(), updater_settings(args.app().context()), pending_update());
  });
  // The order matters: install, flush the disks with sync, then restart into the new program. A
  // throw from the install skips the rest and leaves the running program going. The handler has no
  // return value after restart_as, so that call must not come back.
  table.add("update_install", fw::Runs::Async, [](fw::Args& args) -> fw::Json {
    const auto channel = args.channel("onEvent");
    const auto settings = updater_settings(args.app().context());
    const auto bundle = install_place::installed_bundle_of(fw::own_program(), install_place::install_folders());
    const auto installed = install_pending_update(args.app(), settings, pending_update(), bundle,
                                                  [&](const fw::Json& message) { channel->send(message); });
    ::sync();
    fw::log::info("quillmar::updates", "update: " + installed.version + " installed, restarting");
    args.app().restart_as(installed.program);
  });
}

}  // namespace quillmar::updates
