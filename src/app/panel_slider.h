#pragma once
// Slides its own panel in from the left and back out, as the menu's side panels move: Open
// shows it off-screen at (-3000, 0, 0) and moves it to (0, 0, 0); Close moves it back and
// then hides it. Both take 0.75 seconds.
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace pw::game {

class PanelSlider : public Component {
 public:

  void Open();
  void Close();
};

}  // namespace pw::game
