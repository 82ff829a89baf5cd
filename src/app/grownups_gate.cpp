/*
 * Asks for digits written as words and runs a stored callback once they are all tapped in order.
 * Ask and Press move between a question and a rest, and Update ends the rest when its time is
 * over.
 */
#include "app/grownups_gate.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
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
  if (Resting())
    ShowRest();
  else
    NewQuestion();
  gameObject().SetActive(true);
}

bool GrownupsGate::Resting() const { return Time::time() < restUntil; }

void GrownupsGate::ShowRest() {
  // Rounded up, so 29.2 seconds left reads 30 and the count never shows 0 during a rest.
  const int left = static_cast<int>(std::ceil(restUntil - Time::time()));
  if (left == restShown_) return;
  restShown_ = left;
  Prompt->text = "Grown-ups: try again in " + std::to_string(left) + " s";
}

void GrownupsGate::Update() {
  if (Resting())
    ShowRest();
  else if (restShown_ >= 0)
    NewQuestion();
}

void GrownupsGate::NewQuestion() {
  restShown_ = -1;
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
  // Without a callback no question is open, and answer_ may still be empty.
  if (!onPassed_ || Resting()) return;
  if (digit != answer_[entered_]) {
    if (++wrongInARow < kWrongBeforeRest) {
      NewQuestion();
      return;
    }
    wrongInARow = 0;
    restUntil = Time::time() + kRestSeconds;
    ShowRest();
    return;
  }
  if (++entered_ < answer_.size()) return;
  wrongInARow = 0;
  // Taken out before Close, which clears onPassed_, and run last because it may change the scene.
  auto passed = std::move(onPassed_);
  Close();
  passed();
}

void GrownupsGate::Close() {
  onPassed_ = nullptr;
  gameObject().SetActive(false);
}

}  // namespace pw::game
