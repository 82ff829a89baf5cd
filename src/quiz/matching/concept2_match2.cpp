/*
 * Runs a sorting game where twelve flowers go to three vases, four to each, and a question ends
 * when all twelve are placed. Start invokes the EventManage list if there is one, then
 * StartConcept1 hides the inside flowers, gives vases and flowers their pictures and deals the
 * flowers to shuffled slots. Each right drop passes through Accepted, which raises the static
 * Chances, lets CheckChances test for the win and then shows one more inside flower. When
 * CurrentQuiz has reached TotalQuiz, StartConcept1 starts LoadSound instead of a question.
 */
#include "quiz/matching/concept2_match2.h"

#include "quiz/frame/drop_logic.h"
#include "quiz/frame/event_manage.h"
#include "quiz/frame/quiz_frame.h"
#include "toolkit/drop_reactions.h"
#include "toolkit/set_highlight.h"

namespace pw::game {

PW_SCRIPT(Concept2_match2, CurrentQuiz, TotalQuiz, QuizNo, Once, currentNumber, FrontImages, BackFrames, Folwers,
          FrontObject, BackObject, AllObjects, FruitsObj, Pos, Pos2, LockPnl, GameOverPnl, GameOverPnl2, OldPnl, Monkey,
          Code, StartConcept1, CheckChances, PlayWrongSnd, SetObject, DragFaild, Reset, OnInnerObject, StartFruitName,
          LoadSound, ShowHint)
PW_REQUIRED(Concept2_match2, FrontImages, BackFrames, Folwers, FrontObject, BackObject, AllObjects, FruitsObj, Pos,
            LockPnl, GameOverPnl)

namespace {

// A vase takes the flower that its first inside flower shows.
bool Fits(Concept2_match2&, const Drop& drop) { return DropLogic::CheckObject3(&drop.panel, &drop.dragged); }

void Refused(Concept2_match2& game, const Drop& drop) {
  game.PlayWrongSnd();
  game.Reset();
  drop.Shake();
  drop.dragged.SetActive(true);
}

// One more flower stands in the vase in place of the dragged one.
void Accepted(Concept2_match2& game, const Drop& drop) {
  Concept2_match2::Chances += 1;
  drop.dragged.SetActive(false);
  game.DragFaild(&drop.dragged);
  // Runs before the inside flower is shown, so on the twelfth drop WinQuestion is called first. If
  // it began the next question within that call, the flower shown below would land in the new
  // question.
  game.CheckChances();
  game.PlayCorrectSnd();
  game.OnInnerObject(drop.record.InnerObject.get());
}

// Twelve flowers in twelve slots, three vases with room for six flowers each, and three vases'
// content for every question.
void CheckContent(const Concept2_match2& g, std::vector<std::string>& faults) {
  constexpr size_t kFlowers = Concept2_match2::kGroups * Concept2_match2::kFlowersEach;
  quiz::CheckCount("FruitsObj", g.FruitsObj.size(), kFlowers, faults);
  quiz::CheckSlots(g.Pos2, kFlowers, g.Pos.size(), faults);
  quiz::CheckCount("FrontObject", g.FrontObject.size(), Concept2_match2::kGroups, faults);
  quiz::CheckCount("BackObject", g.BackObject.size(), Concept2_match2::kGroups, faults);
  quiz::CheckCount("AllObjects", g.AllObjects.size(), Concept2_match2::kGroups, faults);
  // StartConcept1 hides children 0 to 5 of each vase's object, so with fewer than kShownInside it
  // would ask for a child that is not there.
  for (size_t v = 0; v < g.AllObjects.size(); ++v)
    if (g.AllObjects[v] && g.AllObjects[v]->childCount() < Concept2_match2::kShownInside)
      faults.push_back("AllObjects[" + std::to_string(v) + "] has " + std::to_string(g.AllObjects[v]->childCount()) +
                       " children, not at least " + std::to_string(Concept2_match2::kShownInside));
  if (!g.AllObjects.empty() && g.AllObjects[0]) {
    // parent() is the first level and the loop climbs two more, stopping early at null; the result
    // is the object StartConcept1 takes as DropArea.
    const GameObject* up = g.AllObjects[0]->parent();
    for (int level = 1; level < 3 && up; ++level) up = up->parent();
    if (!up) faults.push_back("AllObjects[0] has no vase three levels up");
  }
  quiz::CheckQuestions(g.TotalQuiz, g.QuizNo,
                       {{"FrontImages", g.FrontImages.size()}, {"BackFrames", g.BackFrames.size()},
                        {"Folwers", g.Folwers.size()}},
                       faults, Concept2_match2::kGroups);
}

}  // namespace

PW_CHECK(Concept2_match2, CheckContent)
PW_DROP_REACTIONS(Concept2_match2::kGameType, Concept2_match2, concept6, Fits, Refused, Accepted)

void Concept2_match2::Start() {
  quiz::SetUpAudio(AllSources.get(), BGSOUND.get());
  DropLogic::GameType = kGameType;
  DropLogic::GameType_Game = 2;
  if (auto* events = gameObject().GetComponent<EventManage>()) events->Call.Invoke();
  StartConcept1();
}

void Concept2_match2::StartConcept1() {
  // No question list is handed over, since QuizNo is used in the scene's order.
  if (Once == 0) quiz::FirstQuestionSetUp(*this, Once, {.armHint = &StarT});
  if (CurrentQuiz >= TotalQuiz) {
    StartRoutine("LoadSound");
    Debug::Log("GameOver");
    return;
  }
  // All six are hidden although only four get a picture below, so that showing the next hidden
  // flower starts from the first child again.
  for (const Ref<GameObject>& inside : AllObjects)
    for (int i = 0; i < kShownInside; ++i) inside->GetChild(i)->SetActive(false);
  RandomCommon::Random_QuesInt(Pos2, static_cast<int>(Pos2.size()));
  LockPnl->SetActive(true);
  Chances = 0;
  for (int g = 0; g < kGroups; ++g) {
    int c = QuizNo[currentNumber];
    for (int j = 0; j < kFlowersEach; ++j) {
      // Flowers lie in blocks of four per vase: flower 2 of vase 1 is FruitsObj[4 * 1 + 2], entry
      // 6.
      GameObject& flower = *FruitsObj[kFlowersEach * g + j];
      quiz::SetPicture(flower, Folwers[c]);
      GameObject& inside = *AllObjects[g]->GetChild(j);
      quiz::SetPicture(inside, Folwers[c]);
      if (auto* image = inside.GetComponent<Image>()) image->SetNativeSize();
    }
    FrontObject[g]->sprite = FrontImages[c];
    BackObject[g]->sprite = BackFrames[c];
    if (g == 0) {
      // Both are set again in each question, to the first flower and to the object three levels
      // above AllObjects[0].
      DragPosStart = FruitsObj[0];
      DropArea = AllObjects[0]->parent()->parent()->parent();
    }
    currentNumber += 1;
  }
  // Only positions are shuffled; FruitsObj keeps its order, on which the blocks of four above
  // rest.
  quiz::PlaceInSlots(FruitsObj, Pos, Pos2);
  CurrentQuiz += 1;
  SayPrompt();
  StartRoutine("StartFruitName");
}

Routine Concept2_match2::StartFruitName() { return quiz::ShortIntro(LockPnl); }

void Concept2_match2::CheckChances() {
  // Done before the early return, so highlights are cleared after each right drop, not only the
  // last.
  quiz::ClearHighlights(Code.get());
  // kGroups * kFlowersEach is 3 * 4 = 12, so the eleventh right drop still returns here.
  if (Chances < kGroups * kFlowersEach) return;
  Chances = 0;
  quiz::WinQuestion(*this, CurrentQuiz >= TotalQuiz,
                    {.voice = Source222, .praise = &AppriSFX, .praiseAfter = 1, .pauseSpoken = 1.5f, .mascot = Monkey});
}

void Concept2_match2::PlayWrongSnd() { quiz::PlayEffect(Source.get(), WrongSnd); }

void Concept2_match2::SetObject(GameObject* Ob) {
  if (Ob) quiz::KeepOnlyTouched(FruitsObj, *Ob, {.highlights = Code.get()});
}

void Concept2_match2::DragFaild(GameObject* Ob) { quiz::ReturnAfterRelease(FruitsObj, Pos, Ob); }

void Concept2_match2::Reset() {
  quiz::ResetAll(FruitsObj, Pos, {.highlights = Code.get(), .hand = Hands.get(), .hintsOff = &OnlyOnce});
}

// One more flower inside the vase: the first not yet shown.
void Concept2_match2::OnInnerObject(GameObject* Object) { quiz::ShowNextHidden(Object); }

// StartConcept1 starts this routine by the string "LoadSound", so a rename has to change both.
Routine Concept2_match2::LoadSound() {
  return quiz::GameOver(*this, {.voice = Source222,
                                .praise = &AppriSFX,
                                .jingle = GameComplete,
                                .mascot = Monkey,
                                .shownSoundOn = {GameOverPnl, GameOverPnl2},
                                .shownSoundOff = {GameOverPnl2, GameOverPnl, OldPnl},
                                .afterPraise = 0.5});
}

Routine Concept2_match2::ShowHint() { return quiz::ShowHintHand(*this, quiz::HintMove::Between, false); }

}  // namespace pw::game
