#pragma once
// A data-driven animation controller per object: states with keyframed clips (position
// offset, scale, rotation, colour and alpha, active flag, sprite), transitions on triggers and
// bools, and animation events that call operations by name. Controllers are files in
// content/animations/NAME.json, named in scene files by NAME:
//
//   {"parameters": {"Walk": "trigger", "Off": "bool"},
//    "start": "Idle",
//    "states": {
//      "Idle": {"loop": true, "length": 2,
//               "tracks": {"position": [[0, [0, 0]], [1, [0, 20]], [2, [0, 0]]],
//                          "Arm:rotation": [[0, 0], [1, 15], [2, 0]],
//                          "Face:sprite": [[0, "emoji:1F435"], [1.5, "emoji:1F648"]]},
//               "events": [[1, "OnStep"], [1.5, "Call", 3]]},
//      ...},
//    "transitions": [{"from": "Idle", "to": "Walk", "trigger": "Walk"},
//                    {"from": "*", "to": "Off", "bool": "Off", "value": true},
//                    {"from": "Walk", "to": "Idle", "atEnd": true}]}
//
// Tracks: "position" [x, y(, z)] offsets added to the base local position; "scale" a number or
// [x, y(, z)] multiplying the base scale; "rotation" degrees about z or [x, y, z], added to the
// base Euler angles; "color" (as scene files write colours) and "alpha" set the Image, Text or
// SpriteRenderer colour; "sprite" sets the Image or SpriteRenderer sprite; "active" sets the
// active flag. "Child/Path:property" animates a descendant. Numbers interpolate linearly
// between keys, sprites and flags step. Properties that some state animates and the current
// one does not are held at their base value.
//
// A state lasts "length" seconds (by default up to its last key or event) and loops or holds
// its last pose. Events call an operation on the object's components (SendMessage) each time
// the state's time passes them, with an optional number, string or boolean argument.
//
// The animator advances in LateUpdate, after scripts, routines and tweens have moved things
// this frame. Parameters are triggers and bools, under one set of names. Transitions are
// checked in file order after each frame's advance; the first that holds is taken (one per frame). Its
// conditions must all hold: a trigger (consumed when taken), a bool equal to "value" (default
// true), "atEnd" (a non-looping state has reached its length). "from": "*" is any state; such
// a transition does not re-enter the state it leads to unless a trigger takes it. A trigger no
// transition takes stays set until taken or reset.
//
// The base pose is read when the animator is enabled, and again before each frame's advance:
// a value someone else (a tween, a script) has changed since the animator wrote it becomes
// the new base, so an object moved while or before its animator runs animates around its new
// place. A value the animator wrote itself is never taken for a base, so offsets do not pile
// up. A disabled animator holds its pose and its state; enabling it again goes on in the same
// state.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/reflection.h"

namespace pw {

struct AnimatorController;  // parsed controller file (animator_controller.h)
struct Sprite;

struct AnimatorControllerAsset {
  std::shared_ptr<const AnimatorController> controller;
  std::string name;
  // Reads content/animations/NAME.json once for the engine. Throws std::invalid_argument naming
  // the file, the place in it and the reason.
  static const AnimatorControllerAsset* LoadAsset(std::string_view name);
};

class Animator : public Component {
 public:
  const AnimatorControllerAsset* controller = nullptr;
  float speed = 1;  // 0 or more

  // As in common animators, SetTrigger on a bool sets it true and SetBool on a trigger sets or
  // clears it. Names the controller does not declare are logged as warnings and ignored.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void Play(const std::string& state);  // jumps to the start of a state
  const std::string& currentState() const;
  float stateTime() const { return stateTime_; }

  void OnEnable() override;
  void LateUpdate() override;

 private:
  // The properties an animator writes on one object (itself or a descendant).
  struct Pose {
    Vec3 position{}, scale{1, 1, 1}, euler{};
    Color color{};
    const Sprite* sprite = nullptr;
    bool active = true;
  };
  struct Binding {
    Ref<GameObject> object;
    Pose base, next, written;
    bool hasWritten = false;
  };

  bool Bind();  // follows a changed controller; false without one
  void ResolveTargets(bool warnMissing);
  bool CaptureBase();  // whether it took a base from what someone else left
  int ParameterIndex(const std::string& name, const char* call) const;
  void SetParameter(const std::string& name, bool value, const char* call);
  void EnterState(int index);
  void Advance(float dt);
  // False when an event changed the state or destroyed the animator: the pass ends there.
  bool FireEvents(float after, float upTo, bool inclusive);
  void TakeTransition();
  void Sample();

  std::shared_ptr<const AnimatorController> bound_;
  std::vector<Binding> bindings_;
  std::vector<char> parameters_;  // set triggers and true bools
  int state_ = -1;
  float stateTime_ = 0;
  bool fresh_ = false;        // the state was just entered: events at its time 0 are due
  unsigned entries_ = 0;      // counts state entries, so an event that changes state is noticed
};

}  // namespace pw
