#pragma once
// Lines drawn over one frame for looking at what a script does (casts, paths): a script asks
// with Debug::DrawLine during a frame and the line is drawn over that frame's picture, then
// forgotten.
#include "platform/core/math.h"

namespace pw {

struct DebugLine {
  Vec3 start{}, end{};  // world points
  Color color{};
};

}  // namespace pw
