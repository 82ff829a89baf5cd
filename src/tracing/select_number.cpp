#include "tracing/select_number.h"

#include <charconv>

#include "app/menu.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/ui.h"
#include "tracing/best_stars.h"
#include "tracing/shapes_manager.h"
#include "tracing/table_shape.h"
#include "tracing/ui_events.h"

namespace pw::game {

PW_SCRIPT(SelectNumber, LevelType, StarSource, FillStar, Code, value, LockImage, Grey, Brown, ResetButtons, LoadLevel)
PW_REQUIRED(SelectNumber, StarSource, FillStar, Code)
PW_RANGE(SelectNumber, LevelType, 0, 3)

namespace {

int NameAsNumber(const GameObject& o) {
  int n = -1;
  auto [end, ec] = std::from_chars(o.name.data(), o.name.data() + o.name.size(), n);
  if (ec != std::errc() || end != o.name.data() + o.name.size() || n < 0)
    throw ContentError(o.Path() + ": a level button's name is its shape number, not \"" + o.name + "\"");
  return n;
}

// The live catalogue's entry, or null.
const ShapesManager::Shape* Entry(const TracingTopic& topic, int index) {
  auto it = ShapesManager::shapesManagers.find(topic.catalogue);
  if (it == ShapesManager::shapesManagers.end() || !it->second) return nullptr;
  const auto& shapes = it->second->shapes;
  return index < static_cast<int>(shapes.size()) ? &shapes[static_cast<size_t>(index)] : nullptr;
}

// What the shape's template is named before its "-": "A" for A-Upper, "cat" for cat-Word.
std::string Title(const ShapesManager::Shape& entry) {
  if (!entry.gamePrefab) return "";
  const std::string& name = entry.gamePrefab->name;
  return name.substr(0, name.find('-'));
}

Text* Label(const GameObject& button) {
  return button.childCount() > 0 ? button.GetChild(0)->GetComponent<Text>() : nullptr;
}

}  // namespace

int SelectNumber::Index() const { return NameAsNumber(gameObject()); }

void SelectNumber::ResetButtons() {
  GameObject& button = gameObject();
  const int index = Index();
  Text* label = Label(button);
  // The first refresh may come from the panel before this button has woken.
  if (!sceneLookKept_) {
    for (const Ref<Image>& star : StarSource) unlitStars_.push_back(star->sprite);
    if (label) labelColor_ = label->color;
    sceneLookKept_ = true;
  }
  if (LevelType == 0 && label) label->text = button.name;
  if (LevelType >= 1) value = LevelType - 1;
  const TracingTopic& topic = *TopicOfLevelType(LevelType);  // the type is one of the four
  const ShapesManager::Shape* entry = Entry(topic, index);
  // A letter or word button reads what its shape is, so that it never names another.
  if (LevelType != 0 && label && entry) label->text = Title(*entry);
  const int stars = BestStars(topic, index);
  for (size_t k = 0; k < StarSource.size(); ++k)
    StarSource[k]->sprite = static_cast<int>(k) < stars ? FillStar : unlitStars_.at(k);
  if (button.childCount() > 1) button.GetChild(1)->SetActive(true);
  if (button.childCount() > 2) LockImage = button.GetChild(2);
  // A shape no catalogue knows is not shown locked.
  const bool locked = entry && entry->isLocked;
  if (LockImage) LockImage->SetActive(locked);
  if (auto* press = button.GetComponent<Button>()) press->interactable = !locked;
  if (label) label->color = locked ? Grey : LevelType == 0 && index > 20 ? Brown : labelColor_;
}

void SelectNumber::LoadLevel(GameObject* pressed) {
  if (!pressed) throw MissingReference("LoadLevel needs the pressed button");
  const int id = NameAsNumber(*pressed);
  Debug::Log("Load : " + std::to_string(id));
  Menu& menu = *Code;
  auto* table = menu.gameObject().GetComponent<TableShape>();
  if (!table) throw MissingReference(menu.gameObject().Path() + " has no TableShape for the chosen shape");
  table->ID = id;
  menu.LockScreen->SetActive(true);
  // The level's own catalogue is the one traced, whichever was chosen before.
  if (auto* events = menu.uiEvent->GetComponent<UIEvents>())
    events->LoadAlbumScene(std::string(TopicOfLevelType(LevelType)->catalogue));
  if (LevelType == 0) {
    Menu::words = false;
    menu.SelectTopic(0);
    menu.NumberSelectionScreen->SetActive(false);
    return;
  }
  Menu::words = LevelType == 3;
  Menu::LetterType = value;
  menu.turnOffletters();
  menu.SelectTopic(2);
}

}  // namespace pw::game
