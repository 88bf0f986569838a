/*
 * Puts two commands into the table, both working out the bundle and folders afresh on each call.
 * One only answers; the other copies the program, starts the copy and ends this process.
 */
#include "install_place/commands.h"

#include <cstdlib>

#include "framework/context.h"
#include "framework/relaunch.h"
#include "install_place/move.h"

namespace quillmar::install_place {

namespace fw = framework;

namespace {

// Empty when the app has no context.
std::string running_version(fw::Args& args) {
  const auto* context = args.app().context();
  return context ? context->version : std::string();
}

}  // namespace

void register_commands(fw::CommandTable& table) {
  table.add("install_place", fw::Runs::Main, [](fw::Args& args) {
    return install_place_answer(bundle_of(fw::own_program()), running_version(args), install_folders());
  });
  table.add("move_to_applications", fw::Runs::Main, [](fw::Args& args) -> fw::Json {
    const auto program = move_into_install_folder(bundle_of(fw::own_program()), running_version(args), install_folders());
    // Reached only after the move succeeded. If either step throws, the exit below is skipped and
    // this process keeps running.
    start_moved_copy(program, fw::relaunch_arguments(fw::own_arguments()));
    // The moved copy takes over; nothing of this process is needed any more.
    std::_Exit(0);
  });
}

}  // namespace quillmar::install_place
