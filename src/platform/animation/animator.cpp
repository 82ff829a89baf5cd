/*
 * Plays keyframed states on an object and its descendants. Each LateUpdate runs in a fixed order:
 * bind the controller, read the base poses, advance the state time while firing events, take at
 * most one transition, then write the sampled pose. Entry i of bindings_ belongs to entry i of the
 * controller's targets and channels, so the three are always indexed together. Events run outside
 * code in the middle of a frame, which may enter another state or destroy the component; entries_
 * and a Ref to the component are how the steps notice.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "platform/animation/animator_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/graphics/tint.h"
#include "platform/core/guarded.h"
#include "platform/core/log.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/ui/ui.h"

namespace pw {

using namespace animation;

const AnimatorControllerAsset* AnimatorControllerAsset::LoadAsset(std::string_view name) {
  Engine& engine = Engine::Get();
  auto& loaded = engine.assets().controllers;
  if (auto it = loaded.find(name); it != loaded.end()) return it->second.get();
  const std::string file = "animations/" + std::string(name) + ".json";
  std::string text;
  try {
    text = engine.ReadContent(file);
  } catch (const ContentError& e) {
    throw std::invalid_argument(e.what());
  }
  auto asset = std::make_unique<AnimatorControllerAsset>();
  // Read before anything is stored: a file that fails to parse leaves no entry behind, and the
  // next call reads it again.
  asset->controller = std::make_shared<const AnimatorController>(ReadController(text, file));
  asset->name = name;
  return loaded.emplace(std::string(name), std::move(asset)).first->second.get();
}

// ---- the component ----

namespace {

// Frame times add up with rounding error; a state this close to its end has reached it, so
// that a 0.5 s state ends on the 30th frame of 1/60 s.
constexpr float kEndSlack = 1e-5f;

// Gives the address of the component's sprite field, so that one lookup serves reading and
// writing. An Image wins over a SpriteRenderer; null when the object has neither.
const Sprite** SpriteOf(GameObject& o) {
  if (auto* i = o.GetComponent<Image>()) return &i->sprite;
  if (auto* s = o.GetComponent<SpriteRenderer>()) return &s->sprite;
  return nullptr;
}

// The value of a track at a time: numbers interpolate, sprites and flags step.
const Keyframe& Sampled(const Track& track, float t, Keyframe& scratch) {
  const auto& keys = track.keys;
  // Finds the first key strictly later than t. At a key's own time that key is therefore `a`, and
  // of several keys at one time the last counts. It also keeps b.time above a.time, so the
  // division below never has a zero divisor.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  if (next == keys.begin()) return keys.front();
  if (next == keys.end()) return keys.back();
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  if (track.channel == kSprite || track.channel == kActive) return a;
  // Keys of 15 at 1 s and 0 at 2 s give f = 0.5 and a value of 7.5 at 1.5 s.
  float f = (t - a.time) / (b.time - a.time);
  for (int i = 0; i < 4; ++i) scratch.v[i] = a.v[i] + (b.v[i] - a.v[i]) * f;
  return scratch;
}

}  // namespace

PW_SCRIPT(Animator, controller, speed, SetTrigger, ResetTrigger, Play)

bool Animator::Bind() {
  // Compared before it is copied: a copy of the shared controller every frame costs a count.
  const AnimatorController* wanted = controller ? controller->controller.get() : nullptr;
  if (wanted == bound_.get()) return bound_ != nullptr;
  bound_ = controller ? controller->controller : nullptr;
  bindings_.clear();
  parameters_.clear();
  state_ = -1;
  stateTime_ = 0;
  if (!bound_) return false;
  bindings_.resize(bound_->targets.size());
  parameters_.assign(bound_->parameters.size(), 0);
  // Targets come first, since the capture reads the objects they resolve to. The bindings are new
  // and have written nothing, so whatever the objects show now becomes the base.
  ResolveTargets(true);
  CaptureBase();
  EnterState(bound_->start);
  return true;
}

void Animator::ResolveTargets(bool warnMissing) {
  for (size_t i = 0; i < bindings_.size(); ++i) {
    const std::string& path = bound_->targets[i];
    GameObject* o = path.empty() ? &gameObject() : gameObject().Find(path);
    if (!o && warnMissing)
      Debug::LogWarning("Animator on " + gameObject().Path() + ": " + bound_->file + " animates \"" + path +
                        "\", which it does not have");
    Binding& b = bindings_[i];
    // The written pose stays valid while the path leads to the same object. Forgetting it then
    // would make the animator's own offsets part of the base.
    if (b.object.get() != o) {
      b.object = o;
      b.hasWritten = false;
    }
  }
}

bool Animator::CaptureBase() {
  bool taken = false;
  for (size_t i = 0; i < bindings_.size(); ++i) {
    Binding& b = bindings_[i];
    GameObject* o = b.object.get();
    if (!o) continue;
    unsigned ch = bound_->channels[i];
    // Take what the object shows now, unless it is what this animator wrote.
    auto take = [&](auto& base, auto current, auto written) {
      // With base 0 and an offset of 20, the object shows 20, equal to what was written, and the
      // base stays 0. If a tween has since put it at 50, then 50 becomes the base and the same
      // offset gives 70.
      if (!b.hasWritten || !(current == written)) {
        base = current;
        taken = true;
      }
    };
    if (ch & kPosition) take(b.base.position, o->localPosition(), b.written.position);
    if (ch & kScale) take(b.base.scale, o->localScale(), b.written.scale);
    if (ch & kRotation) take(b.base.euler, o->localEulerAngles(), b.written.euler);
    if (ch & (kColor | kAlpha))
      if (Color* c = TintOf(*o)) take(b.base.color, *c, b.written.color);
    if (ch & kSprite)
      if (const Sprite** s = SpriteOf(*o)) take(b.base.sprite, *s, b.written.sprite);
    if (ch & kActive) take(b.base.active, o->activeSelf(), b.written.active);
  }
  return taken;
}

int Animator::ParameterIndex(const std::string& name, const char* call) const {
  int i = bound_ ? IndexOf(bound_->parameters, name) : -1;
  if (i < 0)
    Debug::LogWarning("Animator." + std::string(call) + " on " + gameObject().Path() + ": no parameter \"" + name +
                      "\"" + (bound_ ? " in " + bound_->file : " (no controller)"));
  return i;
}

void Animator::SetParameter(const std::string& name, bool value, const char* call) {
  // Binding a changed controller clears the parameters, so it has to happen before the value is
  // set, or the next frame would wipe it.
  Bind();
  if (int i = ParameterIndex(name, call); i >= 0) parameters_[i] = value;
}

void Animator::SetTrigger(const std::string& name) { SetParameter(name, true, "SetTrigger"); }
void Animator::ResetTrigger(const std::string& name) { SetParameter(name, false, "ResetTrigger"); }
void Animator::SetBool(const std::string& name, bool value) { SetParameter(name, value, "SetBool"); }

bool Animator::GetBool(const std::string& name) const {
  int i = ParameterIndex(name, "GetBool");
  return i >= 0 && parameters_[i];
}

void Animator::Play(const std::string& state) {
  if (!Bind()) {
    Debug::LogWarning("Animator.Play on " + gameObject().Path() + ": no controller");
    return;
  }
  // Playing the current state restarts it. The pose itself changes at the next Sample.
  for (size_t i = 0; i < bound_->states.size(); ++i)
    if (bound_->states[i].name == state) return EnterState(static_cast<int>(i));
  Debug::LogWarning("Animator.Play on " + gameObject().Path() + ": no state \"" + state + "\" in " + bound_->file);
}

const std::string& Animator::currentState() const {
  static const std::string none;
  return bound_ && state_ >= 0 ? bound_->states[state_].name : none;
}

void Animator::EnterState(int index) {
  state_ = index;
  stateTime_ = 0;
  fresh_ = true;
  // Counted because state_ alone would not show that a state was entered again from itself.
  ++entries_;
}

void Animator::OnEnable() {
  if (!Bind()) return;
  // Looks the paths up again for descendants that changed while disabled. Bind has already warned
  // about the missing ones.
  ResolveTargets(false);
  CaptureBase();
  Sample();
}

void Animator::LateUpdate() {
  if (!Bind()) return;
  const bool taken = CaptureBase();
  const unsigned entries = entries_;
  const float time = stateTime_;
  Ref<Component> self(this);
  Advance(Engine::Get().deltaTime() * std::max(speed, 0.f));
  if (!self || !isActiveAndEnabled()) return;  // an event destroyed or disabled it
  // Comes after the advance so that atEnd sees this frame's time; a state entered here is sampled
  // at its time 0 in the same frame.
  TakeTransition();
  // The same state at the same time over the same base (a held pose nobody touched): every
  // value stands as this animator wrote it.
  if (!taken && entries_ == entries && stateTime_ == time) return;
  Sample();
}

void Animator::Advance(float dt) {
  const State& s = bound_->states[state_];
  float from = stateTime_, to = stateTime_ + dt;
  bool inclusive = std::exchange(fresh_, false);
  if (s.loop) {
    // A frame spanning whole loops plays them once: a huge speed must not keep this loop
    // going for ever (past float precision, to - length is to again).
    // A loop of no length has no end to pass.
    if (s.length > kEndSlack && to >= 2 * s.length) to = s.length + std::fmod(to, s.length);
    // For a length of 2, going from 1.9 to 2.1 fires the events in (1.9, 2], then those in [0,
    // 0.1].
    while (s.length > kEndSlack && to >= s.length - kEndSlack) {  // each pass through the loop's end
      stateTime_ = s.length;
      // Leaves without touching stateTime_, which an event may have reset by entering a state, or
      // which may be gone with the animator.
      if (!FireEvents(from, s.length, inclusive)) return;
      // `to` may lie a slack short of the length, which would give a time just below 0.
      to = std::max(to - s.length, 0.f);
      from = 0;
      inclusive = true;
    }
  } else if (to >= s.length - kEndSlack) {
    // Time past the end is dropped. On later frames from equals to and the range is exclusive, so
    // events at the end do not fire again.
    to = s.length;
  }
  // Set before the events fire, so that a reset to 0 by one that calls Play stands.
  stateTime_ = to;
  FireEvents(from, to, inclusive);
}

// Fires the events in (after, upTo], or [after, upTo] when inclusive. Stopping at the first later
// event relies on their order by time.
bool Animator::FireEvents(float after, float upTo, bool inclusive) {
  const State& s = bound_->states[state_];
  const unsigned entries = entries_;
  Ref<Component> self(this);
  for (const AnimationEvent& e : s.events) {
    if (e.time > upTo) break;
    if (e.time < after || (e.time == after && !inclusive)) continue;
    Guarded(
        [&] {
          if (!gameObject().SendMessage(e.operation, e.arg))
            Debug::LogWarning("animation event " + e.operation + " of " + bound_->file + " (" + s.name + ") on " +
                              gameObject().Path() + " has no receiver");
        },
        [&] { return "animation event " + e.operation + (self ? " on " + gameObject().Path() : std::string()); });
    // self is tested first, as entries_ cannot be read once the animator is destroyed.
    if (!self || entries_ != entries) return false;
  }
  return true;
}

void Animator::TakeTransition() {
  const State& s = bound_->states[state_];
  bool atEnd = !s.loop && stateTime_ >= s.length;
  for (const Transition& t : bound_->transitions) {
    // Without the second test, an any-state transition on a bool would re-enter its state each
    // frame and hold it at time 0.
    if (t.from >= 0 ? t.from != state_ : (t.to == state_ && t.trigger < 0)) continue;
    if (t.trigger >= 0 && !parameters_[t.trigger]) continue;
    if (t.boolean >= 0 && static_cast<bool>(parameters_[t.boolean]) != t.value) continue;
    if (t.atEnd && !atEnd) continue;
    if (t.trigger >= 0) parameters_[t.trigger] = 0;
    EnterState(t.to);
    return;
  }
}

void Animator::Sample() {
  const State& s = bound_->states[state_];
  // Starting from the base lets properties the current state does not animate return to it.
  for (Binding& b : bindings_) b.next = b.base;
  Keyframe scratch;
  for (const Track& track : s.tracks) {
    // k may refer to scratch, which the next track overwrites, so it is used up within this pass.
    const Keyframe& k = Sampled(track, stateTime_, scratch);
    Pose& p = bindings_[track.target].next;
    switch (track.channel) {
      case kPosition: p.position = p.position + Vec3{k.v[0], k.v[1], k.v[2]}; break;
      case kScale: p.scale = {p.scale.x * k.v[0], p.scale.y * k.v[1], p.scale.z * k.v[2]}; break;
      case kRotation: p.euler = p.euler + Vec3{k.v[0], k.v[1], k.v[2]}; break;
      case kColor: p.color = {k.v[0], k.v[1], k.v[2], k.v[3]}; break;
      // Tracks are ordered by channel, so this replaces the alpha a colour track has just set.
      case kAlpha: p.color.a = k.v[0]; break;
      case kSprite: p.sprite = k.sprite; break;
      case kActive: p.active = k.v[0] > 0.5f; break;
    }
  }
  // Flags last: deactivating an object may disable this animator.
  for (size_t i = 0; i < bindings_.size(); ++i) {
    Binding& b = bindings_[i];
    GameObject* o = b.object.get();
    if (!o) continue;
    // Covers the channels of every state, not just the current one, so what an earlier state moved
    // is put back.
    unsigned ch = bound_->channels[i];
    const Pose& p = b.next;
    if ((ch & kPosition) && !(o->localPosition() == p.position)) o->SetLocalPosition(p.position);
    if ((ch & kScale) && !(o->localScale() == p.scale)) o->SetLocalScale(p.scale);
    if ((ch & kRotation) && !(o->localEulerAngles() == p.euler)) o->SetLocalEulerAngles(p.euler);
    if (ch & (kColor | kAlpha))
      if (Color* c = TintOf(*o)) *c = p.color;
    if (ch & kSprite)
      if (const Sprite** sp = SpriteOf(*o)) *sp = p.sprite;
    // Recorded before any flag is set, so the next capture recognises these values even if a
    // deactivation disables this animator.
    b.written = p;
    b.hasWritten = true;
  }
  Ref<Component> self(this);
  for (size_t i = 0; i < bindings_.size() && self; ++i) {
    GameObject* o = bindings_[i].object.get();
    if (o && (bound_->channels[i] & kActive)) o->SetActive(bindings_[i].next.active);
  }
}

}  // namespace pw
