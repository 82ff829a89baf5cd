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

// What the header of a PCM WAV file says, without its samples.
struct WavInfo {
  int rate = 0;
  int channels = 0;
  int bits = 0;
  std::uint32_t frames = 0;

  double seconds() const { return static_cast<double>(frames) / rate; }
};

void write_wav(const std::filesystem::path& path, const PcmClip& clip);

// Both throw std::runtime_error naming the file when it is not an uncompressed PCM WAV
// or is cut short. read_wav accepts 16-bit samples only.
WavInfo read_wav_info(const std::filesystem::path& path);
PcmClip read_wav(const std::filesystem::path& path);

}  // namespace pw::synth
