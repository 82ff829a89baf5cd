#pragma once
// Comparison game 3: a balance. One fruit in three sizes stands in three slots; one size at a
// time lies on the balance's far pan, and the child drags the picture of the same size onto the
// near pan. A right drop levels the balance, a wrong one tips it to the heavier side.
#include <string>
#include <vector>

#include "platform/core/process_statics.h"
#include "platform/core/reflection.h"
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

class Concept3_Com : public DragQuizGame {
 public:
  static constexpr int kNextScene = 2, kPrevScene = 3;
  // The pan in use and the place of the others, out of view.
  static constexpr float kPanInUseX = -239, kPanAwayX = -5000;
  Concept3_Com()
      : DragQuizGame({.next = kNextScene,
                  .previous = kPrevScene,
                  .mainMenu = MenuOnce::Clear,
                  .toNext = MenuOnce::Clear,
                  .toPrevious = MenuOnce::Clear}) {}
  // `_Values` as scene data spells it.
  static void Reflect(TypeBuilder<Concept3_Com>& t) {
    DragQuizGame::Reflect(t);
    t.Field("_Values", &Concept3_Com::Values);
  }

  // Questions: QuizNo is shuffled anew for every question; the game ends when QuesAsked reaches
  // TotalQuiz.
  int CurrentQuiz = 0;
  int TotalQuiz = 0;
  std::vector<int> QuizNo;
  int Once = 0;  // never set: every question shuffles QuizNo
  int QuesAsked = 0;
  int CurrentType = 0;  // sizes of this question brought into view
  int Once2 = 0;        // 0: the next question shows the balance unturned
  int PP = 0;           // the hint's targets: 0 unset, 1 to 3 the size + 1, 4 or 5 taken
  static inline int Chances = 0;  // right drops of the current question
  static inline Ref<GameObject> PanelCurrent;  // the pan of the last judged drop
  static inline std::string Trigger;           // the balance's animation for the last wrong drop
  PW_PROCESS_STATICS(Chances, PanelCurrent, Trigger)

  // Content, by content index.
  std::vector<const Sprite*> Small_Fruits, Medium_Fruits, Large_Fruits;
  std::vector<const AudioClip*> FruitsSFX;
  std::vector<Ref<GameObject>> FruitsObj;       // small, medium, large, never reordered
  Ref<GameObject> Taraju;                       // the balance
  std::vector<Ref<GameObject>> Objects_Panels;  // the pans, small, medium, large
  std::vector<Ref<GameObject>> Images_Objects;  // the fruit on the far pan, one per size
  std::vector<int> Values;                      // the order of the sizes in this question
  std::vector<Ref<GameObject>> DummyObjs;       // a wrong drop's picture on the pan, by key S, M, L
  std::vector<Ref<OnObjects>> AllObjects;       // what right drops reveal on each pan
  std::string NameOfBall;                       // this question's fruit
  const Sprite* BallSp = nullptr;               // its large picture
  Ref<GameObject> DummyObj;                     // the object of the last wrong drop
  const Sprite* OldSprite = nullptr;            // and its picture

  // Layout.
  std::vector<Ref<GameObject>> Pos;
  std::vector<int> Pos2;

  // Screen.
  Ref<GameObject> LockPnl, GameOverPnl;
  Ref<GameObject> OldPnl;          // optional: nothing more shown at a silent game over
  Ref<GameObject> GameOverEffect;  // optional: no celebration effect
  Ref<Animator> Monkey;            // optional: no mascot

  // The fruit landing on the pan; optional: silent.
  Ref<AudioSource> source2;
  const AudioClip* Drop = nullptr;

  void Start() override;

  void StartConcept1();
  void CheckChances();
  void CheckAnim();
  void PlayWrongSnd(GameObject* objects);
  void OnIt();
  void SetObject(GameObject* Ob);
  void DragFaild(GameObject* Ob);
  void Reset();
  void FF();
  void StopMonkey();
  void OnGameOver();
  // In place: another fruit, the hint armed again; the questions won are kept.
  void LoadRestart() override;
  Routine StartFruitName();
  Routine LoadSound();
  Routine ShowHint();

 protected:
  void BeforeLeaving(Exit) override { Chances = 0; }

 private:
  // Size t of this question's fruit on the far pan, pan t in use.
  void BringIntoView(int t, bool fromCheckChances);
  // Turned half round about the vertical axis on an even draw from 1 to 9, else unturned.
  void TurnBalance();
  void ReturnAll();
  // The balance's animator of the pan of the last judged drop; null without one.
  Animator* Balance() const;
};

}  // namespace pw::game
