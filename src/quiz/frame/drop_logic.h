#pragma once
// The drop checks of the drag games: whether a dragged object fits a panel, chosen by the
// class-wide game type that each drag game writes when its scene starts.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/core/process_statics.h"

namespace pw::game {

class DragDropManager;
class OnObjects;

// The name of the picture on an object's Image: the sprite's "name" option
// ("emoji:1F34E?name=Apple-S" is "Apple-S"), else the sprite's own name; "" without a picture.
std::string ImageName(const GameObject* object);

class DropLogic : public Component {
 public:
  // 1 Concept1_Com, 2 Concept2_Com, 3 Concept3_Com, 4 Concept2_count, 5 Concept2_match,
  // 6 Concept2_match2, 7 Concept2_match3, 10 Concept3_count.
  static inline int GameType = 0;
  static inline int GameType_Game = 0;  // 0 comparison, 1 counting, 2 matching
  PW_PROCESS_STATICS(GameType, GameType_Game)

  int Sibling = 0;  // the slot the object returns to
  Ref<DragDropManager> DDM;  // found as the object starts, when the whole scene is there

  void Start() override;

  static bool CheckObject(GameObject* Obj, GameObject* DragObject);
  static bool CheckObject2(GameObject* Obj, GameObject* DragObject);
  static bool CheckObject3(GameObject* Obj, GameObject* DragObject);
};

class QuizGame;

// A panel's answer key and its links to the game.
class ObjectType : public Component {
 public:
  std::string ID;
  static inline std::string ObjectName;  // name part of the last accepted picture
  PW_PROCESS_STATICS(ObjectName)
  // Which of these a panel sets depends on its game: each is optional here, and the game's
  // reactions test what they use.
  Ref<OnObjects> Allobjects;  // the pictures a right drop reveals
  Ref<GameObject> Parents;    // the panel's animated body (shaken on a wrong drop)
  // The running game's script, one field per game (which one each uses: its PW_DROP_REACTIONS):
  // 1 Concept1_Com, 2 Concept2_Com, 3 Concept3_Com, 4 Concept2_count, 5 Concept2_match,
  // 6 Concept2_match2, 7 Concept2_match3, 8 Concept3_count.
  Ref<QuizGame> concept1, concept2, concept3, concept4, concept5, concept6, concept7, concept8;
  Ref<GameObject> InnerObject;  // the panel's inner picture (matching games)
};

// Pictures revealed inside a panel on a right drop.
class OnObjects : public Component {
 public:
  std::vector<Ref<GameObject>> Objects;
  void OnTheObject(std::string name);
  void OnTheObject_2(std::string name);
  void OnTheObject2(std::string name, int number);
  void OffOldSprites();
};

}  // namespace pw::game
