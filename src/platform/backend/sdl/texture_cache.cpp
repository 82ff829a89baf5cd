#include "platform/backend/sdl/texture_cache.h"

#include "platform/log.h"

namespace pw {
namespace {

template <class AlphaAt>
bool EdgesClear(int w, int h, const AlphaAt& alphaAt) {
  for (int x = 0; x < w; ++x)
    if (alphaAt(x, 0) || alphaAt(x, h - 1)) return false;
  for (int y = 0; y < h; ++y)
    if (alphaAt(0, y) || alphaAt(w - 1, y)) return false;
  return true;
}

TexturePtr Prepare(SDL_Texture* t) {
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  return TexturePtr(t);
}

}  // namespace

const CachedTexture* TextureCache::Find(const std::string& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  it->second.lastUsed = frame_;
  return &it->second;
}

const CachedTexture& TextureCache::Put(const std::string& key, CachedTexture entry) {
  if (!entry.texture) entry.width = entry.height = 0;
  entry.lastUsed = frame_;
  return entries_.insert_or_assign(key, std::move(entry)).first->second;
}

const CachedTexture& TextureCache::Add(const std::string& key, const RgbaImage& image) {
  CachedTexture entry;
  if (!image.empty()) {
    // ARGB8888 is the software renderer's own format: blits from it take the fast paths.
    std::vector<uint8_t> argb(image.pixels.size());
    SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.width * 4,
                      SDL_PIXELFORMAT_ARGB8888, argb.data(), image.width * 4);
    entry.texture = Prepare(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height));
    if (entry.texture && SDL_UpdateTexture(entry.texture.get(), nullptr, argb.data(), image.width * 4) != 0) entry.texture.reset();
    if (!entry.texture) Debug::LogError("texture " + key + " cannot be made: " + SDL_GetError());
    entry.width = image.width;
    entry.height = image.height;
    entry.clearEdges = EdgesClear(image.width, image.height, [&](int x, int y) { return image.at(x, y)[3] != 0; });
  }
  return Put(key, std::move(entry));
}

const CachedTexture& TextureCache::Add(const std::string& key, SurfacePtr surface) {
  CachedTexture entry;
  if (surface) {
    SDL_Surface* s = surface.get();
    entry.texture = Prepare(SDL_CreateTextureFromSurface(renderer_, s));
    if (!entry.texture) Debug::LogError("texture " + key + " cannot be made: " + SDL_GetError());
    entry.width = s->w;
    entry.height = s->h;
    // Glyphs may touch the picture's edge. The text renderer makes ARGB8888 surfaces.
    entry.clearEdges = s->format->format == SDL_PIXELFORMAT_ARGB8888 && SDL_LockSurface(s) == 0 &&
                       EdgesClear(s->w, s->h, [s](int x, int y) {
                         const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
                         return (row[x] >> 24) != 0;
                       });
    if (s->locked) SDL_UnlockSurface(s);
  }
  return Put(key, std::move(entry));
}

const CachedTexture& TextureCache::AddMissing(const std::string& key) { return Put(key, {}); }

void TextureCache::EndFrame() {
  ++frame_;
  std::erase_if(entries_, [this](const auto& kv) { return frame_ - kv.second.lastUsed > kKeepFrames; });
}

}  // namespace pw
