#pragma once
// A strip of pages moved one page at a time, by arrow buttons or by a sideways swipe over
// its collider tagged "Box".
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reflection.h"

namespace pw {
class Camera;
struct RaycastHit2D;
}  // namespace pw

namespace pw::game {

class NumberSlide : public Component {
 public:

  Ref<GameObject> Content;  // the strip
  float distance = 0;       // width of one page, in the strip's local units
  int MaxValue = 0;         // index of the last page
  int Value = 0;            // index of the page shown
  Vec2 firstPressPos{}, secondPressPos{}, currentSwipe{};  // screen pixels
  bool Swiped = false;      // a page move is running
  Ref<Camera> Cam;

  void NextPressed();
  void PreviousPressed();
  void SetSwipe();
  void Update() override;

 private:
  // The collider under a screen point, picked with a zero-length ray through Cam.
  RaycastHit2D PickAt(Vec2 screenPoint) const;
  void MoveStrip(float dx);
};

}  // namespace pw::game
