#pragma once
// Puts its cloud back to the start of its row early when it runs into another cloud (an
// object tagged "Cloud"), by the Clouds script on the same object.
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace pw::game {

class DetectClouds : public Component {
 public:
  void Awake() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnCollisionEnter2D(const Collision2D& collision) override;

 private:
  void Touched(const GameObject& other);
};

}  // namespace pw::game
