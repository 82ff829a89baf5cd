#pragma once
// The handlers that the buttons of the menu, the tracing scene and the album are bound to, and
// the scene loads between them. `GameID` tells the menu which level panel to reopen when the
// child comes back from tracing or the album.
#include <string>

#include "platform/core/component.h"
#include "platform/core/process_statics.h"
#include "platform/core/reflection.h"

namespace pw::game {

class Pencil;
class Pointer;
class TableShape;

class UIEvents : public Component {
 public:
  // The first live one; a later scene's takes over once that one's scene is gone.
  static inline Ref<UIEvents> instance;
  // 0 none; 1 the number level screen; 2 capital letters; 3 small letters; 4 words.
  static inline int GameID = 0;
  PW_PROCESS_STATICS(GameID)

  static void Reflect(TypeBuilder<UIEvents>& t);
  void Awake() override;

  // Chooses the catalogue of that name for the tracing scene and the album; loads nothing.
  void LoadAlbumScene(std::string shapesManagerReference);
  // Opens the chosen catalogue's album (next on a catalogue's last shape).
  void LoadAlbumScene();
  // Traces the shape a thumbnail or the menu's level choice names.
  void AlbumShapeEvent(TableShape* tableShape);
  void LoadGameScene();
  // Back to the menu, with the level panel of what was traced open.
  void LoadMainScene();
  void NextClickEvent();
  void PreviousClickEvent();
  void HelpClickEvent();
  void SpeechClickEvent();
  void ResetShape();
  void PencilClickEvent(Pencil* pencil);
  // A button of the reset confirmation: "YesButton" rebuilds the shape; every button closes
  // the dialog around it and lets the child trace again.
  void ResetConfirmDialogEvent(GameObject* button);
  void PointerButtonEvent(Pointer* pointer);
  void ResetGame();
  void LeaveApp();

 private:
  void Load(std::string sceneName);
};

}  // namespace pw::game
