// More-games feed bodies of any bytes: each is read as games, as no games or as refused,
// never a crash, and with no more games than asked for. What a usable body's "data" reads as
// is read again, and gives the same games.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/more_games_api.h"

constexpr std::size_t kMostGames = 8;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const pw::game::FeedContent feed =
      pw::game::ReadFeed(std::string(reinterpret_cast<const char*>(data), size), kMostGames);
  if (!feed.fault.empty()) return 0;
  if (feed.games.size() > kMostGames) std::abort();
  const pw::game::FeedContent again = pw::game::ReadFeed(R"({"data":)" + feed.dataText + "}", kMostGames);
  if (!again.fault.empty() || again.games.size() != feed.games.size()) std::abort();
  for (std::size_t i = 0; i < feed.games.size(); ++i) {
    const pw::game::GamesClass &a = feed.games[i], &b = again.games[i];
    if (a.name != b.name || a.image != b.image || a.android_download_link != b.android_download_link ||
        a.type_of_app != b.type_of_app)
      std::abort();
  }
  return 0;
}
