#pragma once
// libcurl, opened when the first service address is read or the first
// request sent: with its TLS, SSH, LDAP and Kerberos libraries it is some
// thirty shared objects that a start would otherwise load for nothing.
#include <curl/curl.h>

#include "framework/shared_library.h"

namespace quillmar::framework::curl {

#define QUILLMAR_CURL_FUNCTIONS(X) \
  X(curl, curl_easy_cleanup)       \
  X(curl, curl_easy_getinfo)       \
  X(curl, curl_easy_init)          \
  X(curl, curl_easy_perform)       \
  X(curl, curl_easy_setopt)        \
  X(curl, curl_easy_strerror)      \
  X(curl, curl_free)               \
  X(curl, curl_global_init)        \
  X(curl, curl_slist_append)       \
  X(curl, curl_slist_free_all)     \
  X(curl, curl_url)                \
  X(curl, curl_url_cleanup)        \
  X(curl, curl_url_get)            \
  X(curl, curl_url_set)

struct Library {
  QUILLMAR_CURL_FUNCTIONS(QUILLMAR_LIBRARY_MEMBER)
};

// libcurl's functions, opening and initialising it on the first call (once,
// from any thread). Throws CommandError with the loader's text when libcurl
// or one of its functions cannot be found.
const Library& library();

}  // namespace quillmar::framework::curl
