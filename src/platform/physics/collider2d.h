#pragma once
// 2D colliders: the shapes that contacts and Physics2D queries see.
//
// A collider takes its object's world transform: position, z rotation and lossy scale (which
// scales the shape; a circle's radius by the larger of |x| and |y|). It belongs to the body of the
// nearest Rigidbody2D on its object or above, so colliders on children of a rigidbody move with
// it; without a Rigidbody2D it is a static body of its own that follows its object when moved.
// A disabled collider, one on an inactive object, and one whose Rigidbody2D is disabled or not
// simulated take part in no contact and no query. A shape that scaling makes degenerate (zero
// area or radius) takes part in nothing until it grows back. Field changes (size, radius,
// points, offset, isTrigger) take effect at the next physics step or query.
#include <array>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reflection.h"

namespace pw {

class Rigidbody2D;
struct ColliderLink;

// A collider's shape in its object's local space (offset applied, before the transform).
struct ColliderOutline {
  static constexpr int kMaxPoints = 8;  // Box2D's limit for one convex polygon
  enum class Kind { Invalid, Circle, Polygon };
  Kind kind = Kind::Invalid;
  Vec2 center{};                         // circle
  float radius = 0;                      // circle
  std::array<Vec2, kMaxPoints> points{}; // polygon, `count` used
  int count = 0;
  std::string error;                     // why an Invalid outline is unusable
  bool operator==(const ColliderOutline&) const = default;
};

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger = false;
  Vec2 offset{};  // the shape's centre in the object's local space

  // The Rigidbody2D whose body this collider belongs to (on its object or the nearest above).
  Rigidbody2D* attachedRigidbody() const;
  // Whether this collider, enabled on an active object, contains a world point.
  bool OverlapPoint(Vec2 worldPoint) const;
  // The world box around the shape at the current transform (zero-sized at the object's
  // position when the shape is invalid).
  Bounds2D bounds() const;
  // The shape in the object's local space.
  virtual ColliderOutline Outline() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsState;
  ColliderLink* link_ = nullptr;  // set while registered with the physics world
};

class BoxCollider2D : public Collider2D {
 public:
  static void Reflect(TypeBuilder<BoxCollider2D>& t);
  Vec2 size{1, 1};
  ColliderOutline Outline() const override;
};

class CircleCollider2D : public Collider2D {
 public:
  static void Reflect(TypeBuilder<CircleCollider2D>& t);
  float radius = 0.5f;
  ColliderOutline Outline() const override;
};

// A convex polygon of 3 to 8 points (local space, around `offset`). A point list that is not
// convex acts as its convex hull; fewer than 3 or more than 8 points make no collider and log
// an error when the collider is built.
class PolygonCollider2D : public Collider2D {
 public:
  static void Reflect(TypeBuilder<PolygonCollider2D>& t);
  std::vector<Vec2> points;
  ColliderOutline Outline() const override;
};

}  // namespace pw
