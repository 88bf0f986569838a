#pragma once
// Opening documents, folders and web addresses with the desktop's default
// handlers, and revealing an item in the file manager. Each throws
// CommandError with the system's text when nothing could be started.
#include <string>

namespace quillmar::framework::opener {

// Opens a folder in the file manager or a file in its default application and
// returns at once.
void open_in_file_manager(const std::string& path);

// Shows the item selected in its folder (the FileManager1 D-Bus call, else the
// parent folder opened).
void reveal(const std::string& path);

// Opens a web or mail address in the default application.
void open_url(const std::string& url);

}  // namespace quillmar::framework::opener
