/*
 * Sends a report over HTTP and, once it is accepted, takes its events out of the queue.
 * send_report reads the record, checks consent, resolves the address, posts, and then changes the
 * record with the events found in the body. The file lock is held for the read and for the change
 * but not during the request, so events may be recorded meanwhile; the last step therefore
 * subtracts counts from the current queue instead of clearing it. A failed request throws before
 * the record is touched.
 */
#include "usage/upload.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>

#include "framework/command.h"
#include "framework/context.h"
#include "framework/curl_library.h"
#include "framework/log.h"
#include "framework/service_address.h"
#include "usage/events.h"
#include "usage/http_status.h"
#include "usage/usage_file.h"

namespace quillmar::usage {
namespace {

using framework::CommandError;
using framework::Json;

constexpr long kTimeoutSeconds = 15;
constexpr const char* kTarget = "quillmar::usage";

struct Address {
  std::string url;   // the service's address followed by "/usage"
  std::string host;
};

// The report's address.
Address report_address(const std::string& service) {
  const auto host = framework::allowed_service_host(service);
  if (!host) throw CommandError("the usage service address must use https: " + service);
  std::string base = service;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return {base + "/usage", *host};
}

// The events a report carries: the first `count` of its "events".
std::optional<std::vector<QueuedEvent>> events_of_body(const std::string& body, std::uint64_t count) {
  const Json parsed = framework::parse_bounded_or_discarded(body);
  // No list and an empty list differ: nullopt makes send_report fall back to the stored queue,
  // while an empty list subtracts nothing.
  if (!parsed.is_object() || !parsed.contains("events") || !parsed["events"].is_array()) return std::nullopt;
  // Wrapping the list as a queue reuses the record's parsing rules. Items that are not events are
  // skipped before the first count are taken.
  const Stored carried = stored_from_json(Json{{"queue", parsed["events"]}});
  std::vector<QueuedEvent> events = carried.queue;
  if (events.size() > count) events.resize(count);
  return events;
}

// curl treats a smaller return as a write error, so the whole size is reported; without a callback
// the body would go to standard output.
std::size_t ignore_body(char*, std::size_t size, std::size_t count, void*) { return size * count; }

// Posts the body; answers the status, or throws the transport's error text.
long post(const Address& address, const std::string& body) {
  const auto& lib = framework::curl::library();
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(lib.curl_easy_init(), lib.curl_easy_cleanup);
  if (!curl) throw CommandError("couldn’t start the HTTP client");
  // Content type alone: "Expect:" keeps curl from waiting for a go-ahead on larger bodies.
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
      lib.curl_slist_append(lib.curl_slist_append(nullptr, "Content-Type: text/plain"), "Expect:"), lib.curl_slist_free_all);
  char error[CURL_ERROR_SIZE] = "";
  lib.curl_easy_setopt(curl.get(), CURLOPT_URL, address.url.c_str());
  lib.curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
  lib.curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
  lib.curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, kTimeoutSeconds);
  lib.curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
  // curl keeps this pointer without copying, so body must live until the transfer ends. The
  // explicit size lets it contain zero bytes.
  lib.curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body.data());
  lib.curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  lib.curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, ignore_body);
  lib.curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, error);
  const CURLcode result = lib.curl_easy_perform(curl.get());
  // This covers transport failures; an answer such as 500 still gives CURLE_OK and is judged by
  // its status in send_report.
  if (result != CURLE_OK) {
    // curl does not fill the buffer for all errors, hence the general text as a fallback.
    const std::string text = error[0] ? error : lib.curl_easy_strerror(result);
    framework::log::warn(kTarget, "usage: not sent: " + text);
    throw CommandError(text);
  }
  long status = 0;
  // Redirects are not followed, as curl's default stands, so a 3xx reaches the caller as the
  // status.
  lib.curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
  return status;
}

// time can return -1; the clamp turns it into 0 instead of a huge unsigned value.
std::uint64_t unix_now() { return static_cast<std::uint64_t>(std::max<std::time_t>(std::time(nullptr), 0)); }

}  // namespace

std::string usage_service_address(const framework::Context* context) {
  const char* stand_in = std::getenv("QUILLMAR_TEST_USAGE_SERVICE");
  if (stand_in && std::string_view(stand_in).starts_with("http://127.0.0.1:")) return stand_in;
  return context ? context->usage_service : std::string();
}

void send_report(const std::filesystem::path& file, const std::string& service, const std::string& body,
                 std::uint64_t count) {
  const Stored before = read_usage(file);
  // Checked before the address, so without consent a bad address raises no error.
  if (before.consent != true) return;
  const Address address = report_address(service);
  const long status = post(address, body);
  if (status != 204) {
    const std::string text = address.host + " answered " + status_text(status);
    framework::log::warn(kTarget, "usage: " + text);
    throw CommandError(text);
  }
  std::vector<QueuedEvent> sent;
  if (auto carried = events_of_body(body, count)) {
    sent = std::move(*carried);
  } else {
    // The min keeps the range inside the queue: a count of 5 with 3 queued takes 3.
    sent.assign(before.queue.begin(), before.queue.begin() + std::min<std::size_t>(count, before.queue.size()));
  }
  change_usage(file, [&](Stored& stored) {
    // A "Don’t send" given while the report travelled already emptied everything.
    if (stored.consent != true) return;
    subtract_sent(stored, sent);
    stored.last_sent = unix_now();
  });
}

}  // namespace quillmar::usage
