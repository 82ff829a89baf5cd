#pragma once
// Matching game 2: twelve flowers, four of each of three kinds, dragged into the vase of their
// kind; each right drop shows one more flower in the vase. The shared quiz frame (quiz/frame)
// does the common steps.
#include <vector>

#include "platform/core/process_statics.h"
#include "platform/core/routine.h"
#include "quiz/frame/drag_quiz_game.h"

namespace pw {
class Animator;
class AudioSource;
class Image;
struct AudioClip;
struct Sprite;
}  // namespace pw

namespace pw::game {

class SetHighlight;

class Concept2_match2 : public DragQuizGame {
 public:
  static constexpr int kGameType = 6, kNextScene = 9, kPrevScene = 7;
  static constexpr int kGroups = 3, kFlowersEach = 4, kShownInside = 6;
  Concept2_match2() : DragQuizGame({.next = kNextScene, .previous = kPrevScene, .toPrevious = MenuOnce::Clear}) {}

  // Questions: three entries of QuizNo each, one per vase, in the scene's order.
  int CurrentQuiz = 0;
  int TotalQuiz = 0;
  std::vector<int> QuizNo;
  int Once = 0;
  int currentNumber = 0;  // the next entry of QuizNo to take
  static inline int Chances = 0;  // right drops of the current question
  PW_PROCESS_STATICS(Chances)

  // Content, by content index: each vase's front and back and the flower it takes.
  std::vector<const Sprite*> FrontImages, BackFrames, Folwers;
  std::vector<Ref<Image>> FrontObject, BackObject;
  std::vector<Ref<GameObject>> AllObjects;  // per vase, the flowers shown inside it
  std::vector<Ref<GameObject>> FruitsObj;   // twelve flowers, four per vase in order

  // Layout.
  std::vector<Ref<GameObject>> Pos;
  std::vector<int> Pos2;

  // Screen.
  Ref<GameObject> LockPnl, GameOverPnl;
  Ref<GameObject> GameOverPnl2, OldPnl;  // optional: no second or further panel
  Ref<Animator> Monkey;                  // optional: no mascot
  Ref<SetHighlight> Code;  // optional: the vases have no hover highlights
  // DragPosStart and DropArea are set by the game: the first flower and its vase.

  void Start() override;

  void StartConcept1();
  void CheckChances();
  void PlayWrongSnd();
  void SetObject(GameObject* Ob);
  void DragFaild(GameObject* Ob);
  void Reset();
  void OnInnerObject(GameObject* Object);
  Routine StartFruitName();
  Routine LoadSound();
  Routine ShowHint();

 protected:
  void BeforeLeaving(Exit) override { Chances = 0; }
};

}  // namespace pw::game
