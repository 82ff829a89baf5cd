// Ogg Vorbis files, the game's sound format: written through oggenc (vorbis-tools), read
// with libvorbisfile.
#pragma once

#include <filesystem>
#include <string>

#include "signal.hpp"

namespace pw::synth {

struct OggEncoder {
  std::filesystem::path oggenc;  // the oggenc program
  int quality = 0;               // oggenc's -q, -1 (smallest) to 10
};

// Encodes through a temporary WAV beside `path`, which is removed again. Throws
// std::runtime_error naming the file when encoding fails.
void write_ogg(const std::filesystem::path& path, const Signal& signal, const OggEncoder& encoder);

// Both throw std::runtime_error naming the file when it is not an Ogg Vorbis file.
Signal read_ogg(const std::filesystem::path& path);
double ogg_seconds(const std::filesystem::path& path);

}  // namespace pw::synth
