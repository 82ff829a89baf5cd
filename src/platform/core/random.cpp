#include "platform/core/random.h"

#include <cmath>

namespace pw {
namespace {

Rng& Shared() {
  static Rng shared(0);
  return shared;
}

}  // namespace

Rng::Rng() : state_(Shared().NextBits()) {}

Rng::Rng(uint64_t seed) : state_(seed) {}

uint64_t Rng::NextBits() {
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

// Lemire's multiply-and-reject: unbiased, and usually one draw with no division.
uint32_t Rng::Below(uint32_t bound) {
  uint64_t product = (NextBits() >> 32) * bound;
  auto low = static_cast<uint32_t>(product);
  if (low < bound) {
    const uint32_t threshold = (0u - bound) % bound;
    while (low < threshold) {
      product = (NextBits() >> 32) * bound;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<uint32_t>(product >> 32);
}

int Rng::Next(int maxExclusive) { return Next(0, maxExclusive); }

int Rng::Next(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<uint32_t>(int64_t{maxExclusive} - minInclusive);
  return static_cast<int>(minInclusive + int64_t{Below(span)});
}

float Rng::NextFloat() {
  // 24 bits fill a float's mantissa exactly; dividing by the largest draw includes 1.
  constexpr float kLargest = 16777215.0f;
  return static_cast<float>(NextBits() >> 40) / kLargest;
}

void Random::Seed(uint64_t seed) { Shared() = Rng(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  return Shared().Next(minInclusive, maxExclusive);
}

float Random::Range(float minInclusive, float maxInclusive) {
  // std::lerp is exact at both ends and monotonic, so the result stays within the bounds.
  return std::lerp(minInclusive, maxInclusive, Shared().NextFloat());
}

float Random::Value() { return Shared().NextFloat(); }

}  // namespace pw
