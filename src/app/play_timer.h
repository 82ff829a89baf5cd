#pragma once
// Counts the time the game is played, and in which topics, into today's record of play
// (PlayRecord). It lives for the process once the menu has made it; time on the grown-ups'
// page is not play. What is counted is written every minute of play and when the timer ends;
// what cannot be written is kept and offered again with the next write.
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace pw::game {

class PlayTimer : public Component {
 public:
  static constexpr double kWriteEvery = 60;    // seconds of play between writes
  static constexpr double kLongestFrame = 0.25;  // a longer gap (a pause, a stall) counts this much

  static inline PlayTimer* instance = nullptr;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  // Writes the whole seconds counted so far to today's record.
  void Write();

 private:
  double counted_ = 0;  // not yet written
  unsigned topics_ = 0;
};

}  // namespace pw::game
