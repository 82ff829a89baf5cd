/*
 * Logs each request to show or hide an advert and adds it to one shared, bounded list, so that
 * shows and hides keep their order.
 */
#include "app/ads.h"

#include "platform/core/log.h"
#include "platform/core/recent.h"

namespace pw::game {

std::string ToString(AdEvent event) {
  switch (event) {
    case AdEvent::ON_LOAD_LOGO_SCENE: return "ON_LOAD_LOGO_SCENE";
    case AdEvent::ON_LOAD_MAIN_SCENE: return "ON_LOAD_MAIN_SCENE";
    case AdEvent::ON_LOAD_ALBUM_SCENE: return "ON_LOAD_ALBUM_SCENE";
    case AdEvent::ON_LOAD_GAME_SCENE: return "ON_LOAD_GAME_SCENE";
    case AdEvent::ON_SHOW_WIN_DIALOG: return "ON_SHOW_WIN_DIALOG";
  }
  // Reached only by a number outside the enum, as a cast can make: 7 gives "AdEvent 7".
  return "AdEvent " + std::to_string(static_cast<int>(event));
}

Ads& Ads::Instance() {
  static Ads ads;
  return ads;
}

void Ads::ShowAdvert(AdEvent event) {
  PushRecent(requests_, std::optional(event), kKeptRequests);
  Debug::Log("Advert asked for " + ToString(event) + " (none shown)");
}

void Ads::HideAdvert() {
  PushRecent(requests_, std::optional<AdEvent>(), kKeptRequests);
  Debug::Log("Advert hidden");
}

}  // namespace pw::game
