/*
 * Performs a GET through libcurl, one fresh handle per address, and passes the final answer to the
 * caller's callbacks. Each pass of the loop checks the address, runs the exchange and either moves
 * on to the redirect's target or finishes. The curl callbacks share an Exchange, which remembers
 * the length header, whether the head was delivered and what a callback threw. The head comes
 * before the first piece of body, or after the transfer when there is no body.
 */
#include "framework/updater/http.h"

#include <exception>
#include <memory>

#include "framework/command.h"
#include "framework/curl_library.h"
#include "framework/service_address.h"

namespace quillmar::framework::updater {
namespace {

// Bounds the requests: hop runs from 0 to 4, and a redirect in answer to the fifth request ends
// the fetch with an error.
constexpr int kMaxRedirects = 5;
constexpr long kConnectSeconds = 30;
// A download that brings less than a byte a second for this long has stalled.
constexpr long kStallSeconds = 30;

// Nineteen digits always fit in 64 bits, while twenty may not, so longer text is refused before
// the sum can overflow. "+120" gives 120; "12a", "++5" and empty text give none.
std::optional<std::uint64_t> plain_length(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty() || text.size() > 19) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

// Header lines reach the callback with their line ending, which would make plain_length refuse the
// number.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return text;
}

// One exchange: the head seen so far and where the body goes.
struct Exchange {
  CURL* curl;
  const std::function<void(const HttpHead&)>* on_head;
  const std::function<void(std::string_view)>* on_chunk;
  std::optional<std::string> length_header;
  bool head_given = false;
  std::exception_ptr failure;  // what a callback threw, rethrown after curl returns
};

// Curl calls this once per header line. Names are lowercased because HTTP header names ignore
// case, and returning the full count tells curl to go on.
std::size_t take_header(char* data, std::size_t size, std::size_t count, void* user) {
  auto& exchange = *static_cast<Exchange*>(user);
  const std::string_view line(data, size * count);
  // Each answer (a redirect's too) starts with its status line.
  if (line.starts_with("HTTP/")) exchange.length_header.reset();
  const auto colon = line.find(':');
  if (colon != std::string_view::npos) {
    std::string name(line.substr(0, colon));
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (name == "content-length") exchange.length_header = std::string(trimmed(line.substr(colon + 1)));
  }
  return size * count;
}

// Delivers the head lazily on the first piece of body, when the status and headers are already
// known.
std::size_t take_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto& exchange = *static_cast<Exchange*>(user);
  try {
    if (!exchange.head_given) {
      long status = 0;
      curl::library().curl_easy_getinfo(exchange.curl, CURLINFO_RESPONSE_CODE, &status);
      if (status >= 300 && status < 400) {
        return size * count;  // a redirect's own body is dropped
      }
      exchange.head_given = true;
      HttpHead head{status, exchange.length_header ? plain_length(*exchange.length_header) : std::nullopt};
      (*exchange.on_head)(head);
    }
    (*exchange.on_chunk)(std::string_view(data, size * count));
    return size * count;
  } catch (...) {
    // An exception must not unwind through curl's C frames, so it is stored and the transfer
    // aborted.
    exchange.failure = std::current_exception();
    return CURL_WRITEFUNC_ERROR;
  }
}

}  // namespace

void http_get(const HttpRequest& request, const std::function<void(const HttpHead&)>& on_head,
              const std::function<void(std::string_view)>& on_chunk) {
  const auto& lib = curl::library();
  std::string url = request.url;
  for (int hop = 0;; ++hop) {
    // Checked on each pass, so the first address and every redirect target are tested before a
    // connection is made.
    if (!allowed_service_host(url)) throw CommandError("refused to follow the update service to " + url);
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(lib.curl_easy_init(), lib.curl_easy_cleanup);
    if (!curl) throw CommandError("couldn’t start the HTTP client");
    const std::string accept = "Accept: " + request.accept;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(lib.curl_slist_append(nullptr, accept.c_str()),
                                                                        lib.curl_slist_free_all);
    // Curl keeps only pointers to this and to the header list, so both must outlive the transfer.
    Exchange exchange{curl.get(), &on_head, &on_chunk};
    char error[CURL_ERROR_SIZE] = "";
    lib.curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    lib.curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    // Curl would otherwise follow redirects itself, past the address check above.
    lib.curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps curl from using signals for timeouts, which is needed in a program with several
    // threads.
    lib.curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    lib.curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    if (request.timeout_seconds > 0) lib.curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, request.timeout_seconds);
    lib.curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
    lib.curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    lib.curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    lib.curl_easy_setopt(curl.get(), CURLOPT_HEADERFUNCTION, take_header);
    lib.curl_easy_setopt(curl.get(), CURLOPT_HEADERDATA, &exchange);
    lib.curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, take_body);
    lib.curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &exchange);
    lib.curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, error);
    const CURLcode result = lib.curl_easy_perform(curl.get());
    // Tested before the result, since an aborted write also yields a curl error that would hide
    // the callback's own exception.
    if (exchange.failure) std::rethrow_exception(exchange.failure);
    // The error buffer holds the more specific text when curl filled it; the general text for the
    // code is the fallback.
    if (result != CURLE_OK) throw CommandError(error[0] ? error : lib.curl_easy_strerror(result));
    long status = 0;
    lib.curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    char* next = nullptr;
    if (status >= 300 && status < 400 && lib.curl_easy_getinfo(curl.get(), CURLINFO_REDIRECT_URL, &next) == CURLE_OK &&
        next) {
      if (hop + 1 >= kMaxRedirects) throw CommandError("the update service redirected too many times");
      // Curl gives the target as an absolute address in memory owned by the handle, so it is
      // copied before the handle is freed at the end of this pass.
      url = next;
      continue;
    }
    // An answer without a body still has its head.
    if (!exchange.head_given) {
      // Also reached by a 3xx answer without a redirect target, such as 304, whose body take_body
      // dropped.
      HttpHead head{status, exchange.length_header ? plain_length(*exchange.length_header) : std::nullopt};
      on_head(head);
    }
    return;
  }
}

}  // namespace quillmar::framework::updater
