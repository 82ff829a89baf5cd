// The generator's steps end to end, speaking through the real Festival, sox and oggenc.
#include "commands.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "clip_finish.hpp"
#include "clip_index.hpp"
#include "loudness.hpp"
#include "ogg_file.hpp"
#include "scratch_dir.hpp"

namespace pw::synth {
namespace {

namespace fs = std::filesystem;

std::string bytes_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SpeakLine : public ::testing::Test {
 protected:
  void write_list(const std::string& content) { std::ofstream(list_) << content; }
  fs::path clip(const std::string& id) const { return out_ / (id + ".ogg"); }
  void speak(const std::string& id, const std::string& text2wave = PIPWICK_TEXT2WAVE,
             const std::string& speed = PIPWICK_VOICE_SPEED) {
    const std::vector<std::string> args{text2wave,
                                        PIPWICK_SOX,
                                        PIPWICK_OGGENC,
                                        PIPWICK_VOICE,
                                        speed,
                                        std::to_string(PIPWICK_VOICE_PITCH_CENTS),
                                        std::to_string(PIPWICK_VORBIS_QUALITY),
                                        cache_.string(),
                                        list_.string(),
                                        id,
                                        clip(id).string()};
    speak_line(args);
  }
  std::string no_festival() const { return (dir_.path() / "no-festival").string(); }

  test::ScratchDir dir_;
  fs::path list_ = dir_.path() / "words.txt";
  fs::path cache_ = dir_.path() / "cache";
  fs::path out_ = dir_.path() / "assets/voice";
};

TEST_F(SpeakLine, SpeaksItsLineIntoAFinishedClip) {
  write_list("# test words\nword_cat = cat\nword_sun = sun\n");
  speak("word_sun");

  const Signal spoken = read_ogg(clip("word_sun"));
  EXPECT_EQ(spoken.channels, 1);
  EXPECT_GT(spoken.frames(), spoken.rate / 5);
  EXPECT_LT(spoken.frames(), spoken.rate * 3 / 2);
  EXPECT_NEAR(integrated_loudness(spoken), kTargetLufs, 1.0);
  EXPECT_FALSE(fs::exists(clip("word_cat")));
  // The cache holds the one finished clip and no scratch files.
  EXPECT_EQ(std::distance(fs::directory_iterator(cache_), fs::directory_iterator()), 1);
}

// A second build finds the clip by its text and settings and runs no synthesizer (here there
// is none to run); a changed text or setting is spoken anew.
TEST_F(SpeakLine, ReusesTheCachedClipOfTheSameTextAndSettings) {
  write_list("word_cat = cat\n");
  speak("word_cat");
  const std::string first = bytes_of(clip("word_cat"));
  fs::remove(clip("word_cat"));

  speak("word_cat", no_festival());
  EXPECT_EQ(bytes_of(clip("word_cat")), first);

  EXPECT_THROW(speak("word_cat", no_festival(), "0.7"), std::runtime_error);
  write_list("word_cat = kitten\n");
  EXPECT_THROW(speak("word_cat", no_festival()), std::runtime_error);
}

// The text reaches Festival in a file, and no program runs through a shell.
TEST_F(SpeakLine, TextCannotRunCommands) {
  const fs::path marker = dir_.path() / "marker";
  write_list("shell_subst = $(touch " + marker.string() + ")\n" +  //
             "shell_chain = yes; touch " + marker.string() + "\n" +  //
             "shell_quote = \"'`touch " + marker.string() + "`'\"\n" +  //
             "scheme = (system \"touch " + marker.string() + "\")\n");
  for (const char* id : {"shell_subst", "shell_chain", "shell_quote", "scheme"}) {
    speak(id);
    EXPECT_TRUE(fs::exists(clip(id))) << id;
  }
  EXPECT_FALSE(fs::exists(marker));
}

TEST_F(SpeakLine, NamesTheListAndLineWhenItFails) {
  write_list("word_cat = cat\n");
  const auto message = [&](const std::string& id, const std::string& text2wave) {
    try {
      speak(id, text2wave);
    } catch (const std::runtime_error& e) {
      return std::string(e.what());
    }
    return std::string("no failure");
  };
  EXPECT_NE(message("word_cat", no_festival()).find("words.txt: word_cat: cannot run"), std::string::npos)
      << message("word_cat", no_festival());
  EXPECT_NE(message("word_dog", PIPWICK_TEXT2WAVE).find("words.txt: no line `word_dog`"), std::string::npos)
      << message("word_dog", PIPWICK_TEXT2WAVE);
  EXPECT_FALSE(fs::exists(clip("word_cat")));
}

class WriteManifest : public ::testing::Test {
 protected:
  fs::path write_clip(const std::string& name) {
    const fs::path file = root_ / "sfx" / (name + ".ogg");
    fs::create_directories(file.parent_path());
    write_ogg(file, Signal{32000, 1, std::vector<float>(3200, 0.1f)}, {PIPWICK_OGGENC, PIPWICK_VORBIS_QUALITY});
    return file;
  }
  void write(const std::vector<fs::path>& clips) {
    write_clip_index(index_, clips);
    const std::vector<std::string> args{root_.string(), (root_ / "manifest.json").string(), index_.string()};
    write_manifest(args);
  }

  test::ScratchDir dir_;
  fs::path root_ = dir_.path() / "assets";
  fs::path index_ = dir_.path() / "clips/sfx.txt";
};

TEST_F(WriteManifest, RemovesOnlyTheClipsItListedBeforeAndNoLonger) {
  const fs::path pop = write_clip("pop"), tick = write_clip("tick");
  const fs::path other = root_ / "pictures.png";
  std::ofstream(other) << "made by another step";
  write({pop, tick});
  write({pop});

  EXPECT_TRUE(fs::exists(pop));
  EXPECT_FALSE(fs::exists(tick));
  EXPECT_TRUE(fs::exists(other));
}

TEST_F(WriteManifest, RefusesAnEmptyIndex) { EXPECT_THROW(write({}), std::runtime_error); }

}  // namespace
}  // namespace pw::synth
