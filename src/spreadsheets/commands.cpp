#include "spreadsheets/commands.h"

#include <new>

#include "spreadsheets/sheet_answer.h"

namespace quillmar::spreadsheets {
namespace {

using framework::Json;

Json progress_payload(std::string_view stage, const std::string& sheet, std::uint64_t done, std::uint64_t total) {
  return Json{{"stage", stage}, {"sheet", sheet}, {"done", done}, {"total", total}};
}

// Sends a ReadProgress to every window; a failure to send is ignored.
void emit_sheet_progress(const framework::App& app, const Json& progress) {
  try {
    app.emit("spreadsheet-progress", progress);
  } catch (...) {
    // Progress is a courtesy; the read goes on without it.
  }
}

}  // namespace

void register_commands(framework::CommandTable& table) {
  using framework::Args;
  using framework::CommandError;
  using framework::Runs;

  table.add("list_spreadsheet_sheets", Runs::Main, [](Args& a) -> Json {
    const std::string path = a.path("path");
    const WorkbookInfo info = list_sheets(path);
    return Json{{"sheets", info.sheets}, {"bytes", info.bytes}};
  });

  // A long read that reports its progress: the events reach the page before
  // the answer does. The answer is compact, not a grid of texts: "cells" is
  // one text of every cell row after row cut by "separator" (one character no
  // cell holds), or a list of texts with no "separator" when no character was
  // free; with "colored", "columns", "links", "name", "rows" and "unmerged"
  // beside it (sheet_answer.h). Reads the file only; an unreadable file or
  // sheet fails with the reader's message, memory running out with its own.
  table.add_text("read_spreadsheet_sheet", Runs::MainWithProgress, [](Args& a) {
    const std::string path = a.path("path");
    const std::string sheet = a.text("sheet");
    const framework::App& app = a.app();
    try {
      SheetData data = read_sheet(path, sheet, [&](std::string_view stage, std::uint64_t done, std::uint64_t total) {
        emit_sheet_progress(app, progress_payload(stage, sheet, done, total));
      });
      return sheet_answer_text(data);
    } catch (const std::bad_alloc&) {
      throw CommandError("There is not enough memory to read this sheet.");
    }
  });
}

}  // namespace quillmar::spreadsheets
