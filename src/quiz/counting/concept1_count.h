#pragma once
// Counting game 1: two drawn hands count up finger by finger while a voice says each number;
// the child then taps the right number among three answer buttons.
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "quiz/frame/quiz_game.h"

namespace pw {
class Animator;
class AudioSource;
class Button;
class Image;
class Text;
struct AudioClip;
struct Sprite;
}  // namespace pw

namespace pw::game {

class Concept1_count : public QuizGame {
 public:
  static constexpr int kNextScene = 6, kPrevScene = 10;
  Concept1_count()
      : QuizGame({.next = kNextScene,
                  .previous = kPrevScene,
                  .mainMenu = MenuOnce::Clear,
                  .restart = MenuOnce::Set,
                  .toNext = MenuOnce::Clear,
                  .toPrevious = MenuOnce::Clear}) {}

  int CurrentQuiz = 0;
  int TotalQuiz = 0;
  std::vector<int> QuizNo;
  std::vector<int> Numbers;                 // the number asked, by content index (1 to 10)
  std::vector<const Sprite*> CountingSp;    // right hand 1-5 fingers, then left hand 1-5
  const Sprite* RightBlank = nullptr;
  const Sprite* LeftBlank = nullptr;
  Ref<Image> RightHand, LeftHand;
  std::vector<Ref<Text>> OptionTxt;         // each one's parent is its answer button
  Ref<GameObject> AllSources, BGSOUND;      // optional: no switching of effects and music
  int Once = 0;
  int CurrentNumber = 0;
  const Sprite* ButtonCorrectAnswer = nullptr;
  const Sprite* ButtonWrongAnswer = nullptr;
  const Sprite* CommonView = nullptr;
  Color White{1, 1, 1, 1}, Brown{0.45f, 0.27f, 0.1f, 1};
  Ref<AudioSource> source;
  // Optional: what is not set stays silent.
  const AudioClip* CorrectAnswer = nullptr;
  const AudioClip* WrongAnswer = nullptr;
  const AudioClip* GameComplete = nullptr;
  Ref<GameObject> GameOverPnl;
  Ref<GameObject> GameOverPnlEffect;  // optional: no celebration effect
  Ref<GameObject> LockPnl;
  std::vector<const AudioClip*> NumbersSFX;  // entry k says k + 1
  int CN = 0;                                // numbers spoken in this question
  std::vector<const AudioClip*> appriciationSFX;  // optional: no praise after a right answer
  std::vector<Ref<Button>> Options;
  Ref<Animator> Monkey;                // optional: no mascot
  const AudioClip* ClapSound = nullptr;  // optional: silent claps
  Ref<GameObject> Hands;
  float ValueTime = 0;
  int Timer = 5;
  bool Stop = false;
  bool StarT = false;
  bool OnlyOnce = false;

  void Start() override;
  void Update() override;

  void StartConcept1();
  void checkAnswer(Text* field);
  void ClickNumber();
  Routine ShowNumber();
  void Clicked();
  void ResetView();
  Routine ShowSounds();
  Routine ClapSnd();
  Routine ShowHint();

 protected:
  // The voice stops; the next game also ends the pending calls (the game over's own LoadNext).
  void BeforeLeaving(Exit exit) override;

 private:
  void SetOptionsTappable(bool on);
  // Finger picture j (0-based) on its hand.
  void DrawFingers(int j);
  void GameOver();
};

}  // namespace pw::game
