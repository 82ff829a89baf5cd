#pragma once
// The one way to reach an object's tint: the colour of its UI graphic or of its sprite renderer.
#include "platform/core/math.h"

namespace pw {

class GameObject;

// The colour that tints the object's picture, or null when it draws none.
Color* TintOf(GameObject& object);

}  // namespace pw
