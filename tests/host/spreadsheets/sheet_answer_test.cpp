// read_spreadsheet_sheet's answer text: the page cuts the rows back out of it.
#include "spreadsheets/sheet_answer.h"

#include <gtest/gtest.h>

#include "spreadsheets/workbook_fixtures.h"

namespace quillmar::spreadsheets {
namespace {

using framework::Json;
using testing::Rows;

// The UTF-8 bytes of U+FDD0 plus index. The index must stay within 0 to 31, which ends at U+FDEF,
// the last of this run of noncharacters.
std::string noncharacter(int index) { return {'\xEF', '\xB7', static_cast<char>(0x90 + index)}; }

// Builds a sheet, parses its answer text and checks the plain fields before returning the JSON.
// sheet_answer_text empties the grid it is given, so callers compare against their own texts.
Json answer_of(std::size_t rows, std::size_t columns, const std::vector<std::string>& texts) {
  SheetData data{.name = "Sheet \"1\"", .grid = Grid(rows, columns, texts), .unmerged = 1, .links = 2, .colored = 3};
  const auto answer = Json::parse(sheet_answer_text(data));
  EXPECT_EQ(data.grid.rows(), 0u) << "the grid is freed";
  EXPECT_EQ(answer["name"], "Sheet \"1\"");
  EXPECT_EQ(answer["unmerged"], 1);
  EXPECT_EQ(answer["links"], 2);
  EXPECT_EQ(answer["colored"], 3);
  return answer;
}

Rows rows_of_texts(std::size_t columns, const std::vector<std::string>& texts) {
  Rows rows;
  // Columns must not be zero, or the loop would never advance, and must divide the number of
  // texts, or the last row would run past the end.
  for (std::size_t at = 0; at < texts.size(); at += columns) rows.emplace_back(texts.begin() + at, texts.begin() + at + columns);
  return rows;
}

TEST(SheetAnswer, EveryAwkwardTextComesBackAsItWas) {
  const std::vector<std::string> awkward = {"quote \" and 'apostrophe'", "back\\slash", "line\nfeed\ttab\r",
                                            "\x01\x1f control",         "\xE2\x80\xA8 and \xE2\x80\xA9",
                                            "",                         "日本語 🎵",
                                            "</script>",                "\\u0000"};
  std::vector<std::string> with_delete = awkward;
  // A cell with DEL rules it out as separator, so the first noncharacter takes over. The empty
  // text after it checks that an empty last cell survives the cutting.
  with_delete.push_back("del \x7f");
  with_delete.push_back("");
  std::vector<std::string> every_separator = with_delete;
  // With DEL and all 32 noncharacters in use, no separator is left and the cells come as an array.
  // The texts number 11 + 32 + 1 = 44, four rows of 11.
  for (int i = 0; i < 32; ++i) every_separator.push_back("x" + noncharacter(i));
  every_separator.push_back("");
  const struct {
    const char* name;
    std::vector<std::string> texts;
    std::size_t columns;
    Json separator;
  } cases[] = {
      {"no cell holds DEL", awkward, 3, "\x7f"},
      {"a cell holds DEL", with_delete, 11, noncharacter(0)},
      {"every separator taken", every_separator, 11, nullptr},
  };
  for (const auto& c : cases) {
    const auto answer = answer_of(c.texts.size() / c.columns, c.columns, c.texts);
    // A missing separator reads as null here, the same as an explicit null.
    EXPECT_EQ(answer.value("separator", Json()), c.separator) << c.name;
    EXPECT_EQ(answer["cells"].is_array(), c.separator.is_null()) << c.name;
    EXPECT_EQ(testing::rows_of_answer(answer), rows_of_texts(c.columns, c.texts)) << c.name;
  }
}

TEST(SheetAnswer, TextsThatAreNotUtf8AreReplacedAndEmptySheetsHaveNoCells) {
  const auto answer = answer_of(1, 2, {"ok", "bad \xff\xfe end"});
  // Each of the two invalid bytes becomes its own U+FFFD.
  EXPECT_EQ(testing::rows_of_answer(answer), (Rows{{"ok", "bad \xEF\xBF\xBD\xEF\xBF\xBD end"}}));
  const auto empty = answer_of(0, 0, {});
  EXPECT_EQ(empty["rows"], 0);
  EXPECT_EQ(empty["columns"], 0);
  EXPECT_EQ(testing::rows_of_answer(empty), Rows{});
}

}  // namespace
}  // namespace quillmar::spreadsheets
