// Every clip of the build, as the game gets it: decoded from its Ogg file and measured.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "clip_finish.hpp"
#include "loudness.hpp"
#include "ogg_file.hpp"
#include "platform/backend/sdl/mixer_library.h"

namespace pw::synth {
namespace {

namespace fs = std::filesystem;

// Where the sound starts and ends: the first and last samples within 40 dB of the peak.
struct Extent {
  // The two fields count from opposite ends: start_seconds from the first frame, end_seconds back
  // from the end of the clip, so both are lengths of near silence.
  double start_seconds, end_seconds;
};

// A signal of zeros has a threshold of zero and no sample above it, so first stays at the size and
// last at 0, and both lengths come out as the whole clip.
Extent sound_extent(const Signal& signal) {
  float loudest = peak(signal);
  // An amplitude ratio of -40 dB is 0.01: in a clip that peaks at 0.5, samples count as sound
  // above 0.005.
  const float threshold = loudest * static_cast<float>(std::pow(10.0, -40.0 / 20.0));
  std::size_t first = signal.samples.size(), last = 0;
  for (std::size_t i = 0; i < signal.samples.size(); ++i) {
    if (std::abs(signal.samples[i]) <= threshold) continue;
    first = std::min(first, i);
    last = i;
  }
  const auto frame_seconds = [&](std::size_t sample) {
    // Samples of the channels are interleaved, so the whole-number division turns a sample index
    // into its frame: sample 7 of a stereo clip lies in frame 3.
    return static_cast<double>(sample / static_cast<std::size_t>(signal.channels)) / signal.rate;
  };
  return {frame_seconds(first), static_cast<double>(signal.frames()) / signal.rate - frame_seconds(last)};
}

const fs::path kAssets = PIPWICK_ASSET_DIR;

nlohmann::json built_clips() {
  std::ifstream in(kAssets / "manifest.json");
  const nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false);
  // Parsing runs without exceptions, so a missing or broken manifest gives a value that is no
  // object and ends up as an empty list, which the callers' size check then reports.
  return manifest.is_object() && manifest.contains("clips") ? manifest["clips"] : nlohmann::json::object();
}

TEST(BuiltClips, EverySoundStartsAndEndsOnTimeAtTheOneLoudness) {
  const nlohmann::json clips = built_clips();
  ASSERT_GT(clips.size(), 100u) << kAssets / "manifest.json";

  for (const auto& [key, entry] : clips.items()) {
    SCOPED_TRACE(key);
    const fs::path file = kAssets / entry.at("file").get<std::string>();
    EXPECT_EQ(file.extension(), ".ogg");
    const Signal clip = read_ogg(file);
    ASSERT_GT(clip.frames(), 0u);
    EXPECT_NEAR(entry.at("seconds").get<double>(), static_cast<double>(clip.frames()) / clip.rate, 0.001);
    EXPECT_GT(peak_dbfs(clip), -20.0) << "silent";
    const Extent sound = sound_extent(clip);
    EXPECT_LE(sound.start_seconds, 0.030) << "starts late";
    EXPECT_LE(sound.end_seconds, 0.050) << "ends late";
    EXPECT_NEAR(integrated_loudness(clip), kTargetLufs, 1.0);
  }
}

// The game plays them through SDL_mixer, which decodes each to the mixer's format whole.
TEST(BuiltClips, SdlMixerDecodesEveryClipToItsLength) {
  // The dummy driver lets the mixer open without a sound device. SDL reads the variable when audio
  // starts, so it is set before SDL_InitSubSystem.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  const MixerLibrary* mixer = Mixer();
  ASSERT_NE(mixer, nullptr) << MixerLoadError();
  ASSERT_EQ(mixer->OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  const nlohmann::json clips = built_clips();
  ASSERT_GT(clips.size(), 100u);
  for (const auto& [key, entry] : clips.items()) {
    SCOPED_TRACE(key);
    // The final 1 hands the opened file to the mixer to close, which leaves just the chunk to free
    // here.
    Mix_Chunk* chunk = mixer->LoadWAV_RW(SDL_RWFromFile((kAssets / entry.at("file").get<std::string>()).c_str(), "rb"), 1);
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    // alen counts bytes: 44100 frames of 2 channels at 2 bytes make 176400 bytes a second, so a
    // chunk of 88200 bytes lasts 0.5 s.
    const double seconds = chunk->alen / (44100.0 * 2 * 2);
    EXPECT_NEAR(seconds, entry.at("seconds").get<double>(), 0.002);
    mixer->FreeChunk(chunk);
  }
  mixer->CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace pw::synth
