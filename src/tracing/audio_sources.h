#pragma once
// The sound object that lives for the whole process: source 0 plays the background music,
// source 1 the voice. Its music switch is stored under "MusicStatus".
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace pw {
class AudioSource;
class Image;
struct AudioClip;
struct Sprite;
}  // namespace pw

namespace pw::game {

class AudioSources : public Component {
 public:
  static inline Ref<AudioSources> instance;
  static constexpr const char* musicStatusKey = "MusicStatus";

  std::vector<Ref<AudioSource>> audioSources;
  const AudioClip* bubbleSFX = nullptr;  // optional: no bubble sound without it

  void Awake() override;
  void MuteMusic();
  void UnMuteMusic();
  void SaveData();
  void PlayBubbleSFX();
  bool MusicMuted() const;
};

// The music button: shows whether the music is muted and switches it.
class MusicToggle : public Component {
 public:
  const Sprite* musicOn = nullptr;
  const Sprite* musicOff = nullptr;
  Ref<Image> musicButton;

  void Start() override { SetImageStatus(); }
  void ToggleMusic();
  void SetImageStatus();
};

}  // namespace pw::game
