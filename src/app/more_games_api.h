#pragma once
// The more-games feed on the menu's hub object: fetches the maker's list of other apps when
// the menu starts, downloads each app's picture and fills the more-games panel with one tile
// per app, or shows the no-games view when the feed says there are none.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/graphics/sprite.h"

namespace pw::game {

class GrownupsGate;

// The request body's record; nothing sets its fields.
struct DummyObject {
  std::string uName;
  std::string uPassword;
};

// One entry of the feed.
struct GamesClass {
  std::string name;
  std::string image;                  // address of the app's picture
  std::string android_download_link;  // address of the app's store page
  int type_of_app = 0;                // read, not used
};

// What a feed body says: the games, that there are none, or why it cannot be used.
struct FeedContent {
  std::string fault;  // empty: the body can be used
  bool noGames = false;
  std::vector<GamesClass> games;
  std::string dataText, flagText;  // its "data" and "flag" as sent, for the log
};
// Reads a feed body, keeping at most `mostGames` games (the first); never throws.
FeedContent ReadFeed(const std::string& body, size_t mostGames);

class MoreGamesAPI : public Component {
 public:
  // The feed's address: the build's endpoint, or --feed-url.
  static std::string DefaultFeedUrl();
  static inline std::string feedUrlOverride;  // set from the command line before the menu loads

  std::string BaseURL = DefaultFeedUrl();
  std::string BaseURL2 = DefaultFeedUrl();  // kept beside BaseURL; the list does not use it
  DummyObject dummyObject;
  GamesClass Game;                         // the entry being processed
  Ref<GameObject> NoGamePnl;               // shown when the feed has no games
  Ref<GameObject> GamePnl;                 // holds the tiles
  Ref<GameObject> Prefab;                  // the tile template (carries a MoreGamesPrefab)
  Ref<GameObject> PrefabParent;            // receives the tiles
  const Sprite* TempSprite = nullptr;      // the picture of the last successful download
  int Prev = 0;                            // 1 once the feed has been processed in this scene
  Ref<GrownupsGate> Gate;                  // asked before a tile opens its link

  void openMoreGame();
  Routine GetTrainingDetails(std::string bodyJsonString);

 private:
  void AddTile(std::shared_ptr<const Sprite> picture);
  size_t PanelCapacity() const;
  std::shared_ptr<const Sprite> tempSpriteHeld_;  // keeps TempSprite alive
};

}  // namespace pw::game
