/*
 * Turns the program's arguments into a CommandLine and carries a --trace choice over to the
 * tracing scene. ParseCommandLine walks the arguments once, leaves compound values to ParseSize
 * and ParseTrace, then applies the rules that span several options. Rejected input leaves as
 * std::invalid_argument with a message fit to print. ApplyTraceChoice belongs before the first
 * scene load and TraceChoiceProblem after it, because the length of a catalogue is known only once
 * a scene holds one.
 */
#include "app/command_line.h"

#include <stdexcept>

#include "app/menu.h"
#include "tracing/shapes_manager.h"

namespace pw::game {

const char* const kUsage =
    "usage: pipwick [--window WxH] [--fullscreen] [--mute] [--data-dir DIR] [--seed N] [--scene NAME|INDEX] [--verbose]\n"
    "               [--feed-url URL] [--trace numbers|capitals|smalls|words:ENTRY]\n"
    "       pipwick --headless --script FILE [--data-dir DIR] [--seed N] [--screen WxH --dpi N]\n"
    "               [--scene NAME|INDEX] [--verbose] [--feed-url URL]\n"
    "       pipwick --help | --version\n"
    "       (also --content DIR and --assets DIR to run on other scene data or sounds)\n"
    "Without --seed, random draws (question order) are seeded from the clock.\n";

namespace {
// Accepts two whole numbers from 16 to 16384 around the first 'x'. For "2400x1080" the 'x' is at
// 4, and both conversions must use 4 characters: all that stands before it and all that follows.
void ParseSize(const std::string& flag, const std::string& v, int& w, int& h) {
  size_t x = v.find('x');
  try {
    size_t a = 0, b = 0;
    if (x == std::string::npos) throw std::invalid_argument("");
    w = std::stoi(v.substr(0, x), &a);
    h = std::stoi(v.substr(x + 1), &b);
    // std::stoi stops quietly at the first character it cannot use, so the used counts are what
    // reject "24a0x1080" (2 used, 4 expected).
    if (a != x || b != v.size() - x - 1 || w < 16 || h < 16 || w > 16384 || h > 16384) throw std::invalid_argument("");
  } catch (const std::exception&) {
    // Errors of std::stoi itself, for no digits or a number too large, end here as well, so the
    // user sees one message that names the flag.
    throw std::invalid_argument(flag + " takes WIDTHxHEIGHT (e.g. 2400x1080), not \"" + v + "\"");
  }
}
const char* const kTraceCatalogues[] = {"numbers", "capitals", "smalls", "words"};

// Splits "numbers:8" into the catalogue name and the entry index 8. The upper end of the index is
// not checked here, since no catalogue is loaded yet.
void ParseTrace(const std::string& v, CommandLine& c) {
  size_t colon = v.find(':');
  std::string name = v.substr(0, colon);
  bool known = false;
  for (const char* k : kTraceCatalogues) known = known || name == k;
  try {
    size_t used = 0;
    // Without a colon the name is the whole value, so a bare "numbers" counts as known and is
    // turned away by the second test.
    if (!known || colon == std::string::npos) throw std::invalid_argument("");
    c.traceEntry = std::stoi(v.substr(colon + 1), &used);
    if (used != v.size() - colon - 1 || c.traceEntry < 0) throw std::invalid_argument("");
  } catch (const std::exception&) {
    throw std::invalid_argument("--trace takes numbers, capitals, smalls or words, a colon and an entry index (e.g. numbers:8), not \"" + v + "\"");
  }
  // Set last, after the index has passed: a non-empty name is what marks a trace choice for the
  // other functions.
  c.traceCatalogue = name;
}
}  // namespace

// Writes the static state a menu choice would leave. The results for CurrentGame and LetterType
// are: numbers 0 and 0, capitals 2 and 0, smalls 2 and 1, words 3 and 2; words also sets
// Menu::words.
void ApplyTraceChoice(const CommandLine& c) {
  if (c.traceCatalogue.empty()) return;
  ShapesManager::shapesManagerReference = c.traceCatalogue;
  ShapesManager::Shape::selectedShapeID = c.traceEntry;
  const bool letters = c.traceCatalogue != "numbers";
  Menu::CurrentGame = !letters ? 0 : c.traceCatalogue == "words" ? 3 : 2;
  Menu::LetterType = c.traceCatalogue == "smalls" ? 1 : c.traceCatalogue == "words" ? 2 : 0;
  Menu::words = c.traceCatalogue == "words";
}

std::string TraceChoiceProblem(const CommandLine& c) {
  const ShapesManager* catalogue = ShapesManager::Current();
  if (c.traceCatalogue.empty() || !catalogue) return "";
  const int size = static_cast<int>(catalogue->shapes.size());
  // Indices start at 0: with 10 entries, 9 passes and 10 gives a message ending in "(0 to 9)". An
  // empty catalogue gets no range.
  if (c.traceEntry < size) return "";
  return "--trace " + c.traceCatalogue + ":" + std::to_string(c.traceEntry) + ": the catalogue " +
         c.traceCatalogue + " has " + std::to_string(size) + " entries" +
         (size > 0 ? " (0 to " + std::to_string(size - 1) + ")" : "");
}

// When an option is repeated, the last one wins.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine c;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Advancing i here uses up the value, so the loop does not take it for an option; a still
    // names the option for the message.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
      return args[++i];
    };
    if (a == "--help") c.help = true;
    else if (a == "--version") c.version = true;
    else if (a == "--headless") c.headless = true;
    else if (a == "--fullscreen") c.fullscreen = true;
    else if (a == "--mute") c.mute = true;
    else if (a == "--verbose") c.verbose = true;
    else if (a == "--script") c.script = value();
    else if (a == "--data-dir") c.dataDir = value();
    else if (a == "--content") c.contentDir = value();
    else if (a == "--assets") c.assetDir = value();
    else if (a == "--scene") c.scene = value();
    else if (a == "--feed-url") c.feedUrl = value();
    else if (a == "--trace") ParseTrace(value(), c);
    else if (a == "--screen") ParseSize(a, value(), c.screenWidth, c.screenHeight);
    else if (a == "--window") ParseSize(a, value(), c.windowWidth, c.windowHeight);
    else if (a == "--seed") {
      const std::string& v = value();
      try {
        size_t used = 0;
        c.seed = std::stoull(v, &used);
        if (used != v.size()) throw std::invalid_argument("");
      } catch (const std::exception&) {
        throw std::invalid_argument("--seed takes a whole number, not \"" + v + "\"");
      }
    } else if (a == "--dpi") {
      const std::string& v = value();
      try {
        size_t used = 0;
        c.dpi = std::stof(v, &used);
        // Written as a negated comparison so that NaN, which std::stof can parse, is refused along
        // with zero and negative numbers.
        if (used != v.size() || !(c.dpi > 0)) throw std::invalid_argument("");
      } catch (const std::exception&) {
        throw std::invalid_argument("--dpi takes a positive number, not \"" + v + "\"");
      }
    } else {
      throw std::invalid_argument("unknown option " + a);
    }
  }
  // Returns ahead of the rules across options, so "--headless --help" prints the usage instead of
  // asking for a script.
  if (c.help || c.version) return c;
  if (!c.script.empty() && !c.headless) throw std::invalid_argument("--script needs --headless");
  if (c.headless && c.script.empty()) throw std::invalid_argument("--headless needs --script FILE");
  if (!c.traceCatalogue.empty() && c.scene.empty()) c.scene = "Game";
  return c;
}

}  // namespace pw::game
