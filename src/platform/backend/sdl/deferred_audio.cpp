/*
 * Forwards sound calls to a device opened on demand; each goes through Open() and does nothing
 * when that returns null.
 */
#include "platform/backend/sdl/deferred_audio.h"

namespace pw {

SdlAudio* DeferredAudio::Open() {
  // tried_ is set before the attempt and not reset here, so a failed open is not repeated for
  // every sound; device_ then stays null.
  if (!tried_) {
    tried_ = true;
    device_ = SdlAudio::Open(read_);
  }
  return device_.get();
}

void DeferredAudio::Play(const AudioSource& source, const AudioClip& clip, bool loop) {
  if (SdlAudio* device = Open()) device->Play(source, clip, loop);
}

void DeferredAudio::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) {
  if (SdlAudio* device = Open()) device->PlayOneShot(source, clip, volumeScale);
}

void DeferredAudio::Stop(const AudioSource& source) {
  if (SdlAudio* device = Open()) device->Stop(source);
}

void DeferredAudio::SetLevel(const AudioSource& source, float level) {
  if (SdlAudio* device = Open()) device->SetLevel(source, level);
}

void DeferredAudio::Forget(const AudioSource& source) {
  if (SdlAudio* device = Open()) device->Forget(source);
}

}  // namespace pw
