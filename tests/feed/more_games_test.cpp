// The more-games feed in the real menu scene, against a server on loopback.
#include <gtest/gtest.h>

#include <chrono>

#include "app/app_test.h"
#include "app/grownups_gate.h"
#include "app/more_games_api.h"
#include "app/more_games_prefab.h"
#include "feed/loopback_server.h"
#include "feed/pictures.h"
#include "platform/net/network_wait.h"
#include "platform/net/web_request.h"

namespace pw::test {
namespace {

// Runs the real menu scene against a loopback server and checks the more-games panel through its
// tiles, its log lines and the requests the server saw. A test sets the reply for the feed path
// first and then calls OpenMenu, because loading the scene is what sends the request. GateTest
// builds on the same fixture and goes on to tap a tile and answer the grown-ups' question. The
// feed address and the HTTP settings are static and outlive a test, so TearDown puts them back.
constexpr const char* kFeedPath = "/apis/games/pipwick/more-games.json";
constexpr const char* kGames = "/Canvas/MoreGamesScreen/Card/Games";
constexpr const char* kNoGames = "/Canvas/MoreGamesScreen/Card/NoGames";

class MoreGamesTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // Must be set before a scene is loaded, or the request would go to the usual address.
    MoreGamesAPI::feedUrlOverride = server.Url(kFeedPath);
    Menu::Splash = true;  // straight to the balloons
    server.Route("/ant.png", Answer(200, PngBytes(64, 48), "image/png"));
    server.Route("/bee.jpg", Answer(200, JpegBytes(32, 32), "image/jpeg"));
  }
  void TearDown() override {
    AppTest::TearDown();
    MoreGamesAPI::feedUrlOverride.clear();
    // The timeout test shortens a limit in these shared settings; without this reset, later tests
    // in the process would inherit it.
    WebRequest::settings() = HttpSettings{};
  }

  // Loads the menu and lets the feed finish.
  void OpenMenu() {
    Load("Main");
    RunTo(0);
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller's own
    // checks still run.
    ASSERT_TRUE(RunUntilNetworkIdle(*engine, 10)) << "the feed did not finish";
  }
  // Looked up afresh on each call because loading a scene again brings a new component. It
  // dereferences the result, so a scene holding a MoreGamesAPI must be loaded.
  MoreGamesAPI& api() { return *engine->FindObjectOfType<MoreGamesAPI>(); }
  std::vector<MoreGamesPrefab*> Tiles() {
    std::vector<MoreGamesPrefab*> out;
    GameObject& games = Object(kGames);
    // The tiles come in child order, which the tests compare with the feed's order. A child
    // without the component adds a null entry.
    for (int i = 0; i < games.childCount(); ++i) out.push_back(games.GetChild(i)->GetComponent<MoreGamesPrefab>());
    return out;
  }
  std::string Entry(const std::string& name, const std::string& image, const std::string& link) {
    // The values are pasted in without escaping, so they must not contain quotes or backslashes.
    return R"({"name":")" + name + R"(","image":")" + image + R"(","android_download_link":")" + link +
           R"(","type_of_app":1})";
  }
  std::string ThreeGames() {
    // The third picture, /gone.png, has no route on purpose: the server answers 404 and that tile
    // has to manage without a download.
    return R"({"flag":"1","data":[)" + Entry("Ant Farm", server.Url("/ant.png"), "https://store.example/ant") + "," +
           Entry("Bee Hive", server.Url("/bee.jpg"), "https://store.example/bee") + "," +
           Entry("Cat Nap", server.Url("/gone.png"), "https://store.example/cat") + "]}";
  }
  // The panel as the scene made it: the no-games view, no tiles.
  void ExpectSceneState() {
    EXPECT_TRUE(Object(kNoGames).activeSelf());
    EXPECT_FALSE(Object(kGames).activeSelf());
    EXPECT_EQ(Object(kGames).childCount(), 0);
    EXPECT_EQ(api().Prev, 1);
  }
  static int LoggedContaining(const std::string& part) {
    int n = 0;
    // Each comparison adds 0 or 1, so this counts log entries, and an entry that holds the text
    // twice still counts once.
    for (const LogEntry& e : Debug::Entries()) n += e.text.find(part) != std::string::npos;
    return n;
  }

  // GoogleTest builds a new fixture for each test, so routes and request counts start empty every
  // time.
  LoopbackServer server;
};

TEST_F(MoreGamesTest, FlagZeroShowsTheNoGamesView) {
  server.Route(kFeedPath, Answer(200, R"({"flag":"0","data":[]})"));
  OpenMenu();
  EXPECT_TRUE(Logged("No games"));
  EXPECT_TRUE(Logged("Data : []"));
  // The value is logged as JSON text, so a string flag keeps its quotes.
  EXPECT_TRUE(Logged("flag : \"0\""));
  EXPECT_TRUE(Object(kNoGames).activeSelf());
  EXPECT_FALSE(Object(kGames).activeSelf());
  EXPECT_EQ(api().Prev, 1);
}

TEST_F(MoreGamesTest, TheNumberZeroAlsoMeansNoGames) {
  server.Route(kFeedPath, Answer(200, R"({"flag":0,"data":[]})"));
  OpenMenu();
  EXPECT_TRUE(Logged("No games"));
}

TEST_F(MoreGamesTest, ThreeEntriesMakeThreeTilesInOrder) {
  server.Route(kFeedPath, Answer(200, ThreeGames()));
  OpenMenu();
  EXPECT_FALSE(Object(kNoGames).activeSelf());
  EXPECT_TRUE(Object(kGames).activeSelf());
  auto tiles = Tiles();
  // Guards the indexing below, where three names and links are compared with the tiles.
  ASSERT_EQ(tiles.size(), 3u);
  const char* names[] = {"Ant Farm", "Bee Hive", "Cat Nap"};
  const char* links[] = {"https://store.example/ant", "https://store.example/bee", "https://store.example/cat"};
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_NE(tiles[i], nullptr);
    EXPECT_TRUE(tiles[i]->gameObject().activeSelf());
    EXPECT_EQ(tiles[i]->Tittle->text, names[i]);
    EXPECT_EQ(tiles[i]->URL, links[i]);
    EXPECT_TRUE(Logged(std::string("Game Name : ") + names[i]));
  }
  // The downloaded pictures, and for the picture that failed the tile's own.
  EXPECT_EQ(tiles[0]->Source->sprite->kind, "texture");
  EXPECT_EQ(tiles[0]->Source->sprite->width, 64);
  EXPECT_EQ(tiles[1]->Source->sprite->height, 32);
  EXPECT_EQ(tiles[2]->Source->sprite->key, "emoji:1F3AE");
  // TempSprite keeps the last picture that did load. The third one failed, so it still holds the
  // second tile's sprite, while Game below has moved on to the third entry.
  EXPECT_EQ(api().TempSprite, tiles[1]->Source->sprite);
  EXPECT_TRUE(Logged("More games picture not loaded: " + server.Url("/gone.png") + ": HTTP 404"));
  EXPECT_EQ(api().Game.name, "Cat Nap");
  EXPECT_EQ(api().Prev, 1);
  // The request: GET with the empty record as its body.
  ASSERT_GE(server.Requests().size(), 1u);
  // The feed has to be the first request, since the picture addresses are only learned from its
  // answer.
  EXPECT_EQ(server.Requests()[0].method, "GET");
  EXPECT_EQ(server.Requests()[0].body, R"({"uName":"","uPassword":""})");
}

TEST_F(MoreGamesTest, AnEntryWithoutPictureStillGetsItsTile) {
  server.Route(kFeedPath, Answer(200, R"({"flag":"1","data":[{"name":"Dog Walk","android_download_link":"https://s.example/d"}]})"));
  OpenMenu();
  ASSERT_EQ(Tiles().size(), 1u);
  EXPECT_EQ(Tiles()[0]->Tittle->text, "Dog Walk");
  EXPECT_EQ(Tiles()[0]->Source->sprite->key, "emoji:1F3AE");
  // The missing address is refused and logged once, and the tile is made all the same.
  EXPECT_EQ(LoggedContaining("is refused: it is not a web address"), 1);
}

TEST_F(MoreGamesTest, FlagOneWithNoEntriesShowsAnEmptyGamesView) {
  server.Route(kFeedPath, Answer(200, R"({"flag":"1","data":[]})"));
  OpenMenu();
  // The flag picks the view, not the number of entries: with "1" and an empty list the games view
  // is shown with no children.
  EXPECT_FALSE(Object(kNoGames).activeSelf());
  EXPECT_TRUE(Object(kGames).activeSelf());
  EXPECT_EQ(Object(kGames).childCount(), 0);
  EXPECT_FALSE(Logged("No games"));
}

// Each way a feed fails leaves the panel as the scene made it and says why in one line.
TEST_F(MoreGamesTest, AFeedThatFailsChangesNothingAndSaysWhyOnce) {
  struct Case {
    const char* what;
    Reply reply;
    std::string logged;  // the one line it logs
  };
  const std::string feed = server.Url(kFeedPath);
  // The chain ends in a valid feed, so only the redirect limit can make that row fail. From the
  // feed path the hops go to hop1, hop2 and hop3, which are the three allowed; the step to hop4 is
  // the fourth and stops it.
  server.Route("/feed-elsewhere", Answer(200, R"({"flag":"1","data":[]})"));
  server.Route("/hop1", Redirect(server.Url("/hop2")));
  server.Route("/hop2", Redirect(server.Url("/hop3")));
  server.Route("/hop3", Redirect(server.Url("/hop4")));
  server.Route("/hop4", Redirect(server.Url("/feed-elsewhere")));
  // Rows logged as "not loaded" fail in the transfer: a status, a redirect or the size. Rows
  // logged as "ignored" arrive whole but have an unusable body. The 404 row carries a valid feed,
  // which shows that the status alone decides. The padding in the last row is 1048576 bytes by
  // itself, so the JSON around it takes the body over the cap.
  const Case cases[] = {
      {"a 404", Answer(404, R"({"flag":"1","data":[]})"), "More games feed not loaded: " + feed + ": HTTP 404"},
      {"a 500", Answer(500, "oops", "text/plain"), "More games feed not loaded: " + feed + ": HTTP 500"},
      {"a 204", Answer(204, ""), "More games feed not loaded: " + feed + ": HTTP 204"},
      {"a redirect off loopback", Redirect("http://example.com/feed"),
       "More games feed not loaded: " + feed +
           " redirects to \"http://example.com/feed\" is refused: only https (and http to this machine) may be fetched"},
      {"too many redirects", Redirect(server.Url("/hop1")),
       "More games feed not loaded: " + feed + ": more than 3 redirects"},
      {"garbage", Answer(200, "<html>{{{"), "More games feed ignored: the body is not JSON (or nests deeper than 32 levels)"},
      {"a string for data", Answer(200, R"({"flag":"1","data":"games"})"),
       "More games feed ignored: its \"data\" is string, not an array"},
      {"no data", Answer(200, R"({"flag":"0"})"), "More games feed ignored: it has no \"data\""},
      {"numbers in data", Answer(200, R"({"flag":"1","data":[1,2]})"),
       "More games feed ignored: its \"data\" holds number, not only objects"},
      {"an array body", Answer(200, "[]"), "More games feed ignored: the body is not a JSON object"},
      {"a body nested too deep", Answer(200, R"({"flag":"1","data":[{"name":)" + std::string(100000, '[') +
                                             std::string(100000, ']') + "}]}"),
       "More games feed ignored: the body is not JSON (or nests deeper than 32 levels)"},
      {"a body over the cap", Answer(200, R"({"flag":"1","data":[],"pad":")" + std::string(1 << 20, 'x') + "\"}"),
       "More games feed not loaded: " + feed + ": the response is larger than 1048576 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The counts below are per row, so the lines of the previous row must go first.
    Debug::Clear();
    server.Route(kFeedPath, c.reply);
    OpenMenu();
    ExpectSceneState();
    EXPECT_FALSE(Logged("No games"));
    // Rejected data must be turned away before its content is logged.
    EXPECT_EQ(LoggedContaining("Data : "), 0);
    EXPECT_EQ(LoggedContaining("More games feed"), 1);
    // The wording of the expected line also picks its level: the "garbage" row must be a warning,
    // while the 404 row is only information.
    const bool ignored = c.logged.starts_with("More games feed ignored");  // the server's fault
    EXPECT_TRUE(Logged(c.logged, ignored ? LogLevel::Warning : LogLevel::Info)) << c.logged;
    EXPECT_EQ(SceneName(), "Main");
  }
}

// A feed of more games than the panel shows (two rows of four) makes only the first eight:
// no picture is fetched and no tile made for the rest.
TEST_F(MoreGamesTest, KeepsNoMoreGamesThanThePanelShows) {
  std::string data;
  // An entry takes about 128 bytes, so 5000 of them come to roughly 640,000, below the cap of
  // 1048576. The feed is therefore accepted, and it is the panel's limit that is tested, not the
  // size check.
  for (int i = 0; i < 5000; ++i)  // within the feed's 1 MB
    data += std::string(i ? "," : "") + Entry("Game " + std::to_string(i), server.Url("/ant.png"), "https://store.example/g");
  server.Route(kFeedPath, Answer(200, R"({"flag":"1","data":[)" + data + "]}"));
  OpenMenu();
  ASSERT_EQ(Tiles().size(), 8u);
  // Numbering starts at 0, so the eighth tile is "Game 7".
  EXPECT_EQ(Tiles().back()->Tittle->text, "Game 7");
  // All entries name the same picture, yet it is fetched once per tile: eight tiles, eight
  // requests.
  EXPECT_EQ(server.Count("/ant.png"), 8);
}

TEST_F(MoreGamesTest, AServerThatNeverAnswersTimesOutWhileTheMenuPlaysOn) {
  // Set before the scene loads so that the feed request starts with the short limit.
  WebRequest::settings().totalTimeoutSeconds = 1;
  server.Route(kFeedPath, NeverAnswer());
  // OpenMenu is not used here because it would wait for the request to end, and the point is to
  // play while it is still open.
  Load("Main");
  RunTo(0.5);
  EXPECT_EQ(WebRequest::InFlight(), 1);
  PressBack();  // the menu still answers: the exit panel slides in
  RunTo(1.5);
  EXPECT_EQ(Object("/Canvas/ExitScreen").localPosition(), (Vec3{0, 0, 0}));
  // Prev is 0 while the request is pending. ExpectSceneState below finds 1, so a request that
  // fails must set it as well.
  EXPECT_EQ(api().Prev, 0);
  // Measured on the real clock, since the timeout runs in real seconds: a limit of 1 s has to end
  // the wait well inside the 5 s allowed.
  auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(RunUntilNetworkIdle(*engine, 10));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  ExpectSceneState();
  EXPECT_TRUE(Logged("More games feed not loaded: " + server.Url(kFeedPath) + ": Timeout was reached"));
}

TEST_F(MoreGamesTest, ComingBackToTheMenuFetchesAgain) {
  server.Route(kFeedPath, Answer(200, ThreeGames()));
  OpenMenu();
  ASSERT_EQ(Tiles().size(), 3u);
  api().openMoreGame();  // done in this scene: nothing more
  RunTo(1);
  // Still one request, so the extra openMoreGame call did not fetch again.
  EXPECT_EQ(server.Count(kFeedPath), 1);
  Load("Logo");
  OpenMenu();
  EXPECT_EQ(server.Count(kFeedPath), 2);
  // Three and not six: the tiles of the first visit do not carry over into the newly loaded scene.
  EXPECT_EQ(Tiles().size(), 3u);
}

TEST_F(MoreGamesTest, OfflineTheMenuStartsAndKeepsItsPanel) {
  // Replaces the address from SetUp, so it has to come before OpenMenu loads the scene.
  MoreGamesAPI::feedUrlOverride = "http://127.0.0.1:1/apis/games/pipwick/more-games.json";  // nothing listens
  OpenMenu();
  ExpectSceneState();
  // Being offline is logged as information and must not count as a problem.
  EXPECT_EQ(Problems(), "");
  EXPECT_TRUE(Logged("More games feed not loaded: " + MoreGamesAPI::feedUrlOverride + ": Couldn't connect to server"));
}

TEST_F(MoreGamesTest, OnlyHttpsLinksOpen) {
  server.Route(kFeedPath, Answer(200, R"({"flag":"1","data":[{"name":"X"}]})"));
  OpenMenu();
  // One entry is enough to get a real tile; its URL is then overwritten for each link tried. at()
  // throws if the feed made no tile.
  MoreGamesPrefab& tile = *Tiles().at(0);
  // Plain http, a local file, a script, a store scheme and an empty link must each be refused with
  // a warning that quotes the link.
  for (const char* link : {"http://store.example/x", "file:///etc/passwd", "javascript:alert(1)",
                           "market://details?id=x", ""}) {
    tile.URL = link;
    tile.OpenUrl();
    // The log is not cleared between links, so this also proves that none of the earlier ones
    // opened.
    EXPECT_EQ(LoggedContaining("Open URL:"), 0) << link;
    EXPECT_TRUE(Logged("Refused to open \"" + std::string(link) + "\": only https links are opened", LogLevel::Warning))
        << link;
  }
  // The same tile then opens an https link, so a refusal leaves nothing behind that blocks the
  // next try.
  tile.URL = "https://store.example/x";
  tile.OpenUrl();
  EXPECT_TRUE(Logged("Open URL: https://store.example/x"));
}

// The digits a grown-up reads off the gate's question.
std::vector<int> DigitsOf(const std::string& prompt) {
  // A word's position plus one is its digit: "one" at 0 gives 1 and "nine" at 8 gives 9. There is
  // no word for zero.
  const char* words[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
  std::vector<int> out;
  // For a prompt ending in "tap three, one, seven" the rest is "three, one, seven" and the result
  // is 3, 1, 7. Without "tap " the rest is empty and so is the result.
  size_t at = prompt.find("tap ");
  std::string rest = at == std::string::npos ? "" : prompt.substr(at + 4);
  while (!rest.empty()) {
    size_t comma = rest.find(", ");
    std::string word = rest.substr(0, comma);
    // A word that is not in the list adds nothing, so a changed prompt shows up as a wrong count
    // in the tests' size checks.
    for (int d = 0; d < 9; ++d)
      if (word == words[d]) out.push_back(d + 1);
    rest = comma == std::string::npos ? "" : rest.substr(comma + 2);
  }
  return out;
}

// Adds the steps up to a visible panel with one tile, and taps the gate's keys by their object
// names. The prompt is read from the scene on each call, so a new question is seen as soon as it
// is asked.
class GateTest : public MoreGamesTest {
 protected:
  void OpenPanelWithOneGame() {
    server.Route(kFeedPath, Answer(200, R"({"flag":"1","data":[)" +
                                            Entry("Ant Farm", server.Url("/ant.png"), "https://store.example/ant") +
                                            "]}"));
    OpenMenu();
    menu().OpenMoreGames();
    // RunTo takes a point in time, not a duration, hence Now() + 1. The extra time lets the panel
    // open before a tile is tapped.
    RunTo(Now() + 1);
    ASSERT_EQ(Tiles().size(), 1u);
  }
  GameObject& gate() { return Object("/Canvas/GrownupsGate"); }
  std::string prompt() { return gate().GetComponent<GrownupsGate>()->Prompt->text; }
  void PressKey(int digit) { Tap(Object("/Canvas/GrownupsGate/Card/Keys/Key" + std::to_string(digit))); }
};

TEST_F(GateTest, ATileOpensItsLinkOnlyOnceTheGateIsPassed) {
  OpenPanelWithOneGame();
  EXPECT_FALSE(gate().activeSelf());
  Tap(Tiles()[0]->gameObject());
  ASSERT_TRUE(gate().activeSelf());
  // The answer is read from the question on screen, so the test does not depend on which digits
  // were drawn.
  std::vector<int> answer = DigitsOf(prompt());
  ASSERT_EQ(answer.size(), 3u) << prompt();
  EXPECT_EQ(LoggedContaining("Open URL:"), 0);
  PressKey(answer[0]);
  PressKey(answer[1]);
  // Two correct digits out of three must not open the link yet.
  EXPECT_EQ(LoggedContaining("Open URL:"), 0);
  PressKey(answer[2]);
  EXPECT_TRUE(Logged("Open URL: https://store.example/ant"));
  EXPECT_FALSE(gate().activeSelf());
}

TEST_F(GateTest, AWrongDigitAsksANewQuestion) {
  OpenPanelWithOneGame();
  Tap(Tiles()[0]->gameObject());
  std::vector<int> answer = DigitsOf(prompt());
  ASSERT_EQ(answer.size(), 3u);
  // Gives a key from 1 to 9 that always differs from the right one: 3 becomes 4, and 9 wraps round
  // to 1.
  PressKey(answer[0] % 9 + 1);  // not the first digit
  EXPECT_TRUE(gate().activeSelf());
  // The prompt is read again because a wrong digit replaces the question; the gate stays open and
  // expects the new digits from the first.
  std::vector<int> next = DigitsOf(prompt());
  ASSERT_EQ(next.size(), 3u);
  // The old answer's remaining digits do not open it now.
  for (int d : next) PressKey(d);
  // Exactly one opening, which comes from the full new answer and not from the wrong digit before
  // it.
  EXPECT_EQ(LoggedContaining("Open URL:"), 1);
}

TEST_F(GateTest, ClosingTheGateOpensNothing) {
  OpenPanelWithOneGame();
  Tap(Tiles()[0]->gameObject());
  // Read while the gate is still open, so that a digit of the real question can be pressed after
  // closing.
  std::vector<int> answer = DigitsOf(prompt());
  Tap(Object("/Canvas/GrownupsGate/Card/Close"));
  EXPECT_FALSE(gate().activeSelf());
  // Calls the component directly, since the gate and its keys are no longer active in the scene.
  // Even a correct first digit must open nothing then.
  gate().GetComponent<GrownupsGate>()->Press(answer[0]);
  EXPECT_EQ(LoggedContaining("Open URL:"), 0);
}

}  // namespace
}  // namespace pw::test
