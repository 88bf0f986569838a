// libzip is opened at the first package, not at start.
#include <gtest/gtest.h>

#include <string>

#include "support/loaded_libraries.h"
#include "workbook_package/zip_package.h"

namespace quillmar::workbook_package {
namespace {

// CTest runs each case in a process of its own: no package was opened before.
TEST(ZipLibrary, LoadsAtTheFirstPackageAndReadsIt) {
  EXPECT_FALSE(testing::library_loaded("libzip.so"));
  // An empty archive: its end record alone.
  const std::string empty("PK\x05\x06" + std::string(18, '\0'));
  const ZipPackage package = ZipPackage::open_memory(empty);
  EXPECT_EQ(package.find("xl/workbook.xml"), std::nullopt);
  EXPECT_TRUE(testing::library_loaded("libzip.so"));
}

}  // namespace
}  // namespace quillmar::workbook_package
