#include "platform/backend/sdl/frame_pacer.h"

#include <algorithm>

#include <SDL2/SDL.h>

namespace pw {

double SystemClock::Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SystemClock::SleepUntil(double seconds) {
  double left = seconds - Now();
  if (left > 0) SDL_Delay(static_cast<Uint32>(left * 1000));  // whole milliseconds, rounded down
}

FramePacer::FramePacer(FrameClock& clock, double refreshHz)
    : clock_(clock), period_(1 / (refreshHz > 0 ? refreshHz : kFallbackHz)) {}

double FramePacer::NextFrame() {
  double now = clock_.Now();
  if (!started_) {
    started_ = true;
    due_ = now;
    last_ = now - period_;
  }
  if (now < due_) {
    clock_.SleepUntil(due_);
    now = std::max(clock_.Now(), now);
  }
  // Refreshes follow each other from the first; after a stall they start again from now
  // rather than racing to catch up.
  due_ = now - due_ > period_ ? now + period_ : due_ + period_;
  double seconds = now - last_;
  last_ = now;
  return std::clamp(seconds, 0.0, kLongestFrame);
}

}  // namespace pw
