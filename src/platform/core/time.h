#pragma once
// Frame time as scripts read it.
namespace pw {
struct Time {
  static float deltaTime();
  static float fixedDeltaTime();
  static double time();       // seconds since the engine started
  static int frameCount();
};
}  // namespace pw
