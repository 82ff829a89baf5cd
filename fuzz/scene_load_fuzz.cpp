// Scene files of any bytes: loading must end in a scene or in an error naming the file,
// never in a crash, a hang or unbounded memory; the loaded scene runs a few frames.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "fuzz_engine.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pw::Engine& engine = pw::fuzz::FuzzEngine();
  pw::fuzz::WriteFuzzScene(std::string(reinterpret_cast<const char*>(data), size));
  try {
    engine.LoadSceneNow("Fuzz");
    engine.RunFrames(3);
  } catch (const std::exception&) {
    // A clear error is the expected end of bad content.
  }
  pw::Debug::Clear();
  return 0;
}
