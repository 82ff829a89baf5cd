#pragma once
// A drag game of two baskets: each question brings a red and a yellow fruit, and the child puts
// each into the basket of its colour. The smallest game on the quiz frame (docs/quiz-game.md).
#include <vector>

#include "platform/core/process_statics.h"
#include "platform/core/routine.h"
#include "quiz/frame/drag_quiz_game.h"

namespace pw {
class Animator;
struct Sprite;
}  // namespace pw

namespace pw::game {

class OnObjects;

class ColourSort : public DragQuizGame {
 public:
  static constexpr int kGameType = 90;  // DropLogic::GameType while it runs
  ColourSort() : DragQuizGame({.next = 0, .previous = 0}) {}

  // Questions.
  int CurrentQuiz = 0;
  int TotalQuiz = 0;
  std::vector<int> QuizNo;
  int Once = 0;
  static inline int Chances = 0;  // right drops of the current question
  PW_PROCESS_STATICS(Chances)

  // Content, by content index: pictures named fruit-colour ("Apple-Red").
  std::vector<const Sprite*> Reds, Yellows;

  // The two fruits (red, yellow), their slots and the baskets' revealed fruits.
  std::vector<Ref<GameObject>> FruitsObj, Pos;
  std::vector<int> Pos2;
  std::vector<Ref<OnObjects>> AllObjects;

  Ref<GameObject> GameOverPnl;
  Ref<Animator> Monkey;  // optional: no mascot

  void Start() override;

  void StartConcept1();
  void CheckChances();
  void PlayWrongSnd();
  void SetObject(GameObject* Ob);
  void DragFaild(GameObject* Ob);
  void Reset();
  Routine LoadSound();
  Routine ShowHint();

 protected:
  void BeforeLeaving(Exit) override { Chances = 0; }
};

}  // namespace pw::game
