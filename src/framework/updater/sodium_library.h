#pragma once
// libsodium, opened when the first update's signature is checked.
#include <sodium.h>

#include "framework/shared_library.h"

namespace quillmar::framework::updater::sodium {

#define QUILLMAR_SODIUM_FUNCTIONS(X)       \
  X(sodium, crypto_generichash_final)      \
  X(sodium, crypto_generichash_init)       \
  X(sodium, crypto_generichash_update)     \
  X(sodium, crypto_sign_verify_detached)   \
  X(sodium, sodium_base642bin)             \
  X(sodium, sodium_init)

struct Library {
  QUILLMAR_SODIUM_FUNCTIONS(QUILLMAR_LIBRARY_MEMBER)
};

// libsodium's functions, opening and initialising it on the first call
// (once, from any thread). Throws CommandError with the loader's text when
// libsodium or one of its functions cannot be found, or when it cannot start.
const Library& library();

}  // namespace quillmar::framework::updater::sodium
