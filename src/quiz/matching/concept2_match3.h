#pragma once
// Matching game 3: a car, a house or a rocket built from its parts. Each question shows one
// build's outline with its parts below; every part dragged onto its place fills it, and the
// finished build grows, is named and spoken, and the car drives off or the rocket flies up.
// The shared quiz frame (quiz/frame) does the common steps.
#include <vector>

#include "platform/core/process_statics.h"
#include "platform/core/routine.h"
#include "quiz/frame/drag_quiz_game.h"

namespace pw {
class Animator;
class AudioSource;
class Text;
struct AudioClip;
}  // namespace pw

namespace pw::game {

class DetectPosBottom;

class Concept2_match3 : public DragQuizGame {
 public:
  static constexpr int kGameType = 7, kNextScene = 7, kPrevScene = 8;
  enum Build { kCar = 0, kHouse = 1, kRocket = 2, kBuilds = 3 };
  Concept2_match3()
      : DragQuizGame({.next = kNextScene,
                      .previous = kPrevScene,
                      .mainMenu = MenuOnce::Clear,
                      .restart = MenuOnce::Set,
                      .toNext = MenuOnce::Clear,
                      .toPrevious = MenuOnce::Clear}) {}

  // Questions: one build each.
  int CurrentQuiz = 0;
  int TotalQuiz = 0;
  std::vector<int> QuizNo;
  int Once = 0;
  static inline int Chances = 0;  // right drops of the current question
  PW_PROCESS_STATICS(Chances)

  // The builds, by type: the outline in use stands at (0, 0, 0), the others at (1500, 0, 0).
  std::vector<Ref<GameObject>> GameTypePanels;
  std::vector<Ref<GameObject>> GameTypeBelowPanels;  // their parts, each with a DetectPosBottom
  std::vector<int> GameChances;                      // right drops that complete each build
  int chancess = 0;                                  // the current question's
  int Current = 0;                                   // the current question's build
  int Once2 = 0;                                     // the hint's targets are chosen
  std::vector<Ref<GameObject>> PosStart;             // per build, the hint's start and end
  Ref<GameObject> Door;                              // shown when the door is put in place
  Ref<Text> QuesTittle;                              // the finished build's name
  const AudioClip* carSFX = nullptr;                 // spoken names; optional: unspoken
  const AudioClip* houseSFX = nullptr;
  const AudioClip* rocketSFX = nullptr;
  Ref<AudioSource> Sour22, Sour11;                   // the name and the appreciation; optional
  Ref<GameObject> FireObj;                           // the rocket's flame
  std::vector<const AudioClip*> Prompts;             // per build, said as it comes; optional: Prompt

  // Screen.
  Ref<GameObject> LockPnl, GameOverPnl;
  Ref<GameObject> GameOverPnl2, OldPnl;  // optional: no second or further panel
  Ref<Animator> Monkey;                  // optional: no mascot
  // DragPosStart and DropArea are set by the game from PosStart.

  void Start() override;

  void StartConcept1();
  void CheckChances();
  void PlayWrongSnd();
  void SetObject(GameObject* Ob);
  void DragFaild(GameObject* Ob);
  void Reset();
  void OffReset();
  void Reset2();
  void OnInnerObject(GameObject* Object);
  Routine StartFruitName();
  Routine LoadSound();
  Routine ShowHint();

  // The parts of the current question's build; null before the first question.
  DetectPosBottom* CurrentParts() const;

 protected:
  void BeforeLeaving(Exit) override { Chances = 0; }
};

}  // namespace pw::game
