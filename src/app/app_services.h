#pragma once
// The app-services layer, started once at launch. This build links no vendor SDK: the check
// of the services' dependencies completes in the frame after it was asked for, with the status
// that `simulatedStatus` holds (tests set it to simulate a failed start).
#include <memory>
#include <string>

#include "platform/core/process_statics.h"

namespace pw::game {

enum class DependencyStatus {
  Available = 0,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};

std::string ToString(DependencyStatus status);

// The services' default app object.
struct AppServicesApp {
  std::string name;
};

// An asynchronous check-and-fix of the dependencies; a routine awaits it.
struct DependencyCheck {
  DependencyStatus result = DependencyStatus::Available;
  int askedInFrame = 0;
  bool IsDone() const;
};

struct AppServices {
  static std::shared_ptr<const DependencyCheck> CheckAndFixDependenciesAsync();
  // The default app, made on first use and kept for the process.
  static AppServicesApp* DefaultInstance();

  static inline DependencyStatus simulatedStatus = DependencyStatus::Available;
  PW_PROCESS_STATICS(simulatedStatus)
};

}  // namespace pw::game
