#pragma once
// Addresses of the maker's outside services (updates, usage). Plain http
// only reaches this computer's loopback, where the tests' stand-in services
// listen; anything else must be https.
#include <optional>
#include <string>

namespace quillmar::framework {

// The host part of `url` when the address may be used, else none: a text
// that is no address, a scheme other than https, or http to any host but
// 127.0.0.1.
std::optional<std::string> allowed_service_host(const std::string& url);

}  // namespace quillmar::framework
