#pragma once
// A headless engine over the game's real content, with a settings store of its own in a fresh
// folder and the process-wide state of the app scripts as at process start.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ads.h"
#include "app/app_services.h"
#include "app/device_checker.h"
#include "app/menu.h"
#include "tracing/ui_events.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/process_statics.h"
#include "platform/store/prefs_store.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_file.h"
#include "platform/ui/ui.h"
#include "support/scratch_dir.h"
#include "support/fixture_files.h"

namespace pw::test {
using namespace pw::game;

inline constexpr double kFrame = 1.0 / 60.0;

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProcessState();
    data_ = std::make_unique<ScratchDir>();
    dataDir_ = data_->path();
    OpenPrefs();
  }

  void TearDown() override {
    engine.reset();
    PrefsStore::Install(nullptr);
    data_.reset();
  }

  // The static fields of the app scripts and the log as a new process finds them.
  static void ResetProcessState() {
    ProcessStatics::ResetAll();
    Debug::Clear();
  }

  void OpenPrefs() { PrefsStore::Install(std::make_unique<PrefsStore>(dataDir_ / "prefs.db")); }
  PrefsStore& prefs() { return PrefsStore::Current(); }

  // Closes everything as the app's end does and starts again on the same stored settings.
  void Restart(HeadlessOptions screen = {}) {
    engine.reset();
    PrefsStore::Install(nullptr);
    ResetProcessState();
    OpenPrefs();
    StartEngine(screen);
  }

  void StartEngine(HeadlessOptions screen = {}) { StartEngine(std::make_unique<HeadlessBackend>(screen)); }
  // The engine over a backend of the test's, which reads the content and sounds from the folders
  // named (by default those of the source tree and the build).
  void StartEngine(std::unique_ptr<Backend> backend, std::string contentDir = PIPWICK_CONTENT_DIR,
                   std::string assetDir = PIPWICK_ASSET_DIR) {
    EngineOptions o;
    o.contentDir = std::move(contentDir);
    o.assetDir = std::move(assetDir);
    engine = std::make_unique<Engine>(o, std::move(backend));
  }

  // Loads a scene of the build; its scripts start in the next frame, which `At` counts from.
  void Load(const std::string& scene) {
    if (!engine) StartEngine();
    engine->LoadSceneNow(scene);
    sceneStart_ = engine->time() + kFrame;
  }

  // Runs frames up to the one at `seconds` after the loaded scene's scripts started.
  void RunTo(double seconds) {
    double target = sceneStart_ + seconds - 1e-6;
    while (engine->time() < target) engine->Tick();
  }
  double Now() const { return engine->time() - sceneStart_; }

  GameObject& Object(const std::string& path) {
    GameObject* o = engine->activeScene() ? engine->activeScene()->Find(path) : nullptr;
    if (!o) throw std::runtime_error("no object at " + path);
    return *o;
  }
  Menu& menu() {
    Menu* m = engine->FindObjectOfType<Menu>();
    if (!m) throw std::runtime_error("no menu in the scene");
    return *m;
  }
  // The names of the scenes of the build, in its order.
  static std::vector<std::string> BuildScenes() {
    std::vector<std::string> names;
    auto build = nlohmann::json::parse(ReadWholeFile(std::filesystem::path(PIPWICK_CONTENT_DIR) / "build.json"));
    for (const auto& scene : build["scenes"]) names.push_back(scene["name"]);
    return names;
  }
  // Those whose scene file names `text` (a script, an object).
  static std::vector<std::string> BuildScenesWith(const std::string& text) {
    std::vector<std::string> names;
    for (const std::string& scene : BuildScenes())
      if (ReadWholeFile(std::filesystem::path(PIPWICK_CONTENT_DIR) / "scenes" / (scene + ".json")).find(text) !=
          std::string::npos)
        names.push_back(scene);
    return names;
  }
  std::string SceneName() const { return engine->activeScene() ? engine->activeScene()->name() : ""; }

  // The centre of a UI element on the screen (overlay canvases work in screen pixels).
  static Vec2 ScreenCentre(const GameObject& o) {
    auto* rect = o.GetComponent<RectTransform>();
    if (!rect) return o.position().xy();
    Vec3 c[4];
    rect->GetWorldCorners(c);
    return ((c[0] + c[2]) * 0.5f).xy();
  }

  // Presses and releases the pointer over an element, one frame each.
  void Tap(const GameObject& o) { TapAt(ScreenCentre(o)); }
  void TapAt(Vec2 p) {
    engine->input().SetPointer(p, true);
    engine->Tick();
    engine->input().SetPointer(p, false);
    engine->Tick();
  }

  void PressBack() {
    engine->input().SetKey(Key::Escape, true);
    engine->Tick();
    engine->input().SetKey(Key::Escape, false);
    engine->Tick();
  }

  static bool Logged(const std::string& text, LogLevel level = LogLevel::Info) {
    for (const LogEntry& e : Debug::Entries())
      if (e.level == level && e.text == text) return true;
    return false;
  }
  static std::string Problems() {
    std::string out;
    for (const LogEntry& e : Debug::Entries())
      if (e.level != LogLevel::Info) out += e.text + "\n";
    return out;
  }

  // Puts the objects of a fixture scene under one root of the running engine, which activates
  // them as a scene load does.
  GameObject& LoadFixture(const std::string& file) {
    if (!engine) StartEngine();
    auto roots = ReadFixtureScene(file);
    GameObject* holder = engine->CreateObject("Fixture");
    for (auto& root : roots) holder->AddChild(std::move(root));
    MarkStart();
    return *holder;
  }
  // Objects made now start their scripts in the next frame, which `RunTo` counts from.
  void MarkStart() { sceneStart_ = engine->time() + kFrame; }

  std::unique_ptr<Engine> engine;

 private:
  std::unique_ptr<ScratchDir> data_;  // the data folder, one per test and process
  std::filesystem::path dataDir_;
  double sceneStart_ = 0;
};

}  // namespace pw::test
