#include "app/grownups_gate.h"

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/ui/ui.h"

namespace pw::game {

PW_SCRIPT(GrownupsGate, Prompt, digits, Press, Close)
PW_REQUIRED(GrownupsGate, Prompt)
PW_RANGE(GrownupsGate, digits, 1, 9)

namespace {
const char* const kDigitWords[10] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
}

void GrownupsGate::Ask(std::function<void()> onPassed) {
  onPassed_ = std::move(onPassed);
  NewQuestion();
  gameObject().SetActive(true);
}

void GrownupsGate::NewQuestion() {
  answer_.clear();
  entered_ = 0;
  std::string words;
  for (int i = 0; i < digits; ++i) {
    answer_.push_back(Random::Range(1, 10));
    words += (i ? ", " : "") + std::string(kDigitWords[answer_.back()]);
  }
  Prompt->text = "Grown-ups: tap " + words;
}

void GrownupsGate::Press(int digit) {
  if (!onPassed_) return;
  if (digit != answer_[entered_]) {
    NewQuestion();
    return;
  }
  if (++entered_ < answer_.size()) return;
  auto passed = std::move(onPassed_);
  Close();
  passed();
}

void GrownupsGate::Close() {
  onPassed_ = nullptr;
  gameObject().SetActive(false);
}

}  // namespace pw::game
