#pragma once
// A dialog that pops in and out over a dimming layer, both played by their animators.
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace pw {
class Animator;
}  // namespace pw

namespace pw::game {

class Dialog : public Component {
 public:

  Ref<Animator> animator;           // optional: the dialog's; its own object's when not set
  bool visible = false;
  Ref<Animator> whiteAreaAnimator;  // optional: the dimming layer's; "WhiteArea"'s when not set

  void Start() override;
  void Show();
  void Hide();
};

}  // namespace pw::game
