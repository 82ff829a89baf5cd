#include "platform/core/engine.h"

#include <algorithm>
#include <charconv>
#include <cctype>

#include "platform/audio/audio.h"
#include "platform/core/backend.h"
#include "platform/core/guarded.h"
#include "platform/core/log.h"
#include "platform/core/object_path.h"
#include "platform/physics/physics.h"
#include "platform/ui/internal/pointer_router.h"
#include "platform/core/random.h"
#include "platform/core/reflection.h"
#include "platform/core/snapshot.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_file.h"
#include "platform/animation/tween.h"

namespace pw {

namespace {
// Set by the constructor and cleared last by the destructor; it does not own the engine.
Engine* current = nullptr;

constexpr std::string_view kBuildListFile = "build.json";

// The path of a file in a folder by its relative path, which may not leave the folder.
std::string Within(const std::string& dir, std::string_view relativePath) {
  // An empty or absolute path is refused outright, then each part between slashes is compared with
  // "..". So "a/../b" is refused even though it would end up inside the folder, while "a..b"
  // passes as an ordinary name.
  bool climbs = relativePath.empty() || relativePath.front() == '/';
  for (size_t start = 0; start <= relativePath.size() && !climbs;) {
    size_t end = std::min(relativePath.find('/', start), relativePath.size());
    climbs = relativePath.substr(start, end - start) == "..";
    start = end + 1;
  }
  if (climbs) throw ContentError(std::string(relativePath) + ": not a path inside " + dir);
  if (dir.empty()) return std::string(relativePath);
  return dir + (dir.back() == '/' ? "" : "/") + std::string(relativePath);
}

// Objects freed at once so far; a callback that raised an error after freeing some may have
// freed its own object, so its location is not read then.
std::uint64_t immediateDestroys = 0;

// Runs one lifecycle callback of a component, guarded.
template <class F>
void GuardedCallback(Component& c, const char* what, F&& f) {
  // Taken before the callback runs, which may free c and with it the way to its type.
  const TypeInfo& type = c.type();
  const std::uint64_t destroysBefore = immediateDestroys;
  Guarded(std::forward<F>(f), [&] {
    std::string where = immediateDestroys == destroysBefore ? c.gameObject().Path()
                                                            : std::string("an object that may have been destroyed");
    return type.name + "." + what + " on " + where;
  });
}
}  // namespace

Engine::Engine(EngineOptions options, std::unique_ptr<Backend> backend)
    : options_(std::move(options)), backend_(std::move(backend)) {
  TypeRegistry::CheckUnique();
  if (current) throw std::logic_error("an engine exists already");
  // Before the engine becomes current, so that a bad build list leaves no engine behind.
  if (!options_.contentDir.empty()) {
    // A build list that cannot be read is no error here: the list stays empty and loading a scene
    // then fails by name.
    const std::string file = Within(options_.contentDir, kBuildListFile);
    if (std::optional<std::string> text = backend_->ReadFile(file)) buildList_ = BuildList::Read(*text, file);
  }
  current = this;
  Random::Seed(options_.seed);
  tweens_ = std::make_unique<TweenSystem>();
  physics_ = std::make_unique<PhysicsWorld>();
  pointer_ = std::make_unique<PointerRouter>();
  audio_ = std::make_unique<AudioSystem>(backend_->audio());
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
}

// The engine stays current until the end, because OnDisable and OnDestroy callbacks run during the
// teardown and may call Engine::Get(). Objects go before the routines, tweens and physics they may
// still use.
Engine::~Engine() {
  UnloadScene();
  if (persistent_) {
    while (!persistent_->roots().empty()) DestroyImmediate(persistent_->roots().back().get());
  }
  routines_.Clear();
  tweens_->Clear();
  persistent_.reset();
  physics_.reset();
  current = nullptr;
}

Engine& Engine::Get() {
  if (!current) throw std::logic_error("no engine is running");
  return *current;
}

bool Engine::Exists() { return current != nullptr; }

// ---- lifecycle bookkeeping ----

void Engine::OnComponentActivated(Component& c) {
  // Awake runs once in a component's life, and before enabled_ is looked at, so a disabled
  // component wakes too.
  if (!c.awoken_) {
    c.awoken_ = true;
    GuardedCallback(c, "Awake", [&] { c.Awake(); });
  }
  // Tested after Awake, which may have disabled the component, deactivated its object, or already
  // made it live through a nested call.
  if (!c.enabled_ || c.live_ || !c.owner_->activeInHierarchy()) return;
  c.live_ = true;
  if (c.type_->hasMouseOver) ++mouseOverHandlers_;
  updates_.Add(c);
  // A component switched off and on again before its Start is queued twice; RunStarts skips the
  // second entry by started_.
  if (!c.started_) startQueue_.emplace_back(&c);
  GuardedCallback(c, "OnEnable", [&] { c.OnEnable(); });
}

void Engine::OnComponentDeactivated(Component& c) {
  // Only a live component gets OnDisable, so each one answers an OnEnable and a repeated call does
  // nothing.
  if (!c.live_) return;
  c.live_ = false;
  if (c.type_->hasMouseOver) --mouseOverHandlers_;
  updates_.Dropped();
  GuardedCallback(c, "OnDisable", [&] { c.OnDisable(); });
  // Routines end with their object's activity, not with the component's enabled flag.
  if (!c.owner_->activeInHierarchy()) routines_.StopAll(c);
}

// OnDisable comes before OnDestroy, and a component that never woke gets neither. Routines are
// stopped here as well, since the deactivation leaves them running while the object itself is
// still active. The empty name cancels every delayed call, as in Component::CancelInvoke().
void Engine::OnComponentDestroyed(Component& c) {
  OnComponentDeactivated(c);
  updates_.Remove(c);
  if (c.awoken_) GuardedCallback(c, "OnDestroy", [&] { c.OnDestroy(); });
  routines_.StopAll(c);
  routines_.CancelInvoke(c, {});
}

// ---- frame loop ----

void Engine::RunStarts() {
  // The queue is moved out first, so a Start that activates other components adds to a fresh queue
  // instead of the one being walked; those start in the next frame.
  auto queue = std::move(startQueue_);
  startQueue_.clear();
  for (auto& ref : queue) {
    Component* c = ref.get();
    // A component disabled since it was queued is dropped without a Start. Its started_ is still
    // false, so the next activation queues it again.
    if (!c || c->started_ || !c->live_) continue;
    c->started_ = true;
    GuardedCallback(*c, "Start", [&] { c->Start(); });
  }
}

void Engine::RunUpdates(UpdatePhase phase) {
  const char* name = phase == UpdatePhase::Update ? "Update" : phase == UpdatePhase::Late ? "LateUpdate" : "FixedUpdate";
  void (Component::*callback)() = phase == UpdatePhase::Update ? &Component::Update
                                  : phase == UpdatePhase::Late ? &Component::LateUpdate
                                                               : &Component::FixedUpdate;
  updates_.Run(phase, [&](Component& c) { GuardedCallback(c, name, [&] { (c.*callback)(); }); });
}

namespace {
std::string ReadThrough(Backend& backend, const std::string& path) {
  std::optional<std::string> text = backend.ReadFile(path);
  if (!text) throw ContentError(path + ": cannot be read");
  return std::move(*text);
}
}  // namespace

std::string Engine::ReadContent(std::string_view relativePath) const {
  return ReadThrough(*backend_, Within(options_.contentDir, relativePath));
}

std::string Engine::ReadAsset(std::string_view relativePath) const { return ReadThrough(*backend_, AssetPath(relativePath)); }

std::string Engine::AssetPath(std::string_view relativePath) const { return Within(options_.assetDir, relativePath); }

void Engine::ClearAssetCaches() {
  // Roots() includes the persistent scene, so an object kept across loads blocks this too.
  if (!Roots().empty()) throw std::logic_error("asset caches cleared while objects point into them");
  assets_.Clear();
}

void Engine::Tick() {
  inTick_ = true;
  debugLines_.clear();  // drawn with the frame before
  double dt = backend_->FrameSeconds();
  deltaTime_ = static_cast<float>(dt);
  time_ += dt;
  ++frameCount_;
  if (!backend_->PollEvents(input_)) quitRequested_ = true;
  input_.BeginFrame();

  physicsTime_ += dt;
  const double step = options_.fixedDeltaTime;
  while (physicsTime_ + 1e-9 >= step) {
    physicsTime_ -= step;
    RunUpdates(UpdatePhase::Fixed);
    physics_->Step(static_cast<float>(step));
  }

  pointer_->Dispatch(*this);
  RunStarts();
  RunUpdates(UpdatePhase::Update);
  routines_.Resume(time_, frameCount_);
  tweens_->Advance(deltaTime_);
  RunUpdates(UpdatePhase::Late);
  FlushDestroyQueue();
  ApplyPendingLoad();
  inTick_ = false;
  backend_->Present(*this);
}

void Engine::RunFrames(int frames) {
  for (int i = 0; i < frames && !quitRequested_; ++i) Tick();
}

void Engine::RunSeconds(double seconds) {
  // The small margin keeps rounding from adding a frame: one second at 1/60 s is 60 frames, not
  // 61.
  double end = time_ + seconds - 1e-9;
  while (time_ < end && !quitRequested_) Tick();
}

// ---- scenes ----

const BuildEntry* Engine::ResolveScene(const std::string& nameOrIndex) const {
  bool digits = !nameOrIndex.empty() &&
                std::all_of(nameOrIndex.begin(), nameOrIndex.end(), [](unsigned char ch) { return std::isdigit(ch); });
  if (!digits) return buildList_.ByName(nameOrIndex);
  // An index past any int names no scene.
  int index = 0;
  const char* end = nameOrIndex.data() + nameOrIndex.size();
  auto [at, error] = std::from_chars(nameOrIndex.data(), end, index);
  return error == std::errc() && at == end ? buildList_.ByIndex(index) : nullptr;
}

// Only notes the request. A later call in the same frame replaces it, and ApplyPendingLoad does
// the work.
void Engine::LoadScene(const std::string& name) { pendingLoad_ = name; }
void Engine::LoadScene(int buildIndex) { pendingLoad_ = std::to_string(buildIndex); }

// Asked for during frame 10, the load happens at the end of frame 11. Asked for between frames 10
// and 11, it counts as frame 11's request and happens at the end of frame 12.
std::shared_ptr<SceneLoadRequest> Engine::LoadSceneAsync(const std::string& name) {
  auto request = std::make_shared<SceneLoadRequest>();
  request->scene = name;
  pendingAsync_ = request;
  // Requested between frames, it belongs to the coming frame.
  asyncRequestedFrame_ = inTick_ ? frameCount_ : frameCount_ + 1;
  return request;
}

std::unique_ptr<Scene> Engine::ReadScene(const BuildEntry& entry) {
  auto scene = std::make_unique<Scene>(entry.name, entry.index);
  for (auto& root : ReadSceneFile(entry.file)) scene->AddRoot(std::move(root));
  return scene;
}

void Engine::LoadSceneNow(const std::string& nameOrIndex) {
  const BuildEntry* entry = ResolveScene(nameOrIndex);
  if (!entry) throw SceneFileError("scene \"" + nameOrIndex + "\" is not in the build list");
  // The new scene is read completely before the old one is touched, so an exception from the file
  // leaves the old one loaded.
  std::unique_ptr<Scene> scene = ReadScene(*entry);
  UnloadScene();
  ActivateScene(std::move(scene));
}

// A plain load goes before a background one, which then stays pending for a later frame. The
// request is cleared before loading, so an Awake in the new scene can ask for another load without
// it being lost. An error is logged and kept rather than thrown, so the frame loop goes on, and a
// background request is marked done even when it failed, so that nobody waits for it forever.
void Engine::ApplyPendingLoad() {
  std::string target;
  std::shared_ptr<SceneLoadRequest> async;
  if (!pendingLoad_.empty()) {
    target = std::exchange(pendingLoad_, {});
  } else if (pendingAsync_ && asyncRequestedFrame_ < frameCount_) {
    // A background load finishes in the frame after it was asked for.
    async = std::exchange(pendingAsync_, nullptr);
    target = async->scene;
  }
  if (target.empty()) return;
  try {
    LoadSceneNow(target);
    lastLoadError_.clear();
  } catch (const std::exception& e) {
    lastLoadError_ = e.what();
    Debug::LogError(std::string("scene load failed: ") + e.what());
    if (async) async->failed = true;
  }
  if (async) async->done = true;
}

void Engine::ActivateScene(std::unique_ptr<Scene> scene) {
  scene_ = std::move(scene);
  // Every object belongs to the scene before any wakes, so Awake may find, move or keep
  // (DontDestroyOnLoad) any of them.
  std::vector<Ref<GameObject>> roots;
  for (auto& r : scene_->roots()) {
    r->SetSceneRecursive(scene_.get());
    roots.emplace_back(r);
  }
  // Skips roots that an earlier Awake destroyed or put under a parent. One moved to the persistent
  // scene still has a scene, so it wakes here like the rest.
  for (auto& r : roots)
    if (r && !r->parent() && r->scene()) r->RefreshActiveInHierarchy(true);
}

// With destroying_ left set, DestroyImmediate would only queue each root and the loop would never
// end. The roots are read afresh on every turn because callbacks may add or remove some; scene_ is
// still set then, so a root created by an OnDestroy lands in this scene and is destroyed too.
void Engine::UnloadScene() {
  if (!scene_) return;
  // The scene goes now, even when this runs inside the destruction of something else.
  bool nested = std::exchange(destroying_, false);
  while (!scene_->roots().empty()) DestroyImmediate(scene_->roots().back().get());
  scene_.reset();
  destroying_ = nested;
}

// ---- objects ----

GameObject* Engine::Place(std::unique_ptr<GameObject> object, GameObject* parent) {
  if (parent) return parent->AddChild(std::move(object));
  GameObject* raw = object.get();
  // Before the first scene is loaded, new roots go to the persistent scene.
  Scene* s = scene_ ? scene_.get() : persistent_.get();
  s->AddRoot(std::move(object));
  raw->SetSceneRecursive(s);
  raw->RefreshActiveInHierarchy(true);
  return raw;
}

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
  return Place(std::make_unique<GameObject>(std::move(name)), parent);
}

GameObject* Engine::Instantiate(const GameObject& original, GameObject* parent) {
  // A template was not checked with any scene; a scene's objects were when it loaded.
  const GameObject* top = &original;
  while (top->parent()) top = top->parent();
  for (const auto& [name, root] : assets_.templates)
    if (root.get() == top) CheckRequirements({&original}, "templates/" + name + ".json");
  return Place(CloneTree(original), parent);
}

void Engine::Destroy(GameObject* object) {
  // The flag is set once destruction has begun, not by this call, so an object may be queued
  // twice; its second Ref is null by the time it is reached.
  if (!object || object->destroyRequested_) return;
  destroyObjects_.emplace_back(object);
}

void Engine::Destroy(Component* component) {
  if (component) destroyComponents_.emplace_back(component);
}

namespace {
// Asks for an object's memory ahead of its use.
void Prefetch(const void* p, std::size_t bytes) {
  const char* at = static_cast<const char*>(p);
  for (std::size_t offset = 0; offset < bytes; offset += 64) __builtin_prefetch(at + offset);
}
}  // namespace

void Engine::FetchRootsAhead(const GameObject& root) {
  // Roots destroyed one after another (a scene's end, spawned objects cleared) mostly go in the
  // scene's order, forwards or backwards, and each tree of them is out of the cache by its turn
  // once the scene is large. Each destruction asks for one level of each of the next five
  // roots, deeper the nearer the root, so that by a root's turn its children and their
  // components have arrived, and the requests come a few at a time rather than in one burst (a
  // burst of whole trees was measured no faster).
  constexpr std::size_t kChildren = 16;  // of a root's children, those asked for ahead
  const int step = lastRootSlot_ >= 0 && root.rootSlot_ < lastRootSlot_ ? -1 : 1;
  lastRootSlot_ = root.rootSlot_;
  const Scene& scene = *root.scene_;
  if (const GameObject* g = scene.RootNear(&root, 5 * step)) Prefetch(g, 128);
  if (const GameObject* g = scene.RootNear(&root, 4 * step))
    Prefetch(g->children_.data(), std::min(g->children_.size(), kChildren) * sizeof(g->children_[0]));
  if (const GameObject* g = scene.RootNear(&root, 3 * step))
    for (std::size_t i = 0; i < std::min(g->children_.size(), kChildren); ++i) Prefetch(g->children_[i].get(), 128);
  if (const GameObject* g = scene.RootNear(&root, 2 * step))
    for (std::size_t i = 0; i < std::min(g->children_.size(), kChildren); ++i) {
      const GameObject& k = *g->children_[i];
      Prefetch(k.life(), sizeof(Life));
      Prefetch(k.components_.data(), k.components_.size() * sizeof(k.components_[0]));
    }
  if (const GameObject* g = scene.RootNear(&root, step))
    for (std::size_t i = 0; i < std::min(g->children_.size(), kChildren); ++i)
      for (const auto& c : g->children_[i]->components_) Prefetch(c.get(), 128);
}

void Engine::DestroyTree(GameObject& object) {
  object.destroyRequested_ = true;
  // The passes that follow read every object of the tree, its components and their Lives.
  // Fetching a level's objects together, then what they point to, then what that points to,
  // overlaps their misses instead of meeting each in turn, once the tree is out of the cache.
  const auto& kids = object.children_;
  for (auto& k : kids) Prefetch(k.get(), sizeof(GameObject));
  for (auto& k : kids) {
    Prefetch(k->life(), sizeof(Life));
    Prefetch(k->components_.data(), k->components_.size() * sizeof(k->components_[0]));
  }
  for (auto& k : kids)
    for (auto& c : k->components_) Prefetch(c.get(), 128);
  for (auto& k : kids)
    for (auto& c : k->components_) Prefetch(c->life(), sizeof(Life));
  for (auto& k : kids) DestroyTree(*k);
}

void Engine::DestroyComponents(GameObject& object) {
  {
    Snapshot<Component> comps(object.components_);
    for (size_t i = 0; i < comps.size(); ++i)
      if (Component* c = comps[i]) OnComponentDestroyed(*c);
  }
  // The last child first, each with its whole subtree before the one before it.
  Snapshot<GameObject> kids(object.children_);
  for (size_t i = kids.size(); i-- > 0;)
    if (GameObject* k = kids[i]) DestroyComponents(*k);
}

void Engine::DestroyImmediate(GameObject* object) {
  if (!object) return;
  if (destroying_) {
    // Asked for from a callback of another destruction: at the end of the frame instead,
    // so that nothing is freed while it is being walked.
    destroyObjects_.emplace_back(object);
    return;
  }
  destroying_ = true;
  ++immediateDestroys;
  if (!object->parent_ && object->scene_) FetchRootsAhead(*object);
  Ref<GameObject> alive(object);
  // Disable the whole tree first (OnDisable everywhere), then OnDestroy, then free.
  DestroyTree(*object);
  object->RefreshActiveInHierarchy(false);
  DestroyComponents(*object);
  if (alive) alive->DetachFromParent().reset();
  destroying_ = false;
}

// Both queues are moved out before they are walked, so callbacks can add to them. An object that a
// component's OnDestroy asks to destroy still goes in this flush, as the object queue is taken
// second; requests made while objects are destroyed wait for the next flush.
void Engine::FlushDestroyQueue() {
  auto comps = std::move(destroyComponents_);
  destroyComponents_.clear();
  for (auto& ref : comps) {
    Component* c = ref.get();
    if (!c) continue;
    OnComponentDestroyed(*c);
    auto& list = c->owner_->components_;
    // Removed only after its callbacks, which still need the component and its owner.
    std::erase_if(list, [c](auto& p) { return p.get() == c; });
  }
  auto objects = std::move(destroyObjects_);
  destroyObjects_.clear();
  for (auto& ref : objects)
    if (GameObject* o = ref.get()) DestroyImmediate(o);
}

// Works on the topmost ancestor, so marking a child keeps its whole tree.
void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = object;
  while (root->parent_) root = root->parent_;
  root->dontDestroyOnLoad_ = true;
  if (root->scene_ == persistent_.get()) return;
  std::unique_ptr<GameObject> owned = root->DetachFromParent();
  if (!owned) return;
  persistent_->AddRoot(std::move(owned));
  root->SetSceneRecursive(persistent_.get());
}

std::vector<GameObject*> Engine::Roots() const {
  std::vector<GameObject*> out;
  if (scene_) scene_->AppendRoots(out);
  persistent_->AppendRoots(out);
  return out;
}

namespace {
template <class Pred>
void Walk(GameObject* o, Pred& pred, std::vector<GameObject*>& out, bool firstOnly) {
  // An inactive object hides everything below it. Parents are tested before their children, so
  // with firstOnly the match is the first in hierarchy order, and every later call returns at
  // once.
  if (!o->activeInHierarchy() || (firstOnly && !out.empty())) return;
  if (pred(*o)) out.push_back(o);
  for (int i = 0; i < o->childCount(); ++i) Walk(o->GetChild(i), pred, out, firstOnly);
}
}  // namespace

GameObject* Engine::Find(std::string_view nameOrPath) const {
  // Only a name with a slash is read as a path. The path search may return an inactive object, so
  // activity is checked on its result.
  if (nameOrPath.find('/') != std::string_view::npos) {
    GameObject* o = FindByPath(Roots(), nameOrPath);
    return o && o->activeInHierarchy() ? o : nullptr;
  }
  std::vector<GameObject*> out;
  auto pred = [&](const GameObject& o) { return o.name == nameOrPath; };
  for (GameObject* r : Roots()) Walk(r, pred, out, true);
  return out.empty() ? nullptr : out.front();
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  auto pred = [&](const GameObject& o) { return o.tag == tag; };
  // The loaded scene's roots come first, so its objects win over persistent ones with the same
  // tag.
  for (GameObject* r : Roots()) Walk(r, pred, out, true);
  return out.empty() ? nullptr : out.front();
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  auto pred = [&](const GameObject& o) { return o.tag == tag; };
  for (GameObject* r : Roots()) Walk(r, pred, out, false);
  return out;
}

}  // namespace pw
