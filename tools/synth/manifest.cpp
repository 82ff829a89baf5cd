#include "manifest.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

#include "wav_file.hpp"

namespace pw::synth {

nlohmann::json build_manifest(const std::filesystem::path& asset_root, const std::vector<std::filesystem::path>& clips) {
  nlohmann::json entries = nlohmann::json::object();
  const auto root = std::filesystem::weakly_canonical(asset_root);
  for (const auto& clip : clips) {
    const auto relative = std::filesystem::weakly_canonical(clip).lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..") {
      throw std::runtime_error(clip.string() + " is not inside " + asset_root.string());
    }
    const std::string file = relative.generic_string();
    const std::string key = std::filesystem::path(relative).replace_extension().generic_string();
    if (entries.contains(key)) throw std::runtime_error("clip " + key + " is listed twice");
    const double seconds = std::round(read_wav_info(clip).seconds() * 1000.0) / 1000.0;
    entries[key] = {{"file", file}, {"seconds", seconds}};
  }
  return {{"clips", entries}};
}

}  // namespace pw::synth
