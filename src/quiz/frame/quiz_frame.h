#pragma once
// The frame that the quiz games share, written once. Each game class keeps its own members under
// the names its scene data and tests use; the templates here work on any game class that has the
// members they read (`g.StarT`, `g.Hands`, ...), so no game repeats this logic.
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/animation/tween.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/routine.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui.h"
#include "app/menu.h"
#include "quiz/frame/random_common.h"
namespace pw::game {
class SetHighlight;
}

namespace pw::game::quiz {

// Stored switches: effects and music play only when exactly 1, hints run unless 0.
bool SoundOn();
bool MusicOn();
bool HintsOn();

// Effects on or off (the parent of the effect sources), music on or off.
void SetUpAudio(GameObject* allSources, GameObject* bgSound);
// Plays a clip mixed over what the source plays; nothing without either.
void PlayOnce(AudioSource* source, const AudioClip* clip);
// Puts a clip on a source and plays it from the start; its length, 0 when nothing played.
float PlayOn(AudioSource* source, const AudioClip* clip);
// A clip drawn uniformly from the list (repeats allowed); null when the list is empty.
const AudioClip* RandomClip(const std::vector<const AudioClip*>& clips);
// Puts a clip on a source and plays it after a delay.
Routine PlayAfter(Ref<AudioSource> source, const AudioClip* clip, double seconds);

void SetShown(GameObject* object, bool on);
void Trigger(Animator* animator, const std::string& name);
// The highlight controller's ResetOther then ResetOther2.
void ClearHighlights(SetHighlight* code);
// Object k to the slot its DropLogic.Sibling names (its local position becomes the slot's).
void ReturnToSlot(GameObject& object, const std::vector<Ref<GameObject>>& slots);
// Whether the child may drag the object (its ObjectSettings enabled flag).
void SetDraggable(GameObject& object, bool on);
bool Draggable(const GameObject& object);
// The point of the object's rectangle that its position refers to (the position stays).
void SetPivot(GameObject& object, Vec2 pivot);
// Object k into the slot entry k of `order` names: shown, placed, its DropLogic.Sibling set.
void PlaceInSlots(const std::vector<Ref<GameObject>>& objects, const std::vector<Ref<GameObject>>& slots,
                  const std::vector<int>& order);

// What is wrong with a game's question data, "" when nothing: QuizNo must hold TotalQuiz entries,
// each an index of every per-question array (named with its length).
std::string QuestionDataProblem(int totalQuiz, const std::vector<int>& quizNo,
                                std::initializer_list<std::pair<const char*, size_t>> perQuestion);
// Logs a game's content problem naming its object; true when there was one.
bool ReportContentProblem(const Component& game, const std::string& problem);

inline constexpr Vec2 kPivotCentre{0.5f, 0.5f};
inline constexpr Vec2 kPivotBottom{0.5f, 0};

// ---- hint hand ----

// The hint timer, every frame: armed by StarT, off for good after the first touch.
template <class G>
void StepHintTimer(G& g) {
  if (!g.StarT || !HintsOn() || g.OnlyOnce) return;
  if (Engine::Get().input().GetMouseButtonDown()) {
    g.StopRoutine("ShowHint");
    SetShown(g.Hands.get(), false);
    g.OnlyOnce = true;
  }
  if (g.Stop) return;
  g.ValueTime += Engine::Get().deltaTime();
  if (g.ValueTime > static_cast<float>(g.Timer)) {
    g.ValueTime = 0;
    g.Stop = true;
    g.StartRoutine("ShowHint");
  } else {
    SetShown(g.Hands.get(), false);
  }
}

enum class HintMove { Glide, InPlace };

// One demonstration of the hint hand: from DragPosStart to DropArea, or where it stands.
template <class G>
Routine ShowHintHand(G& g, HintMove move, bool drawOnTop) {
  co_await Wait(0.25);
  GameObject& hand = *g.Hands;
  if (drawOnTop) hand.SetAsLastSibling();
  hand.SetActive(true);
  if constexpr (requires { g.DragPosStart; g.DropArea; }) {
    if (move == HintMove::Glide) {
      hand.SetLocalPosition(g.DragPosStart->localPosition());
      Tween::MoveLocal(&hand, g.DropArea->localPosition(), 1.2f).SetEase(Ease::Linear);
    }
  }
  co_await Wait(1.45);
  hand.SetActive(false);
  g.Stop = false;
}

// ---- sounds ----

template <class G>
void DragSoundOn(G& g) {
  if (SoundOn()) SetShown(g.DragSnd.get(), true);
}

template <class G>
void DragSoundOff(G& g) {
  SetShown(g.DragSnd.get(), false);
}

// Four claps on the effects source.
template <class G>
Routine Claps(G& g, AudioSource* source) {
  co_await Wait(3.5);
  for (float gap : {0.2f, 0.2f, 0.12f, 0.2f}) {
    float length = PlayOn(source, g.ClapSound);
    co_await Wait(length + gap);
  }
}

// ---- questions ----

// The first-question set-up of a drag game: shuffled questions, claps stopped, hint armed.
template <class G>
void FirstQuestionSetUp(G& g) {
  g.StarT = true;
  RandomCommon::Random_QuesInt(g.QuizNo, static_cast<int>(g.QuizNo.size()));
  if (g.lastRoutine) g.StopRoutine(g.lastRoutine);
  g.Once = 1;
}

// The standard end of a question: objects back and draggable; with enough correct drops a
// spoken appreciation (not after the last question), "Talk", and the next question.
template <class G>
void CompleteQuestion(G& g, int needed) {
  g.DraggingOff();
  ClearHighlights(g.Code.get());
  for (const Ref<GameObject>& o : g.FruitsObj) {
    ReturnToSlot(*o, g.Pos);
    SetDraggable(*o, true);
  }
  if (G::Chances < needed) return;
  Debug::Log("Change Quiz");
  float pause = 1;
  if (g.CurrentQuiz < g.TotalQuiz && SoundOn()) {
    g.StartRoutine(PlayAfter(g.Source222, RandomClip(g.AppriSFX), 0.25));
    pause = 2.5f;
  }
  g.Invoke("StartConcept1", pause);
  Trigger(g.Monkey.get(), "Talk");
}

// The standard game over: appreciation, panels, claps, jingle; then the next game.
template <class G>
Routine GameOver(G& g, std::vector<GameObject*> panelsSoundOn, std::vector<GameObject*> panelsSoundOff) {
  co_await NextFrame();
  if (SoundOn()) {
    co_await Wait(PlayOn(g.Source222.get(), RandomClip(g.AppriSFX)));
    for (GameObject* p : panelsSoundOn) SetShown(p, true);
    g.lastRoutine = g.StartRoutine("ClapSnd");
    Trigger(g.Monkey.get(), "Clap");
    float l = PlayOn(g.Source222.get(), g.GameComplete);
    co_await Wait(l + ((5 - l) + 0.75f));
  } else {
    for (GameObject* p : panelsSoundOff) SetShown(p, true);
    co_await Wait(5);
  }
  g.LoadNext();
}

// ---- navigation ----

enum class MenuOnce { Leave, Clear, Set };

// Leaves the game: counts cleared, the menu's flag written, claps stopped, the scene loaded
// (-1: the active scene again).
template <class G>
void Leave(G& g, int buildIndex, MenuOnce once) {
  if constexpr (requires { G::Chances; }) G::Chances = 0;
  if (once != MenuOnce::Leave) Menu::Once = once == MenuOnce::Set;
  if (g.lastRoutine) g.StopRoutine(g.lastRoutine);
  if (buildIndex < 0)
    SceneManager::LoadScene(SceneManager::GetActiveScene()->name());
  else
    SceneManager::LoadScene(buildIndex);
}

}  // namespace pw::game::quiz

