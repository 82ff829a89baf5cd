/*
 * Converts between PcmClip and WAV files, assembling and decoding the little-endian fields byte by
 * byte, so the result does not depend on the byte order of the machine. Writing builds the whole
 * file in memory before opening it. Reading first walks the header, which checks the format and
 * leaves the stream at the samples, and then loads them in one block. Failures on both paths go
 * through one helper that throws with the file's path.
 */
#include "wav_file.hpp"

#include <array>
#include <fstream>
#include <stdexcept>
#include <string>

namespace pw::synth {
namespace {

// What the header of a PCM WAV file says, without its samples.
struct WavInfo {
  int rate = 0;
  int channels = 0;
  int bits = 0;
  // One frame holds a sample for each channel.
  std::uint32_t frames = 0;
};

void put_u16(std::vector<char>& out, std::uint16_t v) {
  // Low byte first: 0x1234 is stored as 0x34, 0x12.
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

void put_u32(std::vector<char>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

// The array size of 5 admits four-character literals with their terminating null, which is not
// written.
void put_tag(std::vector<char>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

std::uint16_t get_u16(const unsigned char* b) { return static_cast<std::uint16_t>(b[0] | b[1] << 8); }

std::uint32_t get_u32(const unsigned char* b) {
  // The upper half is widened to unsigned before the shift, because shifting it as a signed int
  // could reach the sign bit.
  return static_cast<std::uint32_t>(get_u16(b)) | static_cast<std::uint32_t>(get_u16(b + 2)) << 16;
}

// Being noreturn lets read_header end in a call to it without returning a value.
[[noreturn]] void fail(const std::filesystem::path& path, const std::string& why) {
  throw std::runtime_error(path.string() + ": " + why);
}

// Walks the chunks up to the data chunk; leaves the stream at the first sample.
WavInfo read_header(std::ifstream& in, const std::filesystem::path& path) {
  std::array<unsigned char, 8> chunk{};
  std::array<unsigned char, 4> wave{};
  if (!in.read(reinterpret_cast<char*>(chunk.data()), 8) || std::string(chunk.begin(), chunk.begin() + 4) != "RIFF" ||
      !in.read(reinterpret_cast<char*>(wave.data()), 4) || std::string(wave.begin(), wave.end()) != "WAVE") {
    fail(path, "not a RIFF/WAVE file");
  }
  WavInfo info;
  int block_align = 0;
  // Each chunk starts with a four-byte tag and a four-byte size that does not include these eight
  // bytes.
  while (in.read(reinterpret_cast<char*>(chunk.data()), 8)) {
    const std::string tag(chunk.begin(), chunk.begin() + 4);
    const std::uint32_t size = get_u32(&chunk[4]);
    if (tag == "fmt ") {
      if (size < 16) fail(path, "fmt chunk too small");
      // The whole chunk is read, extension bytes included, so the stream ends up behind it; only
      // the first 16 bytes are used.
      std::vector<unsigned char> fmt(size);
      if (!in.read(reinterpret_cast<char*>(fmt.data()), size)) fail(path, "cut short in the fmt chunk");
      if (get_u16(&fmt[0]) != 1) fail(path, "not uncompressed PCM");
      info.channels = get_u16(&fmt[2]);
      info.rate = static_cast<int>(get_u32(&fmt[4]));
      block_align = get_u16(&fmt[12]);
      info.bits = get_u16(&fmt[14]);
      // A frame must be exactly its samples, each rounded up to whole bytes: 16-bit stereo needs 2
      // * 2 = 4.
      if (info.channels < 1 || info.rate < 1 || block_align != info.channels * ((info.bits + 7) / 8)) {
        fail(path, "inconsistent fmt chunk");
      }
      // RIFF pads chunks of odd size with one byte that the size leaves out.
      if (size % 2) in.ignore(1);
    } else if (tag == "data") {
      if (block_align == 0) fail(path, "data chunk before the fmt chunk");
      const auto start = in.tellg();
      in.seekg(0, std::ios::end);
      // The size is compared with what is left in the file before anyone allocates or reads
      // samples by it.
      if (in.tellg() - start < static_cast<std::streamoff>(size)) fail(path, "cut short in the data chunk");
      in.seekg(start);
      // Division drops an incomplete last frame: 10 bytes at 4 per frame give 2 frames.
      info.frames = size / static_cast<std::uint32_t>(block_align);
      return info;
    } else {
      // Unknown chunks are skipped with their padding, so a size of 5 moves on by 6 bytes.
      in.ignore(size + size % 2);
    }
  }
  fail(path, "no data chunk");
}

}  // namespace

void write_wav(const std::filesystem::path& path, const PcmClip& clip) {
  const auto data_bytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  const auto block_align = static_cast<std::uint16_t>(clip.channels * 2);
  std::vector<char> out;
  out.reserve(44 + data_bytes);
  put_tag(out, "RIFF");
  // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for the
  // data header make 36.
  put_u32(out, 36 + data_bytes);
  put_tag(out, "WAVE");
  put_tag(out, "fmt ");
  put_u32(out, 16);
  put_u16(out, 1);
  put_u16(out, static_cast<std::uint16_t>(clip.channels));
  put_u32(out, static_cast<std::uint32_t>(clip.rate));
  // Bytes per second: 44100 Hz mono gives 88200.
  put_u32(out, static_cast<std::uint32_t>(clip.rate) * block_align);
  put_u16(out, block_align);
  put_u16(out, 16);
  put_tag(out, "data");
  put_u32(out, data_bytes);
  // The cast keeps the bit pattern, so -2 is stored as 0xfffe. Two bytes a sample keep the data
  // size even, so no padding follows.
  for (std::int16_t s : clip.samples) put_u16(out, static_cast<std::uint16_t>(s));

  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file.write(out.data(), static_cast<std::streamsize>(out.size()))) fail(path, "cannot write");
}

PcmClip read_wav(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail(path, "cannot open");
  const WavInfo info = read_header(in, path);
  // Checked before the buffer is sized, since the code below takes two bytes for each sample.
  if (info.bits != 16) fail(path, "not 16-bit PCM");
  std::vector<unsigned char> bytes(static_cast<std::size_t>(info.frames) * info.channels * 2);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  PcmClip clip{info.rate, info.channels, std::vector<std::int16_t>(bytes.size() / 2)};
  for (std::size_t i = 0; i < clip.samples.size(); ++i) {
    clip.samples[i] = static_cast<std::int16_t>(get_u16(&bytes[2 * i]));
  }
  return clip;
}

}  // namespace pw::synth
