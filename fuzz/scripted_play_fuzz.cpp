// Play scripts of any bytes on the fixture scene: they end in an exit code, never in a
// crash. Lines that would only cost time (long waits, many frames) or write files
// (screenshots) are left out, so that the fuzzer spends its time on the parser.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>

#include "fuzz_engine.h"
#include "platform/core/log.h"
#include "platform/play/scripted_play.h"

namespace {

constexpr double kMostSeconds = 0.5;
constexpr double kMostFrames = 30;

// True when the line asks for a screenshot, or holds a number past what is cheap to run.
bool IsCostly(const std::string& line) {
  if (line.find("screenshot") != std::string::npos) return true;
  const double most = line.find("wait") != std::string::npos ? kMostSeconds : kMostFrames;
  for (std::size_t at = 0; at < line.size(); ++at) {
    const char* start = line.c_str() + at;
    char* end = nullptr;
    const double number = std::strtod(start, &end);
    if (end == start) continue;
    if (!(number <= most)) return true;  // also NaN
    at = static_cast<std::size_t>(end - line.c_str()) - 1;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pw::Engine& engine = pw::fuzz::FuzzEngine();
  std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
  std::string script;
  for (std::string line; std::getline(input, line);) {
    if (!IsCostly(line)) script += line + "\n";
  }
  try {
    engine.LoadSceneNow("Basic");
  } catch (const std::exception&) {
    std::abort();  // the fixture scene always loads
  }
  std::istringstream lines(script);
  std::ostringstream out, err;
  pw::ScriptedPlay(engine, out, err).Run(lines);
  pw::Debug::Clear();
  return 0;
}
