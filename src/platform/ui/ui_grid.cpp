/*
 * Sizes and places an object's active children as grid cells, when it is enabled and again in each
 * LateUpdate. Arrange collects the children, asks ColumnCount how many cells go in a row, then
 * turns each index into a column and a row. It works from the current fields every time, so
 * changed children or sizes need no notification.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/ui/ui.h"

namespace pw {

PW_SCRIPT(GridLayoutGroup, cellSize, spacing, constraint, constraintCount, paddingLeft, paddingTop)

void GridLayoutGroup::OnEnable() { Arrange(); }

void GridLayoutGroup::LateUpdate() { Arrange(); }

int GridLayoutGroup::ColumnCount(int items, float width) const {
  switch (constraint) {
    case GridConstraint::FixedColumnCount:
      return std::max(1, constraintCount);
    case GridConstraint::FixedRowCount: {
      int rows = std::max(1, constraintCount);
      // Rounds up so that the rows never exceed the count: 7 items in 3 rows give 7 / 3 + 1 = 3
      // columns.
      return std::max(1, items / rows + (items % rows != 0 ? 1 : 0));
    }
    case GridConstraint::Flexible:
      break;
  }
  float step = cellSize.x + spacing.x;
  if (step <= 0) return std::max(1, items);
  // A cell needs no spacing after it; the small slack absorbs rounding of exact fits.
  float fit = std::floor((width - paddingLeft + spacing.x + 0.001f) / step);
  // A width of 320 with cells of 100 and spacing of 10 fits floor(330.001 / 110) = 3 columns. Too
  // narrow a grid still gets one, as Arrange divides by the result.
  if (!std::isfinite(fit) || fit < 1) return 1;
  return static_cast<int>(std::min(fit, static_cast<float>(std::max(1, items))));
}

void GridLayoutGroup::Arrange() {
  auto* own = gameObject().GetComponent<RectTransform>();
  Rect area = own ? own->rect() : Rect{};
  std::vector<GameObject*> items;
  for (int i = 0; i < gameObject().childCount(); ++i)
    if (GameObject* child = gameObject().GetChild(i); child->activeSelf()) items.push_back(child);
  if (items.empty()) return;

  int columns = ColumnCount(static_cast<int>(items.size()), area.width);
  float left = area.x + paddingLeft, top = area.y + area.height - paddingTop;
  for (size_t i = 0; i < items.size(); ++i) {
    int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    Vec2 cellMin{left + column * (cellSize.x + spacing.x), top - row * (cellSize.y + spacing.y) - cellSize.y};
    GameObject& child = *items[i];
    if (auto* rt = child.GetComponent<RectTransform>()) {
      rt->SetSize(cellSize);
      Vec2 pivotAt{cellMin.x + rt->pivot.x * cellSize.x, cellMin.y + rt->pivot.y * cellSize.y};
      // SetAnchoredPosition adds the reference back, so the pivot lands on pivotAt whatever the
      // child's anchors are.
      rt->SetAnchoredPosition(pivotAt - rt->AnchorReference());
    } else {
      Vec3 lp = child.localPosition();
      Vec3 centre{cellMin.x + cellSize.x / 2, cellMin.y + cellSize.y / 2, lp.z};
      if (!(centre == lp)) child.SetLocalPosition(centre);
    }
  }
}

}  // namespace pw
