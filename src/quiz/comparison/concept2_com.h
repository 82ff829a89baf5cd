#pragma once
// Comparison game 2: one fruit in three sizes, shown at their own size and half as large again,
// dragged onto the small, medium and large panels; the fruit's name and the prompt are said as
// each question starts. A blue paddle stands until the first question, a red one at the end.
#include <optional>
#include <vector>

#include "platform/core/process_statics.h"
#include "platform/core/routine.h"
#include "quiz/frame/drag_quiz_game.h"

namespace pw {
class Animator;
class AudioSource;
struct AudioClip;
struct Sprite;
}  // namespace pw

namespace pw::game {

class OnObjects;
class SetHighlight;

class Concept2_Com : public DragQuizGame {
 public:
  static constexpr int kNextScene = 4, kPrevScene = 2;
  static constexpr float kScale = 1.5f;  // the pictures' scale once the first question exists
  Concept2_Com()
      : DragQuizGame({.next = kNextScene, .previous = kPrevScene, .toNext = MenuOnce::Clear, .toPrevious = MenuOnce::Clear}) {}

  // Questions: as many as QuizNo has entries, whatever TotalQuiz the scene sets.
  int CurrentQuiz = 0;
  int TotalQuiz = 0;
  std::vector<int> QuizNo;
  int Once = 0;
  static inline int Chances = 0;  // correct drops of the current question
  PW_PROCESS_STATICS(Chances)

  // Content, by content index; FruitsSFX's last entry is the opening prompt.
  std::vector<const Sprite*> Small_Fruits, Medium_Fruits, Large_Fruits;
  std::vector<const AudioClip*> FruitsSFX;
  std::vector<Ref<GameObject>> FruitsObj;  // the pictures, in the order of the last shuffle
  std::vector<Ref<OnObjects>> AllObjects;  // the panels' pictures, hidden as each question starts

  // Layout.
  std::vector<Ref<GameObject>> Pos;
  std::vector<int> Pos2;

  // Screen.
  Ref<GameObject> BluePaddle, RedPaddle;
  std::vector<Ref<GameObject>> Obj;  // hidden when the game ends
  Ref<GameObject> GameOverPnl, GameOverPnl2;
  Ref<GameObject> GameOverEffect;  // optional: no celebration effect
  Ref<Animator> Monkey;            // optional: no mascot
  Ref<SetHighlight> Code;  // optional: the panels have no hover highlights

  void Start() override;

  void StartConcept1();
  void CheckChances();
  void PlayWrongSnd();
  void SetObject(GameObject* Ob);
  void DragFaild(GameObject* Ob);
  void Reset();
  void OnSnd();
  void DragOff();
  void OnGame();
  Routine LoadSound();
  Routine ShowHint();

 protected:
  void BeforeLeaving(Exit) override { Chances = 0; }

 private:
  // The 1.5 scale that the receivers keep once the first question exists.
  std::optional<float> KeptScale() const;
};

}  // namespace pw::game
