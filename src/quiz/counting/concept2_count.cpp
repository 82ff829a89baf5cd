/*
 * Drives a drag-and-count question: StartConcept1 lays out copies of one picture, and each
 * accepted drop reaches CheckChances, which moves the counter and the voice on. A refused drop
 * goes to Reset and leaves the count alone. Once Chances reaches currentNumber, CheckChances
 * schedules StartConcept1 again, which builds the next question or starts ShowSounds. NameOfBall,
 * BallSp and Val keep the last question for the card in OnGameOver, because currentNumber is back
 * at 0 by then.
 */
#include "quiz/counting/concept2_count.h"

#include "app/settings.h"
#include "platform/core/random.h"
#include "quiz/comparison/gameover_com4.h"
#include "quiz/frame/drop_logic.h"
#include "quiz/frame/quiz_frame.h"
#include "toolkit/drop_reactions.h"
#include "toolkit/set_highlight.h"

namespace pw::game {

PW_SCRIPT(Concept2_count, CurrentQuiz, TotalQuiz, QuizNo, Large_Fruits, FruitsObj, Pos, Pos2, LockPnl, GameOverPnl,
          GameOverPnl2, Counter, Code, AllObjects, Monkey, Source4, appriciationSFX, NumbersSFX, source, source1, Once,
          currentNumber, Num, Val, lastN, BallSp, NameOfBall, StartConcept1, CheckChances, PlayWrongSnd, SetObject,
          DragFaild, Reset, StartFruitName, ShowSounds, OnGameOver, ShowHint)
PW_REQUIRED(Concept2_count, Large_Fruits, FruitsObj, Pos, LockPnl, GameOverPnl, Counter, AllObjects, NumbersSFX,
            DropArea, DragPosStart)

namespace {

constexpr int kFewest = 5, kMost = 10;  // pictures in a question

// Every picture of a question fits the basket whose key its name ends with.
bool Fits(Concept2_count&, const Drop& drop) { return quiz::FitsKey(drop); }

// The picture glides back and the count stays.
void Refused(Concept2_count& game, const Drop& drop) {
  game.Reset();
  drop.dragged.SetActive(true);
}

// The picture leaves its slot and one more of it shows in the basket.
void Accepted(Concept2_count& game, const Drop& drop) {
  game.DragFaild(&drop.dragged);
  // Has to rise before CheckChances, which reads it both as the number to say and as the test for
  // the last picture.
  Concept2_count::Chances += 1;
  drop.dragged.SetActive(false);
  game.CheckChances();
  game.PlayCorrectSnd();
  // CheckChances has already run, so the drop that completes the question passes 0 here and the
  // earlier ones pass the question's size.
  if (drop.record.Allobjects) drop.record.Allobjects->OnTheObject2(ObjectType::ObjectName, game.currentNumber);
}

// Ten pictures at most, each with a slot and a spoken number.
void CheckContent(const Concept2_count& g, std::vector<std::string>& faults) {
  quiz::CheckCount("FruitsObj", g.FruitsObj.size(), kMost, faults, true);
  quiz::CheckSlots(g.Pos2, g.FruitsObj.size(), g.Pos.size(), faults);
  quiz::CheckCount("NumbersSFX", g.NumbersSFX.size(), kMost, faults, true);
  quiz::CheckQuestions(g.TotalQuiz, g.QuizNo, {{"Large_Fruits", g.Large_Fruits.size()}}, faults);
}

}  // namespace

PW_CHECK(Concept2_count, CheckContent)
PW_DROP_REACTIONS(Concept2_count::kGameType, Concept2_count, concept4, Fits, Refused, Accepted)

void Concept2_count::Start() {
  quiz::SetUpAudio(AllSources.get(), BGSOUND.get());
  // The drop reactions above are registered under this same constant, so the two must stay equal
  // for drops to reach this game.
  DropLogic::GameType = kGameType;
  DropLogic::GameType_Game = 1;
  quiz::PlaceInSlots(FruitsObj, Pos, Pos2);
  quiz::FireCall(*this);
  StartConcept1();
}

void Concept2_count::StartConcept1() {
  if (Source) Source->Stop();
  if (Source4) Source4->Stop();
  // Ends what the previous question left running, such as a delayed clip, before this one starts
  // its own routines.
  StopAllRoutines();
  if (Once == 0) quiz::FirstQuestionSetUp(*this, Once, {.questions = &QuizNo, .armHint = &StarT});
  if (CurrentQuiz >= TotalQuiz) {
    StartRoutine("ShowSounds");
    Debug::Log("GameOver");
    return;
  }
  Counter->text = "0";
  quiz::EmptyPanels(AllObjects);
  for (const Ref<GameObject>& o : FruitsObj) o->SetActive(false);
  LockPnl->SetActive(true);
  // Chances is static and outlives the scene's object, so each question has to start it at 0
  // itself.
  Chances = 0;
  Num = 0;
  // The upper bound is exclusive, hence the + 1: Range(5, 11) gives 5 to 10.
  currentNumber = Random::Range(kFewest, kMost + 1);
  const Sprite* picture = Large_Fruits[QuizNo[CurrentQuiz]];
  // Takes the first currentNumber objects, so FruitsObj must hold at least that many. A 7 uses
  // objects 0 to 6 and the rest stay switched off.
  std::vector<Ref<GameObject>> used(FruitsObj.begin(), FruitsObj.begin() + currentNumber);
  for (const Ref<GameObject>& o : used) quiz::SetPicture(*o, picture);
  quiz::PlaceInSlots(used, Pos, Pos2);
  // Read after SetPicture, when object 0 already carries this question's picture. "Carrot-B" gives
  // "Carrot", and a name without a hyphen is kept whole, since find then returns npos.
  std::string name = ImageName(FruitsObj[0].get());
  NameOfBall = name.substr(0, name.find('-'));
  Val = currentNumber;
  BallSp = picture;
  CurrentQuiz += 1;
  StartRoutine("StartFruitName");
}

void Concept2_count::CheckChances() {
  quiz::ClearHighlights(Code.get());
  Num += 1;
  Counter->text = std::to_string(Num);
  // The third drop has Chances at 3 and plays entry 2. The last drop passes this test by, and its
  // number is said as the total instead.
  if (Chances < currentNumber) {
    if (settings::SoundOn()) quiz::PlayOn(source.get(), NumbersSFX[Chances - 1]);
    return;
  }
  Chances = 0;
  Num = 0;
  // Saved before currentNumber is cleared, because the total below and the game over in ShowSounds
  // still need it.
  lastN = currentNumber;
  currentNumber = 0;
  Debug::Log("Change Quiz");
  float pause = 0.1f;
  // After the last question no total is played here: the short pause leads to ShowSounds, which
  // hands that number to the game over.
  if (CurrentQuiz < TotalQuiz) {
    pause = 1;
    if (settings::SoundOn()) {
      // The total, then the appreciation as soon as it has been said.
      const AudioClip* total = NumbersSFX[lastN - 1];
      StartRoutine(quiz::PlayAfter(source, total, 0.1));
      // Uses a second source and waits for the length of the total, so a total of 1.5 seconds
      // delays the praise by 1.5. Without a total the delay is 0.
      StartRoutine(quiz::PlayAfter(source1, quiz::RandomClip(appriciationSFX), total ? total->length : 0));
      pause = 2;
    }
  }
  Invoke("StartConcept1", pause);
  if (Monkey) Monkey->SetTrigger("Talk");
}

void Concept2_count::PlayWrongSnd() { quiz::PlayEffect(Source.get(), WrongSnd); }

void Concept2_count::SetObject(GameObject* Ob) {
  if (Ob) quiz::KeepOnlyTouched(FruitsObj, *Ob, {.highlights = Code.get()});
}

void Concept2_count::DragFaild(GameObject* Ob) { quiz::ReturnAfterRelease(FruitsObj, Pos, Ob); }

void Concept2_count::Reset() {
  quiz::ResetAll(FruitsObj, Pos, {.highlights = Code.get(), .hand = Hands.get(), .hintsOff = &OnlyOnce});
}

// Not a coroutine itself, as it has no co_await: the prompt is said during the call, and the
// routine handed back is the one from ShortIntro.
Routine Concept2_count::StartFruitName() {
  SayPrompt();
  return quiz::ShortIntro(LockPnl);
}

Routine Concept2_count::ShowSounds() {
  return quiz::GameOver(*this, {.voice = source,
                                .praise = &appriciationSFX,
                                .jingle = GameComplete,
                                .mascot = Monkey,
                                .shownSoundOn = {GameOverPnl, GameOverPnl2},
                                .shownSoundOff = {GameOverPnl, GameOverPnl2},
                                .said = lastN > 0 ? NumbersSFX[lastN - 1] : nullptr,
                                .afterPraise = 0.5,
                                .clapsSilently = true});
}

// Bound in the scene to the game-over panel's appearance: the card counts the last question's
// pictures ("7 Carrots").
void Concept2_count::OnGameOver() {
  // Without a Gameover_Com4 on the same object nothing happens.
  if (auto* card = gameObject().GetComponent<Gameover_Com4>()) card->ShowGameOver(NameOfBall, BallSp, Val);
}

Routine Concept2_count::ShowHint() { return quiz::ShowHintHand(*this, quiz::HintMove::Between, false); }

}  // namespace pw::game
