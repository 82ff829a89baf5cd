#pragma once
// Upright, unscaled, untinted copies of ARGB8888 pixels onto 32-bit pixels in memory (the
// software window's surface), four pixels at a time. They give exactly the pixels SDL's own
// software blitters give for the same copy, so parts drawn here and parts SDL draws meet
// without a seam; SDL's blender takes one pixel at a time, and its plain copy streams past the
// cache what a blend over it reads straight back.
#include <cstdint>

namespace pw {

// Rows of 32-bit pixels; pitch in bytes.
struct PixelRows {
  std::uint32_t* pixels = nullptr;
  int pitch = 0;
};
struct ConstPixelRows {
  const std::uint32_t* pixels = nullptr;
  int pitch = 0;
};

enum class PixelTarget : std::uint8_t {
  Argb,  // ARGB8888: alpha kept
  Xrgb,  // RGB888: the top byte unused
};

// Each channel, alpha included, becomes the source's weighted by its alpha a over the
// target's: (s * a >> 8) + (t * (255 - a) >> 8), the source's own alpha weighted by 255;
// fully transparent pixels leave the target, fully opaque ones replace it.
void BlendPixels(ConstPixelRows from, PixelRows to, int width, int height);
// The source replaces the target; on an Xrgb target with the top byte cleared.
void CopyPixels(ConstPixelRows from, PixelRows to, int width, int height, PixelTarget target);

}  // namespace pw
