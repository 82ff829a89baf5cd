/*
 * Builds the album when the component starts: Start takes the catalogue in use and launches
 * CreateShapes, which fills the pages with thumbnails in catalogue order. SettingUpTableShape
 * dresses each thumbnail and, through SetSelectedGroup, leaves the page to open in the
 * ScrollSlider, whose Init is therefore called after the loop. A click travels from a thumbnail's
 * button to UIEvents. OnChangeGroup writes the page back to the catalogue.
 */
#include "tracing/shapes_table.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/ui.h"
#include "tracing/album_clone.h"
#include "tracing/data_manager.h"
#include "tracing/group.h"
#include "tracing/pointer.h"
#include "tracing/scroll_slider.h"
#include "tracing/table_shape.h"
#include "tracing/traced_picture.h"
#include "tracing/ui_events.h"

namespace pw::game {

PW_SCRIPT(ShapesTable, createGroupsPointers, saveLastSelectedGroup, groupsParent, pointersParent, collectedStarsText,
          shapeBright, starOn, starOff, shapePrefab, shapesGroupPrefab, pointerPrefab, loading, shapesPerGroup,
          columnsPerGroup, EnableGroupGridLayout, albumTitle, lastShape, shapesManager, CreateShapes,
          SetSelectedGroup, OnChangeGroup)
PW_REQUIRED(ShapesTable, groupsParent, pointersParent, starOn, starOff, shapePrefab, shapesGroupPrefab, pointerPrefab)
PW_RANGE(ShapesTable, shapesPerGroup, 1, 100)
PW_RANGE(ShapesTable, columnsPerGroup, 1, 100)

namespace {

void Hide(GameObject& parent, const char* child) {
  if (GameObject* o = parent.Find(child)) o->SetActive(false);
}

}  // namespace

void ShapesTable::Start() {
  shapesManager = ShapesManager::Current();
  // Without a catalogue nothing is built and shapesManager stays null, which is why OnChangeGroup
  // tests it.
  if (!shapesManager) {
    Debug::LogError("You have to start the game from the Main scene");
    return;
  }
  if (albumTitle && shapesManager->albumTitle) albumTitle->sprite = shapesManager->albumTitle;
  StartRoutine("CreateShapes");
}

void ShapesTable::Update() {
  if (!lastShape || !shapeBright) return;
  if (std::fabs(lastShape->position().Magnitude() - shapeBright->position().Magnitude()) > 1e-5f)
    shapeBright->SetPosition(lastShape->position());
}

Routine ShapesTable::CreateShapes() {
  // Yields before touching anything; there is no other yield below, so once resumed the build runs
  // through to the end in one step.
  co_yield 0;
  pointersParent->SetActive(false);
  groupsParent->SetActive(false);
  const std::vector<ShapesManager::Shape>& entries = shapesManager->shapes;
  const int perGroup = shapesPerGroup;
  Group* page = nullptr;
  int collected = 0;
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    const ShapesManager::Shape& entry = entries[static_cast<size_t>(i)];
    // Index 0 meets this test, so page is set before its first use. With 12 per page, entry 24
    // opens page 2 and entries 25 to 35 join it.
    if (i % perGroup == 0) {
      page = Group::CreateGroup(*shapesGroupPrefab, *groupsParent, i / perGroup, columnsPerGroup);
      if (!EnableGroupGridLayout)
        if (auto* grid = page->gameObject().GetComponent<GridLayoutGroup>()) grid->SetEnabled(false);
      if (createGroupsPointers) Pointer::CreatePointer(page->Index, page, pointerPrefab.get(), pointersParent.get());
    }
    GameObject* thumbnail = PlaceClone(*shapePrefab, page->gameObject(), "Shape-" + std::to_string(i));
    TableShape* table = thumbnail->GetComponent<TableShape>();
    if (!table) table = thumbnail->AddComponent<TableShape>();
    table->ID = i;
    GameObject* content = thumbnail->Find("Content");
    if (content) PlaceTracedPicture(*shapesManager, i, *content, shapesManager->albumShapeScaleFactor);
    // The listener holds a Ref and looks up the UIEvents instance itself, so both are tested when
    // the click comes, not when the listener is added.
    if (auto* button = thumbnail->GetComponent<Button>())
      button->onClick.AddListener([target = Ref<TableShape>(table)] {
        if (UIEvents::instance && target) UIEvents::instance->AlbumShapeEvent(target.get());
      });
    SettingUpTableShape(entry, *table, i, page->Index);
    collected += EntryStars(*shapesManager, entry);
  }
  // Three stars per entry is the maximum, so 26 entries with 40 stars between them show 40/78.
  if (collectedStarsText)
    collectedStarsText->text = std::to_string(collected) + "/" + std::to_string(entries.size() * 3);
  Debug::Log(entries.empty() ? "There are no Shapes found" : "New shapes have been created");
  if (loading) loading->SetActive(false);
  pointersParent->SetActive(true);
  groupsParent->SetActive(true);
  if (ScrollSlider::instance) ScrollSlider::instance->Init();
}

void ShapesTable::SettingUpTableShape(const ShapesManager::Shape& entry, TableShape& thumbnail, int ID,
                                      int groupIndex) {
  GameObject& t = thumbnail.gameObject();
  if (entry.isLocked) {
    if (auto* button = t.GetComponent<Button>()) button->interactable = false;
    Hide(t, "Stars");
  } else {
    Hide(t, "Cover");
    Hide(t, "Lock");
    const PrefsStore& store = PrefsStore::Current();
    const std::string nextLock = DataManager::GetLockedStrKey(ID + 1, *shapesManager);
    // An unlocked entry picks the opening page when its successor is locked; if the successor has
    // no stored lock, having no stored stars of its own decides instead. With entry 13 unlocked
    // and 14 stored as locked, 13 selects page 1 at 12 per page.
    bool frontier = store.HasKey(nextLock) ? DataManager::IsShapeLocked(ID + 1, *shapesManager)
                                           : !store.HasKey(DataManager::GetStarsStrKey(ID, *shapesManager));
    // Later entries overwrite the choice, so the last match in catalogue order wins.
    if (frontier) SetSelectedGroup(groupIndex);
  }
  int stars = EntryStars(*shapesManager, entry);
  const char* names[3] = {"Stars/FirstStar", "Stars/SecondStar", "Stars/ThirdStar"};
  // Star k lights when the count is above k, so two stars light the first and second. A thumbnail
  // lacking one of these children just skips it.
  for (int k = 0; k < 3; ++k)
    if (GameObject* star = t.Find(names[k]))
      if (auto* image = star->GetComponent<Image>()) image->sprite = stars > k ? starOn : starOff;
}

void ShapesTable::SetSelectedGroup(int index) {
  if (ScrollSlider::instance) ScrollSlider::instance->currentGroupIndex = index;
}

void ShapesTable::OnChangeGroup(int index) {
  if (saveLastSelectedGroup && shapesManager) shapesManager->lastSelectedGroup = index;
}

}  // namespace pw::game
