#pragma once
// A tile of the more-games panel: an app's picture and title; a tap asks the grown-ups' gate
// and, once it is passed, opens the app's store page.
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/graphics/sprite.h"

namespace pw {
class Image;
class Text;
}  // namespace pw

namespace pw::game {

class GrownupsGate;

class MoreGamesPrefab : public Component {
 public:
  Ref<Image> Source;
  Ref<Text> Tittle;
  std::string URL;
  Ref<GrownupsGate> Gate;  // given by the feed with the tile; without it the link stays closed

  // Shows the picture (none: the tile keeps its own) and the title, and keeps the link.
  void AssignIt(std::shared_ptr<const Sprite> sprite, const std::string& TittleName, const std::string& url);
  // The tile's tap: the gate first, the link only when it is passed.
  void AskGrownup();
  // Opens URL in the system, https links only.
  void OpenUrl();

 private:
  std::shared_ptr<const Sprite> picture_;  // keeps a downloaded picture alive
};

}  // namespace pw::game
