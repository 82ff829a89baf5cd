#include "clip_finish.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "loudness.hpp"

namespace pw::synth {
namespace {

constexpr int kRate = 32000;

// Silence, then a steady tone standing in for a word, then silence, as a speech synthesizer
// writes it.
Signal spoken(double silence_before, double speech, double silence_after, float level = 0.3f) {
  Signal signal{kRate, 1, {}};
  signal.samples.resize(static_cast<std::size_t>(silence_before * kRate), 0);
  for (int i = 0; i < static_cast<int>(speech * kRate); ++i) {
    signal.samples.push_back(level * static_cast<float>(std::sin(2 * 3.14159265 * 300 * i / kRate)));
  }
  signal.samples.resize(signal.samples.size() + static_cast<std::size_t>(silence_after * kRate), 0);
  return signal;
}

TEST(ClipFinish, CutsSilenceToAShortLeadAndTailAndSetsTheLoudness) {
  struct Case {
    double before, after, expected_seconds;
    float level;
  };
  const Case cases[] = {
      {0.4, 0.6, 0.5 + kLeadSeconds + kTailSeconds, 0.3f},
      {0.4, 0.6, 0.5 + kLeadSeconds + kTailSeconds, 0.01f},  // a quiet take is brought up
      {0.0, 0.6, 0.5 + kTailSeconds, 0.3f},                  // sound from the first sample keeps no lead
      {0.4, 0.0, 0.5 + kLeadSeconds, 0.3f},                  // nor a tail when it runs to the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " s before, " << c.after << " s after, level " << c.level);
    const Signal finished = finish_clip(spoken(c.before, 0.5, c.after, c.level), Ends::Trim);
    EXPECT_NEAR(static_cast<double>(finished.frames()) / kRate, c.expected_seconds, 2.0 / kRate);
    EXPECT_EQ(finished.rate, kRate);
    EXPECT_NEAR(integrated_loudness(finished), kTargetLufs, 0.05);
    EXPECT_EQ(finished.samples.front(), 0);
    EXPECT_EQ(finished.samples.back(), 0);
  }
}

// Low noise around the sound is silence too: the cut is relative to the clip's peak.
TEST(ClipFinish, NoiseFarBelowThePeakCountsAsSilence) {
  Signal noisy = spoken(0.3, 0.5, 0.3);
  for (std::size_t i = 0; i < noisy.samples.size(); i += 2) noisy.samples[i] += 0.001f;
  const Signal trimmed = trim_silence(noisy);
  EXPECT_NEAR(static_cast<double>(trimmed.frames()) / kRate, 0.5 + kLeadSeconds + kTailSeconds, 2.0 / kRate);
}

TEST(ClipFinish, KeptEndsLeaveALoopWhole) {
  const Signal loop = spoken(0.2, 0.5, 0.2);
  const Signal finished = finish_clip(loop, Ends::Keep);
  EXPECT_EQ(finished.frames(), loop.frames());
  EXPECT_NEAR(integrated_loudness(finished), kTargetLufs, 0.05);
}

TEST(ClipFinish, RefusesASilentClip) {
  EXPECT_THROW(finish_clip(spoken(0.5, 0.0, 0.5), Ends::Trim), std::runtime_error);
  EXPECT_THROW(finish_clip(spoken(0.5, 0.0, 0.5), Ends::Keep), std::runtime_error);
}

}  // namespace
}  // namespace pw::synth
