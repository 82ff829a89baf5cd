// assets/manifest.json: every generated clip with its length, read from the WAV headers, so
// the game knows clip lengths without decoding any audio.
#pragma once

#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

namespace pw::synth {

// {"clips": {"voice/letter_a": {"file": "voice/letter_a.wav", "seconds": 0.62}, ...}}
// Keys are the paths below `asset_root` without ".wav"; seconds are rounded to the
// millisecond. Throws std::runtime_error for a clip outside the root, a clip listed twice
// or a file that is not a PCM WAV.
nlohmann::json build_manifest(const std::filesystem::path& asset_root, const std::vector<std::filesystem::path>& clips);

}  // namespace pw::synth
