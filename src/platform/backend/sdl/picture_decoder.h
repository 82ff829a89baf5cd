#pragma once
// Downloaded pictures: PNG and JPEG through SDL_image. The pixel size is read from the file's
// header and checked before anything is decoded, so a small file cannot unpack into a huge one.
#include <string>
#include <string_view>

#include "platform/graphics/procedural_shapes.h"

namespace pw {

inline constexpr int kMaxPictureSide = 4096;
inline constexpr long kMaxPicturePixels = 2048L * 2048L;

struct PictureHeader {
  const char* type = nullptr;  // "PNG" or "JPG"; null: neither
  int width = 0, height = 0;
};

// The type and size that the header of a PNG or JPEG file states.
PictureHeader ReadPictureHeader(std::string_view bytes);

bool DecodePictureBytes(std::string_view bytes, RgbaImage& out, std::string& error);

}  // namespace pw
