/*
 * Decides whether a dragged picture belongs on a panel, mostly by comparing the part of the
 * picture's name after its last dash with the panel's ID. CheckObject picks its rule by GameType
 * and, on a match, leaves the first part of the name in ObjectType::ObjectName, where the drop
 * reactions read it to reveal a picture through OnObjects. CheckObject2 and CheckObject3 compare
 * whole picture names instead and leave ObjectName alone. All three take names from ImageName.
 */
#include "quiz/frame/drop_logic.h"

#include <utility>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui.h"
#include "quiz/comparison/concept3_com.h"
#include "quiz/counting/concept3_count.h"
#include "quiz/frame/quiz_game.h"
#include "toolkit/drag_drop_manager.h"
#include "toolkit/object_settings.h"

namespace pw::game {

PW_SCRIPT(DropLogic, Sibling, DDM)
PW_SCRIPT(ObjectType, ID, Allobjects, Parents, concept1, concept2, concept3, concept4, concept5, concept6, concept7,
          concept8, InnerObject)
PW_SCRIPT(OnObjects, Objects, OnTheObject, OnTheObject_2, OffOldSprites)
PW_REQUIRED(OnObjects, Objects)

namespace {

// The result has at least one part, so front() and back() are valid on it: "Apple-S" gives "Apple"
// and "S", while a name without a dash gives one part that serves as both name and key.
std::vector<std::string> SplitAtDash(const std::string& s) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t dash; (dash = s.find('-', from)) != std::string::npos; from = dash + 1) parts.push_back(s.substr(from, dash - from));
  parts.push_back(s.substr(from));
  return parts;
}

// Tests the whole parent chain, so a panel under a hidden parent takes no drop even if its own
// flag is on.
bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }

ObjectType* RecordOf(GameObject* panel) { return panel ? panel->GetComponent<ObjectType>() : nullptr; }

// The balance animation of a refused drop, by the panel's key and the object's; empty for a
// panel that is none of small, medium and large.
std::string BalanceTrigger(const std::string& id, const std::string& key) {
  // Called once the key is known to differ from the ID, so only the M panel has to look at the
  // key: L on M gives "WrongLeft", S on M gives "WrongRight".
  if (id == "L") return "WrongRight";
  if (id == "M") return key == "L" ? "WrongLeft" : "WrongRight";
  if (id == "S") return "WrongLeft";
  return "";
}

// The slot of a counting-3 panel that the first registered object stands for.
int SlotOfFirstObject(const DropLogic* logic) {
  const DragDropManager* ddm = logic ? logic->DDM.get() : nullptr;
  // Any missing link (logic, manager, list entry, picture) ends as "", which equals no slot name
  // and so leads to slot 0 below.
  std::string first = ddm && !ddm->AllObjects.empty() && ddm->AllObjects[0] ? ImageName(&ddm->AllObjects[0]->gameObject()) : "";
  const std::pair<const char*, const char*> slots[] = {{"Asset 23-L", "Object1"}, {"Asset 22-L", "Object2"}, {"Asset 21-L", "Object3"}};
  for (int i = 0; i < 3; ++i)
    if (first == slots[i].first) {
      Debug::Log(slots[i].second);
      return i;
    }
  return 0;
}

// The name has to be stored before the drop is reported as right, because reactions such as
// AcceptKeyDrop pass ObjectName on to OnTheObject.
bool Accept(const std::string& name) {
  ObjectType::ObjectName = name;
  Debug::Log("Letter Allowed");
  return true;
}

}  // namespace

std::string ImageName(const GameObject* object) {
  const Image* image = object ? object->GetComponent<Image>() : nullptr;
  if (!image || !image->sprite) return "";
  return image->sprite->Option("name", image->sprite->name);
}

// Without an object named "DDM" the reference stays as it was, and SlotOfFirstObject then answers
// 0.
void DropLogic::Start() {
  if (GameObject* manager = Engine::Get().Find("DDM")) DDM = manager->GetComponent<DragDropManager>();
}

bool DropLogic::CheckObject(GameObject* Obj, GameObject* DragObject) {
  ObjectType* record = RecordOf(Obj);
  if (!Shown(Obj) || !record || !DragObject) return false;
  const std::string& id = record->ID;
  std::string n = ImageName(DragObject);
  Debug::Log("Sprite Name : " + n);
  Debug::Log("Panel name : " + Obj->name);
  Debug::Log("DragObject name : " + DragObject->name);
  std::vector<std::string> parts = SplitAtDash(n);
  // Refers into `parts`, which must therefore stay unchanged until the function returns.
  const std::string& key = parts.back();

  if (GameType == 3) {
    if (key == id) return Accept(parts.front());
    std::string trigger = BalanceTrigger(id, key);
    // A refused drop still has an effect here: it leaves the animation's name in a static. A panel
    // ID other than S, M or L keeps the previous value.
    if (!trigger.empty()) Concept3_Com::Trigger = trigger;  // the balance game's animation
    return false;
  }
  // A matching key is not enough in this game, as the slot must also be free. If the first
  // registered picture is "Asset 22-L", the slot is 1, and the drop is refused while child 1 of
  // the panel's Allobjects is active. A panel without Allobjects, or with too few children, skips
  // this test.
  if (GameType == 10) {
    if (key != id) return false;
    int slot = SlotOfFirstObject(DragObject->GetComponent<DropLogic>());
    GameObject* inside = record->Allobjects ? &record->Allobjects->gameObject() : nullptr;
    if (inside && slot < inside->childCount() && inside->GetChild(slot)->activeSelf()) {
      Debug::Log("One Object Already there " + std::to_string(Concept3_count::Number));  // the filling game's stage
      return false;
    }
    return Accept(parts.front());
  }
  if (key != id) {
    Debug::Log("Letter Not Allowed");
    return false;
  }
  return Accept(parts.front());
}

// The panel's first child is the place to fill, and it must still be hidden, so a filled place
// takes no second drop. Names match when equal or when they form one of the listed pairs: "c2"
// fits a hidden "c1".
bool DropLogic::CheckObject2(GameObject* Obj, GameObject* DragObject) {
  if (!Shown(Obj) || Obj->childCount() == 0 || !DragObject) return false;
  const Image* dragged = DragObject->GetComponent<Image>();
  if (!dragged || !dragged->sprite) return false;
  GameObject* place = Obj->GetChild(0);
  std::string a = ImageName(place), b = ImageName(DragObject);
  static const std::pair<const char*, const char*> kPairs[] = {{"c1", "c2"}, {"c2", "c1"}, {"h2", "h3"}, {"h3", "h2"}};
  bool match = a == b;
  for (const auto& [x, y] : kPairs) match = match || (a == x && b == y);
  return match && !place->activeSelf();
}

// The first child of InnerObject supplies the picture to match, and whether that child is shown
// plays no part.
bool DropLogic::CheckObject3(GameObject* Obj, GameObject* DragObject) {
  ObjectType* record = RecordOf(Obj);
  if (!Shown(Obj) || !record || !record->InnerObject || record->InnerObject->childCount() == 0) return false;
  return ImageName(record->InnerObject->GetChild(0)) == ImageName(DragObject);
}

void OnObjects::OnTheObject(std::string name) {
  for (const Ref<GameObject>& o : Objects)
    if (o && o->name == name) {
      o->SetActive(true);
      return;
    }
}

// Searches by picture name where OnTheObject goes by object name; both stop at the first match, so
// a later duplicate stays hidden.
void OnObjects::OnTheObject_2(std::string name) {
  for (const Ref<GameObject>& o : Objects)
    if (o && ImageName(o.get()) == name) {
      Debug::Log("SS : " + name);
      Debug::Log("PP : " + ImageName(o.get()));
      o->SetActive(true);
      return;
    }
}

// Each call reveals one more child: with children 0 and 1 active, the next call shows child 2.
// Children past the tenth are left alone, and the number argument is ignored.
void OnObjects::OnTheObject2(std::string name, int) {
  for (const Ref<GameObject>& o : Objects)
    if (o && o->name == name) {
      o->SetActive(true);
      for (int i = 0; i < 10 && i < o->childCount(); ++i)
        if (!o->GetChild(i)->activeSelf()) {
          o->GetChild(i)->SetActive(true);
          break;
        }
      return;
    }
}

// Only the listed objects are hidden; their children keep their own active flags.
void OnObjects::OffOldSprites() {
  for (const Ref<GameObject>& o : Objects)
    if (o) o->SetActive(false);
}

}  // namespace pw::game
