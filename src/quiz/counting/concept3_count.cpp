/*
 * Runs each question in two stages over the same places. StartConcept1 lays out the first picture,
 * CheckChances counts the accepted drops, and a full first stage leads to WaitForNext, which lays
 * out the second. A full second stage goes through LoadSound to the next question, or after the
 * last one back to StartConcept1, which finds none left and starts LoadSound2. Number holds the
 * stage, Chances its drops and Num the counter; they are static, so StartConcept1 sets them to 0
 * for each question.
 */
#include "quiz/counting/concept3_count.h"

#include "app/settings.h"
#include "platform/core/engine.h"
#include "quiz/frame/drop_logic.h"
#include "quiz/frame/quiz_frame.h"
#include "toolkit/drag_drop_manager.h"
#include "toolkit/drop_reactions.h"
#include "toolkit/panel_settings.h"

namespace pw::game {

PW_SCRIPT(Concept3_count, CurrentQuiz, TotalQuiz, QuizNo, Large_Fruits, Objects, ObjectPos, FruitsObj, Pos, Pos2,
          LockPnl, GameOverPnl, OldPnl, GameOverPnl2, Counter, AllObjects, Monkey, DDM, Source2222, Source22222,
          Numbers_Sfx, Once, currentNumber, StartConcept1, CheckChances, WaitForNext, LoadSound, TurnOffOld, LoadSound2,
          PlayWrongSnd, SetObject, DragFaild, Reset, StartFruitName, ShowHint)
PW_REQUIRED(Concept3_count, Large_Fruits, Objects, FruitsObj, Pos, LockPnl, GameOverPnl, Counter, AllObjects,
            Numbers_Sfx, DragPosStart)

namespace {

constexpr int kMost = 10;  // pictures in a stage
// Containers are put away by moving them here, as Start and StartConcept1 bring them back by
// position alone.
const Vec3 kOutOfView{3000, 0, 0};

// A place takes a picture of its key while the stage's picture is not in it yet.
bool Fits(Concept3_count&, const Drop& drop) { return quiz::FitsKey(drop); }

// The picture glides back and the count stays.
void Refused(Concept3_count& game, const Drop& drop) {
  Debug::Log("Pos : False");
  game.Reset();
  drop.dragged.SetActive(true);
}

// The picture leaves its slot and shows in the place.
void Accepted(Concept3_count& game, const Drop& drop) {
  // Raised before CheckChances, which compares it with currentNumber to see whether the stage is
  // full.
  Concept3_count::Chances += 1;
  game.DragFaild(&drop.dragged);
  drop.dragged.SetActive(false);
  game.CheckChances();
  game.PlayCorrectSnd();
  if (drop.record.Allobjects) drop.record.Allobjects->OnTheObject(ObjectType::ObjectName);
}

// Ten pictures at most, two stages, a container with a hint target and a place for every count.
void CheckContent(const Concept3_count& g, std::vector<std::string>& faults) {
  quiz::CheckCount("FruitsObj", g.FruitsObj.size(), kMost, faults, true);
  quiz::CheckSlots(g.Pos2, g.FruitsObj.size(), g.Pos.size(), faults);
  quiz::CheckCount("Large_Fruits", g.Large_Fruits.size(), 2, faults, true);
  quiz::CheckCount("Numbers_Sfx", g.Numbers_Sfx.size(), kMost, faults, true);
  quiz::CheckQuestions(g.TotalQuiz, g.QuizNo,
                       {{"Objects", g.Objects.size()}, {"ObjectPos", g.ObjectPos.size()}, {"FruitsObj", g.FruitsObj.size()}},
                       faults);
  for (size_t i = 0; i < g.Objects.size(); ++i)
    if (g.Objects[i] && g.Objects[i]->childCount() == 0)
      faults.push_back("Objects[" + std::to_string(i) + "] has no child for the hint to point at");
}

}  // namespace

PW_CHECK(Concept3_count, CheckContent)
PW_DROP_REACTIONS(Concept3_count::kGameType, Concept3_count, concept8, Fits, Refused, Accepted)

void Concept3_count::Start() {
  quiz::SetUpAudio(AllSources.get(), BGSOUND.get());
  DropLogic::GameType = kGameType;
  DropLogic::GameType_Game = 1;
  quiz::PlaceInSlots(FruitsObj, Pos, Pos2);
  GameObject* manager = Engine::Get().Find("DDM");
  DDM = manager ? manager->GetComponent<DragDropManager>() : nullptr;
  // Play goes on without the manager: Places() is then empty, and no place is scaled.
  if (!DDM) Debug::LogError("Concept3_count on " + gameObject().Path() + ": no object \"DDM\" with a DragDropManager");
  if (Once == 0) quiz::FirstQuestionSetUp(*this, Once, {.questions = &QuizNo});  // each question arms the hint
  // Shows the first container already during the delay before StartConcept1, which sets the same
  // position again.
  if (CurrentQuiz < TotalQuiz) {
    int c = QuizNo[CurrentQuiz];
    Objects[c]->SetLocalPosition(ObjectPos[c]);
  }
  for (const Ref<GameObject>& o : FruitsObj) o->SetActive(false);
  // A restart waits 0.25 seconds, another start 2.5. Resets is static so that it survives from
  // BeforeLeaving to here, and it is cleared once read so that it shortens one start only.
  Invoke("StartConcept1", Resets ? 0.25f : 2.5f);
  Resets = false;
  quiz::FireCall(*this);
}

std::vector<GameObject*> Concept3_count::Places() const {
  std::vector<GameObject*> places;
  if (DDM)
    for (const Ref<PanelSettings>& p : DDM->AllPanels)
      if (p) places.push_back(&p->gameObject());
  return places;
}

void Concept3_count::PlaceStage(int count) {
  std::vector<Ref<GameObject>> used(FruitsObj.begin(), FruitsObj.begin() + count);
  // The picture depends on the stage, so Number must be set before this is called: 0 takes the
  // first entry and 1 the second.
  for (const Ref<GameObject>& o : used) quiz::SetPicture(*o, Large_Fruits[Number]);
  quiz::PlaceInSlots(used, Pos, Pos2);
}

void Concept3_count::StartConcept1() {
  Debug::Log("fdfgdfg");
  if (Once == 0) quiz::FirstQuestionSetUp(*this, Once, {.questions = &QuizNo});
  if (CurrentQuiz >= TotalQuiz) {
    StartRoutine("LoadSound2");
    Debug::Log("GameOver");
    return;
  }
  if (GameOverPnl2) GameOverPnl2->SetActive(false);
  GameOverPnl->SetActive(false);
  StarT = true;
  Counter->text = "0";
  // Takes back the height that WaitForNext added, or the places would begin this question tall.
  for (GameObject* place : Places()) place->SetLocalScale({1, 1, 1});
  quiz::EmptyPanels(AllObjects);
  for (const Ref<GameObject>& o : FruitsObj) o->SetActive(false);
  LockPnl->SetActive(true);
  Chances = 0;
  Num = 0;
  Number = 0;
  int c = QuizNo[CurrentQuiz];
  // Index and count differ by one: a QuizNo value of 4 shows container 4 and asks for five
  // pictures in each stage.
  currentNumber = c + 1;
  PlaceStage(currentNumber);
  DropArea = Objects[c]->GetChild(0);
  Objects[c]->SetLocalPosition(ObjectPos[c]);
  CurrentQuiz += 1;
  StartRoutine("StartFruitName");
}

void Concept3_count::CheckChances() {
  // Num is read before it rises, so the first drop plays entry 0, which says 1. It goes back to 0
  // after each stage, so the second stage counts from one again.
  if (settings::SoundOn()) StartRoutine(quiz::PlayAfter(Source22222, Numbers_Sfx[Num], 0.4));
  Num += 1;
  Debug::Log("Nuum : " + std::to_string(Num));
  Debug::Log("Chances : " + std::to_string(Chances));
  Debug::Log("currentNumber : " + std::to_string(currentNumber));
  Debug::Log("Number : " + std::to_string(Number));
  Counter->text = std::to_string(Num);
  if (Chances < currentNumber) return;
  Chances = 0;
  Num = 0;
  // currentNumber is kept here, since the second stage needs as many pictures as the first: a
  // question of 4 takes eight drops in all.
  if (Number <= 0) {
    // The first stage is done: praise, then the second picture.
    Number = 1;
    float pause = 1;
    if (settings::SoundOn()) {
      // The longer delay lets the number, due after 0.4 seconds, start well before the praise.
      StartRoutine(quiz::PlayAfter(Source2222, quiz::RandomClip(AppriSFX), 1.5));
      pause = 2;
    }
    Invoke("WaitForNext", pause);
    return;
  }
  Number = 0;
  currentNumber = 0;
  Debug::Log("Change Quiz");
  // The last question skips the praise and the clearing in LoadSound, and its container stays
  // where it is.
  if (CurrentQuiz < TotalQuiz)
    StartRoutine("LoadSound");
  else
    Invoke("StartConcept1", 0.2f);
  if (Monkey) Monkey->SetTrigger("Talk");
}

void Concept3_count::WaitForNext() {
  Counter->text = "0";
  for (GameObject* place : Places()) {
    // Only the height grows, from 1 to 1.5, while x and z are set to 1.
    Vec3 s = place->localScale();
    place->SetLocalScale({1, s.y + 0.5f, 1});
  }
  PlaceStage(currentNumber);
}

Routine Concept3_count::LoadSound() {
  co_await NextFrame();
  if (settings::SoundOn()) {
    co_await Wait(0.75);
    co_await Wait(quiz::PlayOn(Source222.get(), quiz::RandomClip(AppriSFX)));
  }
  // TurnOffOld must run before StartConcept1, hence 0.1 against 0.2 seconds. StartConcept1 raises
  // CurrentQuiz, and TurnOffOld would then move the new question's container out of view instead
  // of the old one.
  Invoke("StartConcept1", 0.2f);
  Invoke("TurnOffOld", 0.1f);
}

void Concept3_count::TurnOffOld() {
  Counter->text = "0";
  // CurrentQuiz already points past the question just played, so the old container belongs to the
  // entry before it. The test keeps the index from going below 0.
  if (CurrentQuiz > 0) Objects[QuizNo[CurrentQuiz - 1]]->SetLocalPosition(kOutOfView);
}

Routine Concept3_count::LoadSound2() {
  return quiz::GameOver(*this, {.voice = Source222,
                                .praise = &AppriSFX,
                                .jingle = GameComplete,
                                .mascot = Monkey,
                                .shownSoundOn = {GameOverPnl2, GameOverPnl, OldPnl},
                                .shownSoundOff = {GameOverPnl2, GameOverPnl, OldPnl},
                                .leadIn = 1,
                                .afterPraise = 1});
}

void Concept3_count::PlayWrongSnd() { quiz::PlayEffect(Source.get(), WrongSnd); }

void Concept3_count::SetObject(GameObject* Ob) {
  if (Ob) quiz::KeepOnlyTouched(FruitsObj, *Ob);
}

void Concept3_count::DragFaild(GameObject* Ob) { quiz::ReturnAfterRelease(FruitsObj, Pos, Ob); }

void Concept3_count::Reset() { quiz::ResetAll(FruitsObj, Pos, {.hand = Hands.get(), .hintsOff = &OnlyOnce}); }

// Has no co_await, so the prompt is said during the call and ShortIntro's routine is handed back
// to be run.
Routine Concept3_count::StartFruitName() {
  SayPrompt();
  return quiz::ShortIntro(LockPnl);
}

Routine Concept3_count::ShowHint() { return quiz::ShowHintHand(*this, quiz::HintMove::Between, false); }

// The way to the main menu clears Chances alone, while the other exits clear the stage and the
// counter too. Only a restart sets Resets, which the next Start reads.
void Concept3_count::BeforeLeaving(Exit exit) {
  Chances = 0;
  if (exit == Exit::MainMenu) return;
  Num = 0;
  Number = 0;
  if (exit == Exit::Restart) Resets = true;
}

}  // namespace pw::game
