#pragma once
// Textures of pictures by key (a sprite key with its render size, a text with its style,
// and, where baked in, a colour and a turn), made once and dropped when unused for a while
// or, least recently used first, when their bytes would pass a budget. The software renderer
// keeps textures in the heap, and making one frees copies of its size: once a megabyte of
// them has come and gone, the free memory they leave is handed back to the system.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/backend/sdl/sdl_handles.h"
#include "platform/graphics/procedural_shapes.h"

namespace pw {

struct CachedTexture {
  TexturePtr texture;      // null when the picture could not be made
  int width = 0, height = 0;
  bool clearEdges = true;  // its outermost pixels are transparent: edges need no feather
  bool opaque = false;     // every pixel is opaque: drawn without blending when untinted
  int lastUsed = 0;
  size_t bytes = 0;
  // Never given twice, unlike an address: a draw naming it names this very picture.
  std::uint64_t serial = 0;
};

class TextureCache {
 public:
  static constexpr size_t kDefaultBudget = size_t{256} << 20;

  // budgetBytes: what the textures may hold together. Textures used in the current frame
  // are kept even past it. readable: the textures' pixels can be locked and read (streaming
  // textures: on the software renderer plain surfaces, elsewhere a second copy of each).
  explicit TextureCache(SDL_Renderer* renderer, size_t budgetBytes = kDefaultBudget, bool readable = false)
      : renderer_(renderer), budget_(budgetBytes), readable_(readable) {}

  // The entry of a key (marked used this frame), or null. Entries found or added stay where
  // they are while generation() holds.
  const CachedTexture* Find(const std::string& key);
  std::uint64_t generation() const { return generation_; }
  // Marks an entry found or added under the current generation used this frame, as Find does.
  void Touch(const CachedTexture& entry) { const_cast<CachedTexture&>(entry).lastUsed = frame_; }
  // An empty image makes an entry without texture: the picture cannot be made.
  const CachedTexture& Add(const std::string& key, const RgbaImage& image);
  // Ends a frame: entries unused for kKeepFrames frames are dropped.
  void EndFrame();
  // Drops every entry (the renderer lost its textures).
  void Clear();
  size_t bytes() const { return bytes_; }
  // Whether every texture used in the frame before is still there (none made way for this
  // frame's): the frame before's draws can then be read to tell what changed.
  bool keptLastFrame() const { return keptLastFrame_; }

  // Five seconds at 60 Hz: longer than the menu's looping animations (3 s) and the round of
  // its balloons' faces (4 s), whose pictures are found again on their next round.
  static constexpr int kKeepFrames = 300;
  static constexpr size_t kReturnAfterBytes = size_t{1} << 20;

 private:
  // Drops entries unused this frame, least recently used first, until `incoming` more
  // bytes fit in the budget.
  void MakeRoom(size_t incoming);
  void Drop(std::unordered_map<std::string, CachedTexture>::iterator entry);

  SDL_Renderer* renderer_;
  size_t budget_;
  bool readable_;
  size_t bytes_ = 0;
  size_t churned_ = 0;  // bytes made and dropped since free memory was last handed back
  std::unordered_map<std::string, CachedTexture> entries_;
  int frame_ = 0;
  // No entry can be unused for longer than kKeepFrames before this frame: the entries are
  // looked over only from then.
  int nextExpiry_ = 0;
  std::uint64_t generation_ = 0;  // entries dropped so far
  std::uint64_t nextSerial_ = 1;
  bool keptLastFrame_ = true;
};

}  // namespace pw
