#include "tracing/game_play.h"

#include "app/menu.h"
#include "platform/animation/animator.h"
#include "platform/animation/tween.h"
#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/store/prefs_store.h"
#include "tracing/game_manager.h"

namespace pw::game {

PW_SCRIPT(GamePlay, testing, ShapeScreen, Hands, ShapeZie, NumberBg, WordBg, Code, BGSOUND, AllSources, FirstTime,
          ShowShape)

namespace {

bool StoredOn(const char* key) { return PrefsStore::Current().GetInt(key) == 1; }

void SetActiveIf(const Ref<GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

Animator* ShapeAnimator(GameManager* code) {
  return code && code->CurrentShape ? code->CurrentShape->GetComponent<Animator>() : nullptr;
}

}  // namespace

void GamePlay::Start() {
  if (StoredOn("Sound")) {
    SetActiveIf(AllSources, true);
  } else {
    if (StoredOn("Music")) SetActiveIf(BGSOUND, true);
    SetActiveIf(AllSources, false);
  }
  bool letters = Menu::CurrentGame == 2 || Menu::CurrentGame == 3;
  SetActiveIf(WordBg, letters);
  SetActiveIf(NumberBg, Menu::CurrentGame == 0);
  if (ShapeScreen) ShapeZie = ShapeScreen->localScale().x;
  if (testing) return;
  if (ShapeScreen) ShapeScreen->SetLocalScale({0, 0, 0});
  StartRoutine("ShowShape");
}

Routine GamePlay::ShowShape() {
  co_await Wait(0.5);
  if (Animator* animator = ShapeAnimator(Code.get())) {
    animator->SetEnabled(false);
    if (Code->CurrentShape->childCount() > 0)
      if (auto* hint = Code->CurrentShape->GetChild(0)->GetComponent<SpriteRenderer>()) hint->SetEnabled(false);
  }
  if (Menu::CurrentGame == 2 || Menu::LetterType != 2) co_await Wait(2);
  if (Code && Code->Source && Code->SwishSound) {
    Code->Source->PlayOneShot(Code->SwishSound, 0.15f);
    Debug::Log("snd " + Code->SwishSound->key);
  }
  if (ShapeScreen)
    Tween::Scale(ShapeScreen.get(), {ShapeZie, ShapeZie, ShapeZie}, 1).SetEase(Ease::EaseInOutBounce);
  co_await Wait(1);
  if (StoredOn("Music")) SetActiveIf(BGSOUND, true);
  if (!Code) co_return;
  if (Hands) Hands->SetLocalScale(Code->cursorDefaultSize);
  if (Animator* animator = ShapeAnimator(Code.get())) animator->SetEnabled(true);
  Code->ResetToOnce();
  FirstTime = true;
  if (StoredOn("Sound")) Code->Spell();
  Code->StartAnimation();
}

}  // namespace pw::game
