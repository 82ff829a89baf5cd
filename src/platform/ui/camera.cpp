#include "platform/ui/camera.h"

#include <algorithm>

#include "platform/core/backend.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace pw {

int Screen::width() { return Engine::Get().backend().screenWidth(); }
int Screen::height() { return Engine::Get().backend().screenHeight(); }
float Screen::dpi() { return Engine::Get().backend().dpi(); }

PW_SCRIPT(Camera, orthographicSize, backgroundColor)

namespace {
bool IsMainCamera(const Camera& c) { return c.isActiveAndEnabled() && c.gameObject().tag == "MainCamera"; }
}  // namespace

Camera* Camera::main() {
  // Looked up once a frame while the camera found stays the main one.
  static Ref<Camera> cached;
  static int cachedFrame = -1;
  Engine& engine = Engine::Get();
  if (Camera* c = cached.get(); c && cachedFrame == engine.frameCount() && IsMainCamera(*c)) return c;
  for (GameObject* o : engine.FindGameObjectsWithTag("MainCamera"))
    for (Camera* c : o->GetComponents<Camera>())
      if (c->isActiveAndEnabled()) {
        cached = c;
        cachedFrame = engine.frameCount();
        return c;
      }
  cached = nullptr;
  return nullptr;
}

// The view is the camera's position +- (half width, half height); the camera's rotation and
// scale are not used. Conversions keep z as given: the view looks along z.
namespace {
// Sizes that cannot be zero: an empty screen or view would divide by zero.
float ScreenW() { return static_cast<float>(std::max(Screen::width(), 1)); }
float ScreenH() { return static_cast<float>(std::max(Screen::height(), 1)); }
float HalfHeight(float orthographicSize) { return orthographicSize > 1e-6f ? orthographicSize : 1e-6f; }

Vec2 ViewSize(float orthographicSize) {
  float h = 2 * HalfHeight(orthographicSize);
  return {h * ScreenW() / ScreenH(), h};
}
}  // namespace

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const { return {s.x / ScreenW(), s.y / ScreenH(), s.z}; }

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
