#include "platform/animation/tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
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
  struct Callbacks {
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
  };
  // One cache line: what a frame's step reads. The callbacks, which few tweens have, lie apart.
  struct alignas(64) Entry {
    std::uint64_t id = 0;
    // Empty for a value tween without an owner object; expired once its object is destroyed,
    // and then dropped at its next step.
    Ref<GameObject> target;
    std::unique_ptr<Callbacks> callbacks;
    float delay = 0, duration = 0, elapsed = 0;
    Vec3 from{}, to{};
    Property property = Property::Value;
    std::uint8_t ease = 0;  // an Ease
    bool started : 1 = false;
    bool done : 1 = false;
    Callbacks& Calls() {
      if (!callbacks) callbacks = std::make_unique<Callbacks>();
      return *callbacks;
    }
  };
  static_assert(sizeof(Entry) == 64);

  // Both sorted by id: entries are appended and removed in order. Tweens created while
  // Advance runs wait in `incoming` until the next frame, so `active` never reallocates
  // under a running callback.
  std::vector<Entry> active, incoming;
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
    if (object) ++object->tweens_;
    return TweenHandle(e.id);
  }

  // Finished or cancelled: the one way a tween stops counting as its object's.
  static void Finish(Entry& e) {
    if (e.done) return;
    e.done = true;
    if (GameObject* o = e.target.get()) --o->tweens_;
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

  // The live tweens of an object, found by a walk of all: the lookups by object are few (a
  // cancel), and an index would cost every tween's start, end and object's destruction. An
  // object that counts none costs no walk. f must not start tweens.
  template <class F>
  void ForEachOf(const GameObject& object, F&& f) {
    if (object.tweens_ == 0) return;
    ForEachLive([&](Entry& e) {
      if (e.target.get() == &object) f(e);
    });
  }

  static bool IsTweening(const GameObject& object) { return object.tweens_ > 0; }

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
    GameObject* o = e.target.get();
    if (!o && e.target.expired()) {
      e.done = true;
      return;
    }
    if (!e.started) {
      e.delay -= dt;
      if (e.delay > kEndSlack) return;
      e.started = true;
      if (o && e.property != Property::Value) e.from = Read(e, *o);
      e.elapsed = std::max(-e.delay, 0.f);  // the part of this frame after the delay
    } else {
      e.elapsed += dt;
    }
    bool finished = e.elapsed >= e.duration - kEndSlack;
    float k = finished ? 1.f : Evaluate(static_cast<Ease>(e.ease), e.elapsed / e.duration);
    Vec3 v = finished ? e.to : e.from + (e.to - e.from) * k;
    if (o) Write(e, *o, v);
    // The callbacks stay where they are while they run: `active` does not move during Advance.
    Callbacks* calls = e.callbacks.get();
    if (calls && calls->onUpdate) {
      // Moved out while it runs, so that the callback may replace it.
      auto fn = std::exchange(calls->onUpdate, nullptr);
      const float arg = e.property == Property::Value ? v.x : k;
      Guarded([&] { fn(arg); }, [] { return std::string("tween update"); });
      if (!calls->onUpdate && !e.done) calls->onUpdate = std::move(fn);
    }
    if (finished && !e.done) {
      Finish(e);
      Callbacks* now = e.callbacks.get();  // the update may have set a completion
      if (auto fn = now ? std::exchange(now->onComplete, nullptr) : nullptr)
        Guarded(fn, [] { return std::string("tween completion"); });
    }
  }

  static constexpr size_t kAhead = 8;

  void Advance(float dt) {
    if (advancing) return;
    advancing = true;
    const size_t n = active.size();
    for (size_t i = 0; i < n; ++i) {
      // Targets lie apart in memory, each read through its Life: later Lives are fetched while
      // this tween steps, and the targets of those fetched a while ago.
      if (i + 2 * kAhead < n) __builtin_prefetch(active[i + 2 * kAhead].target.life());
      if (i + kAhead < n)
        if (GameObject* later = active[i + kAhead].target.get()) __builtin_prefetch(later);
      Step(active[i], dt);
    }
    advancing = false;
    std::erase_if(active, [](const Entry& e) { return e.done; });
    for (Entry& e : incoming)
      if (!e.done) active.push_back(std::move(e));
    incoming.clear();
  }

  void Clear() {
    ForEachLive(Finish);
    if (advancing) return;
    active.clear();
    incoming.clear();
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
TweenSystem::~TweenSystem() = default;
void TweenSystem::Advance(float deltaSeconds) { impl_->Advance(deltaSeconds); }
void TweenSystem::Clear() { impl_->Clear(); }
size_t TweenSystem::count() const {
  size_t n = 0;
  impl_->ForEachLive([&](Impl::Entry&) { ++n; });
  return n;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto* e = Live(id_)) e->ease = static_cast<std::uint8_t>(ease);
  return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (auto* e = Live(id_); e && !e->started) e->delay = std::isfinite(seconds) ? seconds : 0.f;
  return *this;
}
TweenHandle& TweenHandle::SetOnComplete(std::function<void()> onComplete) {
  if (auto* e = Live(id_)) e->Calls().onComplete = std::move(onComplete);
  return *this;
}
TweenHandle& TweenHandle::SetOnUpdate(std::function<void(float)> onUpdate) {
  if (auto* e = Live(id_)) e->Calls().onUpdate = std::move(onUpdate);
  return *this;
}
bool TweenHandle::alive() const { return Live(id_) != nullptr; }
void TweenHandle::Cancel() {
  if (auto* e = Live(id_)) TweenSystem::Impl::Finish(*e);
}

TweenHandle Tween::MoveLocal(GameObject* object, Vec3 to, float seconds) {
  return System().Add(Required(object), Property::LocalPosition, to, seconds);
}
TweenHandle Tween::MoveLocalX(GameObject* object, float x, float seconds) {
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
TweenHandle Tween::Value(GameObject* owner, float from, float to, float seconds, std::function<void(float)> onUpdate) {
  TweenHandle h = System().Add(owner, Property::Value, {to, 0, 0}, seconds);
  auto* e = System().Find(h.id());
  e->from = {from, 0, 0};
  e->Calls().onUpdate = std::move(onUpdate);
  return h;
}

void Tween::Cancel(GameObject* object) {
  if (object) System().ForEachOf(*object, TweenSystem::Impl::Finish);
}

// The object's own count, which an engine's end clears: no engine needed.
bool Tween::IsTweening(GameObject* object) { return object && TweenSystem::Impl::IsTweening(*object); }

}  // namespace pw
