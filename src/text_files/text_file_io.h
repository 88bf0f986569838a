#pragma once
// Whole-file text reading and writing for the import and the export.
#include <filesystem>
#include <string>
#include <string_view>

namespace quillmar::text_files {

// Reads the whole file at `path` and decodes it (decode_text_bytes).
// Throws CommandError with the system's text when the file
// cannot be opened or read (missing file, a folder, no permission).
std::string read_text_file(const std::filesystem::path& path);

// Replaces the file at `path` with `contents`, byte for byte. The bytes go to
// a temporary file in the same folder, which is flushed to disk and renamed
// over `path`, so a failure part way (disk full) leaves any old file whole.
// A new file gets the usual mode (0666 less the umask), a replaced one keeps
// its mode. Throws CommandError with the system's text when the folder is
// missing or not writable or the disk fills; the temporary file is removed.
void save_text_file(const std::filesystem::path& path, std::string_view contents);

}  // namespace quillmar::text_files
