/*
 * Makes the process-wide objects from templates, passes pencil clicks to UIEvents, matches the
 * hand's sprite to the stored pattern and switches the highlight area's animator. These scripts do
 * not call one another. Show and Hide are static and share AreaAnimator, so callers need no Area
 * of their own.
 */
#include "tracing/scene_support.h"

#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/ui.h"
#include "tracing/game_manager.h"
#include "tracing/shapes_manager.h"
#include "tracing/ui_events.h"

namespace pw::game {

PW_SCRIPT(SingletonManager, values, InitManagers)
PW_SCRIPT(Pencil, value, EnableSelection, DisableSelection)
PW_SCRIPT(Hand, flowers, Hands)
PW_REQUIRED(Hand, flowers, Hands)
PW_SCRIPT(Area)

void SingletonManager::InitManagers() {
  for (const Ref<GameObject>& original : values) {
    if (!original || Engine::Get().Find(original->name)) continue;
    GameObject* clone = Engine::Get().Instantiate(*original);
    // The check above goes by name, so the clone must carry the template's name or a later call
    // would clone it again.
    clone->name = original->name;
  }
}

std::vector<ShapesManager*> SingletonManager::GetShapesManagers() const {
  std::vector<ShapesManager*> out;
  for (const Ref<GameObject>& original : values)
    if (original)
      if (auto* m = original->GetComponent<ShapesManager>()) out.push_back(m);
  return out;
}

void Pencil::Start() {
  if (auto* button = gameObject().GetComponent<Button>())
    button->onClick.AddListener([this] {
      // The instance is looked up at the click, so UIEvents may appear after this pencil starts.
      if (UIEvents::instance) UIEvents::instance->PencilClickEvent(this);
    });
}

void Pencil::EnableSelection() {
  if (auto* a = gameObject().GetComponent<Animator>()) a->SetBool("RunScale", true);
}

void Pencil::DisableSelection() {
  if (auto* a = gameObject().GetComponent<Animator>()) a->SetBool("RunScale", false);
}

void Hand::ShowPattern() {
  int pattern = PrefsStore::Current().GetInt("CurrentPattern");
  // An unusable index leaves the present sprite: with three flowers, pattern 3 changes nothing.
  if (pattern < 0 || pattern > 3 || pattern >= static_cast<int>(flowers.size())) return;
  const Sprite* wanted = flowers[static_cast<size_t>(pattern)];
  if (Hands->sprite != wanted) Hands->sprite = wanted;
}

void Area::Awake() {
  // The first area to find an animator supplies it for all.
  if (!AreaAnimator) AreaAnimator = gameObject().GetComponent<Animator>();
}

void Area::Hide() {
  if (AreaAnimator) AreaAnimator->SetBool("Running", false);
}

void Area::Show() {
  if (AreaAnimator) AreaAnimator->SetTrigger("Running");
}

}  // namespace pw::game
