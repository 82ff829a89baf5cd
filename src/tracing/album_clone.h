#pragma once
// The album's pages, dots and thumbnails are clones of templates placed the same way.
#include <string>

namespace pw {
class GameObject;
}

namespace pw::game {

// A clone of `original` under `parent`, named `name`, at the parent's origin and scale 1.
GameObject* PlaceClone(const GameObject& original, GameObject& parent, std::string name);

}  // namespace pw::game
