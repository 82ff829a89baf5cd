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
#include "support/scratch_dir.h"

namespace pw::synth {
namespace {

namespace fs = std::filesystem;

std::string bytes_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs speak_lines against a word list, cache and output folder of its own for each test. The
// paths are built from dir_, so dir_ must stay declared before them.
class SpeakLines : public ::testing::Test {
 protected:
  // The temporary stream closes at the end of the statement, so the text is on disk before speak
  // reads it. A second call replaces the whole list.
  void write_list(const std::string& content) { std::ofstream(list_) << content; }
  fs::path clip(const std::string& id) const { return out_ / (id + ".ogg"); }
  // speak_lines takes its arguments by position: ten fixed ones in this order, then the ids to
  // speak. A setting added or moved there has to be matched here.
  void speak(const std::vector<std::string>& ids, const std::string& festival = PIPWICK_FESTIVAL,
             const std::string& speed = PIPWICK_VOICE_SPEED) {
    std::vector<std::string> args{festival,
                                  PIPWICK_SOX,
                                  PIPWICK_OGGENC,
                                  PIPWICK_VOICE,
                                  speed,
                                  std::to_string(PIPWICK_VOICE_PITCH_CENTS),
                                  std::to_string(PIPWICK_VORBIS_QUALITY),
                                  cache_.string(),
                                  list_.string(),
                                  out_.string()};
    args.insert(args.end(), ids.begin(), ids.end());
    speak_lines(args);
  }
  // Nothing creates this path, so any attempt to start the synthesizer fails. A call that succeeds
  // with it must have taken its clips from the cache.
  std::string no_festival() const { return (dir_.path() / "no-festival").string(); }

  test::ScratchDir dir_;
  fs::path list_ = dir_.path() / "words.txt";
  fs::path cache_ = dir_.path() / "cache";
  fs::path out_ = dir_.path() / "assets/voice";
};

TEST_F(SpeakLines, SpeaksItsLinesIntoFinishedClips) {
  write_list("# test words\nword_cat = cat\nword_sun = sun\nprompt = Put the flowers in the vases.\n");
  speak({"word_sun", "prompt"});

  for (const char* id : {"word_sun", "prompt"}) {
    SCOPED_TRACE(id);
    const Signal spoken = read_ogg(clip(id));
    EXPECT_EQ(spoken.channels, 1);
    EXPECT_EQ(spoken.rate, kSampleRate);
    // The bounds are in frames: a fifth of the rate is 0.2 s and four times the rate is 4 s.
    EXPECT_GT(spoken.frames(), spoken.rate / 5);
    EXPECT_LT(spoken.frames(), spoken.rate * 4);
    EXPECT_NEAR(integrated_loudness(spoken), kTargetLufs, 1.0);
  }
  // The sentence must come out over twice as long as the single word, which would fail if both ids
  // were given the same speech.
  EXPECT_GT(read_ogg(clip("prompt")).frames(), 2 * read_ogg(clip("word_sun")).frames());
  // word_cat is in the list but was not asked for, so no clip may appear for it.
  EXPECT_FALSE(fs::exists(clip("word_cat")));
  // Only the clips remain: the cache holds one entry a line and the scratch files are gone.
  EXPECT_EQ(std::distance(fs::directory_iterator(cache_), fs::directory_iterator()), 2);
  EXPECT_EQ(std::distance(fs::directory_iterator(out_), fs::directory_iterator()), 2);
}

// A second build finds the clip by its text and settings and runs no synthesizer (here there
// is none to run); a changed text or setting is spoken anew.
TEST_F(SpeakLines, ReusesTheCachedClipOfTheSameTextAndSettings) {
  write_list("word_cat = cat\nword_cat_again = cat\n");
  speak({"word_cat"});
  const std::string first = bytes_of(clip("word_cat"));
  fs::remove(clip("word_cat"));

  // word_cat_again was never spoken, yet it has the text of word_cat. Getting the same bytes shows
  // that the cache goes by text and settings, not by id.
  speak({"word_cat", "word_cat_again"}, no_festival());
  EXPECT_EQ(bytes_of(clip("word_cat")), first);
  EXPECT_EQ(bytes_of(clip("word_cat_again")), first);

  // The text is unchanged and cached, but the new speed must miss the cache. That forces a run of
  // the absent Festival, and the throw is the proof.
  EXPECT_THROW(speak({"word_cat"}, no_festival(), "0.7"), std::runtime_error);
  write_list("word_cat = kitten\n");
  EXPECT_THROW(speak({"word_cat"}, no_festival()), std::runtime_error);
}

// The text reaches Festival as a quoted Scheme string, and no program runs through a shell.
TEST_F(SpeakLines, TextCannotRunCommands) {
  const std::string touch = "touch " + (dir_.path() / "marker").string();
  // Each line tries another way out of the text: shell substitution, a command after a semicolon,
  // mixed quotes, a bare Scheme call, a quote that closes the string and its brackets, and a
  // backslash before the quote, which would undo escaping that handles quotes alone.
  write_list("shell_subst = $(" + touch + ")\n" +                                          //
             "shell_chain = yes; " + touch + "\n" +                                        //
             "shell_quote = \"'`" + touch + "`'\"\n" +                                     //
             "scheme = (system \"" + touch + "\")\n" +                                    //
             "scheme_breakout = yes\")) (system \"" + touch + "\") (print (list \"\n" +  //
             "scheme_backslash = yes\\\") (system \"" + touch + "\") (print \"\n");
  const std::vector<std::string> ids{"shell_subst", "shell_chain",     "shell_quote",
                                     "scheme",      "scheme_breakout", "scheme_backslash"};
  speak(ids);
  // Every line must still yield a clip; otherwise the missing marker could just mean that nothing
  // was spoken.
  for (const std::string& id : ids) EXPECT_TRUE(fs::exists(clip(id))) << id;
  EXPECT_FALSE(fs::exists(dir_.path() / "marker"));
}

TEST_F(SpeakLines, NamesTheListAndLineWhenItFails) {
  write_list("word_cat = cat\n");
  // Returns the error text, or a fixed phrase when nothing was thrown, so that the searches below
  // fail with a readable message instead of an uncaught exception.
  const auto message = [&](const std::string& id, const std::string& festival) {
    try {
      speak({id}, festival);
    } catch (const std::runtime_error& e) {
      return std::string(e.what());
    }
    return std::string("no failure");
  };
  EXPECT_NE(message("word_cat", no_festival()).find("words.txt: word_cat: cannot run"), std::string::npos)
      << message("word_cat", no_festival());
  EXPECT_NE(message("word_dog", PIPWICK_FESTIVAL).find("words.txt: no line `word_dog`"), std::string::npos)
      << message("word_dog", PIPWICK_FESTIVAL);
  EXPECT_FALSE(fs::exists(clip("word_cat")));
}

// Runs the manifest step on real small clips. The asset folder and its manifest last for the whole
// test, so a second write sees what the first one left.
class WriteManifest : public ::testing::Test {
 protected:
  fs::path write_clip(const std::string& name) {
    const fs::path file = root_ / "sfx" / (name + ".ogg");
    fs::create_directories(file.parent_path());
    write_ogg(file, Signal{32000, 1, std::vector<float>(3200, 0.1f)}, {PIPWICK_OGGENC, PIPWICK_VORBIS_QUALITY});
    return file;
  }
  // Rewrites the index, then the manifest in the same place. The list from the call before is what
  // tells the step which clips have been dropped: pop and tick first, then pop alone, removes
  // tick.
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
  // This file lies in the asset folder but in no index, so it stands for the output of other build
  // steps that the clean-up must leave alone.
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
