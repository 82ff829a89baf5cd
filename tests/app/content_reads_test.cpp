// Headless runs read content and sounds only through the backend: over content and asset
// folders that exist only inside the backend (as an Android package's assets do), the start
// screen and the menu play, and every scene, template and animation they use was read there.
#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "app_test.h"
#include "support/recording_backend.h"

namespace pw::test {
namespace {

const std::string kContent = "package:content";
const std::string kAssets = "package:assets";

// A content file with every template and animator controller it names, and theirs in turn.
void AddWithWhatItUses(const std::string& file, std::set<std::string>& files) {
  if (!files.insert(file).second) return;
  auto walk = [&](const nlohmann::json& j, auto& self) -> void {
    if (j.is_object()) {
      if (auto t = j.find("template"); t != j.end() && t->is_string())
        AddWithWhatItUses("templates/" + t->get<std::string>() + ".json", files);
      if (auto c = j.find("controller"); c != j.end() && c->is_string())
        files.insert("animations/" + c->get<std::string>() + ".json");
    }
    if (j.is_structured())
      for (const auto& child : j) self(child, self);
  };
  walk(nlohmann::json::parse(ReadWholeFile(std::string(PIPWICK_CONTENT_DIR) + "/" + file)), walk);
}

TEST_F(AppTest, TheStartScreenAndTheMenuReadTheirContentAndSoundsOnlyThroughTheBackend) {
  auto backend = std::make_unique<RecordingBackend>(
      std::vector<RecordingBackend::Root>{{kContent, PIPWICK_CONTENT_DIR}, {kAssets, PIPWICK_ASSET_DIR}});
  const std::vector<std::string>& reads = backend->reads;
  StartEngine(std::move(backend), kContent, kAssets);
  Load("Logo");
  while (SceneName() == "Logo" && Now() < 10) engine->Tick();
  ASSERT_EQ(SceneName(), "Main");
  MarkStart();
  RunTo(3);
  EXPECT_EQ(Problems(), "");

  std::set<std::string> used = {"build.json"};
  AddWithWhatItUses("scenes/Logo.json", used);
  AddWithWhatItUses("scenes/Main.json", used);
  EXPECT_GE(used.size(), 9u) << "two scenes, their templates and their animations";
  for (const std::string& file : used)
    EXPECT_NE(std::find(reads.begin(), reads.end(), kContent + "/" + file), reads.end()) << file;
  EXPECT_NE(std::find(reads.begin(), reads.end(), kAssets + "/manifest.json"), reads.end());
  for (const std::string& path : reads)
    EXPECT_TRUE(path.starts_with(kContent + "/") || path.starts_with(kAssets + "/")) << path;
}

}  // namespace
}  // namespace pw::test
