/*
 * Checks how clip files become manifest entries and how an earlier manifest is read back. The
 * clips are really encoded into a scratch folder, so lengths are measured from Ogg data. The two
 * directions treat bad input differently: build_manifest throws on a clip it cannot list, while
 * previous_manifest_clips leaves out unusable entries and returns the rest.
 */
#include "manifest.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <vector>

#include "ogg_file.hpp"
#include "support/scratch_dir.h"

namespace pw::synth {
namespace {

namespace fs = std::filesystem;

// frames is the length per channel, so the sample vector holds frames times channels values. The
// path is returned as given, without tidying, which lets a test pass on one that contains "..".
fs::path write_clip(const fs::path& path, int rate, int channels, std::size_t frames) {
  fs::create_directories(path.parent_path());
  const Signal tone{rate, channels, std::vector<float>(frames * static_cast<std::size_t>(channels), 0.1f)};
  write_ogg(path, tone, {PIPWICK_OGGENC, PIPWICK_VORBIS_QUALITY});
  return path;
}

TEST(Manifest, ListsEachClipByItsPathWithItsLength) {
  test::ScratchDir dir;
  const fs::path root = dir.path() / "assets";
  const std::vector<fs::path> clips{
      write_clip(root / "voice/letter_a.ogg", 32000, 1, 19840),  // 0.62 s
      write_clip(root / "music/loop.ogg", 44100, 2, 44100 * 3),
      write_clip(root / "sfx/../sfx/tick.ogg", 44100, 1, 441),
  };

  const nlohmann::json manifest = build_manifest(root, clips);

  // Seconds are frames over rate: 19840 / 32000 is 0.62 and 441 / 44100 is 0.01. The tick clip was
  // given as sfx/../sfx/tick.ogg, so its key and file must come out in the short form.
  const nlohmann::json expected = {{"clips",
                                    {{"voice/letter_a", {{"file", "voice/letter_a.ogg"}, {"seconds", 0.62}}},
                                     {"music/loop", {{"file", "music/loop.ogg"}, {"seconds", 3.0}}},
                                     {"sfx/tick", {{"file", "sfx/tick.ogg"}, {"seconds", 0.01}}}}}};
  EXPECT_EQ(manifest, expected) << manifest.dump(2);
}

TEST(Manifest, RefusesClipsItCannotNameOrMeasure) {
  test::ScratchDir dir;
  const fs::path root = dir.path() / "assets";
  const fs::path clip = write_clip(root / "sfx/pop.ogg", 44100, 1, 100);
  const fs::path outside = write_clip(dir.path() / "elsewhere/pop.ogg", 44100, 1, 100);
  const fs::path not_ogg = root / "sfx/notes.ogg";
  std::ofstream(not_ogg) << "not a sound";

  // In turn: the same key twice, a real clip outside the root, a file that does not exist, and one
  // with the right extension but no Ogg data.
  EXPECT_THROW(build_manifest(root, {clip, clip}), std::runtime_error);
  EXPECT_THROW(build_manifest(root, {outside}), std::runtime_error);
  EXPECT_THROW(build_manifest(root, {root / "sfx/missing.ogg"}), std::runtime_error);
  EXPECT_THROW(build_manifest(root, {not_ogg}), std::runtime_error);
}

// The clean-up after a rebuild follows the previous manifest; entries of a damaged one that
// point outside the asset folder are never returned.
TEST(Manifest, PreviousClipsStayInsideTheAssetFolder) {
  test::ScratchDir dir;
  const fs::path root = dir.path() / "assets";
  fs::create_directories(root);
  std::ofstream(root / "manifest.json") << R"({"clips": {
      "sfx/pop": {"file": "sfx/pop.ogg"}, "a": {"file": "../outside.ogg"}, "b": {"file": "/etc/passwd"},
      "c": {"file": "sfx/../../outside.ogg"}, "d": {"file": 3}, "e": "pop"}})";

  // Only the first entry survives. The others climb out of the folder, directly or by way of sfx,
  // are absolute, or have the wrong JSON type.
  EXPECT_EQ(previous_manifest_clips(root, root / "manifest.json"), std::vector<fs::path>{root / "sfx/pop.ogg"});
  // A missing or unreadable manifest means no previous clips rather than an error, so a first
  // build can go on.
  EXPECT_TRUE(previous_manifest_clips(root, root / "missing.json").empty());
  std::ofstream(root / "broken.json") << "{";
  EXPECT_TRUE(previous_manifest_clips(root, root / "broken.json").empty());
}

}  // namespace
}  // namespace pw::synth
