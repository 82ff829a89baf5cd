#pragma once
// Sound through SDL2_mixer. Each audio source's main clip takes a channel; one-shots take any
// free channel and mix over the rest. A looping main clip (music) is streamed instead,
// decoded as it plays rather than whole into memory, on the mixer's one music stream; a
// second looping clip while that stream is taken loops on a channel. The model in audio.h
// keeps the state; this mirrors it on the channels and the stream.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/backend/sdl/mixer_library.h"

namespace pw {

class SdlAudio : public AudioOutput {
 public:
  static constexpr int kChannels = 32;
  // The whole of a sound file, or nothing (the backend's ReadFile).
  using FileReader = std::function<std::optional<std::string>(const std::string& path)>;

  // Opens the audio device; null (and a logged warning) when there is none, so the game
  // runs silent. Sound files are read through `read` when a clip first plays.
  static std::unique_ptr<SdlAudio> Open(FileReader read);
  ~SdlAudio() override;

  void Play(const AudioSource& source, const AudioClip& clip, bool loop) override;
  void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) override;
  void Stop(const AudioSource& source) override;
  void SetLevel(const AudioSource& source, float level) override;
  void Forget(const AudioSource& source) override;
  // Holds every channel while the app is in the background.
  void SetPaused(bool paused);

 private:
  explicit SdlAudio(FileReader read) : read_(std::move(read)) {}
  Mix_Chunk* Chunk(const std::string& file);
  // Streams the clip for the source, looping; false when the stream is another source's or
  // the file cannot be streamed.
  bool StartStream(const AudioSource& source, const std::string& file);
  void StopStream();
  float LevelOf(const AudioSource& source) const;
  void Start(Mix_Chunk* chunk, const AudioSource& source, bool main, float scale, int loops);

  // Who last started each channel; a channel's record is cleared when its source stops.
  struct Channel {
    const AudioSource* source = nullptr;
    bool main = false;
    float scale = 1;  // a one-shot's volume relative to its source's level
  };
  std::vector<Channel> channels_ = std::vector<Channel>(kChannels);
  std::map<const AudioSource*, float> levels_;
  FileReader read_;
  std::map<std::string, ChunkPtr> chunks_;  // by file; null when it cannot be loaded

  // The music stream: whose it is, and the file it reads from memory while it plays.
  struct Stream {
    const AudioSource* source = nullptr;
    std::string file;
    std::string bytes;
    MusicPtr music;
  };
  Stream stream_;
};

}  // namespace pw
