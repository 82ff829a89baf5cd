#pragma once
// Decides between the phone and the tablet layout from the screen's size and density, and
// shows the objects of that layout.
#include "platform/core/component.h"
#include "platform/core/process_statics.h"
#include "platform/core/reflection.h"

namespace pw::game {

class DeviceChecker : public Component {
 public:

  Ref<GameObject> ReloadMobile;   // optional: shown on phones
  Ref<GameObject> Reloadtablet;   // optional: shown on tablets
  Ref<GameObject> Monkey;         // optional: the mascot, hidden on tablets by the rules below
  // Rules for hiding the mascot on tablets.
  bool Other = false, Other2 = false, Other3 = false;

  // The device counts as a tablet; kept for the process.
  static inline bool Tablet = false;
  PW_PROCESS_STATICS(Tablet)

  // A tablet: a diagonal above 6.5 inches and a long side less than twice the short side.
  static bool IsTablet();
  static float DeviceDiagonalSizeInInches();

  // In Awake, so that the device class is known before any script of the scene starts.
  void Awake() override;
};

}  // namespace pw::game
