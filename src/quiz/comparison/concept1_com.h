#pragma once
// Comparison game 1: three pictures of one fruit in three sizes, dragged onto the small, medium
// and large panels. The shared quiz frame (quiz/frame) does the common steps.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/core/routine.h"
#include "platform/core/process_statics.h"

namespace pw {
class Animator;
class AudioSource;
class Text;
struct AudioClip;
struct Sprite;
}  // namespace pw

namespace pw::game {

class SetHighlight;

class Concept1_Com : public Component {
 public:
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

  // Layout.
  std::vector<Ref<GameObject>> Pos;
  std::vector<int> Pos2;

  // Screen.
  Ref<GameObject> LockPnl, GameOverPnl, GameOverEffect;
  Ref<Animator> Monkey;
  Ref<GameObject> Hands, DragPosStart, DropArea;
  Ref<SetHighlight> Code;

  // Audio.
  Ref<GameObject> AllSources, BGSOUND;
  Ref<AudioSource> Source, Source222, Source2;
  const AudioClip* CorrectSnd = nullptr;
  const AudioClip* WrongSnd = nullptr;
  const AudioClip* GameComplete = nullptr;
  const AudioClip* ClapSound = nullptr;
  const AudioClip* Click = nullptr;
  const AudioClip* Close = nullptr;
  std::vector<const AudioClip*> AppriSFX;
  Ref<GameObject> DragSnd;
  RoutineHandle lastRoutine = 0;  // the running claps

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
  void DraggingOn();
  void DraggingOff();
  Routine StartFruitName();
  Routine LoadSound();
  Routine ClapSnd();
  Routine ShowHint();
  void LoadMainMenu();
  void LoadRestart();
  void LoadNext();
  void LoadPrev();
  void ClickSnd();
  void CloseSnd();
  void OffLayout();

  static constexpr int kNextScene = 3, kPrevScene = 4;

 private:
  // What is wrong with the scene's data for this game, "" when nothing.
  std::string ContentProblem() const;
};

}  // namespace pw::game
