#include "loudness.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace pw::synth {
namespace {

Signal sine(int rate, int channels, double hz, double peak, double seconds) {
  Signal signal{rate, channels, {}};
  for (int i = 0; i < static_cast<int>(seconds * rate); ++i) {
    const auto s = static_cast<float>(peak * std::sin(2 * std::numbers::pi * hz * i / rate));
    for (int c = 0; c < channels; ++c) signal.samples.push_back(s);
  }
  return signal;
}

// The standard's reference points: a 997 Hz sine peaking at full scale in one channel
// measures -3.01 LUFS, and each channel adds its power.
TEST(Loudness, MeasuresTheReferenceTonesAtEveryRate) {
  struct Case {
    int channels;
    double hz, peak_dbfs, seconds, lufs, tolerance;
  };
  const Case cases[] = {
      {1, 997, 0, 2, -3.01, 0.05},   {1, 997, -20, 2, -23.01, 0.05}, {2, 997, -20, 2, -20.0, 0.05},
      {1, 997, -20, 0.2, -23.01, 0.1},  // shorter than one block: measured as one
  };
  for (int rate : {22050, 32000, 44100, 48000}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << rate << " Hz rate, " << c.channels << " channels, " << c.hz << " Hz at "
                                      << c.peak_dbfs << " dBFS for " << c.seconds << " s");
      const Signal tone = sine(rate, c.channels, c.hz, std::pow(10.0, c.peak_dbfs / 20.0), c.seconds);
      EXPECT_NEAR(integrated_loudness(tone), c.lufs, c.tolerance);
    }
  }
}

// The K-weighting hears treble as louder and deep bass as quieter than the middle.
TEST(Loudness, WeightsTrebleUpAndDeepBassDown) {
  const double middle = integrated_loudness(sine(48000, 1, 997, 0.1, 2));
  EXPECT_GT(integrated_loudness(sine(48000, 1, 4000, 0.1, 2)), middle + 2);
  EXPECT_LT(integrated_loudness(sine(48000, 1, 25, 0.1, 2)), middle - 3);
}

// Silence after a sound does not make it measure quieter: the gates leave out the silent
// blocks (an average over the whole would drop by 4.8 dB; the blocks across the edge still
// count, about 0.3 dB).
TEST(Loudness, PausesDoNotCount) {
  Signal tone = sine(44100, 1, 997, 0.1, 2);
  const double alone = integrated_loudness(tone);
  tone.samples.resize(tone.samples.size() * 3, 0.0f);
  EXPECT_NEAR(integrated_loudness(tone), alone, 0.5);
  EXPECT_EQ(integrated_loudness(sine(44100, 1, 997, 0, 1)), -INFINITY);
}

TEST(Loudness, MatchingSetsTheLevelOrRefusesToClip) {
  Signal quiet = sine(32000, 1, 440, 0.01, 1);
  match_loudness(quiet, -20);
  EXPECT_NEAR(integrated_loudness(quiet), -20, 0.01);

  Signal loud_enough = sine(32000, 1, 440, 0.01, 1);
  EXPECT_THROW(match_loudness(loud_enough, -2), std::runtime_error);  // would peak above full scale
  Signal silent = sine(32000, 1, 440, 0, 1);
  EXPECT_THROW(match_loudness(silent, -20), std::runtime_error);
}

}  // namespace
}  // namespace pw::synth
