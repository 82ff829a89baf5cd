/*
 * Finds the 16-pixel tiles in which two placed copies look different and remembers the answer for
 * each pair. Between builds a key from the serials, sizes and relative offset; on a miss Compute
 * locks the textures, compares them pixel by pixel and has TileRects merge the marked tiles. The
 * kept rectangles count from the top left of both copies together, so Between shifts them to the
 * target on each call. EndFrame advances the frame count that Between stamps on entries, and drops
 * the stale ones.
 */
#include "platform/backend/sdl/copy_changes.h"

#include <algorithm>
#include <optional>

#include "platform/backend/sdl/pixel_blend.h"
#include "platform/backend/sdl/rect_math.h"
#include "platform/backend/sdl/texture_cache.h"

namespace pw {
namespace {

// A texture's pixels, locked while it lives (on the software renderer a streaming texture's
// lock hands out its own pixels).
class LockedPixels {
 public:
  // The lock comes last in the chain, so a failed check leaves nothing locked, and clearing
  // texture_ then keeps the destructor from unlocking.
  explicit LockedPixels(SDL_Texture* texture) : texture_(texture) {
    Uint32 format = 0;
    int access = 0;
    void* pixels = nullptr;
    if (SDL_QueryTexture(texture, &format, &access, &width_, &height_) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STREAMING || SDL_LockTexture(texture, nullptr, &pixels, &rows_.pitch) != 0) {
      texture_ = nullptr;
      return;
    }
    rows_.pixels = static_cast<const std::uint32_t*>(pixels);
  }
  ~LockedPixels() {
    if (texture_) SDL_UnlockTexture(texture_);
  }
  // A copied object would unlock the same texture a second time.
  LockedPixels(const LockedPixels&) = delete;
  LockedPixels& operator=(const LockedPixels&) = delete;
  bool ok() const { return texture_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The pixel at (x, y), clear outside the picture.
  std::uint32_t At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ ? rows_.At(x, y).pixels[0] : 0;
  }

 private:
  SDL_Texture* texture_;
  ConstPixelRows rows_;
  int width_ = 0, height_ = 0;
};

// The marked tiles of a cols x rows grid as rectangles: runs along each row of tiles, a run
// joined to the one above it when both span the same columns. Cut to width x height pixels.
std::vector<SDL_Rect> TileRects(const std::vector<bool>& marked, int cols, int rows, int width, int height) {
  std::vector<SDL_Rect> rects;
  std::vector<size_t> open;  // rects that reach the tile row above
  for (int ty = 0; ty < rows; ++ty) {
    std::vector<size_t> nowOpen;
    for (int tx = 0; tx < cols;) {
      if (!marked[static_cast<size_t>(ty) * cols + tx]) {
        ++tx;
        continue;
      }
      int start = tx;
      while (tx < cols && marked[static_cast<size_t>(ty) * cols + tx]) ++tx;
      // The last column and row of tiles may stick out of the area: with width 40, a run over
      // tiles 1 and 2 starts at 16 and is cut to 24 pixels, not 32.
      SDL_Rect run{start * kChangeTile, ty * kChangeTile, std::min(tx * kChangeTile, width) - start * kChangeTile,
                   std::min((ty + 1) * kChangeTile, height) - ty * kChangeTile};
      bool joined = false;
      // Only an equal span may be joined, since stretching over a different one would cover
      // unmarked tiles or miss marked ones.
      for (size_t i : open)
        if (rects[i].x == run.x && rects[i].w == run.w) {
          rects[i].h = run.y + run.h - rects[i].y;
          nowOpen.push_back(i);
          joined = true;
          break;
        }
      if (!joined) {
        nowOpen.push_back(rects.size());
        rects.push_back(run);
      }
    }
    // A rectangle that this row did not extend drops out here, so none is stretched across a gap.
    open = std::move(nowOpen);
  }
  return rects;
}

}  // namespace

size_t CopyChanges::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<std::uint64_t>()(k.now) * 31 + std::hash<std::uint64_t>()(k.before);
  for (int v : {k.dx, k.dy, k.nowW, k.nowH, k.beforeW, k.beforeH}) h = h * 31 + static_cast<size_t>(v);
  return h;
}

bool CopyChanges::Compute(const PlacedCopy& now, const PlacedCopy& before, std::vector<SDL_Rect>& tiles) {
  const LockedPixels a(now.texture);
  // Pixels are compared one to one, so a copy drawn scaled is refused.
  if (!a.ok() || a.width() != now.at.w || a.height() != now.at.h) return false;
  // The same texture twice is locked once.
  const LockedPixels* b = &a;
  // Declared out here so that the second lock lasts through the comparison.
  std::optional<LockedPixels> other;
  if (before.texture != now.texture) {
    b = &other.emplace(before.texture);
    if (!b->ok()) return false;
  }
  if (b->width() != before.at.w || b->height() != before.at.h) return false;
  const SDL_Rect both = Union(now.at, before.at);
  // Each copy's place inside the joint area. With now at x 103 and before at 100, both 50 wide,
  // the area is 53 wide, ax is 3, bx is 0 and there are 4 columns.
  const int ax = now.at.x - both.x, ay = now.at.y - both.y, bx = before.at.x - both.x, by = before.at.y - both.y;
  const int cols = (both.w + kChangeTile - 1) / kChangeTile, rows = (both.h + kChangeTile - 1) / kChangeTile;
  std::vector<bool> marked(static_cast<size_t>(cols) * rows, false);
  for (int y = 0; y < both.h; ++y)
    for (int tx = 0; tx < cols; ++tx) {
      const size_t tile = static_cast<size_t>(y / kChangeTile) * cols + tx;
      // One differing pixel settles a tile, so its remaining rows are skipped.
      if (marked[tile]) continue;
      const int end = std::min((tx + 1) * kChangeTile, both.w);
      for (int x = tx * kChangeTile; x < end; ++x)
        if (a.At(x - ax, y - ay) != b->At(x - bx, y - by)) {
          marked[tile] = true;
          break;
        }
    }
  tiles = TileRects(marked, cols, rows, both.w, both.h);
  return true;
}

bool CopyChanges::Between(const PlacedCopy& now, const PlacedCopy& before, std::vector<SDL_Rect>& parts) {
  const Key key{now.serial, before.serial, now.at.x - before.at.x, now.at.y - before.at.y, now.at.w, now.at.h, before.at.w, before.at.h};
  auto it = pairs_.find(key);
  if (it == pairs_.end()) {
    // The entry is stored only once Compute succeeds; an unreadable pair is tried again at the
    // next call.
    Entry entry;
    if (!Compute(now, before, entry.tiles)) return false;
    it = pairs_.emplace(key, std::move(entry)).first;
  }
  it->second.lastUsed = frame_;
  const int left = std::min(now.at.x, before.at.x), top = std::min(now.at.y, before.at.y);
  for (const SDL_Rect& r : it->second.tiles) parts.push_back({left + r.x, top + r.y, r.w, r.h});
  return true;
}

void CopyChanges::EndFrame() {
  ++frame_;
  constexpr int kKeep = TextureCache::kKeepFrames;
  // Sweeping only every kKeep frames means a pair goes between kKeep + 1 and 2 * kKeep frames
  // after its last use. If kKeep were 100, a pair used at frame 100 would survive the sweep at 200
  // and go at 300.
  if (frame_ % kKeep != 0) return;
  std::erase_if(pairs_, [&](const auto& pair) { return frame_ - pair.second.lastUsed > kKeep; });
}

}  // namespace pw
