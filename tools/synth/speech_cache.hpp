// The cache of spoken clips: a finished clip is kept under a name made from everything that
// shapes it (its text, the voice and its settings, the finishing and the encoding), so a
// rebuild speaks only what changed.
#pragma once

#include <filesystem>
#include <string>

#include "festival_voice.hpp"
#include "ogg_file.hpp"

namespace pw::synth {

// 16 hex digits of a 64-bit FNV-1a hash over the text and all the settings.
std::string speech_cache_key(const Voice& voice, const OggEncoder& encoder, const std::string& text);

// The cached clip of `text`, made with `make` into a part file and renamed into place when it
// is not there yet, so an interrupted build leaves no half-written entry and two steps with
// the same text may run at once.
template <typename Make>
std::filesystem::path cached_clip(const std::filesystem::path& cache_dir, const std::string& key,
                                  const std::string& writer, Make make) {
  const std::filesystem::path entry = cache_dir / (key + ".ogg");
  if (std::filesystem::exists(entry)) return entry;
  std::filesystem::create_directories(cache_dir);
  const std::filesystem::path part = cache_dir / (key + "." + writer + ".part");
  make(part);
  std::filesystem::rename(part, entry);
  return entry;
}

}  // namespace pw::synth
