/*
 * Parses an address with curl's own URL parser, reached through the table of library functions,
 * and gives back the host only when scheme and host pass the check.
 */
#include "framework/service_address.h"

#include <memory>

#include "framework/curl_library.h"

namespace quillmar::framework {

std::optional<std::string> allowed_service_host(const std::string& url) {
  const auto& lib = curl::library();
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(lib.curl_url(), lib.curl_url_cleanup);
  if (!parsed || lib.curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
  // curl allocates the text it hands out, so it is copied and freed here; a part that cannot be
  // read becomes empty.
  auto part = [&](CURLUPart which) {
    char* text = nullptr;
    if (lib.curl_url_get(parsed.get(), which, &text, 0) != CURLUE_OK) return std::string();
    std::string out = text;
    lib.curl_free(text);
    return out;
  };
  const std::string scheme = part(CURLUPART_SCHEME), host = part(CURLUPART_HOST);
  if (host.empty()) return std::nullopt;
  if (scheme == "https" || (scheme == "http" && host == "127.0.0.1")) return host;
  return std::nullopt;
}

}  // namespace quillmar::framework
