#pragma once
// What the drag games have in the same form under the same names, besides the ways out of
// QuizGame: the effect and voice sources with their clips, the looping drag sound, the hint hand
// with its timer, and the operations that use only these. A drag game derives from DragQuizGame
// and its PW_SCRIPT lists only its own members.
#include <type_traits>
#include <vector>

#include "quiz/frame/quiz_game.h"

namespace pw {
class AudioSource;
struct AudioClip;
}  // namespace pw

namespace pw::game {

class DragQuizGame : public QuizGame {
 public:
  // Audio, all optional: what is not set stays silent.
  Ref<GameObject> AllSources, BGSOUND;  // the effect sources' parent, the music
  Ref<AudioSource> Source, Source222;   // effects and names; the appreciation and the jingle
  const AudioClip* CorrectSnd = nullptr;
  const AudioClip* WrongSnd = nullptr;
  const AudioClip* GameComplete = nullptr;
  const AudioClip* ClapSound = nullptr;
  std::vector<const AudioClip*> AppriSFX;
  Ref<GameObject> DragSnd;  // shown while a picture is dragged

  // The hint hand and where it moves from and to.
  Ref<GameObject> Hands, DragPosStart, DropArea;
  // Hint timer.
  int Timer = 5;
  float ValueTime = 0;
  bool Stop = false;
  bool StarT = false;
  bool OnlyOnce = false;

  // The hint timer.
  void Update() override;
  void PlayCorrectSnd();
  void DraggingOn();
  void DraggingOff();
  Routine ClapSnd();

  template <class T>
  static void Reflect(TypeBuilder<T>& t) {
    if constexpr (std::is_same_v<T, DragQuizGame>)
      t.template Base<QuizGame>();
    else
      t.template Base<DragQuizGame>();
  }

 protected:
  explicit DragQuizGame(Ways ways) : QuizGame(ways) {}
};

}  // namespace pw::game
