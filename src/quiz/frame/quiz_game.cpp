/*
 * Takes the player out of a quiz game and plays the shared sounds. The four ways out all end in
 * Leave, which calls the game's own hook first, then updates the menu flag, stops the stored
 * routine and loads a scene last. A negative build index means the active scene, reloaded by name.
 */
#include "quiz/frame/quiz_game.h"

#include "app/menu.h"
#include "app/settings.h"
#include "platform/scene/scene.h"
#include "quiz/frame/quiz_frame.h"

namespace pw::game {

PW_SCRIPT(QuizGame, Source2, Click, Close, PromptSource, Prompt, LoadMainMenu, LoadRestart, LoadNext, LoadPrev, ClickSnd,
          CloseSnd, SayPrompt)

void QuizGame::Leave(Exit exit, int buildIndex, MenuOnce once) {
  BeforeLeaving(exit);
  // MenuOnce::Leave keeps the flag's present value; Clear writes false and Set writes true.
  if (once != MenuOnce::Leave) Menu::Once = once == MenuOnce::Set;
  if (lastRoutine) StopRoutine(lastRoutine);
  if (buildIndex < 0)
    SceneManager::LoadScene(SceneManager::GetActiveScene()->name());
  else
    SceneManager::LoadScene(buildIndex);
}

void QuizGame::LoadMainMenu() { Leave(Exit::MainMenu, 0, ways_.mainMenu); }
void QuizGame::LoadRestart() { Leave(Exit::Restart, -1, ways_.restart); }
void QuizGame::LoadNext() { Leave(Exit::Next, ways_.next, ways_.toNext); }
void QuizGame::LoadPrev() { Leave(Exit::Previous, ways_.previous, ways_.toPrevious); }

void QuizGame::ClickSnd() {
  quiz::PlayEffect(Source2.get(), Click);
}
void QuizGame::CloseSnd() {
  quiz::PlayEffect(Source2.get(), Close);
}

float QuizGame::SayPrompt() { return settings::SoundOn() ? quiz::PlayOn(PromptSource.get(), Prompt) : 0; }

}  // namespace pw::game
