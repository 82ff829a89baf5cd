/*
 * Opens and closes a dialog by setting parameters on two animators, its own and the dimming
 * layer's. Start looks up an animator the scene left unset, so it has to run before Show or Hide
 * uses them.
 */
#include "app/dialog.h"

#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace pw::game {

PW_SCRIPT(Dialog, animator, visible, whiteAreaAnimator, Show, Hide)

void Dialog::Start() {
  if (!animator) animator = gameObject().GetComponent<Animator>();
  if (!whiteAreaAnimator)
    if (GameObject* whiteArea = Engine::Get().Find("WhiteArea")) whiteAreaAnimator = whiteArea->GetComponent<Animator>();
}

void Dialog::Show() {
  visible = true;
  whiteAreaAnimator->SetTrigger("Running");
  animator->SetBool("Off", false);
  animator->SetTrigger("On");
}

void Dialog::Hide() {
  visible = false;
  whiteAreaAnimator->SetBool("Running", false);
  animator->SetBool("On", false);
  animator->SetTrigger("Off");
}

}  // namespace pw::game
