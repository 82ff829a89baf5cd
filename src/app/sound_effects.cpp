#include "app/sound_effects.h"

#include "platform/audio/audio.h"
#include "platform/core/game_object.h"

namespace pw {

void SoundEffects::Reflect(TypeBuilder<SoundEffects>& t) { t.Operation("PlayClip", &SoundEffects::PlayClip); }
PW_REGISTER(SoundEffects)

void SoundEffects::PlayClip(std::string clipKey) {
  auto* source = gameObject().GetComponent<AudioSource>();
  if (!source) throw MissingReference("SoundEffects on " + gameObject().Path() + " needs an AudioSource");
  source->PlayOneShot(AudioClip::LoadAsset(clipKey));
}

}  // namespace pw
