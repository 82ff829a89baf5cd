/*
 * Keeps the list of objects under the dragged one and decides what happens when it is dropped on
 * none. Contacts and casts both feed AddTarget, which filters candidates and fills a list whose
 * size is fixed by TargetStart, so that must run before anything is added. The press records the
 * start position, drag steps cast and send messages, and the release casts once more before
 * testing for an empty list. A lerped return then outlives the drag: LerpReturn has to be called
 * repeatedly until it clears _isReturning.
 */
#include "drag/target.h"

#include <algorithm>
#include <cmath>

#include "drag/fetchling_errors.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/ui/camera.h"

namespace Marrowfield::Fetchling {

using pw::GameObject;
using pw::Vec2;
using pw::Vec3;

namespace {

const pw::Camera& MainCamera() {
  const pw::Camera* camera = pw::Camera::main();
  if (!camera) Fail("The scene needs a main camera!");
  return *camera;
}

}  // namespace

// ---- spaces ----

Vec3 Target::GetWorldPosition(Vec2 value, Space space) const {
  // World values need no camera, while the other two spaces fail when the scene has no main one.
  switch (space) {
    case Space::Screen: return MainCamera().ScreenToWorldPoint({value.x, value.y, 0});
    case Space::World: return {value.x, value.y, 0};
    case Space::Viewport: return MainCamera().ViewportToWorldPoint({value.x, value.y, 0});
  }
  Unsupported("Space", space);
}

Vec3 Target::GetUnworldPosition(Vec3 world, Space space) const {
  switch (space) {
    case Space::Screen: return MainCamera().WorldToScreenPoint(world);
    case Space::World: return world;
    case Space::Viewport: return MainCamera().WorldToViewportPoint(world);
  }
  Unsupported("Space", space);
}

Vec3 Target::PointerWorldPosition() const {
  Vec2 screen = pw::Engine::Get().input().mousePosition();
  return MainCamera().ScreenToWorldPoint({screen.x, screen.y, 0});
}

// ---- the drag cycle ----

void Target::TargetStart() {
  // A negative maximum counts as zero, which would otherwise turn into a huge unsigned size. The
  // size of _targets is the limit AddTarget checks, and _targetsHit gets the same size to bound
  // the hits of one cast.
  size_t capacity = static_cast<size_t>(std::max(MaximumTargets, 0));
  _targets.assign(capacity, nullptr);
  _targetCount = 0;
  _targetsHit.assign(capacity, {});
  if (SendMessages) MessageStart();
}

void Target::TargetOnPress() {
  if (UsesContacts()) {
    // Kept so that the release can give the body back the mode it had before the press.
    _physicsBodySleepMode = _physicsBody->sleepMode;
    _physicsBody->sleepMode = pw::RigidbodySleepMode2D::NeverSleep;  // contacts go on while held still
  }
  _positionWorldStart = gameObject().position();
  if (TargetCasting) CastingSetup();
  if (SendMessages) _targetsOldCount = 0;
}

void Target::TargetOnDrag() {
  if (TargetCasting) CastForTargets();
  if (SendMessages) MessageOnDrag();
}

void Target::TargetOnRelease() {
  // A last cast at the drop position, so the messages and the empty test below see what lies there
  // now. The count is cleared at the very end because that test reads it.
  if (TargetCasting) CastForTargets();
  if (SendMessages) MessageOnRelease();
  if (_targetCount == 0 && RequireDropTarget) NoTargetReturn();
  if (UsesContacts()) _physicsBody->sleepMode = _physicsBodySleepMode;
  _targetCount = 0;
}

// ---- targets ----

void Target::TargetOnOverlap(pw::Collider2D* other) {
  if (TargetTriggers && other) AddTarget(&other->gameObject());
}

void Target::TargetOnCollide(const pw::Collision2D& collision) {
  if (TargetCollisions) AddTarget(collision.gameObject());
}

void Target::AddTarget(GameObject* candidate) {
  // Duplicates leave before the capacity check, so meeting a known target again is harmless even
  // when the list is full.
  if (!candidate || FindTarget(candidate) >= 0) return;
  // The enabled filters must all pass. A tag or name filter with an empty list of valid strings
  // rejects every candidate.
  if (FilterTargets) {
    int layer = candidate->layer;
    // The range test keeps the shift defined, and the unsigned cast keeps it free of sign bits.
    // With mask 8, layer 3 gives 8 >> 3 = 1 and passes; layer 2 gives 2, whose lowest bit is 0,
    // and is refused.
    bool inLayers = layer >= 0 && layer < 32 && ((static_cast<unsigned>(ValidLayers) >> layer) & 1u);
    if (ByLayer && !inLayers) return;
    if (ByTag && !CheckTargetString(candidate->tag, ValidTags, UseTagWildcard)) return;
    if (ByName && !CheckTargetString(candidate->name, ValidNames, UseNameWildcard)) return;
  }
  if (_targetCount >= static_cast<int>(_targets.size())) Fail("Targets exceeded \"Maximum Targets\"");
  _targets[_targetCount++] = candidate;
}

bool Target::CheckTargetString(const std::string& value, const std::vector<std::string>& valid, bool wildcard) {
  return std::any_of(valid.begin(), valid.end(),
                     [&](const std::string& v) { return wildcard ? MatchWildcard(value, v) : value == v; });
}

// Stars count only at the ends: "*ball" matches an ending, "ball*" a beginning and "*ball*" any
// place. A filter without stars at its ends also matches any place, and a star in its middle is
// taken literally. An empty value matches nothing, not even an empty filter.
bool Target::MatchWildcard(const std::string& value, const std::string& filter) {
  if (value.empty()) return false;
  if (filter.empty()) return true;
  bool lead = filter.front() == '*', trail = filter.back() == '*';
  size_t first = filter.find_first_not_of('*');
  // Strips whole runs of stars, so "**ball*" leaves "ball". A filter of stars alone leaves an
  // empty core, which any non-empty value contains.
  std::string core = first == std::string::npos ? "" : filter.substr(first, filter.find_last_not_of('*') - first + 1);
  if (lead && trail) return value.find(core) != std::string::npos;
  if (lead) return value.ends_with(core);
  if (trail) return value.starts_with(core);
  return value.find(filter) != std::string::npos;
}

// ---- the return of an object dropped on nothing ----

void Target::NoTargetReturn() {
  switch (ReturnType) {
    case Return::Snap: gameObject().SetPosition(_positionWorldStart); break;
    case Return::Message: {
      Vec3 start = GetUnworldPosition(_positionWorldStart, DropNoTargetValueSpace);
      bool received = SendDropNoTargetUpwards ? gameObject().SendMessageUpwards(DropNoTargetMessage, start)
                                              : gameObject().SendMessage(DropNoTargetMessage, start);
      if (!received) Fail("SendMessage " + DropNoTargetMessage + " has no receiver on " + gameObject().Path() + "!");
      break;
    }
    case Return::Lerp: {
      _isReturning = true;
      // The release cast has already restored the collider by now, so this saves its real state
      // for LerpReturn.
      _colliderState = _collider->enabled();
      _collider->SetEnabled(false);  // not pressed nor touched on the way back
      _lerpTimeStart = static_cast<float>(pw::Time::time());
      _lerpPositionStart = gameObject().position();
      _lerpPositionEnd = _positionWorldStart;
      // The way back stays at the drag depth; LerpReturn puts the original z back on arrival.
      if (!UseCurrentZ) _lerpPositionEnd.z = DragPositionZ;
      // Distance and speed are both measured in ReturnLerpSpace: 10 units at speed 20 take 0.5
      // seconds.
      if (ReturnLerpType == Lerp::Speed) {
        Vec2 from = GetUnworldPosition(_lerpPositionStart, ReturnLerpSpace).xy();
        Vec2 to = GetUnworldPosition(_lerpPositionEnd, ReturnLerpSpace).xy();
        // A speed of zero or less would never arrive (and keep the collider off): it returns at once.
        _lerpTimeDuration = ReturnLerpSpeed > 0 ? Vec2::Distance(from, to) / ReturnLerpSpeed : 0;
      } else {
        _lerpTimeDuration = ReturnLerpDuration;
      }
      break;
    }
  }
}

void Target::LerpReturn() {
  float now = static_cast<float>(pw::Time::time());
  // A duration of zero or less finishes on the first call instead of dividing by it.
  float t = _lerpTimeDuration > 0 ? std::clamp((now - _lerpTimeStart) / _lerpTimeDuration, 0.f, 1.f) : 1.f;
  // std::clamp lets NaN through, and a NaN fraction would never arrive.
  if (std::isnan(t)) t = 1;
  Vec3 at = Vec3::Lerp(_lerpPositionStart, _lerpPositionEnd, t);
  gameObject().SetPosition(at);
  Vec3 left = at - _lerpPositionEnd;
  // Compares the squared distance, so the return ends within 0.00001 units of its goal. That can
  // be before the time is up, as when the object was dropped where it was picked up.
  if (left.x * left.x + left.y * left.y + left.z * left.z < 1e-10f) {
    _isReturning = false;
    _collider->SetEnabled(_colliderState);
    gameObject().SetPosition(_positionWorldStart);
  }
}

}  // namespace Marrowfield::Fetchling
