/*
 * Switches the sound objects and backgrounds to suit the settings and the chosen game, then hands
 * over to a routine for the intro. Start stores the shape's scale, shrinks it to nothing and
 * raises introPlaying; ShowShape needs that stored scale to grow the shape back, and clears the
 * flag just before the spelling and the animation begin.
 */
#include "tracing/game_play.h"

#include "app/menu.h"
#include "app/settings.h"
#include "platform/animation/animator.h"
#include "platform/animation/tween.h"
#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/graphics/sprite_renderer.h"
#include "tracing/game_manager.h"

namespace pw::game {

PW_SCRIPT(GamePlay, testing, ShapeScreen, Hands, ShapeZie, NumberBg, WordBg, Code, BGSOUND, AllSources, FirstTime,
          ShowShape)
PW_REQUIRED(GamePlay, ShapeScreen, Hands, NumberBg, WordBg, Code, BGSOUND, AllSources)

namespace {

Animator* ShapeAnimator(GameManager& code) {
  return code.CurrentShape ? code.CurrentShape->GetComponent<Animator>() : nullptr;
}

}  // namespace

void GamePlay::Start() {
  if (settings::SoundOn()) {
    AllSources->SetActive(true);
  } else {
    // With sound on, the music is not started here but in ShowShape, once the shape has grown.
    if (settings::MusicOn()) BGSOUND->SetActive(true);
    AllSources->SetActive(false);
  }
  WordBg->SetActive(Menu::CurrentGame == 2 || Menu::CurrentGame == 3);
  NumberBg->SetActive(Menu::CurrentGame == 0);
  // Must be read before the scale is zeroed below, as ShowShape tweens back to it. Only x is kept,
  // so the shape returns with equal scale on all three axes.
  ShapeZie = ShapeScreen->localScale().x;
  if (testing) return;
  ShapeScreen->SetLocalScale({0, 0, 0});
  Code->introPlaying = true;
  StartRoutine("ShowShape");
}

Routine GamePlay::ShowShape() {
  co_await Wait(0.5);
  if (Animator* animator = ShapeAnimator(*Code)) {
    animator->SetEnabled(false);
    if (Code->CurrentShape->childCount() > 0)
      if (auto* hint = Code->CurrentShape->GetChild(0)->GetComponent<SpriteRenderer>()) hint->SetEnabled(false);
  }
  // The swish comes 2.5 s after the start in this case, otherwise after 0.5 s.
  if (Menu::CurrentGame == 2 || Menu::LetterType != 2) co_await Wait(2);
  Code->Source->PlayOneShot(Code->SwishSound, 0.15f);
  Debug::Log("snd " + Code->SwishSound->key);
  Tween::Scale(ShapeScreen.get(), {ShapeZie, ShapeZie, ShapeZie}, 1).SetEase(Ease::EaseInOutBounce);
  // As long as the tween, so the hand and the animator wait for the full-sized shape.
  co_await Wait(1);
  if (settings::MusicOn()) BGSOUND->SetActive(true);
  Hands->SetLocalScale(Code->cursorDefaultSize);
  if (Animator* animator = ShapeAnimator(*Code)) animator->SetEnabled(true);
  Code->ResetToOnce();
  Code->introPlaying = false;
  FirstTime = true;
  if (settings::SoundOn()) Code->Spell();
  Code->StartAnimation();
}

}  // namespace pw::game
