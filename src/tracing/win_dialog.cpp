/*
 * Runs the dialog that closes a traced shape. Start fills in the references left unset, and
 * enabling the object puts it in the hidden state. Show has to come before FadeStars, which plays
 * stars only while the dialog is visible. Hide also stops a fade that is still under way, so no
 * further star appears after it.
 */
#include "tracing/win_dialog.h"

#include "platform/animation/animator.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui.h"
#include "tracing/common_util.h"
#include "tracing/progress.h"
#include "tracing/timer.h"

namespace pw::game {

PW_SCRIPT(WinDialog, starsNumber, starSoundEffect, WinDialogAnimator, firstStarFading, secondStarFading,
          thirdStarFading, levelTitle, timer, effectsAudioSource, visible, Show, Hide, FadeStars, SetLevelTitle)
PW_REQUIRED(WinDialog, starSoundEffect, timer)

namespace {

// Null when the dialog has no such star or the star has no animator; that star then plays its
// sound without an animation.
Animator* StarAnimator(GameObject& dialog, const char* name) {
  GameObject* star = dialog.Find(std::string("Stars/") + name);
  return star ? star->GetComponent<Animator>() : nullptr;
}

}  // namespace

void WinDialog::Start() {
  if (!WinDialogAnimator) WinDialogAnimator = gameObject().GetComponent<Animator>();
  if (!firstStarFading) firstStarFading = StarAnimator(gameObject(), "FirstStarFading");
  if (!secondStarFading) secondStarFading = StarAnimator(gameObject(), "SecondStarFading");
  if (!thirdStarFading) thirdStarFading = StarAnimator(gameObject(), "ThirdStarFading");
  if (!levelTitle)
    if (GameObject* level = gameObject().Find("Level")) levelTitle = level->GetComponent<Text>();
  if (!effectsAudioSource)
    if (GameObject* sources = Engine::Get().Find("AudioSources")) {
      auto all = sources->GetComponents<AudioSource>();
      if (all.size() > 1) effectsAudioSource = all[1];
    }
}

void WinDialog::Show() {
  // Without an animator the dialog never counts as visible, so FadeStars shows no stars either.
  if (!WinDialogAnimator) return;
  visible = true;
  WinDialogAnimator->SetTrigger("Running");
}

void WinDialog::Hide() {
  visible = false;
  // Ends a FadeStars waiting between two stars, which would otherwise go on playing in a hidden
  // dialog.
  StopAllRoutines();
  for (const Ref<Animator>* a : {&WinDialogAnimator, &firstStarFading, &secondStarFading, &thirdStarFading})
    if (*a) (*a)->SetBool("Running", false);
}

void WinDialog::ShowStar(const Ref<Animator>& star) {
  if (effectsAudioSource) CommonUtil::PlayOneShotClipAt(starSoundEffect, {0, 0, 0}, effectsAudioSource->volume);
  if (star) star->SetTrigger("Running");
}

Routine WinDialog::FadeStars() {
  if (visible) {
    // The count is read once, as the fade begins. The timer itself is required, but it may have no
    // Progress, and then there are no stars.
    starsNumber = timer->progress ? timer->progress->starsNumber : ShapesManager::Shape::ZERO;
    const Ref<Animator>* stars[] = {&firstStarFading, &secondStarFading, &thirdStarFading};
    for (int i = 0; i < static_cast<int>(starsNumber) && i < 3; ++i) {
      // The pause comes before the second and third star only, so three stars start at about 0,
      // 0.5 and 1 second.
      if (i > 0) co_await Wait(0.5);
      ShowStar(*stars[i]);
    }
  }
  co_await NextFrame();
}

// An empty title keeps the text already there.
void WinDialog::SetLevelTitle(const std::string& value) {
  if (!value.empty() && levelTitle) levelTitle->text = value;
}

}  // namespace pw::game
