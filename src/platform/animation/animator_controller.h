#pragma once
// An animator controller file (content/animations/NAME.json) as the Animator runs it: states
// with their keyframed tracks and events, and the transitions between them. The file format
// is described in animator.h.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/value.h"

namespace pw {

struct Sprite;

// The parts of a controller, kept apart from the rest of the engine's names.
namespace animation {

enum Channel : unsigned {
  kPosition = 1,
  kScale = 2,
  kRotation = 4,
  kColor = 8,
  kAlpha = 16,  // applied after kColor
  kSprite = 32,
  kActive = 64,
};

struct Keyframe {
  float time = 0;
  float v[4] = {0, 0, 0, 0};
  const Sprite* sprite = nullptr;
};

struct Track {
  int target = 0;  // index into AnimatorController::targets
  Channel channel = kPosition;
  std::vector<Keyframe> keys;  // by time
};

struct AnimationEvent {
  float time = 0;
  std::string operation;
  Value arg;
};

struct State {
  std::string name;
  bool loop = false;
  float length = 0;
  std::vector<Track> tracks;          // by target, then channel
  std::vector<AnimationEvent> events;  // by time
};

struct Transition {
  int from = -1;  // -1: any state
  int to = 0;
  int trigger = -1, boolean = -1;  // parameter indexes
  bool value = true;
  bool atEnd = false;
};

// The index of a name in a list, or -1.
int IndexOf(const std::vector<std::string>& names, std::string_view name);

}  // namespace animation

struct AnimatorController {
  std::string file;
  std::vector<std::string> parameters;
  std::vector<bool> isTrigger;  // per parameter; otherwise a bool
  std::vector<std::string> targets;   // "" is the animator's own object
  std::vector<unsigned> channels;     // per target: every channel some state animates
  int start = 0;
  std::vector<animation::State> states;
  std::vector<animation::Transition> transitions;
};

// Reads and checks the text of one controller file. Throws std::invalid_argument naming the
// file, the place in it and the reason.
AnimatorController ReadController(std::string_view text, const std::string& file);

}  // namespace pw
