/*
 * Forwards each reading to the one Engine instance at the moment of the call; nothing is cached
 * here.
 */
#include "platform/core/time.h"

#include "platform/core/engine.h"

namespace pw {
float Time::deltaTime() { return Engine::Get().deltaTime(); }
float Time::fixedDeltaTime() { return Engine::Get().fixedDeltaTime(); }
double Time::time() { return Engine::Get().time(); }
int Time::frameCount() { return Engine::Get().frameCount(); }
}  // namespace pw
