#pragma once
// Comparison game 1: three pictures of one fruit in three sizes, dragged onto the small, medium
// and large panels. The shared quiz frame (quiz/frame) does the common steps.
#include <string>
#include <vector>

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

class OnObjects;
class SetHighlight;

class Concept1_Com : public DragQuizGame {
 public:
  static constexpr int kNextScene = 3, kPrevScene = 4;
  Concept1_Com()
      : DragQuizGame({.next = kNextScene, .previous = kPrevScene, .toNext = MenuOnce::Clear, .toPrevious = MenuOnce::Clear}) {}

  // Questions.
  int CurrentQuiz = 0;
  int TotalQuiz = 0;
  std::vector<int> QuizNo;
  int Once = 0;
  static inline int Chances = 0;  // correct drops of the current question
  PW_PROCESS_STATICS(Chances)

  // Content, by content index.
  std::vector<const Sprite*> Small_Fruits, Medium_Fruits, Large_Fruits;
  std::vector<const AudioClip*> FruitsSFX;
  std::vector<Ref<GameObject>> FruitsObj2;  // small, medium, large
  std::vector<Ref<GameObject>> FruitsObj;   // the same in this question's order
  Ref<Text> FruitTxt;
  std::vector<Ref<OnObjects>> AllObjects;  // the panels' pictures, hidden as each question starts

  // Layout.
  std::vector<Ref<GameObject>> Pos;
  std::vector<int> Pos2;

  // Screen.
  Ref<GameObject> LockPnl, GameOverPnl;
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
  Routine StartFruitName();
  Routine LoadSound();
  Routine ShowHint();
  void OffLayout();

 protected:
  void BeforeLeaving(Exit) override { Chances = 0; }
};

}  // namespace pw::game
