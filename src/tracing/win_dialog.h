#pragma once
// The dialog shown when a shape is traced: it pops in, and its animation fades in the time
// stars one by one with a sound each.
#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "tracing/shapes_manager.h"

namespace pw {
class Animator;
class AudioSource;
class Text;
struct AudioClip;
}  // namespace pw

namespace pw::game {

class Timer;

class WinDialog : public Component {
 public:
  ShapesManager::Shape::StarsNumber starsNumber = ShapesManager::Shape::ZERO;
  const AudioClip* starSoundEffect = nullptr;
  // Optional, each: its own animator, those of Stars/FirstStarFading, ..., the text of Level and the
  // second source of "AudioSources" when not set.
  Ref<Animator> WinDialogAnimator;
  Ref<Animator> firstStarFading;
  Ref<Animator> secondStarFading;
  Ref<Animator> thirdStarFading;
  Ref<Text> levelTitle;
  Ref<Timer> timer;
  Ref<AudioSource> effectsAudioSource;
  bool visible = false;

  void Start() override;
  void OnEnable() override { Hide(); }
  void Show();
  void Hide();
  Routine FadeStars();
  void SetLevelTitle(const std::string& value);

 private:
  void ShowStar(const Ref<Animator>& star);
};

}  // namespace pw::game
