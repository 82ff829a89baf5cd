#include "manifest.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <vector>

#include "support/scratch_dir.h"
#include "wav_file.hpp"

namespace pw::synth {
namespace {

namespace fs = std::filesystem;

fs::path write_clip(const fs::path& path, int rate, int channels, std::size_t frames) {
  fs::create_directories(path.parent_path());
  write_wav(path, PcmClip{rate, channels, std::vector<std::int16_t>(frames * static_cast<std::size_t>(channels))});
  return path;
}

TEST(Manifest, ListsEachClipByItsPathWithItsLengthFromTheHeader) {
  test::ScratchDir dir;
  const fs::path root = dir.path() / "assets";
  const std::vector<fs::path> clips{
      write_clip(root / "voice/letter_a.wav", 22050, 1, 13671),  // 0.62 s
      write_clip(root / "music/loop.wav", 44100, 2, 44100 * 3),
      write_clip(root / "sfx/../sfx/tick.wav", 44100, 1, 441),
  };

  const nlohmann::json manifest = build_manifest(root, clips);

  const nlohmann::json expected = {{"clips",
                                    {{"voice/letter_a", {{"file", "voice/letter_a.wav"}, {"seconds", 0.62}}},
                                     {"music/loop", {{"file", "music/loop.wav"}, {"seconds", 3.0}}},
                                     {"sfx/tick", {{"file", "sfx/tick.wav"}, {"seconds", 0.01}}}}}};
  EXPECT_EQ(manifest, expected) << manifest.dump(2);
}

TEST(Manifest, RefusesClipsItCannotNameOrMeasure) {
  test::ScratchDir dir;
  const fs::path root = dir.path() / "assets";
  const fs::path clip = write_clip(root / "sfx/pop.wav", 44100, 1, 100);
  const fs::path outside = write_clip(dir.path() / "elsewhere/pop.wav", 44100, 1, 100);
  const fs::path not_wav = root / "sfx/notes.wav";
  std::ofstream(not_wav) << "not a wav";

  EXPECT_THROW(build_manifest(root, {clip, clip}), std::runtime_error);
  EXPECT_THROW(build_manifest(root, {outside}), std::runtime_error);
  EXPECT_THROW(build_manifest(root, {root / "sfx/missing.wav"}), std::runtime_error);
  EXPECT_THROW(build_manifest(root, {not_wav}), std::runtime_error);
}

}  // namespace
}  // namespace pw::synth
