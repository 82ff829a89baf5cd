/*
 * Supplies the steps of a quiz round as free functions that work on objects and state owned by the
 * game. PlaceInSlots records each object's slot in DropLogic::Sibling, and the return functions
 * read it to send objects home after a release or a wrong drop. A touch makes the other objects
 * undraggable until a return enables them again. WinQuestion schedules the next step by name, and
 * GameOver records the finish, celebrates and loads the next game. The Check functions at the end
 * test the index lists that these steps rely on.
 */
#include "quiz/frame/quiz_frame.h"

#include "platform/core/random.h"
#include "quiz/frame/drop_logic.h"
#include "quiz/frame/event_manage.h"
#include "quiz/frame/games_finished.h"
#include "toolkit/drag_drop_manager.h"
#include "toolkit/drop_reactions.h"
#include "toolkit/object_settings.h"
#include "toolkit/panel_settings.h"
#include "toolkit/set_highlight.h"

namespace pw::game::quiz {

namespace {
// What the helpers do with an optional object or mascot they are given: nothing when unset.
void SetShown(GameObject* object, bool on) {
  if (object) object->SetActive(on);
}
void Trigger(Animator* animator, const std::string& name) {
  if (animator) animator->SetTrigger(name);
}
}  // namespace

void SetUpAudio(GameObject* allSources, GameObject* bgSound) {
  if (settings::SoundOn()) {
    SetShown(allSources, true);
  } else {
    SetShown(bgSound, true);
    SetShown(allSources, false);
    if (allSources)
      for (int i = 0; i < allSources->childCount(); ++i) allSources->GetChild(i)->SetActive(false);
  }
  // Comes last so that the music setting alone decides whether bgSound is shown, whatever the
  // branch above did.
  SetShown(bgSound, settings::MusicOn());
}

void PlayEffect(AudioSource* source, const AudioClip* clip) {
  if (source && clip && settings::SoundOn()) source->PlayOneShot(clip);
}

// Unlike PlayEffect, this ignores the sound setting, so a caller that must respect it tests
// SoundOn first, as GameOver does. The 0 for nothing played lets callers add the result straight
// into a wait.
float PlayOn(AudioSource* source, const AudioClip* clip) {
  if (!source || !clip) return 0;
  source->clip = clip;
  source->Play();
  return clip->length;
}

const AudioClip* RandomClip(const std::vector<const AudioClip*>& clips) {
  if (clips.empty()) return nullptr;
  // Relies on Range leaving out its upper bound: three clips draw index 0, 1 or 2.
  return clips[Random::Range(0, static_cast<int>(clips.size()))];
}

// The routine goes on after its caller has returned, so it holds its own Ref and resolves it only
// once the wait is over.
Routine PlayAfter(Ref<AudioSource> source, const AudioClip* clip, double seconds) {
  co_await Wait(seconds);
  PlayOn(source.get(), clip);
}

void DragSoundOn(GameObject* dragSound) {
  if (settings::SoundOn()) SetShown(dragSound, true);
}

void DragSoundOff(GameObject* dragSound) { SetShown(dragSound, false); }

Routine Claps(Ref<AudioSource> source, const AudioClip* clap) {
  co_await Wait(3.5);
  // Each wait covers the clip and a gap, so a clap ends before the next restarts the source. A
  // clip of 1 s starts at 3.5, 4.7, 5.9 and 7.02 s.
  for (float gap : {0.2f, 0.2f, 0.12f, 0.2f}) {
    float length = PlayOn(source.get(), clap);
    co_await Wait(length + gap);
  }
}

void SetPicture(GameObject& object, const Sprite* picture) {
  if (auto* image = object.GetComponent<Image>()) image->sprite = picture;
}

void ClearHighlights(SetHighlight* code) {
  if (!code) return;
  code->ResetOther();
  code->ResetOther2();
}

void SetDraggable(GameObject& object, bool on) {
  if (auto* settings = object.GetComponent<ObjectSettings>()) settings->SetEnabled(on);
}

// An object without ObjectSettings counts as not draggable.
bool Draggable(const GameObject& object) {
  auto* settings = object.GetComponent<ObjectSettings>();
  return settings && settings->enabled();
}

void SetPivot(GameObject& object, Vec2 pivot) {
  if (auto* rect = object.GetComponent<RectTransform>()) rect->pivot = pivot;
}

// Local coordinates are copied, so object and slot coincide only when their parents share the same
// frame. An invalid Sibling is logged and the position stays, but pivot, scale and dragging are
// still applied, so the object does not remain locked.
void ReturnToSlot(GameObject& object, const std::vector<Ref<GameObject>>& slots, Return also) {
  if (also.pivot) SetPivot(object, *also.pivot);
  if (also.scale) object.SetLocalScale({*also.scale, *also.scale, *also.scale});
  auto* logic = object.GetComponent<DropLogic>();
  if (!logic || logic->Sibling < 0 || logic->Sibling >= static_cast<int>(slots.size()) || !slots[logic->Sibling]) {
    Debug::LogError("Slot of " + object.Path() + " is not one of the game's Pos");
  } else {
    object.SetLocalPosition(slots[logic->Sibling]->localPosition());
  }
  if (also.draggable) SetDraggable(object, true);
}

void ReturnAll(const std::vector<Ref<GameObject>>& objects, const std::vector<Ref<GameObject>>& slots, Return also) {
  for (const Ref<GameObject>& o : objects)
    if (o) ReturnToSlot(*o, slots, also);
}

// With order {2, 0, 1}, object 0 goes to slot 2 and gets Sibling 2, which ReturnToSlot uses later.
// The loop ends with the shorter of the two lists. An entry that names no slot is logged, and its
// object keeps its old position, visibility and Sibling.
void PlaceInSlots(const std::vector<Ref<GameObject>>& objects, const std::vector<Ref<GameObject>>& slots,
                  const std::vector<int>& order) {
  for (size_t k = 0; k < objects.size() && k < order.size(); ++k) {
    if (!objects[k]) continue;
    GameObject& o = *objects[k];
    int s = order[k];
    if (s < 0 || s >= static_cast<int>(slots.size()) || !slots[s]) {
      Debug::LogError("Pos2 entry " + std::to_string(s) + " of " + o.Path() + " is not a slot of Pos");
      continue;
    }
    o.SetLocalPosition(slots[s]->localPosition());
    o.SetActive(true);
    Debug::Log("Ps : " + std::to_string(s));
    if (auto* logic = o.GetComponent<DropLogic>()) logic->Sibling = s;
  }
}

void ShowNextHidden(GameObject* object) {
  if (!object) return;
  for (int i = 0; i < object->childCount(); ++i)
    if (!object->GetChild(i)->activeSelf()) {
      object->GetChild(i)->SetActive(true);
      return;
    }
}

// Objects are told apart by name, so another object with the touched one's name stays draggable
// too. The touched object's own flag is not changed.
void KeepOnlyTouched(const std::vector<Ref<GameObject>>& objects, GameObject& touched, Touch also) {
  ClearHighlights(also.highlights);
  if (also.pivot) SetPivot(touched, *also.pivot);
  for (const Ref<GameObject>& o : objects) {
    if (!o || o->name == touched.name) continue;
    SetDraggable(*o, false);
    if (also.othersScale) o->SetLocalScale({*also.othersScale, *also.othersScale, *also.othersScale});
  }
}

bool ReturnAfterRelease(const std::vector<Ref<GameObject>>& objects, const std::vector<Ref<GameObject>>& slots,
                        GameObject* released, Return also) {
  // An object that KeepOnlyTouched has locked may still report a release; it must not send home
  // the picture that is really being dragged. A null `released` skips the test and returns
  // everything.
  if (released && !Draggable(*released)) return false;
  also.draggable = true;
  ReturnAll(objects, slots, also);
  return true;
}

void ResetAll(const std::vector<Ref<GameObject>>& objects, const std::vector<Ref<GameObject>>& slots,
              const ResetForm& form) {
  ClearHighlights(form.highlights);
  // StepHintTimer returns at once when this flag is set, so it starts no further hint and no
  // longer hides the hand, which is why the hand is hidden here.
  if (form.hintsOff) *form.hintsOff = true;
  SetShown(form.hand, false);
  ReturnAll(objects, slots, form.also);
}

bool FitsKey(const Drop& drop) {
  Debug::Log("Panels : " + drop.panel.name);
  return DropLogic::CheckObject(&drop.panel, &drop.dragged);
}

// Uses the same key as DropLogic::CheckObject, so the hint points to a panel whose ID fits. In
// "Apple-S" the dash is at 5 and the key starts at 6, giving "S"; without a dash, npos + 1 wraps
// to 0. The first panel with that ID wins, shown or not.
GameObject* PanelFor(const GameObject& picture) {
  std::string name = ImageName(&picture);
  std::string key = name.substr(name.rfind('-') + 1);  // no "-": the whole name
  GameObject* manager = Engine::Get().Find("DDM");
  auto* ddm = manager ? manager->GetComponent<DragDropManager>() : nullptr;
  if (!ddm) return nullptr;
  for (const Ref<PanelSettings>& p : ddm->AllPanels) {
    auto* record = p ? p->gameObject().GetComponent<ObjectType>() : nullptr;
    if (record && record->ID == key) return &p->gameObject();
  }
  return nullptr;
}

void EmptyPanels(const std::vector<Ref<OnObjects>>& panels) {
  for (const Ref<OnObjects>& p : panels)
    if (p) p->OffOldSprites();
}

Vec3 WorldCentre(const GameObject& object) {
  auto* rect = object.GetComponent<RectTransform>();
  if (!rect) return object.position();
  Vec3 c[4];
  rect->GetWorldCorners(c);
  // Corners 0 and 2 lie diagonally opposite, so their mean is the centre whatever the pivot: (0,
  // 0) and (4, 2) give (2, 1).
  return (c[0] + c[2]) * 0.5f;
}

void FireCall(Component& game) {
  if (auto* events = game.gameObject().GetComponent<EventManage>()) events->Call.Invoke();
}

Routine ShortIntro(Ref<GameObject> lockPanel) {
  co_await Wait(0.25);
  SetShown(lockPanel.get(), false);
}

// Does not test `once`, only sets it, so the game itself must call this for the first question
// alone. The question list is shuffled in place, and lastRoutine is the clap handle that Celebrate
// stored.
void FirstQuestionSetUp(QuizGame& game, int& once, FirstQuestion what) {
  if (what.armHint) *what.armHint = true;
  if (what.questions) RandomCommon::Random_QuesInt(*what.questions, static_cast<int>(what.questions->size()));
  if (game.lastRoutine) game.StopRoutine(game.lastRoutine);
  once = 1;
}

// The last question gets no appreciation here, since GameOver can speak its own. With the
// defaults, a spoken win praises after 0.25 s and moves on after 2.5 s, an unspoken one after 1 s.
// The clip is drawn right away, so the delayed routine does not need the list.
void WinQuestion(Component& game, bool lastQuestion, const QuestionWon& won) {
  Debug::Log(won.log);
  bool spoken = !lastQuestion && settings::SoundOn();
  if (spoken && won.praise) game.StartRoutine(PlayAfter(won.voice, RandomClip(*won.praise), won.praiseAfter));
  float unspoken = lastQuestion ? won.pauseLast.value_or(won.pause) : won.pause;
  game.Invoke(won.next, spoken ? won.pauseSpoken : unspoken);
  if (spoken || !won.talkOnlyWhenSpoken) Trigger(won.mascot.get(), "Talk");
}

void Celebrate(QuizGame& game, const std::vector<Ref<GameObject>>& panels, Animator* mascot) {
  for (const Ref<GameObject>& p : panels) SetShown(p.get(), true);
  // The game must offer a routine under this name; its handle is kept so that FirstQuestionSetUp
  // can stop claps still running.
  game.lastRoutine = game.StartRoutine("ClapSnd");
  Trigger(mascot, "Clap");
}

// `show` is taken by value because the routine outlives the call, but the praise list is only
// pointed to and must live until it is drawn from. The finish is recorded before the first wait,
// so leaving during the celebration still counts.
Routine GameOver(QuizGame& game, GameOverShow show) {
  RecordFinished();
  co_await NextFrame();
  if (settings::SoundOn()) {
    if (show.leadIn > 0) co_await Wait(show.leadIn);
    // `said` and the appreciation share one source, and PlayOn replaces its clip, so each has to
    // be waited out before the next starts.
    if (show.said) co_await Wait(PlayOn(show.voice.get(), show.said) + show.afterPraise);
    if (show.praise) co_await Wait(PlayOn(show.voice.get(), RandomClip(*show.praise)) + show.afterPraise);
    if (show.beforeClaps) show.beforeClaps();
    Celebrate(game, show.shownSoundOn, show.mascot.get());
    float l = PlayOn(show.voice.get(), show.jingle);
    // The jingle's length cancels out: for 2 s this is 2 + (3 + 0.75) = 5.75, and a longer jingle
    // does not extend the wait.
    co_await Wait(l + ((5 - l) + 0.75f));
  } else {
    for (const Ref<GameObject>& p : show.shownSoundOff) SetShown(p.get(), true);
    if (show.clapsSilently) Trigger(show.mascot.get(), "Clap");
    co_await Wait(5);
  }
  game.LoadNext();
}

void CheckQuestions(int totalQuiz, const std::vector<int>& quizNo,
                    std::initializer_list<std::pair<const char*, size_t>> perQuestion, std::vector<std::string>& faults,
                    int entriesEach) {
  // The negative test comes first because the cast would turn a negative total into a huge one.
  // With entriesEach 2, a TotalQuiz of 5 needs 10 entries.
  if (totalQuiz < 0 || static_cast<size_t>(totalQuiz) * entriesEach > quizNo.size())
    faults.push_back("QuizNo has " + std::to_string(quizNo.size()) + " entries, fewer than " +
                     (entriesEach == 1 ? "" : std::to_string(entriesEach) + " for each of ") + "TotalQuiz (" +
                     std::to_string(totalQuiz) + ")");
  // Entries beyond those TotalQuiz uses are checked as well, each against every list, so one bad
  // entry can add several faults.
  for (size_t q = 0; q < quizNo.size(); ++q)
    for (const auto& [name, length] : perQuestion)
      if (quizNo[q] < 0 || static_cast<size_t>(quizNo[q]) >= length)
        faults.push_back("QuizNo[" + std::to_string(q) + "] is " + std::to_string(quizNo[q]) + ", not an index of " +
                         name + " (" + std::to_string(length) + " entries)");
}

void CheckCount(const char* name, size_t size, size_t count, std::vector<std::string>& faults, bool atLeast) {
  if (size == count || (atLeast && size > count)) return;
  faults.push_back(std::string(name) + " has " + std::to_string(size) + " entries, not " + (atLeast ? "at least " : "") +
                   std::to_string(count));
}

// Finds ahead of play the entries that PlaceInSlots would skip: with 3 slots, valid entries are 0
// to 2, and 3 or -1 is reported.
void CheckSlots(const std::vector<int>& order, size_t objects, size_t slots, std::vector<std::string>& faults) {
  CheckCount("Pos2", order.size(), objects, faults);
  for (size_t k = 0; k < order.size(); ++k)
    if (order[k] < 0 || static_cast<size_t>(order[k]) >= slots)
      faults.push_back("Pos2[" + std::to_string(k) + "] is " + std::to_string(order[k]) + ", not a slot of Pos (" +
                       std::to_string(slots) + " entries)");
}

}  // namespace pw::game::quiz
