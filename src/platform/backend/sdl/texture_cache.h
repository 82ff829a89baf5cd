#pragma once
// Textures of pictures and texts by key (a sprite key with its render size, or a text with
// its style), made once and dropped when unused for a while.
#include <string>
#include <unordered_map>

#include "platform/backend/sdl/sdl_handles.h"
#include "platform/procedural_shapes.h"

namespace pw {

struct CachedTexture {
  TexturePtr texture;      // null when the picture could not be made
  int width = 0, height = 0;
  bool clearEdges = true;  // its outermost pixels are transparent: edges need no feather
  int lastUsed = 0;
};

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

  // The entry of a key (marked used this frame), or null.
  const CachedTexture* Find(const std::string& key);
  const CachedTexture& Add(const std::string& key, const RgbaImage& image);
  const CachedTexture& Add(const std::string& key, SurfacePtr surface);
  // Remembers that the key's picture cannot be made.
  const CachedTexture& AddMissing(const std::string& key);
  // Ends a frame: entries unused for kKeepFrames frames are dropped.
  void EndFrame();
  size_t size() const { return entries_.size(); }

  static constexpr int kKeepFrames = 120;

 private:
  const CachedTexture& Put(const std::string& key, CachedTexture entry);
  SDL_Renderer* renderer_;
  std::unordered_map<std::string, CachedTexture> entries_;
  int frame_ = 0;
};

}  // namespace pw
