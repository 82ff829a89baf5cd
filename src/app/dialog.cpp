#include "app/dialog.h"

#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace pw {

void Dialog::Reflect(TypeBuilder<Dialog>& t) {
  t.Field("animator", &Dialog::animator)
      .Field("visible", &Dialog::visible)
      .Field("whiteAreaAnimator", &Dialog::whiteAreaAnimator)
      .Operation("Show", &Dialog::Show)
      .Operation("Hide", &Dialog::Hide);
}
PW_REGISTER(Dialog)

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

}  // namespace pw
