#pragma once
// The time stars: three star images and a bar that empties over three star periods of the
// current shape, green, then yellow, then red.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "tracing/shapes_manager.h"

namespace pw {
class Image;
struct Sprite;
}  // namespace pw

namespace pw::game {

class Progress : public Component {
 public:
  const Sprite* starOff = nullptr;
  const Sprite* starOn = nullptr;
  std::vector<Ref<Image>> levelStars;  // optional, each
  Ref<Image> progressImage;  // optional: the image on the same object when not set
  ShapesManager::Shape::StarsNumber starsNumber = ShapesManager::Shape::THREE;

  static inline Ref<Progress> instance;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void SetProgress(float currentTime);

 private:
  void ShowStar(size_t index, bool on);
};

}  // namespace pw::game
