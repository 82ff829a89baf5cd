// Reading and writing RIFF/WAVE files holding 16-bit PCM.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace pw::synth {

// Interleaved 16-bit PCM samples.
struct PcmClip {
  int rate = 44100;
  int channels = 1;
  std::vector<std::int16_t> samples;

  std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
};

void write_wav(const std::filesystem::path& path, const PcmClip& clip);

// Throws std::runtime_error naming the file when it is not an uncompressed 16-bit PCM WAV
// or is cut short.
PcmClip read_wav(const std::filesystem::path& path);

}  // namespace pw::synth
