#include "waveform/commands.h"

#include "waveform/peaks_cached.h"

namespace quillmar::waveform {

void register_commands(framework::CommandTable& table) {
  // The 2000 waveform bytes of an audio file, from the cache or decoded.
  table.add("waveform_peaks", framework::Runs::Files, [](framework::Args& args) -> framework::Json {
    const std::string path = args.path("path");
    const auto folder = args.app().paths().data_dir / "peaks";
    return peaks_cached(folder, kCacheLimit, path);
  });
}

}  // namespace quillmar::waveform
