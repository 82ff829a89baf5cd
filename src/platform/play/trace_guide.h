#pragma once
// What scripted play's trace commands ask of the scene: the stroke a finger should trace now,
// as screen points from its first point to its end. A tracing scene's controller registers
// itself while it lives; the platform knows nothing else of tracing.
#include <vector>

#include "platform/core/math.h"

namespace pw {

class TraceGuide {
 public:
  virtual ~TraceGuide() { if (current_ == this) current_ = nullptr; }
  // Empty when no stroke is left to trace (or none can be begun).
  virtual std::vector<Vec2> CurrentStrokeOnScreen() const = 0;

  static TraceGuide* Current() { return current_; }
  void Register() { current_ = this; }
  void Unregister() { if (current_ == this) current_ = nullptr; }

 private:
  static inline TraceGuide* current_ = nullptr;
};

}  // namespace pw
