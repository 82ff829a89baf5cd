#include "app/more_games_api.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/grownups_gate.h"
#include "app/more_games_prefab.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/net/downloaded_sprite.h"
#include "platform/net/web_request.h"
#include "platform/ui/ui.h"

namespace pw::game {

PW_SCRIPT(MoreGamesAPI, BaseURL, BaseURL2, NoGamePnl, GamePnl, Prefab, PrefabParent, TempSprite, Prev, Gate,
          openMoreGame, GetTrainingDetails)
PW_REQUIRED(MoreGamesAPI, NoGamePnl, GamePnl, Prefab, PrefabParent, Gate)

namespace {

using nlohmann::json;

constexpr const char* kFeedPath = "/apis/games/pipwick/more-games.json";

std::string ToJson(const DummyObject& d) { return json{{"uName", d.uName}, {"uPassword", d.uPassword}}.dump(); }

// An entry's member of the right type, or the type's default when absent or of another type.
template <class T>
T Member(const json& entry, const char* key) {
  auto it = entry.find(key);
  if (it == entry.end()) return T{};
  if constexpr (std::is_same_v<T, std::string>) {
    return it->is_string() ? it->get<std::string>() : T{};
  } else {
    // The type is matched strictly: for an int member 3 gives 3, while 3.0, "3" and true all give
    // 0.
    return it->is_number_integer() ? it->get<T>() : T{};
  }
}

GamesClass ReadGame(const json& entry) {
  return {Member<std::string>(entry, "name"), Member<std::string>(entry, "image"),
          Member<std::string>(entry, "android_download_link"), Member<int>(entry, "type_of_app")};
}

constexpr int kMaxDepth = 32;

// The body as JSON; a body that is no JSON, or nests deeper than kMaxDepth (whose copy and
// text would recurse that deep), reads as discarded.
json ParseShallow(const std::string& text) {
  bool tooDeep = false;
  // The callback can only drop values, not stop the parser, so tooDeep remembers the breach and
  // has everything after it dropped. The last argument, false, makes a syntax error yield a
  // discarded value instead of an exception.
  json parsed = json::parse(
      text,
      [&tooDeep](int depth, json::parse_event_t, json&) {
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep;
      },
      false);
  // A tree cut short by the callback need not be marked discarded itself, so the flag decides.
  return tooDeep ? json(json::value_t::discarded) : parsed;
}

// Why a feed body cannot be used, or "" when it can: it must be a JSON object whose "data"
// is an array of objects.
std::string FeedFault(const json& feed) {
  if (feed.is_discarded()) return "the body is not JSON (or nests deeper than " + std::to_string(kMaxDepth) + " levels)";
  if (!feed.is_object()) return "the body is not a JSON object";
  auto data = feed.find("data");
  if (data == feed.end()) return "it has no \"data\"";
  if (!data->is_array()) return std::string("its \"data\" is ") + data->type_name() + ", not an array";
  // An empty array passes.
  for (const json& entry : *data)
    if (!entry.is_object()) return "its \"data\" holds " + std::string(entry.type_name()) + ", not only objects";
  return "";
}

// Text "0" and the number 0 both count. The null that ReadFeed passes for a missing flag does not,
// nor does false.
bool SaysNoGames(const json& flag) { return flag == "0" || (flag.is_number() && flag == 0); }

}  // namespace

FeedContent ReadFeed(const std::string& body, size_t mostGames) {
  const json feed = ParseShallow(body);
  FeedContent content;
  content.fault = FeedFault(feed);
  if (!content.fault.empty()) return content;
  const json& list = feed.at("data");
  const json flag = feed.contains("flag") ? feed.at("flag") : json();
  content.dataText = list.dump();
  content.flagText = flag.dump();
  content.noGames = SaysNoGames(flag);
  for (const json& entry : list) {
    if (content.games.size() == mostGames) break;
    content.games.push_back(ReadGame(entry));
  }
  return content;
}

// BaseURL takes its initial value from here when a component is constructed, so an override set
// later does not reach an existing one.
std::string MoreGamesAPI::DefaultFeedUrl() {
  return feedUrlOverride.empty() ? std::string(PIPWICK_FEED_HOST) + kFeedPath : feedUrlOverride;
}

void MoreGamesAPI::openMoreGame() {
  if (Prev == 0) StartRoutine("GetTrainingDetails", ToJson(dummyObject));
}

Routine MoreGamesAPI::GetTrainingDetails(std::string bodyJsonString) {
  FeedContent feed;
  {
    auto request = WebRequest::Send({.url = BaseURL, .method = "Get", .body = bodyJsonString, .maxBytes = kMaxResponseBytes});
    co_await request;
    if (request->responseCode() != 200) {
      const std::string why = request->error().empty()
                                  ? request->url() + ": HTTP " + std::to_string(request->responseCode())
                                  : request->error();
      // Offline is an everyday state of a child's device: a line of the log, not a warning.
      Debug::Log("More games feed not loaded: " + why);
      Prev = 1;
      co_return;
    }
    feed = ReadFeed(request->text(), PanelCapacity());
  }
  if (!feed.fault.empty()) {
    Debug::LogWarning("More games feed ignored: " + feed.fault);
    Prev = 1;
    co_return;
  }
  Debug::Log("Data : " + feed.dataText);
  Debug::Log("flag : " + feed.flagText);
  if (feed.noGames) {
    Debug::Log("No games");
    NoGamePnl->SetActive(true);
    GamePnl->SetActive(false);
    Prev = 1;
    co_return;
  }
  NoGamePnl->SetActive(false);
  GamePnl->SetActive(true);
  for (const GamesClass& game : feed.games) {
    Game = game;
    auto picture = WebRequest::Send({.url = Game.image, .method = "GET", .body = "", .maxBytes = kMaxPictureBytes});
    co_await picture;
    std::string error;
    std::shared_ptr<const Sprite> sprite = SpriteFromDownload(*picture, error);
    if (sprite) {
      tempSpriteHeld_ = sprite;
      TempSprite = sprite.get();
    } else {
      Debug::Log("More games picture not loaded: " + error);
    }
    AddTile(sprite);
  }
  Prev = 1;
}

// The tiles the grid of PrefabParent has room for (one without a grid, where tiles would
// lie on each other): its columns times its rows, each fixed or as many as fit.
size_t MoreGamesAPI::PanelCapacity() const {
  const auto* grid = PrefabParent->GetComponent<GridLayoutGroup>();
  const auto* rect = PrefabParent->GetComponent<RectTransform>();
  if (!grid || !rect) return 1;
  const auto fitting = [](float room, float padding, float cell, float gap) {
    const float step = cell + gap;
    return step > 0 ? std::max(1, static_cast<int>(std::floor((room - padding + gap) / step))) : 1;
  };
  const Vec2 size = rect->size();
  const int columns = grid->constraint == GridConstraint::FixedColumnCount
                          ? std::max(1, grid->constraintCount)
                          : fitting(size.x, grid->paddingLeft, grid->cellSize.x, grid->spacing.x);
  const int rows = grid->constraint == GridConstraint::FixedRowCount
                       ? std::max(1, grid->constraintCount)
                       : fitting(size.y, grid->paddingTop, grid->cellSize.y, grid->spacing.y);
  return static_cast<size_t>(columns) * static_cast<size_t>(rows);
}

// A failed picture leaves the tile's own picture, not the previous game's.
void MoreGamesAPI::AddTile(std::shared_ptr<const Sprite> picture) {
  GameObject* tile = Engine::Get().Instantiate(*Prefab, &*PrefabParent);
  tile->SetLocalPosition({0, 0, 0});
  tile->SetLocalScale({1, 1, 1});
  auto* script = tile->GetComponent<MoreGamesPrefab>();
  if (!script) throw MissingReference("the more-games tile template " + Prefab->name + " has no MoreGamesPrefab");
  script->AssignIt(std::move(picture), Game.name, Game.android_download_link);
  script->Gate = Gate;
  tile->SetActive(true);
  Debug::Log("Game Name : " + Game.name);
}

}  // namespace pw::game
