#pragma once

#include <cstdint>

namespace pw {

// A small pseudo-random generator object, for shuffles and other local draws. The
// algorithm (SplitMix64) and the integer draw are our own code, so one seed gives the
// same sequence on every machine and standard library. Not for security.
class Rng {
 public:
  // Seeded from the process-wide generator, so Random::Seed makes it reproducible too.
  Rng();
  explicit Rng(uint64_t seed);

  // Uniform in [0, maxExclusive); 0 when maxExclusive <= 0.
  int Next(int maxExclusive);
  // Uniform in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
  int Next(int minInclusive, int maxExclusive);
  // Uniform in [0, 1], both ends included.
  float NextFloat();

 private:
  uint64_t NextBits();
  uint32_t Below(uint32_t bound);

  uint64_t state_;
};

// The process-wide generator. Until Seed() is called it is seeded with 0, so a run is
// deterministic by default. Use it from the main thread only.
class Random {
 public:
  static void Seed(uint64_t seed);
  // Uniform integer in [minInclusive, maxExclusive); minInclusive when max <= min.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform in [minInclusive, maxInclusive]; with the bounds reversed the value still lies
  // between them.
  static float Range(float minInclusive, float maxInclusive);
  // Uniform in [0, 1].
  static float Value();
};

}  // namespace pw
