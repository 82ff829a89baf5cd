/*
 * Sets up, once per process, a temporary content folder, a settings store and an engine that reads
 * from them, and rewrites one scene file for later inputs. The engine's options need the folder's
 * path, so asking for the engine makes the folder and installs the store first. Writing a scene
 * changes only the file: the caller must load "Fuzz" again to run it.
 */
#include "fuzz_engine.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "platform/backend/headless/headless_backend.h"
#include "platform/core/log.h"
#include "platform/store/prefs_store.h"

namespace pw::fuzz {
namespace fs = std::filesystem;

namespace {

constexpr const char* kBuildList =
    R"({"first": "Fuzz", "scenes": [{"index": 0, "name": "Fuzz", "file": "scenes/fuzz.json"},)"
    R"( {"index": 1, "name": "Basic", "file": "scenes/basic.json"}]})";

// A scene with one object, so that the engine starts on something.
constexpr const char* kFirstScene = R"({"objects": [{"name": "Root"}]})";

void WriteText(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Buffered text may fail only when it reaches the disk, so the stream is flushed before its
  // state is tested.
  if (!out.flush()) throw std::runtime_error("fuzz: cannot write " + file.string());
}

}  // namespace

const std::string& ContentFolder() {
  static const std::string folder = [] {
    // mkdtemp replaces the six X's in place, so the pattern must be a writable string and holds
    // the real path afterwards.
    std::string pattern = (fs::temp_directory_path() / "pipwick-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("fuzz: no temporary folder");
    const fs::path root = pattern;
    fs::create_directories(root / "content" / "scenes");
    fs::copy(fs::path(PIPWICK_TEST_FIXTURES) / "play" / "templates", root / "content" / "templates");
    fs::copy_file(fs::path(PIPWICK_TEST_FIXTURES) / "play" / "scenes" / "basic.json",
                  root / "content" / "scenes" / "basic.json");
    WriteText(root / "content" / "build.json", kBuildList);
    WriteText(root / "content" / "scenes" / "fuzz.json", kFirstScene);
    PrefsStore::Install(std::make_unique<PrefsStore>((root / "prefs.db").string()));
    return (root / "content").string();
  }();
  return folder;
}

Engine& FuzzEngine() {
  // Held by a pointer that is never deleted, so the engine's destructor does not run among the
  // static destructors at exit.
  static Engine* engine = [] {
    EngineOptions options;
    options.contentDir = ContentFolder();
    options.assetDir = PIPWICK_ASSET_DIR;
    auto* made = new Engine(options, std::make_unique<HeadlessBackend>(HeadlessOptions{}));
    made->LoadSceneNow("Fuzz");
    return made;
  }();
  return *engine;
}

void WriteFuzzScene(const std::string& text) {
  WriteText(fs::path(ContentFolder()) / "scenes" / "fuzz.json", text);
}

}  // namespace pw::fuzz
