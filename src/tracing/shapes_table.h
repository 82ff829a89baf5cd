#pragma once
// The album of the chosen catalogue: every shape as a thumbnail with the colours it was traced
// in, its lock and its stars, twelve to a page; the album opens on the page of the child's
// latest unlocked shape, and a thumbnail opens its shape for tracing.
#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "tracing/shapes_manager.h"

namespace pw {
class Image;
class Text;
struct Sprite;
}  // namespace pw

namespace pw::game {

class TableShape;

class ShapesTable : public Component {
 public:
  bool createGroupsPointers = true;
  bool saveLastSelectedGroup = true;
  Ref<GameObject> groupsParent, pointersParent;
  Ref<Text> collectedStarsText;  // optional: no count shown without it
  Ref<GameObject> shapeBright;    // optional: a highlight that follows lastShape
  const Sprite* starOn = nullptr;
  const Sprite* starOff = nullptr;
  Ref<GameObject> shapePrefab, shapesGroupPrefab, pointerPrefab;
  Ref<GameObject> loading;  // optional: shown while the album is built
  int shapesPerGroup = 12;
  int columnsPerGroup = 3;
  bool EnableGroupGridLayout = true;
  Ref<Image> albumTitle;     // optional: takes the catalogue's title picture
  Ref<GameObject> lastShape;  // optional
  Ref<ShapesManager> shapesManager;  // the chosen catalogue, taken at the start

  void Start() override;
  void Update() override;

  Routine CreateShapes();
  void SettingUpTableShape(const ShapesManager::Shape& entry, TableShape& thumbnail, int ID, int groupIndex);
  void SetSelectedGroup(int index);
  void OnChangeGroup(int index);
};

}  // namespace pw::game
