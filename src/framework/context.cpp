/*
 * Looks up embedded files by path, tests addresses against the allowed prefixes and unpacks file
 * contents. Lookups hand out pointers into `assets`, which stay valid only while that vector is
 * unchanged.
 */
#include "framework/context.h"

#include <brotli/decode.h>

#include <stdexcept>

namespace quillmar::framework {

const Asset* Context::find_asset(std::string_view path) const {
  for (const auto& asset : assets) {
    if (asset.path == path) return &asset;
  }
  return nullptr;
}

// "about" tries "about" and "about.html", then gives null; "docs/" goes on to "docs/index.html",
// and the empty path ends at "index.html".
const Asset* Context::resolve_asset(std::string_view path) const {
  if (const auto* exact = find_asset(path)) return exact;
  if (const auto* html = find_asset(std::string(path) + ".html")) return html;
  // A folder's page; any other missing file is not found.
  if (path.empty() || path.back() == '/') return find_asset(std::string(path) + "index.html");
  return nullptr;
}

bool Context::url_in_scope(std::string_view url) const {
  for (const auto& prefix : open_url_scopes) {
    if (url.size() > prefix.size() && url.substr(0, prefix.size()) == prefix) return true;
  }
  return false;
}

std::string decompress(const Asset& asset) {
  auto* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  std::string out;
  const uint8_t* next_in = asset.data;
  size_t available_in = asset.size;
  BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
  // All input is offered at once, so the loop goes on only for more output. Data cut short stops
  // it with a request for more input, which counts as damaged below.
  while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
    uint8_t buffer[65536];
    uint8_t* next_out = buffer;
    size_t available_out = sizeof buffer;
    result = BrotliDecoderDecompressStream(state, &available_in, &next_in, &available_out, &next_out, nullptr);
    out.append(reinterpret_cast<char*>(buffer), sizeof buffer - available_out);
  }
  BrotliDecoderDestroyInstance(state);
  if (result != BROTLI_DECODER_RESULT_SUCCESS) throw std::runtime_error("embedded file is damaged: " + std::string(asset.path));
  return out;
}

}  // namespace quillmar::framework
