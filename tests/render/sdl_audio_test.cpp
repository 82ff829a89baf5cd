// Sound channels on SDL's dummy audio driver: which source's sounds play, at what volume,
// and which stop.
#include "platform/backend/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/recording_backend.h"

namespace pw {
namespace {

// A mono 16-bit WAV of a tone.
void WriteTone(const std::filesystem::path& file, float seconds) {
  // Two bytes a sample: 5 seconds make 110,250 samples and 220,500 bytes.
  const uint32_t rate = 22050, samples = static_cast<uint32_t>(rate * seconds), bytes = samples * 2;
  std::ofstream out(file, std::ios::binary);
  // Writes the value's bytes as memory holds them, which is the order WAV wants on a little-endian
  // machine.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 36 more bytes of header, then the samples.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  // The format block is 16 bytes long: PCM, one channel, samples a second, bytes a second, bytes a
  // sample, bits a sample. These must agree with the samples written below.
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  // Goes through a signed type first, since converting a negative floating-point value straight to
  // an unsigned one is undefined. The peak of 8000 fits well within 16 bits.
  for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.05f))));
}

// Channel -1 asks for the number of channels playing; streamed music is not among them and is
// checked through PlayingMusic.
int Playing() { return Mixer()->Playing(-1); }

// True when exactly that many playing channels have the volume. Idle channels are passed over
// because they have a volume too, and a volume of -1 reads the level without changing it.
bool ChannelsAtVolume(int expectedCount, int volume) {
  int n = 0;
  for (int ch = 0; ch < SdlAudio::kChannels; ++ch) n += Mixer()->Playing(ch) && Mixer()->Volume(ch, -1) == volume;
  return n == expectedCount;
}

// Each test gets its own output and a tone of 5 seconds, long enough that a sound stops because of
// a call and not because it ran out.
class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before Open, since SDL picks its driver when audio starts.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio = SdlAudio::Open([this](const std::string& path) { return files.ReadFile(path); });
    ASSERT_TRUE(audio) << "the dummy driver always opens";
    // The process id keeps test programs running side by side from sharing or removing each
    // other's file.
    file = std::filesystem::temp_directory_path() / ("pw_tone_" + std::to_string(::getpid()) + ".wav");
    WriteTone(file, 5);
    clip = {"sfx/tone", file.string(), 5};
  }
  void TearDown() override {
    audio.reset();
    unsetenv("SDL_AUDIODRIVER");
    std::filesystem::remove(file);
  }
  // Declared before audio, and so destroyed after it, because the reader given to Open uses it.
  test::RecordingBackend files;  // sound files are read through the backend's ReadFile
  std::unique_ptr<SdlAudio> audio;
  std::filesystem::path file;
  AudioClip clip;
};

TEST_F(SdlAudioTest, SourcesPlayOnTheirOwnChannelsAndStopOnlyTheirs) {
  AudioSource voice, effects;
  voice.volume = 0.5f;
  audio->Play(voice, clip, false);
  audio->PlayOneShot(effects, clip, 1);
  audio->PlayOneShot(effects, clip, 1);
  EXPECT_EQ(Playing(), 3);
  EXPECT_TRUE(ChannelsAtVolume(1, MIX_MAX_VOLUME / 2)) << "the main clip at its source's volume";

  // Playing the main clip again restarts it rather than adding a channel.
  audio->Play(voice, clip, false);
  EXPECT_EQ(Playing(), 3);

  // Both one-shots belong to this source, so one call takes the count from 3 to 1.
  audio->Stop(effects);
  EXPECT_EQ(Playing(), 1) << "the one-shots stop, the main clip goes on";
  audio->Forget(voice);
  EXPECT_EQ(Playing(), 0);
}

// There is one music stream. A looping clip takes it when it is free or already its own, and
// otherwise a channel, so the channel count and PlayingMusic together show where a loop went.
TEST_F(SdlAudioTest, LoopingMusicStreamsAndASecondLoopTakesAChannel) {
  AudioSource music, other;
  music.volume = 0.5f;
  audio->Play(music, clip, true);
  EXPECT_TRUE(Mixer()->PlayingMusic());
  EXPECT_EQ(Playing(), 0) << "no channel holds the streamed music";
  EXPECT_EQ(Mixer()->VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  audio->Play(music, clip, true);
  EXPECT_TRUE(Mixer()->PlayingMusic()) << "played again, it starts over on the stream";
  EXPECT_EQ(Playing(), 0);

  audio->Play(other, clip, true);
  EXPECT_EQ(Playing(), 1) << "the stream is taken: the second loop plays on a channel";
  audio->SetLevel(music, 1);
  EXPECT_EQ(Mixer()->VolumeMusic(-1), MIX_MAX_VOLUME);
  EXPECT_TRUE(ChannelsAtVolume(1, MIX_MAX_VOLUME)) << "the other source keeps its own level";
  audio->SetPaused(true);
  EXPECT_TRUE(Mixer()->PausedMusic());
  audio->SetPaused(false);
  EXPECT_FALSE(Mixer()->PausedMusic());

  audio->Stop(music);
  EXPECT_FALSE(Mixer()->PlayingMusic());
  EXPECT_EQ(Playing(), 1) << "only the music's source stopped";
  audio->Play(other, clip, true);
  EXPECT_TRUE(Mixer()->PlayingMusic()) << "the stream is free again";
  EXPECT_EQ(Playing(), 0) << "and the loop left its channel for it";
  // Of the four looping plays, three went to the stream and one to a channel, yet each form of the
  // sound was loaded once; the second source reuses what the first one streamed.
  EXPECT_EQ(files.reads.size(), 2u) << "the file is read for the stream once, and once for the channel";
  audio->Forget(other);
  EXPECT_FALSE(Mixer()->PlayingMusic());
}

TEST_F(SdlAudioTest, LevelsFollowVolumeAndMuteWithOneShotsKeepingTheirScale) {
  AudioSource source;
  audio->SetLevel(source, 1);
  audio->Play(source, clip, false);
  audio->PlayOneShot(source, clip, 0.5f);
  EXPECT_TRUE(ChannelsAtVolume(1, MIX_MAX_VOLUME));
  EXPECT_TRUE(ChannelsAtVolume(1, MIX_MAX_VOLUME / 2));
  // Each channel gets level times scale: the main clip 0.5 * 1, or 64 of 128, and the one-shot 0.5
  // * 0.5, or 32.
  audio->SetLevel(source, 0.5f);
  EXPECT_TRUE(ChannelsAtVolume(1, MIX_MAX_VOLUME / 2));
  EXPECT_TRUE(ChannelsAtVolume(1, MIX_MAX_VOLUME / 4));
  audio->SetLevel(source, 0);
  EXPECT_TRUE(ChannelsAtVolume(2, 0)) << "muted, still playing";
  // A one-shot started while muted keeps its scale when the sound comes back.
  audio->PlayOneShot(source, clip, 0.25f);
  // The scale has to be kept apart from the volume: at level 0 the product is 0, and 0.25 could
  // not be recovered from it.
  audio->SetLevel(source, 1);
  EXPECT_TRUE(ChannelsAtVolume(1, MIX_MAX_VOLUME / 4));
}

TEST_F(SdlAudioTest, ASoundFileIsReadThroughTheBackendOnceHoweverOftenItPlays) {
  AudioSource source;
  audio->Play(source, clip, false);
  audio->PlayOneShot(source, clip, 1);
  audio->PlayOneShot(source, clip, 1);
  EXPECT_EQ(Playing(), 3);
  // Comparing the whole list checks the path as well as the single read that serves all three
  // channels.
  EXPECT_EQ(files.reads, std::vector<std::string>{file.string()});
}

TEST_F(SdlAudioTest, AMissingFileStaysSilent) {
  AudioSource source;
  AudioClip missing{"sfx/none", "/nonexistent/none.wav", 1};
  // The three calls cover a main clip, a one-shot and a loop; none may throw or leave a channel or
  // the stream playing.
  audio->Play(source, missing, false);
  audio->PlayOneShot(source, missing, 1);
  audio->Play(source, missing, true);
  EXPECT_EQ(Playing(), 0);
  EXPECT_FALSE(Mixer()->PlayingMusic());
}

}  // namespace
}  // namespace pw
