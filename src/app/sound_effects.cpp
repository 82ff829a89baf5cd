/*
 * Plays a clip, loaded by key, as a one-shot; its object must carry an AudioSource, or PlayClip
 * throws.
 */
#include "app/sound_effects.h"

#include "platform/audio/audio.h"
#include "platform/core/game_object.h"

namespace pw::game {

PW_SCRIPT(SoundEffects, PlayClip)

void SoundEffects::PlayClip(std::string clipKey) {
  auto* source = gameObject().GetComponent<AudioSource>();
  if (!source) throw MissingReference("SoundEffects on " + gameObject().Path() + " needs an AudioSource");
  source->PlayOneShot(AudioClip::LoadAsset(clipKey));
}

}  // namespace pw::game
