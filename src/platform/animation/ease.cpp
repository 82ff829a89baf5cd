// Easing curves in the classic Penner forms, over t in [0, 1].
#include <cmath>

#include "platform/animation/tween.h"

namespace pw {
namespace {

constexpr float kPi = 3.14159265358979f;

float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Amplitude 1 and period 0.45 of the whole duration (0.3 * 1.5), so the phase shift is a
// quarter period.
float InOutElastic(float t) {
  constexpr float period = 0.45f, shift = period / 4;
  float u = 2 * t - 1;
  float wave = std::sin((u - shift) * 2 * kPi / period);
  if (u < 0) return -0.5f * std::pow(2.f, 10 * u) * wave;
  return 0.5f * std::pow(2.f, -10 * u) * wave + 1;
}

}  // namespace

// The ends are exact for every curve, so a finished tween lands on its target.
float Evaluate(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::EaseInOutElastic: return InOutElastic(t);
    case Ease::EaseInOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::EaseOutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::EaseInOutSine: return (1 - std::cos(kPi * t)) / 2;
  }
  return t;
}

}  // namespace pw
