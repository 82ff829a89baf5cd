/*
 * Runs a sorting game in which each question shows one red and one yellow fruit, to be dropped on
 * the matching basket. StartConcept1 lays out a question, and the drop reactions registered below
 * then judge each drop through Fits and answer with Refused or Accepted. Accepted raises the
 * static Chances, and CheckChances wins the question at two. CurrentQuiz is raised while a
 * question is laid out, so during play it already counts the question on screen.
 */
#include "docs/colours/colour_sort.h"

#include "quiz/frame/drop_logic.h"
#include "quiz/frame/quiz_frame.h"
#include "toolkit/drop_reactions.h"

namespace pw::game {

PW_SCRIPT(ColourSort, CurrentQuiz, TotalQuiz, QuizNo, Once, Reds, Yellows, FruitsObj, Pos, Pos2, AllObjects,
          GameOverPnl, Monkey, StartConcept1, CheckChances, PlayWrongSnd, SetObject, DragFaild, Reset, LoadSound,
          ShowHint)
PW_REQUIRED(ColourSort, Reds, Yellows, FruitsObj, Pos, AllObjects, GameOverPnl, DragPosStart, DropArea)

namespace {

// A basket takes the fruits whose colour (after the dash) is its key.
bool Fits(ColourSort&, const Drop& drop) { return quiz::FitsKey(drop); }

// Chances is left alone, so a wrong drop takes away no progress. Reset also hands over OnlyOnce,
// which switches the hint off.
void Refused(ColourSort& game, const Drop& drop) {
  game.PlayWrongSnd();
  game.Reset();
  drop.Shake();
  drop.dragged.SetActive(true);
}

// The fruit appears in the basket in place of the dragged one.
void Accepted(ColourSort& game, const Drop& drop) {
  // Raised first, because CheckChances below reads it to see whether this was the second fruit.
  ColourSort::Chances += 1;
  drop.dragged.SetActive(false);
  game.DragFaild(&drop.dragged);
  game.CheckChances();
  game.PlayCorrectSnd();
  if (drop.record.Allobjects) drop.record.Allobjects->OnTheObject(ObjectType::ObjectName);
}

// Two fruits in two slots, and a red and a yellow one for every question.
void CheckContent(const ColourSort& g, std::vector<std::string>& faults) {
  quiz::CheckCount("FruitsObj", g.FruitsObj.size(), 2, faults);
  quiz::CheckSlots(g.Pos2, 2, g.Pos.size(), faults);
  quiz::CheckQuestions(g.TotalQuiz, g.QuizNo, {{"Reds", g.Reds.size()}, {"Yellows", g.Yellows.size()}}, faults);
}

}  // namespace

PW_CHECK(ColourSort, CheckContent)
PW_DROP_REACTIONS(ColourSort::kGameType, ColourSort, concept1, Fits, Refused, Accepted)

void ColourSort::Start() {
  DropLogic::GameType = kGameType;
  StartConcept1();
}

void ColourSort::StartConcept1() {
  if (Once == 0) quiz::FirstQuestionSetUp(*this, Once, {.questions = &QuizNo, .armHint = &StarT});
  // Tested before QuizNo is read: once every question has been shown, CurrentQuiz would index past
  // the last one.
  if (CurrentQuiz >= TotalQuiz) {
    StartRoutine("LoadSound");
    Debug::Log("GameOver");
    return;
  }
  Chances = 0;
  for (const Ref<OnObjects>& basket : AllObjects) basket->OffOldSprites();
  RandomCommon::Random_QuesInt(Pos2, static_cast<int>(Pos2.size()));
  // One content index picks both pictures, so Reds and Yellows must be filled in step.
  int c = QuizNo[CurrentQuiz];
  quiz::SetPicture(*FruitsObj[0], Reds[c]);
  quiz::SetPicture(*FruitsObj[1], Yellows[c]);
  quiz::PlaceInSlots(FruitsObj, Pos, Pos2);
  // With TotalQuiz 3, laying out the third question makes this 3, which is how CheckChances knows
  // that it is the last.
  CurrentQuiz += 1;
}

void ColourSort::CheckChances() {
  if (Chances < 2) return;
  quiz::WinQuestion(*this, CurrentQuiz >= TotalQuiz, {.voice = Source222, .praise = &AppriSFX, .mascot = Monkey});
}

void ColourSort::PlayWrongSnd() {
  quiz::PlayEffect(Source.get(), WrongSnd);
}

void ColourSort::SetObject(GameObject* Ob) {
  if (Ob) quiz::KeepOnlyTouched(FruitsObj, *Ob);
}

void ColourSort::DragFaild(GameObject* Ob) { quiz::ReturnAfterRelease(FruitsObj, Pos, Ob); }

void ColourSort::Reset() { quiz::ResetAll(FruitsObj, Pos, {.hand = Hands.get(), .hintsOff = &OnlyOnce}); }

Routine ColourSort::LoadSound() {
  return quiz::GameOver(*this, {.voice = Source222,
                                .praise = &AppriSFX,
                                .jingle = GameComplete,
                                .mascot = Monkey,
                                .shownSoundOn = {GameOverPnl},
                                .shownSoundOff = {GameOverPnl}});
}

Routine ColourSort::ShowHint() { return quiz::ShowHintHand(*this, quiz::HintMove::Glide, false); }

}  // namespace pw::game
