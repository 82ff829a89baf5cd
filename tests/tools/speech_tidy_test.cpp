#include "speech_tidy.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace pw::synth {
namespace {

constexpr int kRate = 22050;

// Silence, then a steady tone standing in for a word, then silence, as espeak-ng writes it.
PcmClip spoken(double silence_before, double speech, double silence_after) {
  PcmClip clip{kRate, 1, {}};
  clip.samples.resize(static_cast<std::size_t>(silence_before * kRate), 0);
  for (int i = 0; i < static_cast<int>(speech * kRate); ++i) {
    clip.samples.push_back(static_cast<std::int16_t>(9000 * std::sin(2 * 3.14159265 * 300 * i / kRate)));
  }
  clip.samples.resize(clip.samples.size() + static_cast<std::size_t>(silence_after * kRate), 0);
  return clip;
}

double peak_dbfs(const PcmClip& clip) {
  int loudest = 0;
  for (auto s : clip.samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  return 20 * std::log10(loudest / 32768.0);
}

TEST(SpeechTidy, CutsSilenceToAShortLeadAndTailAndSetsThePeak) {
  struct Case {
    double before, after, expected_seconds;
  };
  const Case cases[] = {
      {0.4, 0.6, 0.2 + kSpeechLeadSeconds + kSpeechTailSeconds},
      {0.0, 0.6, 0.2 + kSpeechTailSeconds},  // speech from the first sample keeps no lead
      {0.4, 0.0, 0.2 + kSpeechLeadSeconds},  // nor a tail when it runs to the end
  };
  for (const Case& c : cases) {
    const PcmClip tidy = tidy_speech(spoken(c.before, 0.2, c.after));
    EXPECT_NEAR(static_cast<double>(tidy.frames()) / kRate, c.expected_seconds, 2.0 / kRate) << c.before;
    EXPECT_EQ(tidy.rate, kRate);
    EXPECT_NEAR(peak_dbfs(tidy), kSpeechPeakDbfs, 0.01);
    EXPECT_EQ(tidy.samples.front(), 0);
    EXPECT_EQ(tidy.samples.back(), 0);
  }
}

TEST(SpeechTidy, RefusesAClipWithoutSpeech) {
  EXPECT_THROW(tidy_speech(spoken(0.5, 0.0, 0.5)), std::runtime_error);
}

}  // namespace
}  // namespace pw::synth
