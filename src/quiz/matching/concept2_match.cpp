/*
 * Runs a drag game in which each question deals three pictures and ends after three right drops.
 * Start prepares the sound and drop settings and calls StartConcept1, which fills the frames,
 * shuffles the slots and raises CurrentQuiz. From then on drops drive the game: Fits judges, then
 * Refused resets, or Accepted counts in the static Chances and calls CheckChances. The third right
 * drop goes to WinQuestion, and StartConcept1 starts LoadSound once CurrentQuiz has reached
 * TotalQuiz.
 */
#include "quiz/matching/concept2_match.h"

#include <algorithm>
#include <cctype>

#include "app/settings.h"
#include "quiz/frame/drop_logic.h"
#include "quiz/frame/quiz_frame.h"
#include "toolkit/drop_reactions.h"

namespace pw::game {

PW_SCRIPT(Concept2_match, CurrentQuiz, TotalQuiz, QuizNo, Once, currentNumber, Images, Frames, MatchingSFX, DropPanels,
          InnerFrames, FruitsObj, Pos, Pos2, LockPnl, GameOverPnl, GameOverPnl2, OldPnl, Monkey, Source22, source2,
          Drop, StartConcept1, CheckChances, FindObject, PlayWrongSnd, PlayBlob, SetObject, DragFaild, Reset,
          StartFruitName, LoadSound, ShowHint)
PW_REQUIRED(Concept2_match, Images, Frames, DropPanels, InnerFrames, FruitsObj, Pos, LockPnl, GameOverPnl, DragPosStart,
            DropArea)

namespace {

std::string Lower(std::string s) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF, which a plain char can hold.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A clip's name: its key after the folder ("voice/fruit_apple" is "fruit_apple").
std::string ClipName(const AudioClip& clip) { return clip.key.substr(clip.key.find_last_of('/') + 1); }

// A frame takes the picture whose shadow it shows, while its place is empty.
bool Fits(Concept2_match&, const Drop& drop) { return DropLogic::CheckObject2(&drop.panel, &drop.dragged); }

void Refused(Concept2_match& game, const Drop& drop) {
  // Chances stays as it is, so a wrong drop costs no progress.
  game.Reset();
  game.PlayWrongSnd();
  drop.Shake();
  drop.dragged.SetActive(true);
}

// The picture appears in its frame in place of the dragged one, and its name is spoken.
void Accepted(Concept2_match& game, const Drop& drop) {
  // Count and name are stored before CheckChances runs in either branch below, since it speaks
  // NameObject and tests Chances: the third right drop raises 2 to 3 and wins.
  Concept2_match::Chances += 1;
  Concept2_match::NameObject = ImageName(&drop.dragged);
  Debug::Log(Concept2_match::NameObject);
  drop.dragged.SetActive(false);
  if (drop.panelHeldAnother) {
    game.DragFaild(&drop.dragged);
    game.CheckChances();
  } else {
    game.CheckChances();
    game.DragFaild(&drop.dragged);
  }
  game.PlayCorrectSnd();
  if (drop.record.InnerObject) drop.record.InnerObject->SetActive(true);
}

// Three pictures, their panels and slots, and three pictures for every question.
void CheckContent(const Concept2_match& g, std::vector<std::string>& faults) {
  // StartConcept1 indexes these lists with 0 to 2 and no bounds check, so it relies on these
  // counts.
  quiz::CheckCount("FruitsObj", g.FruitsObj.size(), 3, faults);
  quiz::CheckCount("DropPanels", g.DropPanels.size(), 3, faults);
  quiz::CheckCount("InnerFrames", g.InnerFrames.size(), 3, faults);
  quiz::CheckSlots(g.Pos2, 3, g.Pos.size(), faults);
  quiz::CheckQuestions(g.TotalQuiz, g.QuizNo, {{"Images", g.Images.size()}, {"Frames", g.Frames.size()}}, faults, 3);
}

}  // namespace

PW_CHECK(Concept2_match, CheckContent)
PW_DROP_REACTIONS(Concept2_match::kGameType, Concept2_match, concept5, Fits, Refused, Accepted)

void Concept2_match::Start() {
  quiz::SetUpAudio(AllSources.get(), BGSOUND.get());
  DropLogic::GameType = kGameType;
  DropLogic::GameType_Game = 2;
  quiz::PlaceInSlots(FruitsObj, Pos, Pos2);
  StartConcept1();
}

void Concept2_match::StartConcept1() {
  if (Once == 0) quiz::FirstQuestionSetUp(*this, Once, {.questions = &QuizNo, .armHint = &StarT});
  // CurrentQuiz counts the questions already started: from 0 with TotalQuiz 4, the fifth call ends
  // the game here.
  if (CurrentQuiz >= TotalQuiz) {
    StartRoutine("LoadSound");
    Debug::Log("GameOver");
    return;
  }
  RandomCommon::Random_QuesInt(Pos2, static_cast<int>(Pos2.size()));
  LockPnl->SetActive(true);
  // A static count outlives the object, so each question has to start it from 0 again.
  Chances = 0;
  // Picture i always belongs to panel i; only the slots are shuffled.
  for (size_t i = 0; i < 3; ++i) {
    // currentNumber runs on across questions: starting from 0, the second question takes entries
    // 3, 4 and 5.
    int c = QuizNo[currentNumber];
    quiz::SetPicture(*FruitsObj[i], Images[c]);
    DropPanels[i]->sprite = Frames[c];
    DropPanels[i]->SetNativeSize();
    InnerFrames[i]->sprite = Images[c];
    InnerFrames[i]->SetNativeSize();
    InnerFrames[i]->gameObject().SetActive(false);
    currentNumber += 1;
  }
  // Has to follow the shuffle of Pos2, or the pictures would be dealt in the previous order.
  quiz::PlaceInSlots(FruitsObj, Pos, Pos2);
  CurrentQuiz += 1;
  SayPrompt();
  StartRoutine("StartFruitName");
}

Routine Concept2_match::StartFruitName() { return quiz::ShortIntro(LockPnl); }

void Concept2_match::CheckChances() {
  // Comes before the count test, so the name is looked up for each right drop and not just for the
  // third.
  FindObject();
  if (Chances < 3) return;
  // Zeroed before the win is handled, so another call finds 0 and returns instead of winning
  // twice.
  Chances = 0;
  // CurrentQuiz already includes the running question, so 4 of 4 means this was the last.
  quiz::WinQuestion(*this, CurrentQuiz >= TotalQuiz,
                    {.voice = Source222,
                     .praise = &AppriSFX,
                     .praiseAfter = 1,
                     .pause = 0.5f,
                     .pauseLast = 1,
                     .pauseSpoken = 1.5f,
                     .mascot = Monkey,
                     .talkOnlyWhenSpoken = true});
}

// Speaks the last right picture's name: the first clip named so, whatever the case.
void Concept2_match::FindObject() {
  if (!settings::SoundNotOff()) return;
  Debug::Log("Drop Object : " + NameObject);
  // Both sides are lowercased: "Fruit_Apple" finds a clip with the key "voice/fruit_apple". With
  // no match nothing is played.
  std::string wanted = Lower(NameObject);
  auto clip = std::find_if(MatchingSFX.begin(), MatchingSFX.end(),
                           [&wanted](const AudioClip* c) { return c && Lower(ClipName(*c)) == wanted; });
  if (clip == MatchingSFX.end()) return;
  Debug::Log("Sound Found : " + NameObject);
  quiz::PlayOn(Source22.get(), *clip);
}

void Concept2_match::PlayWrongSnd() { quiz::PlayEffect(Source.get(), WrongSnd); }

void Concept2_match::PlayBlob() {
  if (settings::SoundOn()) quiz::PlayOn(source2.get(), Drop);
}

void Concept2_match::SetObject(GameObject* Ob) {
  if (Ob) quiz::KeepOnlyTouched(FruitsObj, *Ob);
}

void Concept2_match::DragFaild(GameObject* Ob) { quiz::ReturnAfterRelease(FruitsObj, Pos, Ob); }

void Concept2_match::Reset() { quiz::ResetAll(FruitsObj, Pos, {.hand = Hands.get(), .hintsOff = &OnlyOnce}); }

Routine Concept2_match::LoadSound() {
  return quiz::GameOver(*this, {.voice = Source222,
                                .praise = &AppriSFX,
                                .jingle = GameComplete,
                                .mascot = Monkey,
                                .shownSoundOn = {GameOverPnl, GameOverPnl2},
                                .shownSoundOff = {GameOverPnl2, GameOverPnl, OldPnl},
                                .afterPraise = 0.5});
}

Routine Concept2_match::ShowHint() { return quiz::ShowHintHand(*this, quiz::HintMove::Between, false); }

}  // namespace pw::game
