// The synthesized effects and music: levels, lengths, clean edges, pitch direction and the
// loop's seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <span>
#include <string>

#include "menu_music.hpp"
#include "sound_effects.hpp"

namespace pw::synth {
namespace {

Signal render(std::string_view name) {
  for (const SoundEffect& effect : sound_effects()) {
    if (effect.name == name) return effect.render();
  }
  ADD_FAILURE() << "no effect " << name;
  return {};
}

// Pitch estimate of a mono stretch from how often it crosses zero while it sounds; gaps
// of silence between notes do not count as time.
double crossing_hz(std::span<const float> part) {
  int crossings = 0;
  int sounding = 0;
  for (std::size_t i = 1; i < part.size(); ++i) {
    crossings += (part[i - 1] < 0) != (part[i] < 0);
    sounding += std::abs(part[i]) > 1e-4f;
  }
  return crossings * kSampleRate / 2.0 / sounding;
}

TEST(SoundEffects, TheGameFindsEveryEffectItPlays) {
  std::set<std::string> names;
  for (const SoundEffect& effect : sound_effects()) names.emplace(effect.name);
  for (const char* needed : {"correct", "wrong", "swish", "clap", "bubble", "drop", "click", "star", "hover"}) {
    EXPECT_TRUE(names.contains(needed)) << needed;
  }
}

class EachEffect : public ::testing::TestWithParam<SoundEffect> {};

TEST_P(EachEffect, IsShortMonoAtThePeakLevelWithSilentEdgesAndRendersTheSameEachTime) {
  const Signal sound = GetParam().render();
  EXPECT_EQ(sound.rate, 44100);
  EXPECT_EQ(sound.channels, 1);
  const double seconds = static_cast<double>(sound.frames()) / sound.rate;
  EXPECT_GT(seconds, 0.02);
  EXPECT_LT(seconds, 1.5);
  EXPECT_NEAR(peak_dbfs(sound), kEffectPeakDbfs, 0.01);
  EXPECT_FLOAT_EQ(sound.samples.front(), 0.0f);
  EXPECT_FLOAT_EQ(sound.samples.back(), 0.0f);
  EXPECT_EQ(GetParam().render().samples, sound.samples);
}

INSTANTIATE_TEST_SUITE_P(SoundEffects, EachEffect, ::testing::ValuesIn(sound_effects().begin(), sound_effects().end()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundEffects, PitchMovesTheWayEachEffectMeans) {
  struct Case {
    const char* name;
    bool rises;
  };
  for (const Case c : {Case{"correct", true}, Case{"bubble", true}, Case{"wrong", false}, Case{"drop", false}}) {
    const Signal sound = render(c.name);
    const std::span<const float> all(sound.samples);
    const std::size_t third = all.size() / 3;
    const double start_hz = crossing_hz(all.first(third));
    const double end_hz = crossing_hz(all.last(third));
    if (c.rises) {
      EXPECT_GT(end_hz, start_hz * 1.1) << c.name;
    } else {
      EXPECT_LT(end_hz, start_hz / 1.1) << c.name;
    }
  }
}

TEST(MenuLoop, IsThirtyTwoBeatsOfQuietStereo) {
  const Signal loop = render_menu_loop();
  EXPECT_EQ(loop.channels, 2);
  EXPECT_EQ(loop.frames(), static_cast<std::size_t>(std::lround(kMenuLoopBeats * 60.0 / kMenuLoopBpm * kSampleRate)));
  EXPECT_NEAR(peak_dbfs(loop), kMusicPeakDbfs, 0.01);
}

// Played in a loop, the step from the last frame to the first must be no bigger than the
// steps just before it; a loop that cut its ringing notes at the end would click here.
TEST(MenuLoop, JoinsItsEndToItsStartWithoutAStep) {
  const Signal loop = render_menu_loop();
  const std::size_t frames = loop.frames();
  for (std::size_t c = 0; c < 2; ++c) {
    const auto at = [&](std::size_t frame) { return loop.samples[frame * 2 + c]; };
    float largest_step_before = 0;
    for (std::size_t f = frames - 441; f + 1 < frames; ++f) {
      largest_step_before = std::max(largest_step_before, std::abs(at(f + 1) - at(f)));
    }
    EXPECT_LE(std::abs(at(0) - at(frames - 1)), largest_step_before) << "channel " << c;
  }
}

}  // namespace
}  // namespace pw::synth
