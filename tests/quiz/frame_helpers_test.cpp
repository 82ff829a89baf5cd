// The frame's sequences in the forms the games give them (timings, appreciations, hooks, what a
// return also does), on a probe game built in code.
#include "platform/animation/animator.h"
#include "quiz/frame/quiz_frame.h"
#include "quiz/quiz_test.h"

namespace pw::test {

// A quiz game that records what the frame's sequences call on it.
class ProbeGame : public QuizGame {
 public:
  ProbeGame() : QuizGame({.next = 0, .previous = 0}) {}
  Ref<GameObject> Hands, DragPosStart, DropArea;
  bool Stop = false;
  // Engine times at which the frame called each member. A value of -1 means that the call has not
  // come.
  double startedAt = -1, clapsAt = -1, leftAt = -1;
  void StartConcept1() { startedAt = Engine::Get().time(); }
  Routine ClapSnd() {
    clapsAt = Engine::Get().time();
    co_return;
  }

 protected:
  void BeforeLeaving(Exit) override { leftAt = Engine::Get().time(); }
};
PW_SCRIPT(ProbeGame, StartConcept1, ClapSnd)

namespace {

class FrameHelpers : public QuizTest {
 protected:
  void SetUp() override {
    QuizTest::SetUp();
    StartEngine();
    game = engine->CreateObject("Game")->AddComponent<ProbeGame>();
    voice = engine->CreateObject("Voice")->AddComponent<AudioSource>();
    mascot = engine->CreateObject("Monkey")->AddComponent<Animator>();
    mascot->controller = AnimatorControllerAsset::LoadAsset("mascot");
    // With a single clip in the list the choice of appreciation is fixed, so a test can work out
    // times from praise[0]->length.
    praise = {AudioClip::LoadAsset("voice/praise_great_job")};
    engine->Tick();
    MarkStart();
  }
  void MarkStart() { start = engine->time(); }
  // Passes "not called" through as -1. Subtracting the start from it would give a number that
  // depends on when the test began.
  double Since(double t) const { return t < 0 ? -1 : t - start; }
  // Runs to `seconds` after the start and returns when the voice began playing (-1: never).
  double VoiceStartsBy(double seconds) {
    double at = -1;
    while (engine->time() < start + seconds) {
      engine->Tick();
      // Just the first frame with the voice playing is kept, but the loop still runs to the full
      // time, so callers can then check events that come after the voice.
      if (at < 0 && voice->isPlaying()) at = engine->time() - start;
    }
    return at;
  }

  ProbeGame* game = nullptr;
  AudioSource* voice = nullptr;
  Animator* mascot = nullptr;
  std::vector<const AudioClip*> praise;
  double start = 0;
};

// The times are seconds after the win: praiseAt is when the voice starts and nextAt is when
// StartConcept1 is called. `talks` is whether the mascot is in "Talk" one frame after the win.
struct WonCase {
  const char* form;
  int sound;
  bool last;
  quiz::QuestionWon won;
  double praiseAt;  // -1: no appreciation
  double nextAt;
  bool talks;
};

TEST_F(FrameHelpers, AWonQuestionSpeaksPausesAndTalksAsTheGameTimesIt) {
  const quiz::QuestionWon standard{.praise = &praise};
  const quiz::QuestionWon matching{.praise = &praise, .praiseAfter = 1, .pause = 0.5f, .pauseSpoken = 1.5f,
                                   .talkOnlyWhenSpoken = true};
  const WonCase cases[] = {
      {"standard, sound on", 1, false, standard, 0.25, 2.5, true},
      {"standard, the last question", 1, true, standard, -1, 1, true},
      {"standard, sound off", 0, false, standard, -1, 1, true},
      {"matching, sound on", 1, false, matching, 1, 1.5, true},
      {"matching, sound off", 0, false, matching, -1, 0.5, false},
  };
  for (const WonCase& c : cases) {
    SCOPED_TRACE(c.form);
    Switches(c.sound, 0, 1);
    // The cases share one game, voice and mascot. A voice still playing, a mascot still in "Talk"
    // or an old startedAt would otherwise be taken for a result of the next case.
    voice->Stop();
    mascot->Play("Idle");
    game->startedAt = -1;
    MarkStart();
    quiz::QuestionWon won = c.won;
    won.voice = voice;
    won.mascot = mascot;
    quiz::WinQuestion(*game, c.last, won);
    engine->Tick();
    EXPECT_EQ(mascot->currentState() == "Talk", c.talks);
    // Three seconds is longer than the largest nextAt, 2.5, so this run also covers the call that
    // startedAt is checked for below.
    double praised = VoiceStartsBy(3);
    if (c.praiseAt < 0)
      EXPECT_EQ(praised, -1);
    else
      EXPECT_NEAR(praised, c.praiseAt, 1.5 * kFrame);
    EXPECT_NEAR(Since(game->startedAt), c.nextAt, 1.5 * kFrame);
  }
}

TEST_F(FrameHelpers, AGameOverWaitsItsLeadInAndPraiseThenStopsWhatTheHookStopsBeforeTheClaps) {
  Switches(1, 0, 1);
  GameObject* panel = engine->CreateObject("GameOverPnl");
  panel->SetActive(false);
  // The hook writes to this local by reference, so the routine has to reach the hook before the
  // test body ends.
  double hookAt = -1;
  quiz::GameOverShow show{.voice = voice,
                          .praise = &praise,
                          .mascot = mascot,
                          .shownSoundOn = {panel},
                          .leadIn = 1,
                          .afterPraise = 0.5,
                          .beforeClaps = [&] { hookAt = engine->time(); }};
  MarkStart();
  game->StartRoutine(quiz::GameOver(*game, show));
  EXPECT_NEAR(VoiceStartsBy(1.5), 1, 2 * kFrame);  // after a frame and the lead-in
  const double celebrated = 1 + praise[0]->length + 0.5;
  while (!panel->activeSelf() && Now() < 10) engine->Tick();
  EXPECT_NEAR(Since(engine->time()), celebrated, 2 * kFrame);
  // Compared exactly, without a tolerance: the loop stopped on the frame that showed the panel,
  // and the hook and the claps must carry that same frame's time.
  EXPECT_EQ(hookAt, engine->time());
  EXPECT_EQ(game->clapsAt, engine->time());
  EXPECT_EQ(mascot->currentState(), "Clap");
  while (game->leftAt < 0 && Now() < 20) engine->Tick();
  EXPECT_NEAR(Since(game->leftAt), celebrated + 5.75, 2 * kFrame);
}

TEST_F(FrameHelpers, ReturnsAndTouchesDoWhatTheGameAsksOfEveryObject) {
  std::vector<Ref<GameObject>> slots{engine->CreateObject("Slot0"), engine->CreateObject("Slot1")};
  slots[0]->SetLocalPosition({-100, 0, 0});
  slots[1]->SetLocalPosition({100, 0, 0});
  std::vector<Ref<GameObject>> objects;
  for (int k = 0; k < 2; ++k) {
    GameObject& o = Picture("Fruit" + std::to_string(k), "Apple-S");
    o.AddComponent<ObjectSettings>();
    // The home slots are crossed: object 0 belongs to slot 1 and object 1 to slot 0. A return that
    // went by list index instead of Sibling would put both in the wrong place.
    o.AddComponent<DropLogic>()->Sibling = 1 - k;
    objects.push_back(&o);
  }
  objects.push_back(nullptr);  // an unset entry is skipped
  GameObject& touched = *objects[0];

  // The touched object stays draggable at its own scale and gets the new pivot, while the other is
  // locked and enlarged to 1.5. The release checks below build on this state.
  quiz::KeepOnlyTouched(objects, touched, {.pivot = quiz::kPivotCentre, .othersScale = 1.5f});
  EXPECT_TRUE(quiz::Draggable(touched));
  EXPECT_FALSE(quiz::Draggable(*objects[1]));
  EXPECT_EQ(objects[1]->localScale(), (Vec3{1.5f, 1.5f, 1.5f}));
  EXPECT_EQ(touched.localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(touched.GetComponent<RectTransform>()->pivot, quiz::kPivotCentre);

  // Releasing a locked object reports false and leaves it locked. Releasing the touched one
  // reports true, frees both objects and sends each to its slot with the pivot asked for.
  EXPECT_FALSE(quiz::ReturnAfterRelease(objects, slots, objects[1].get()));  // it could not be dragged
  EXPECT_FALSE(quiz::Draggable(*objects[1]));
  EXPECT_TRUE(quiz::ReturnAfterRelease(objects, slots, &touched, {.pivot = quiz::kPivotBottom}));
  for (int k = 0; k < 2; ++k) {
    EXPECT_TRUE(quiz::Draggable(*objects[k]));
    EXPECT_EQ(objects[k]->localPosition(), slots[1 - k]->localPosition());
    EXPECT_EQ(objects[k]->GetComponent<RectTransform>()->pivot, quiz::kPivotBottom);
  }

  GameObject* hand = engine->CreateObject("Hand");
  bool hintsOff = false;
  // Moves object 0 off its slot, since the release has just put it there and ResetAll would
  // otherwise have nothing to move.
  objects[0]->SetLocalPosition({0, 300, 0});
  // Besides returning the objects, this hides the hand and sets the caller's flag through the
  // pointer. The scale of 1 is checked on object 1, the one enlarged earlier.
  quiz::ResetAll(objects, slots, {.hand = hand, .hintsOff = &hintsOff, .also = {.scale = 1}});
  EXPECT_FALSE(hand->activeSelf());
  EXPECT_TRUE(hintsOff);
  EXPECT_EQ(objects[0]->localPosition(), slots[1]->localPosition());
  EXPECT_EQ(objects[1]->localScale(), (Vec3{1, 1, 1}));
}

TEST_F(FrameHelpers, TheHintHandGlidesToTheDropAreasLocalOrWorldPosition) {
  GameObject* parent = engine->CreateObject("Board");
  // The board's offset keeps the two targets apart: a drop area at local (200, 0) lies at (40 +
  // 200, 30 + 0) = (240, 30) in the world. With the parent at the origin both moves would end at
  // the same point.
  parent->SetPosition({40, 30, 0});
  game->Hands = engine->CreateObject("Hand");
  game->DragPosStart = engine->CreateObject("From");
  game->DropArea = engine->CreateObject("To", parent);
  game->DropArea->SetLocalPosition({200, 0, 0});
  for (auto [move, target] : {std::pair{quiz::HintMove::Glide, Vec3{200, 0, 0}},
                              std::pair{quiz::HintMove::GlideToWorld, Vec3{240, 30, 0}}}) {
    game->StartRoutine(quiz::ShowHintHand(*game, move, false));
    // The extra frame lets the glide reach its end before the position is read. Half a second
    // later the hand must have hidden itself, ready for the second move.
    engine->RunSeconds(0.25 + 1.2 + kFrame);
    EXPECT_NEAR(game->Hands->localPosition().x, target.x, 0.01f);
    EXPECT_NEAR(game->Hands->localPosition().y, target.y, 0.01f);
    engine->RunSeconds(0.5);
    EXPECT_FALSE(game->Hands->activeSelf());
  }
}

}  // namespace
}  // namespace pw::test
