#pragma once
// Whole-file text reading and writing for the import and the export.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace quillmar::text_files {

// A CSV of the largest catalogue is a few megabytes; more than this is not a
// table to import, and the page would have to hold all of it as one text.
inline constexpr std::uint64_t kTextFileByteLimit = 64ull * 1024 * 1024;
inline constexpr const char* kTextFileTooLarge = "This file is larger than 64 MB, too large to read as text.";

// Reads the whole file at `path` and decodes it (decode_text_bytes).
// Throws CommandError with the system's text when the file cannot be opened
// or read (missing file, no permission), framework::kNotAFile when it is not
// a regular file (a folder, a named pipe, a device), kTextFileTooLarge past
// kTextFileByteLimit.
std::string read_text_file(const std::filesystem::path& path);

// Replaces the file at `path` with `contents`, byte for byte. The bytes go to
// a temporary file in the same folder, which is flushed to disk and renamed
// over `path`, so a failure part way (disk full) leaves any old file whole.
// A new file gets the usual mode (0666 less the umask), a replaced one keeps
// its mode. Throws CommandError with the system's text when the folder is
// missing or not writable or the disk fills; the temporary file is removed.
void save_text_file(const std::filesystem::path& path, std::string_view contents);

}  // namespace quillmar::text_files
