#pragma once
// Internal to the physics files: which pairs of colliders touch, and the enter / stay / exit
// callbacks that follow from it. The pairs found after a step are compared with those of the
// step before; pairs are keyed by collider, so rebuilding a fixture (a scaled object) is no
// exit and enter. Events are delivered after the step, outside Box2D, and every delivery first
// checks that both colliders are alive and the pair is still tracked, so a callback may destroy
// objects or disable colliders.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "platform/core/object.h"

namespace pw {

class Collider2D;

// A touching pair found after a step. For collisions, `normal` points from a to b and
// `relativeVelocity` is b's velocity minus a's.
struct Touch {
  Collider2D* a = nullptr;
  Collider2D* b = nullptr;
  bool trigger = false;
  b2Vec2 point{0, 0}, normal{0, 0}, relativeVelocity{0, 0};
};

class ContactTracker {
 public:
  // Takes the pairs touching after a step (in a deterministic order) and reports them.
  void Update(const std::vector<Touch>& touching);
  // Forgets the pairs of a collider that is leaving the world and reports their exits now.
  // Call it once the collider is unlinked; the collider is still alive.
  void Forget(Collider2D& collider);
  // Forgets the pairs of a collider without reporting (it is being destroyed).
  void Drop(Collider2D& collider);

 private:
  enum class Phase { Enter, Stay, Exit };
  struct Pair {
    Ref<Collider2D> a, b;
    Touch touch;
    bool entered = false;  // its Enter has been reported
  };
  struct Key {
    const Collider2D* lo;
    const Collider2D* hi;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  static Key KeyOf(const Collider2D* a, const Collider2D* b);
  void Reindex();
  std::vector<Pair> Take(Collider2D& collider);
  bool Tracked(const Pair& p) const;
  void Deliver(const Pair& pair, Phase phase);
  void DeliverSide(const Pair& pair, bool sideA, Phase phase);

  std::vector<Pair> pairs_;
  std::unordered_map<Key, size_t, KeyHash> index_;
};

}  // namespace pw
