/*
 * Turns the text of one controller document into an AnimatorController, checking it as it goes and
 * stopping at the first error. ReadController parses the JSON and hands it to a ControllerReader,
 * which fills out_ in a fixed order: parameters, states, start, transitions. The later parts refer
 * to the earlier ones by index, so a name has to be in out_ before anything can point to it.
 * Before each part is read, At and SetField record the place in the document that an error will
 * report. Either kind of failure reaches the caller as std::invalid_argument.
 */
#include "platform/animation/animator_controller.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/field_codec.h"
#include "platform/core/math.h"
#include "platform/graphics/sprite.h"

namespace pw {

using namespace animation;

int animation::IndexOf(const std::vector<std::string>& names, std::string_view name) {
  auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

namespace {

// Reads a controller document; every error names the file and the place in it.
class ControllerReader : public LoadContext {
 public:
  explicit ControllerReader(const std::string& file) : LoadContext(file) { out_.file = file; }

  // The base class wants a way to look up scene objects, but a controller is read apart from any
  // scene, so a value that asks for one is an error in the document.
  GameObject* Resolve(const nlohmann::json&, const std::string&) override {
    Fail("controllers hold no object references");
  }

  AnimatorController Read(const nlohmann::json& doc) {
    At("");
    if (!doc.is_object()) Fail("expected an object");
    OnlyKeys(doc, {"parameters", "start", "states", "transitions"});
    if (doc.contains("parameters")) ReadParameters(doc["parameters"]);
    At("states");
    if (!doc.contains("states") || !doc["states"].is_object() || doc["states"].empty())
      Fail("expected an object of one or more states");
    // All states are added before any is read, so the references taken by the next loop stay valid
    // while ReadState fills them in. items() goes through the keys in sorted order, not file
    // order: "Walk" written before "Idle" still gives Idle index 0 and Walk index 1.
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
    // Moving out_ away leaves the reader empty, so one reader serves for one document.
    return std::move(out_);
  }

 private:
  // Clears the field as well, so that an error in the new place does not carry the name of a field
  // read earlier.
  void At(std::string place) {
    SetObjectPath(std::move(place));
    SetField("");
  }

  // Makes a misspelt key an error instead of a setting that is silently ignored. Callers check
  // first that j is an object.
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
      // Both lists grow together, so one index gives a parameter's name and its kind.
      out_.parameters.push_back(name);
      out_.isTrigger.push_back(type == "trigger");
    }
  }

  // Can be used once all states are in out_; the name becomes an index here, so a misspelt state
  // is found on loading.
  int StateIndex(const nlohmann::json& j) {
    if (!j.is_string()) detail::WrongType(j, "a state name", *this);
    for (size_t i = 0; i < out_.states.size(); ++i)
      if (out_.states[i].name == j.get<std::string>()) return static_cast<int>(i);
    Fail("no state is called \"" + j.get<std::string>() + "\"");
  }

  float Time(const nlohmann::json& j) {
    float t = 0;
    FieldCodec<float>::Read(t, j, *this);
    // Written as a negated test so that NaN, which compares false with everything, would be
    // refused too.
    if (!(t >= 0)) Fail("a time must be 0 or more");
    return t;
  }

  // Reads tracks and events first, because the latest time among them is the default length and
  // the least that "length" may give. With a last key at 2 and a last event at 1.5, the length is
  // 2 if none is written, and a written 1.5 is refused.
  void ReadState(State& state, const nlohmann::json& j) {
    const std::string where = "states." + state.name;
    At(where);
    if (!j.is_object()) Fail("expected an object");
    OnlyKeys(j, {"loop", "length", "tracks", "events"});
    if (j.contains("loop")) {
      SetField("loop");
      FieldCodec<bool>::Read(state.loop, j["loop"], *this);
    }
    float last = 0;
    if (j.contains("tracks")) {
      At(where + ".tracks");
      if (!j["tracks"].is_object()) Fail("expected an object of tracks");
      for (auto& [name, keys] : j["tracks"].items()) {
        At(where + ".tracks." + name);
        state.tracks.push_back(ReadTrack(name, keys));
        // The last key is the latest, since ReadTrack refuses an empty list and keys out of time
        // order.
        last = std::max(last, state.tracks.back().keys.back().time);
      }
    }
    if (j.contains("events")) {
      At(where + ".events");
      if (!j["events"].is_array()) Fail("expected an array of [time, \"Operation\"(, argument)]");
      for (auto& e : j["events"]) state.events.push_back(ReadEvent(e));
      // Events may be written in any order and are not sorted yet, so each one is compared.
      for (auto& e : state.events) last = std::max(last, e.time);
    }
    At(where);
    state.length = last;
    if (j.contains("length")) {
      SetField("length");
      state.length = Time(j["length"]);
      if (state.length < last) Fail("the length is shorter than the last key or event");
    }
    // Catches, among others, a loop whose keys and events all lie at time 0 and which has no
    // "length": its length would be 0.
    if (state.loop && state.length < 0.01f) Fail("a looping state needs a length of 0.01 s or more");
    // Sorting puts two tracks of the same property side by side, so comparing neighbours finds
    // each repeat. Such repeats can come from different keys: "position" and ":position" both mean
    // the object's own position. The order by channel value also puts colour (8) before alpha
    // (16).
    std::stable_sort(state.tracks.begin(), state.tracks.end(), [](const Track& a, const Track& b) {
      return a.target != b.target ? a.target < b.target : a.channel < b.channel;
    });
    for (size_t i = 1; i < state.tracks.size(); ++i)
      if (state.tracks[i].target == state.tracks[i - 1].target && state.tracks[i].channel == state.tracks[i - 1].channel)
        Fail("a property is animated twice");
    // A stable sort, so events with the same time keep the order they have in the file.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }

  Track ReadTrack(const std::string& name, const nlohmann::json& keys) {
    static const std::map<std::string, Channel, std::less<>> kChannels = {
        {"position", kPosition}, {"scale", kScale},   {"rotation", kRotation}, {"color", kColor},
        {"alpha", kAlpha},       {"sprite", kSprite}, {"active", kActive}};
    // Splits at the last colon, so a path may hold colons itself: "Arm:rotation" gives "Arm" and
    // "rotation", "a:b:scale" gives "a:b" and "scale". Without a colon the path is empty, which is
    // the animator's own object.
    size_t colon = name.rfind(':');
    std::string path = colon == std::string::npos ? "" : name.substr(0, colon);
    std::string property = colon == std::string::npos ? name : name.substr(colon + 1);
    auto channel = kChannels.find(property);
    if (channel == kChannels.end())
      Fail("unknown property \"" + property + "\" (position, scale, rotation, color, alpha, sprite, active)");
    Track track;
    track.channel = channel->second;
    // Targets are shared by all states: a path seen before keeps its index, and a new one is added
    // to targets and channels together.
    track.target = IndexOf(out_.targets, path);
    if (track.target < 0) {
      track.target = static_cast<int>(out_.targets.size());
      out_.targets.push_back(path);
      out_.channels.push_back(0);
    }
    // Collects what any state animates on this target. Position (1) in one state and alpha (16) in
    // another give 17, whichever state is read first.
    out_.channels[track.target] |= track.channel;
    if (!keys.is_array() || keys.empty()) Fail("expected an array of one or more [time, value] keys");
    for (size_t i = 0; i < keys.size(); ++i) {
      SetField("key " + std::to_string(i));
      const auto& k = keys[i];
      if (!k.is_array() || k.size() != 2) Fail("expected [time, value]");
      Keyframe key;
      key.time = Time(k[0]);
      // Only going back in time is refused; two keys may share a time and stay in file order.
      if (!track.keys.empty() && key.time < track.keys.back().time) Fail("keys must be in time order");
      ReadKeyValue(key, track.channel, k[1]);
      track.keys.push_back(key);
    }
    return track;
  }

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
        if (v.is_number()) {
          s = Vec3::One() * v.get<float>();
        } else {
          FieldCodec<Vec3>::Read(s, v, *this);
          // With two numbers z must be 1, the neutral value of a factor, whatever the codec leaves
          // there: [2, 3] gives (2, 3, 1), while a bare 2 gives (2, 2, 2).
          if (v.size() == 2) s.z = 1;
        }
        key.v[0] = s.x, key.v[1] = s.y, key.v[2] = s.z;
        break;
      }
      case kRotation: {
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
        // Kept as 1 or 0 in the number slots, so a keyframe needs no field of its own for flags.
        key.v[0] = on ? 1.f : 0.f;
        break;
      }
    }
  }

  AnimationEvent ReadEvent(const nlohmann::json& e) {
    if (!e.is_array() || e.size() < 2 || e.size() > 3 || !e[1].is_string())
      Fail("expected [time, \"Operation\"] or [time, \"Operation\", argument]");
    AnimationEvent out;
    out.time = Time(e[0]);
    out.operation = e[1].get<std::string>();
    if (e.size() == 3) {
      // Whole numbers are tested before numbers in general, because is_number holds for both: 3
      // arrives as an int, 3.0 as a float.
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
    // For "*" the index stays at its default of -1, which stands for any state.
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
      // Relies on "bool" having been read just above; before that, boolean is -1 for every
      // transition.
      if (t.boolean < 0) Fail("a value belongs to a \"bool\" condition");
      FieldCodec<bool>::Read(t.value, j["value"], *this);
    }
    if (j.contains("atEnd")) {
      SetField("atEnd");
      FieldCodec<bool>::Read(t.atEnd, j["atEnd"], *this);
      // Checked only for a named state, since "*" may cover looping and non-looping states alike.
      if (t.atEnd && t.from >= 0 && out_.states[t.from].loop) Fail("a looping state has no end");
    }
    SetField("");
    // Without a condition there would be nothing for the transition to wait for. "atEnd": false
    // does not count as one.
    if (t.trigger < 0 && t.boolean < 0 && !t.atEnd) Fail("a transition needs a trigger, a bool or atEnd");
    out_.transitions.push_back(t);
  }

  // Also checks the kind, so a bool under "trigger" is an error although the name is declared.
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

}  // namespace

AnimatorController ReadController(std::string_view text, const std::string& file) {
  try {
    nlohmann::json doc = nlohmann::json::parse(text);
    return ControllerReader(file).Read(doc);
  } catch (const nlohmann::json::exception& e) {
    // The parser's message does not know the file, so the name is put in front; a SceneFileError
    // already carries it and is passed on as it is.
    throw std::invalid_argument(file + ": not valid JSON: " + e.what());
  } catch (const SceneFileError& e) {
    throw std::invalid_argument(e.what());
  }
}

}  // namespace pw
