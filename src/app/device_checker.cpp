/*
 * Tells tablets from phones by physical size and shape. Awake stores the answer in the static
 * Tablet, which other scripts read, and switches the layout objects to match.
 */
#include "app/device_checker.h"

#include <algorithm>
#include <cmath>

#include "app/menu.h"
#include "platform/ui/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace pw::game {

PW_SCRIPT(DeviceChecker, ReloadMobile, Reloadtablet, Monkey, Other, Other2, Other3)

bool DeviceChecker::IsTablet() {
  int w = Screen::width(), h = Screen::height();
  int shortSide = std::min(w, h), longSide = std::max(w, h);
  if (shortSide <= 0) return false;  // no screen to measure
  // Integer division drops the fraction: 2400x1080 gives 2 and is a phone shape, 1920x1080 gives 1
  // and may be a tablet.
  int ratio = longSide / shortSide;
  return DeviceDiagonalSizeInInches() > 6.5f && ratio < 2;
}

// Pixels divided by density give inches: 1920x1080 at 160 dpi is 12 by 6.75, a diagonal of about
// 13.8.
float DeviceChecker::DeviceDiagonalSizeInInches() {
  float dpi = Screen::dpi();
  if (!(dpi > 0)) return 0;  // an unknown density tells no size
  float width = static_cast<float>(Screen::width()) / dpi;
  float height = static_cast<float>(Screen::height()) / dpi;
  return std::sqrt(width * width + height * height);
}

void DeviceChecker::Awake() {
  if (IsTablet()) {
    Debug::Log("Tablet");
    if (ReloadMobile) ReloadMobile->SetActive(false);
    if (Reloadtablet) Reloadtablet->SetActive(true);
    // Other3 hides the mascot by itself; Other and Other2 must both be set and count only while
    // CurrentGame is 2.
    if (Monkey && ((Other && Other2 && Menu::CurrentGame == 2) || Other3)) Monkey->SetActive(false);
    Tablet = true;
  } else {
    if (ReloadMobile) ReloadMobile->SetActive(true);
    if (Reloadtablet) Reloadtablet->SetActive(false);
    Debug::Log("Mobile");
    Tablet = false;
  }
}

}  // namespace pw::game
