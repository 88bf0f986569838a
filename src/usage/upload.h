#pragma once
// Posting a usage report to the usage service.
#include <cstdint>
#include <filesystem>
#include <string>

namespace quillmar::framework {
struct Context;
}

namespace quillmar::usage {

// The build's usage service; tests may point QUILLMAR_TEST_USAGE_SERVICE at a
// stand-in on "http://127.0.0.1", and nowhere else.
std::string usage_service_address(const framework::Context* context);

// Posts `body` unchanged as text/plain to `service` + "/usage", when the
// stored consent is true (otherwise sends nothing and succeeds). Only a 204
// counts: the events the body carries (its first `count` "events", or the
// first `count` queued before the request when the body holds none) are then
// taken out of the queue by their counts and `last_sent` is set. The service
// must be https, or plain http on 127.0.0.1. Throws framework::CommandError:
// the transport's text (logged at warn, also for a time-out after 15 s) or
// "{host} answered {status}" (logged at warn); the file is left as it was.
void send_report(const std::filesystem::path& file, const std::string& service, const std::string& body,
                 std::uint64_t count);

}  // namespace quillmar::usage
