/*
 * Registers the commands that read and save a text file, each taking its arguments by name and
 * passing them on to the file functions.
 */
#include "text_files/commands.h"

#include "text_files/text_file_io.h"

namespace quillmar::text_files {

void register_commands(framework::CommandTable& table) {
  using framework::Args;
  using framework::Json;
  using framework::Runs;

  table.add("read_text_file", Runs::Main, [](Args& a) -> Json {
    const std::string path = a.path("path");
    return read_text_file(path);
  });

  table.add("save_text_file", Runs::Main, [](Args& a) -> Json {
    const std::string path = a.path("path");
    const std::string contents = a.text("contents");
    save_text_file(path, contents);
    // Saving has no result to report, so success answers null.
    return nullptr;
  });
}

}  // namespace quillmar::text_files
