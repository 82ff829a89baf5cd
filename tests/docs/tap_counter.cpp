// The example of docs/scripting.md: a button that counts its taps and praises the third.
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/ui/ui.h"

namespace pw::game {

class TapCounter : public Component {
 public:
  Ref<Text> label;  // where the count is shown
  int goal = 3;     // taps before the praise

  void Count() {  // bound to the button's onClick in the scene file
    label->text = std::to_string(++taps_);
    Debug::Log("Taps: " + std::to_string(taps_));
    if (taps_ == goal) Invoke([this] { label->text = "Well done!"; }, 0.5f);
  }

 private:
  int taps_ = 0;
};

PW_SCRIPT(TapCounter, label, goal, Count)
PW_REQUIRED(TapCounter, label)
PW_RANGE(TapCounter, goal, 1, 100)

}  // namespace pw::game
