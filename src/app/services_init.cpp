/*
 * Checks the app services' dependencies in a routine, so Start returns without waiting for the
 * result.
 */
#include "app/services_init.h"

#include "app/app_services.h"
#include "platform/core/log.h"

namespace pw::game {

PW_SCRIPT(ServicesInit)

void ServicesInit::Start() { StartRoutine(CheckDependencies(), "CheckDependencies"); }

Routine ServicesInit::CheckDependencies() {
  auto check = AppServices::CheckAndFixDependenciesAsync();
  co_await check;
  // app stays null unless this succeeds, so its readers must test it.
  if (check->result == DependencyStatus::Available)
    app = AppServices::DefaultInstance();
  else
    Debug::LogError("Could not resolve all app-services dependencies: " + ToString(check->result));
}

}  // namespace pw::game
