#pragma once
// The drag playground: shapes to drag into their holes on a board, a flower wheel that moves
// the sun. Speaks the prompt at the start, praises when every hole is filled, then lets the
// shapes fall out for another round. The back key goes to the menu.
#include <string>
#include <vector>

#include "app/sound_effects.h"
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace pw::game {

class ShapeHole;

class Playground : public Component {
 public:
  Ref<SoundEffects> sounds;
  std::vector<Ref<ShapeHole>> holes;
  Ref<GameObject> praiseStar;  // shown when every hole is filled
  std::string promptClip;  // spoken at the start of each round
  std::string praiseClip;  // spoken when every hole is filled
  std::string solvedClip;  // sounded then
  float promptDelay = 0.5f;  // seconds after the start
  float nextRoundDelay = 4;  // seconds from the praise to the next round

  void Start() override;
  // A hole took its shape.
  void Placed();
  void Play(const std::string& clip);
  void BackToMenu();

 private:
  void NextRound();
  bool solved_ = false;
};

// Plays a clip on the scene's playground, when there is one.
void PlayOnPlayground(const std::string& clip);

}  // namespace pw::game
