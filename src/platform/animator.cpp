/*
 * Reads animation controllers from JSON and plays them on a game object and its descendants.
 * LoadAsset parses and checks a file once, and the resulting controller is constant, so playback
 * state lives in each Animator. Bind must succeed before a state is used; it connects the
 * controller to objects, notes their base pose and enters the start state. Each LateUpdate then
 * takes over outside changes as the new base, advances time while firing events, takes at most one
 * transition and writes the pose. Event handlers can call back into the animator, so the code
 * rechecks its own existence and the entry count after each one.
 */
#include "platform/animator.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/field_codec.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/sprite.h"
#include "platform/sprite_renderer.h"
#include "platform/ui.h"

namespace pw {

// ---- the parsed controller ----

namespace {

// Each value is a separate bit because AnimatorController::channels ORs them together per target.
// The numeric order is also the order in which the tracks of one target are applied.
enum Channel : unsigned {
  kPosition = 1,
  kScale = 2,
  kRotation = 4,
  kColor = 8,
  kAlpha = 16,  // applied after kColor
  kSprite = 32,
  kActive = 64,
};

// The channel decides what v holds: x, y, z for position, scale and rotation; r, g, b, a for
// colour; only v[0] for alpha and active, the latter as 0 or 1. Sprite tracks use the sprite
// pointer instead.
struct Keyframe {
  float time = 0;
  float v[4] = {0, 0, 0, 0};
  const Sprite* sprite = nullptr;
};

// The reader rejects a track without keys, and Sampled relies on that when it takes the first or
// last key.
struct Track {
  int target = 0;  // index into AnimatorController::targets
  Channel channel = kPosition;
  std::vector<Keyframe> keys;  // by time
};

// The argument stays default-constructed when the file gives only a time and an operation.
struct AnimationEvent {
  float time = 0;
  std::string operation;
  Value arg;
};

// The length is never below the time of the last key or event, so each of them is reached before
// the state ends.
struct State {
  std::string name;
  bool loop = false;
  float length = 0;
  std::vector<Track> tracks;          // by target, then channel
  std::vector<AnimationEvent> events;  // by time
};

// The conditions given must all hold at once. An index of -1 means that condition is not used, and
// at least one condition is present.
struct Transition {
  int from = -1;  // -1: any state
  int to = 0;
  int trigger = -1, boolean = -1;  // parameter indexes
  // The state the bool parameter must have; it matters only when boolean is set.
  bool value = true;
  bool atEnd = false;
};

}  // namespace

// States, targets and parameters refer to each other by index, so parameters with isTrigger, and
// targets with channels, must keep equal sizes and the same order.
struct AnimatorController {
  std::string file;
  std::vector<std::string> parameters;
  std::vector<bool> isTrigger;  // per parameter; otherwise a bool
  std::vector<std::string> targets;   // "" is the animator's own object
  std::vector<unsigned> channels;     // per target: every channel some state animates
  int start = 0;
  std::vector<State> states;
  std::vector<Transition> transitions;
};

namespace {

// Gives the index of the first match, or -1 when the name is absent.
int IndexOf(const std::vector<std::string>& names, std::string_view name) {
  auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// Reads a controller document; every error names the file and the place in it.
class ControllerReader : public LoadContext {
 public:
  explicit ControllerReader(const std::string& file) : LoadContext(file) { out_.file = file; }

  GameObject* Resolve(const nlohmann::json&, const std::string&) override {
    Fail("controllers hold no object references");
  }

  // States are created by name before their contents are read, and transitions come last, because
  // start and transitions look up states by name and conditions look up parameters.
  AnimatorController Read(const nlohmann::json& doc) {
    At("");
    if (!doc.is_object()) Fail("expected an object");
    OnlyKeys(doc, {"parameters", "start", "states", "transitions"});
    if (doc.contains("parameters")) ReadParameters(doc["parameters"]);
    At("states");
    if (!doc.contains("states") || !doc["states"].is_object() || doc["states"].empty())
      Fail("expected an object of one or more states");
    for (auto& [name, j] : doc["states"].items()) out_.states.push_back(State{name, false, 0, {}, {}});
    for (auto& state : out_.states) ReadState(state, doc["states"][state.name]);
    At("start");
    if (!doc.contains("start") || !doc["start"].is_string()) Fail("expected the name of the first state");
    out_.start = StateIndex(doc["start"]);
    if (doc.contains("transitions")) {
      const auto& list = doc["transitions"];
      At("transitions");
      if (!list.is_array()) Fail("expected an array");
      for (size_t i = 0; i < list.size(); ++i) ReadTransition(list[i], i);
    }
    // Moving the result out leaves the reader empty, so one reader serves one document.
    return std::move(out_);
  }

 private:
  // Clears the field as well, so that an error at the new place does not name a field of the
  // previous one.
  void At(std::string place) {
    SetObjectPath(std::move(place));
    SetField("");
  }

  // Turns a misspelt key into an error instead of a silently ignored setting.
  void OnlyKeys(const nlohmann::json& j, std::initializer_list<std::string_view> allowed) {
    for (auto& [key, value] : j.items())
      if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) Fail("unknown key \"" + key + "\"");
  }

  void ReadParameters(const nlohmann::json& j) {
    At("parameters");
    if (!j.is_object()) Fail("expected an object of names and \"trigger\" or \"bool\"");
    for (auto& [name, type] : j.items()) {
      SetField(name);
      if (type != "trigger" && type != "bool") Fail("expected \"trigger\" or \"bool\"");
      out_.parameters.push_back(name);
      out_.isTrigger.push_back(type == "trigger");
    }
  }

  int StateIndex(const nlohmann::json& j) {
    if (!j.is_string()) detail::WrongType(j, "a state name", *this);
    for (size_t i = 0; i < out_.states.size(); ++i)
      if (out_.states[i].name == j.get<std::string>()) return static_cast<int>(i);
    Fail("no state is called \"" + j.get<std::string>() + "\"");
  }

  // The negated comparison also rejects NaN, which t < 0 would let through.
  float Time(const nlohmann::json& j) {
    float t = 0;
    FieldCodec<float>::Read(t, j, *this);
    if (!(t >= 0)) Fail("a time must be 0 or more");
    return t;
  }

  void ReadState(State& state, const nlohmann::json& j) {
    const std::string where = "states." + state.name;
    At(where);
    if (!j.is_object()) Fail("expected an object");
    OnlyKeys(j, {"loop", "length", "tracks", "events"});
    if (j.contains("loop")) {
      SetField("loop");
      FieldCodec<bool>::Read(state.loop, j["loop"], *this);
    }
    // Collects the latest key or event time, which is both the default length and the lower limit
    // for a given one.
    float last = 0;
    if (j.contains("tracks")) {
      At(where + ".tracks");
      if (!j["tracks"].is_object()) Fail("expected an object of tracks");
      for (auto& [name, keys] : j["tracks"].items()) {
        At(where + ".tracks." + name);
        state.tracks.push_back(ReadTrack(name, keys));
        last = std::max(last, state.tracks.back().keys.back().time);
      }
    }
    if (j.contains("events")) {
      At(where + ".events");
      if (!j["events"].is_array()) Fail("expected an array of [time, \"Operation\"(, argument)]");
      for (auto& e : j["events"]) state.events.push_back(ReadEvent(e));
      for (auto& e : state.events) last = std::max(last, e.time);
    }
    At(where);
    // With the last key at 0.3 and an event at 0.5 the length is 0.5; an explicit length of 0.4 is
    // refused, and 0.8 holds the final pose for 0.3 s more.
    state.length = last;
    if (j.contains("length")) {
      SetField("length");
      state.length = Time(j["length"]);
      if (state.length < last) Fail("the length is shorter than the last key or event");
    }
    // Advance subtracts the length once per pass through the loop, so a length of zero would keep
    // it there forever.
    if (state.loop && state.length < 0.01f) Fail("a looping state needs a length of 0.01 s or more");
    // Puts alpha after colour for each target, as Sample needs, and makes duplicates neighbours
    // for the check below. Duplicates can occur because "position" and ":position" both mean the
    // animator's own object.
    std::stable_sort(state.tracks.begin(), state.tracks.end(), [](const Track& a, const Track& b) {
      return a.target != b.target ? a.target < b.target : a.channel < b.channel;
    });
    for (size_t i = 1; i < state.tracks.size(); ++i)
      if (state.tracks[i].target == state.tracks[i - 1].target && state.tracks[i].channel == state.tracks[i - 1].channel)
        Fail("a property is animated twice");
    // Events may be listed in any order in the file; FireEvents needs them by time. The stable
    // sort keeps the file order for events at the same time.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }

  // A track name is a path, a colon and a property, or just a property for the animator's own
  // object. The target list is shared by all states, so a path used in several of them gets one
  // index.
  Track ReadTrack(const std::string& name, const nlohmann::json& keys) {
    static const std::map<std::string, Channel, std::less<>> kChannels = {
        {"position", kPosition}, {"scale", kScale},   {"rotation", kRotation}, {"color", kColor},
        {"alpha", kAlpha},       {"sprite", kSprite}, {"active", kActive}};
    // Splitting at the last colon lets the path itself contain colons: "a:b:alpha" gives path
    // "a:b" and property "alpha".
    size_t colon = name.rfind(':');
    std::string path = colon == std::string::npos ? "" : name.substr(0, colon);
    std::string property = colon == std::string::npos ? name : name.substr(colon + 1);
    auto channel = kChannels.find(property);
    if (channel == kChannels.end())
      Fail("unknown property \"" + property + "\" (position, scale, rotation, color, alpha, sprite, active)");
    Track track;
    track.channel = channel->second;
    track.target = IndexOf(out_.targets, path);
    if (track.target < 0) {
      track.target = static_cast<int>(out_.targets.size());
      out_.targets.push_back(path);
      out_.channels.push_back(0);
    }
    // Accumulates over all states, so the animator knows which properties to restore when the
    // current state leaves them alone.
    out_.channels[track.target] |= track.channel;
    if (!keys.is_array() || keys.empty()) Fail("expected an array of one or more [time, value] keys");
    for (size_t i = 0; i < keys.size(); ++i) {
      SetField("key " + std::to_string(i));
      const auto& k = keys[i];
      if (!k.is_array() || k.size() != 2) Fail("expected [time, value]");
      Keyframe key;
      key.time = Time(k[0]);
      // Equal times are allowed and make the value jump at that moment.
      if (!track.keys.empty() && key.time < track.keys.back().time) Fail("keys must be in time order");
      ReadKeyValue(key, track.channel, k[1]);
      track.keys.push_back(key);
    }
    return track;
  }

  // Position and rotation values are offsets and scale values are factors on the base pose, while
  // the other channels replace it; Sample applies them that way.
  void ReadKeyValue(Keyframe& key, Channel channel, const nlohmann::json& v) {
    switch (channel) {
      case kPosition: {
        Vec3 p;
        FieldCodec<Vec3>::Read(p, v, *this);
        key.v[0] = p.x, key.v[1] = p.y, key.v[2] = p.z;
        break;
      }
      case kScale: {
        Vec3 s{1, 1, 1};
        // A single number scales all three axes alike.
        if (v.is_number()) {
          s = Vec3::One() * v.get<float>();
        } else {
          FieldCodec<Vec3>::Read(s, v, *this);
          // Two numbers leave depth unscaled: [2, 3] becomes (2, 3, 1). A factor of 0 would
          // flatten the object.
          if (v.size() == 2) s.z = 1;
        }
        key.v[0] = s.x, key.v[1] = s.y, key.v[2] = s.z;
        break;
      }
      case kRotation: {
        // A single number turns around z only, leaving x and y at their defaults.
        Vec3 e;
        if (v.is_number())
          e.z = v.get<float>();
        else
          FieldCodec<Vec3>::Read(e, v, *this);
        key.v[0] = e.x, key.v[1] = e.y, key.v[2] = e.z;
        break;
      }
      case kColor: {
        Color c;
        FieldCodec<Color>::Read(c, v, *this);
        key.v[0] = c.r, key.v[1] = c.g, key.v[2] = c.b, key.v[3] = c.a;
        break;
      }
      case kAlpha: FieldCodec<float>::Read(key.v[0], v, *this); break;
      case kSprite: FieldCodec<const Sprite*>::Read(key.sprite, v, *this); break;
      case kActive: {
        bool on = false;
        FieldCodec<bool>::Read(on, v, *this);
        key.v[0] = on ? 1.f : 0.f;
        break;
      }
    }
  }

  // The argument keeps its JSON type. Integers are tested before numbers in general, since
  // is_number is true for them too: 3 arrives as an int, 3.0 as a float.
  AnimationEvent ReadEvent(const nlohmann::json& e) {
    if (!e.is_array() || e.size() < 2 || e.size() > 3 || !e[1].is_string())
      Fail("expected [time, \"Operation\"] or [time, \"Operation\", argument]");
    AnimationEvent out;
    out.time = Time(e[0]);
    out.operation = e[1].get<std::string>();
    if (e.size() == 3) {
      const auto& a = e[2];
      if (a.is_boolean())
        out.arg = a.get<bool>();
      else if (a.is_number_integer())
        out.arg = a.get<int>();
      else if (a.is_number())
        out.arg = a.get<float>();
      else if (a.is_string())
        out.arg = a.get<std::string>();
      else
        Fail("an event argument is a number, a string or a boolean");
    }
    return out;
  }

  void ReadTransition(const nlohmann::json& j, size_t index) {
    At("transitions[" + std::to_string(index) + "]");
    if (!j.is_object()) Fail("expected an object");
    OnlyKeys(j, {"from", "to", "trigger", "bool", "value", "atEnd"});
    Transition t;
    SetField("from");
    if (!j.contains("from")) Fail("missing (a state name or \"*\")");
    // The wildcard leaves from at -1, which TakeTransition reads as any state.
    if (j["from"] != "*") t.from = StateIndex(j["from"]);
    SetField("to");
    if (!j.contains("to")) Fail("missing");
    t.to = StateIndex(j["to"]);
    if (j.contains("trigger")) {
      SetField("trigger");
      t.trigger = ParameterIndex(j["trigger"], true);
    }
    if (j.contains("bool")) {
      SetField("bool");
      t.boolean = ParameterIndex(j["bool"], false);
    }
    if (j.contains("value")) {
      SetField("value");
      // Needs the bool to be read first, which is why this block follows it.
      if (t.boolean < 0) Fail("a value belongs to a \"bool\" condition");
      FieldCodec<bool>::Read(t.value, j["value"], *this);
    }
    if (j.contains("atEnd")) {
      SetField("atEnd");
      FieldCodec<bool>::Read(t.atEnd, j["atEnd"], *this);
      // Checked only for a named source state. A wildcard transition with atEnd is accepted and is
      // simply never due while a looping state plays.
      if (t.atEnd && t.from >= 0 && out_.states[t.from].loop) Fail("a looping state has no end");
    }
    SetField("");
    if (t.trigger < 0 && t.boolean < 0 && !t.atEnd) Fail("a transition needs a trigger, a bool or atEnd");
    out_.transitions.push_back(t);
  }

  // The kind must match as well as the name, because taking a transition resets its trigger,
  // whereas a bool keeps its value.
  int ParameterIndex(const nlohmann::json& j, bool trigger) {
    if (!j.is_string()) detail::WrongType(j, "a parameter name", *this);
    const std::string name = j.get<std::string>();
    int i = IndexOf(out_.parameters, name);
    if (i < 0 || out_.isTrigger[i] != trigger)
      Fail("\"" + name + "\" is not a " + (trigger ? "trigger" : "bool") + " of \"parameters\"");
    return i;
  }

  AnimatorController out_;
};

// Reports unreadable files, JSON errors and content errors alike as std::invalid_argument, so
// callers have one type to catch.
AnimatorController ReadControllerFile(const std::filesystem::path& path) {
  const std::string file = path.string();
  std::ifstream in(path);
  if (!in) throw std::invalid_argument(file + ": cannot be read");
  try {
    nlohmann::json doc = nlohmann::json::parse(in);
    return ControllerReader(file).Read(doc);
  } catch (const nlohmann::json::exception& e) {
    throw std::invalid_argument(file + ": not valid JSON: " + e.what());
  } catch (const SceneFileError& e) {
    throw std::invalid_argument(e.what());
  }
}

}  // namespace

// Assets are cached by full path for the rest of the process, and the returned pointer stays valid
// because entries are never removed. A file that fails to load is not cached, so the next call
// tries again.
const AnimatorControllerAsset* AnimatorControllerAsset::LoadAsset(std::string_view name) {
  static std::map<std::string, std::unique_ptr<AnimatorControllerAsset>, std::less<>> loaded;
  std::filesystem::path path = Engine::Get().options().contentDir / "animations" / (std::string(name) + ".json");
  auto it = loaded.find(path.string());
  if (it != loaded.end()) return it->second.get();
  auto asset = std::make_unique<AnimatorControllerAsset>();
  asset->controller = std::make_shared<const AnimatorController>(ReadControllerFile(path));
  asset->name = name;
  return loaded.emplace(path.string(), std::move(asset)).first->second.get();
}

// ---- the component ----

namespace {

// Frame times add up with rounding error; a state this close to its end has reached it, so
// that a 0.5 s state ends on the 30th frame of 1/60 s.
constexpr float kEndSlack = 1e-5f;

// Points into the component itself. Callers fetch it anew for each use rather than keep it, as
// components may change between frames. Null means a colour track has nothing to act on.
Color* TintOf(GameObject& o) {
  if (auto* g = o.GetComponent<Graphic>()) return &g->color;
  if (auto* s = o.GetComponent<SpriteRenderer>()) return &s->color;
  return nullptr;
}

const Sprite** SpriteOf(GameObject& o) {
  if (auto* i = o.GetComponent<Image>()) return &i->sprite;
  if (auto* s = o.GetComponent<SpriteRenderer>()) return &s->sprite;
  return nullptr;
}

// The value of a track at a time: numbers interpolate, sprites and flags step.
const Keyframe& Sampled(const Track& track, float t, Keyframe& scratch) {
  const auto& keys = track.keys;
  // Finds the first key later than t, so a.time <= t < b.time below and the division cannot be by
  // zero. Among keys of equal time the last one counts from that moment on.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  if (next == keys.begin()) return keys.front();
  if (next == keys.end()) return keys.back();
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  if (track.channel == kSprite || track.channel == kActive) return a;
  // With keys of 0 at 0 s and 10 at 0.5 s, t = 0.2 gives f = 0.4 and the value 4.
  float f = (t - a.time) / (b.time - a.time);
  for (int i = 0; i < 4; ++i) scratch.v[i] = a.v[i] + (b.v[i] - a.v[i]) * f;
  return scratch;
}

}  // namespace

void Animator::Reflect(TypeBuilder<Animator>& t) {
  t.Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Operation("SetTrigger", &Animator::SetTrigger)
      .Operation("ResetTrigger", &Animator::ResetTrigger)
      .Operation("Play", &Animator::Play);
}
PW_REGISTER(Animator)

bool Animator::Bind() {
  // Called at the start of most entry points, so a controller assigned at run time takes effect at
  // the next call. When nothing changed it returns at once; otherwise parameters, state and
  // bindings all start over.
  auto wanted = controller ? controller->controller : nullptr;
  if (wanted == bound_) return bound_ != nullptr;
  bound_ = std::move(wanted);
  bindings_.clear();
  parameters_.clear();
  state_ = -1;
  stateTime_ = 0;
  if (!bound_) return false;
  bindings_.resize(bound_->targets.size());
  parameters_.assign(bound_->parameters.size(), 0);
  // Objects must be found before their base is captured, and the state is entered last, once
  // everything it refers to is in place.
  ResolveTargets(true);
  CaptureBase();
  EnterState(bound_->start);
  return true;
}

// A target that is not found keeps a null object and is skipped when capturing and writing; the
// rest of the animation still plays.
void Animator::ResolveTargets(bool warnMissing) {
  for (size_t i = 0; i < bindings_.size(); ++i) {
    const std::string& path = bound_->targets[i];
    GameObject* o = path.empty() ? &gameObject() : gameObject().Find(path);
    if (!o && warnMissing)
      Debug::LogWarning("Animator on " + gameObject().Path() + ": " + bound_->file + " animates \"" + path +
                        "\", which it does not have");
    Binding& b = bindings_[i];
    if (b.object.get() != o) {
      b.object = o;
      // The remembered values belong to the previous object, so the new one's must be taken as
      // base without comparing.
      b.hasWritten = false;
    }
  }
}

// Keeps additive tracks from feeding on their own output. With base x 100 and a key of 5, Sample
// writes 105; reading 105 back leaves the base at 100, where taking it would drift by 5 each
// frame. If a script moves the object to 200, that becomes the base and 205 is written next.
void Animator::CaptureBase() {
  for (size_t i = 0; i < bindings_.size(); ++i) {
    Binding& b = bindings_[i];
    GameObject* o = b.object.get();
    if (!o) continue;
    unsigned ch = bound_->channels[i];
    // Take what the object shows now, unless it is what this animator wrote.
    auto take = [&](auto& base, auto current, auto written) {
      if (!b.hasWritten || !(current == written)) base = current;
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
}

int Animator::ParameterIndex(const std::string& name, const char* call) const {
  int i = bound_ ? IndexOf(bound_->parameters, name) : -1;
  if (i < 0)
    Debug::LogWarning("Animator." + std::string(call) + " on " + gameObject().Path() + ": no parameter \"" + name +
                      "\"" + (bound_ ? " in " + bound_->file : " (no controller)"));
  return i;
}

void Animator::SetParameter(const std::string& name, bool value, const char* call) {
  // Binding first lets a script assign a controller and set its parameters straight away; a later
  // Bind would otherwise wipe them.
  Bind();
  if (int i = ParameterIndex(name, call); i >= 0) parameters_[i] = value;
}

void Animator::SetTrigger(const std::string& name) { SetParameter(name, true, "SetTrigger"); }
void Animator::ResetTrigger(const std::string& name) { SetParameter(name, false, "ResetTrigger"); }
void Animator::SetBool(const std::string& name, bool value) { SetParameter(name, value, "SetBool"); }

// Does not bind, so it answers from the controller bound last. An unknown name logs a warning and
// reads as false.
bool Animator::GetBool(const std::string& name) const {
  int i = ParameterIndex(name, "GetBool");
  return i >= 0 && parameters_[i];
}

// Restarts the state even if it is already playing. The pose itself changes at the next Sample.
void Animator::Play(const std::string& state) {
  if (!Bind()) {
    Debug::LogWarning("Animator.Play on " + gameObject().Path() + ": no controller");
    return;
  }
  for (size_t i = 0; i < bound_->states.size(); ++i)
    if (bound_->states[i].name == state) return EnterState(static_cast<int>(i));
  Debug::LogWarning("Animator.Play on " + gameObject().Path() + ": no state \"" + state + "\" in " + bound_->file);
}

const std::string& Animator::currentState() const {
  static const std::string none;
  return bound_ && state_ >= 0 ? bound_->states[state_].name : none;
}

// The entry count changes even when the same state is entered again, which is how FireEvents
// notices it. The fresh flag makes the next Advance include events at time 0.
void Animator::EnterState(int index) {
  state_ = index;
  stateTime_ = 0;
  fresh_ = true;
  ++entries_;
}

// State and time survive being disabled, so playback resumes where it stood. Targets are looked up
// again, without a second warning, in case children changed meanwhile, and sampling now shows the
// pose before the first LateUpdate.
void Animator::OnEnable() {
  if (!Bind()) return;
  ResolveTargets(false);
  CaptureBase();
  Sample();
}

void Animator::LateUpdate() {
  if (!Bind()) return;
  CaptureBase();
  Ref<Component> self(this);
  // A negative speed holds the animation still, since the event ranges in Advance assume that time
  // never runs backwards.
  Advance(Engine::Get().deltaTime() * std::max(speed, 0.f));
  if (!self || !isActiveAndEnabled()) return;  // an event destroyed or disabled it
  TakeTransition();
  Sample();
}

// Moves the state's time forward and fires the events passed on the way. In a 0.5 s loop at 0.45,
// a step of 0.1 fires events after 0.45 up to 0.5, then those from 0 to 0.05, and ends at 0.05.
void Animator::Advance(float dt) {
  const State& s = bound_->states[state_];
  float from = stateTime_, to = stateTime_ + dt;
  // Events exactly at the starting time already fired in the previous step, except in the first
  // step after entering a state.
  bool inclusive = std::exchange(fresh_, false);
  if (s.loop) {
    while (to >= s.length - kEndSlack) {  // each pass through the loop's end
      stateTime_ = s.length;
      if (!FireEvents(from, s.length, inclusive)) return;
      // The slack can end a pass slightly early, which would make the remainder negative.
      to = std::max(to - s.length, 0.f);
      from = 0;
      inclusive = true;
    }
  } else if (to >= s.length - kEndSlack) {
    // Clamping to the exact length lets TakeTransition detect the end with a plain comparison.
    to = s.length;
  }
  // Set before the events fire: a handler that calls Play resets the time to 0, and assigning
  // afterwards would undo that.
  stateTime_ = to;
  FireEvents(from, to, inclusive);
}

// Fires events later than after and up to upTo, plus those exactly at after when inclusive.
// Returns false if a handler destroyed the animator or entered a state, in which case the
// remaining events are dropped and the caller must not go on with the old state.
bool Animator::FireEvents(float after, float upTo, bool inclusive) {
  const State& s = bound_->states[state_];
  const unsigned entries = entries_;
  Ref<Component> self(this);
  for (const AnimationEvent& e : s.events) {
    if (e.time > upTo) break;
    if (e.time < after || (e.time == after && !inclusive)) continue;
    try {
      if (!gameObject().SendMessage(e.operation, e.arg))
        Debug::LogWarning("animation event " + e.operation + " of " + bound_->file + " (" + s.name + ") on " +
                          gameObject().Path() + " has no receiver");
    } catch (const std::exception& ex) {
      Debug::LogError("animation event " + e.operation + " on " + gameObject().Path() + ": " + ex.what());
    }
    // The reference is tested first, because entries_ is a member and cannot be read once the
    // animator is gone.
    if (!self || entries_ != entries) return false;
  }
  return true;
}

// The first transition in file order whose conditions hold wins, so order is priority. A trigger
// is used up only by the transition taken and otherwise stays set for later frames.
void Animator::TakeTransition() {
  const State& s = bound_->states[state_];
  bool atEnd = !s.loop && stateTime_ >= s.length;
  for (const Transition& t : bound_->transitions) {
    // A wildcard transition back into the current state needs a trigger; with only a bool it would
    // restart the state every frame while the bool holds.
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
  // Starting from the base returns whatever the current state does not animate to its resting
  // value, so nothing lingers from the state before.
  for (Binding& b : bindings_) b.next = b.base;
  Keyframe scratch;
  for (const Track& track : s.tracks) {
    const Keyframe& k = Sampled(track, stateTime_, scratch);
    Pose& p = bindings_[track.target].next;
    switch (track.channel) {
      case kPosition: p.position = p.position + Vec3{k.v[0], k.v[1], k.v[2]}; break;
      case kScale: p.scale = {p.scale.x * k.v[0], p.scale.y * k.v[1], p.scale.z * k.v[2]}; break;
      case kRotation: p.euler = p.euler + Vec3{k.v[0], k.v[1], k.v[2]}; break;
      case kColor: p.color = {k.v[0], k.v[1], k.v[2], k.v[3]}; break;
      // Changes only the alpha, so the rgb comes from a colour track applied just before or else
      // from the base.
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
    unsigned ch = bound_->channels[i];
    const Pose& p = b.next;
    if ((ch & kPosition) && !(o->localPosition() == p.position)) o->SetLocalPosition(p.position);
    if ((ch & kScale) && !(o->localScale() == p.scale)) o->SetLocalScale(p.scale);
    if ((ch & kRotation) && !(o->localEulerAngles() == p.euler)) o->SetLocalEulerAngles(p.euler);
    if (ch & (kColor | kAlpha))
      if (Color* c = TintOf(*o)) *c = p.color;
    if (ch & kSprite)
      if (const Sprite** sp = SpriteOf(*o)) *sp = p.sprite;
    // CaptureBase compares against this next frame to tell the animator's own values from outside
    // changes.
    b.written = p;
    b.hasWritten = true;
  }
  // Switching an object can run other code that destroys this animator, so the loop checks before
  // touching its members again.
  Ref<Component> self(this);
  for (size_t i = 0; i < bindings_.size() && self; ++i) {
    GameObject* o = bindings_[i].object.get();
    if (o && (bound_->channels[i] & kActive)) o->SetActive(bindings_[i].next.active);
  }
}

}  // namespace pw
