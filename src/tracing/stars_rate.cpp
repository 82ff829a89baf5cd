// A catalogue's overall rating as three star images.
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/ui/ui.h"
#include "tracing/shapes_manager.h"

namespace pw::game {

class StarsRate : public Component {
 public:
  std::vector<Ref<Image>> stars;
  const Sprite* starOn = nullptr;
  const Sprite* starOff = nullptr;
  std::string shapesManagerReference;  // the catalogue rated

  void Start() override {
    auto it = ShapesManager::shapesManagers.find(shapesManagerReference);
    // A name with no live catalogue rates 0, so the images show starOff and the end iterator is
    // never dereferenced.
    int rate = it == ShapesManager::shapesManagers.end() ? 0 : it->second->GetStarsRate();
    // Image i lights when i is below the rate: a rate of 2 lights the first two. A shorter list
    // ends the loop early, and a fourth image would keep its sprite.
    for (size_t i = 0; i < stars.size() && i < 3; ++i) stars[i]->sprite = static_cast<int>(i) < rate ? starOn : starOff;
  }
};

PW_SCRIPT(StarsRate, stars, starOn, starOff, shapesManagerReference)
PW_REQUIRED(StarsRate, stars, starOn, starOff, shapesManagerReference)

}  // namespace pw::game
