/*
 * Simulates the start of the services by comparing frame numbers, with no thread or callback. A
 * check notes the engine's current frame when asked for, and polling it compares that with the
 * frame of the moment.
 */
#include "app/app_services.h"

#include "platform/core/engine.h"

namespace pw::game {

std::string ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "DependencyStatus " + std::to_string(static_cast<int>(status));
}

// Strictly greater: a check asked for in frame 12 is still pending throughout frame 12 and done
// from 13 on.
bool DependencyCheck::IsDone() const { return Engine::Get().frameCount() > askedInFrame; }

std::shared_ptr<const DependencyCheck> AppServices::CheckAndFixDependenciesAsync() {
  auto check = std::make_shared<DependencyCheck>();
  // Copied now, so a later change of simulatedStatus does not alter a check already asked for.
  check->result = simulatedStatus;
  check->askedInFrame = Engine::Get().frameCount();
  return check;
}

AppServicesApp* AppServices::DefaultInstance() {
  static AppServicesApp app{"[DEFAULT]"};
  return &app;
}

}  // namespace pw::game
