#include "text_files/commands.h"

#include <system_error>

#include "text_files/text_file_io.h"

namespace quillmar::text_files {

void register_commands(framework::CommandTable& table) {
  using framework::Args;
  using framework::CommandError;
  using framework::Json;
  using framework::Runs;

  table.add("read_text_file", Runs::Main, [](Args& a) -> Json {
    const std::string path = a.text("path");
    try {
      return read_text_file(path);
    } catch (const std::system_error& error) {
      throw CommandError(error.what());
    }
  });

  table.add("save_text_file", Runs::Main, [](Args& a) -> Json {
    const std::string path = a.text("path");
    const std::string contents = a.text("contents");
    try {
      save_text_file(path, contents);
    } catch (const std::system_error& error) {
      throw CommandError(error.what());
    }
    return nullptr;
  });
}

}  // namespace quillmar::text_files
