/*
 * Names a clip by hashing its settings and text, and puts finished clips into the cache directory.
 * The same inputs give the same key, so a changed setting leads to a new entry and leaves the old
 * one in place.
 */
#include "speech_cache.hpp"

#include <cstdint>
#include <cstdio>
#include <sstream>

#include "clip_finish.hpp"

namespace pw::synth {

std::string speech_cache_key(const Voice& voice, const OggEncoder& encoder, const std::string& text) {
  std::ostringstream settings;
  // Labels keep neighbouring values from running together, and the free-form text comes last.
  settings << "generation " << kSpeechCacheGeneration << " festival " << voice.name << " speed " << voice.speed
           << " pitch " << voice.pitch_cents << " rate " << kSampleRate << " lufs " << kTargetLufs << " silence "
           << kSilenceBelowPeakDb << " lead " << kLeadSeconds << " tail " << kTailSeconds << " vorbis "
           << encoder.quality << " text " << text;
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : settings.str()) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  // Sixteen digits and the terminating zero.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

void SpeechCache::store(const std::string& key, const std::string& writer,
                        const std::function<void(const std::filesystem::path&)>& write) const {
  std::filesystem::create_directories(dir_);
  const std::filesystem::path part = dir_ / (key + "." + writer + ".part");
  write(part);
  // Reached only if the writer did not throw, so a failed write never appears under the entry's
  // name.
  std::filesystem::rename(part, entry(key));
}

}  // namespace pw::synth
