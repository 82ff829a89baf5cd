// Scripted play of the real game with --feed-url and wait-network.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "feed/loopback_server.h"
#include "feed/pictures.h"

namespace pw::test {
namespace {

// Runs the game binary headless on `script` from the menu; the exit code, with stdout and stderr in `output`.
int RunGame(const std::string& script, const std::string& feedUrl, std::string& output) {
  auto dir = std::filesystem::temp_directory_path() / ("pipwick-feed-play-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // The stream is a temporary, closed at the end of this statement, so the script is fully written
  // before the game starts.
  std::ofstream(dir / "feed.play") << script;
  // The shell parses this line, hence the quotes around the address. Because popen reads only
  // stdout, stderr is merged into it.
  std::string cmd = std::string(PIPWICK_BINARY) + " --headless --script " + (dir / "feed.play").string() +
                    " --data-dir " + (dir / "data").string() + " --scene Main --feed-url '" + feedUrl + "' 2>&1";
  FILE* pipe = popen(cmd.c_str(), "r");
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, pipe)) output.append(buf, n);
  // The loop above has read to the end of the output, so the game cannot be stuck on a full pipe
  // while pclose waits for it.
  int status = pclose(pipe);
  std::filesystem::remove_all(dir);
  // A normal exit gives its own code, for example 2; a process ended by a signal gives -1, which
  // matches neither test's expected code.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FeedPlay, WaitNetworkLetsTheFeedFillThePanel) {
  // The server's address is known only at run time, so the feed's body is put together around
  // server.Url.
  LoopbackServer server;
  server.Route("/feed.json", Answer(200, R"({"flag":"1","data":[{"name":"Ant Farm","image":")" +
                                             server.Url("/ant.png") + R"(","android_download_link":"https://s.example/a"}]})"));
  server.Route("/ant.png", Answer(200, PngBytes(20, 20), "image/png"));
  std::string output;
  int code = RunGame(
      "wait-network 10\n"
      "expect-log \"Game Name : Ant Farm\"\n"
      "expect-active /Canvas/MoreGamesScreen/Card/Games\n"
      "expect-inactive /Canvas/MoreGamesScreen/Card/NoGames\n",
      server.Url("/feed.json"), output);
  EXPECT_EQ(code, 0) << output;
  EXPECT_EQ(server.Count("/ant.png"), 1);
}

TEST(FeedPlay, WaitNetworkTakesSeconds) {
  std::string output;
  // The malformed script line is what must end the run, with code 2, so no server is started.
  EXPECT_EQ(RunGame("wait-network soon\n", "http://127.0.0.1:1/feed.json", output), 2) << output;
  EXPECT_NE(output.find("line 1: seconds must be a decimal number"), std::string::npos) << output;
}

}  // namespace
}  // namespace pw::test
