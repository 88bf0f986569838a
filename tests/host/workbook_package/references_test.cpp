// Where a package's parts are found: A1 cell references and relationship
// targets resolved inside the package.
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "workbook_package/cell_ref.h"
#include "workbook_package/relationships.h"

namespace quillmar::workbook_package {
namespace {

TEST(ParseRef, ReadsA1References) {
  struct Case {
    const char* text;
    // Zero-based row, then column, the reverse of the order in the text; nullopt means the text
    // must be rejected. Lower-case letters count too: "aa7" is row 7 - 1 = 6, column 1 * 26 + 1 -
    // 1 = 26.
    std::optional<std::pair<std::uint32_t, std::uint32_t>> cell;
  } const cases[] = {
      {"A1", std::pair{0u, 0u}},     {"$B$12", std::pair{11u, 1u}}, {"aa7", std::pair{6u, 26u}},
      {"C+3", std::pair{2u, 2u}},    {"XFD1048576", std::pair{1048575u, 16383u}},
      {"A0", std::nullopt},          {"1", std::nullopt},           {"A", std::nullopt},
      {"A1x", std::nullopt},         {"A4294967296", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto ref = parse_ref(c.text);
    // Fatal on a mismatch, because the checks below dereference c.cell whenever ref holds a value.
    ASSERT_EQ(ref.has_value(), c.cell.has_value()) << c.text;
    if (ref) {
      EXPECT_EQ(ref->row, c.cell->first) << c.text;
      EXPECT_EQ(ref->column, c.cell->second) << c.text;
    }
  }
}

TEST(Resolve, JoinsAndNeverClimbsOut) {
  EXPECT_EQ(resolve("xl/", "worksheets/sheet1.xml"), "xl/worksheets/sheet1.xml");
  // A leading slash starts at the package root, so the base is not prepended.
  EXPECT_EQ(resolve("xl/", "/xl/worksheets/sheet1.xml"), "xl/worksheets/sheet1.xml");
  EXPECT_EQ(resolve("xl/", "./a//b.xml"), "xl/a/b.xml");
  // The first ".." cancels "xl/"; the other two have nothing left to remove and are dropped.
  EXPECT_EQ(resolve("xl/", "../../../x"), "x");
  EXPECT_EQ(relationships_part_of("xl/workbook.xml"), "xl/_rels/workbook.xml.rels");
  EXPECT_EQ(relationships_part_of("book.xml"), "_rels/book.xml.rels");
}

}  // namespace
}  // namespace quillmar::workbook_package
