#pragma once
// The orthographic camera: screen (pixels, origin bottom left), viewport (0..1) and world.
// The view is centred on the camera object's position (x, y) and looks along z; conversions
// keep z as given. The camera's rotation and scale are not used.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reflection.h"

namespace pw {

class Camera : public Component {
 public:
  Camera();
  ~Camera() override;
  float orthographicSize = 5.4f;  // half the view's height in world units
  Color backgroundColor{0.53f, 0.81f, 0.98f, 1};
  // The first active and enabled camera tagged "MainCamera" in the loaded scenes; null when
  // there is none.
  static Camera* main();

  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  float pixelsPerUnit() const;  // screen pixels per world unit
};

// Screen size and density from the backend.
struct Screen {
  static int width();
  static int height();
  static float dpi();
};

}  // namespace pw
