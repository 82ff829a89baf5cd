#pragma once
// Textures of pictures by key (a sprite key with its render size, a text with its style,
// and, where baked in, a colour and a turn), made once and dropped when unused for a while.
#include <string>
#include <unordered_map>

#include "platform/backend/sdl/sdl_handles.h"
#include "platform/procedural_shapes.h"

namespace pw {

struct CachedTexture {
  TexturePtr texture;      // null when the picture could not be made
  int width = 0, height = 0;
  bool clearEdges = true;  // its outermost pixels are transparent: edges need no feather
  bool opaque = false;     // every pixel is opaque: drawn without blending when untinted
  int lastUsed = 0;
};

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

  // The entry of a key (marked used this frame), or null.
  const CachedTexture* Find(const std::string& key);
  // An empty image makes an entry without texture: the picture cannot be made.
  const CachedTexture& Add(const std::string& key, const RgbaImage& image);
  // Ends a frame: entries unused for kKeepFrames frames are dropped.
  void EndFrame();

  static constexpr int kKeepFrames = 300;

 private:
  SDL_Renderer* renderer_;
  std::unordered_map<std::string, CachedTexture> entries_;
  int frame_ = 0;
};

}  // namespace pw
