/*
 * Records clips as JSON entries and recovers the clip paths from an earlier record. Building is
 * strict: the first clip that breaks a rule throws and no manifest results. Reading back is
 * lenient: an entry of the wrong shape is skipped and the others are still returned.
 */
#include "manifest.hpp"

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

#include "ogg_file.hpp"

namespace pw::synth {

nlohmann::json build_manifest(const std::filesystem::path& asset_root, const std::vector<std::filesystem::path>& clips) {
  nlohmann::json entries = nlohmann::json::object();
  const auto root = std::filesystem::weakly_canonical(asset_root);
  for (const auto& clip : clips) {
    // Both sides are canonical, so links and ".." are resolved before comparing. A clip outside
    // the root then gives a path starting with "..".
    const auto relative = std::filesystem::weakly_canonical(clip).lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..") {
      throw std::runtime_error(clip.string() + " is not inside " + asset_root.string());
    }
    const std::string file = relative.generic_string();
    const std::string key = std::filesystem::path(relative).replace_extension().generic_string();
    // Keys lack the extension, so voice/a.ogg and voice/a.wav collide here too.
    if (entries.contains(key)) throw std::runtime_error("clip " + key + " is listed twice");
    // Rounds to milliseconds: 0.61849 becomes 618.49, then 618, then 0.618.
    const double seconds = std::round(ogg_seconds(clip) * 1000.0) / 1000.0;
    entries[key] = {{"file", file}, {"seconds", seconds}};
  }
  return {{"clips", entries}};
}

std::vector<std::filesystem::path> previous_manifest_clips(const std::filesystem::path& asset_root,
                                                           const std::filesystem::path& manifest_file) {
  std::vector<std::filesystem::path> clips;
  std::ifstream in(manifest_file);
  if (!in) return clips;
  // With false, a syntax error yields a discarded value instead of an exception, and is_object()
  // then rejects it.
  const nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false);
  if (!manifest.is_object() || !manifest.contains("clips") || !manifest["clips"].is_object()) return clips;
  for (const auto& entry : manifest["clips"]) {
    if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string()) continue;
    // Normalising first exposes hidden climbs: "voice/../../x" becomes "../x", which the next
    // check skips.
    const auto file = std::filesystem::path(entry["file"].get<std::string>()).lexically_normal();
    // Only files below the root: a damaged manifest must not point the clean-up elsewhere.
    if (file.empty() || file.is_absolute() || *file.begin() == "..") continue;
    clips.push_back(asset_root / file);
  }
  return clips;
}

}  // namespace pw::synth
