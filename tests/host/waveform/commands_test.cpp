/*
 * Drives the waveform_peaks command through a command table, as a caller of the application would,
 * rather than calling the decoder directly. The tests cover the pool it runs on, the shape of its
 * answer, the cache it leaves in the data folder and the error texts it gives.
 */
#include "waveform/commands.h"

#include <gtest/gtest.h>

#include "audio_files.h"
#include "support/command_caller.h"
#include "support/temp_home.h"

namespace quillmar::waveform {
namespace {

class WaveformCommand : public ::testing::Test, protected quillmar::testing::CommandHome {
 protected:
  WaveformCommand() { register_commands(table); }
};

TEST_F(WaveformCommand, RunsOnTheFilePool) { EXPECT_EQ(command("waveform_peaks").runs, framework::Runs::Files); }

TEST_F(WaveformCommand, AnswersTwoThousandNumbersAndCachesThemInTheDataFolder) {
  const auto audio = home.root() / "music" / "full.flac";
  // Each sample of this square wave is 1 or -1, so both the peak and the root mean square of any
  // stretch are 1. All 2000 numbers therefore come out as 255, wherever the bucket borders fall.
  testing::make_audio(audio, {"if(lt(mod(n\\,100)\\,50)\\,1\\,-1)", 1, "-c:a flac"});
  const framework::Json answer = call("waveform_peaks", {{"path", audio.string()}});
  ASSERT_TRUE(answer.is_array());
  ASSERT_EQ(answer.size(), 2000u);
  for (const auto& value : answer) ASSERT_EQ(value, 255);

  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(app.paths().data_dir / "peaks")) {
    // The comparison adds 1 for a peaks file and 0 for anything else, such as the ref beside it.
    kept += entry.path().extension() == ".bin";
  }
  EXPECT_EQ(kept, 1);
}

TEST_F(WaveformCommand, FailuresBecomeTheirTexts) {
  const auto note = home.root() / "note.mp3";
  quillmar::testing::write_file(note, "not audio");
  EXPECT_TRUE(error_of("waveform_peaks", {{"path", note.string()}}).starts_with("unsupported: "));
  EXPECT_EQ(error_of("waveform_peaks"),
            "invalid args `path` for command `waveform_peaks`: command waveform_peaks missing required key path");
}

}  // namespace
}  // namespace quillmar::waveform
