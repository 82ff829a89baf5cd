/*
 * Checks the speech lists and the game's content against each other in both directions: each line
 * should be played as a clip somewhere, and each text shown should have a line that speaks it. The
 * first two tests use small data written in place, to pin down how clips are found and how texts
 * are compared. The fixture then loads the real lists and content, runs the same check in its
 * SetUp, and leaves the result for the last two tests, one for each direction.
 */
#include "speech_coverage.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace pw::synth {
namespace {

namespace fs = std::filesystem;

// Puts each item on an indented line of its own for a failure message; an empty list gives an
// empty string.
std::string listed(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += "\n  " + item;
  return text;
}

// Texts match by their words, so "Learn & play" is covered by "Learn and play!". "123" has no line
// and is still not reported, and the repeated "Leave the game?" is reported once.
TEST(SpeechCoverage, FindsPlayedIdsAndShownTextsAnywhereInTheContent) {
  const std::vector<SpeechLine> lines{{"letter_a", "A"},           {"prompt_count", "Count the apples."},
                                      {"praise_yay", "Yay!"},      {"screen_learn", "Learn and play!"},
                                      {"number_1", "one"},         {"word_cat", "cat"}};
  const std::vector<ContentFile> content{
      {"scenes/Game.json",
       nlohmann::json::parse(R"({"objects": [
           {"components": [{"type": "AudioSource", "clip": "voice/letter_a"},
                           {"type": "Text", "text": "COUNT the apples"},
                           {"type": "Text", "text": "Learn & play"},
                           {"type": "Text", "text": "123"},
                           {"type": "Text", "text": "Leave the game?"},
                           {"type": "Text", "text": "Leave the game?"}]},
           {"components": [{"type": "Game", "NumbersSFX": ["voice/number_1", "sfx/pop"]}]}]})")},
      {"lists/Words.json",
       nlohmann::json::parse(R"({"entries": [{"name": "cat", "clip": "voice/word_cat", "text": "Dog"}]})")},
  };

  const SpeechCoverage coverage = check_speech_coverage(lines, content);

  // Showing a line's text does not count as playing it: prompt_count stays unplayed although its
  // words are on the screen. Clips do count inside arrays, as number_1 does.
  EXPECT_EQ(coverage.unplayed_ids, (std::vector<std::string>{"prompt_count", "praise_yay", "screen_learn"}));
  EXPECT_EQ(coverage.unspoken_texts,
            (std::vector<std::string>{"scenes/Game.json: Leave the game?", "lists/Words.json: Dog"}));
}

TEST(SpeechCoverage, ComparesTheWordsOnly) {
  struct Case {
    const char* text;
    const char* words;
  };
  // Letters become small, "&" becomes "and", punctuation goes and runs of spaces shrink to one,
  // but the apostrophe in "let's" stays.
  const Case cases[] = {
      {"Learn & play!", "learn and play"}, {"  What shall   we trace? ", "what shall we trace"},
      {"Let's play!", "let's play"},       {"Loading...", "loading"},
      {"A, apple.", "a apple"},            {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(spoken_words(c.text), c.words) << c.text;
}

// The game's own content: every scene, template and list under content/ against every
// speech list under content/speech/.
class GameSpeech : public ::testing::Test {
 protected:
  // Runs anew for each test of the fixture. The speech lists are read first, then the content, and
  // the check comes last because it needs both complete.
  void SetUp() override {
    for (const auto& entry : fs::directory_iterator(PIPWICK_SPEECH_DIR)) {
      if (entry.path().extension() != ".txt") continue;
      const auto list = read_speech_list(entry.path());
      lines_.insert(lines_.end(), list.begin(), list.end());
      // Waiting lines are added to lines_ like the others, and only their ids are noted here.
      if (entry.path().filename() == kWaitingList)
        for (const SpeechLine& line : list) waiting_.insert(line.id);
    }
    const fs::path root = PIPWICK_CONTENT_DIR;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const std::string name = entry.path().lexically_relative(root).generic_string();
      // A search limited to position 0 asks whether the name starts with "speech/". Those lists
      // are the lines under test, so they must not count as content that uses them.
      const bool isList = entry.path().extension() == ".txt" && name.rfind("speech/", 0) != 0;
      if (entry.path().extension() != ".json" && !isList) continue;
      if (name == "scenes/Grownups.json") continue;  // the page for grown-ups, who read it
      std::ifstream in(entry.path());
      std::ostringstream text;
      text << in.rdbuf();
      if (isList) {
        // A plain list (the tracing catalogues): its words, so that the clips it names count.
        nlohmann::json words = nlohmann::json::array();
        // Splits at any white space, line ends included; an empty file gives an empty array.
        std::istringstream read(text.str());
        for (std::string word; read >> word;) words.push_back(word);
        content_.push_back({name, words});
        continue;
      }
      // With exceptions turned off, bad JSON comes back as a discarded value, so the assertion can
      // name the file. A fatal failure here ends SetUp, and the test body is then not run.
      const auto document = nlohmann::json::parse(text.str(), nullptr, false);
      ASSERT_FALSE(document.is_discarded()) << name << " is not JSON";
      content_.push_back({name, document});
    }
    coverage_ = check_speech_coverage(lines_, content_);
  }

  // The one list whose lines wait for games not built yet: no scene can play them, so only the
  // "played somewhere" half leaves them out; their texts still count as spoken.
  static constexpr const char* kWaitingList = "coming.txt";

  std::vector<SpeechLine> lines_;
  std::set<std::string> waiting_;
  std::vector<ContentFile> content_;
  SpeechCoverage coverage_;
};

TEST_F(GameSpeech, EveryTextOnAScreenHasALineThatSpeaksIt) {
  EXPECT_TRUE(coverage_.unspoken_texts.empty())
      << "texts no line in content/speech/ speaks (add `id = text` lines):" << listed(coverage_.unspoken_texts);
}

TEST_F(GameSpeech, EverySpokenLineIsPlayedSomewhere) {
  // Every line unplayed means that no clip is used yet, so the test is skipped instead of listing
  // them all.
  if (coverage_.unplayed_ids.size() == lines_.size()) {
    GTEST_SKIP() << "no scene or list plays a voice clip yet; this check starts with the first one";
  }
  std::vector<std::string> unplayed;
  for (const std::string& id : coverage_.unplayed_ids)
    if (!waiting_.contains(id)) unplayed.push_back(id);
  EXPECT_TRUE(unplayed.empty())
      << "speech ids no scene or list plays as \"voice/<id>\" (use them, take the lines out, or move"
      << " the lines of a game not built yet to " << kWaitingList << "):" << listed(unplayed);
}

}  // namespace
}  // namespace pw::synth
