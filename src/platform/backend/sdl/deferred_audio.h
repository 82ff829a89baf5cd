#pragma once
// Sound output whose device opens when a sound first needs it, or when Open() is called
// once the first frame is shown: a desktop sound server takes tens of milliseconds to open
// a device, which the first frame need not wait for. Without a device every call does
// nothing, as with no sound output at all.
#include <memory>

#include "platform/backend/sdl/sdl_audio.h"

namespace pw {

class DeferredAudio : public AudioOutput {
 public:
  explicit DeferredAudio(SdlAudio::FileReader read) : read_(std::move(read)) {}

  // The device, opened on the first call; null when there is none.
  SdlAudio* Open();
  // The device if it has been opened, without opening it.
  SdlAudio* opened() const { return device_.get(); }

  void Play(const AudioSource& source, const AudioClip& clip, bool loop) override;
  void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) override;
  void Stop(const AudioSource& source) override;
  void SetLevel(const AudioSource& source, float level) override;
  void Forget(const AudioSource& source) override;

 private:
  SdlAudio::FileReader read_;
  bool tried_ = false;
  std::unique_ptr<SdlAudio> device_;
};

}  // namespace pw
