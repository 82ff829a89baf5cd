/*
 * Turns PNG or JPEG bytes into a tightly packed RGBA image. ReadPictureHeader tries the PNG
 * layout, then walks the JPEG segments; a null type means neither matched. DecodePictureBytes
 * holds that header against the limits, decodes, converts to RGBA32 and copies the rows, touching
 * `out` only once all the earlier steps have succeeded.
 */
#include "platform/backend/sdl/picture_decoder.h"

#include <SDL.h>

#include <climits>
#include <cstring>
#include <memory>

#include "platform/backend/sdl/image_library.h"

namespace pw {

namespace {

// Goes through unsigned char because plain char may be signed, and 0xFF would then turn into a
// huge number. The index is not checked here: callers test the size first.
unsigned Byte(std::string_view b, size_t i) { return static_cast<unsigned char>(b[i]); }
unsigned Big16(std::string_view b, size_t i) { return Byte(b, i) << 8 | Byte(b, i + 1); }
unsigned long Big32(std::string_view b, size_t i) {
  return static_cast<unsigned long>(Big16(b, i)) << 16 | Big16(b, i + 2);
}

PictureHeader PngHeader(std::string_view b) {
  // The signature, then the IHDR chunk: length, "IHDR", width, height.
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  if (b.size() < 24 || b.substr(0, 8) != std::string_view(kSignature, 8) || b.substr(12, 4) != "IHDR") return {};
  unsigned long w = Big32(b, 16), h = Big32(b, 20);
  // Larger sizes might not fit an int; they become -1, which DecodePictureBytes refuses as not
  // positive.
  if (w > 1u << 30 || h > 1u << 30) return {"PNG", -1, -1};
  return {"PNG", static_cast<int>(w), static_cast<int>(h)};
}

bool IsStartOfFrame(unsigned marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

PictureHeader JpegHeader(std::string_view b) {
  if (b.size() < 4 || Byte(b, 0) != 0xFF || Byte(b, 1) != 0xD8) return {};
  size_t i = 2;
  while (i + 4 <= b.size()) {
    if (Byte(b, i) != 0xFF) return {};
    unsigned marker = Byte(b, i + 1);
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
      i += 2;
      continue;
    }
    unsigned length = Big16(b, i + 2);
    if (length < 2) return {};
    if (IsStartOfFrame(marker)) {
      // The frame header holds the height at i + 5 and the width at i + 7, two bytes each, so nine
      // bytes from the marker on must be present.
      if (i + 9 > b.size()) return {};
      return {"JPG", static_cast<int>(Big16(b, i + 7)), static_cast<int>(Big16(b, i + 5))};
    }
    // The length counts its own two bytes but not the marker's: a segment at 2 with length 16 puts
    // the next marker at 20.
    i += 2 + length;
  }
  return {};
}

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

}  // namespace

PictureHeader ReadPictureHeader(std::string_view bytes) {
  PictureHeader png = PngHeader(bytes);
  return png.type ? png : JpegHeader(bytes);
}

bool DecodePictureBytes(std::string_view bytes, RgbaImage& out, std::string& error) {
  PictureHeader header = ReadPictureHeader(bytes);
  if (!header.type || bytes.size() > INT_MAX) {
    error = "not a PNG or JPEG picture";
    return false;
  }
  // Both limits matter: 4096 x 1024 is exactly the pixel limit and passes, while 4096 x 1025 has
  // allowed sides but is refused.
  if (header.width <= 0 || header.height <= 0 || header.width > kMaxPictureSide || header.height > kMaxPictureSide ||
      static_cast<long>(header.width) * header.height > kMaxPicturePixels) {
    error = "the picture is " + std::to_string(header.width) + " x " + std::to_string(header.height) +
            " pixels, more than the game takes";
    return false;
  }
  const ImageLibrary* images = Images();
  if (!images) {
    error = "the picture cannot be decoded: " + ImagesLoadError();
    return false;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  std::unique_ptr<SDL_Surface, SurfaceFree> loaded(rw ? images->LoadTyped_RW(rw, 1, header.type) : nullptr);
  if (!loaded) {
    error = std::string("the picture cannot be decoded: ") + IMG_GetError();
    return false;
  }
  std::unique_ptr<SDL_Surface, SurfaceFree> rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  // The limits were checked against the header alone, so a decoded size that differs from it is
  // refused.
  if (!rgba || rgba->w != header.width || rgba->h != header.height) {
    error = "the picture cannot be decoded";
    return false;
  }
  out.width = rgba->w;
  out.height = rgba->h;
  out.pixels.resize(static_cast<size_t>(out.width) * out.height * 4);
  const size_t row = static_cast<size_t>(out.width) * 4;
  // Copied row by row because SDL may pad a surface's rows, while `out` has no padding.
  for (int y = 0; y < out.height; ++y)
    std::memcpy(&out.pixels[y * row], static_cast<const unsigned char*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, row);
  return true;
}

}  // namespace pw
