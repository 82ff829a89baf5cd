/*
 * Works out which stroke of a shape is to be traced next and points the child to it with numbers,
 * a marker and an animated hint hand. The completed flags of the paths are the shared state: the
 * current stroke is looked up from them on each request and not stored. ShowPathNumbers takes the
 * stroke's index from its caller, while the hint hand methods find it themselves. CompoundShape
 * applies the same first-unfinished rule to the letters of a word.
 */
#include "tracing/shape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/settings.h"
#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/graphics/sprite.h"
#include "platform/core/log.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/ui.h"
#include "tracing/game_manager.h"
#include "tracing/path.h"

namespace pw::game {

PW_SCRIPT(Shape, paths, completed, enablePriorityOrder, Pattern, PatternSprite, ColliderShape, TraceStarted,
          ShowPathNumbers, ResetHand, EnableTracingHand, DisableTracingHand)
PW_SCRIPT(CompoundShape, shapes, text)

namespace {

// Without a "-" the find gives npos, and the whole name is the title.
std::string TitleOf(const std::string& name) { return name.substr(0, name.find('-')); }

}  // namespace

// In the shape's own space, which holds while the shape is shown at no size (the intro).
Vec3 Shape::InShape(const GameObject& o) const {
  Affine toShape;
  // Each parent's transform is applied outside the child's, stopping before the shape itself, so
  // the shape's own scale never enters. A dot at (1, 0) under an unrotated, unscaled parent at (5,
  // 2) comes out at (6, 2).
  for (const GameObject* p = &o; p && p != &gameObject(); p = p->parent())
    toShape = Affine::TRS(p->localPosition(), p->localEulerAngles(), p->localScale()) * toShape;
  return toShape.Apply({0, 0, 0});
}

void Shape::Awake() {
  if (Pattern.empty()) return;
  int pattern = PrefsStore::Current().GetInt("CurrentPattern");
  Debug::Log("===>CurrentPath : " + std::to_string(pattern));
  // A stored number without a sprite leaves the images as they are.
  if (pattern < 0 || pattern >= static_cast<int>(PatternSprite.size())) return;
  for (const Ref<Image>& image : Pattern)
    if (image) image->sprite = PatternSprite[static_cast<size_t>(pattern)];
}

void Shape::Start() {
  GameManager* controller = GameManager::instance.get();
  // With a compound shape in play, a letter starts neither its hint nor its numbers by itself.
  if ((controller && controller->compoundShape) || paths.empty()) return;
  Invoke("EnableTracingHand", 0.2f);
  ShowPathNumbers(0);
}

void Shape::ShowPathNumbers(int index) {
  for (size_t i = 0; i < paths.size(); ++i)
    if (paths[i]) paths[i]->SetNumbersStatus(static_cast<int>(i) == index);
  // The marker points down at the current stroke's start dot.
  if (index < 0 || index >= static_cast<int>(paths.size()) || gameObject().childCount() < 2) return;
  const Quillory::Path* current = paths[static_cast<size_t>(index)].get();
  if (!current || !current->firstNumber) return;
  // The child order matters: BuildShape adds the hint hand as child 0 and the marker as child 1.
  GameObject* marker = gameObject().GetChild(1);
  // Where the finger runs on from the stroke before, it is already in place.
  marker->SetActive(!RunsOn(index));
  if (!marker->activeSelf()) return;
  // It stands on the side of the dot away from the middle of the strokes, where no stroke lies
  // over it, and points at the dot.
  Vec3 middle{};
  for (const Ref<Quillory::Path>& p : paths)
    if (p) middle = middle + InShape(p->gameObject()) * (1.f / static_cast<float>(paths.size()));
  Vec3 dot = InShape(*current->firstNumber);
  Vec2 away{dot.x - middle.x, dot.y - middle.y};
  float length = std::hypot(away.x, away.y);
  // A dot lying on the middle has no direction away from it, so the marker goes above; this also
  // avoids dividing by zero.
  Vec2 out = length > 1e-3f ? away * (1 / length) : Vec2{0, 1};
  const auto* rect = marker->GetComponent<RectTransform>();
  float rise = rect ? rect->sizeDelta.y * kMarkerRise : 0;
  marker->SetLocalPosition({dot.x + out.x * rise, dot.y + out.y * rise, marker->localPosition().z});
  // The arrow picture points down when unturned. Above the dot, out is (0, 1) and the angle 90 -
  // 90 = 0; to its left, out is (-1, 0) and 180 - 90 = 90 turns the arrow to the right, towards
  // the dot.
  marker->SetLocalEulerAngles({0, 0, std::atan2(out.y, out.x) / kDegToRad - 90});
}

bool Shape::RunsOn(int index) const {
  if (index <= 0 || index >= static_cast<int>(paths.size())) return false;
  const Quillory::Path* before = paths[static_cast<size_t>(index - 1)].get();
  const Quillory::Path* stroke = paths[static_cast<size_t>(index)].get();
  if (!before || !stroke || !before->secondNumber || !stroke->firstNumber) return false;
  Vec3 gap = InShape(*before->secondNumber) - InShape(*stroke->firstNumber);
  const auto* dot = stroke->firstNumber->GetComponent<RectTransform>();
  // The strokes join when the gap is no wider than the start dot: with a dot 40 wide, a gap of 30
  // counts and one of 50 does not.
  return dot && std::hypot(gap.x, gap.y) <= dot->sizeDelta.x;
}

int Shape::GetCurrentPathIndex() const {
  for (size_t i = 0; i < paths.size(); ++i)
    if (paths[i] && !paths[i]->completed) return static_cast<int>(i);
  // Means nothing is left to trace, which also holds for a shape without paths.
  return -1;
}

bool Shape::IsCurrentPath(const Quillory::Path* path) const {
  if (!enablePriorityOrder) return true;
  if (!path) return false;
  auto it = std::find_if(paths.begin(), paths.end(), [&](const Ref<Quillory::Path>& p) { return p.get() == path; });
  // A path that is not in this shape's list is not held back by its order.
  if (it == paths.end()) return true;
  // Only the paths before this one are checked, so a finished path still passes.
  return std::all_of(paths.begin(), it, [](const Ref<Quillory::Path>& p) { return p && p->completed; });
}

void Shape::ResetHand() {
  Debug::Log("Shape Reset Hand call");
  GameManager* controller = GameManager::instance.get();
  if (!controller || paths.empty() || !paths[0] || !paths[0]->firstNumber) return;
  // The hand goes back to the first stroke's start, whichever stroke is current.
  controller->ResetToStart(paths[0]->firstNumber->position());
}

std::string Shape::CurrentPathParameter() const {
  int index = GetCurrentPathIndex();
  if (index < 0) return "";
  std::string name = paths[static_cast<size_t>(index)]->gameObject().name;
  // The name must equal the one BuildShape gave the hint controller. In the word "cat", "Path-1-2"
  // loses its first four characters and becomes "cat-1-2".
  if (name.starts_with("Path")) name = GetTitle() + name.substr(4);
  return name;
}

void Shape::EnableTracingHand() {
  if (!settings::HintOn() || GetCurrentPathIndex() == -1) return;
  auto* animator = gameObject().GetComponent<Animator>();
  if (!animator) return;
  // The hint hand is shown again for every demonstration; a stroke's start hid it.
  if (gameObject().childCount() > 0)
    if (auto* hint = gameObject().GetChild(0)->GetComponent<SpriteRenderer>()) hint->SetEnabled(true);
  const std::string parameter = CurrentPathParameter();
  animator->SetTrigger(gameObject().name);
  animator->SetTrigger(parameter);
  Debug::Log(parameter);
}

void Shape::DisableTracingHand() {
  if (GetCurrentPathIndex() == -1) return;
  // The parameter is that of the first unfinished path, so call this before marking a stroke
  // completed; afterwards it would name the next stroke and leave this one's on.
  if (auto* animator = gameObject().GetComponent<Animator>()) animator->SetBool(CurrentPathParameter(), false);
}

std::string Shape::GetTitle() const {
  GameManager* controller = GameManager::instance.get();
  // The letters of a word take the word's title, since their hint parameters are built from it.
  if (controller && controller->compoundShape) return TitleOf(controller->compoundShape->gameObject().name);
  return TitleOf(gameObject().name);
}

int CompoundShape::GetCurrentShapeIndex() const {
  for (size_t i = 0; i < shapes.size(); ++i)
    if (shapes[i] && !shapes[i]->completed) return static_cast<int>(i);
  return -1;
}

int CompoundShape::InstanceID(const Shape& shape) {
  // Made from the object's address, so it holds only while that object lives and must not be
  // stored between runs. The mask keeps it non-negative, so it cannot be mistaken for -1.
  return static_cast<int>(reinterpret_cast<std::uintptr_t>(&shape.gameObject()) & 0x7fffffff);
}

int CompoundShape::GetShapeIndexByInstanceID(int ID) const {
  for (size_t i = 0; i < shapes.size(); ++i)
    if (shapes[i] && InstanceID(*shapes[i]) == ID) return static_cast<int>(i);
  return -1;
}

bool CompoundShape::IsCompleted() const {
  // A word with no letters counts as completed, while a null entry keeps it from ever being so.
  return std::all_of(shapes.begin(), shapes.end(), [](const Ref<Shape>& s) { return s && s->completed; });
}

}  // namespace pw::game
