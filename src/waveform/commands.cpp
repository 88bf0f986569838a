#include "waveform/commands.h"

namespace quillmar::waveform {

void register_commands(framework::CommandTable& /*table*/) {}

}  // namespace quillmar::waveform
