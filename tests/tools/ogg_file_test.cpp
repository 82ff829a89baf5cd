/*
 * Sends tones through the real encoder and back, and checks what survives and how failures are
 * reported. Vorbis is lossy, so rate, channels and frame count must match exactly but the waveform
 * only on average. Writing goes through an intermediate WAV beside the target, which must be gone
 * after success and failure alike.
 */
#include "ogg_file.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <stdexcept>

#include "support/scratch_dir.h"

namespace pw::synth {
namespace {

namespace fs = std::filesystem;

const OggEncoder kEncoder{PIPWICK_OGGENC, PIPWICK_VORBIS_QUALITY};

TEST(OggFile, KeepsRateChannelsLengthAndWaveform) {
  test::ScratchDir dir;
  for (const auto& [rate, channels] : {std::pair{32000, 1}, std::pair{44100, 2}}) {
    SCOPED_TRACE(testing::Message() << rate << " Hz, " << channels << " channels");
    Signal tone{rate, channels, {}};
    for (int i = 0; i < rate * 3 / 4; ++i)
      for (int c = 0; c < channels; ++c)
        tone.samples.push_back(0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * i / rate)));
    const fs::path file = dir.path() / ("tone_" + std::to_string(channels) + ".ogg");
    write_ogg(file, tone, kEncoder);

    const Signal decoded = read_ogg(file);
    EXPECT_EQ(decoded.rate, rate);
    EXPECT_EQ(decoded.channels, channels);
    // Stops here on a mismatch, because the loop below reads both sample vectors with one index.
    ASSERT_EQ(decoded.frames(), tone.frames());
    // Both tones last three quarters of a second: 24000 frames at 32000 Hz and 33075 at 44100 Hz.
    EXPECT_DOUBLE_EQ(ogg_seconds(file), 0.75);
    double error = 0;
    for (std::size_t i = 0; i < tone.samples.size(); ++i) error += std::abs(decoded.samples[i] - tone.samples[i]);
    // The mean absolute error may reach 0.02 against a tone of amplitude 0.5; a shifted or swapped
    // waveform would go far beyond it.
    EXPECT_LT(error / static_cast<double>(tone.samples.size()), 0.02);
    EXPECT_FALSE(fs::exists(dir.path() / ("tone_" + std::to_string(channels) + ".encoding.wav")));
  }
}

TEST(OggFile, NamesTheFileItCannotReadOrWrite) {
  test::ScratchDir dir;
  const fs::path not_ogg = dir.path() / "notes.ogg";
  std::ofstream(not_ogg) << "not a sound";
  for (const fs::path& file : {not_ogg, dir.path() / "missing.ogg"}) {
    try {
      read_ogg(file);
      // Reached only when read_ogg returns, since without it a missing exception would pass
      // unnoticed.
      ADD_FAILURE() << file << " was read";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    EXPECT_THROW(ogg_seconds(file), std::runtime_error);
  }
  const Signal tone{32000, 1, std::vector<float>(3200, 0.1f)};
  EXPECT_THROW(write_ogg(dir.path() / "tone.ogg", tone, {dir.path() / "no-oggenc", 0}), std::runtime_error);
  EXPECT_FALSE(fs::exists(dir.path() / "tone.encoding.wav"));
}

}  // namespace
}  // namespace pw::synth
