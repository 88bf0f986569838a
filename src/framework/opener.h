#pragma once
// Opening documents, folders and web addresses with the desktop's default
// handlers, and revealing an item in the file manager.
#include <optional>
#include <string>

namespace quillmar::framework::opener {

// Opens a folder in the file manager or a file in its default application and
// returns at once. Answers the system's error text when it cannot be started.
std::optional<std::string> open_in_file_manager(const std::string& path);

// Shows the item selected in its folder (the FileManager1 D-Bus call, else the
// parent folder opened). Answers the system's error text on failure.
std::optional<std::string> reveal(const std::string& path);

// Opens a web or mail address in the default application.
std::optional<std::string> open_url(const std::string& url);

}  // namespace quillmar::framework::opener
