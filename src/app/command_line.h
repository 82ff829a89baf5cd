#pragma once
// The game's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pw::game {

struct CommandLine {
  bool headless = false;
  std::string script;        // scripted play file (headless)
  std::string dataDir;       // default: the platform's per-user data folder
  std::string contentDir;    // default: the content folder the game was built with
  std::string assetDir;      // default: the generated assets of the build
  std::optional<std::uint64_t> seed;  // none: seeded from the clock
  int screenWidth = 1920, screenHeight = 1080;  // headless screen
  float dpi = 160;
  int windowWidth = 1280, windowHeight = 720;
  bool fullscreen = false;
  bool mute = false;         // no sound this run; the sound settings are kept
  std::string scene;         // first scene (name or build index); default: the build's first
  bool verbose = false;
  std::string feedUrl;       // the more-games feed's address; default: the build's endpoint
  bool help = false;       // print the usage and stop
  bool version = false;    // print the version and stop
  // Tracing of one catalogue entry (--trace numbers:8): the catalogue's name and the entry's
  // index; starts on the tracing scene unless --scene says otherwise.
  std::string traceCatalogue;
  int traceEntry = -1;
};

// Parses the arguments after the program name; throws std::invalid_argument with a message.
CommandLine ParseCommandLine(const std::vector<std::string>& args);
extern const char* const kUsage;

// Hands a --trace choice to the tracing scene, as the menu's level buttons do.
void ApplyTraceChoice(const CommandLine& commandLine);
// Once the first scene has loaded: what is wrong with the --trace choice (an entry past the
// end of its catalogue), or nothing. A scene that holds no catalogue leaves the choice to the
// scenes that do.
std::string TraceChoiceProblem(const CommandLine& commandLine);

}  // namespace pw::game
