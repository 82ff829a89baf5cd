#pragma once
// A level button of the menu: one number, letter or word, named by its catalogue index. It
// shows the best stars stored for its shape and, while the shape is locked, a lock; pressing
// it starts tracing of its shape.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reflection.h"

namespace pw {
class Image;
struct Sprite;
}  // namespace pw

namespace pw::game {

class Menu;

class SelectNumber : public Component {
 public:
  int LevelType = 0;  // 0 numbers, 1 capital letters, 2 small letters, 3 words
  std::vector<Ref<Image>> StarSource;  // the three stars
  const Sprite* FillStar = nullptr;    // a lit star
  Ref<Menu> Code;
  int value = 0;                       // the letter type it selects
  Ref<GameObject> LockImage;           // optional: the third child, taken when shown
  Color Grey{0.5f, 0.5f, 0.5f, 1}, Brown{0.55f, 0.35f, 0.2f, 1};

  void Start() override { ResetButtons(); }
  // Shows the stored stars and the lock again.
  void ResetButtons();
  void LoadLevel(GameObject* pressed);

 private:
  std::vector<const Sprite*> unlitStars_;  // the stars' sprites as the scene gives them
  Color labelColor_{1, 1, 1, 1};           // the label's colour as the scene gives it
  bool sceneLookKept_ = false;
  int Index() const;                       // the button's name as a number
};

}  // namespace pw::game
