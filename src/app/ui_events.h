#pragma once
// The tracing scene's events, as far as the menu needs them: which level panel the menu
// reopens when the child comes back from tracing.
#include <string>

#include "app/menu.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/process_statics.h"

namespace pw::game {

struct UIEvents {
  // 0 none; 1 the number level screen; 2 capital letters; 3 small letters; 4 words.
  static inline int GameID = 0;
  PW_PROCESS_STATICS(GameID)

  // Back from tracing: notes the panel to reopen and loads the menu.
  static void LoadMainScene() {
    if (Menu::CurrentGame == 2 || Menu::CurrentGame == 3) {
      if (Menu::LetterType >= 0 && Menu::LetterType <= 2) GameID = Menu::LetterType + 2;
    } else if (Menu::CurrentGame == 0) {
      GameID = 1;
    }
    Menu::words = false;
    Debug::Log("Game Id : " + std::to_string(GameID));
    SceneManager::LoadScene("Main");
  }
};

}  // namespace pw::game
