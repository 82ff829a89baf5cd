// The menu's button into the drag playground.
#include "platform/core/engine.h"
#include "platform/core/reflection.h"

namespace pw::game {

class PlaygroundDoor : public Component {
 public:
  void Open() { SceneManager::LoadScene("Playground"); }
};

PW_SCRIPT(PlaygroundDoor, Open)

}  // namespace pw::game
