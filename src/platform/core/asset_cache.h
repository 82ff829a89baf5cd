#pragma once
// What the engine has read or made once and hands out by pointer: templates, animator
// controllers, the clips of the sound manifest and sprites. Each kind is kept by its name for
// the engine's life; objects point into these, so they are dropped only all together and only
// when no object is left (Engine::ClearAssetCaches).
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace pw {

class GameObject;
struct AnimatorControllerAsset;
struct AudioClip;
struct Sprite;

struct AssetCache {
  template <class T>
  using ByName = std::map<std::string, std::unique_ptr<T>, std::less<>>;

  AssetCache();
  ~AssetCache();
  AssetCache(const AssetCache&) = delete;
  AssetCache& operator=(const AssetCache&) = delete;
  void Clear();

  ByName<GameObject> templates;                          // root objects, outside every scene
  std::set<std::string, std::less<>> templatesLoading;   // being read now: a template cannot contain itself
  ByName<AnimatorControllerAsset> controllers;
  std::optional<ByName<AudioClip>> clips;                // the manifest, read at the first clip asked for
  ByName<Sprite> sprites;
};

}  // namespace pw
