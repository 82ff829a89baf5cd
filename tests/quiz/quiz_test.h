#pragma once
// The quiz games' tests: an engine on the real content with the class-wide fields of the quiz
// scripts as a new process finds them, and helpers to build panels and pictures in code.
#include <string>

#include "app/app_test.h"
#include "platform/audio/audio.h"
#include "platform/graphics/sprite.h"
#include "quiz/comparison/concept1_com.h"
#include "quiz/comparison/concept2_com.h"
#include "quiz/comparison/concept3_com.h"
#include "quiz/counting/concept1_count.h"
#include "quiz/frame/detect.h"
#include "quiz/frame/drop_logic.h"
#include "toolkit/drag_drop_manager.h"
#include "toolkit/object_settings.h"

namespace pw::test {

// Every class-wide field of the quiz and toolkit scripts, back to its start value.
class QuizTest : public AppTest {
 protected:
  // The stored switches as the menu writes them on a first run, with changes.
  void Switches(int sound, int music, int hint) {
    prefs().SetInt("Sound", sound);
    prefs().SetInt("Music", music);
    prefs().SetInt("Hint", hint);
    prefs().SetInt("Once", 1);
  }

  // An object with a picture of that name ("emoji:1F34E?name=NAME"); no name: no picture.
  GameObject& Picture(const std::string& objectName, const std::string& pictureName, GameObject* parent = nullptr) {
    GameObject* o = engine->CreateObject(objectName, parent);
    o->AddComponent<RectTransform>();
    auto* image = o->AddComponent<Image>();
    if (!pictureName.empty()) image->sprite = Sprite::LoadAsset("emoji:1F34E?name=" + pictureName);
    return *o;
  }

  // A panel with its answer key.
  GameObject& Panel(const std::string& id) {
    GameObject* o = engine->CreateObject("Panel" + id);
    o->AddComponent<ObjectType>()->ID = id;
    return *o;
  }

  // Loads a game's scene with the sound and hint switches given (music off) and returns its script.
  template <class Game>
  Game& StartGame(const char* scene, int sound, int hint = 1) {
    Switches(sound, 0, hint);
    Load(scene);
    return Script<Game>();
  }

  template <class T>
  T& Script() {
    T* t = engine->FindObjectOfType<T>();
    if (!t) throw std::runtime_error("no such script in the scene");
    return *t;
  }

  // Presses over one object, moves to another in steps and releases there.
  void DragTo(const GameObject& from, const GameObject& to) {
    Vec2 a = ScreenCentre(from), b = ScreenCentre(to);
    engine->input().SetPointer(a, true);
    engine->Tick();
    for (int i = 1; i <= 10; ++i) {
      engine->input().SetPointer(a + (b - a) * (i / 10.f), true);
      engine->Tick();
    }
    engine->input().SetPointer(b, false);
    engine->Tick();
  }
};

}  // namespace pw::test
