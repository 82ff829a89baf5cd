// Seeded noise and the resonant filter that shapes it into swishes and claps.
#pragma once

#include <cstdint>
#include <vector>

#include "envelope.hpp"

namespace pw::synth {

// White noise in -1..1 from a fixed seed, so every build makes the same sounds.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 1 : seed) {}
  float next();
  // A uniform value in 0..1, for seeded choices of timing and pitch.
  double uniform();

 private:
  std::uint32_t state_;
};

// Band-pass of a topology-preserving state-variable filter: stays stable while its
// centre moves.
class BandPassFilter {
 public:
  double process(double input, double centre_hz, double q);

 private:
  double ic1_ = 0;
  double ic2_ = 0;
};

// Band-passed noise whose centre moves exponentially from `from_hz` to `to_hz`.
std::vector<float> noise_sweep(double seconds, double from_hz, double to_hz, double q, const Envelope& envelope,
                               std::uint32_t seed);

}  // namespace pw::synth
