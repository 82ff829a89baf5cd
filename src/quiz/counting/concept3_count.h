#pragma once
// Counting game 3: a container with one place for each picture of the question (1 to 10). The
// child fills every place with the first picture, the places grow taller, and a second picture
// goes on top of each; a voice counts every drop.
#include <vector>

#include "platform/core/math.h"
#include "platform/core/process_statics.h"
#include "platform/core/routine.h"
#include "quiz/frame/drag_quiz_game.h"

namespace pw {
class Animator;
class AudioSource;
class Text;
struct AudioClip;
struct Sprite;
}  // namespace pw

namespace pw::game {

class DragDropManager;
class OnObjects;

class Concept3_count : public DragQuizGame {
 public:
  static constexpr int kGameType = 10;
  static constexpr int kNextScene = 5, kPrevScene = 6;
  Concept3_count()
      : DragQuizGame({.next = kNextScene,
                      .previous = kPrevScene,
                      .mainMenu = MenuOnce::Clear,
                      .restart = MenuOnce::Set,
                      .toNext = MenuOnce::Clear,
                      .toPrevious = MenuOnce::Clear}) {}

  // Questions: a QuizNo value c asks for c + 1 pictures a stage and shows container c.
  int CurrentQuiz = 0;
  int TotalQuiz = 0;
  std::vector<int> QuizNo;
  std::vector<const Sprite*> Large_Fruits;  // the first stage's picture, then the second's
  std::vector<Ref<GameObject>> Objects;     // one container per count; its first child the hint's target
  std::vector<Vec3> ObjectPos;              // where each container shows
  std::vector<Ref<GameObject>> FruitsObj;   // at least ten; object k always stands in slot Pos2[k]
  std::vector<Ref<GameObject>> Pos;
  std::vector<int> Pos2;

  // Class-wide: they outlive the scene, and every way out clears them.
  static inline int Chances = 0;  // drops of the current stage
  static inline int Num = 0;      // the count on the counter
  static inline int Number = 0;   // the stage: 0 first, 1 second
  static inline bool Resets = false;  // the scene was just restarted
  PW_PROCESS_STATICS(Chances, Num, Number, Resets)

  // Screen.
  Ref<GameObject> LockPnl, GameOverPnl;
  Ref<GameObject> OldPnl, GameOverPnl2;  // optional: no further game-over panels
  Ref<Text> Counter;
  std::vector<Ref<OnObjects>> AllObjects;  // the pictures shown in the places
  Ref<Animator> Monkey;                    // optional: no mascot
  Ref<DragDropManager> DDM;                // found as the scene starts: its panels are the places

  // Audio, all optional: what is not set stays silent.
  Ref<AudioSource> Source2222, Source22222;
  std::vector<const AudioClip*> Numbers_Sfx;  // entry k says k + 1

  int Once = 0;
  int currentNumber = 0;  // pictures a stage, 1 to 10; 0 once the question is won

  void Start() override;

  void StartConcept1();
  void CheckChances();
  void WaitForNext();
  Routine LoadSound();
  void TurnOffOld();
  Routine LoadSound2();
  void PlayWrongSnd();
  void SetObject(GameObject* Ob);
  void DragFaild(GameObject* Ob);
  void Reset();
  Routine StartFruitName();
  Routine ShowHint();

 protected:
  void BeforeLeaving(Exit exit) override;

 private:
  // Objects 0 to count - 1 in their slots with the stage's picture.
  void PlaceStage(int count);
  // The drop panels of the scene's manager.
  std::vector<GameObject*> Places() const;
};

}  // namespace pw::game
