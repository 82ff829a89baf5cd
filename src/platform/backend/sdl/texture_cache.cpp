/*
 * Ages textures by a frame counter: Find and Add stamp an entry with the current frame, and
 * EndFrame advances the counter, so the gap between the two is how long the entry went unused.
 * Space is made either by age in EndFrame or by budget when Add calls MakeRoom. Both remove
 * entries through Drop, which keeps the byte total, the churn count and the generation in step;
 * Clear does this for all entries at once.
 */
#include "platform/backend/sdl/texture_cache.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/core/log.h"

namespace pw {
namespace {

// Needs a picture of at least one pixel each way, which Add ensures by testing for an empty image
// first.
bool EdgesClear(const RgbaImage& image) {
  int w = image.width, h = image.height;
  for (int x = 0; x < w; ++x)
    if (image.at(x, 0)[3] || image.at(x, h - 1)[3]) return false;
  for (int y = 0; y < h; ++y)
    if (image.at(0, y)[3] || image.at(w - 1, y)[3]) return false;
  return true;
}

bool Opaque(const RgbaImage& image) {
  for (size_t i = 3; i < image.pixels.size(); i += 4)
    if (image.pixels[i] != 255) return false;
  return true;
}

// Free pages inside the heap go back to the system (glibc keeps them otherwise; other C
// libraries return them by themselves).
void ReturnFreeMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace

const CachedTexture* TextureCache::Find(const std::string& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  it->second.lastUsed = frame_;
  return &it->second;
}

const CachedTexture& TextureCache::Add(const std::string& key, const RgbaImage& image) {
  CachedTexture entry;
  entry.lastUsed = frame_;
  entry.serial = nextSerial_++;
  if (!image.empty()) {
    // ARGB8888 is the software renderer's own format: blits from it take the fast paths.
    std::vector<uint8_t> argb(image.pixels.size());
    SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.width * 4,
                      SDL_PIXELFORMAT_ARGB8888, argb.data(), image.width * 4);
    const int access = readable_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    entry.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access, image.width, image.height));
    // A failed upload discards the texture, so its undefined pixels are never drawn; the entry
    // stays, with no texture and zero bytes.
    if (entry.texture && SDL_UpdateTexture(entry.texture.get(), nullptr, argb.data(), image.width * 4) != 0) entry.texture.reset();
    if (entry.texture) {
      SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
      entry.width = image.width;
      entry.height = image.height;
      entry.bytes = static_cast<size_t>(image.width) * image.height * 4;
      entry.clearEdges = EdgesClear(image);
      entry.opaque = Opaque(image);
    } else {
      Debug::LogError("texture " + key + " cannot be made: " + SDL_GetError());
    }
  }
  // The old entry must go first: emplace leaves an existing key untouched and would discard the
  // new picture.
  if (auto old = entries_.find(key); old != entries_.end()) Drop(old);
  MakeRoom(entry.bytes);
  bytes_ += entry.bytes;
  churned_ += entry.bytes;
  return entries_.emplace(key, std::move(entry)).first->second;
}

void TextureCache::MakeRoom(size_t incoming) {
  while (bytes_ + incoming > budget_) {
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->second.lastUsed < frame_ && (oldest == entries_.end() || it->second.lastUsed < oldest->second.lastUsed))
        oldest = it;
    // All that remain were used this frame, so the total may pass the budget.
    if (oldest == entries_.end()) return;
    Drop(oldest);
  }
}

void TextureCache::Drop(std::unordered_map<std::string, CachedTexture>::iterator entry) {
  // The current frame or the one before used this entry, so the last frame's draws can no longer
  // all be read.
  if (entry->second.lastUsed >= frame_ - 1) keptLastFrame_ = false;
  bytes_ -= entry->second.bytes;
  churned_ += entry->second.bytes;
  entries_.erase(entry);
  ++generation_;
}

void TextureCache::EndFrame() {
  ++frame_;
  keptLastFrame_ = true;
  if (frame_ >= nextExpiry_) {
    // Entries are used later, never earlier, than when they were last looked over.
    int oldestUse = frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
      // Taken before Drop, whose erase invalidates the iterator to the dropped entry.
      auto next = std::next(it);
      if (frame_ - it->second.lastUsed > kKeepFrames)
        Drop(it);
      else
        oldestUse = std::min(oldestUse, it->second.lastUsed);
      it = next;
    }
    // The first frame at which the oldest survivor can expire: last used in frame 10, it is 301
    // frames old, past the limit of 300, at frame 311.
    nextExpiry_ = oldestUse + kKeepFrames + 1;
  }
  if (churned_ >= kReturnAfterBytes) {
    churned_ = 0;
    ReturnFreeMemory();
  }
}

void TextureCache::Clear() {
  churned_ += bytes_;
  entries_.clear();
  keptLastFrame_ = false;
  bytes_ = 0;
  ++generation_;
}

}  // namespace pw
