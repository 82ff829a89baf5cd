#pragma once
// What the opening sequences (OpenSequence to OpenSequence5) have in common: the pieces of
// scenery they move and the distances of those moves, the swish, the mascot's walk-in and
// turn, and the running of their steps. Each sequence is its own script with its own order of
// steps; scene data sets these fields under the same names on each.
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"

namespace pw::game {

class OpeningSequenceBase : public Component {
 public:
  std::vector<Ref<GameObject>> Objects;  // the pieces in the order they move, the mascot among them
  std::vector<float> time;               // per piece: the distance of its move, or its target coordinate
  const AudioClip* SwishSound = nullptr;
  Ref<AudioSource> Source;               // plays the swish
  Ref<GameObject> MonkeyParent;          // optional: when set, this holder walks in instead of the mascot

  // One step of a sequence: what it does, then how long it waits, then what it waits for.
  struct Step {
    std::function<void()> act;  // none: only the wait
    float wait = 0;
    std::function<bool()> until = {};  // none: nothing more
  };
  using Steps = std::vector<Step>;

 protected:
  // The routine that runs the steps in order (each sequence's StartSequence returns it).
  Routine Play(Steps steps);
  static void Append(Steps& steps, Steps more);
  // The mascot (piece k) walks in, turns to face the child and settles into "Idel".
  Steps MascotWalksIn(int k, float monkeyX) const;
  // The first steps of OpenSequence and OpenSequence2: a quarter second, piece 0 up, pieces 1
  // and 2 in from the sides, pieces 3 and 4 in (with piece 6 up, when asked).
  Steps SceneryComesIn(bool withPiece6) const;

  GameObject& Piece(int k) const { return *Objects[k]; }
  void Swish() const;  // only with the sound switched on
  // Linear moves of piece k by time[k] (Up, Down, Right, Left) or to time[k] (ToX, ToY).
  void Up(int k, float seconds) const;
  void Down(int k, float seconds) const;
  void Right(int k, float seconds) const;
  void Left(int k, float seconds) const;
  void ToX(int k, float seconds) const;
  void ToY(int k, float seconds) const;
  // The mascot (or its holder) where the walk-in ends, turned to the child, at once.
  void PlaceWalkedIn(int k, float monkeyX) const;
  void Fire(int k, const std::string& trigger) const;  // on the mascot's animator, when it has one
};

namespace detail {
// Scene data must give a sequence at least `count` pieces and as many distances: the steps
// address them by index.
template <class T>
void RequirePieces(size_t count) {
  ::pw::detail::RequirementsOf<T>().push_back(RequirementInfo{[count](const Component& c, std::vector<std::string>& faults) {
    const auto& s = static_cast<const T&>(c);
    for (auto [name, size] : {std::pair{"Objects", s.Objects.size()}, std::pair{"time", s.time.size()}})
      if (size < count)
        faults.push_back(std::string(name) + " has " + std::to_string(size) + " entries, needs " +
                         std::to_string(count));
  }});
}
}  // namespace detail

#define PW_OPENING_PIECES(T, count) \
  static const ::pw::detail::RequirementRegistrar pw_pieces_##T([] { ::pw::game::detail::RequirePieces<T>(count); });

}  // namespace pw::game
