// The opening sequences on a fixture of ten plain pieces and the mascot in a holder that walks
// in: their timing with and without sound, the word level without the mascot, the restart that
// shows the end state at once, the tablet's offset, and OnParticles' one effect.
#include <set>
#include <vector>

#include "app/device_checker.h"
#include "app/open_sequence4.h"
#include "app/settings.h"
#include "quiz/counting/concept1_count.h"
#include "app_test.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio.h"

namespace pw::test {
namespace {

// Counts the one-shot sounds the game starts.
class CountingAudio : public AudioOutput {
 public:
  void Play(const AudioSource&, const AudioClip&, bool) override {}
  void PlayOneShot(const AudioSource&, const AudioClip&, float) override { ++oneShots; }
  void Stop(const AudioSource&) override {}
  void SetLevel(const AudioSource&, float) override {}
  void Forget(const AudioSource&) override {}
  int oneShots = 0;
};

class CountingBackend : public HeadlessBackend {
 public:
  explicit CountingBackend(CountingAudio& audio) : audio_(audio) {}
  AudioOutput* audio() override { return &audio_; }

 private:
  CountingAudio& audio_;
};

class OpeningSequences : public AppTest {
 protected:
  // A fresh process on the same settings whose sounds are counted.
  void RestartCounting() {
    Restart();
    engine.reset();
    sounds = CountingAudio{};
    StartEngine(std::make_unique<CountingBackend>(sounds));
  }

  // Loads the fixture and switches one sequence on; it starts in the next frame.
  void Play(const char* sequence) {
    root_ = &LoadFixture("app_openings.json");
    Find(sequence).SetActive(true);
    MarkStart();
  }
  GameObject& Find(const std::string& path) {
    GameObject* o = root_->Find(path);
    if (!o) throw std::runtime_error("no " + path);
    return *o;
  }
  GameObject& Piece(int k) { return Find("Pieces/P" + std::to_string(k)); }
  GameObject& Walk() { return Find("Walk"); }
  GameObject& Mascot() { return Find("Walk/Mascot"); }
  std::string MascotState() { return Mascot().GetComponent<Animator>()->currentState(); }
  // The fixture's distances: time[k] = 7 (k + 1); its pieces start at (100 k, 10 k, 5).
  static float Distance(int k) { return 7.f * (k + 1); }

  // Where everything is: the pieces, the walking holder, the mascot's turn and state.
  std::vector<std::string> Snapshot() {
    std::vector<std::string> out;
    for (int k = 0; k < 10; ++k) {
      Vec3 p = Piece(k).localPosition();
      out.push_back(std::to_string(p.x) + "," + std::to_string(p.y) + (Piece(k).activeSelf() ? "" : " off"));
    }
    out.push_back(std::to_string(Walk().localPosition().x) + " " + std::to_string(Mascot().localEulerAngles().y) +
                  " " + MascotState());
    return out;
  }

  CountingAudio sounds;

 private:
  GameObject* root_ = nullptr;
};

// With the sound off every step of every sequence comes at the same moment, only without
// its swish.
TEST_F(OpeningSequences, SoundOffKeepsTheTimingWithoutTheSwishes) {
  const struct {
    const char* sequence;
    int swishes;
  } cases[] = {{"Seq", 3}, {"Seq2", 4}, {"Seq3", 3}, {"Seq4", 5}, {"Seq5", 6}};
  for (auto c : cases) {
    SCOPED_TRACE(c.sequence);
    std::vector<std::vector<std::string>> frames[2];
    for (int sound : {1, 0}) {
      RestartCounting();
      settings::SetSound(sound);
      Play(c.sequence);
      for (double t = 0.05; t < 6; t += 0.1) {
        RunTo(t);
        frames[sound].push_back(Snapshot());
      }
      EXPECT_EQ(sounds.oneShots, sound ? c.swishes : 0);
    }
    EXPECT_EQ(frames[0], frames[1]);
  }
}

// The fourth sequence's moments: the first piece risen by 0.75 s, the mascot walking from
// 2 s to 3.5 s, idle after its turn and waving 0.75 s later.
TEST_F(OpeningSequences, TheFourthSequenceWalksTheMascotInAndWaves) {
  Play("Seq4");
  RunTo(0.76);
  EXPECT_FLOAT_EQ(Piece(0).localPosition().y, Distance(0));
  RunTo(1.98);
  EXPECT_FLOAT_EQ(Walk().localPosition().x, -400);
  RunTo(2.75);
  EXPECT_NEAR(Walk().localPosition().x, -200, 6);
  EXPECT_EQ(MascotState(), "Walk");
  RunTo(3.8);
  EXPECT_EQ(Walk().localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(Mascot().localEulerAngles(), (Vec3{0, -180, 0}));
  EXPECT_EQ(MascotState(), "Idel");
  EXPECT_TRUE(Piece(7).activeSelf() && Piece(8).activeSelf());
  RunTo(4.45);
  EXPECT_EQ(MascotState(), "Wave");
}

// The tracing scene's sequence brings the scenery in a word level too, but not the mascot,
// whom a word leaves no room for.
TEST_F(OpeningSequences, TheSecondSequenceEndsWithoutTheMascotInAWordLevel) {
  const struct {
    int letterType;
    bool walksIn;
  } cases[] = {{0, true}, {1, true}, {2, false}};
  for (auto c : cases) {
    SCOPED_TRACE(c.letterType);
    Restart();
    Menu::LetterType = c.letterType;
    Play("Seq2");
    RunTo(5);
    EXPECT_FLOAT_EQ(Piece(0).localPosition().y, 0 + Distance(0));
    EXPECT_FLOAT_EQ(Piece(1).localPosition().x, 100 + Distance(1));
    EXPECT_FLOAT_EQ(Piece(2).localPosition().x, 200 - Distance(2));
    EXPECT_FLOAT_EQ(Piece(3).localPosition().x, 300 - Distance(3));
    EXPECT_FLOAT_EQ(Piece(4).localPosition().x, 400 + Distance(4));
    EXPECT_FLOAT_EQ(Piece(6).localPosition().y, 60 + Distance(6));
    EXPECT_FLOAT_EQ(Walk().localPosition().x, c.walksIn ? 0 : -400);
    EXPECT_FLOAT_EQ(Mascot().localEulerAngles().y, c.walksIn ? -180 : 0);
    EXPECT_EQ(MascotState(), "Idel");
  }
}

// A restarted game (Menu.Once set) shows the end state in its first frame and the mascot
// waves 0.75 s later; a first visit plays the whole sequence and then sets Menu.Once.
TEST_F(OpeningSequences, TheFourthSequencePlacesEverythingAtOnceAfterARestart) {
  Menu::Once = true;
  Play("Seq4");
  RunTo(0);
  EXPECT_EQ(Piece(0).localPosition(), (Vec3{0, Distance(0), 0}));
  EXPECT_EQ(Piece(1).localPosition(), (Vec3{100, Distance(1), 0}));
  for (int k = 2; k <= 4; ++k) EXPECT_EQ(Piece(k).localPosition(), (Vec3{Distance(k), 10.f * k, 0})) << k;
  EXPECT_EQ(Piece(5).localPosition(), (Vec3{500, Distance(5), 0}));
  EXPECT_EQ(Walk().localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(Mascot().localEulerAngles(), (Vec3{0, -180, 0}));
  EXPECT_TRUE(Piece(7).activeSelf());
  EXPECT_TRUE(Piece(8).activeSelf());
  RunTo(0.7);
  EXPECT_EQ(MascotState(), "Idel");
  RunTo(0.8);
  EXPECT_EQ(MascotState(), "Wave");

  Restart();
  Play("Seq4");
  RunTo(3.6);
  EXPECT_FALSE(Menu::Once);
  RunTo(3.7);
  EXPECT_TRUE(Menu::Once);
}

// Without its optional pieces the fourth sequence goes from the first two moves straight to
// the mascot, who then walks from 1 s to 2.5 s.
TEST_F(OpeningSequences, TheFourthSequenceWithoutItsOptionalPiecesWalksInAfterOneSecond) {
  Play("Seq4");
  auto* sequence = Find("Seq4").GetComponent<OpenSequence4>();
  sequence->House = sequence->Fan = sequence->wood = sequence->Board = false;
  RunTo(0.98);
  EXPECT_FLOAT_EQ(Walk().localPosition().x, -400);
  RunTo(1.75);
  EXPECT_NEAR(Walk().localPosition().x, -200, 6);
  EXPECT_EQ(MascotState(), "Walk");
  for (int k = 2; k <= 5; ++k) EXPECT_EQ(Piece(k).localPosition(), (Vec3{100.f * k, 10.f * k, 5})) << k;
}

TEST_F(OpeningSequences, TheFifthSequenceMovesItsLastPieceForATablet) {
  for (bool tablet : {false, true}) {
    SCOPED_TRACE(tablet);
    Restart();
    DeviceChecker::Tablet = tablet;
    Menu::Once = true;
    Play("Seq5");
    RunTo(0);
    EXPECT_FALSE(Menu::Once);  // it always plays
    EXPECT_FALSE(Piece(8).activeSelf());
    EXPECT_EQ(Piece(9).localPosition(), (Vec3{0, 0, 0}));
    RunTo(6);
    EXPECT_TRUE(Menu::Once);
    EXPECT_TRUE(Piece(8).activeSelf());
    EXPECT_TRUE(Find("Concept").activeSelf());
    EXPECT_FLOAT_EQ(Piece(4).localPosition().x, 400 + Distance(4));  // the stone
    EXPECT_EQ(Piece(9).localPosition(), (Vec3{tablet ? 35.f : 0.f, 0, 0}));
    EXPECT_EQ(Walk().localPosition(), (Vec3{0, 0, 0}));
  }
}

TEST_F(OpeningSequences, OnParticlesShowsExactlyOneEffectEachTime) {
  Play("Seq");  // any: the effects are apart from the sequences
  GameObject& effects = Find("Effects");
  std::set<std::string> seen;
  for (int i = 0; i < 30; ++i) {
    effects.SetActive(true);
    int shown = 0;
    for (int k = 0; k < effects.childCount(); ++k)
      if (effects.GetChild(k)->activeSelf()) {
        ++shown;
        seen.insert(effects.GetChild(k)->name);
      }
    EXPECT_EQ(shown, 1);
    effects.SetActive(false);
  }
  EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
}  // namespace pw::test

namespace pw::test {
namespace {

// In the counting game the mascot walks in on a first visit; its restart button reloads the
// scene with everything in place at once, and its next button brings the whole opening again.
TEST_F(OpeningSequences, ARestartedCountingGameSkipsItsOpeningAndNextPlaysIt) {
  Load("Counting1");
  auto holder = [&] { return Object("/Canvas/MascotWalk").localPosition().x; };
  RunTo(0.5);
  EXPECT_EQ(holder(), -600);
  RunTo(6);
  EXPECT_EQ(holder(), 0);
  EXPECT_TRUE(Menu::Once);

  engine->FindObjectOfType<Concept1_count>()->LoadRestart();
  MarkStart();
  RunTo(0.05);
  EXPECT_EQ(SceneName(), "Counting1");
  EXPECT_EQ(holder(), 0);
  EXPECT_EQ(Object("/Canvas/Title").localPosition().y, 420);
  EXPECT_EQ(Object("/Canvas/Scenery/Hills").localPosition().y, 0);
  EXPECT_TRUE(Object("/Canvas/Sun").activeSelf());

  engine->FindObjectOfType<Concept1_count>()->LoadNext();
  engine->Tick();
  Load("Counting1");  // back in the game after next, which cleared Menu.Once
  RunTo(0.5);
  EXPECT_FALSE(Menu::Once);
  EXPECT_EQ(holder(), -600);
}

}  // namespace
}  // namespace pw::test

namespace pw::test {
namespace {

// From the logo card to the start screen there is always something besides the sky and its
// clouds and hills, from the first quarter second on: flowers rise onto the hills, a butterfly
// and a bird come in and the mascot walks in while the start screen is still on its way.
TEST_F(OpeningSequences, TheMenuShowsMoreThanTheSkyWhileItsStartScreenComes) {
  Load("Logo");
  RunTo(2.05);
  ASSERT_EQ(SceneName(), "Main");
  MarkStart();
  auto seen = [&] {
    std::vector<std::string> out;
    for (Image* image : engine->FindObjectsOfType<Image>()) {
      GameObject& o = image->gameObject();
      const std::string path = o.Path();
      if (!image->isActiveAndEnabled() || image->color.a == 0 || path.starts_with("/Canvas/Scenery") ||
          path.starts_with("/Canvas/Background"))
        continue;
      Vec3 c[4];
      o.GetComponent<RectTransform>()->GetWorldCorners(c);
      if (c[2].x > 0 && c[0].x < 1920 && c[2].y > 0 && c[0].y < 1080) out.push_back(path);
    }
    return out;
  };
  for (double t = 0.3; t < 4; t += 0.1) {
    RunTo(t);
    EXPECT_FALSE(seen().empty()) << "only the sky at " << t << " s";
  }
}

}  // namespace
}  // namespace pw::test

namespace pw::test {
namespace {

// In every scene it walks into, the mascot waits off the screen before it comes, on a wide
// phone too; once in, it stands wholly on it, on a tablet too. (The tracing scene's mascot
// stands in a holder of its own and is not measured here.)
TEST_F(OpeningSequences, TheMascotWaitsOffTheScreenAndStandsOnIt) {
  const HeadlessOptions screens[] = {{1920, 1080, 160}, {2400, 1080, 400}, {2048, 1536, 264}};
  const std::vector<std::string> scenes = BuildScenesWith("\"/Canvas/MascotWalk/Mascot\"");
  EXPECT_GE(scenes.size(), 3u);
  for (const std::string& scene : scenes) {
    for (HeadlessOptions screen : screens) {
      SCOPED_TRACE(scene + " " + std::to_string(screen.width));
      Restart(screen);
      Load(scene);
      auto corners = [&](Vec3 c[4]) {
        Object("/Canvas/MascotWalk/Mascot").GetComponent<RectTransform>()->GetWorldCorners(c);
      };
      Vec3 c[4];
      RunTo(0.1);
      corners(c);
      EXPECT_LT(std::max(c[0].x, c[2].x), 0);
      RunTo(6);
      corners(c);
      EXPECT_GT(std::min(c[0].x, c[2].x), 0);
      EXPECT_GT(std::min(c[0].y, c[2].y), -0.05f * screen.height);  // its feet may touch the edge
    }
  }
}

}  // namespace
}  // namespace pw::test
