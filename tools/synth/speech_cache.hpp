// The cache of spoken clips: a finished clip is kept under a name made from everything that
// shapes it (its text, the voice and its settings, the finishing and the encoding), so a
// rebuild speaks only what changed.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "festival_voice.hpp"
#include "ogg_file.hpp"

namespace pw::synth {

// Part of every key: raise it when the way a clip is spoken or finished changes in a way no
// setting in the key shows, so that no clip made the old way is reused.
inline constexpr int kSpeechCacheGeneration = 2;

// 16 hex digits of a 64-bit FNV-1a hash over the text and all the settings.
std::string speech_cache_key(const Voice& voice, const OggEncoder& encoder, const std::string& text);

class SpeechCache {
 public:
  explicit SpeechCache(std::filesystem::path dir) : dir_(std::move(dir)) {}

  // Where the clip of a key is kept; the file exists once the clip is stored.
  std::filesystem::path entry(const std::string& key) const { return dir_ / (key + ".ogg"); }

  // Writes the clip through a part file named after the writer and renames it into place, so
  // an interrupted build leaves no half-written entry and two steps storing the same text at
  // once do not meet.
  void store(const std::string& key, const std::string& writer,
             const std::function<void(const std::filesystem::path&)>& write) const;

 private:
  std::filesystem::path dir_;
};

}  // namespace pw::synth
