#pragma once
// The second layer of the drag engine: the targets under a dragged object, found by trigger
// contacts, collision contacts and casts and passed through filters by layer, tag and name;
// the conversions between screen, world and viewport; the depth while dragging; and the return
// of an object dropped where no target is.
#include <string>
#include <vector>

#include "drag/message.h"
#include "drag/target_cast.h"
#include "platform/physics/physics.h"

namespace Marrowfield::Fetchling {

class Target : public Message {
 public:
  bool UseCurrentZ = true;
  float DragPositionZ = 0;
  bool FilterTargets = false;
  bool ByLayer = false;
  int ValidLayers = pw::Physics2D::AllLayers;
  bool ByTag = false;
  std::vector<std::string> ValidTags;
  bool UseTagWildcard = false;
  bool ByName = false;
  std::vector<std::string> ValidNames;
  bool UseNameWildcard = false;
  bool TargetTriggers = true;
  bool TargetCollisions = false;
  bool TargetCasting = false;
  bool RequireDropTarget = true;
  Return ReturnType = Return::Lerp;
  Lerp ReturnLerpType = Lerp::Time;
  float ReturnLerpSpeed = 20;
  Space ReturnLerpSpace = Space::World;
  float ReturnLerpDuration = 0.25f;
  std::string DropNoTargetMessage = "OnDropNoTarget";
  bool SendDropNoTargetUpwards = false;
  Space DropNoTargetValueSpace = Space::World;
  bool CastCardinal = false;
  bool CastUp = true, CastDown = true, CastLeft = true, CastRight = true;
  bool CastDiagonal = false;
  bool CastUpLeft = true, CastUpRight = true, CastDownLeft = true, CastDownRight = true;
  bool CastCustom = false;  // kept for scene data; custom directions are cast whenever listed
  std::vector<pw::Vec2> CustomCasts;
  Origin CastFrom = Origin::ObjectCenter;
  bool AddFromDistance = false;
  float CastFromDistance = 1;
  Space FromDistanceSpace = Space::World;
  Shape CastShape = Shape::Ray;
  float BoxAngle = 0;
  Size ShapeSizeType = Size::Normalized;
  pw::Vec2 BoxSize{1, 1};
  float CircleRadius = 0.5f;
  Space ShapeSpace = Space::World;
  bool CastLocalSpace = true;
  bool OffsetCast = false;
  pw::Vec2 CastOffset{};
  Space CastOffsetSpace = Space::World;
  bool LimitDistance = false;
  float TargetDistance = 10;
  Space DistanceSpace = Space::World;
  bool DrawDebugLines = false;
  bool SendMessages = true;

  // The target list: its first _targetCount entries are the current targets.
  const std::vector<pw::Ref<pw::GameObject>>& Targets() const { return _targets; }
  int targetCount() const { return _targetCount; }
  const std::vector<TargetCast>& casts() const { return _targetCasts; }

  template <class T>
  static void Declare(pw::TypeBuilder<T>& t);

 protected:
  // Conversions: a 2D value in a space to a world point, and a world point into a space.
  pw::Vec3 GetWorldPosition(pw::Vec2 value, Space space) const;
  pw::Vec3 GetUnworldPosition(pw::Vec3 world, Space space) const;
  // The pointer in world coordinates (depth 0).
  pw::Vec3 PointerWorldPosition() const;

  void TargetStart();
  void TargetOnPress();
  void TargetOnDrag();
  void TargetOnRelease();
  void TargetOnOverlap(pw::Collider2D* other);
  void TargetOnCollide(const pw::Collision2D& collision);
  void AddTarget(pw::GameObject* candidate);
  static bool CheckTargetString(const std::string& value, const std::vector<std::string>& valid, bool wildcard);
  static bool MatchWildcard(const std::string& value, const std::string& filter);
  void CastingSetup();
  void BuildCastList(pw::Vec2 offset, float distance, int layerMask, Origin from, float fromDistance,
                     float circleRadius, pw::Vec2 boxSize, float boxAngle);
  void CastForTargets();
  void NoTargetReturn();
  void LerpReturn();

  pw::Vec3 _pointerPositionWorld{};
  float _positionZStart = 0;
  pw::Rigidbody2D* _physicsBody = nullptr;
  pw::RigidbodySleepMode2D _physicsBodySleepMode = pw::RigidbodySleepMode2D::StartAwake;
  std::vector<TargetCast> _targetCasts;
  std::vector<pw::RaycastHit2D> _targetsHit;
  int _targetsCastingCount = 0;
  pw::Vec3 _positionWorldStart{};
  float _toDistanceWorld = 0;
  int _targetLayerMask = pw::Physics2D::AllLayers;
  bool _colliderState = true;
  int _indexCast = 0;
  int _indexTarget = 0;
  pw::Collider2D* _collider = nullptr;
  bool _isReturning = false;
  pw::Vec3 _lerpPositionStart{};
  pw::Vec3 _lerpPositionEnd{};
  float _lerpTimeStart = 0;
  float _lerpTimeDuration = 0;

 private:
  bool UsesContacts() const { return TargetTriggers || TargetCollisions; }
};

template <class T>
void Target::Declare(pw::TypeBuilder<T>& t) {
  Message::Declare(t);
  PW_FOR_EACH(PW_BIND_MEMBER, Target, UseCurrentZ, DragPositionZ, FilterTargets, ByLayer, ValidLayers, ByTag,
              ValidTags, UseTagWildcard, ByName, ValidNames, UseNameWildcard, TargetTriggers, TargetCollisions,
              TargetCasting, RequireDropTarget, ReturnType, ReturnLerpType, ReturnLerpSpeed, ReturnLerpSpace,
              ReturnLerpDuration, DropNoTargetMessage, SendDropNoTargetUpwards, DropNoTargetValueSpace, CastCardinal,
              CastUp, CastDown, CastLeft, CastRight, CastDiagonal, CastUpLeft, CastUpRight, CastDownLeft,
              CastDownRight, CastCustom, CustomCasts, CastFrom, AddFromDistance, CastFromDistance, FromDistanceSpace,
              CastShape, BoxAngle, ShapeSizeType, BoxSize, CircleRadius, ShapeSpace, CastLocalSpace, OffsetCast,
              CastOffset, CastOffsetSpace, LimitDistance, TargetDistance, DistanceSpace, DrawDebugLines, SendMessages)
}

}  // namespace Marrowfield::Fetchling
