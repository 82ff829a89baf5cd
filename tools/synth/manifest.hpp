// assets/manifest.json: every generated clip with its length, so the game knows clip lengths
// without decoding any audio.
#pragma once

#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

namespace pw::synth {

// {"clips": {"voice/letter_a": {"file": "voice/letter_a.ogg", "seconds": 0.62}, ...}}
// Keys are the paths below `asset_root` without their extension; seconds are rounded to the
// millisecond. Throws std::runtime_error for a clip outside the root, a clip listed twice
// or a file that is not Ogg Vorbis.
nlohmann::json build_manifest(const std::filesystem::path& asset_root, const std::vector<std::filesystem::path>& clips);

// The clips an existing manifest lists, as paths below `asset_root` (entries pointing outside
// it are skipped); none when the file is missing or unreadable.
std::vector<std::filesystem::path> previous_manifest_clips(const std::filesystem::path& asset_root,
                                                           const std::filesystem::path& manifest_file);

}  // namespace pw::synth
