#pragma once
// Counting game 2: five to ten like pictures dragged one by one into a basket, while a counter
// and a voice count along; the total is said when the last one is in.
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

class Concept2_count : public DragQuizGame {
 public:
  static constexpr int kGameType = 4;
  static constexpr int kNextScene = 10, kPrevScene = 5;
  Concept2_count()
      : DragQuizGame({.next = kNextScene,
                      .previous = kPrevScene,
                      .mainMenu = MenuOnce::Clear,
                      .restart = MenuOnce::Set,
                      .toNext = MenuOnce::Clear,
                      .toPrevious = MenuOnce::Clear}) {}

  // Questions.
  int CurrentQuiz = 0;
  int TotalQuiz = 0;
  std::vector<int> QuizNo;
  // The picture of every draggable of a question, by content index, named name-key ("Carrot-B").
  std::vector<const Sprite*> Large_Fruits;
  std::vector<Ref<GameObject>> FruitsObj;  // at least ten; object k always stands in slot Pos2[k]
  std::vector<Ref<GameObject>> Pos;
  std::vector<int> Pos2;
  static inline int Chances = 0;  // pictures in the basket in this question
  PW_PROCESS_STATICS(Chances)

  // Screen.
  Ref<GameObject> LockPnl, GameOverPnl;
  Ref<GameObject> GameOverPnl2;  // optional: no second game-over panel
  Ref<Text> Counter;
  Ref<SetHighlight> Code;        // optional: the basket has no hover highlight
  std::vector<Ref<OnObjects>> AllObjects;  // the pictures shown in the basket
  Ref<Animator> Monkey;          // optional: no mascot

  // Audio, all optional: what is not set stays silent. The counting voice is the sound of a
  // right drop: the scene sets no CorrectSnd.
  Ref<AudioSource> Source4;
  std::vector<const AudioClip*> appriciationSFX;
  std::vector<const AudioClip*> NumbersSFX;  // entry k says k + 1
  Ref<AudioSource> source, source1;          // the counting voice; the appreciation

  // The question.
  int Once = 0;
  int currentNumber = 0;  // pictures to drag, 5 to 10; 0 once the question is won
  int Num = 0;            // the count on the counter
  int Val = 0;            // pictures of the last question built
  int lastN = 0;          // pictures of the question just won
  const Sprite* BallSp = nullptr;  // the last question's picture
  std::string NameOfBall;          // and its name part

  void Start() override;

  void StartConcept1();
  void CheckChances();
  void PlayWrongSnd();
  void SetObject(GameObject* Ob);
  void DragFaild(GameObject* Ob);
  void Reset();
  Routine StartFruitName();
  Routine ShowSounds();
  void OnGameOver();
  Routine ShowHint();

 protected:
  void BeforeLeaving(Exit) override { Chances = 0; }
};

}  // namespace pw::game
