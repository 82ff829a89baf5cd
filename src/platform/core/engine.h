#pragma once
// The engine: owns the loaded scene, the frame loop and every subsystem. One engine exists
// at a time; scripts reach it through Engine::Get() and the small static facades
// (Time, SceneManager, Screen, Physics2D, Tween, ...).
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/asset_cache.h"
#include "platform/core/debug_lines.h"
#include "platform/scene/build_list.h"
#include "platform/ui/input.h"
#include "platform/core/object.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/update_lists.h"

namespace pw {

class Backend;
class Component;
class GameObject;
class Scene;
class SceneLoader;
class PhysicsWorld;
class TweenSystem;
class PointerRouter;
class AudioSystem;

// Content that cannot be read: the message names the file.
class ContentError : public std::runtime_error {
 public:
  explicit ContentError(const std::string& what) : std::runtime_error(what) {}
};

struct EngineOptions {
  std::string contentDir;   // scenes, templates, animations, build list
  std::string assetDir;     // generated sounds and voices
  std::uint64_t seed = 0;
  double fixedDeltaTime = 0.02;
};

class Engine {
 public:
  Engine(EngineOptions options, std::unique_ptr<Backend> backend);
  ~Engine();
  static Engine& Get();
  static bool Exists();

  const EngineOptions& options() const { return options_; }
  Backend& backend() { return *backend_; }
  Input& input() { return input_; }
  RoutineScheduler& routines() { return routines_; }
  TweenSystem& tweens() { return *tweens_; }
  PhysicsWorld& physics() { return *physics_; }
  PointerRouter& pointer() { return *pointer_; }
  AudioSystem& audio() { return *audio_; }
  // The lines asked for this frame (Debug::DrawLine); emptied when the next frame begins.
  std::vector<DebugLine>& debugLines() { return debugLines_; }
  const BuildList& buildList() const { return buildList_; }
  AssetCache& assets() { return assets_; }
  // Drops every cached asset, so that the next use reads or makes it again (tests that change
  // content). Objects point into the caches: throws std::logic_error while any object exists.
  void ClearAssetCaches();

  // The text of a file under the content folder (scenes, templates, animations, lists) or
  // of the generated assets (sounds, voices, their manifest), by a relative path, read through
  // the backend. Throws ContentError naming the file when it cannot be read or when the path
  // would leave its folder (absolute, or with a ".." part).
  std::string ReadContent(std::string_view relativePath) const;
  std::string ReadAsset(std::string_view relativePath) const;
  // The full path of a generated asset as the backend's ReadFile takes it (sound files, which
  // the backend's sound output reads when a clip first plays).
  std::string AssetPath(std::string_view relativePath) const;

  // Frame loop. Tick runs one frame: input, physics steps, Start, Update, routines and
  // delayed calls, tweens, LateUpdate, destruction, then a requested scene load.
  void Tick();
  void RunFrames(int frames);
  void RunSeconds(double seconds);
  double time() const { return time_; }
  float deltaTime() const { return deltaTime_; }
  int frameCount() const { return frameCount_; }
  float fixedDeltaTime() const { return static_cast<float>(options_.fixedDeltaTime); }

  // Scenes. Loads happen at the end of the current frame (or at the next Tick when called
  // outside one); a file that fails to load leaves the current scene in place.
  Scene* activeScene() const { return scene_.get(); }
  void LoadScene(const std::string& name);
  void LoadScene(int buildIndex);
  // Starts loading over the next frames; the scene becomes active when done.
  std::shared_ptr<struct SceneLoadRequest> LoadSceneAsync(const std::string& name);
  // Loads a scene now, outside the frame loop (start-up and tests). Throws SceneFileError.
  void LoadSceneNow(const std::string& nameOrIndex);
  // The scene that holds the objects marked to survive scene loads.
  Scene& persistentScene() { return *persistent_; }
  std::string lastLoadError() const { return lastLoadError_; }

  // Objects.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
  void Destroy(GameObject* object);        // at the end of the frame
  void Destroy(Component* component);      // at the end of the frame
  void DestroyImmediate(GameObject* object);
  void DontDestroyOnLoad(GameObject* object);
  // Active objects of the loaded scenes.
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType() const;
  template <class T>
  std::vector<T*> FindObjectsOfType() const;
  // Every loaded root, the persistent scene's last.
  std::vector<GameObject*> Roots() const;

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // How many enabled components of active objects have their own OnMouseOver.
  int mouseOverHandlers() const { return mouseOverHandlers_; }

  // Lifecycle bookkeeping, called by GameObject and Component.
  void OnComponentActivated(Component& c);
  void OnComponentDeactivated(Component& c);
  void OnComponentDestroyed(Component& c);

 private:
  void RunStarts();
  void RunUpdates(UpdatePhase phase);
  void FlushDestroyQueue();
  void ApplyPendingLoad();
  void ActivateScene(std::unique_ptr<Scene> scene);
  void UnloadScene();
  std::unique_ptr<Scene> ReadScene(const struct BuildEntry& entry);
  const BuildEntry* ResolveScene(const std::string& nameOrIndex) const;
  // Asks for the memory of the roots next to a root being destroyed, in the direction the
  // destruction of roots goes.
  void FetchRootsAhead(const GameObject& root);
  void DestroyTree(GameObject& object);
  // OnDestroy and the end of routines and delayed calls for every component of the tree.
  void DestroyComponents(GameObject& object);
  // Makes a new object a child of `parent`, or a root of the loaded scene.
  GameObject* Place(std::unique_ptr<GameObject> object, GameObject* parent);

  EngineOptions options_;
  std::unique_ptr<Backend> backend_;
  BuildList buildList_;
  AssetCache assets_;  // outlives every object, which may point into it
  Input input_;
  RoutineScheduler routines_;
  std::unique_ptr<TweenSystem> tweens_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<PointerRouter> pointer_;
  std::unique_ptr<AudioSystem> audio_;
  std::vector<DebugLine> debugLines_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Scene> persistent_;
  UpdateLists updates_;                    // enabled components of active objects, by phase
  int mouseOverHandlers_ = 0;              // of them, those with their own OnMouseOver
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::string pendingLoad_;
  std::shared_ptr<SceneLoadRequest> pendingAsync_;
  int asyncRequestedFrame_ = 0;
  std::string lastLoadError_;
  double time_ = 0, physicsTime_ = 0;
  float deltaTime_ = 0;
  int frameCount_ = 0;
  bool inTick_ = false;
  bool destroying_ = false;  // DestroyImmediate is walking a tree
  int lastRootSlot_ = -1;    // where the root last destroyed was in its scene
  bool quitRequested_ = false;
};

struct SceneLoadRequest {
  std::string scene;
  bool done = false;
  bool failed = false;
  bool IsDone() const { return done; }
};

// Scene loading as scripts call it.
struct SceneManager {
  static void LoadScene(const std::string& name) { Engine::Get().LoadScene(name); }
  static void LoadScene(int buildIndex) { Engine::Get().LoadScene(buildIndex); }
  static std::shared_ptr<SceneLoadRequest> LoadSceneAsync(const std::string& name) {
    return Engine::Get().LoadSceneAsync(name);
  }
  static Scene* GetActiveScene() { return Engine::Get().activeScene(); }
};

}  // namespace pw

#include "platform/core/game_object.h"

namespace pw {
template <class T>
T* Engine::FindObjectOfType() const {
  for (GameObject* r : Roots())
    if (T* t = r->GetComponentInChildren<T>()) return t;
  return nullptr;
}
template <class T>
std::vector<T*> Engine::FindObjectsOfType() const {
  std::vector<T*> out;
  for (GameObject* r : Roots()) {
    auto part = r->GetComponentsInChildren<T>();
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}
}  // namespace pw
