#pragma once
// Gives an image's rectangle a fixed size shortly after its object starts.
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace pw {
class Image;
}  // namespace pw

namespace pw::game {

class SetHeightWeidth : public Component {
 public:

  float W = 0, H = 0;
  Ref<Image> Source;

  void Start() override;
  void setHeightWridth();
};

}  // namespace pw::game
