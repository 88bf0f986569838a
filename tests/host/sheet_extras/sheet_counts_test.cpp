/*
 * Checks the link and coloured-cell counts of workbook packages written by a Python script, first
 * through the direct counting call and then through a worker object that is joined for its result.
 * The direct call answers an empty optional when it cannot read the sheet, while the worker turns
 * that case into zeros. The last test covers the text search for hyperlink calls by itself.
 */
#include <gtest/gtest.h>

#include <optional>

#include "sheet_extras/counting_worker.h"
#include "sheet_extras/generated_fixtures.h"
#include "sheet_extras/sheet_counts.h"

namespace quillmar::sheet_extras {
namespace {

// The writer runs at most once per process; later calls get the remembered folder.
std::filesystem::path packages() {
  return testing::generated_fixtures("sheet_extras", "python3", "tests/host/sheet_extras/fixtures/make_packages.py");
}

// Leaves an empty result to the caller, so a test can tell "unreadable" from "nothing counted".
std::optional<SheetCounts> count(const char* file, const char* sheet = "Sheet1") {
  return count_inner((packages() / file).string(), sheet);
}

TEST(CountInner, CountsLinksAndColouredCellsByTheRules) {
  struct Case {
    const char* file;
    std::uint64_t links, colored;
  } const cases[] = {
      {"yellow_header.xlsx", 0, 3},
      {"coloured_column.xlsx", 0, 0},
      {"gap_cell.xlsx", 0, 1},
      {"fills.xlsx", 0, 5},
      {"same_cell_link.xlsx", 1, 0},
      {"area_links.xlsx", 9, 0},
      {"big_area.xlsx", 130000, 0},
      {"shared_links.xlsx", 49, 0},
      {"follower_first.xlsx", 1, 0},
      {"upper_case.xlsx", 0, 3},
      {"no_styles.xlsx", 1, 0},
  };
  for (const auto& c : cases) {
    const auto counts = count(c.file);
    // Fatal, because the optional is read on the following lines.
    ASSERT_TRUE(counts) << c.file;
    EXPECT_EQ(counts->links, c.links) << c.file;
    EXPECT_EQ(counts->colored, c.colored) << c.file;
  }
}

TEST(CountInner, AnythingUnreadableGivesNoResult) {
  // The same file counts well as "Sheet1" above, so only the letter case can cause this failure.
  EXPECT_FALSE(count("yellow_header.xlsx", "sheet1")) << "names compare byte for byte";
  EXPECT_FALSE(count("broken_sheet.xlsx")) << "an XML error drops the links found before it";
  EXPECT_FALSE(count("missing.xlsx"));
  // The script surely exists, so this reaches the archive check, unlike the missing file before
  // it.
  EXPECT_FALSE(count_inner((testing::source_dir() / "tests/host/sheet_extras/fixtures/make_packages.py").string(),
                           "Sheet1"))
      << "not a zip archive";
}

TEST(CountingWorker, JoinsToTheCountsOrZeros) {
  // Both workers exist before either is joined. The first must reach the same 49 links as the
  // direct call.
  CountingWorker found((packages() / "shared_links.xlsx").string(), "Sheet1");
  CountingWorker missing((packages() / "nothing.xlsx").string(), "Sheet1");
  EXPECT_EQ(found.join().links, 49u);
  const SheetCounts none = missing.join();
  EXPECT_EQ(none.links, 0u);
  EXPECT_EQ(none.colored, 0u);
}

TEST(HasHyperlinkCall, FindsTheCallInAnyCase) {
  EXPECT_TRUE(has_hyperlink_call("=HYPERLINK(\"a\")"));
  EXPECT_TRUE(has_hyperlink_call("IF(A1,Hyperlink(B1),\"\")"));
  // The match is a plain substring, so a longer function name ending in HYPERLINK counts, while a
  // space before the bracket below does not.
  EXPECT_TRUE(has_hyperlink_call("_xlfn.MYHYPERLINK(1)"));
  EXPECT_FALSE(has_hyperlink_call("HYPERLINK (\"a\")"));
  EXPECT_FALSE(has_hyperlink_call("SUM(A1:A3)"));
}

}  // namespace
}  // namespace quillmar::sheet_extras
