#pragma once
// A hole of the playground's board: lights up while a shape hovers over it and takes the shape
// that fits when it is dropped there; any other shape is refused and falls.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reflection.h"

namespace pw::game {

class Playground;
class ShapeCarry;

class ShapeHole : public Component {
 public:
  Ref<ShapeCarry> fits;         // the shape that goes in
  Ref<Playground> playground;
  Color highlight{1, 0.95f, 0.55f, 1};  // while a shape hovers over it

  void Start() override;
  // Drag messages of the shapes.
  void OnHoverEnter();
  void OnHoverExit();
  void OnDrop(GameObject* shape);

  bool filled() const { return filled_; }
  // Lets the shape in it fall out.
  void Empty();

 private:
  void Light(bool on);
  Color normal_{};
  bool filled_ = false;
};

}  // namespace pw::game
