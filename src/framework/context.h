#pragma once
// The application context compiled into the program from configuration/:
// identity, the configured windows, the pages' security policy, the
// permission set and the embedded interface files.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quillmar::framework {

struct WindowSpec {
  std::string label;
  std::string url;  // page and query, e.g. "index.html?window=side&mode=fill"
  std::string title;
  int width = 800, height = 600;
  int min_width = 0, min_height = 0;
  bool center = true;
  bool resizable = true;
  bool decorations = true;
  bool always_on_top = false;
  bool visible = true;
  bool focus = true;
  std::string background;  // a CSS colour shown before the page paints, e.g. "#0a0a09"; "" for the default
};

// One embedded file: its Brotli-compressed bytes and media type.
struct Asset {
  std::string_view path;
  std::string_view mime;
  const unsigned char* data;
  std::size_t size;
};

struct Context {
  std::string name;
  std::string version;
  std::string identifier;
  std::string description;
  std::vector<WindowSpec> windows;
  // The production policy; "{asset}" stands for the origin that serves local media.
  std::string security_policy;
  // Framework commands the windows may call, as "plugin:NAME|COMMAND".
  std::set<std::string, std::less<>> permissions;
  std::vector<std::string> open_url_scopes;  // prefixes: "https://", "mailto:"
  // The only window labels there are ("main", "side"), each granted the permission set.
  std::set<std::string, std::less<>> window_labels;
  std::string update_endpoint;
  std::string update_pubkey;
  std::string usage_service;  // base address; reports go to it followed by "/usage"
  std::vector<Asset> assets;

  const Asset* find_asset(std::string_view path) const;
  // The file for `path` with the fallbacks: the path itself, then with
  // ".html", then, for a folder, its "index.html". Null when none exists.
  const Asset* resolve_asset(std::string_view path) const;
  bool permits(std::string_view command) const { return permissions.count(command) > 0; }
  bool url_in_scope(std::string_view url) const;
  bool is_window_label(std::string_view label) const { return window_labels.count(label) > 0; }
};

// Built from the compiled-in configuration. Throws std::runtime_error when the
// embedded data cannot be read.
std::unique_ptr<Context> build_context();

// The Brotli-decompressed bytes of an embedded file.
std::string decompress(const Asset& asset);

}  // namespace quillmar::framework
