#pragma once
// Sound as scripts see it: clips with a length, and sources that play them. The model keeps
// every source's state and clock, so a headless run can tell what plays when; a backend with
// sound output mirrors it on real channels.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace pw {

struct AudioClip {
  std::string key;       // "sfx/correct", "voice/letter_a", "music/menu_loop"
  std::string file;      // the path the backend reads the sound file from
  float length = 0;      // seconds
  // The clip of a key from the generated asset manifest, read once for the engine; throws
  // std::invalid_argument.
  static const AudioClip* LoadAsset(std::string_view key);
};

class AudioSource;

// Real sound output of a backend.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void Play(const AudioSource& source, const AudioClip& clip, bool loop) = 0;
  // Heard at the source's level times volumeScale, following later changes of that level.
  virtual void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) = 0;
  virtual void Stop(const AudioSource& source) = 0;
  // Volume or mute changed, or the source's object went inactive (heard = false).
  virtual void SetLevel(const AudioSource& source, float level) = 0;
  virtual void Forget(const AudioSource& source) = 0;
};

class AudioSource : public Component {
 public:

  const AudioClip* clip = nullptr;
  float volume = 1;
  bool mute = false;
  bool loop = false;
  bool playOnAwake = false;

  void Play();
  void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);
  void Stop();
  bool isPlaying() const;
  // Seconds into the main clip while it plays.
  float playTime() const;
  void SetVolume(float v);
  void SetMute(bool m);
  // One-shot clips still sounding (for tests and the backend).
  int oneShotsPlaying() const;
  const AudioClip* lastOneShot() const { return lastOneShot_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  double startedAt_ = -1;   // engine time the main clip started; <0 when stopped
  struct OneShot { const AudioClip* clip; double endsAt; };
  std::vector<OneShot> oneShots_;
  const AudioClip* lastOneShot_ = nullptr;
  void SyncLevel();
};

// The audio of the engine: the output of its backend, if any.
class AudioSystem {
 public:
  explicit AudioSystem(AudioOutput* output) : output_(output) {}
  AudioOutput* output() const { return output_; }

 private:
  AudioOutput* output_;
};

}  // namespace pw
