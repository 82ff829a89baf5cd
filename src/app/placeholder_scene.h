#pragma once
// The scene of a game still being made: a picture and a big button home to the menu.
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace pw::game {

class PlaceholderScene : public Component {
 public:

  void GoHome();  // loads the menu, build index 0
};

}  // namespace pw::game
