#pragma once
// The advertising layer. A game for small children shows no adverts: every request is only
// logged and remembered (tests read what was asked), and nothing is ever shown.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/process_statics.h"

namespace pw::game {

// The moments a scene may ask for an advert; the numbers are stored in scene data.
enum class AdEvent {
  ON_LOAD_LOGO_SCENE = 0,
  ON_LOAD_MAIN_SCENE = 1,
  ON_LOAD_ALBUM_SCENE = 2,
  ON_LOAD_GAME_SCENE = 3,
  ON_SHOW_WIN_DIALOG = 4,
};

std::string ToString(AdEvent event);

class Ads {
 public:
  // The one instance of the process, reachable from every scene.
  static Ads& Instance();

  void ShowAdvert(AdEvent event);
  void HideAdvert();

  // The recent requests in this process, in order: the event of a show, an empty entry for a
  // hide. When kKeptRequests are kept the older half is dropped, so a long run keeps bounded
  // memory.
  static constexpr size_t kKeptRequests = 256;
  const std::vector<std::optional<AdEvent>>& requests() const { return requests_; }

 private:
  Ads() = default;
  static inline std::vector<std::optional<AdEvent>> requests_;
  PW_PROCESS_STATICS(requests_)
};

}  // namespace pw::game
