/*
 * Plays each question as three rounds on a balance, one per size, in the order held in Values.
 * StartConcept1 draws the orders and shows the first size. A right drop runs through CheckAnim to
 * CheckChances, which brings in the next size or closes the question; a wrong one runs through
 * PlayWrongSnd to OnIt, which puts the picture back. PanelCurrent must be set before either path
 * starts, because Balance finds the animator through it. LockPnl is up during the timed waits of
 * both paths.
 */
#include "quiz/comparison/concept3_com.h"

#include <algorithm>

#include "app/menu.h"
#include "app/settings.h"
#include "platform/core/random.h"
#include "platform/graphics/sprite.h"
#include "quiz/comparison/gameover_com3.h"
#include "quiz/frame/drop_logic.h"
#include "quiz/frame/quiz_frame.h"
#include "toolkit/drop_reactions.h"

namespace pw::game {

PW_SCRIPT(Concept3_Com, CurrentQuiz, TotalQuiz, QuizNo, Once, QuesAsked, CurrentType, Once2, PP, Small_Fruits,
          Medium_Fruits, Large_Fruits, FruitsSFX, FruitsObj, Taraju, Objects_Panels, Images_Objects, DummyObjs,
          AllObjects, NameOfBall, BallSp, DummyObj, OldSprite, Pos, Pos2, LockPnl, GameOverPnl, OldPnl, GameOverEffect,
          Monkey, source2, Drop, StartConcept1, CheckChances, CheckAnim, PlayWrongSnd, OnIt, SetObject, DragFaild,
          Reset, FF, StopMonkey, OnGameOver, StartFruitName, LoadSound, ShowHint)
PW_REQUIRED(Concept3_Com, Small_Fruits, Medium_Fruits, Large_Fruits, FruitsSFX, FruitsObj, Taraju, Objects_Panels,
            Images_Objects, DummyObjs, AllObjects, Pos, LockPnl, GameOverPnl, DragPosStart, DropArea)

namespace {

// The balance's checks: the key against the pan's, and the animation of a wrong drop.
bool Fits(Concept3_Com&, const Drop& drop) { return quiz::FitsKey(drop); }

// The wrong picture lies on the pan while the balance tips, then goes back to its slot.
void Refused(Concept3_Com& game, const Drop& drop) {
  Debug::Log("asdasd");
  Concept3_Com::PanelCurrent = &drop.panel;
  game.PlayWrongSnd(&drop.dragged);
  game.DragFaild(&drop.dragged);
  // PlayWrongSnd has kept this object in DummyObj, and OnIt shows it again 2 seconds later.
  drop.dragged.SetActive(false);
}

// The picture lies on the pan and the balance levels; it stays off its slot for the question.
void Accepted(Concept3_Com& game, const Drop& drop) {
  Concept3_Com::PanelCurrent = &drop.panel;
  // Counted before CheckAnim, whose delayed CheckChances reads the total.
  Concept3_Com::Chances += 1;
  game.CheckAnim();
  game.PlayCorrectSnd();
  game.DragFaild(&drop.dragged);
  if (drop.record.Allobjects) drop.record.Allobjects->OnTheObject_2(ImageName(&drop.dragged));
  drop.dragged.SetActive(false);
}

// Three of each per-size list; QuizNo long enough for the restarts, which raise CurrentQuiz up to
// 10, and for every question.
void CheckContent(const Concept3_Com& g, std::vector<std::string>& faults) {
  quiz::CheckCount("FruitsObj", g.FruitsObj.size(), 3, faults);
  quiz::CheckCount("Objects_Panels", g.Objects_Panels.size(), 3, faults);
  quiz::CheckCount("Images_Objects", g.Images_Objects.size(), 3, faults);
  quiz::CheckCount("DummyObjs", g.DummyObjs.size(), 3, faults);
  quiz::CheckCount("AllObjects", g.AllObjects.size(), 3, faults);
  // Sorted as a copy, since the order itself is free: 2, 0, 1 passes, while 0, 0, 1 is a fault.
  std::vector<int> sizes = g.Values;
  std::sort(sizes.begin(), sizes.end());
  if (sizes != std::vector<int>{0, 1, 2}) faults.push_back("_Values is not an order of the sizes 0, 1 and 2");
  quiz::CheckSlots(g.Pos2, 3, g.Pos.size(), faults);
  quiz::CheckCount("QuizNo", g.QuizNo.size(), 11, faults, true);
  quiz::CheckQuestions(g.TotalQuiz, g.QuizNo,
                       {{"Small_Fruits", g.Small_Fruits.size()}, {"Medium_Fruits", g.Medium_Fruits.size()},
                        {"Large_Fruits", g.Large_Fruits.size()}, {"FruitsSFX", g.FruitsSFX.size()}},
                       faults);
}

}  // namespace

PW_CHECK(Concept3_Com, CheckContent)
PW_DROP_REACTIONS(3, Concept3_Com, concept3, Fits, Refused, Accepted)

void Concept3_Com::Start() {
  quiz::SetUpAudio(AllSources.get(), BGSOUND.get());
  DropLogic::GameType = 3;
  DropLogic::GameType_Game = 0;
  // With the pivot at the bottom, a slot marks the foot of a picture whatever its height.
  for (const Ref<GameObject>& o : FruitsObj) quiz::SetPivot(*o, quiz::kPivotBottom);
  quiz::PlaceInSlots(FruitsObj, Pos, Pos2);
  quiz::FireCall(*this);
  Invoke("StartConcept1", 0.01f);
}

// All pans and far pictures are cleared first, so only size t is left in view. t must be 0 to 2,
// as it indexes the lists unchecked; fromCheckChances changes only the log text.
void Concept3_Com::BringIntoView(int t, bool fromCheckChances) {
  for (const Ref<GameObject>& pan : Objects_Panels) pan->SetLocalPosition({kPanAwayX, 0, 0});
  for (const Ref<GameObject>& o : Images_Objects) o->SetActive(false);
  for (const Ref<GameObject>& o : DummyObjs) o->SetActive(false);
  int c = QuizNo[CurrentQuiz];
  const std::vector<const Sprite*>* sizes[] = {&Small_Fruits, &Medium_Fruits, &Large_Fruits};
  quiz::SetPicture(*Images_Objects[t], (*sizes[t])[c]);
  Images_Objects[t]->SetActive(true);
  Objects_Panels[t]->SetLocalPosition({kPanInUseX, 0, 0});
  const char* logs[] = {"Small Type", fromCheckChances ? "medium Type" : "Medium Type", "Large Type"};
  Debug::Log(logs[t]);
}

void Concept3_Com::TurnBalance() {
  // The draws 2, 4, 6 and 8 turn the balance, so it is turned in 4 cases of 9.
  int r = Random::Range(1, 10);
  Taraju->SetLocalEulerAngles({0, r % 2 == 0 ? 180.0f : 0.0f, 0});
}

// Puts the pivot back to the bottom as well, because SetObject moves it to the centre for
// dragging.
void Concept3_Com::ReturnAll() {
  quiz::ReturnAll(FruitsObj, Pos, {.draggable = true, .pivot = quiz::kPivotBottom});
}

// Any missing link, such as no judged drop yet or a pan without a record, gives null, so callers
// test the result before setting a trigger.
Animator* Concept3_Com::Balance() const {
  auto* record = PanelCurrent ? PanelCurrent->GetComponent<ObjectType>() : nullptr;
  return record && record->Parents ? record->Parents->GetComponent<Animator>() : nullptr;
}

void Concept3_Com::StartConcept1() {
  StarT = true;
  // As the list is shuffled before each pick, a fruit from an earlier question can come up again.
  RandomCommon::Random_QuesInt(QuizNo, static_cast<int>(QuizNo.size()));
  if (QuesAsked >= TotalQuiz) return;
  if (GameOverEffect) GameOverEffect->SetActive(false);
  if (lastRoutine) StopRoutine(lastRoutine);
  if (Source) Source->Stop();
  quiz::EmptyPanels(AllObjects);

  LockPnl->SetActive(true);
  RandomCommon::Random_QuesInt(Pos2, static_cast<int>(Pos2.size()));
  // An order of 2, 0, 1 asks for the large size first, then the small, then the medium.
  RandomCommon::Random_QuesInt(Values, static_cast<int>(Values.size()));
  RandomCommon::Random_SlotSingle(Pos, static_cast<int>(Pos.size()));
  Chances = 0;

  if (Once2 != 0) {
    TurnBalance();
  } else {
    Taraju->SetLocalEulerAngles({0, 0, 0});
    Once2 = 1;
  }
  Taraju->SetActive(true);

  int c = QuizNo[CurrentQuiz];
  quiz::SetPicture(*FruitsObj[0], Small_Fruits[c]);
  quiz::SetPicture(*FruitsObj[1], Medium_Fruits[c]);
  quiz::SetPicture(*FruitsObj[2], Large_Fruits[c]);
  std::string smallName = ImageName(FruitsObj[0].get());
  CurrentType = 0;
  // The fruit's name, then the question's prompt.
  if (settings::SoundOn()) Invoke([this] { SayPrompt(); }, quiz::PlayOn(Source.get(), FruitsSFX[c]));

  int t = Values[0];
  if (t >= 0 && t <= 2) {
    BringIntoView(t, false);
    // The hint's targets are taken only while PP is 0. For t = 2, DropArea becomes pan 2 and PP 3;
    // further down DragPosStart becomes picture 2 and PP 5, so later questions leave both alone
    // until a restart clears PP.
    if (PP == 0) {
      DropArea = Objects_Panels[t];
      PP = t + 1;
      Debug::Log("PP " + std::to_string(PP));
    }
  }
  // Now 1, the index in Values of the size that CheckChances brings in next.
  CurrentType += 1;
  // Keeps the text before the first dash: "Apple-S" gives "Apple". Without a dash the whole name
  // is kept.
  NameOfBall = smallName.substr(0, smallName.find('-'));
  BallSp = Large_Fruits[c];
  if (PP >= 1 && PP <= 3) {
    DragPosStart = FruitsObj[PP - 1];
    PP = PP == 3 ? 5 : 4;
  }
  for (const Ref<GameObject>& o : FruitsObj) quiz::SetPivot(*o, quiz::kPivotBottom);
  quiz::PlaceInSlots(FruitsObj, Pos, Pos2);
  StartRoutine("StartFruitName");
}

Routine Concept3_Com::StartFruitName() { return quiz::ShortIntro(LockPnl); }

void Concept3_Com::CheckAnim() {
  LockPnl->SetActive(true);
  if (Animator* balance = Balance()) balance->SetTrigger("Equal");
  Invoke("CheckChances", 1.5f);
}

void Concept3_Com::CheckChances() {
  DraggingOff();
  if (settings::SoundOn()) quiz::PlayOn(source2.get(), Drop);
  LockPnl->SetActive(false);
  ReturnAll();
  // CurrentType is 1 after the first right drop and 2 after the second, so Values[1] and Values[2]
  // follow. At 3 all sizes have been shown and the question can close.
  if (CurrentType < 3) {
    BringIntoView(Values[CurrentType], true);
    TurnBalance();
    Taraju->SetActive(true);
    CurrentType += 1;
    return;
  }
  ReturnAll();
  if (Chances <= 2) return;
  // QuesAsked counts the questions won, while CurrentQuiz is the place in QuizNo, which
  // LoadRestart also moves.
  QuesAsked += 1;
  CurrentQuiz += 1;
  // CurrentQuiz is already raised: with TotalQuiz 5, winning at index 3 goes on and winning at
  // index 4 ends the game.
  if (CurrentQuiz < TotalQuiz) {
    quiz::WinQuestion(*this, false, {.log = "CHange Quiz", .voice = Source222, .praise = &AppriSFX, .mascot = Monkey});
    return;
  }
  Debug::Log("CHange Quiz");
  Chances = 0;
  StartRoutine("LoadSound");
  Debug::Log("GameOver");
}

void Concept3_Com::PlayWrongSnd(GameObject* objects) {
  quiz::PlayEffect(Source.get(), WrongSnd);
  if (!objects) return;
  DummyObj = objects;
  auto* image = objects->GetComponent<Image>();
  OldSprite = image ? image->sprite : nullptr;
  std::string name = ImageName(objects);
  std::string key = name.substr(name.rfind('-') + 1);
  for (int k = 0; k < 3; ++k)
    if (key == std::string(1, "SML"[k])) {
      DummyObjs[k]->SetActive(true);
      quiz::SetPicture(*DummyObjs[k], OldSprite);
    }
  if (PanelCurrent) Debug::Log("Parent : " + PanelCurrent->name);
  if (Animator* balance = Balance()) balance->SetTrigger(Trigger);
  LockPnl->SetActive(true);
  // LockPnl stays up for these 2 seconds, until OnIt takes it down.
  Invoke("OnIt", 2);
}

void Concept3_Com::OnIt() {
  for (const Ref<GameObject>& o : DummyObjs) o->SetActive(false);
  if (DummyObj) {
    DummyObj->SetAsLastSibling();
    DummyObj->SetActive(true);
  }
  // The trigger's spelling has to match the animator's, so it can't be changed here alone.
  if (Animator* balance = Balance()) balance->SetTrigger("Idel");
  LockPnl->SetActive(false);
}

void Concept3_Com::SetObject(GameObject* Ob) {
  if (Ob) quiz::KeepOnlyTouched(FruitsObj, *Ob, {.pivot = quiz::kPivotCentre});
}

void Concept3_Com::DragFaild(GameObject* Ob) {
  DraggingOff();
  Debug::Log("DragFaild");
  // Undoes the centre pivot from SetObject, but only when ReturnAfterRelease reports true.
  if (quiz::ReturnAfterRelease(FruitsObj, Pos, Ob) && Ob) quiz::SetPivot(*Ob, quiz::kPivotBottom);
  if (Ob) Debug::Log("DragFaild " + Ob->name);
}

void Concept3_Com::Reset() {
  quiz::ResetAll(FruitsObj, Pos, {.hand = Hands.get(), .hintsOff = &OnlyOnce, .also = {.pivot = quiz::kPivotBottom}});
}

// Runs 0.5 seconds after LoadRestart, thus after the new question has started at 0.1. PP and Once2
// are cleared a second time, so the question after that one also takes new hint targets and shows
// the balance unturned.
void Concept3_Com::FF() {
  OnlyOnce = false;
  PP = 0;
  ValueTime = 0;
  Timer = 5;
  Stop = false;
  StarT = true;
  Once2 = 0;
}

void Concept3_Com::LoadRestart() {
  Stop = false;
  StarT = false;
  OnlyOnce = false;
  ValueTime = 0;
  Timer = 5;
  PP = 0;
  Chances = 0;
  Menu::Once = false;
  Once2 = 0;
  Invoke("FF", 0.5f);
  // 9 goes to 10 and 10 goes back to 0, which is why CheckContent asks for 11 entries in QuizNo.
  CurrentQuiz = CurrentQuiz > 9 ? 0 : CurrentQuiz + 1;
  Invoke("StartConcept1", 0.1f);
}

// Starts another question while fewer than TotalQuiz are won; otherwise stops the voice and leaves
// for the next scene.
void Concept3_Com::StopMonkey() {
  if (QuesAsked < TotalQuiz) {
    if (Monkey) Monkey->SetTrigger("Idel");
    StartConcept1();
    return;
  }
  Chances = 0;
  if (lastRoutine) StopRoutine(lastRoutine);
  if (Source) Source->Stop();
  LoadNext();
}

void Concept3_Com::OnGameOver() {
  // NameOfBall and BallSp still hold the last question's fruit, as only StartConcept1 changes
  // them.
  if (auto* filler = gameObject().GetComponent<Gameover_Com3>()) filler->ShowGameOver(NameOfBall, BallSp);
  if (GameOverEffect) GameOverEffect->SetActive(true);
}

Routine Concept3_Com::LoadSound() {
  return quiz::GameOver(*this, {.voice = Source222,
                                .praise = &AppriSFX,
                                .jingle = GameComplete,
                                .shownSoundOn = {GameOverPnl, GameOverEffect},
                                .shownSoundOff = {GameOverPnl, GameOverEffect, OldPnl},
                                .beforeClaps = [this] {
                                  // No mascot is passed to GameOver here, so the clap is triggered
                                  // in this step.
                                  if (Monkey) Monkey->SetTrigger("Clap");
                                  if (lastRoutine) StopRoutine(lastRoutine);
                                  if (Source) Source->Stop();
                                }});
}

Routine Concept3_Com::ShowHint() { return quiz::ShowHintHand(*this, quiz::HintMove::Between, false); }

}  // namespace pw::game
