/*
 * Runs a building game where each question is one build, finished part by part. StartConcept1
 * brings in the outline and parts of the build that QuizNo names, and SetObject, DragFaild and
 * Reset pass drag events on to that build's DetectPosBottom. Accepted counts right drops in the
 * static Chances and destroys the dragged part. When the count reaches the build's own number in
 * chancess, CheckChances starts StartFruitName, which plays the finish and calls StartConcept1
 * again after a delay. Once CurrentQuiz has reached TotalQuiz, that call starts LoadSound instead.
 */
#include "quiz/matching/concept2_match3.h"

#include <algorithm>

#include "app/settings.h"
#include "quiz/frame/drop_logic.h"
#include "quiz/frame/event_manage.h"
#include "quiz/frame/quiz_frame.h"
#include "quiz/matching/detect_pos_bottom.h"
#include "toolkit/drop_reactions.h"

namespace pw::game {

PW_SCRIPT(Concept2_match3, CurrentQuiz, TotalQuiz, QuizNo, Once, GameTypePanels, GameTypeBelowPanels, GameChances,
          chancess, Current, Once2, PosStart, Door, QuesTittle, Prompts, carSFX, houseSFX, rocketSFX, Sour22, Sour11,
          FireObj, LockPnl, GameOverPnl, GameOverPnl2, OldPnl, Monkey, StartConcept1, CheckChances, PlayWrongSnd,
          SetObject, DragFaild, Reset, OffReset, Reset2, OnInnerObject, StartFruitName, LoadSound, ShowHint)
PW_REQUIRED(Concept2_match3, GameTypePanels, GameTypeBelowPanels, PosStart, Door, QuesTittle, Prompts, FireObj, LockPnl,
            GameOverPnl)

namespace {

// The door fits any of the door's places, whatever it shows; every other part fits the place
// that shows its picture (either wheel either wheel place, either window either window place)
// while that place is empty.
bool Fits(Concept2_match3& game, const Drop& drop) {
  static constexpr const char* kDoorPlaces[] = {"Panel11", "Panel100", "Panel101"};
  bool doorPlace = std::find(std::begin(kDoorPlaces), std::end(kDoorPlaces), drop.panel.name) != std::end(kDoorPlaces);
  // The door is accepted by name alone and skips the picture test. This branch also shows Door, so
  // Fits is more than a test: calling it without a real drop could reveal the door.
  if (drop.dragged.name == "Object10" && doorPlace) {
    Debug::Log("Door Border");
    game.Door->SetActive(true);
    return true;
  }
  return DropLogic::CheckObject2(&drop.panel, &drop.dragged);
}

void Refused(Concept2_match3& game, const Drop& drop) {
  game.PlayWrongSnd();
  drop.dragged.SetActive(true);
  Debug::Log("**********");
}

// The part appears in its place, and the dragged one is gone for good.
void Accepted(Concept2_match3& game, const Drop& drop) {
  Concept2_match3::Chances += 1;
  // Merely schedules Reset2 for 0.1 seconds later, so the steps below come first. The build is
  // still the current one then, since StartFruitName waits 3.75 seconds in all before it schedules
  // the next.
  game.OffReset();
  Debug::Log("#############");
  game.CheckChances();
  game.PlayCorrectSnd();
  if (drop.record.InnerObject) drop.record.InnerObject->SetActive(true);
  // Comes last, so that no step above works on a destroyed part.
  Engine::Get().Destroy(&drop.dragged);
}

// Three builds with their parts, a target and a hint for each, and no build twice: a placed part
// is gone and a filled place stays filled, so a build that came again could not be finished.
void CheckContent(const Concept2_match3& g, std::vector<std::string>& faults) {
  constexpr size_t kBuilds = Concept2_match3::kBuilds;
  quiz::CheckCount("GameTypePanels", g.GameTypePanels.size(), kBuilds, faults);
  quiz::CheckCount("GameTypeBelowPanels", g.GameTypeBelowPanels.size(), kBuilds, faults);
  quiz::CheckCount("GameChances", g.GameChances.size(), kBuilds, faults);
  // Two entries per build, start then target: build 2 uses PosStart[4] and PosStart[5].
  quiz::CheckCount("PosStart", g.PosStart.size(), 2 * kBuilds, faults);
  for (size_t b = 0; b < g.GameTypeBelowPanels.size(); ++b) {
    const GameObject* below = g.GameTypeBelowPanels[b].get();
    const auto* parts = below ? below->GetComponent<DetectPosBottom>() : nullptr;
    if (below && !parts) faults.push_back("GameTypeBelowPanels[" + std::to_string(b) + "] has no DetectPosBottom");
    // A number above the parts count could not be reached, because each accepted part is
    // destroyed: with 5 parts, a goal of 6 would keep the build open for good.
    if (parts && b < g.GameChances.size() && (g.GameChances[b] < 1 || g.GameChances[b] > static_cast<int>(parts->Object.size())))
      faults.push_back("GameChances[" + std::to_string(b) + "] is " + std::to_string(g.GameChances[b]) +
                       ", not between 1 and the build's " + std::to_string(parts->Object.size()) + " parts");
  }
  quiz::CheckQuestions(g.TotalQuiz, g.QuizNo, {{"GameTypePanels", kBuilds}}, faults);
  for (int q = 0; q < g.TotalQuiz && q < static_cast<int>(g.QuizNo.size()); ++q)
    if (std::count(g.QuizNo.begin(), g.QuizNo.begin() + g.TotalQuiz, g.QuizNo[q]) > 1)
      faults.push_back("QuizNo[" + std::to_string(q) + "] is " + std::to_string(g.QuizNo[q]) +
                       ", a build that comes twice among the first TotalQuiz (" + std::to_string(g.TotalQuiz) + ")");
}

struct Finish {
  float scale;
  const char* name;
  const char* log;
};
// Indexed by build number like GameTypePanels, so the rows have to keep that order.
constexpr Finish kFinish[] = {{1.45f, "CAR", "Car"}, {1.3f, "HOUSE", "House"}, {1.3f, "ROCKET", "Rocket"}};

}  // namespace

PW_CHECK(Concept2_match3, CheckContent)
PW_DROP_REACTIONS(Concept2_match3::kGameType, Concept2_match3, concept7, Fits, Refused, Accepted)

void Concept2_match3::Start() {
  quiz::SetUpAudio(AllSources.get(), BGSOUND.get());
  DropLogic::GameType = kGameType;
  DropLogic::GameType_Game = 2;
  if (auto* events = gameObject().GetComponent<EventManage>()) events->Call.Invoke();
  StartConcept1();
}

DetectPosBottom* Concept2_match3::CurrentParts() const {
  // CurrentQuiz counts started builds, so the current one is at CurrentQuiz - 1: a count of 2
  // reads QuizNo[1]. Before the first build there is none, and callers have to expect null.
  if (CurrentQuiz < 1) return nullptr;
  return GameTypeBelowPanels[QuizNo[CurrentQuiz - 1]]->GetComponent<DetectPosBottom>();
}

void Concept2_match3::StartConcept1() {
  if (Once == 0) quiz::FirstQuestionSetUp(*this, Once, {.questions = &QuizNo, .armHint = &StarT});
  if (CurrentQuiz >= TotalQuiz) {
    StartRoutine("LoadSound");
    Debug::Log("GameOver");
    return;
  }
  // Every outline goes aside to x 1500 first, so the previous build makes room before the new one
  // is put at the centre.
  for (const Ref<GameObject>& outline : GameTypePanels) outline->SetLocalPosition({1500, 0, 0});
  for (const Ref<GameObject>& parts : GameTypeBelowPanels) parts->SetActive(false);
  // Read before CurrentQuiz is raised below, so here it is a zero-based index; code that runs
  // later has to subtract 1.
  int q = QuizNo[CurrentQuiz];
  GameTypePanels[q]->SetLocalPosition({0, 0, 0});
  GameTypeBelowPanels[q]->SetActive(true);
  GameTypeBelowPanels[q]->GetComponent<DetectPosBottom>()->SetPos();
  chancess = GameChances[q];
  Current = q;
  // Runs while Once2 is 0, so DragPosStart and DropArea stay those of the first build shown.
  if (Once2 == 0) {
    DragPosStart = PosStart[2 * q];
    DropArea = PosStart[2 * q + 1];
    Once2 = 1;
  }
  Chances = 0;
  CurrentQuiz += 1;
  if (q < static_cast<int>(Prompts.size()) && Prompts[q]) Prompt = Prompts[q];
  SayPrompt();
}

void Concept2_match3::CheckChances() {
  if (Chances < chancess) return;
  StartRoutine("StartFruitName");
  if (Monkey) Monkey->SetTrigger("Talk");
}

// The finished build grows and comes down, its name pops up and is spoken, then the car drives
// off or the rocket flies up with its flame, and the next build comes.
Routine Concept2_match3::StartFruitName() {
  int q = QuizNo[CurrentQuiz - 1];
  LockPnl->SetActive(true);
  // The range test guards kFinish and the panel lists; the title and the change of build below run
  // either way.
  if (q >= 0 && q < kBuilds) {
    GameObject& build = *GameTypePanels[q];
    GameTypeBelowPanels[q]->SetActive(false);
    float s = kFinish[q].scale;
    Tween::Scale(&build, {s, s, s}, 0.45f).SetEase(Ease::Linear);
    Tween::MoveLocalY(&build, -100, 0.45f).SetEase(Ease::Linear);
    Debug::Log(kFinish[q].log);
    QuesTittle->text = kFinish[q].name;
    const AudioClip* spoken = q == kCar ? carSFX : q == kHouse ? houseSFX : rocketSFX;
    if (settings::SoundOn()) quiz::PlayOn(Sour22.get(), spoken);
  }
  co_await Wait(0.25);
  GameObject& title = QuesTittle->gameObject();
  title.SetActive(true);
  title.SetLocalScale({0, 0, 0});
  Tween::Scale(&title, {1, 1, 1}, 1).SetEase(Ease::EaseInOutElastic);
  co_await Wait(2.5);
  Tween::Scale(&title, {0, 0, 0}, 0.75f).SetEase(Ease::EaseInOutElastic);
  // Outlasts the 0.75 shrink, so the title is switched off only after it has gone.
  co_await Wait(1);
  title.SetActive(false);
  LockPnl->SetActive(false);
  // Only the rocket and the car travel; the house stays where it is.
  if (Current == kRocket) {
    Tween::MoveLocalY(GameTypePanels[kRocket].get(), 1500, 1).SetEase(Ease::Linear);
    FireObj->SetActive(true);
  }
  if (Current == kCar) Tween::MoveLocalX(GameTypePanels[kCar].get(), -1500, 1).SetEase(Ease::Linear);
  // After the last build no praise is played here, because LoadSound hands AppriSFX to GameOver
  // itself.
  if (CurrentQuiz < TotalQuiz) quiz::PlayOn(Sour11.get(), quiz::RandomClip(AppriSFX));
  Debug::Log("Change Quiz");
  // Scheduled after the last build too, where StartConcept1 takes its game-over branch. The delay
  // is longer with the sound on, 1.5 against 0.5.
  Invoke("StartConcept1", settings::SoundOn() ? 1.5f : 0.5f);
}

void Concept2_match3::PlayWrongSnd() { quiz::PlayEffect(Source.get(), WrongSnd); }

void Concept2_match3::SetObject(GameObject* Ob) {
  // Does nothing before the first build, when CurrentParts returns null.
  if (DetectPosBottom* parts = CurrentParts()) parts->SetObject(Ob);
}

void Concept2_match3::DragFaild(GameObject* Ob) {
  if (DetectPosBottom* parts = CurrentParts()) parts->DragFaild(Ob);
}

void Concept2_match3::Reset() {
  OnlyOnce = true;
  Hands->SetActive(false);
  if (DetectPosBottom* parts = CurrentParts()) parts->Reset();
}

void Concept2_match3::OffReset() { Invoke("Reset2", 0.1f); }

// Differs from Reset in its last call alone: DragFaild2 instead of Reset on the parts.
void Concept2_match3::Reset2() {
  OnlyOnce = true;
  Hands->SetActive(false);
  if (DetectPosBottom* parts = CurrentParts()) parts->DragFaild2();
}

// Not called by the game: the first hidden child of the object shown.
void Concept2_match3::OnInnerObject(GameObject* Object) { quiz::ShowNextHidden(Object); }

Routine Concept2_match3::LoadSound() {
  return quiz::GameOver(*this, {.voice = Source222,
                                .praise = &AppriSFX,
                                .jingle = GameComplete,
                                .mascot = Monkey,
                                .shownSoundOn = {GameOverPnl, GameOverPnl2},
                                .shownSoundOff = {GameOverPnl2, GameOverPnl, OldPnl}});
}

Routine Concept2_match3::ShowHint() { return quiz::ShowHintHand(*this, quiz::HintMove::Between, false); }

}  // namespace pw::game
