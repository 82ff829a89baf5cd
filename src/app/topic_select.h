#pragma once
// A topic balloon's changing face: shows its pictures one after another, every second.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace pw {
class Image;
struct Sprite;
}  // namespace pw

namespace pw::game {

class TopicSelect : public Component {
 public:

  Ref<Image> SourceEmoji;
  std::vector<const Sprite*> Emoji;  // optional: with none the face stays as it is
  int i = 0;  // the picture shown next

  void Start() override;
  void ChangeEmoji();
};

}  // namespace pw::game
