/*
 * Queues a world-space line for the current frame, or drops it without an engine.
 */
#include "platform/core/debug_lines.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace pw {

void Debug::DrawLine(Vec3 start, Vec3 end, Color color) {
  if (Engine::Exists()) Engine::Get().debugLines().push_back({start, end, color});
}

}  // namespace pw
