#pragma once
// The shape that pressing an album thumbnail, or the menu's level choice, opens.
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace pw::game {

class TableShape : public Component {
 public:
  int ID = -1;  // a catalogue index; -1: taken from the object's name (Shape-7 is 7)

  void Start() override;
};

}  // namespace pw::game
