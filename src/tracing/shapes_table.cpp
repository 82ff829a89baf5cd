#include "tracing/shapes_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/ui.h"
#include "tracing/album_clone.h"
#include "tracing/best_stars.h"
#include "tracing/data_manager.h"
#include "tracing/group.h"
#include "tracing/path.h"
#include "tracing/pointer.h"
#include "tracing/scroll_slider.h"
#include "tracing/shape.h"
#include "tracing/table_shape.h"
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

bool ShownWithin(const GameObject& o, const GameObject& root) {
  for (const GameObject* p = &o; p && p != &root; p = p->parent())
    if (!p->activeSelf()) return false;
  return root.activeSelf();
}

// Scales and centres the shape so that its pictures fill `share` of the box's size, whatever
// size the tracing scene gives it.
void FitInto(GameObject& shape, GameObject& box, float share) {
  auto* boxRect = box.GetComponent<RectTransform>();
  if (!boxRect) return;
  Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  for (Image* image : shape.GetComponentsInChildren<Image>(true)) {
    if (!ShownWithin(image->gameObject(), shape)) continue;
    auto* rect = image->gameObject().GetComponent<RectTransform>();
    if (!rect) continue;
    Vec3 corners[4];
    rect->GetWorldCorners(corners);
    for (const Vec3& c : corners) {
      Vec2 p = box.InverseTransformPoint(c).xy();
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
  }
  Vec2 size = hi - lo, room = boxRect->size();
  if (!(size.x > 0) || !(size.y > 0)) return;
  float s = std::min(room.x / size.x, room.y / size.y) * share;
  Vec3 own = shape.localScale();
  Vec2 centre = (lo + hi) * 0.5f;
  shape.SetLocalScale({own.x * s, own.y * s, own.z});
  shape.SetLocalPosition({-centre.x * s, -centre.y * s, 0});
}

}  // namespace

void ShapesTable::Start() {
  shapesManager = ShapesManager::Current();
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

int ShapesTable::Stars(const ShapesManager::Shape& entry) const {
  // The catalogue's own stars are read when it starts; the best stars of the topic are kept
  // up to date by every completion.
  const TracingTopic* topic = TopicOfCatalogue(shapesManager->gameObject().name);
  return topic ? std::max(BestStars(*topic, entry.ID), static_cast<int>(entry.starsNumber))
               : static_cast<int>(entry.starsNumber);
}

Routine ShapesTable::CreateShapes() {
  co_yield 0;
  pointersParent->SetActive(false);
  groupsParent->SetActive(false);
  const std::vector<ShapesManager::Shape>& entries = shapesManager->shapes;
  const int perGroup = shapesPerGroup;
  Group* page = nullptr;
  int collected = 0;
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    const ShapesManager::Shape& entry = entries[static_cast<size_t>(i)];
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
    if (content && entry.gamePrefab) {
      GameObject* shape = Engine::Get().Instantiate(*entry.gamePrefab, content);
      shape->name = entry.gamePrefab->name;
      shape->SetLocalPosition({0, 0, 0});
      ShowTracedShape(i, *shape);
      FitInto(*shape, *content, shapesManager->albumShapeScaleFactor);
    }
    if (auto* button = thumbnail->GetComponent<Button>())
      button->onClick.AddListener([target = Ref<TableShape>(table)] {
        if (UIEvents::instance && target) UIEvents::instance->AlbumShapeEvent(target.get());
      });
    SettingUpTableShape(entry, *table, i, page->Index);
    collected += Stars(entry);
  }
  if (collectedStarsText)
    collectedStarsText->text = std::to_string(collected) + "/" + std::to_string(entries.size() * 3);
  Debug::Log(entries.empty() ? "There are no Shapes found" : "New shapes have been created");
  if (loading) loading->SetActive(false);
  pointersParent->SetActive(true);
  groupsParent->SetActive(true);
  if (ScrollSlider::instance) ScrollSlider::instance->Init();
}

// A still picture of the shape: no hint hand, colliders, markers or animation; the strokes the
// child has traced in the colours they were traced in.
void ShapesTable::ShowTracedShape(int index, GameObject& clone) {
  auto* word = clone.GetComponent<CompoundShape>();
  for (Animator* animator : clone.GetComponentsInChildren<Animator>(true)) animator->SetEnabled(false);
  for (Shape* letter : clone.GetComponentsInChildren<Shape>(true)) {
    int compundID = word ? word->GetShapeIndexByInstanceID(CompoundShape::InstanceID(*letter)) : 0;
    GameObject& root = letter->gameObject();
    letter->SetEnabled(false);
    Hide(root, "TracingHand");
    Hide(root, "Collider");
    if (root.childCount() > 1) root.GetChild(1)->SetActive(false);  // the start arrow
    GameObject* paths = root.Find("Paths");
    if (!paths) continue;
    for (int p = 0; p < paths->childCount(); ++p) {
      GameObject& stroke = *paths->GetChild(p);
      auto* path = stroke.GetComponent<Quillory::Path>();
      int from = 0, to = 0;
      if (stroke.tag != "Path" || !path || std::sscanf(stroke.name.c_str(), "Path-%d-%d", &from, &to) != 2) continue;
      Hide(stroke, "Start");
      path->SetNumbersVisibility(false);
      const std::string key = DataManager::GetPathStrKey(index, compundID, from, to, *shapesManager);
      Image* ink = path->FillImage();
      if (!ink || !PrefsStore::Current().HasKey(key)) continue;
      ink->fillAmount = 1;
      ink->color = DataManager::GetShapePathColor(index, compundID, from, to, *shapesManager);
    }
  }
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
    bool frontier = store.HasKey(nextLock) ? DataManager::IsShapeLocked(ID + 1, *shapesManager)
                                           : !store.HasKey(DataManager::GetStarsStrKey(ID, *shapesManager));
    if (frontier) SetSelectedGroup(groupIndex);
  }
  int stars = Stars(entry);
  const char* names[3] = {"Stars/FirstStar", "Stars/SecondStar", "Stars/ThirdStar"};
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
