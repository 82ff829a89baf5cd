#pragma once
// What every quiz game has in the same form: the buttons that leave the game (main menu,
// restart, next and previous game of the topic) and the buttons' click sounds. A game derives
// from QuizGame, names its ways out once in its constructor and says what it clears before
// any way out loads its scene; its PW_SCRIPT lists only its own members (these come along).
#include <type_traits>

#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/core/routine.h"

namespace pw {
class AudioSource;
struct AudioClip;
}  // namespace pw

namespace pw::game {

class QuizGame : public Component {
 public:
  // What a way out writes to the menu's flag `Menu.Once` (the next quiz scene skips its opening).
  enum class MenuOnce { Leave, Clear, Set };
  enum class Exit { MainMenu, Restart, Next, Previous };
  // The topic's next and previous games (build indices), and what each button writes.
  struct Ways {
    int next = 0, previous = 0;
    MenuOnce mainMenu{}, restart{}, toNext{}, toPrevious{};
  };

  // The button-sound source and its two clips; optional: silent buttons.
  Ref<AudioSource> Source2;
  const AudioClip* Click = nullptr;
  const AudioClip* Close = nullptr;
  RoutineHandle lastRoutine = 0;  // the running claps of a game over
  // The question's spoken prompt ("Small, medium or large?"), said as each question starts while
  // the sound is on; optional: no prompt.
  Ref<AudioSource> PromptSource;
  const AudioClip* Prompt = nullptr;

  void LoadMainMenu();
  // Reloads the scene; virtual for a game that restarts in place.
  virtual void LoadRestart();
  void LoadNext();
  void LoadPrev();
  void ClickSnd();
  void CloseSnd();
  // Says the prompt from its start (sound on); also for a tap on the question's title. How long
  // it lasts, 0 when nothing is said.
  float SayPrompt();

  // Every game takes these members over (a game with a Reflect of its own calls t.Base<QuizGame>()).
  template <class T>
  static void Reflect(TypeBuilder<T>& t) {
    if constexpr (!std::is_same_v<T, QuizGame>) t.template Base<QuizGame>();
  }

 protected:
  explicit QuizGame(Ways ways) : ways_(ways) {}
  // Before a way out loads its scene: what the game clears or stops, its class-wide counts
  // (`Chances`) above all, which outlive the scene.
  virtual void BeforeLeaving(Exit exit) = 0;
  // Clears the counts and the flag, stops the claps and loads `buildIndex` (-1: this scene again).
  void Leave(Exit exit, int buildIndex, MenuOnce once);

 private:
  Ways ways_;
};

}  // namespace pw::game
