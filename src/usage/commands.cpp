/*
 * Connects the bridge's usage commands to the stored record: handlers take their arguments, work
 * out the file path from the application, and pass both to the store or upload functions. The
 * consent and id commands answer with the resulting view. For a report, a caller can read
 * usage_batch, build a body and pass it to usage_send, which takes the accepted events out of the
 * queue.
 */
#include "usage/commands.h"

#include "usage/dates.h"
#include "usage/store.h"
#include "usage/upload.h"
#include "usage/usage_file.h"

namespace quillmar::usage {

namespace fw = framework;

void register_commands(fw::CommandTable& table) {
  // Handlers capture this by value, since they stay in the table after this function returns.
  auto file_of = [](fw::Args& args) { return usage_file_path(args.app().paths()); };
  table.add("usage_prefs", fw::Runs::Main, [=](fw::Args& args) { return usage_view(read_usage(file_of(args))); });
  table.add("usage_set_consent", fw::Runs::Main, [=](fw::Args& args) {
    const bool on = args.flag("on");
    const auto install_id = args.optional_text("installId");
    return usage_view(set_consent(file_of(args), local_today(), on, install_id));
  });
  table.add("usage_new_id", fw::Runs::Main, [=](fw::Args& args) {
    const auto install_id = args.text("installId");
    return usage_view(renew_install_id(file_of(args), install_id));
  });
  table.add("usage_record", fw::Runs::Main, [=](fw::Args& args) {
    const auto name = args.text("name");
    const auto props = args.object("props");
    record_event(file_of(args), local_today(), name, props);
    return fw::Json(nullptr);
  });
  table.add("usage_opened", fw::Runs::Main, [=](fw::Args& args) {
    const auto version = args.text("version");
    return record_start(file_of(args), local_today(), version);
  });
  // Lists the queue without changing it, so events still waiting for the consent answer are absent
  // and nothing is lost if no send follows.
  table.add("usage_batch", fw::Runs::Main, [=](fw::Args& args) {
    fw::Json events = fw::Json::array();
    for (const auto& event : read_usage(file_of(args)).queue) events.push_back(event_json(event));
    return events;
  });
  // The post can block for up to 15 seconds, and this is the one command registered as Async.
  table.add("usage_send", fw::Runs::Async, [=](fw::Args& args) {
    const auto body = args.text("body");
    const auto count = args.count("count");
    send_report(file_of(args), usage_service_address(args.app().context()), body, count);
    return fw::Json(nullptr);
  });
}

}  // namespace quillmar::usage
