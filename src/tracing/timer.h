#pragma once
// Counts the seconds since it started, shows them, and rates them against the current shape's
// star period (Progress).
#include <string>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace pw {
class Text;
}

namespace pw::game {

class Progress;

class Timer : public Component {
 public:
  Ref<Text> uiText;  // optional: the text on the same object when not set
  int timeInSeconds = 0;
  Ref<Progress> progress;  // optional: no time stars without it
  bool isRunning = false;
  float timeCounter = 0;
  float sleepTime = 0.01f;

  void Awake() override;
  void Start() override;  // from 0, ticking every sleepTime; nothing while running
  void Stop();
  void Reset();
  void Wait();  // one tick
  void ApplyTime();
  // "07" for 7; numbers above 9 as they are.
  static std::string GetNumberWithZeroFormat(int number);

 private:
  double startedAt_ = 0;
};

}  // namespace pw::game
