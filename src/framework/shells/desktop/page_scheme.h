#pragma once
// The "quillmar:" scheme the desktop pages load from: the embedded interface
// files, answered from the compiled table with the pages' security policy,
// and large answers under "/bulk/NAME", each served once.
// One web context is shared by every window, so local storage and its
// "storage" events cross windows.
#include <webkit2/webkit2.h>

#include <string>

#include "framework/bulk_answers.h"
#include "framework/context.h"
#include "framework/paths.h"

namespace quillmar::framework::desktop {

inline constexpr const char* kPageScheme = "quillmar";
inline constexpr const char* kPageOrigin = "quillmar://localhost";

// The address of a page of ours: "index.html?window=side" → its quillmar: URL.
std::string page_address(const std::string& page);
// True for addresses on our own page origin, the only pages given the bridge.
bool is_page_address(const char* uri);

class PageScheme {
 public:
  // Web data (local storage and the like) lives under the data folder.
  // `policy` is the security policy sent with every page; `bulk` holds the
  // large answers the pages fetch.
  PageScheme(const Context& context, const AppPaths& paths, std::string policy, BulkAnswers& bulk);
  ~PageScheme();
  PageScheme(const PageScheme&) = delete;
  PageScheme& operator=(const PageScheme&) = delete;

  WebKitWebContext* web_context() const { return web_context_; }

 private:
  static void on_request(WebKitURISchemeRequest* request, gpointer self);
  void answer(WebKitURISchemeRequest* request) const;
  void answer_bulk(WebKitURISchemeRequest* request, const std::string& name) const;

  const Context& context_;
  BulkAnswers& bulk_;
  std::string policy_;
  WebKitWebContext* web_context_ = nullptr;
};

}  // namespace quillmar::framework::desktop
