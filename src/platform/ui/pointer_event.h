#pragma once
#include "platform/core/math.h"

namespace pw {
class GameObject;
// What a UI element learns of the pointer.
struct PointerEvent {
  Vec2 position;        // screen pixels
  Vec2 delta;           // since the previous event
  Vec2 pressPosition;   // where the press began
  GameObject* pressed = nullptr;   // the object the press went to
  GameObject* hovered = nullptr;   // the topmost UI object under the pointer
  bool dragging = false;
};
}  // namespace pw
