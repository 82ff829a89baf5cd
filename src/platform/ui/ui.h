#pragma once
// The UI model: canvases, rectangles, images, texts, buttons, a scroll view and grid layouts.
//
// Coordinates. Screen space is pixels with the origin at the bottom left, y up. A screen-overlay
// canvas is laid out in reference units: it is scaled by
//   scaleFactor = min(screenWidth / 1920, screenHeight / 1080)
// and centred, so the 1920 x 1080 reference always fits with its aspect kept, and its root
// rectangle is (screenWidth, screenHeight) / scaleFactor. The engine keeps an overlay canvas's
// transform at position (screenWidth / 2, screenHeight / 2) and scale scaleFactor each frame, so
// world positions under an overlay canvas are screen pixels. A world-space canvas is an ordinary
// object seen through the main camera. Screen-space camera canvases behave as overlay canvases.
//
// Layout. Scene files place UI objects (their local positions) as they stand on the canvas at
// its reference resolution. When the canvas takes the screen's size, and whenever a parent's
// rectangle changes, each element keeps its anchored position: it moves with its anchors, so an
// element anchored to a corner stays at that corner on a wider screen. A canvas is a root
// canvas when no canvas is above it; a nested canvas belongs to its root canvas (its own render
// mode and sorting order are not used).
//
// Draw order: world sprites and world-space canvases by sorting order, then farther z first;
// overlay canvases on top, by sorting order; within a canvas, hierarchy order (later on top).
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/reflection.h"
#include "platform/graphics/sprite.h"

namespace pw {

class Camera;
class GameObject;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower-left corner
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 center() const { return {x + width / 2, y + height / 2}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas final : public Component {
 public:
  Canvas();
  ~Canvas() override;
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  Vec2 referenceResolution{1920, 1080};
  // How far in front of the camera a screen-space camera canvas stands (world units); pointer
  // positions meant for such a canvas's objects are converted at this depth.
  float planeDistance = 100;
  float scaleFactor() const;  // 1 for world-space canvases
  // The outermost canvas at or above this one.
  Canvas* rootCanvas() const;
  // Whether this canvas lies on the screen (its root canvas is not a world-space canvas).
  bool screenSpace() const;
  void Awake() override;
  void OnEnable() override;   // the canvas stands right already when the first Start runs
  // Keeps an overlay canvas on the screen; lays out only what can show (an element switched
  // off catches up when it comes on).
  void LateUpdate() override;
  // Places a root canvas on the screen and lets its elements follow their anchors, those of
  // switched-off subtrees too unless `includeHidden` is false.
  void Layout(bool includeHidden = true);

  // The enabled root canvases of the loaded scenes' active objects, in hierarchy order.
  static std::vector<Canvas*> ActiveRootCanvases();
  // The same into a list kept by the caller (emptied first), for walks of every frame.
  static void ActiveRootCanvases(std::vector<Canvas*>& out);

 private:
  bool laidOut_ = false;
};

class RectTransform final : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  // Size in local units (stretched by anchors that differ).
  Vec2 size() const;
  void SetSize(Vec2 size);  // sets sizeDelta so that size() becomes `size`
  // The rectangle in the object's own local space (the pivot at the origin).
  Rect rect() const;
  // The same, the parent's size given (zero when the parent has no rectangle), so that a walk
  // down the tree works each rectangle out once.
  Rect RectIn(Vec2 parentSize) const;
  // Position of the pivot relative to the anchors (the object's local position otherwise).
  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);
  // The point of the parent's rectangle that the anchors and the pivot refer to, in the
  // parent's local space (the origin when the parent has no rectangle).
  Vec2 AnchorReference() const;
  // A screen point in the rectangle's local space; empty when it cannot be converted (a
  // world-space element and no camera, or a transform scaled to nothing). `camera` converts for
  // world-space canvases (null: the main camera).
  std::optional<Vec2> ScreenPointToLocal(Vec2 screenPoint, const Camera* camera = nullptr) const;
  // Whether the rectangle contains a screen point.
  bool ContainsScreenPoint(Vec2 screenPoint, const Camera* camera = nullptr) const;
  // Whether the rectangle contains a world point, seen along z.
  bool ContainsWorldPoint(Vec3 worldPoint) const;
  // The same, the parent's size given (as for RectIn).
  bool ContainsWorldPointIn(Vec3 worldPoint, Vec2 parentSize) const;
  // The four corners in world space: lower left, upper left, upper right, lower right.
  void GetWorldCorners(Vec3 corners[4]) const;
  // Moves the object by how much its anchor reference moved since the last call (the first
  // call only notes it). Canvases call it for every element, parents first.
  void FollowAnchors();
  // The same, with the parent's rectangle given (null: the parent has none), so that a walk
  // down the tree works each rectangle out once. Returns this element's rectangle.
  Rect FollowAnchorsIn(const Rect* parentRect);

 private:
  RectTransform* parentRect() const;
  Vec2 SizeIn(Vec2 parentSize) const;
  Vec2 AnchorReferenceIn(const Rect* parentRect) const;
  std::optional<Vec2> WorldToLocalPoint(Vec3 worldPoint) const;
  Vec2 followedReference_{};
  Ref<GameObject> followedParent_;
  bool following_ = false;
};

// A screen point in the world space of a UI element: the screen point itself under a
// screen-space canvas, through the camera (null: the main camera) otherwise; empty when a
// camera is needed and there is none.
std::optional<Vec3> ScreenToUIWorld(const GameObject& element, Vec2 screenPoint, const Camera* camera = nullptr);

// Anything the UI draws and hits.
// Images and texts are the only graphics (the hit test tells them by their exact types).
class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;
  Canvas* canvas() const;  // the nearest canvas above
  RectTransform* rectTransform() const;
  // The component as a graphic, or null: told by the exact types, cheaper than a cast in the
  // walks of every frame.
  static Graphic* Of(Component* c);
  // The object's first graphic, or null.
  static Graphic* On(const GameObject& object);
};

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
// Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
// radial 360: 0 bottom, 1 right, 2 top, 3 left.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image final : public Graphic {
 public:
  static void Reflect(TypeBuilder<Image>& t);
  const Sprite* sprite = nullptr;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;
  void SetNativeSize();  // the rectangle takes the sprite's pixel size
};

enum class TextAnchor { UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text final : public Graphic {
 public:
  static void Reflect(TypeBuilder<Text>& t);
  std::string text;
  int fontSize = 48;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
};

// Fires onClick when pressed and released over it while interactable.
class Button : public Component {
 public:
  bool interactable = true;
  EventList onClick;
  bool ReceivesPointer() const override { return true; }
  void OnPointerClick(const PointerEvent& e) override;
};

// Elastic bounds are held as clamped ones.
enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

// Drags its content along the allowed axes; the view is this object's rectangle. After a
// release the content glides on with inertia, its velocity decaying by decelerationRate per
// second. The velocity of the drag is still readable in OnEndDrag.
class ScrollRect : public Component {
 public:
  Ref<RectTransform> content;
  bool horizontal = true, vertical = false;
  MovementType movementType = MovementType::Elastic;
  bool inertia = true;
  float decelerationRate = 0.135f;
  Vec2 velocity{};  // local units per second, of the content
  EventList onBeginDrag, onEndDrag;
  bool ReceivesPointer() const override { return true; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnDisable() override;
  void LateUpdate() override;
  bool dragging() const { return dragging_; }

 private:
  std::optional<Vec2> PointerInContentSpace(Vec2 screenPoint) const;
  // Moves the content to a local position along the allowed axes, kept inside the view when
  // clamped; returns how far the clamp pushed it back.
  Vec2 MoveContent(Vec2 target);
  Vec2 ClampOffset() const;
  bool dragging_ = false;
  Vec2 lastContent_{};
  Vec2 dragStartPointer_{}, dragStartContent_{};
};

enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

// Places the active children in a grid of cells, left to right then top to bottom, from the
// top-left corner of this object's rectangle; each child takes the cell's size.
class GridLayoutGroup : public Component {
 public:
  Vec2 cellSize{100, 100}, spacing{0, 0};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;
  float paddingLeft = 0, paddingTop = 0;
  void OnEnable() override;
  void LateUpdate() override;
  void Arrange();

 private:
  int ColumnCount(int items, float width) const;
};

}  // namespace pw
