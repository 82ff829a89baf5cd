#pragma once
// Matching game 1: three pictures dragged onto their frames (each panel shows the shadow of one
// of them). The shared quiz frame (quiz/frame) does the common steps.
#include <string>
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

class Concept2_match : public DragQuizGame {
 public:
  static constexpr int kGameType = 5, kNextScene = 8, kPrevScene = 9;
  Concept2_match()
      : DragQuizGame({.next = kNextScene,
                      .previous = kPrevScene,
                      .mainMenu = MenuOnce::Clear,
                      .restart = MenuOnce::Set,
                      .toNext = MenuOnce::Clear,
                      .toPrevious = MenuOnce::Clear}) {}

  // Questions: three entries of QuizNo each, one per picture.
  int CurrentQuiz = 0;
  int TotalQuiz = 0;
  std::vector<int> QuizNo;
  int Once = 0;
  int currentNumber = 0;  // the next entry of QuizNo to take
  static inline int Chances = 0;  // right drops of the current question
  static inline std::string NameObject;  // picture name of the last right drop
  PW_PROCESS_STATICS(Chances, NameObject)

  // Content, by content index.
  std::vector<const Sprite*> Images, Frames;
  std::vector<const AudioClip*> MatchingSFX;  // spoken names, found by the picture's name
  std::vector<Ref<Image>> DropPanels, InnerFrames;
  std::vector<Ref<GameObject>> FruitsObj;

  // Layout.
  std::vector<Ref<GameObject>> Pos;
  std::vector<int> Pos2;

  // Screen.
  Ref<GameObject> LockPnl, GameOverPnl;
  Ref<GameObject> GameOverPnl2, OldPnl;  // optional: no second or further panel
  Ref<Animator> Monkey;                  // optional: no mascot

  // Audio, optional: what is not set stays silent.
  Ref<AudioSource> Source22, source2;
  const AudioClip* Drop = nullptr;

  void Start() override;

  void StartConcept1();
  void CheckChances();
  void FindObject();
  void PlayWrongSnd();
  void PlayBlob();
  void SetObject(GameObject* Ob);
  void DragFaild(GameObject* Ob);
  void Reset();
  Routine StartFruitName();
  Routine LoadSound();
  Routine ShowHint();

 protected:
  void BeforeLeaving(Exit) override { Chances = 0; }
};

}  // namespace pw::game
