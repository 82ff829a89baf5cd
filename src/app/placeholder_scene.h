#pragma once
// The scene of a game still being made: a picture and a big button home to the menu.
#include "platform/component.h"
#include "platform/reflection.h"

namespace pw {

class PlaceholderScene : public Component {
 public:
  static void Reflect(TypeBuilder<PlaceholderScene>& t);

  void GoHome();  // loads the menu, build index 0
};

}  // namespace pw
