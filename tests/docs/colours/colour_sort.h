#pragma once
// A drag game of two baskets: each question brings a red and a yellow fruit, and the child puts
// each into the basket of its colour. The smallest game on the quiz frame (docs/quiz-game.md).
#include <vector>

#include "platform/core/process_statics.h"
#include "platform/core/routine.h"
#include "quiz/frame/quiz_game.h"

namespace pw {
class Animator;
class AudioSource;
struct AudioClip;
struct Sprite;
}  // namespace pw

namespace pw::game {

class OnObjects;

class ColourSort : public QuizGame {
 public:
  static constexpr int kGameType = 90;  // DropLogic::GameType while it runs
  ColourSort() : QuizGame({.next = 0, .previous = 0}) {}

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
  // Optional: what is not set stays silent.
  Ref<AudioSource> Source, Source222;
  const AudioClip* CorrectSnd = nullptr;
  const AudioClip* WrongSnd = nullptr;
  const AudioClip* GameComplete = nullptr;
  const AudioClip* ClapSound = nullptr;
  std::vector<const AudioClip*> AppriSFX;

  // Hint timer.
  Ref<GameObject> Hands, DragPosStart, DropArea;
  int Timer = 5;
  float ValueTime = 0;
  bool Stop = false;
  bool StarT = false;
  bool OnlyOnce = false;

  void Start() override;
  void Update() override;

  void StartConcept1();
  void CheckChances();
  void PlayCorrectSnd();
  void PlayWrongSnd();
  void SetObject(GameObject* Ob);
  void DragFaild(GameObject* Ob);
  void Reset();
  Routine LoadSound();
  Routine ClapSnd();
  Routine ShowHint();

 protected:
  void BeforeLeaving(Exit) override { Chances = 0; }
};

}  // namespace pw::game
