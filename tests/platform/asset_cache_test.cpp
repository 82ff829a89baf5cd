// The engine's asset caches: each asset is read once through the backend and kept for the
// engine; ClearAssetCaches makes the next use read it again and refuses while objects point in.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "platform/animation/animator.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/graphics/sprite.h"
#include "platform/scene/scene_file.h"
#include "platform/ui/ui.h"
#include "support/recording_backend.h"
#include "support/scratch_dir.h"

namespace pw::test {
namespace {

// A content folder and an asset folder of one template, one controller and one clip.
class AssetCacheTest : public ::testing::Test {
 protected:
  // The files are written before StartEngine, so they are in place whenever the engine first reads
  // them. The folders come before the files because an ofstream does not create missing
  // directories.
  AssetCacheTest() {
    std::filesystem::create_directories(folder.path() / "content" / "templates");
    std::filesystem::create_directories(folder.path() / "content" / "animations");
    std::filesystem::create_directories(folder.path() / "assets");
    WriteTemplate("Box");
    Write("content/animations/still.json", R"({"start": "A", "states": {"A": {}}})");
    Write("assets/manifest.json", R"({"clips": {"sfx/beep": {"file": "sfx/beep.wav", "seconds": 0.5}}})");
    StartEngine();
  }

  // The temporary stream closes at the end of the statement, so the text is on disk when Write
  // returns. A failed open is not reported; the folder must already exist.
  void Write(const std::string& file, const std::string& text) { std::ofstream(folder.path() / file) << text; }
  // The file stays Box.json whatever the root is called, so a test can change the content under an
  // unchanged asset name.
  void WriteTemplate(const std::string& rootName) {
    Write("content/templates/Box.json", R"({"object": {"name": ")" + rootName + R"("}})");
  }
  // The old engine is reset first, because plain assignment would build the new one while the old
  // still lived. The raw backend pointer is taken before the move empties `recording`, and it is
  // renewed at each start, so Reads counts for the current engine alone.
  void StartEngine() {
    engine.reset();
    EngineOptions o;
    o.contentDir = (folder.path() / "content").string();
    o.assetDir = (folder.path() / "assets").string();
    auto recording = std::make_unique<RecordingBackend>();
    backend = recording.get();
    engine = std::make_unique<Engine>(o, std::move(recording));
  }
  // Matches the end of the path with a leading slash, so the scratch folder's location does not
  // matter and "old_manifest.json" would not count as "manifest.json".
  long Reads(const std::string& file) const {
    return std::count_if(backend->reads.begin(), backend->reads.end(),
                         [&](const std::string& path) { return path.ends_with("/" + file); });
  }

  // Declared before the engine, so it is destroyed after it: members go in reverse order.
  ScratchDir folder;
  RecordingBackend* backend = nullptr;
  std::unique_ptr<Engine> engine;
};

TEST_F(AssetCacheTest, EachAssetIsReadOnceAndAgainAfterTheCachesAreCleared) {
  struct Case {
    const char* file;
    std::function<void()> load;
  };
  const Case cases[] = {
      {"templates/Box.json", [] { LoadTemplate("Box"); }},
      {"animations/still.json", [] { AnimatorControllerAsset::LoadAsset("still"); }},
      {"manifest.json", [] { AudioClip::LoadAsset("sfx/beep"); }},
  };
  // The cases share one engine, but reads are counted per file, so each case starts from zero: two
  // loads give 1 read, and a load after clearing gives 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    c.load();
    c.load();
    EXPECT_EQ(Reads(c.file), 1);
    engine->ClearAssetCaches();
    c.load();
    EXPECT_EQ(Reads(c.file), 2);
  }
}

TEST_F(AssetCacheTest, ClearingRefusesWhileAnObjectPointsIntoTheCaches) {
  const Sprite* star = Sprite::LoadAsset("shape:star");
  GameObject* shown = engine->CreateObject("Star");
  shown->AddComponent<Image>()->sprite = star;
  EXPECT_THROW(engine->ClearAssetCaches(), std::logic_error);
  // The refusal must leave the cache whole: the same pointer comes back, so the Image still shows
  // a live sprite.
  EXPECT_EQ(Sprite::LoadAsset("shape:star"), star) << "the sprite shown is kept";
  // Destroyed at once, not at the end of a frame, so the Image's pointer is gone before the next
  // line clears.
  engine->DestroyImmediate(shown);
  engine->ClearAssetCaches();
  EXPECT_TRUE(engine->assets().sprites.empty());
}

TEST_F(AssetCacheTest, ANewEngineReadsContentAfresh) {
  EXPECT_EQ(LoadTemplate("Box")->name, "Box");
  WriteTemplate("Crate");
  EXPECT_EQ(LoadTemplate("Box")->name, "Box") << "kept by this engine";
  StartEngine();
  EXPECT_EQ(LoadTemplate("Box")->name, "Crate");
}

}  // namespace
}  // namespace pw::test
