/*
 * Moves object properties and plain numbers towards a target value over time. The Tween functions
 * add an entry and return a handle that holds just its id; each later call on the handle looks the
 * entry up again, so a handle may outlive its tween. Advance steps the entries in order of id, and
 * Step waits out the delay, writes the new value and runs the callbacks. Ending a tween only marks
 * it, since callbacks may cancel or add tweens in the middle of a pass; marked entries are removed
 * when the pass is over.
 */
#include "platform/animation/tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/guarded.h"
#include "platform/graphics/tint.h"
#include "platform/core/log.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/ui/ui.h"

namespace pw {
namespace {

// Value stands for a bare number: Read and Write leave the object alone, and the result goes to
// the update callback.
enum class Property : std::uint8_t { LocalPosition, LocalX, LocalY, WorldPosition, Scale, Rotation, Alpha, Value };

// Frame times add up with rounding error; a delay or tween this close to its end is over, so
// that a 1 s tween ends on the 60th frame of 1/60 s rather than on the 61st.
constexpr float kEndSlack = 1e-5f;

}  // namespace

struct TweenSystem::Impl {
  // Two cache lines: the tween's own state, then its callbacks.
  struct alignas(64) Entry {
    std::uint64_t id = 0;
    GameObject* target = nullptr;  // null: a value tween without an owner object
    float delay = 0, duration = 0, elapsed = 0;
    Property property = Property::Value;
    Ease ease = Ease::Linear;
    bool started = false, done = false;
    bool gone = false;  // its object was destroyed: dropped at its next step
    Vec3 from{}, to{};
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
  };

  // Both sorted by id: entries are appended and removed in order. Tweens created while
  // Advance runs wait in `incoming` until the next frame, so `active` never reallocates
  // under a running callback.
  std::vector<Entry> active, incoming;
  // The ids of each object's tweens not yet dropped, for lookups by object.
  std::unordered_map<const GameObject*, std::vector<std::uint64_t>> byObject;
  // Ids only rise, so appending keeps a list sorted, and 0 is never given to a tween.
  std::uint64_t nextId = 1;
  bool advancing = false;

  TweenHandle Add(GameObject* object, Property property, Vec3 to, float seconds) {
    auto& list = advancing ? incoming : active;
    Entry& e = list.emplace_back();
    e.id = nextId++;
    e.target = object;
    e.property = property;
    e.to = to;
    e.duration = std::isfinite(seconds) ? std::max(seconds, 0.f) : 0.f;  // NaN would never end
    // A tween without an object is not indexed, so it can be reached through its handle but not
    // through an object.
    if (object) {
      byObject[object].push_back(e.id);
      ++object->tweens_;
    }
    return TweenHandle(e.id);
  }

  // Finished or cancelled: the one way a tween stops counting as its object's.
  static void Finish(Entry& e) {
    // Makes a second call harmless; otherwise the object's count would drop twice for one tween. A
    // gone target is not touched, because the object may no longer exist.
    if (e.done) return;
    e.done = true;
    if (e.target && !e.gone) --e.target->tweens_;
  }

  // A finished or cancelled tween counts as not found even while its entry still waits for
  // removal. The pointer is good only until a list changes, so it must not be kept.
  Entry* Find(std::uint64_t id) {
    for (auto* list : {&active, &incoming}) {
      auto it = std::lower_bound(list->begin(), list->end(), id, [](const Entry& e, std::uint64_t v) { return e.id < v; });
      if (it != list->end() && it->id == id) return it->done ? nullptr : &*it;
    }
    return nullptr;
  }

  template <class F>
  void ForEachLive(F&& f) {
    for (auto* list : {&active, &incoming})
      for (Entry& e : *list)
        if (!e.done) f(e);
  }

  // The live tweens of an object; f must not start tweens.
  template <class F>
  void ForEachOf(const GameObject& object, F&& f) {
    auto it = byObject.find(&object);
    if (it == byObject.end()) return;
    // Ids of a destroyed object stay listed until its entries are removed, and a new object may
    // get the same address in the meantime. The test of gone keeps the old tweens from being taken
    // for the new object's.
    for (std::uint64_t id : it->second)
      if (Entry* e = Find(id); e && !e->gone) f(*e);
  }

  static bool IsTweening(const GameObject& object) { return object.tweens_ > 0; }

  // Marks the entries instead of erasing them, as this may run from a callback while Advance goes
  // through the list. The next step of a marked entry drops it without touching the object or
  // running a callback.
  void Forget(GameObject& object) {
    ForEachOf(object, [](Entry& e) { e.gone = true; });
    object.tweens_ = 0;
  }

  void Unindex(const Entry& e) {
    // The target serves only as a key here and is not dereferenced, since it may already be
    // destroyed.
    auto it = byObject.find(e.target);
    if (it == byObject.end()) return;
    std::erase(it->second, e.id);
    if (it->second.empty()) byObject.erase(it);
  }

  static Vec3 Read(const Entry& e, GameObject& o) {
    switch (e.property) {
      case Property::LocalPosition:
      case Property::LocalX:
      case Property::LocalY: return o.localPosition();
      case Property::WorldPosition: return o.position();
      case Property::Scale: return o.localScale();
      case Property::Rotation: return o.localEulerAngles();
      case Property::Alpha: {
        Color* c = TintOf(o);
        return {c ? c->a : 0.f, 0, 0};
      }
      case Property::Value: break;
    }
    return e.from;
  }

  static void Write(const Entry& e, GameObject& o, Vec3 v) {
    switch (e.property) {
      case Property::LocalPosition: o.SetLocalPosition(v); break;
      // The other axes are read afresh at each step, so an x tween and a y tween can run on one
      // object together without undoing each other.
      case Property::LocalX: {
        Vec3 p = o.localPosition();
        o.SetLocalPosition({v.x, p.y, p.z});
        break;
      }
      case Property::LocalY: {
        Vec3 p = o.localPosition();
        o.SetLocalPosition({p.x, v.y, p.z});
        break;
      }
      case Property::WorldPosition: o.SetPosition(v); break;
      case Property::Scale: o.SetLocalScale(v); break;
      case Property::Rotation: o.SetLocalEulerAngles(v); break;
      case Property::Alpha:
        if (Color* c = TintOf(o)) c->a = v.x;
        break;
      case Property::Value: break;
    }
  }

  void Step(Entry& e, float dt) {
    if (e.done) return;
    if (e.gone) {
      e.done = true;
      return;
    }
    GameObject* o = e.target;
    if (!e.started) {
      // Time left over from the delay counts towards the tween. With a delay of 0.5 and frames of
      // 0.2, the delay goes to 0.3, 0.1 and -0.1, and the tween starts in the third frame with 0.1
      // s elapsed.
      e.delay -= dt;
      if (e.delay > kEndSlack) return;
      e.started = true;
      // The start value is read when the delay ends, not when the tween is made, so the tween sets
      // out from wherever the object is by then.
      if (o && e.property != Property::Value) e.from = Read(e, *o);
      e.elapsed = std::max(-e.delay, 0.f);  // the part of this frame after the delay
    } else {
      e.elapsed += dt;
    }
    // A duration of 0 is finished at the first step after the delay, so the division below is not
    // reached with it. The last step uses the target itself, which avoids the rounding of the
    // interpolation.
    bool finished = e.elapsed >= e.duration - kEndSlack;
    float k = finished ? 1.f : Evaluate(e.ease, e.elapsed / e.duration);
    Vec3 v = finished ? e.to : e.from + (e.to - e.from) * k;
    // Written before the callbacks run, so they see the object in its new state. They may also
    // destroy it, which is why o is not used after this.
    if (o) Write(e, *o, v);
    if (e.onUpdate) {
      // Moved out while it runs, so that the callback may replace it.
      auto fn = std::exchange(e.onUpdate, nullptr);
      // A value tween reports its number, the others their eased progress, which can go beyond 1
      // with an elastic curve.
      const float arg = e.property == Property::Value ? v.x : k;
      Guarded([&] { fn(arg); }, [] { return std::string("tween update"); });
      // The callback is put back unless it set a successor or cancelled its own tween.
      if (!e.onUpdate && !e.done) e.onUpdate = std::move(fn);
    }
    // Tested again because the update callback may have cancelled the tween, and then no
    // completion is due. Finish comes before the completion callback, so inside it the handle is
    // already dead and this tween no longer counts for its object.
    if (finished && !e.done) {
      Finish(e);
      if (auto fn = std::exchange(e.onComplete, nullptr)) Guarded(fn, [] { return std::string("tween completion"); });
    }
  }

  static constexpr size_t kAhead = 8;

  void Advance(float dt) {
    // A callback that calls Advance gets no nested pass, which would step entries a second time in
    // the same frame.
    if (advancing) return;
    advancing = true;
    const size_t n = active.size();
    for (size_t i = 0; i < n; ++i) {
      // Targets lie scattered in memory: later ones are fetched while this one steps.
      if (i + kAhead < n)
        if (GameObject* later = active[i + kAhead].target) __builtin_prefetch(later);
      Step(active[i], dt);
    }
    advancing = false;
    // Entries go only now, when no callback is running on one of them. Their order is kept, as
    // Find needs it.
    std::erase_if(active, [this](const Entry& e) {
      if (e.done) Unindex(e);
      return e.done;
    });
    // Each id here is higher than those in active, so appending keeps the order: 3, 5 and then 6,
    // 7. Tweens cancelled before their first step are left out.
    for (Entry& e : incoming) {
      if (e.done)
        Unindex(e);
      else
        active.push_back(std::move(e));
    }
    incoming.clear();
  }

  // No completion callbacks run. During a pass the entries are only marked, and the end of Advance
  // removes them.
  void Clear() {
    ForEachLive(Finish);
    if (advancing) return;
    active.clear();
    incoming.clear();
    byObject.clear();
  }
};

namespace {
TweenSystem::Impl& System() { return Engine::Get().tweens().impl(); }

// Handles may be used after the engine has gone; their calls then do nothing.
TweenSystem::Impl::Entry* Live(std::uint64_t id) { return Engine::Exists() ? System().Find(id) : nullptr; }

GameObject* Required(GameObject* object) {
  if (!object) throw MissingReference("tween of a missing or destroyed object");
  return object;
}
}  // namespace

TweenSystem::TweenSystem() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to destroy it.
TweenSystem::~TweenSystem() = default;
void TweenSystem::Advance(float deltaSeconds) { impl_->Advance(deltaSeconds); }
void TweenSystem::Clear() { impl_->Clear(); }
void TweenSystem::Forget(GameObject& object) { impl_->Forget(object); }
// Tweens of a destroyed object still count until their next step.
size_t TweenSystem::count() const {
  size_t n = 0;
  impl_->ForEachLive([&](Impl::Entry&) { ++n; });
  return n;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto* e = Live(id_)) e->ease = ease;
  return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
  // Has no effect once the tween has started. A negative delay begins part of the way in: -0.5
  // gives 0.5 s plus the first frame. An infinite one would never run out and becomes 0.
  if (auto* e = Live(id_); e && !e->started) e->delay = std::isfinite(seconds) ? seconds : 0.f;
  return *this;
}
TweenHandle& TweenHandle::SetOnComplete(std::function<void()> onComplete) {
  if (auto* e = Live(id_)) e->onComplete = std::move(onComplete);
  return *this;
}
TweenHandle& TweenHandle::SetOnUpdate(std::function<void(float)> onUpdate) {
  if (auto* e = Live(id_)) e->onUpdate = std::move(onUpdate);
  return *this;
}
bool TweenHandle::alive() const { return Live(id_) != nullptr; }
// Leaves the property at the value it has reached and does not run the completion callback.
void TweenHandle::Cancel() {
  if (auto* e = Live(id_)) TweenSystem::Impl::Finish(*e);
}

TweenHandle Tween::MoveLocal(GameObject* object, Vec3 to, float seconds) {
  return System().Add(Required(object), Property::LocalPosition, to, seconds);
}
TweenHandle Tween::MoveLocalX(GameObject* object, float x, float seconds) {
  // The zeros are interpolated as well, but Write takes only x from the result.
  return System().Add(Required(object), Property::LocalX, {x, 0, 0}, seconds);
}
TweenHandle Tween::MoveLocalY(GameObject* object, float y, float seconds) {
  return System().Add(Required(object), Property::LocalY, {0, y, 0}, seconds);
}
TweenHandle Tween::Move(GameObject* object, Vec3 worldTo, float seconds) {
  return System().Add(Required(object), Property::WorldPosition, worldTo, seconds);
}
TweenHandle Tween::Scale(GameObject* object, Vec3 to, float seconds) {
  return System().Add(Required(object), Property::Scale, to, seconds);
}
TweenHandle Tween::RotateLocal(GameObject* object, Vec3 eulerTo, float seconds) {
  return System().Add(Required(object), Property::Rotation, eulerTo, seconds);
}
TweenHandle Tween::Alpha(GameObject* object, float to, float seconds) {
  return System().Add(Required(object), Property::Alpha, {to, 0, 0}, seconds);
}
// The owner may be null; the tween then ends by itself, through its handle or by Clear. With an
// owner, it also ends when the owner is cancelled or forgotten.
TweenHandle Tween::Value(GameObject* owner, float from, float to, float seconds, std::function<void(float)> onUpdate) {
  TweenHandle h = System().Add(owner, Property::Value, {to, 0, 0}, seconds);
  // The entry was added just now and has not been stepped, so it is found, and its start value is
  // in place before the first step.
  auto* e = System().Find(h.id());
  e->from = {from, 0, 0};
  e->onUpdate = std::move(onUpdate);
  return h;
}

void Tween::Cancel(GameObject* object) {
  if (object) System().ForEachOf(*object, TweenSystem::Impl::Finish);
}

bool Tween::IsTweening(GameObject* object) { return object && System().IsTweening(*object); }

}  // namespace pw
