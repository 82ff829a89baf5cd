/*
 * Checks that seeded draws are repeatable, stay within their bounds and are well spread. The
 * integer tests each build their own Rng and pull batches from it through Draws, so they don't
 * affect one another. The Random facade works on process-wide state instead, so its tests call
 * Seed before they draw, and they replay a sequence by seeding again and drawing in the same
 * order.
 */
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace pw {
namespace {

// Advances the caller's generator, so a second call on the same Rng continues the sequence instead
// of repeating it.
std::vector<int> Draws(Rng& rng, int minInclusive, int maxExclusive, int count) {
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(rng.Next(minInclusive, maxExclusive));
  return values;
}

// Recorded runs replay only if a seed gives the same numbers on every machine. These were
// computed with an independent SplitMix64 and multiply-and-reject implementation.
TEST(RngTest, SeedGivesTheReferenceSequence) {
  Rng small(42);
  EXPECT_EQ(Draws(small, 0, 100, 10), (std::vector<int>{74, 15, 27, 34, 3, 86, 21, 80, 33, 61}));
  Rng full(42);
  // This range is 2^32 - 1 values wide, more than an int can hold, so it covers the width
  // calculation as well as the sequence.
  EXPECT_EQ(Draws(full, INT_MIN, INT_MAX, 4),
            (std::vector<int>{1037513253, -1460673742, -950900906, -669195778}));
}

TEST(RngTest, SameSeedSameSequenceAndOtherSeedOtherSequence) {
  Rng a(7), b(7), c(8);
  const std::vector<int> first = Draws(a, 0, 1000, 50);
  EXPECT_EQ(first, Draws(b, 0, 1000, 50));
  EXPECT_NE(first, Draws(c, 0, 1000, 50));
}

TEST(RngTest, IntegerDrawsStayInRangeAndReachBothEnds) {
  struct Case { int min, max; };
  // {0, 1} holds a single value, so its minimum is also its last. The INT_MAX and INT_MIN cases
  // hold three values each at the ends of the int range.
  for (const Case c : {Case{0, 1}, Case{0, 2}, Case{-5, 5}, Case{INT_MAX - 3, INT_MAX},
                       Case{INT_MIN, INT_MIN + 3}}) {
    Rng rng(1);
    bool sawMin = false, sawLast = false;
    for (int value : Draws(rng, c.min, c.max, 2000)) {
      ASSERT_GE(value, c.min);
      ASSERT_LT(value, c.max);
      sawMin |= value == c.min;
      sawLast |= value == c.max - 1;
    }
    EXPECT_TRUE(sawMin && sawLast) << "[" << c.min << ", " << c.max << ")";
  }
}

TEST(RngTest, EmptyOrReversedRangeGivesTheMinimum) {
  Rng rng(3);
  EXPECT_EQ(rng.Next(5, 5), 5);
  // A reversed range gives its first argument, not the smaller one: 7, not 3. The one-argument
  // form starts at 0, so -4 gives 0.
  EXPECT_EQ(rng.Next(7, 3), 7);
  EXPECT_EQ(rng.Next(0), 0);
  EXPECT_EQ(rng.Next(-4), 0);
}

TEST(RngTest, SmallRangeIsEvenlySpread) {
  Rng rng(11);
  constexpr int kSides = 6, kRolls = 60000;
  std::vector<int> counts(kSides);
  for (int i = 0; i < kRolls; ++i) ++counts[rng.Next(kSides)];
  // 10000 rolls are expected per side and 500 either way are allowed, more than five standard
  // deviations (about 91).
  for (int count : counts) EXPECT_NEAR(count, kRolls / kSides, kRolls / kSides / 20);
}

TEST(RandomTest, SeedMakesTheFacadeReproducible) {
  Random::Seed(99);
  const int i = Random::Range(0, 1'000'000);
  const float f = Random::Value();
  const float g = Random::Range(-3.f, 3.f);
  Random::Seed(99);
  EXPECT_EQ(Random::Range(0, 1'000'000), i);
  EXPECT_EQ(Random::Value(), f);
  EXPECT_EQ(Random::Range(-3.f, 3.f), g);
}

TEST(RandomTest, FloatDrawsStayWithinInclusiveBounds) {
  Random::Seed(5);
  struct Case { float min, max; };
  for (const Case c : {Case{0.f, 1.f}, Case{0.1f, 0.3f}, Case{-2.f, 2.f}, Case{3.f, 3.f},
                       Case{4.f, -4.f}}) {
    // Unlike the integer form, the float form accepts reversed bounds as a range: {4, -4} may give
    // anything from -4 to 4. {3, 3} must give exactly 3.
    const float low = std::min(c.min, c.max), high = std::max(c.min, c.max);
    for (int i = 0; i < 2000; ++i) {
      const float value = Random::Range(c.min, c.max);
      ASSERT_GE(value, low);
      ASSERT_LE(value, high);
    }
  }
  float lowest = 1.f, highest = 0.f;
  for (int i = 0; i < 20000; ++i) {
    const float value = Random::Value();
    ASSERT_GE(value, 0.f);
    ASSERT_LE(value, 1.f);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);
}

TEST(RandomTest, DefaultSeededRngsFollowTheProcessSeed) {
  Random::Seed(123);
  // A default-built Rng takes its seed on construction, and each one built moves the process on,
  // so second differs from first. Only the first one built after reseeding repeats first.
  Rng first, second;
  Random::Seed(123);
  Rng firstAgain;
  const std::vector<int> sequence = Draws(first, 0, 1000, 20);
  EXPECT_EQ(sequence, Draws(firstAgain, 0, 1000, 20));
  EXPECT_NE(sequence, Draws(second, 0, 1000, 20));
}

}  // namespace
}  // namespace pw
