#pragma once
// Where an upright copy of a picture at its own size looks different from the copy drawn in
// its place the frame before: the same picture moved a few pixels (a slow float), or the
// picture at its next size (a pulse). Only there is the frame drawn again: for a flat shape
// that is its outline, not its whole rectangle. What two copies differ in is worked out once
// from their pixels and kept while the pair comes back (an idle animation's rounds).
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>

namespace pw {

// Square tiles of this many pixels are the unit of change: finer costs more parts to draw.
inline constexpr int kChangeTile = 16;

// A copy of a texture whose pixels can be read (ARGB8888, streaming), at its own size.
struct PlacedCopy {
  SDL_Texture* texture = nullptr;
  std::uint64_t serial = 0;  // tells the texture from a later one at the same address
  SDL_Rect at{};             // where it lands, in target pixels
};

class CopyChanges {
 public:
  // Adds the tiles (target pixels, on a grid from the top left of the two copies together)
  // where `now` differs from `before`, a pixel outside a copy counting as clear. False, with
  // nothing added, when their pixels cannot be read.
  bool Between(const PlacedCopy& now, const PlacedCopy& before, std::vector<SDL_Rect>& parts);
  // Ends a frame: pairs not asked for as long as the renderer keeps an unused picture are
  // forgotten (a looping animation's pairs outlive its round).
  void EndFrame();

 private:
  struct Key {
    std::uint64_t now, before;
    int dx, dy;  // of now's place from before's
    int nowW, nowH, beforeW, beforeH;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    std::vector<SDL_Rect> tiles;  // from the top left of the two copies together
    int lastUsed = 0;
  };
  static bool Compute(const PlacedCopy& now, const PlacedCopy& before, std::vector<SDL_Rect>& tiles);

  std::unordered_map<Key, Entry, KeyHash> pairs_;
  int frame_ = 0;
};

}  // namespace pw
