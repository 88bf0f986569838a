#pragma once
// Files of the peaks cache: a peaks file is the magic "QMW1" and the 2000
// bytes of a waveform, exactly 2004 bytes; anything else is ignored.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "waveform/peaks.h"

namespace quillmar::waveform {

inline constexpr std::string_view kMagic = "QMW1";

// The waveform in the peaks file at `file`, or nothing when it cannot be read,
// is not 2004 bytes long or lacks the magic. A file that yields bytes gets the
// current time as its modification time (its last use, for trimming); failing
// to set it is ignored.
std::optional<Peaks> read_kept(const std::filesystem::path& file);

// Replaces `file` with `contents` (framework::replace_file_contents) through
// the temporary file `file` + ".tmp", so readers normally never meet a
// half-written file. False on any failure, with `file` as it was.
bool write_replacing(const std::filesystem::path& file, std::string_view contents);

// The peaks file name a ".ref" file holds, white space around it trimmed;
// nothing when the file cannot be read.
std::optional<std::string> read_ref(const std::filesystem::path& file);

// Writes the peaks file for `peaks` at `file`, as write_replacing.
bool write_kept(const std::filesystem::path& file, const Peaks& peaks);

}  // namespace quillmar::waveform
