/*
 * Makes a still, coloured copy of a catalogue shape, and reads from the stored preferences whether
 * a shape was traced and how many stars it earned. ForEachStroke pairs each stroke with its
 * preference key, and both the colouring of a copy and the traced check go through it, so they
 * look up the same keys. A copy is stripped of its aids first, then coloured, and fitted to its
 * box last, because the fitting measures just the images still shown.
 */
#include "tracing/traced_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/ui.h"
#include "tracing/best_stars.h"
#include "tracing/common_util.h"
#include "tracing/data_manager.h"
#include "tracing/path.h"
#include "tracing/shape.h"

namespace pw::game {

namespace {

void Hide(GameObject& parent, const char* child) {
  if (GameObject* o = parent.Find(child)) o->SetActive(false);
}

// Checks the active flags from the object up to the root and no further, so a shape can be
// measured even while the box or page around it is switched off.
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
  // Starting from infinities lets the first corner set both bounds. If no image counts, the size
  // comes out negative and the check below leaves the shape as it is.
  Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
  for (Image* image : shape.GetComponentsInChildren<Image>(true)) {
    if (!ShownWithin(image->gameObject(), shape)) continue;
    auto* rect = image->gameObject().GetComponent<RectTransform>();
    if (!rect) continue;
    Vec3 corners[4];
    rect->GetWorldCorners(corners);
    for (const Vec3& c : corners) {
      // Measuring in the box's own space makes the bounds comparable with its rectangle, and
      // includes the shape's present scale, which is why the factor is multiplied into that scale
      // below.
      Vec2 p = box.InverseTransformPoint(c).xy();
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
  }
  Vec2 size = hi - lo, room = boxRect->size();
  if (!(size.x > 0) || !(size.y > 0)) return;
  // The tighter side decides, which keeps the proportions. A 200 by 100 picture in a 100 by 100
  // box with share 0.8 gets min(0.5, 1) * 0.8 = 0.4 and ends up 80 by 40.
  float s = std::min(room.x / size.x, room.y / size.y) * share;
  Vec3 own = shape.localScale();
  Vec2 centre = (lo + hi) * 0.5f;
  shape.SetLocalScale({own.x * s, own.y * s, own.z});
  // Relies on the shape standing at local position zero while measured. A centre at x = 30 moves
  // to 12 when scaled by 0.4, so a shift of -12 brings it to the box's origin.
  shape.SetLocalPosition({-centre.x * s, -centre.y * s, 0});
}

// Calls `each` with every stroke of the shape (a word's letters too) and its colour key.
void ForEachStroke(GameObject& shape, const ShapesManager& catalogue, int index,
                   const std::function<void(GameObject& stroke, Quillory::Path& path, const std::string& key)>& each) {
  auto* word = shape.GetComponent<CompoundShape>();
  for (Shape* letter : shape.GetComponentsInChildren<Shape>(true)) {
    // Letters of a word are told apart by their index in it; a shape that is no word uses 0.
    int compundID = word ? word->GetShapeIndexByInstanceID(CompoundShape::InstanceID(*letter)) : 0;
    GameObject* paths = letter->gameObject().Find("Paths");
    if (!paths) continue;
    for (int p = 0; p < paths->childCount(); ++p) {
      GameObject& stroke = *paths->GetChild(p);
      auto* path = stroke.GetComponent<Quillory::Path>();
      int from = 0, to = 0;
      // Only children tagged as paths and named with two numbers count: Path-1-2 gives from 1 and
      // to 2, which become part of the key.
      if (stroke.tag != "Path" || !path || std::sscanf(stroke.name.c_str(), "Path-%d-%d", &from, &to) != 2) continue;
      each(stroke, *path, DataManager::GetPathStrKey(index, compundID, from, to, catalogue));
    }
  }
}

}  // namespace

// The index must lie within the catalogue, since at() throws otherwise. The copy becomes a child
// of the box.
GameObject* PlaceTracedPicture(const ShapesManager& catalogue, int index, GameObject& box, float share) {
  const ShapesManager::Shape& entry = catalogue.shapes.at(static_cast<size_t>(index));
  if (!entry.gamePrefab) return nullptr;
  GameObject* clone = Engine::Get().Instantiate(*entry.gamePrefab, &box);
  clone->name = entry.gamePrefab->name;
  clone->SetLocalPosition({0, 0, 0});
  for (Animator* animator : clone->GetComponentsInChildren<Animator>(true)) animator->SetEnabled(false);
  for (Shape* letter : clone->GetComponentsInChildren<Shape>(true)) {
    GameObject& root = letter->gameObject();
    letter->SetEnabled(false);
    Hide(root, "TracingHand");
    Hide(root, "Collider");
    if (root.childCount() > 1) root.GetChild(1)->SetActive(false);  // the start arrow
  }
  const PrefsStore& store = PrefsStore::Current();
  ForEachStroke(*clone, catalogue, index, [&](GameObject& stroke, Quillory::Path& path, const std::string& key) {
    Hide(stroke, "Start");
    path.SetNumbersVisibility(false);
    Image* ink = path.FillImage();
    // A stroke with no stored colour keeps the template's fill. The key's presence marks the
    // stroke as traced, and its value is the ink colour.
    if (!ink || !store.HasKey(key)) return;
    ink->fillAmount = 1;
    ink->color = CommonUtil::StringRGBAToColor(store.GetString(key));
  });
  FitInto(*clone, box, share);
  return clone;
}

// Walks the template itself, so no copy is made. One stored stroke key is enough for true.
bool IsTraced(const ShapesManager& catalogue, int index) {
  const ShapesManager::Shape& entry = catalogue.shapes.at(static_cast<size_t>(index));
  if (!entry.gamePrefab) return false;
  bool traced = false;
  const PrefsStore& store = PrefsStore::Current();
  ForEachStroke(*entry.gamePrefab, catalogue, index,
                [&](GameObject&, Quillory::Path&, const std::string& key) { traced = traced || store.HasKey(key); });
  return traced;
}

// Takes the higher of the two counts: a stored best of 3 wins over an entry still holding 1. A
// catalogue without a topic has just its entry's count.
int EntryStars(const ShapesManager& catalogue, const ShapesManager::Shape& entry) {
  const TracingTopic* topic = TopicOfCatalogue(catalogue.gameObject().name);
  return topic ? std::max(BestStars(*topic, entry.ID), static_cast<int>(entry.starsNumber))
               : static_cast<int>(entry.starsNumber);
}

}  // namespace pw::game
