/*
 * Loads system libraries at run time and checks both ends of that: a lookup by library and
 * function name gives a pointer or a message saying what is missing. The curl and sodium cases
 * check that the library is absent from the process before the first call that needs it, that the
 * call gives the right result, and that the library is loaded afterwards.
 */
#include "framework/shared_library.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/service_address.h"
#include "framework/updater/sodium_library.h"
#include "support/failure.h"
#include "support/loaded_libraries.h"

namespace quillmar::framework {
namespace {

using testing::failure_of;
using testing::kNoFailure;
using testing::library_loaded;

TEST(SharedLibrary, OpensAndFindsOrSaysWhatIsMissing) {
  struct Case {
    const char* soname;
    const char* function;
    std::string failure;
  } const cases[] = {
      {"libz.so.1", "zlibVersion", kNoFailure},
      {"libz.so.1", "quillmar_no_such_function", "libz.so.1 has no quillmar_no_such_function"},
      {"libquillmar-missing.so.1", "zlibVersion",
       "libquillmar-missing.so.1: cannot open shared object file: No such file or directory"},
  };
  // The pointer starts at null in each round and is set only when both open and find succeed, so
  // it must be non-null exactly where no failure is expected.
  for (const auto& c : cases) {
    void* found = nullptr;
    EXPECT_EQ(failure_of([&] { found = shared_library::find(shared_library::open(c.soname), c.function); }),
              c.failure)
        << c.soname << " " << c.function;
    EXPECT_EQ(found != nullptr, c.failure == kNoFailure) << c.soname << " " << c.function;
  }
}

// CTest runs each case in a process of its own: nothing has used the
// library before the case does.
TEST(SharedLibrary, CurlLoadsAtTheFirstAddressAndWorks) {
  EXPECT_FALSE(library_loaded("libcurl.so"));
  EXPECT_EQ(allowed_service_host("https://updates.example.org/v1"), "updates.example.org");
  EXPECT_EQ(allowed_service_host("http://example.org/v1"), std::nullopt);
  EXPECT_TRUE(library_loaded("libcurl.so"));
}

TEST(SharedLibrary, SodiumLoadsAtItsFirstUseAndWorks) {
  EXPECT_FALSE(library_loaded("libsodium.so"));
  const auto& sodium = updater::sodium::library();
  unsigned char bytes[3] = {};
  std::size_t length = 0;
  // Four base64 characters carry 24 bits, so "AQID" decodes to the bytes 1, 2, 3 and fills the
  // buffer exactly.
  ASSERT_EQ(sodium.sodium_base642bin(bytes, sizeof bytes, "AQID", 4, nullptr, &length, nullptr,
                                     sodium_base64_VARIANT_ORIGINAL),
            0);
  EXPECT_EQ(length, 3u);
  EXPECT_EQ(bytes[2], 3);
  EXPECT_TRUE(library_loaded("libsodium.so"));
}

}  // namespace
}  // namespace quillmar::framework
