#pragma once
// A question a pre-reader cannot answer, asked before anything leaves the game: "tap seven,
// two, five" written in words, answered on a keypad of the digits 1 to 9. A wrong digit asks
// a new question; only the whole answer passes.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace pw {
class Text;
}  // namespace pw

namespace pw::game {

class GrownupsGate : public Component {
 public:
  Ref<Text> Prompt;  // where the question is written
  int digits = 3;    // how many digits the answer has

  // Shows the gate with a new question; `onPassed` runs once it is answered.
  void Ask(std::function<void()> onPassed);
  // A keypad digit (bound to the keys).
  void Press(int digit);
  // Hides the gate; nothing is opened.
  void Close();

 private:
  void NewQuestion();
  std::vector<int> answer_;
  size_t entered_ = 0;
  std::function<void()> onPassed_;
};

}  // namespace pw::game
