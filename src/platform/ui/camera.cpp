/*
 * Converts points between screen pixels, the 0..1 viewport and world units, and picks the main
 * camera from a list that the constructor and destructor keep current. Conversions between screen
 * and world go through the viewport in two steps. The screen size is asked of the backend at every
 * call, so nothing here has to be refreshed after a resize.
 */
#include "platform/ui/camera.h"

#include <algorithm>

#include "platform/core/backend.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/hierarchy_order.h"
#include "platform/core/instance_list.h"

namespace pw {

int Screen::width() { return Engine::Get().backend().screenWidth(); }
int Screen::height() { return Engine::Get().backend().screenHeight(); }
float Screen::dpi() { return Engine::Get().backend().dpi(); }

PW_SCRIPT(Camera, orthographicSize, backgroundColor)

Camera::Camera() { InstanceList<Camera>::Add(this); }
Camera::~Camera() { InstanceList<Camera>::Remove(this); }

Camera* Camera::main() {
  Camera* first = nullptr;
  // The order of the list does not matter: a later match replaces the pick only when it comes
  // earlier in the hierarchy.
  for (Camera* c : InstanceList<Camera>::All())
    if (c->isActiveAndEnabled() && c->gameObject().tag == "MainCamera" && (!first || ComesFirstInHierarchy(*c, *first)))
      first = c;
  return first;
}

// The view is the camera's position +- (half width, half height); the camera's rotation and
// scale are not used. Conversions keep z as given: the view looks along z.
namespace {
// Sizes that cannot be zero: an empty screen or view would divide by zero.
float ScreenW() { return static_cast<float>(std::max(Screen::width(), 1)); }
float ScreenH() { return static_cast<float>(std::max(Screen::height(), 1)); }
// A negative or NaN size fails the comparison as well and becomes 1e-6.
float HalfHeight(float orthographicSize) { return orthographicSize > 1e-6f ? orthographicSize : 1e-6f; }

// The width follows the screen's aspect: size 5.4 on a 1920x1080 screen gives a view of 19.2 by
// 10.8 units.
Vec2 ViewSize(float orthographicSize) {
  float h = 2 * HalfHeight(orthographicSize);
  return {h * ScreenW() / ScreenH(), h};
}
}  // namespace

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const { return {s.x / ScreenW(), s.y / ScreenH(), s.z}; }

// Only divisions need the clamped sizes; here an empty screen simply gives 0.
Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
  return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()), v.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
  Vec3 c = gameObject().position();
  Vec2 size = ViewSize(orthographicSize);
  return {c.x + (v.x - 0.5f) * size.x, c.y + (v.y - 0.5f) * size.y, v.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
  Vec3 c = gameObject().position();
  Vec2 size = ViewSize(orthographicSize);
  return {(w.x - c.x) / size.x + 0.5f, (w.y - c.y) / size.y + 0.5f, w.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

float Camera::pixelsPerUnit() const { return ScreenH() / (2 * HalfHeight(orthographicSize)); }

}  // namespace pw
