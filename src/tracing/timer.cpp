#include "tracing/timer.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui.h"
#include "tracing/progress.h"

namespace pw::game {

PW_SCRIPT(Timer, uiText, timeInSeconds, progress, isRunning, timeCounter, sleepTime, Stop, Reset, Wait, ApplyTime)

void Timer::Awake() {
  if (!uiText) uiText = gameObject().GetComponent<Text>();
  Start();
}

void Timer::Start() {
  if (isRunning) return;
  timeInSeconds = 0;
  isRunning = true;
  timeCounter = 0;
  sleepTime = 0.01f;
  startedAt_ = Engine::Get().time();
  if (progress) progress->starsNumber = ShapesManager::Shape::THREE;  // a new run earns all three again
  InvokeRepeating("Wait", 0, sleepTime);
}

void Timer::Stop() {
  if (!isRunning) return;
  isRunning = false;
  CancelInvoke("Wait");
}

void Timer::Reset() {
  Stop();
  Start();
}

void Timer::Wait() {
  // The ticks due so far: a frame is longer than a tick, and a repeating call comes once a frame.
  double elapsed = Engine::Get().time() - startedAt_;
  timeCounter = static_cast<float>(std::floor(elapsed / sleepTime + 1e-6) * sleepTime);
  timeInSeconds = static_cast<int>(timeCounter);
  ApplyTime();
  if (progress) progress->SetProgress(timeCounter);
}

void Timer::ApplyTime() {
  if (uiText) uiText->text = std::to_string(timeInSeconds);
}

std::string Timer::GetNumberWithZeroFormat(int number) {
  return number <= 9 ? '0' + std::to_string(number) : std::to_string(number);  // a char: g++ 12 warns falsely on "0" + string
}

}  // namespace pw::game
