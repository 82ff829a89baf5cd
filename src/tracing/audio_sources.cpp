/*
 * Keeps one sound object alive across scenes and holds the music's state in the mute flag of its
 * source 0. The stored setting, the button's picture and a scene's own music are all derived from
 * that flag. Awake loads the stored value into it, and MuteMusic and UnMuteMusic change it and
 * write it back. MusicToggle and SceneMusic reach it through the shared instance and do nothing
 * while there is none.
 */
#include "tracing/audio_sources.h"

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/graphics/sprite.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/ui.h"

namespace pw::game {

PW_SCRIPT(AudioSources, audioSources, bubbleSFX, MuteMusic, UnMuteMusic, SaveData, PlayBubbleSFX)
PW_SCRIPT(MusicToggle, musicOn, musicOff, musicButton, ToggleMusic, SetImageStatus)
PW_REQUIRED(MusicToggle, musicOn, musicOff, musicButton)

// A scene's own music follows the music button: muted while the process-wide music is.
class SceneMusic : public Component {
 public:
  // Polled each frame, so a switch of the button reaches the scene's source without a call;
  // SetMute runs only when the two differ.
  void Update() override {
    AudioSources* sound = AudioSources::instance.get();
    auto* music = gameObject().GetComponent<AudioSource>();
    if (sound && music && music->mute != sound->MusicMuted()) music->SetMute(sound->MusicMuted());
  }
};

PW_SCRIPT(SceneMusic)

void AudioSources::Awake() {
  // A second sound object destroys itself and returns before it touches the store, so the first
  // one's state stands.
  if (instance && instance.get() != this) {
    Engine::Get().Destroy(&gameObject());
    return;
  }
  instance = this;
  audioSources.clear();
  for (AudioSource* source : gameObject().GetComponents<AudioSource>()) audioSources.emplace_back(source);
  if (PrefsStore::Current().GetInt(musicStatusKey) != 0)
    MuteMusic();
  else
    UnMuteMusic();
  Engine::Get().DontDestroyOnLoad(&gameObject());
}

// Without a source 0 the music counts as not muted.
bool AudioSources::MusicMuted() const { return !audioSources.empty() && audioSources[0] && audioSources[0]->mute; }

void AudioSources::MuteMusic() {
  if (!audioSources.empty() && audioSources[0]) audioSources[0]->SetMute(true);
  SaveData();
}

void AudioSources::UnMuteMusic() {
  if (!audioSources.empty() && audioSources[0]) audioSources[0]->SetMute(false);
  SaveData();
}

// Reads the flag back from the source, so callers must set it before they save.
void AudioSources::SaveData() {
  PrefsStore& store = PrefsStore::Current();
  store.SetInt(musicStatusKey, MusicMuted() ? 1 : 0);
  store.Save();
}

void AudioSources::PlayBubbleSFX() {
  if (!bubbleSFX || audioSources.size() < 2 || !audioSources[1]) return;
  audioSources[1]->PlayOneShot(bubbleSFX);
}

void MusicToggle::ToggleMusic() {
  AudioSources* sound = AudioSources::instance.get();
  if (!sound) return;
  if (sound->MusicMuted())
    sound->UnMuteMusic();
  else
    sound->MuteMusic();
  SetImageStatus();
}

void MusicToggle::SetImageStatus() {
  AudioSources* sound = AudioSources::instance.get();
  if (!sound) return;
  musicButton->sprite = sound->MusicMuted() ? musicOff : musicOn;
}

}  // namespace pw::game
