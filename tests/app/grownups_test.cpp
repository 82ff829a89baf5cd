// The grown-ups' page: what it shows for the store as a child leaves it, starting a catalogue
// again (only that catalogue, durably, even when the game is killed right after), the gate
// before it, and the minutes of play it counts.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>

#include "app/app_test.h"
#include "app/grownups_gate.h"
#include "app/grownups_page.h"
#include "platform/store/play_record.h"
#include "support/run_game.h"
#include "tracing/data_manager.h"
#include "tracing/shape.h"
#include "tracing/shapes_manager.h"

namespace pw::test {
namespace {

ShapesManager& Catalogue(const std::string& name) { return *ShapesManager::shapesManagers.at(name); }

// What tracing entry `index` to its end leaves in the store: its strokes' colours, its best
// stars, the next entry unlocked.
void MarkTraced(const std::string& catalogue, int index, int stars) {
  ShapesManager& c = Catalogue(catalogue);
  PrefsStore& store = PrefsStore::Current();
  GameObject& shape = *c.shapes.at(static_cast<size_t>(index)).gamePrefab;
  auto* word = shape.GetComponent<CompoundShape>();
  for (Shape* letter : shape.GetComponentsInChildren<Shape>(true)) {
    int compundID = word ? word->GetShapeIndexByInstanceID(CompoundShape::InstanceID(*letter)) : 0;
    GameObject* paths = letter->gameObject().Find("Paths");
    for (int p = 0; paths && p < paths->childCount(); ++p) {
      int from = 0, to = 0;
      ASSERT_EQ(std::sscanf(paths->GetChild(p)->name.c_str(), "Path-%d-%d", &from, &to), 2);
      store.SetString(DataManager::GetPathStrKey(index, compundID, from, to, c), "1,0,0,1");
    }
  }
  const char* prefix = catalogue == "numbers" ? "Number_" : catalogue == "capitals" ? "LetterCap_"
                       : catalogue == "smalls"  ? "LetterSmall_" : "LetterWords_";
  store.SetInt(prefix + std::to_string(index + 1), stars);
  if (index + 1 < static_cast<int>(c.shapes.size())) store.SetInt(DataManager::GetLockedStrKey(index + 1, c), 0);
}

class GrownupsTest : public AppTest {
 public:
  // The catalogues are made from the store when the menu's first scene makes them; so the
  // store is seeded with them alive, and the page opened in a new process's first scene.
  void Seed(const std::function<void()>& seed) {
    Load("Grownups");
    RunTo(0.2);
    seed();
    Restart();
    OpenPage();
  }
  void OpenPage() {
    Load("Grownups");
    RunTo(0.5);
  }
  std::string Text(const std::string& path) { return Object(path).GetComponent<pw::Text>()->text; }
  std::string Stats(const std::string& catalogue) { return Text("/Canvas/Catalogues/" + catalogue + "/Stats"); }
  GrownupsPage& page() { return *Object("/Page").GetComponent<GrownupsPage>(); }
  void StartAgain(int row) {
    Tap(Object("/Canvas/Catalogues/" + std::string(kRows[row]) + "/Again"));
    ASSERT_TRUE(Object("/Canvas/Confirm").activeSelf());
    Tap(Object("/Canvas/Confirm/Card/Clear"));
  }
  static constexpr const char* kRows[] = {"numbers", "capitals", "smalls", "words"};
};

struct StoreState {
  const char* name;
  std::function<void(GrownupsTest&)> make;
  const char* numbers;
  const char* capitals;
  const char* compare;  // the first comparison game's cell
};

void PrintTo(const StoreState& s, std::ostream* os) { *os << s.name; }

class PageShows : public GrownupsTest, public ::testing::WithParamInterface<StoreState> {};

TEST_P(PageShows, WhatTheStoreHolds) {
  Seed([&] { GetParam().make(*this); });
  EXPECT_EQ(Stats("numbers"), GetParam().numbers);
  EXPECT_EQ(Stats("capitals"), GetParam().capitals);
  EXPECT_EQ(Text("/Canvas/Quiz/Compare/Game1"), GetParam().compare);
  EXPECT_EQ(Object("/Canvas/Catalogues/capitals/Thumbnails").childCount(), GrownupsPage::kThumbnails);
  EXPECT_EQ(Problems(), "");
}

INSTANTIATE_TEST_SUITE_P(
    States, PageShows,
    ::testing::Values(
        StoreState{"Fresh", [](GrownupsTest&) {}, "0 of 101 traced \xC2\xB7 0 of 303 stars \xC2\xB7 newest open: 0",
                   "0 of 26 traced \xC2\xB7 0 of 78 stars \xC2\xB7 newest open: A", "\xE2\x80\x93"},
        StoreState{"SomeStars",
                   [](GrownupsTest&) {
                     MarkTraced("capitals", 0, 3);
                     MarkTraced("capitals", 1, 1);
                     PrefsStore::Current().SetInt("QuizFinished_2", 1);
                   },
                   "0 of 101 traced \xC2\xB7 0 of 303 stars \xC2\xB7 newest open: 0",
                   "2 of 26 traced \xC2\xB7 4 of 78 stars \xC2\xB7 newest open: C", "once"},
        StoreState{"EverythingDone",
                   [](GrownupsTest&) {
                     for (int i = 0; i < 101; ++i) MarkTraced("numbers", i, 3);
                     for (int i = 0; i < 26; ++i) MarkTraced("capitals", i, 3);
                     PrefsStore::Current().SetInt("QuizFinished_2", 4);
                   },
                   "101 of 101 traced \xC2\xB7 303 of 303 stars \xC2\xB7 newest open: 100",
                   "26 of 26 traced \xC2\xB7 78 of 78 stars \xC2\xB7 newest open: Z", "4 times"},
        StoreState{"CapitalsCleared",
                   [](GrownupsTest& t) {
                     MarkTraced("numbers", 0, 2);
                     for (int i = 0; i < 26; ++i) MarkTraced("capitals", i, 3);
                     t.StartAgain(1);
                   },
                   "1 of 101 traced \xC2\xB7 2 of 303 stars \xC2\xB7 newest open: 1",
                   "0 of 26 traced \xC2\xB7 0 of 78 stars \xC2\xB7 newest open: A", "\xE2\x80\x93"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GrownupsTest, TheConfirmationNamesWhatGoesAndKeepLeavesItAll) {
  Seed([] { MarkTraced("words", 0, 3); });
  Tap(Object("/Canvas/Catalogues/words/Again"));
  const std::string question = Text("/Canvas/Confirm/Card/Question");
  EXPECT_NE(question.find("Start Words again?"), std::string::npos) << question;
  EXPECT_NE(question.find("3 stars"), std::string::npos) << question;
  EXPECT_NE(question.find("1 traced"), std::string::npos) << question;
  Tap(Object("/Canvas/Confirm/Card/Keep"));
  EXPECT_FALSE(Object("/Canvas/Confirm").activeSelf());
  EXPECT_EQ(prefs().GetInt("LetterWords_1"), 3);
  Tap(Object("/Canvas/Catalogues/words/Again"));
  PressBack();
  EXPECT_FALSE(Object("/Canvas/Confirm").activeSelf()) << "the back key closes the confirmation first";
  EXPECT_EQ(SceneName(), "Grownups");
  PressBack();
  engine->Tick();
  EXPECT_EQ(SceneName(), "Main");
}

TEST_F(GrownupsTest, TheCloseButtonGoesToTheMenu) {
  OpenPage();
  Tap(Object("/Canvas/Close"));
  engine->Tick();
  EXPECT_EQ(SceneName(), "Main");
}

// A child process starts capitals again through the page and is killed the moment it has
// confirmed; the store it leaves has capitals cleared and all else as it was.
TEST_F(GrownupsTest, StartingACatalogueAgainSurvivesAKillRightAfterTheConfirmation) {
  Load("Grownups");
  RunTo(0.2);
  MarkTraced("numbers", 0, 3);
  for (int i = 0; i < 5; ++i) MarkTraced("capitals", i, 2);
  MarkTraced("smalls", 0, 1);
  MarkTraced("words", 0, 3);
  prefs().SetInt("Music", 0);
  prefs().SetInt("QuizFinished_7", 2);
  ASSERT_TRUE(PlayRecord(prefs()).Add(20000, 300, 1));
  const std::string file = prefs().File();
  std::vector<std::string> kept = {"Number_1", "LetterSmall_1", "LetterWords_1", "Numbers-Shape-1-isLocked",
                                   "Smalls-Shape-1-isLocked", "Words-Shape-1-isLocked", "Music", "Sound", "Hint",
                                   "QuizFinished_7"};
  std::map<std::string, int> before;
  for (const std::string& key : kept) before[key] = prefs().GetInt(key, -1);
  engine.reset();
  PrefsStore::Install(nullptr);

  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    close(ready[0]);
    ResetProcessState();
    PrefsStore::Install(std::make_unique<PrefsStore>(file));
    StartEngine();
    OpenPage();
    StartAgain(1);
    const char done = Stats("capitals").starts_with("0 of 26") ? 1 : 2;
    if (write(ready[1], &done, 1) != 1) _exit(4);
    pause();  // killed here
    _exit(5);
  }
  close(ready[1]);
  char done = 0;
  const bool confirmed = read(ready[0], &done, 1) == 1;
  close(ready[0]);
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(confirmed && done == 1) << "child status " << status << ", page " << int(done);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

  PrefsStore::Install(std::make_unique<PrefsStore>(file));
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(prefs().HasKey("LetterCap_" + std::to_string(i + 1)));
    EXPECT_FALSE(prefs().HasKey("Capitals-Shape-" + std::to_string(i + 1) + "-isLocked"));
  }
  for (const std::string& key : kept) EXPECT_EQ(prefs().GetInt(key, -1), before[key]) << key;
  EXPECT_EQ(PlayRecord(prefs()).Days(20000, 20000), (std::vector<PlayDay>{{20000, 300, 1}}));
  StartEngine();
  OpenPage();
  EXPECT_EQ(Stats("capitals"), "0 of 26 traced \xC2\xB7 0 of 78 stars \xC2\xB7 newest open: A");
  EXPECT_EQ(Stats("numbers"), "1 of 101 traced \xC2\xB7 3 of 303 stars \xC2\xB7 newest open: 1");
}

// The page's texts at a phone's size: 2340 x 1080 pixels at 420 dots per inch.
TEST_F(GrownupsTest, TextIsAtLeastAGrownUpsPhoneSize) {
  StartEngine(HeadlessOptions{2340, 1080, 420});
  OpenPage();
  Tap(Object("/Canvas/Catalogues/capitals/Again"));
  const float scale = Object("/Canvas").localScale().x;
  for (pw::Text* text : engine->FindObjectsOfType<pw::Text>()) {
    const float millimetres = static_cast<float>(text->fontSize) * scale / 420.f * 25.4f;
    EXPECT_GE(millimetres, 2.4f) << text->gameObject().Path() << " is " << text->fontSize;
  }
}

class GrownupsGateTest : public GrownupsTest {
 protected:
  void OpenMenu() {
    Load("Main");
    RunTo(17);
    ASSERT_EQ(SceneName(), "Main");
  }
  GameObject& gate() { return Object("/Canvas/GrownupsGate"); }
  std::string prompt() { return gate().GetComponent<GrownupsGate>()->Prompt->text; }
  std::vector<int> Answer() {
    static const char* const words[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    std::vector<int> out;
    std::string rest = prompt().substr(prompt().find("tap ") + 4);
    while (!rest.empty()) {
      size_t comma = rest.find(", ");
      std::string word = rest.substr(0, comma);
      for (int d = 0; d < 9; ++d)
        if (word == words[d]) out.push_back(d + 1);
      rest = comma == std::string::npos ? "" : rest.substr(comma + 2);
    }
    return out;
  }
  void PressKey(int digit) { Tap(Object("/Canvas/GrownupsGate/Card/Keys/Key" + std::to_string(digit))); }
  void TapDoor() { Tap(Object("/Canvas/MainMenuScreen/SettingBtns/GrownupsBtn")); }
};

TEST_F(GrownupsGateTest, TheRightAnswerOpensThePageAndAWrongOneDoesNot) {
  OpenMenu();
  TapDoor();
  ASSERT_TRUE(gate().activeSelf());
  std::vector<int> answer = Answer();
  ASSERT_EQ(answer.size(), 3u) << prompt();
  PressKey(answer[0]);
  PressKey(answer[1] % 9 + 1);  // wrong
  PressKey(answer[2]);
  RunTo(Now() + 0.5);
  EXPECT_EQ(SceneName(), "Main");
  answer = Answer();
  for (int d : answer) PressKey(d);
  RunTo(Now() + 0.5);
  EXPECT_EQ(SceneName(), "Grownups");
}

// Three wrong answers in a row rest the keypad for half a minute: the right answer does nothing
// then, closing and opening the gate does not end it, and afterwards a new question opens.
TEST_F(GrownupsGateTest, ThreeWrongAnswersInARowRestTheKeypad) {
  OpenMenu();
  TapDoor();
  std::vector<int> answer;
  for (int wrong = 1; wrong <= 3; ++wrong) {
    answer = Answer();
    ASSERT_EQ(answer.size(), 3u) << prompt();
    PressKey(answer[0] % 9 + 1);
  }
  EXPECT_EQ(prompt(), "Grown-ups: try again in 30 s");
  const double restFrom = Now();
  for (int d : answer) PressKey(d);  // the question before the rest, answered right
  PressKey(answer[0]);
  RunTo(Now() + 0.5);
  EXPECT_EQ(SceneName(), "Main");
  Tap(Object("/Canvas/GrownupsGate/Card/Close"));
  ASSERT_FALSE(gate().activeSelf());
  TapDoor();
  EXPECT_TRUE(prompt().starts_with("Grown-ups: try again in ")) << prompt();
  RunTo(restFrom + 29.5);
  EXPECT_EQ(prompt(), "Grown-ups: try again in 1 s");
  RunTo(restFrom + 30.5);
  answer = Answer();
  ASSERT_EQ(answer.size(), 3u) << prompt();
  for (int d : answer) PressKey(d);
  RunTo(Now() + 0.5);
  EXPECT_EQ(SceneName(), "Grownups");
}

// A child mashes the keypad, four keys a second, for ten minutes: every answer the gate judges
// changes its prompt, and it judges at most three each half minute (each passes by luck with a
// chance of 1 in 729), where without the rest it would judge more than two thousand.
TEST_F(GrownupsGateTest, MashingTheKeypadGetsFewAnswersJudged) {
  OpenMenu();
  TapDoor();
  std::mt19937 keys(7);
  std::uniform_int_distribution<int> key(1, 9);
  const double seconds = 600, end = engine->time() + seconds;
  int judged = 0, passed = 0;
  std::string before = prompt();
  while (engine->time() < end) {
    PressKey(key(keys));
    RunTo(Now() + 0.25 - 2 * kFrame);
    if (SceneName() != "Main") {  // through by luck: back to the menu and on
      ++passed;
      Load("Main");
      RunTo(3);
    }
    if (!gate().activeSelf()) TapDoor();
    if (prompt() != before && before.starts_with("Grown-ups: tap ")) ++judged;
    before = prompt();
  }
  EXPECT_LE(judged, 3 * (600 / 30 + 1)) << passed << " passed by luck";
  EXPECT_GT(judged, 0);
}

// A child taps anywhere on the menu, again and again, and opens the gate whenever it is shut.
TEST_F(GrownupsGateTest, ASeededRunOfRandomTapsNeverOpensThePage) {
  OpenMenu();
  std::mt19937 taps(2027);
  std::uniform_real_distribution<float> x(0, 1920), y(0, 1080);
  int opened = 0;
  for (int i = 0; i < 3000; ++i) {
    if (SceneName() != "Main") {
      ASSERT_NE(SceneName(), "Grownups") << "after " << i << " taps";
      Load("Main");
      RunTo(2);
    }
    if (!gate().activeSelf()) {
      TapDoor();
      ++opened;
    }
    TapAt({x(taps), y(taps)});
  }
  RunTo(Now() + 2);
  EXPECT_NE(SceneName(), "Grownups");
  EXPECT_GT(opened, 0);
}

// Minutes played, by the game binary: a scripted play of simulated time on the menu and in a
// quiz game adds its seconds and topic to today.
TEST(PlayMinutes, AScriptedPlayAddsItsTimeToToday) {
  ScratchDir dir;
  const auto script = dir.path() / "play.play";
  std::ofstream(script) << "wait 100\nscene Comparison1\nwait 50\n";
  const int before = PlayRecord::Today();
  GameRun run = RunGame("--headless --seed 1 --script " + script.string() + " --data-dir " + dir.path().string() +
                        " --scene Main");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  PrefsStore store((dir.path() / "prefs.db").string());
  int seconds = 0;
  unsigned topics = 0;
  for (const PlayDay& d : PlayRecord(store).Days(before, PlayRecord::Today())) {
    seconds += d.seconds;
    topics |= d.topics;
  }
  EXPECT_NEAR(seconds, 150, 1);
  EXPECT_EQ(topics, 1u << 1) << "comparison";
}

}  // namespace
}  // namespace pw::test
