#pragma once
// Upright, unscaled, untinted copies of ARGB8888 pixels onto 32-bit pixels in memory (the
// software window's surface), several pixels at a time. They give exactly the pixels SDL's own
// software blitters give for the same copy, so parts drawn here and parts SDL draws meet
// without a seam; SDL's blender takes one pixel at a time, and its plain copy streams past the
// cache what a blend over it reads straight back.
#include <cstddef>
#include <cstdint>

namespace pw {

// Rows of 32-bit pixels; pitch in bytes (a whole number of pixels).
struct PixelRows {
  std::uint32_t* pixels = nullptr;
  int pitch = 0;
  // The same rows from pixel (x, y) on.
  PixelRows At(int x, int y) const { return {pixels + x + static_cast<std::ptrdiff_t>(y) * (pitch / 4), pitch}; }
};
struct ConstPixelRows {
  const std::uint32_t* pixels = nullptr;
  int pitch = 0;
  ConstPixelRows At(int x, int y) const { return {pixels + x + static_cast<std::ptrdiff_t>(y) * (pitch / 4), pitch}; }
};

enum class TopByte : std::uint8_t {
  Copied,   // between like formats, or onto ARGB8888
  Cleared,  // from ARGB8888 onto RGB888, whose top byte is unused
};

// Each channel, alpha included, becomes the source's weighted by its alpha a over the
// target's: (s * a >> 8) + (t * (255 - a) >> 8), the source's own alpha weighted by 255;
// fully transparent pixels leave the target, fully opaque ones replace it. Eight pixels at a
// time where the processor can (Widest), or four (what every x86-64 processor can).
enum class BlendWidth : std::uint8_t { Widest, Four };
void BlendPixels(ConstPixelRows from, PixelRows to, int width, int height, BlendWidth widest = BlendWidth::Widest);
// The source replaces the target.
void CopyPixels(ConstPixelRows from, PixelRows to, int width, int height, TopByte top);

}  // namespace pw
