// The suites' answer to the open and save dialogs, and its refusal where a
// suite did not start the program to be driven.
#include "framework/test_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace quillmar::framework {
namespace {

TEST(TestDialogAnswer, AnswersThePathOnlyWhereAllowedAndOnlyForFileDialogs) {
  struct Case {
    const char* path;  // null: unset
    const char* kind;
    bool allowed;
    std::optional<Json> answer;
  } cases[] = {
      {"/tmp/tracks.csv", "open", true, Json("/tmp/tracks.csv")},
      {"/tmp/export.csv", "save", true, Json("/tmp/export.csv")},
      {"/tmp/tracks.csv", "open", false, std::nullopt},
      {"/tmp/export.csv", "save", false, std::nullopt},
      {"/tmp/tracks.csv", "message", true, std::nullopt},
      {nullptr, "open", true, std::nullopt},
      {"", "open", true, std::nullopt},
  };
  // The environment belongs to the whole process, so each round sets or unsets the variable
  // itself; otherwise the unset case would see the path of the row before.
  for (const Case& c : cases) {
    if (c.path) {
      setenv("QUILLMAR_TEST_DIALOG_PATH", c.path, 1);
    } else {
      unsetenv("QUILLMAR_TEST_DIALOG_PATH");
    }
    EXPECT_EQ(test_dialog_answer(c.kind, c.allowed), c.answer) << (c.path ? c.path : "(unset)") << " " << c.kind << " " << c.allowed;
  }
  unsetenv("QUILLMAR_TEST_DIALOG_PATH");
}

TEST(TestDialogAnswer, ReadsTheAnswerFileAtEachDialogBeforeThePath) {
  // The process id in the name keeps test processes running at the same time from sharing one
  // answer file.
  const auto file = std::filesystem::temp_directory_path() / ("quillmar-dialog-" + std::to_string(getpid()) + ".txt");
  const auto answer = [&](const char* text) {
    // The temporary stream closes at the end of this statement, so the text is on file before the
    // dialog answer reads it.
    std::ofstream(file) << text;
    return test_dialog_answer("open", true);
  };
  setenv("QUILLMAR_TEST_DIALOG_FILE", file.c_str(), 1);
  setenv("QUILLMAR_TEST_DIALOG_PATH", "/tmp/elsewhere", 1);
  // A line end after the path is not part of the answer.
  EXPECT_EQ(answer("/music/A\n"), Json("/music/A"));
  EXPECT_EQ(answer("/music/B"), Json("/music/B"));
  // JSON null is still an answer, unlike nullopt, which means the suite gives none.
  EXPECT_EQ(answer(""), Json(nullptr));
  EXPECT_EQ(test_dialog_answer("open", false), std::nullopt);
  std::filesystem::remove(file);
  // While the file variable is set, a missing file also answers null; the path variable is not a
  // fallback.
  EXPECT_EQ(test_dialog_answer("open", true), Json(nullptr));
  unsetenv("QUILLMAR_TEST_DIALOG_FILE");
  unsetenv("QUILLMAR_TEST_DIALOG_PATH");
}

}  // namespace
}  // namespace quillmar::framework
