#pragma once
// The frame that the quiz games share, written once. Each sequence takes what differs between
// the games as arguments (sources, clips, timings, log text, the objects and panels) and skips
// an entry that scene data left unset. The hint timer and hand work on any game class with the
// hint members (`StarT`, `OnlyOnce`, `Stop`, `ValueTime`, `Timer`, `Hands`), identical in all.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/settings.h"
#include "platform/animation/animator.h"
#include "platform/animation/tween.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/routine.h"
#include "platform/ui/ui.h"
#include "quiz/frame/quiz_game.h"
#include "quiz/frame/random_common.h"
namespace pw::game {
class OnObjects;
class SetHighlight;
struct Drop;
}

namespace pw::game::quiz {

// ---- sounds ----

// Effects on or off (the parent of the effect sources), music on or off; either may be unset.
void SetUpAudio(GameObject* allSources, GameObject* bgSound);
// A sound effect: the clip mixed over what the source plays, if the sound is on; nothing
// without either.
void PlayEffect(AudioSource* source, const AudioClip* clip);
// Puts a clip on a source and plays it from the start; its length, 0 when nothing played.
float PlayOn(AudioSource* source, const AudioClip* clip);
// A clip drawn uniformly from the list (repeats allowed); null when the list is empty.
const AudioClip* RandomClip(const std::vector<const AudioClip*>& clips);
// Puts a clip on a source and plays it after a delay.
Routine PlayAfter(Ref<AudioSource> source, const AudioClip* clip, double seconds);
// The looping drag sound: shown while an object is dragged, if the sound is on.
void DragSoundOn(GameObject* dragSound);
void DragSoundOff(GameObject* dragSound);
// Four claps on the effects source (each play restarts it).
Routine Claps(Ref<AudioSource> source, const AudioClip* clap);

// ---- objects ----

// The picture on the object's Image.
void SetPicture(GameObject& object, const Sprite* picture);
// The highlight controller's ResetOther then ResetOther2.
void ClearHighlights(SetHighlight* code);
// Whether the child may drag the object (its ObjectSettings enabled flag).
void SetDraggable(GameObject& object, bool on);
bool Draggable(const GameObject& object);
// The point of the object's rectangle that its position refers to (the position stays).
void SetPivot(GameObject& object, Vec2 pivot);
inline constexpr Vec2 kPivotCentre{0.5f, 0.5f};
inline constexpr Vec2 kPivotBottom{0.5f, 0};

// What returning an object to its slot also does.
struct Return {
  bool draggable = false;      // dragging enabled again
  std::optional<Vec2> pivot{};   // the pivot it gets
  std::optional<float> scale{};  // its scale on all axes
};
// The object's local position becomes that of the slot its DropLogic.Sibling names.
void ReturnToSlot(GameObject& object, const std::vector<Ref<GameObject>>& slots, Return also = {});
// Every object back in its slot.
void ReturnAll(const std::vector<Ref<GameObject>>& objects, const std::vector<Ref<GameObject>>& slots,
               Return also = {});
// Object k into the slot entry k of `order` names: shown, placed, its DropLogic.Sibling set.
void PlaceInSlots(const std::vector<Ref<GameObject>>& objects, const std::vector<Ref<GameObject>>& slots,
                  const std::vector<int>& order);

// The first hidden child of the object shown; nothing when all are shown or no object is given.
void ShowNextHidden(GameObject* object);

// ---- the drag receivers' standard forms ----

// What SetObject does besides making the other objects undraggable.
struct Touch {
  SetHighlight* highlights = nullptr;  // cleared
  std::optional<Vec2> pivot{};         // the touched object's
  std::optional<float> othersScale{};  // the other objects' scale on all axes
};
// SetObject: every object but the touched one (by name) undraggable until a return enables
// them again.
void KeepOnlyTouched(const std::vector<Ref<GameObject>>& objects, GameObject& touched, Touch also = {});
// DragFaild: nothing when the released object is given and cannot be dragged (false); else
// every object back in its slot and draggable (true).
bool ReturnAfterRelease(const std::vector<Ref<GameObject>>& objects, const std::vector<Ref<GameObject>>& slots,
                        GameObject* released, Return also = {});
// What Reset does besides returning every object.
struct ResetForm {
  SetHighlight* highlights = nullptr;  // cleared
  GameObject* hand = nullptr;          // the hint hand, hidden
  bool* hintsOff = nullptr;            // set: no more hints in this scene (`OnlyOnce`)
  Return also{};
};
// Reset after a wrong drop: every object back in its slot (dragging flags as they are).
void ResetAll(const std::vector<Ref<GameObject>>& objects, const std::vector<Ref<GameObject>>& slots,
              const ResetForm& form);

// ---- drops ----

// The check of the games whose panels take a key: "Panels : " and the panel's name to the log,
// then DropLogic::CheckObject.
bool FitsKey(const Drop& drop);
// The panel of the scene's drag manager ("DDM") whose answer key (ObjectType.ID) is the key of
// the picture's name (after its last "-"); null when none is.
GameObject* PanelFor(const GameObject& picture);
// Every picture that right drops revealed in the panels hidden, so that a new question starts
// with empty panels.
void EmptyPanels(const std::vector<Ref<OnObjects>>& panels);

// ---- questions ----

// Fires the Call list of the EventManage on the game's own object (nothing without one): the
// moments a game offers its scene to hang things on.
void FireCall(Component& game);

// The shortest question intro: the lock panel hidden after 0.25 s.
Routine ShortIntro(Ref<GameObject> lockPanel);

// What the first question's set-up does besides setting `Once`.
struct FirstQuestion {
  std::vector<int>* questions = nullptr;  // shuffled; none: the scene's order
  bool* armHint = nullptr;                // set (`StarT`); none: the game arms it elsewhere
};
// The first question's set-up: shuffles, stops the claps of an earlier game over, arms the hint.
void FirstQuestionSetUp(QuizGame& game, int& once, FirstQuestion what);

// How a game ends a won question.
struct QuestionWon {
  const char* log = "Change Quiz";
  Ref<AudioSource> voice{};                               // the appreciation's source
  const std::vector<const AudioClip*>* praise = nullptr;  // its clips, one drawn each time
  double praiseAfter = 0.25;                              // from the win to the appreciation
  float pause = 1;                                        // to the next question, unspoken
  std::optional<float> pauseLast{};                       // to the game over; none: `pause`
  float pauseSpoken = 2.5f;                               // with the appreciation
  Ref<Animator> mascot{};                                 // says "Talk"
  bool talkOnlyWhenSpoken = false;
  const char* next = "StartConcept1";                     // called by name after the pause
};
// A won question: the log line, an appreciation unless it was the last question or the sound is
// off, "Talk", and the next question (or the game over) after the pause.
void WinQuestion(Component& game, bool lastQuestion, const QuestionWon& won);

// ---- game over ----

// How a game shows its game over.
struct GameOverShow {
  Ref<AudioSource> voice{};                               // the appreciation and the jingle
  const std::vector<const AudioClip*>* praise = nullptr;  // none: no appreciation
  const AudioClip* jingle = nullptr;
  Ref<Animator> mascot{};                                 // claps along ("Clap")
  std::vector<Ref<GameObject>> shownSoundOn{}, shownSoundOff{};  // the panels shown
  double leadIn = 0;                  // sound on: a wait before the appreciation
  const AudioClip* said = nullptr;    // sound on, optional: said on `voice` before the appreciation
  double afterPraise = 0;             // sound on: added to the length of the appreciation (and of `said`)
  bool clapsSilently = false;         // sound off: the mascot claps all the same
  std::function<void()> beforeClaps{};  // sound on, optional: what stops before the claps start
};
// The panels shown, the claps ("ClapSnd") started with their handle kept, "Clap".
void Celebrate(QuizGame& game, const std::vector<Ref<GameObject>>& panels, Animator* mascot);
// The game over: with sound an appreciation, then the celebration and the jingle, 5.75 s in
// all; without sound the panels for 5 s; then the next game.
Routine GameOver(QuizGame& game, GameOverShow show);

// ---- content: the checks of a game's PW_CHECK, each adding a line per fault ----

// QuizNo holds at least TotalQuiz entries (`entriesEach` for every question), each an index of
// every per-question list (named with its length).
void CheckQuestions(int totalQuiz, const std::vector<int>& quizNo,
                    std::initializer_list<std::pair<const char*, size_t>> perQuestion, std::vector<std::string>& faults,
                    int entriesEach = 1);
// A list of exactly `count` entries, or at least `count` when `atLeast`.
void CheckCount(const char* name, size_t size, size_t count, std::vector<std::string>& faults, bool atLeast = false);
// Pos2 gives each of `objects` a slot of Pos (`slots` entries).
void CheckSlots(const std::vector<int>& order, size_t objects, size_t slots, std::vector<std::string>& faults);

// ---- hint hand ----

// The hint timer, every frame: armed by StarT, off for good after the first touch.
template <class G>
void StepHintTimer(G& g) {
  if (!g.StarT || !settings::HintOn() || g.OnlyOnce) return;
  if (Engine::Get().input().GetMouseButtonDown()) {
    g.StopRoutine("ShowHint");
    g.Hands->SetActive(false);
    g.OnlyOnce = true;
  }
  if (g.Stop) return;
  g.ValueTime += Engine::Get().deltaTime();
  if (g.ValueTime > static_cast<float>(g.Timer)) {
    g.ValueTime = 0;
    g.Stop = true;
    g.StartRoutine("ShowHint");
  } else {
    g.Hands->SetActive(false);
  }
}

// Glide: from DragPosStart to DropArea (their local positions); GlideToWorld: the same, to
// DropArea's world position taken as a local one; Between: from the centre of DragPosStart's
// rectangle to the centre of DropArea's, wherever in the scene the two are; InPlace: where the
// hand stands.
enum class HintMove { Glide, GlideToWorld, Between, InPlace };

// The centre of the object's rectangle in world space (its position when it has none).
Vec3 WorldCentre(const GameObject& object);

// Points the hint hand at a right move of a game whose panels take a key: from the picture to
// the panel where it belongs (PanelFor); DropArea stays when no panel takes it.
template <class G>
void AimHint(G& g, GameObject& picture) {
  g.DragPosStart = &picture;
  if (GameObject* panel = PanelFor(picture)) g.DropArea = panel;
}

// One demonstration of the hint hand.
template <class G>
Routine ShowHintHand(G& g, HintMove move, bool drawOnTop) {
  co_await Wait(0.25);
  GameObject& hand = *g.Hands;
  if (drawOnTop) hand.SetAsLastSibling();
  hand.SetActive(true);
  if constexpr (requires { g.DragPosStart; g.DropArea; }) {
    if (move == HintMove::Between) {
      hand.SetPosition(WorldCentre(*g.DragPosStart));
      Tween::Move(&hand, WorldCentre(*g.DropArea), 1.2f).SetEase(Ease::Linear);
    } else if (move != HintMove::InPlace) {
      hand.SetLocalPosition(g.DragPosStart->localPosition());
      Vec3 to = move == HintMove::Glide ? g.DropArea->localPosition() : g.DropArea->position();
      Tween::MoveLocal(&hand, to, 1.2f).SetEase(Ease::Linear);
    }
  }
  co_await Wait(1.45);
  hand.SetActive(false);
  g.Stop = false;
}

}  // namespace pw::game::quiz
