/*
 * Routes trigger and solid contacts alike into one handler, which resets this object's own Clouds
 * when the other object carries the "Cloud" tag.
 */
#include "quiz/counting/detect_clouds.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics.h"
#include "quiz/counting/clouds.h"

namespace pw::game {

PW_SCRIPT(DetectClouds)

void DetectClouds::Awake() {
  if (!gameObject().GetComponent<Clouds>())
    Debug::LogError("DetectClouds on " + gameObject().Path() + ": its object has no Clouds script to put back");
}

void DetectClouds::OnTriggerEnter2D(Collider2D* other) {
  if (other) Touched(other->gameObject());
}

void DetectClouds::OnCollisionEnter2D(const Collision2D& collision) {
  if (GameObject* other = collision.gameObject()) Touched(*other);
}

// Clouds is looked up at the moment of contact, so an object without one, already reported by
// Awake, simply resets nothing.
void DetectClouds::Touched(const GameObject& other) {
  if (other.tag != "Cloud") return;
  Debug::Log("Cloud Detected");
  if (Clouds* clouds = gameObject().GetComponent<Clouds>()) clouds->ResetPos();
}

}  // namespace pw::game
