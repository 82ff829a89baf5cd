#include "speech_cache.hpp"

#include <cstdint>
#include <cstdio>
#include <sstream>

#include "clip_finish.hpp"

namespace pw::synth {

std::string speech_cache_key(const Voice& voice, const OggEncoder& encoder, const std::string& text) {
  std::ostringstream settings;
  settings << "festival " << voice.name << " speed " << voice.speed << " pitch " << voice.pitch_cents << " lufs "
           << kTargetLufs << " silence " << kSilenceBelowPeakDb << " lead " << kLeadSeconds << " tail " << kTailSeconds
           << " vorbis " << encoder.quality << " text " << text;
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : settings.str()) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

}  // namespace pw::synth
