/*
 * Lets three pictures of one fruit be dragged onto panels by size, one question per entry of
 * QuizNo. Start places the pictures and times the opening prompt; StartConcept1 sets up the next
 * question on each call, or ends the game once none is left. CheckChances returns the pictures and
 * wins the question at three correct drops. Chances is static, so Start, each new question and
 * leaving the scene set it to zero.
 */
#include "quiz/comparison/concept2_com.h"

#include "app/settings.h"
#include "platform/graphics/sprite.h"
#include "quiz/frame/drop_logic.h"
#include "quiz/frame/key_drops.h"
#include "quiz/frame/quiz_frame.h"
#include "toolkit/drop_reactions.h"
#include "toolkit/set_highlight.h"

namespace pw::game {

PW_SCRIPT(Concept2_Com, CurrentQuiz, TotalQuiz, QuizNo, Once, Small_Fruits, Medium_Fruits, Large_Fruits, FruitsSFX,
          FruitsObj, AllObjects, Pos, Pos2, BluePaddle, RedPaddle, Obj, GameOverPnl, GameOverPnl2, GameOverEffect,
          Monkey, Code, StartConcept1, CheckChances, PlayWrongSnd, SetObject, DragFaild, Reset, OnSnd, DragOff, OnGame,
          LoadSound, ShowHint)
PW_REQUIRED(Concept2_Com, Small_Fruits, Medium_Fruits, Large_Fruits, FruitsSFX, FruitsObj, AllObjects, Pos, BluePaddle,
            RedPaddle, Obj, GameOverPnl, GameOverPnl2, DragPosStart, DropArea)

namespace {

bool Fits(Concept2_Com&, const Drop& drop) { return quiz::FitsKey(drop); }

// A wrong drop also switches the hints off for the scene (Reset).
void Refused(Concept2_Com& game, const Drop& drop) {
  game.DraggingOff();
  game.PlayWrongSnd();
  drop.Shake();
  drop.dragged.SetActive(true);
  game.Reset();
}

// Three pictures in three slots; every question's content, and the opening prompt after it.
void CheckContent(const Concept2_Com& g, std::vector<std::string>& faults) {
  quiz::CheckCount("FruitsObj", g.FruitsObj.size(), 3, faults);
  quiz::CheckSlots(g.Pos2, 3, g.Pos.size(), faults);
  // A scene needs at least two clips: one fruit's name and the prompt.
  if (g.FruitsSFX.size() < 2) quiz::CheckCount("FruitsSFX", g.FruitsSFX.size(), 2, faults, true);
  // The prompt is left out of the count: with 5 clips, content indices 0 to 3 are valid. An empty
  // list would wrap the subtraction to a huge number, so the check above has to report that case.
  quiz::CheckQuestions(static_cast<int>(g.QuizNo.size()), g.QuizNo,
                       {{"Small_Fruits", g.Small_Fruits.size()}, {"Medium_Fruits", g.Medium_Fruits.size()},
                        {"Large_Fruits", g.Large_Fruits.size()}, {"FruitsSFX but its last entry", g.FruitsSFX.size() - 1}},
                       faults);
}

}  // namespace

PW_CHECK(Concept2_Com, CheckContent)
PW_DROP_REACTIONS(2, Concept2_Com, concept2, Fits, Refused, quiz::AcceptKeyDrop<Concept2_Com>)

void Concept2_Com::Start() {
  quiz::SetUpAudio(AllSources.get(), BGSOUND.get());
  DropLogic::GameType = 2;
  DropLogic::GameType_Game = 0;
  BluePaddle->SetActive(true);
  RandomCommon::Random_QuesInt(Pos2, static_cast<int>(Pos2.size()));
  Chances = 0;
  quiz::PlaceInSlots(FruitsObj, Pos, Pos2);
  Invoke("OnSnd", 5);
  Invoke("DragOff", 2.5f);
}

void Concept2_Com::OnSnd() {
  if (!settings::SoundOn()) return;
  quiz::PlayOn(Source.get(), FruitsSFX.back());
  Debug::Log("asdasd");
  StarT = true;
}

void Concept2_Com::DragOff() {
  quiz::FireCall(*this);
}

void Concept2_Com::OnGame() { GameOverPnl2->SetActive(true); }

void Concept2_Com::StartConcept1() {
  DraggingOff();
  if (Once == 0) {
    TotalQuiz = static_cast<int>(QuizNo.size());
    BluePaddle->SetActive(false);
    quiz::FirstQuestionSetUp(*this, Once, {.questions = &QuizNo});
  }
  // With 5 entries in QuizNo, CurrentQuiz 0 to 4 starts a question and 5 ends the game; the return
  // keeps QuizNo[5] from being read.
  if (CurrentQuiz >= TotalQuiz) {
    Chances = 0;
    for (const Ref<GameObject>& o : Obj) o->SetActive(false);
    RedPaddle->SetActive(true);
    // The second panel follows 5 seconds later, while LoadSound starts at once.
    Invoke("OnGame", 5);
    StartRoutine("LoadSound");
    Debug::Log("GameOver");
    return;
  }
  RandomCommon::Random_QuesInt(Pos2, static_cast<int>(Pos2.size()));
  Chances = 0;
  quiz::EmptyPanels(AllObjects);
  int c = QuizNo[CurrentQuiz];
  // The last question left FruitsObj shuffled, so an object stands for a size only within one
  // question.
  const Sprite* sizes[] = {Small_Fruits[c], Medium_Fruits[c], Large_Fruits[c]};
  for (int k = 0; k < 3; ++k) {
    GameObject& picture = *FruitsObj[k];
    quiz::SetPicture(picture, sizes[k]);
    // The native size comes from the sprite, so the picture must be set first; the scale then
    // shows one 200 wide as 300 wide.
    if (auto* image = picture.GetComponent<Image>()) image->SetNativeSize();
    picture.SetLocalScale({kScale, kScale, kScale});
  }
  // Index 1 is the medium picture only until the shuffle below; the reference keeps hold of that
  // object for the hint.
  GameObject& medium = *FruitsObj[1];
  RandomCommon::Random_ObjectSingle(FruitsObj, static_cast<int>(FruitsObj.size()));
  quiz::PlaceInSlots(FruitsObj, Pos, Pos2);
  quiz::AimHint(*this, medium);
  // The fruit's name, then the question's prompt.
  if (settings::SoundOn()) Invoke([this] { SayPrompt(); }, quiz::PlayOn(Source.get(), FruitsSFX[c]));
  // Raised as the question starts, so during the fifth of five it is already 5 and CheckChances
  // treats that question as the last.
  CurrentQuiz += 1;
}

void Concept2_Com::CheckChances() {
  DraggingOff();
  quiz::ClearHighlights(Code.get());
  quiz::ReturnAll(FruitsObj, Pos, {.draggable = true});
  if (Chances < 3) return;
  quiz::WinQuestion(*this, CurrentQuiz >= TotalQuiz,
                    {.log = "CHange Quiz", .voice = Source222, .praise = &AppriSFX, .mascot = Monkey});
}

void Concept2_Com::PlayWrongSnd() { quiz::PlayEffect(Source.get(), WrongSnd); }

// Gives no scale until Once is 1, because StartConcept1 is what first applies the 1.5.
std::optional<float> Concept2_Com::KeptScale() const {
  if (Once == 1) return kScale;
  return std::nullopt;
}

void Concept2_Com::SetObject(GameObject* Ob) {
  if (Ob) quiz::KeepOnlyTouched(FruitsObj, *Ob, {.highlights = Code.get(), .othersScale = KeptScale()});
}

void Concept2_Com::DragFaild(GameObject* Ob) { quiz::ReturnAfterRelease(FruitsObj, Pos, Ob, {.scale = KeptScale()}); }

void Concept2_Com::Reset() {
  quiz::ResetAll(FruitsObj, Pos,
                 {.highlights = Code.get(), .hand = Hands.get(), .hintsOff = &OnlyOnce, .also = {.scale = KeptScale()}});
}

// GameOverPnl is listed only for sound off; GameOverPnl2 comes from OnGame either way.
Routine Concept2_Com::LoadSound() {
  return quiz::GameOver(*this, {.voice = Source222,
                                .praise = &AppriSFX,
                                .jingle = GameComplete,
                                .mascot = Monkey,
                                .shownSoundOn = {GameOverEffect},
                                .shownSoundOff = {GameOverPnl, GameOverEffect}});
}

Routine Concept2_Com::ShowHint() { return quiz::ShowHintHand(*this, quiz::HintMove::Between, true); }

}  // namespace pw::game
