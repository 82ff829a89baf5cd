#pragma once
// Matching game 2: twelve flowers, four of each of three kinds, dragged into the vase of their
// kind; each right drop shows one more flower in the vase. The shared quiz frame (quiz/frame)
// does the common steps.
#include <vector>

#include "platform/core/process_statics.h"
#include "platform/core/routine.h"
#include "quiz/frame/quiz_game.h"

namespace pw {
class Animator;
class AudioSource;
class Image;
struct AudioClip;
struct Sprite;
}  // namespace pw

namespace pw::game {

class SetHighlight;

class Concept2_match2 : public QuizGame {
 public:
  static constexpr int kGameType = 6, kNextScene = 9, kPrevScene = 7;
  static constexpr int kGroups = 3, kFlowersEach = 4, kShownInside = 6;
  Concept2_match2() : QuizGame({.next = kNextScene, .previous = kPrevScene, .toPrevious = MenuOnce::Clear}) {}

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
  Ref<GameObject> Hands;
  Ref<GameObject> DragPosStart, DropArea;  // set by the game: the first flower and its vase
  Ref<SetHighlight> Code;                  // optional: the vases have no hover highlights

  // Audio, all optional: what is not set stays silent.
  Ref<GameObject> AllSources, BGSOUND;
  Ref<AudioSource> Source, Source222;
  const AudioClip* CorrectSnd = nullptr;
  const AudioClip* WrongSnd = nullptr;
  const AudioClip* GameComplete = nullptr;
  const AudioClip* ClapSound = nullptr;
  std::vector<const AudioClip*> AppriSFX;

  // Hint timer.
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
  void OnInnerObject(GameObject* Object);
  Routine StartFruitName();
  Routine LoadSound();
  Routine ClapSnd();
  Routine ShowHint();

 protected:
  void BeforeLeaving(Exit) override { Chances = 0; }
};

}  // namespace pw::game
