#include "waveform/commands.h"

#include <gtest/gtest.h>

#include "audio_files.h"
#include "support/temp_home.h"

namespace quillmar::waveform {
namespace {

class WaveformCommand : public ::testing::Test {
 protected:
  framework::Json call(framework::Json args) {
    framework::CommandTable table;
    register_commands(table);
    const framework::Command* command = table.find("waveform_peaks");
    EXPECT_NE(command, nullptr);
    EXPECT_EQ(command->runs, framework::Runs::Files);
    framework::Args request("waveform_peaks", std::move(args), app);
    return command->body(request);
  }

  std::string error_of(framework::Json args) {
    try {
      call(std::move(args));
    } catch (const framework::CommandError& e) {
      return e.what();
    }
    return "(no error)";
  }

  quillmar::testing::TempHome home;
  framework::App app{home.paths()};
};

TEST_F(WaveformCommand, AnswersTwoThousandNumbersAndCachesThemInTheDataFolder) {
  const auto audio = home.root() / "music" / "full.flac";
  testing::make_audio(audio, {"if(lt(mod(n\\,100)\\,50)\\,1\\,-1)", 1, "-c:a flac"});
  const framework::Json answer = call({{"path", audio.string()}});
  ASSERT_TRUE(answer.is_array());
  ASSERT_EQ(answer.size(), 2000u);
  for (const auto& value : answer) ASSERT_EQ(value, 255);

  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(app.paths().data_dir / "peaks")) {
    kept += entry.path().extension() == ".bin";
  }
  EXPECT_EQ(kept, 1);
}

TEST_F(WaveformCommand, FailuresBecomeTheirTexts) {
  const auto note = home.root() / "note.mp3";
  quillmar::testing::write_file(note, "not audio");
  EXPECT_TRUE(error_of({{"path", note.string()}}).starts_with("unsupported: "));
  EXPECT_EQ(error_of({{"path", (home.root() / "gone.wav").string()}}), "No such file or directory");
  EXPECT_EQ(error_of(framework::Json::object()),
            "invalid args `path` for command `waveform_peaks`: command waveform_peaks missing required key path");
}

}  // namespace
}  // namespace quillmar::waveform
