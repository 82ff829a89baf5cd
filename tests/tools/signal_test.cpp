/*
 * Pins down the sample arithmetic of mixing, panning, PCM conversion and level setting on signals
 * small enough to work out by hand.
 */
#include "signal.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pw::synth {
namespace {

TEST(Signal, WrappedSoundsContinueAtTheStartAndOthersAreCut) {
  const std::vector<float> sound{1, 2, 3, 4};
  Signal looped{10, 1, std::vector<float>(5)};
  mix_in(looped, sound, {.at_seconds = 0.3, .wrap = true});
  // At 10 frames a second, 0.3 s is frame 3: 1 and 2 fill frames 3 and 4, then 3 and 4 wrap to
  // frames 0 and 1.
  EXPECT_EQ(looped.samples, (std::vector<float>{3, 4, 0, 1, 2}));

  Signal cut{10, 1, std::vector<float>(5)};
  mix_in(cut, sound, {.at_seconds = 0.3});
  EXPECT_EQ(cut.samples, (std::vector<float>{0, 0, 0, 1, 2}));
}

TEST(Signal, PanKeepsThePowerConstant) {
  for (float pan : {-1.0f, -0.35f, 0.0f, 0.6f, 1.0f}) {
    Signal stereo{10, 2, std::vector<float>(2)};
    mix_in(stereo, std::vector<float>{1}, {.gain = 0.5f, .pan = pan});
    const float left = stereo.samples[0];
    const float right = stereo.samples[1];
    // A gain of 0.5 gives a power of 0.25, however pan divides it between the channels.
    EXPECT_NEAR(left * left + right * right, 0.25f, 1e-6) << pan;
    EXPECT_EQ(left < right, pan > 0) << pan;
  }
}

TEST(Signal, ConvertsToPcmWithoutWrappingAround) {
  const PcmClip clip = to_pcm16(Signal{44100, 1, {0.0f, 0.5f, -1.0f, 1.0f, 1.7f, -3.0f}});
  // Full scale is 32767 both ways, so 0.5 gives 16383.5, rounded to 16384, and values beyond 1
  // stop at the limit.
  EXPECT_EQ(clip.samples, (std::vector<std::int16_t>{0, 16384, -32767, 32767, 32767, -32767}));
}

TEST(Signal, RefusesToSetTheLevelOfSilence) {
  Signal quiet{44100, 1, std::vector<float>(10)};
  EXPECT_THROW(scale_to_peak(quiet, -3.0), std::runtime_error);
}

}  // namespace
}  // namespace pw::synth
