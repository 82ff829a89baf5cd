// The generator's steps end to end, speaking through the real espeak-ng.
#include "commands.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "clip_index.hpp"
#include "support/scratch_dir.h"
#include "wav_file.hpp"

namespace pw::synth {
namespace {

namespace fs = std::filesystem;

class SpeakList : public ::testing::Test {
 protected:
  void write_list(const std::string& content) { std::ofstream(list_) << content; }
  void speak() {
    const std::vector<std::string> args{PIPWICK_ESPEAK_NG, "en-us+f3", "125",          "62",
                                        list_.string(),    out_.string(), index_.string()};
    speak_list(args);
  }

  test::ScratchDir dir_;
  fs::path list_ = dir_.path() / "words.txt";
  fs::path out_ = dir_.path() / "assets/voice";
  fs::path index_ = dir_.path() / "clips/voice_words.txt";
};

TEST_F(SpeakList, WritesOneClipALineAndListsThemInTheIndex) {
  write_list("# test words\nword_cat = cat\nword_sun = sun\n");
  speak();

  EXPECT_EQ(read_clip_index(index_), (std::vector<fs::path>{out_ / "word_cat.wav", out_ / "word_sun.wav"}));
  for (const char* id : {"word_cat", "word_sun"}) {
    const WavInfo info = read_wav_info(out_ / (std::string(id) + ".wav"));
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.bits, 16);
    EXPECT_GT(info.seconds(), 0.2) << id;
    EXPECT_LT(info.seconds(), 1.5) << id;
  }
  EXPECT_FALSE(fs::exists(out_ / "word_cat.espeak.wav"));
}

TEST_F(SpeakList, RemovesTheClipOfALineTakenOut) {
  write_list("word_cat = cat\nword_sun = sun\n");
  speak();
  write_list("word_cat = cat\n");
  speak();

  EXPECT_TRUE(fs::exists(out_ / "word_cat.wav"));
  EXPECT_FALSE(fs::exists(out_ / "word_sun.wav"));
  EXPECT_EQ(read_clip_index(index_), std::vector<fs::path>{out_ / "word_cat.wav"});
}

// The text goes to espeak-ng as one argument after "--": no shell sees it and it cannot
// pass as an option.
TEST_F(SpeakList, TextCannotRunCommandsOrActAsOptions) {
  const fs::path marker = dir_.path() / "marker";
  write_list("shell_subst = $(touch " + marker.string() + ")\n" +  //
             "shell_chain = yes; touch " + marker.string() + "\n" +  //
             "shell_quote = \"'`touch " + marker.string() + "`'\"\n" +  //
             "option = -w " + marker.string() + "\n");
  speak();

  EXPECT_FALSE(fs::exists(marker));
  EXPECT_EQ(read_clip_index(index_).size(), 4u);
}

TEST_F(SpeakList, NamesTheListAndClipWhenSpeakingFails) {
  write_list("word_cat = cat\n");
  const std::vector<std::string> args{(dir_.path() / "no-espeak").string(), "en-us", "125", "62",
                                      list_.string(), out_.string(), index_.string()};
  try {
    speak_list(args);
    ADD_FAILURE() << "speaking without espeak-ng succeeded";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("words.txt: word_cat: cannot run"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(fs::exists(index_));
}

TEST(WriteManifest, RefusesAnEmptyIndex) {
  test::ScratchDir dir;
  const fs::path index = dir.path() / "empty.txt";
  write_clip_index(index, {});
  const std::vector<std::string> args{dir.path().string(), (dir.path() / "manifest.json").string(), index.string()};
  EXPECT_THROW(write_manifest(args), std::runtime_error);
}

}  // namespace
}  // namespace pw::synth
