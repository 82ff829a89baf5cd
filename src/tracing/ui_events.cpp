/*
 * Answers button presses by loading scenes, passing the press on to the tracing controller, or
 * moving the album's slider. What the child chose travels between scenes in static members, the
 * catalogue name and the selected shape ID, so it has to be set before the load starts. Handlers
 * that need the controller leave that step out when there is none.
 */
#include "tracing/ui_events.h"

#include "app/dialog.h"
#include "app/menu.h"
#include "app/scene_loader.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "tracing/data_manager.h"
#include "tracing/game_manager.h"
#include "tracing/group.h"
#include "tracing/pointer.h"
#include "tracing/scene_support.h"
#include "tracing/scroll_slider.h"
#include "tracing/shapes_manager.h"
#include "tracing/table_shape.h"

namespace pw::game {

// The cast picks the overload that takes a name, as the bare function name would be ambiguous
// between the two.
void UIEvents::Reflect(TypeBuilder<UIEvents>& t) {
  // Buttons pass a catalogue's name; the tracing controller opens the album with none.
  t.Operation("LoadAlbumScene", static_cast<void (UIEvents::*)(std::string)>(&UIEvents::LoadAlbumScene));
}

PW_SCRIPT(UIEvents, AlbumShapeEvent, LoadGameScene, LoadMainScene, NextClickEvent, PreviousClickEvent,
          HelpClickEvent, SpeechClickEvent, ResetShape, PencilClickEvent, ResetConfirmDialogEvent,
          PointerButtonEvent, ResetGame, LeaveApp)

namespace {

GameManager* Controller() { return GameManager::instance.get(); }

}  // namespace

void UIEvents::Awake() {
  if (!instance) instance = this;
}

void UIEvents::Load(std::string sceneName) { StartRoutine(SceneLoader::LoadSceneAsync(std::move(sceneName))); }

void UIEvents::LoadAlbumScene(std::string shapesManagerReference) {
  if (shapesManagerReference.empty()) {
    Debug::LogError("Empty Shapes Manager Reference in the Button Component");
    return;
  }
  // Checked before the assignment, so an unknown name leaves the earlier choice in force.
  if (!ShapesManager::shapesManagers.contains(shapesManagerReference)) {
    Debug::LogWarning("LoadAlbumScene: there is no catalogue " + shapesManagerReference);
    return;
  }
  ShapesManager::shapesManagerReference = shapesManagerReference;
}

void UIEvents::LoadAlbumScene() {
  if (ShapesManager* catalogue = ShapesManager::Current()) Load(catalogue->sceneName);
}

// The ID goes into a static member before the load begins, so it outlasts the scene that holds the
// thumbnail.
void UIEvents::AlbumShapeEvent(TableShape* tableShape) {
  if (!tableShape || !ShapesManager::Current()) return;
  ShapesManager::Shape::selectedShapeID = tableShape->ID;
  LoadGameScene();
}

void UIEvents::LoadGameScene() { Load("Game"); }

void UIEvents::LoadMainScene() {
  // LetterType 0, 1 and 2 map to GameID 2, 3 and 4, so small letters (1) give 3. Values outside
  // these ranges leave GameID as it was.
  if (Menu::CurrentGame == 2 || Menu::CurrentGame == 3) {
    if (Menu::LetterType >= 0 && Menu::LetterType <= 2) GameID = Menu::LetterType + 2;
  } else if (Menu::CurrentGame == 0) {
    GameID = 1;
  }
  Menu::words = false;
  Debug::Log("Game Id : " + std::to_string(GameID));
  Load("Main");
}

// A failure inside is logged by the engine and the scene goes on.
void UIEvents::NextClickEvent() {
  if (GameManager* controller = Controller()) controller->NextShape();
}

void UIEvents::PreviousClickEvent() {
  if (GameManager* controller = Controller()) controller->PreviousShape();
}

void UIEvents::HelpClickEvent() {
  if (GameManager* controller = Controller()) controller->Help();
}

void UIEvents::SpeechClickEvent() {
  if (GameManager* controller = Controller()) controller->Spell();
}

// Rebuilds the shape at once, after resetting the sounds; the confirmed reset goes through the
// controller's own ResetShape instead.
void UIEvents::ResetShape() {
  GameManager* controller = Controller();
  if (!controller) return;
  controller->ResetSounds();
  controller->CreateShape();
}

void UIEvents::PencilClickEvent(Pencil* pencil) {
  GameManager* controller = Controller();
  if (!pencil || !controller) return;
  if (controller->currentPencil) {
    // Deselecting comes before selecting, so pressing the pencil already in use leaves it
    // selected.
    controller->currentPencil->DisableSelection();
    controller->currentPencil = pencil;
  }
  controller->SetShapeOrderColor();
  pencil->EnableSelection();
}

void UIEvents::ResetConfirmDialogEvent(GameObject* button) {
  // A missing button throws, where the other handlers return quietly on a null argument.
  if (!button) throw MissingReference("ResetConfirmDialogEvent needs the pressed button");
  if (button->name == "YesButton") {
    Debug::Log("Reset Confirm Dialog : Yes button clicked");
    if (GameManager* controller = Controller()) controller->ResetShape();
  } else if (button->name == "NoButton") {
    Debug::Log("Reset Confirm Dialog : No button clicked");
  }
  // Reached for both answers and for a button of any other name. The dialog is looked up from the
  // button, so one handler can serve several dialogs.
  if (auto* dialog = button->GetComponentInParent<Dialog>()) dialog->Hide();
  if (GameManager* controller = Controller()) controller->EnableGameManager();
}

void UIEvents::PointerButtonEvent(Pointer* pointer) {
  if (!pointer || !pointer->group) return;
  ScrollSlider* slider = ScrollSlider::instance.get();
  if (!slider) return;
  // Must come before the index changes, while the page being left is still the current one; the
  // slider then goes to the new page.
  slider->DisableCurrentPointer();
  slider->currentGroupIndex = pointer->group->Index;
  slider->GoToCurrentGroup();
}

void UIEvents::ResetGame() { DataManager::ResetGame(); }

void UIEvents::LeaveApp() { Engine::Get().Quit(); }

}  // namespace pw::game
