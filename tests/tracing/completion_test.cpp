// A traced shape: its stars from the attempts, the stored best, the next entry unlocked, the
// win dialog, moving on (by the buttons and by itself), resetting, words, the time stars and
// the sizes the scene gives the shapes.
#include <string>

#include "app/device_checker.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio.h"
#include "tracing/audio_sources.h"
#include "tracing/data_manager.h"
#include "tracing/progress.h"
#include "tracing/stroke_geometry.h"
#include "tracing/timer.h"
#include "tracing/win_dialog.h"
#include "tracing_test.h"

namespace pw::test {
namespace {

class CompletionTest : public TracingTest {
 protected:
  // `failed` touches on the current stroke's start that go nowhere, then every stroke traced.
  void Complete(int failed = 0) {
    for (int i = 0; i < failed; ++i) {
      Vec2 start = StrokeRoute(stroke(shape().GetCurrentPathIndex())).front();
      PointerAt(start, true);
      PointerAt(start, false);
    }
    ASSERT_EQ(Play("trace-shape 0.4\n"), 0) << playErrors;
  }
  ShapesManager& catalogue() { return *controller().shapesManager; }
  WinDialog& dialog() { return *controller().winDialog; }
};

TEST_F(CompletionTest, StarsComeFromTheAttemptsAndTheStoredBestIsNeverLowered) {
  struct Case {
    int failed;      // touches before tracing A's three strokes
    int storedBefore;  // -1: no key
    int stars;       // stored afterwards; -1: still no key
  };
  const Case cases[] = {{0, -1, 3}, {1, -1, 2}, {2, -1, 1}, {3, -1, -1}, {1, 3, 3}, {0, 1, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE("failed " + std::to_string(c.failed) + ", stored " + std::to_string(c.storedBefore));
    prefs().DeleteKey("LetterCap_1");
    if (c.storedBefore >= 0) prefs().SetInt("LetterCap_1", c.storedBefore);
    StartTracing("capitals", 0);
    Complete(c.failed);
    EXPECT_EQ(controller().counter, 3 + c.failed);
    EXPECT_EQ(prefs().HasKey("LetterCap_1"), c.stars >= 0);
    if (c.stars >= 0) {
      EXPECT_EQ(prefs().GetInt("LetterCap_1"), c.stars);
    }
  }
}

// A finger that begins while the shape still comes in costs no star, whether its stroke is
// traced or not (the shape grows under it); once the shape stands a touch that traces nothing
// costs one again.
TEST_F(CompletionTest, ATouchDuringTheIntroIsNoFailedAttempt) {
  struct Case {
    const char* catalogue;
    int index;
    const char* key;
    double at;    // when the finger begins, from the scene's start
    bool traced;  // along the stroke as it is then; else a touch on its start, lifted
    int stars;
  };
  // A capital letter zooms in from 2.5 to 3.5 s, a number too.
  const bool traced = true, touched = false;
  const Case cases[] = {
      {"capitals", 0, "LetterCap_1", 1.0, traced, 3},  // the shape not yet shown
      {"capitals", 0, "LetterCap_1", 2.7, traced, 3},  // zooming in
      {"capitals", 0, "LetterCap_1", 3.1, traced, 3},
      {"numbers", 1, "Number_2", 2.9, traced, 3},
      {"capitals", 0, "LetterCap_1", 3.0, touched, 3},
      {"capitals", 0, "LetterCap_1", 4.5, touched, 2},  // the shape stands
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.catalogue) + " at " + std::to_string(c.at) + (c.traced ? ", traced" : ", touched"));
    Restart();
    prefs().SetInt("Sound", 0);
    prefs().DeleteKey(c.key);  // the best of a case before would stand
    ChooseEntry(c.catalogue, c.index);
    Load("Game");
    RunTo(c.at);
    if (c.traced) {
      ASSERT_EQ(Play("trace 0.3\n"), 0) << playErrors;
    } else {
      const Vec2 start = StrokeRoute(stroke(0)).front();
      PointerAt(start, true);
      PointerAt(start, false);
    }
    while (!engine->FindObjectOfType<GamePlay>()->FirstTime && Now() < 10) engine->Tick();
    RunTo(Now() + 1);
    Complete();
    EXPECT_EQ(prefs().GetInt(c.key), c.stars);
  }
}

TEST_F(CompletionTest, EachTopicStoresItsBestUnderItsOwnKey) {
  const std::pair<const char*, const char*> cases[] = {
      {"numbers", "Number_3"}, {"capitals", "LetterCap_3"}, {"smalls", "LetterSmall_3"}, {"words", "LetterWords_3"}};
  for (auto [catalogue, key] : cases) {
    SCOPED_TRACE(catalogue);
    StartTracing(catalogue, 2);
    Complete();
    EXPECT_EQ(prefs().GetInt(key), 3);
  }
}

TEST_F(CompletionTest, CompletingAnEntryUnlocksTheNextInTheStoreAndTheLiveCatalogue) {
  StartTracing("capitals", 0);
  ASSERT_TRUE(catalogue().shapes[1].isLocked);
  ASSERT_TRUE(DataManager::IsShapeLocked(1, catalogue()));
  Complete();
  EXPECT_FALSE(catalogue().shapes[1].isLocked);
  EXPECT_FALSE(DataManager::IsShapeLocked(1, catalogue()));
  EXPECT_TRUE(catalogue().shapes[2].isLocked);
  StartTracing("capitals", 25);
  Complete();
  EXPECT_FALSE(prefs().HasKey(DataManager::GetLockedStrKey(26, catalogue()))) << "nothing after the last";
}

TEST_F(CompletionTest, TheWinDialogShowsWhenTheShapeIsDoneAndGoesWithTheNextShape) {
  StartTracing("capitals", 11);
  EXPECT_FALSE(dialog().visible);
  Complete();
  EXPECT_TRUE(dialog().visible);
  EXPECT_TRUE(controller().WinNew->activeSelf());
  EXPECT_TRUE(Object("/Canvas/WinDialog/Buttons/NextButton").GetComponent<Animator>()->GetBool("Select"));
  controller().NextShape();
  EXPECT_EQ(shape().gameObject().name, "M-Upper");
  EXPECT_FALSE(dialog().visible);
  EXPECT_FALSE(controller().WinNew->activeSelf());
  EXPECT_FALSE(Object("/Canvas/WinDialog/Buttons/NextButton").GetComponent<Animator>()->GetBool("Select"));
}

TEST_F(CompletionTest, NextOnALockedEntryDoesNothingAndPreviousOnTheFirstNeither) {
  StartTracing("capitals", 0);
  controller().NextShape();
  EXPECT_EQ(ShapesManager::Shape::selectedShapeID, 0);
  EXPECT_EQ(shape().gameObject().name, "A-Upper");
  controller().PreviousShape();
  EXPECT_EQ(ShapesManager::Shape::selectedShapeID, 0);
  Complete();
  controller().NextShape();
  EXPECT_EQ(ShapesManager::Shape::selectedShapeID, 1);
  EXPECT_EQ(shape().gameObject().name, "B-Upper");
  controller().PreviousShape();
  EXPECT_EQ(shape().gameObject().name, "A-Upper");
}

TEST_F(CompletionTest, NextOnTheLastEntryOpensTheAlbum) {
  StartTracing("capitals", 25);
  controller().NextShape();
  engine->Tick();
  // The album is a scene of its own; where the build has none yet, the attempt is logged.
  EXPECT_TRUE(SceneName() == "Album" || Problems().find("\"Album\"") != std::string::npos) << SceneName();
}

TEST_F(CompletionTest, WithSoundOnTheShapeMovesOnByItselfAndAfterTheLastToTheFirst) {
  struct Case {
    const char* catalogue;
    int index;
    int sound;
    int next;  // the entry shown 20 s later
  };
  for (Case c : {Case{"capitals", 25, 1, 0}, Case{"capitals", 3, 1, 4}, Case{"numbers", 100, 1, 0},
                 Case{"capitals", 25, 0, 25}}) {
    SCOPED_TRACE(std::string(c.catalogue) + " " + std::to_string(c.index) + " sound " + std::to_string(c.sound));
    prefs().SetInt("Sound", c.sound);
    StartTracing(c.catalogue, c.index);
    Complete();
    RunTo(Now() + 20);
    EXPECT_EQ(ShapesManager::Shape::selectedShapeID, c.next);
    EXPECT_EQ(dialog().visible, c.sound == 0) << "without sound the child moves on with the next button";
  }
}

TEST_F(CompletionTest, AWordPraisesEachLetterAndRatesAllItsStrokes) {
  prefs().SetInt("Sound", 1);
  StartTracing("words", 0);  // cat: 1 + 3 + 2 strokes
  CompoundShape& word = *controller().compoundShape;
  ASSERT_EQ(Play("trace 0.5\n"), 0) << playErrors;
  engine->Tick();
  EXPECT_EQ(controller().Source2->clip->key, "sfx/correct");
  EXPECT_FALSE(dialog().visible);
  EXPECT_EQ(controller().shape.get(), word.shapes[1].get());
  Complete();
  EXPECT_TRUE(word.IsCompleted());
  EXPECT_EQ(controller().PathNumbers, 6);
  EXPECT_EQ(prefs().GetInt("LetterWords_1"), 3);
  EXPECT_TRUE(dialog().visible);
}

TEST_F(CompletionTest, ResetClearsTheInkAndTheAttemptsButNotWhatWasStored) {
  StartTracing("capitals", 11);
  Complete();
  controller().ResetShape();
  EXPECT_FALSE(shape().completed);
  EXPECT_EQ(controller().counter, 0);
  EXPECT_FALSE(dialog().visible);
  EXPECT_TRUE(shape().gameObject().GetChild(1)->activeSelf()) << "the arrow is back";
  RunTo(Now() + 2);
  EXPECT_EQ(Ink(0), 0);
  EXPECT_TRUE(stroke(0).firstNumber->activeSelf());
  EXPECT_EQ(prefs().GetInt("LetterCap_12"), 3);
  Complete();
  EXPECT_TRUE(shape().completed);
}

TEST_F(CompletionTest, TheTimeStarsAndTheBarFollowTheStarPeriod) {
  StartTracing("capitals", 0);
  Progress& progress = *Progress::instance;
  struct Case {
    float seconds;
    int stars;
    Color bar;
  };
  const Color green{0, 1, 0, 1}, yellow{1, 235 / 255.f, 4 / 255.f, 1}, red{1, 0, 0, 1};
  for (Case c : {Case{10, 3, green}, Case{20, 2, yellow}, Case{31, 1, red}, Case{45, 1, red}}) {
    SCOPED_TRACE(c.seconds);
    progress.SetProgress(c.seconds);
    EXPECT_EQ(progress.starsNumber, c.stars);
    EXPECT_EQ(progress.progressImage->color, c.bar);
    EXPECT_NEAR(progress.progressImage->fillAmount, 1 - c.seconds / 45, 1e-5);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(progress.levelStars[static_cast<size_t>(i)]->sprite, i < c.stars ? progress.starOn : progress.starOff);
  }
  for (auto [n, text] : {std::pair{0, "00"}, {9, "09"}, {10, "10"}, {57, "57"}})
    EXPECT_EQ(Timer::GetNumberWithZeroFormat(n), text);
}

TEST_F(CompletionTest, TheDialogFadesInTheTimeStarsOfThisShapeOneByOne) {
  StartTracing("capitals", 0);
  RunTo(Now() + 20);  // a slow shape: its time stars are two
  Complete();
  ASSERT_TRUE(dialog().visible);
  RunTo(Now() + 2);
  EXPECT_EQ(dialog().starsNumber, 2);
  EXPECT_TRUE(dialog().firstStarFading->GetBool("Running"));
  EXPECT_TRUE(dialog().secondStarFading->GetBool("Running"));
  EXPECT_FALSE(dialog().thirdStarFading->GetBool("Running"));
}

TEST_F(CompletionTest, TheSceneSizesShapesByTopic) {
  DeviceChecker::Tablet = false;
  ChooseEntry("capitals", 3);
  StartEngine();
  Load("Main");
  engine->Tick();
  ShapesManager::shapesManagers.at("capitals")->gameShapeScaleFactor = 2;
  StartTracing("capitals", 3);
  EXPECT_FLOAT_EQ(controller().CurrentShape->localScale().x, 0.95f) << "whatever the catalogue's factor";
  StartTracing("numbers", 5);
  const ShapesManager::Shape& five = controller().shapesManager->shapes[5];
  EXPECT_FLOAT_EQ(controller().CurrentShape->localScale().x, five.gamePrefab->localScale().x);
  StartTracing("smalls", 22);
  EXPECT_FLOAT_EQ(controller().ShapeObjectPnl->localScale().x, 1.45f);
}

}  // namespace
}  // namespace pw::test

namespace pw::test {
namespace {

// The scene's music plays after the intro when music is on, and the music button within reach
// mutes it, stores that and shows it.
TEST_F(TracingTest, TheMusicButtonMutesTheScenesMusic) {
  prefs().SetInt("Sound", 1);
  prefs().SetInt("Music", 1);
  StartTracing("capitals", 0);
  const AudioSource& music = *Object("/BgSound").GetComponent<AudioSource>();
  ASSERT_TRUE(Object("/BgSound").activeInHierarchy());
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FALSE(music.mute);
  Tap(Object("/Canvas/MusicButton"));
  EXPECT_TRUE(music.mute);
  EXPECT_EQ(prefs().GetInt("MusicStatus"), 1);
  EXPECT_EQ(Object("/Canvas/MusicButton/Icon").GetComponent<Image>()->sprite,
            Object("/Canvas/MusicButton").GetComponent<MusicToggle>()->musicOff);
  Tap(Object("/Canvas/MusicButton"));
  EXPECT_FALSE(music.mute);
  EXPECT_EQ(prefs().GetInt("MusicStatus"), 0);
}

}  // namespace
}  // namespace pw::test
