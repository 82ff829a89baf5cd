/*
 * Checks write_wav and read_wav against the bytes on disk as well as against each other. The
 * helpers fetch a whole file and decode little-endian fields at fixed offsets, so the header test
 * does not rely on the reader. The reading tests start from a file made by write_wav, alter its
 * bytes in memory and write them back. Each test works in its own scratch directory.
 */
#include "wav_file.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace pw::synth {
namespace {

// Stream buffer iterators copy raw bytes without skipping whitespace; a file that cannot be opened
// gives an empty vector.
std::vector<unsigned char> bytes_of(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t u32_at(const std::vector<unsigned char>& b, std::size_t at) {
  // The bytes promote to int, so the top one is cast first: shifted by 24 as an int, a value of
  // 0x80 or more would reach the sign bit.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t u16_at(const std::vector<unsigned char>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

std::string tag_at(const std::vector<unsigned char>& b, std::size_t at) { return {b.begin() + at, b.begin() + at + 4}; }

void write_bytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
  // The temporary stream closes at the end of this statement, so the bytes are on file before a
  // caller reads them.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(WavFile, WritesCanonicalPcmHeader) {
  test::ScratchDir dir;
  const auto path = dir.path() / "clip.wav";
  write_wav(path, PcmClip{22050, 2, {1, -2, 300, -32768, 32767, 0}});

  const auto b = bytes_of(path);
  // A 44-byte header, then six samples of two bytes each.
  ASSERT_EQ(b.size(), 44u + 12u);
  EXPECT_EQ(tag_at(b, 0), "RIFF");
  // The RIFF size leaves out the tag and the size field itself: 56 - 8 = 48.
  EXPECT_EQ(u32_at(b, 4), 36u + 12u);
  EXPECT_EQ(tag_at(b, 8), "WAVE");
  EXPECT_EQ(tag_at(b, 12), "fmt ");
  EXPECT_EQ(u32_at(b, 16), 16u);
  EXPECT_EQ(u16_at(b, 20), 1);         // PCM
  EXPECT_EQ(u16_at(b, 22), 2);         // channels
  EXPECT_EQ(u32_at(b, 24), 22050u);    // frames per second
  EXPECT_EQ(u32_at(b, 28), 22050u * 4);  // bytes per second
  EXPECT_EQ(u16_at(b, 32), 4);         // bytes per frame
  EXPECT_EQ(u16_at(b, 34), 16);        // bits per sample
  EXPECT_EQ(tag_at(b, 36), "data");
  EXPECT_EQ(u32_at(b, 40), 12u);
  EXPECT_EQ(u16_at(b, 46), 0xfffe);    // -2, little-endian two's complement
  // Sample 3 lies at 44 + 3 * 2 = 50; -32768 is stored as 0x8000.
  EXPECT_EQ(u16_at(b, 50), 0x8000);
}

TEST(WavFile, ReadsBackWhatItWrote) {
  test::ScratchDir dir;
  const auto path = dir.path() / "clip.wav";
  const PcmClip written{44100, 1, {0, 100, -100, 32767, -32768}};
  write_wav(path, written);

  const PcmClip read = read_wav(path);
  EXPECT_EQ(read.rate, written.rate);
  EXPECT_EQ(read.channels, written.channels);
  EXPECT_EQ(read.samples, written.samples);
}

// Files from other tools may carry extra chunks, some of odd size with a pad byte.
TEST(WavFile, SkipsUnknownChunksBeforeTheData) {
  test::ScratchDir dir;
  const auto plain = dir.path() / "plain.wav";
  write_wav(plain, PcmClip{8000, 1, {7, 8, 9, 10}});
  auto b = bytes_of(plain);
  // The declared size is 3, but a reader must step over 4 bytes, since chunks are padded to an
  // even length.
  const std::vector<unsigned char> list_chunk{'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  // Offset 36 is where the data chunk starts in the header write_wav produces.
  b.insert(b.begin() + 36, list_chunk.begin(), list_chunk.end());
  const auto with_list = dir.path() / "list.wav";
  write_bytes(with_list, b);

  EXPECT_EQ(read_wav(with_list).samples, (std::vector<std::int16_t>{7, 8, 9, 10}));
}

TEST(WavFile, RejectsFilesThatAreNotWholePcmWavs) {
  test::ScratchDir dir;
  const auto good_path = dir.path() / "good.wav";
  write_wav(good_path, PcmClip{8000, 1, {1, 2, 3, 4}});
  const auto good = bytes_of(good_path);

  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
  };
  std::vector<Case> cases;
  auto not_riff = good;
  not_riff[0] = 'X';
  cases.push_back({"not RIFF", not_riff});
  auto float_format = good;
  float_format[20] = 3;
  cases.push_back({"IEEE float", float_format});
  // The data chunk still declares 8 bytes, but only 6 remain.
  cases.push_back({"cut short in the data", {good.begin(), good.end() - 2}});
  cases.push_back({"no data chunk", {good.begin(), good.begin() + 36}});
  auto bad_block_align = good;
  // One channel of 16 bits needs 2 bytes per frame, so 3 contradicts the other fields.
  bad_block_align[32] = 3;
  cases.push_back({"inconsistent frame size", bad_block_align});

  for (const Case& c : cases) {
    const auto path = dir.path() / "bad.wav";
    write_bytes(path, c.bytes);
    EXPECT_THROW(read_wav(path), std::runtime_error) << c.name;
  }
  EXPECT_THROW(read_wav(dir.path() / "missing.wav"), std::runtime_error);
}

}  // namespace
}  // namespace pw::synth
