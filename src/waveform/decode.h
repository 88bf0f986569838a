#pragma once
#include <filesystem>

#include "waveform/peaks.h"

namespace quillmar::waveform {

// Decodes the first audio track of the file at `file` and reduces it to its
// peaks. Reads the file only; writes nothing. Throws CommandError with:
// the system's text when the file cannot be opened; "unsupported: " and the
// decoder's text when the container is not recognised or the codec has no
// decoder; "no audio in the file"; the decoder's text for a read or decode
// error that neither skips a packet (damaged data) nor ends the stream (end
// of file); "no sound in the file" when nothing was decoded.
Peaks decode_peaks(const std::filesystem::path& file);

}  // namespace quillmar::waveform
