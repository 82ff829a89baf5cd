#pragma once
// Small scripts of the tracing scene and the menu: the one-time creation of process-wide
// objects, the pencils, the hint hand's pattern sprite and the highlight area.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reflection.h"

namespace pw {
class Animator;
class SpriteRenderer;
struct Sprite;
}  // namespace pw

namespace pw::game {

class ShapesManager;

// Clones each of its templates once per process (when no object of that name exists).
class SingletonManager : public Component {
 public:
  std::vector<Ref<GameObject>> values;

  void Awake() override { InitManagers(); }
  void InitManagers();
  std::vector<ShapesManager*> GetShapesManagers() const;
};

// A pencil: its colour inks the strokes.
class Pencil : public Component {
 public:
  Color value{1, 1, 1, 1};

  // Its button makes it the controller's pencil (UIEvents::PencilClickEvent).
  void Start() override;
  void EnableSelection();
  void DisableSelection();
};

// The tracing hand's sprite follows the stored "CurrentPattern".
class Hand : public Component {
 public:
  std::vector<const Sprite*> flowers;
  Ref<SpriteRenderer> Hands;

  void Awake() override { ShowPattern(); }
  void Start() override { ShowPattern(); }
  void LateUpdate() override { ShowPattern(); }

 private:
  void ShowPattern();
};

class Area : public Component {
 public:
  static inline Ref<Animator> AreaAnimator;

  void Awake() override;
  void OnEnable() override { Hide(); }
  static void Hide();
  static void Show();
};

}  // namespace pw::game
