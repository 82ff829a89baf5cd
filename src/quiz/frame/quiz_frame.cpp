#include "quiz/frame/quiz_frame.h"

#include "app/settings.h"
#include "platform/core/random.h"
#include "quiz/frame/drop_logic.h"
#include "toolkit/object_settings.h"
#include "toolkit/set_highlight.h"

namespace pw::game::quiz {

bool SoundOn() { return settings::SoundOn(); }
bool MusicOn() { return settings::MusicOn(); }
bool HintsOn() { return settings::HintOn(); }

void SetUpAudio(GameObject* allSources, GameObject* bgSound) {
  if (SoundOn()) {
    SetShown(allSources, true);
  } else {
    SetShown(bgSound, true);
    SetShown(allSources, false);
    if (allSources)
      for (int i = 0; i < allSources->childCount(); ++i) allSources->GetChild(i)->SetActive(false);
  }
  SetShown(bgSound, MusicOn());
}

void PlayOnce(AudioSource* source, const AudioClip* clip) {
  if (source && clip) source->PlayOneShot(clip);
}

float PlayOn(AudioSource* source, const AudioClip* clip) {
  if (!source || !clip) return 0;
  source->clip = clip;
  source->Play();
  return clip->length;
}

const AudioClip* RandomClip(const std::vector<const AudioClip*>& clips) {
  if (clips.empty()) return nullptr;
  return clips[Random::Range(0, static_cast<int>(clips.size()))];
}

Routine PlayAfter(Ref<AudioSource> source, const AudioClip* clip, double seconds) {
  co_await Wait(seconds);
  PlayOn(source.get(), clip);
}

std::string QuestionDataProblem(int totalQuiz, const std::vector<int>& quizNo,
                                std::initializer_list<std::pair<const char*, size_t>> perQuestion) {
  if (totalQuiz < 0 || static_cast<size_t>(totalQuiz) > quizNo.size())
    return "QuizNo has " + std::to_string(quizNo.size()) + " entries for TotalQuiz " + std::to_string(totalQuiz);
  for (size_t q = 0; q < quizNo.size(); ++q)
    for (const auto& [name, length] : perQuestion)
      if (quizNo[q] < 0 || static_cast<size_t>(quizNo[q]) >= length)
        return "QuizNo entry " + std::to_string(q) + " (" + std::to_string(quizNo[q]) + ") is not an index of " + name +
               " (" + std::to_string(length) + " entries)";
  return "";
}

bool ReportContentProblem(const Component& game, const std::string& problem) {
  if (problem.empty()) return false;
  Debug::LogError(game.gameObject().Path() + " (" + game.type().name + "): " + problem);
  return true;
}

void SetShown(GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

void Trigger(Animator* animator, const std::string& name) {
  if (animator) animator->SetTrigger(name);
}

void ClearHighlights(SetHighlight* code) {
  if (!code) return;
  code->ResetOther();
  code->ResetOther2();
}

void ReturnToSlot(GameObject& object, const std::vector<Ref<GameObject>>& slots) {
  auto* logic = object.GetComponent<DropLogic>();
  if (!logic || logic->Sibling < 0 || logic->Sibling >= static_cast<int>(slots.size()) || !slots[logic->Sibling]) {
    Debug::LogError("Slot of " + object.Path() + " is not one of the game's Pos");
    return;
  }
  object.SetLocalPosition(slots[logic->Sibling]->localPosition());
}

void SetDraggable(GameObject& object, bool on) {
  if (auto* settings = object.GetComponent<ObjectSettings>()) settings->SetEnabled(on);
}

bool Draggable(const GameObject& object) {
  auto* settings = object.GetComponent<ObjectSettings>();
  return settings && settings->enabled();
}

void SetPivot(GameObject& object, Vec2 pivot) {
  if (auto* rect = object.GetComponent<RectTransform>()) rect->pivot = pivot;
}

void PlaceInSlots(const std::vector<Ref<GameObject>>& objects, const std::vector<Ref<GameObject>>& slots,
                  const std::vector<int>& order) {
  for (size_t k = 0; k < objects.size() && k < order.size(); ++k) {
    GameObject& o = *objects[k];
    int s = order[k];
    if (s < 0 || s >= static_cast<int>(slots.size())) {
      Debug::LogError("Pos2 entry " + std::to_string(s) + " of " + o.Path() + " is not a slot of Pos");
      continue;
    }
    o.SetLocalPosition(slots[s]->localPosition());
    o.SetActive(true);
    Debug::Log("Ps : " + std::to_string(s));
    if (auto* logic = o.GetComponent<DropLogic>()) logic->Sibling = s;
  }
}

}  // namespace pw::game::quiz
