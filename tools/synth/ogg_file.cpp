/*
 * Encodes a signal by passing a 16-bit WAV to an external encoder, and decodes or measures Vorbis
 * files through the library. Both readers open the file with the same scoped holder, so the
 * decoder is released on a throw as well. Measuring asks for the frame total and decodes no audio
 * into a buffer.
 */
#include "ogg_file.hpp"

#include <vorbis/vorbisfile.h>

#include <stdexcept>

#include "program_runner.hpp"
#include "wav_file.hpp"

namespace pw::synth {
namespace {

struct OpenOgg {
  explicit OpenOgg(const std::filesystem::path& path) : path_(path) {
    if (ov_fopen(path.c_str(), &file_) != 0) throw std::runtime_error(path.string() + ": not an Ogg Vorbis file");
  }
  ~OpenOgg() { ov_clear(&file_); }
  // A copy would make two destructors clear the same decoder state.
  OpenOgg(const OpenOgg&) = delete;
  OpenOgg& operator=(const OpenOgg&) = delete;

  const vorbis_info& info() {
    const vorbis_info* info = ov_info(&file_, -1);
    if (!info) throw std::runtime_error(path_.string() + ": no stream information");
    return *info;
  }
  OggVorbis_File* get() { return &file_; }

 private:
  std::filesystem::path path_;
  OggVorbis_File file_{};
};

}  // namespace

void write_ogg(const std::filesystem::path& path, const Signal& signal, const OggEncoder& encoder) {
  // The name follows the target: menu.ogg is encoded from menu.encoding.wav in the same directory.
  const std::filesystem::path wav = std::filesystem::path(path).replace_extension(".encoding.wav");
  write_wav(wav, to_pcm16(signal));
  try {
    // The "--" ends the options, so a WAV path beginning with a dash is still taken as a file.
    run_program({encoder.oggenc.string(), "--quiet", "--quality", std::to_string(encoder.quality), "--output",
                 path.string(), "--", wav.string()});
  } catch (const std::exception& e) {
    std::filesystem::remove(wav);
    throw std::runtime_error(path.string() + ": cannot encode: " + e.what());
  }
  std::filesystem::remove(wav);
}

Signal read_ogg(const std::filesystem::path& path) {
  OpenOgg ogg(path);
  Signal signal{static_cast<int>(ogg.info().rate), ogg.info().channels, {}};
  for (;;) {
    float** channels = nullptr;
    int section = 0;
    // Yields up to 1024 frames, 0 at the end and a negative value on error. The library owns the
    // per-channel buffers and reuses them, so they are interleaved into the signal before the next
    // call.
    const long frames = ov_read_float(ogg.get(), &channels, 1024, &section);
    if (frames == 0) break;
    if (frames < 0) throw std::runtime_error(path.string() + ": damaged Vorbis data");
    for (long i = 0; i < frames; ++i)
      for (int c = 0; c < signal.channels; ++c) signal.samples.push_back(channels[c][i]);
  }
  return signal;
}

double ogg_seconds(const std::filesystem::path& path) {
  OpenOgg ogg(path);
  const ogg_int64_t frames = ov_pcm_total(ogg.get(), -1);
  if (frames < 0) throw std::runtime_error(path.string() + ": length unknown");
  return static_cast<double>(frames) / static_cast<double>(ogg.info().rate);
}

}  // namespace pw::synth
