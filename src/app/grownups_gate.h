#pragma once
// A question a pre-reader cannot answer, asked before anything leaves the game: "tap seven,
// two, five" written in words, answered on a keypad of the digits 1 to 9. A wrong digit asks
// a new question; only the whole answer passes. After a few wrong answers in a row the keypad
// rests for a while, so that a child pressing at random does not get through by luck.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/process_statics.h"
#include "platform/core/reflection.h"

namespace pw {
class Text;
}  // namespace pw

namespace pw::game {

class GrownupsGate : public Component {
 public:
  static constexpr int kWrongBeforeRest = 3;  // wrong answers in a row before the keypad rests
  static constexpr double kRestSeconds = 30;  // how long it rests

  Ref<Text> Prompt;  // where the question is written
  int digits = 3;    // how many digits the answer has

  // Shows the gate with a new question; `onPassed` runs once it is answered.
  void Ask(std::function<void()> onPassed);
  // A keypad digit (bound to the keys); nothing while the keypad rests.
  void Press(int digit);
  // Hides the gate; nothing is opened.
  void Close();
  void Update() override;

 private:
  void NewQuestion();
  bool Resting() const;
  void ShowRest();
  std::vector<int> answer_;
  size_t entered_ = 0;
  std::function<void()> onPassed_;
  int restShown_ = -1;  // the seconds left last written, -1 while a question shows

  // Kept for the process: closing and opening the gate again, or leaving the menu, neither
  // forgives a wrong answer nor ends a rest.
  static inline int wrongInARow = 0;
  static inline double restUntil = -1;  // engine time
  PW_PROCESS_STATICS(wrongInARow, restUntil)
};

}  // namespace pw::game
