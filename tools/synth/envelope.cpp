/*
 * Builds gain curves as closures that hold their parameters by value, so they outlive the call.
 */
#include "envelope.hpp"

#include <algorithm>
#include <cmath>

namespace pw::synth {

Envelope adsr(double attack, double decay, double sustain, double hold, double release) {
  const auto held_level = [=](double t) {
    if (t < attack) return t / attack;
    if (t < attack + decay) return 1.0 - (1.0 - sustain) * (t - attack) / decay;
    return sustain;
  };
  // The release starts from the level reached at hold, even in mid-decay: adsr(0.1, 0.1, 0.5,
  // 0.15, 0.2) releases from 0.75 and is at 0.375 at 0.25 s.
  const double level_at_release = held_level(hold);
  return [=](double t) {
    if (t < 0) return 0.0;
    if (t <= hold) return held_level(t);
    return std::max(0.0, level_at_release * (1.0 - (t - hold) / release));
  };
}

Envelope strike(double attack, double tau) {
  return [=](double t) {
    if (t < 0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
  };
}

}  // namespace pw::synth
