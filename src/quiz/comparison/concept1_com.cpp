/*
 * Runs a sorting game in which three pictures of one fruit, small, medium and large, are dragged
 * to size panels. StartConcept1 sets up a question and starts StartFruitName, which shows and
 * speaks the name and lifts the lock panel at its end. CheckChances returns the pictures and, once
 * Chances has reached 3, hands over to the win sequence; when CurrentQuiz has reached TotalQuiz,
 * StartConcept1 starts the game-over routine instead. CurrentQuiz is advanced during set-up, so
 * from then on it counts the question on screen and the content index is one less.
 */
#include "quiz/comparison/concept1_com.h"

#include <algorithm>
#include <cctype>

#include "app/settings.h"
#include "platform/graphics/sprite.h"
#include "quiz/frame/drop_logic.h"
#include "quiz/frame/key_drops.h"
#include "quiz/frame/quiz_frame.h"
#include "toolkit/drop_reactions.h"
#include "toolkit/set_highlight.h"

namespace pw::game {

PW_SCRIPT(Concept1_Com, CurrentQuiz, TotalQuiz, QuizNo, Once, Small_Fruits, Medium_Fruits, Large_Fruits, FruitsSFX,
          FruitsObj2, FruitsObj, FruitTxt, AllObjects, Pos, Pos2, LockPnl, GameOverPnl, GameOverEffect, Monkey, Code,
          StartConcept1, CheckChances, PlayWrongSnd, SetObject, DragFaild, Reset, StartFruitName, LoadSound, ShowHint,
          OffLayout)
PW_REQUIRED(Concept1_Com, Small_Fruits, Medium_Fruits, Large_Fruits, FruitsSFX, FruitsObj2, FruitsObj, FruitTxt,
            AllObjects, Pos, LockPnl, GameOverPnl, DragPosStart, DropArea)

namespace {

// The fruit's name of a picture named name-key, in capitals.
std::string ShownName(const std::string& pictureName) {
  // A picture named apple-small gives APPLE; with no hyphen, find returns npos and the whole name
  // is kept.
  std::string name = pictureName.substr(0, pictureName.find('-'));
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// A drop on a size panel: the picture's size key against the panel's.
bool Fits(Concept1_Com&, const Drop& drop) { return quiz::FitsKey(drop); }

void Refused(Concept1_Com& game, const Drop& drop) {
  game.DraggingOff();
  game.PlayWrongSnd();
  drop.Shake();
  drop.dragged.SetActive(true);
}


// Three objects in three slots, and every question's content.
void CheckContent(const Concept1_Com& g, std::vector<std::string>& faults) {
  // StartConcept1 reads objects 0 to 2 without testing the size, so it depends on these counts.
  quiz::CheckCount("FruitsObj2", g.FruitsObj2.size(), 3, faults);
  quiz::CheckCount("FruitsObj", g.FruitsObj.size(), 3, faults);
  quiz::CheckSlots(g.Pos2, 3, g.Pos.size(), faults);
  quiz::CheckQuestions(g.TotalQuiz, g.QuizNo,
                       {{"Small_Fruits", g.Small_Fruits.size()}, {"Medium_Fruits", g.Medium_Fruits.size()},
                        {"Large_Fruits", g.Large_Fruits.size()}, {"FruitsSFX", g.FruitsSFX.size()}},
                       faults);
}

}  // namespace

PW_CHECK(Concept1_Com, CheckContent)
PW_DROP_REACTIONS(1, Concept1_Com, concept1, Fits, Refused, quiz::AcceptKeyDrop<Concept1_Com>)

void Concept1_Com::Start() {
  quiz::SetUpAudio(AllSources.get(), BGSOUND.get());
  DropLogic::GameType = 1;
  DropLogic::GameType_Game = 0;
  StartConcept1();
}

void Concept1_Com::StartConcept1() {
  DraggingOff();
  if (Once == 0) quiz::FirstQuestionSetUp(*this, Once, {.questions = &QuizNo, .armHint = &StarT});
  if (CurrentQuiz >= TotalQuiz) {
    Chances = 0;
    StartRoutine("LoadSound");
    Debug::Log("GameOver");
    return;
  }
  LockPnl->SetActive(true);
  RandomCommon::Random_QuesInt(Pos2, static_cast<int>(Pos2.size()));
  Chances = 0;
  quiz::EmptyPanels(AllObjects);
  // Restores the set order so that indexes 0, 1 and 2 stand for small, medium and large again,
  // whatever order the last question left.
  FruitsObj = FruitsObj2;
  int c = QuizNo[CurrentQuiz];
  quiz::SetPicture(*FruitsObj[0], Small_Fruits[c]);
  quiz::SetPicture(*FruitsObj[1], Medium_Fruits[c]);
  quiz::SetPicture(*FruitsObj[2], Large_Fruits[c]);
  // Read while index 0 is still the small picture, since the list may be reordered by the next
  // call.
  std::string smallName = ImageName(FruitsObj[0].get());
  RandomCommon::Random_ObjectSingle(FruitsObj, static_cast<int>(FruitsObj.size()));
  FruitTxt->text = ShownName(smallName);
  FruitTxt->gameObject().SetLocalScale({0, 0, 0});
  quiz::PlaceInSlots(FruitsObj, Pos, Pos2);
  // FruitsObj2 keeps its order, so index 1 is the medium picture wherever it was placed.
  quiz::AimHint(*this, *FruitsObj2[1]);
  CurrentQuiz += 1;
  StartRoutine("StartFruitName");
}

Routine Concept1_Com::StartFruitName() {
  co_await Wait(0.25);
  GameObject& name = FruitTxt->gameObject();
  name.SetActive(true);
  float said = settings::SoundOn() ? quiz::PlayOn(Source.get(), FruitsSFX[QuizNo[CurrentQuiz - 1]]) : 0;
  Tween::Scale(&name, {1, 1, 1}, 1).SetEase(Ease::EaseInOutElastic);
  // The fruit's name, then the question's prompt (which may go on as the lock lifts).
  if (said > 0) co_await Wait(said);
  SayPrompt();
  // The spoken name and this remainder together last 2.5 seconds: after 1.2 seconds of speech 1.3
  // are left, after 3 none.
  co_await Wait(std::max(0.0f, 2.5f - said));
  Tween::Scale(&name, {0, 0, 0}, 0.75f).SetEase(Ease::EaseInOutElastic);
  // Outlasts the 0.75 second shrink, so the name is switched off only after it has vanished.
  co_await Wait(1);
  name.SetActive(false);
  LockPnl->SetActive(false);
}

void Concept1_Com::CheckChances() {
  DraggingOff();
  quiz::ClearHighlights(Code.get());
  quiz::ReturnAll(FruitsObj, Pos, {.draggable = true});
  if (Chances < 3) return;
  // CurrentQuiz is already advanced here: with a TotalQuiz of 5 the flag is true after the fifth
  // question.
  quiz::WinQuestion(*this, CurrentQuiz >= TotalQuiz, {.voice = Source222, .praise = &AppriSFX, .mascot = Monkey});
}

void Concept1_Com::PlayWrongSnd() {
  quiz::PlayEffect(Source.get(), WrongSnd);
}

void Concept1_Com::SetObject(GameObject* Ob) {
  if (Ob) quiz::KeepOnlyTouched(FruitsObj, *Ob, {.highlights = Code.get(), .pivot = quiz::kPivotCentre});
}

void Concept1_Com::DragFaild(GameObject* Ob) {
  // ReturnAfterRelease runs even for a null object; the bottom pivot, in place of the centre one
  // from SetObject, is set only if it returns true.
  if (quiz::ReturnAfterRelease(FruitsObj, Pos, Ob) && Ob) quiz::SetPivot(*Ob, quiz::kPivotBottom);
}

void Concept1_Com::Reset() {
  quiz::ResetAll(FruitsObj, Pos, {.highlights = Code.get(), .hand = Hands.get(), .also = {.pivot = quiz::kPivotBottom}});
}

Routine Concept1_Com::LoadSound() {
  // Both lists name the same two objects, so the sound setting makes no difference to which are
  // passed to be shown.
  return quiz::GameOver(*this, {.voice = Source222,
                                .praise = &AppriSFX,
                                .jingle = GameComplete,
                                .mascot = Monkey,
                                .shownSoundOn = {GameOverPnl, GameOverEffect},
                                .shownSoundOff = {GameOverPnl, GameOverEffect}});
}

Routine Concept1_Com::ShowHint() { return quiz::ShowHintHand(*this, quiz::HintMove::Between, true); }

// Bound in the scene; the game has no layout to switch off.
void Concept1_Com::OffLayout() {}

}  // namespace pw::game
