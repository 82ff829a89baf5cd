// Collider-driven tracing aids, apart from the strokes' own fill rules: checkpoints that fill
// an image as the finger passes them in order (PathChecker with a CollisionChecker on each),
// a way point that fills to its value and moves the hand (PathWays), and a second image that
// takes over a fill (Filler).
#include <string>
#include <vector>

#include "platform/animation/tween.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/ui/ui.h"

namespace pw::game {

namespace {

void TweenFill(Image* image, float to, float seconds) {
  Tween::Value(&image->gameObject(), image->fillAmount, to, seconds, [image](float v) { image->fillAmount = v; })
      .SetEase(Ease::Linear);
}

bool Held() { return Engine::Get().input().GetMouseButton(); }

}  // namespace

class PathChecker : public Component {
 public:
  std::vector<Ref<GameObject>> Colliders;  // checkpoints named 1, 2, 3, ... in order
  Ref<Image> Filler;          // optional: nothing fills without it
  Ref<GameObject> NextShape;  // optional: shown when the fill is done
  Ref<GameObject> Temp;       // optional: cleared when enabled
  int CurrentCollider = 0;
  float AddValue = 0;

  void OnEnable() override {
    Temp = nullptr;
    // A checker needs checkpoints; without any it stays idle.
    if (Colliders.empty()) return;
    AddValue = 1.f / static_cast<float>(Colliders.size());
    Debug::Log("Add Value : " + std::to_string(AddValue));
    for (const Ref<GameObject>& c : Colliders)
      if (c) c->SetActive(false);
    if (Colliders[0]) Colliders[0]->SetActive(true);
  }

  // Value: the number of the checkpoint passed. The one named Value + 1 (at index Value) opens.
  void AddProgress(int Value) {
    if (Filler) TweenFill(Filler.get(), AddValue * static_cast<float>(Value), 0.15f);
    if (Value >= 0 && Value < static_cast<int>(Colliders.size())) {
      if (Colliders[static_cast<size_t>(Value)]) Colliders[static_cast<size_t>(Value)]->SetActive(true);
      CurrentCollider = Value;
    }
  }

  void LateUpdate() override {
    if (!Filler || Filler->fillAmount <= 0.9f) return;
    if (NextShape) NextShape->SetActive(true);
    Filler->fillAmount = 1;
    gameObject().SetActive(false);
  }
};

class CollisionChecker : public Component {
 public:
  Ref<PathChecker> Code;  // optional: the parent's checker when not set

  void Start() override {
    if (GameObject* parent = gameObject().parent()) Code = parent->GetComponent<PathChecker>();
  }

  void OnMouseOver() override {
    if (!Code || !Held()) return;
    Debug::Log(gameObject().name);
    try {
      Code->AddProgress(std::stoi(gameObject().name));
    } catch (const std::exception&) {
      Debug::LogWarning("CollisionChecker: a checkpoint is named by its number, not \"" + gameObject().name + "\"");
    }
  }
};

class PathWays : public Component {
 public:
  Ref<Image> Filler;         // optional: nothing fills without it
  float Value = 0;
  Ref<GameObject> NextObj;  // optional: shown as the finger passes

  void OnMouseOver() override {
    if (!Filler || !Held()) return;
    Debug::Log(gameObject().name);
    TweenFill(Filler.get(), Value, 0.05f);
    if (GameObject* hand = Engine::Get().FindWithTag("Hand")) {
      Vec3 own = gameObject().localPosition();
      hand->SetLocalPosition({own.x, own.y, hand->localPosition().z});
    }
    if (NextObj) NextObj->SetActive(true);
  }
};

class Filler : public Component {
 public:
  Ref<Image> FillerStart;   // optional: idle without both
  Ref<Image> FillerSecond;  // optional
  float StartAfter = 0.3f;
  float AddValue = 0.15f;

  void LateUpdate() override {
    if (!FillerStart || !FillerSecond) return;
    if (FillerStart->fillAmount >= StartAfter) {
      FillerStart->color.a = 0;
      FillerSecond->fillAmount = std::min(1.f, FillerStart->fillAmount + AddValue);
    } else {
      FillerSecond->fillAmount = 0;
      FillerStart->color.a = 1;
    }
  }
};

PW_SCRIPT(PathChecker, Colliders, Filler, NextShape, Temp, CurrentCollider, AddValue, AddProgress)
PW_SCRIPT(CollisionChecker, Code)
PW_SCRIPT(PathWays, Filler, Value, NextObj)
PW_SCRIPT(Filler, FillerStart, FillerSecond, StartAfter, AddValue)

}  // namespace pw::game
