/*
 * Answers the time queries from the engine that Engine::Get() returns and keeps no state here.
 */
#include "platform/time.h"

#include "platform/engine.h"

namespace pw {
float Time::deltaTime() { return Engine::Get().deltaTime(); }
float Time::fixedDeltaTime() { return Engine::Get().fixedDeltaTime(); }
double Time::time() { return Engine::Get().time(); }
int Time::frameCount() { return Engine::Get().frameCount(); }
}  // namespace pw
