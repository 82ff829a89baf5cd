/*
 * Produces repeatable noise and moves a resonant band through it. A sweep draws one noise sample
 * per frame, filters it at that frame's centre and scales it by the envelope; the filter's state
 * carries over between frames.
 */
#include "noise.hpp"

#include <cmath>
#include <numbers>

#include "signal.hpp"

namespace pw::synth {

float Noise::next() { return static_cast<float>(uniform() * 2.0 - 1.0); }

double Noise::uniform() {
  // xorshift32
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The state is never zero, so the result lies strictly between 0 and 1 and can be scaled to an
  // array index.
  return static_cast<double>(state_) / 4294967296.0;
}

double BandPassFilter::process(double input, double centre_hz, double q) {
  // The centre must stay below half the sample rate, where the tangent blows up.
  const double g = std::tan(std::numbers::pi * centre_hz / kSampleRate);
  const double k = 1.0 / q;
  const double a1 = 1.0 / (1.0 + g * (g + k));
  const double a2 = g * a1;
  const double a3 = g * a2;
  const double v3 = input - ic2_;
  const double v1 = a1 * ic1_ + a2 * v3;
  const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  return v1;
}

std::vector<float> noise_sweep(double seconds, double from_hz, double to_hz, double q, const Envelope& envelope,
                               std::uint32_t seed) {
  const auto frames = static_cast<std::size_t>(seconds * kSampleRate);
  std::vector<float> out(frames);
  Noise noise(seed);
  BandPassFilter filter;
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Equal times give equal frequency ratios: 700 to 5000 Hz passes about 1871 Hz halfway.
    const double hz = from_hz * std::pow(to_hz / from_hz, t / seconds);
    out[i] = static_cast<float>(envelope(t) * filter.process(noise.next(), hz, q));
  }
  return out;
}

}  // namespace pw::synth
