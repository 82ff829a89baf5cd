// The desktop entry point: a window for a person, or a headless run of a script.
#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>

#include "app/command_line.h"
#include "app/more_games_api.h"
#include "app/settings.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/process_clock.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/prefs_store.h"
#include "platform/play/scripted_play.h"

namespace {

// SDL allocates the returned string, so it is copied into the path before SDL_free. If SDL gives
// none, the current folder is used.
std::filesystem::path DefaultDataDir() {
  char* pref = SDL_GetPrefPath("pipwick", "pipwick");
  std::filesystem::path dir = pref ? pref : ".";
  SDL_free(pref);
  return dir;
}

// A different seed on every launch, so questions are not shuffled the same way each time.
std::uint64_t ClockSeed() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
         static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// Sets up the store, backend and engine in that order, then plays a script or runs the window
// until quit is requested. Returns 1 when the first scene fails to load, 2 for a bad trace entry
// or an unreadable script, and otherwise the script's own code, or 0 for a window.
int Run(const pw::game::CommandLine& cl, std::chrono::steady_clock::time_point started) {
  pw::Debug::SetVerbose(cl.verbose);
  pw::game::MoreGamesAPI::feedUrlOverride = cl.feedUrl;
  std::filesystem::path data = cl.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(cl.dataDir);
  // The settings file opens while the window does; the store is handed over once open.
  auto store = std::async(std::launch::async, [file = (data / "prefs.db").string()] {
    // An exception thrown while opening is held by the future and comes out of store.get(), from
    // where it reaches the handler in main.
    return std::make_unique<pw::PrefsStore>(file);
  });

  std::unique_ptr<pw::Backend> backend;
  if (cl.headless)
    backend = std::make_unique<pw::HeadlessBackend>(pw::HeadlessOptions{cl.screenWidth, cl.screenHeight, cl.dpi});
  else
    backend = std::make_unique<pw::SdlBackend>(
        pw::SdlOptions{.width = cl.windowWidth, .height = cl.windowHeight, .fullscreen = cl.fullscreen, .mute = cl.mute});
  // get() waits until the file is open. The install comes before the first-launch values are
  // written, which need a store to go to.
  pw::PrefsStore::Install(store.get());
  // Whatever scene comes first: tracing and the quiz games read the switches too.
  pw::game::settings::WriteFirstLaunchValues();

  pw::EngineOptions options;
  options.contentDir = cl.contentDir.empty() ? PIPWICK_CONTENT_DIR : cl.contentDir;
  options.assetDir = cl.assetDir.empty() ? PIPWICK_ASSET_DIR : cl.assetDir;
  options.seed = cl.seed ? *cl.seed : ClockSeed();
  // Logged so that a run seeded from the clock can be repeated by passing this number to --seed.
  pw::Debug::Log("Random seed " + std::to_string(options.seed));
  pw::Engine engine(options, std::move(backend));

  // Done before the load, so that the choice is in place when the tracing scene starts.
  pw::game::ApplyTraceChoice(cl);
  std::string first = cl.scene.empty() ? engine.buildList().firstScene() : cl.scene;
  try {
    engine.LoadSceneNow(first);
  } catch (const std::exception& e) {
    std::cerr << "pipwick: " << e.what() << "\n";
    return 1;
  }
  // Asked only now because the entry count comes from the catalogue of the loaded scene.
  if (std::string problem = pw::game::TraceChoiceProblem(cl); !problem.empty()) {
    std::cerr << "pipwick: " << problem << "\n";
    return 2;
  }

  int code = 0;
  if (cl.headless) {
    std::ifstream script(cl.script);
    if (!script) {
      std::cerr << "pipwick: cannot read the script " << cl.script << "\n";
      return 2;
    }
    code = pw::ScriptedPlay(engine, std::cout, std::cerr).Run(script);
  } else {
    // The first tick stands apart from the loop so that the time to the first frame can be
    // measured right after it.
    engine.Tick();
    auto sinceMain = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    // Time since the process started also covers what ran before main; where it is unavailable,
    // the time since main began is used.
    long long ms = pw::MillisecondsSinceProcessStart().value_or(sinceMain.count());
    pw::Debug::Log("First frame presented after " + std::to_string(ms) + " ms");
    while (!engine.quitRequested()) engine.Tick();
  }
  // Also reached when a script returns a failing code, so settings changed during that run are
  // kept.
  pw::PrefsStore::Current().Save();
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  // Taken before anything else, so that parsing the arguments counts towards the start-up time.
  const auto started = std::chrono::steady_clock::now();
  pw::game::CommandLine cl;
  try {
    cl = pw::game::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& e) {
    // A bad command line gives exit code 2 and the usage on the error stream; --help prints the
    // same text to standard output with code 0.
    std::cerr << "pipwick: " << e.what() << "\n" << pw::game::kUsage;
    return 2;
  }
  if (cl.help) {
    std::cout << pw::game::kUsage;
    return 0;
  }
  if (cl.version) {
    std::cout << "pipwick " PIPWICK_VERSION "\n";
    return 0;
  }
  try {
    return Run(cl, started);
  } catch (const std::exception& e) {
    // Catches what Run lets through, such as a store or window that cannot be opened, and ends
    // with a message and code 1.
    std::cerr << "pipwick: " << e.what() << "\n";
    return 1;
  }
}
