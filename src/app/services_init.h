#pragma once
// Starts the app-services layer when its scene starts; a failed start is logged and the game
// goes on without it.
#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/core/routine.h"

namespace pw::game {

struct AppServicesApp;

class ServicesInit : public Component {
 public:

  AppServicesApp* app = nullptr;  // the services' default app, once started

  void Start() override;

 private:
  Routine CheckDependencies();
};

}  // namespace pw::game
