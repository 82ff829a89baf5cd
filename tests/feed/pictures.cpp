/*
 * Fills a surface with one opaque colour, has SDL_image encode it into a memory buffer and returns
 * the written bytes as a string, or throws when a step fails.
 */
#include "feed/pictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>
#include <vector>

namespace pw::test {

namespace {

std::string Encode(int width, int height, bool jpeg) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) throw std::runtime_error(SDL_GetError());
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 40, 160, 90, 255));
  // A memory stream cannot grow, so the buffer has room for the raw pixels and 64 KiB more: 40 x
  // 30 gives 4800 + 65536 = 70336 bytes.
  std::vector<char> buffer(static_cast<size_t>(width) * height * 4 + 65536);
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  int failed = jpeg ? IMG_SaveJPG_RW(surface, rw, 0, 90) : IMG_SavePNG_RW(surface, rw, 0);
  // The write position is the encoded size; it must be read before the stream is closed.
  Sint64 size = SDL_RWtell(rw);
  SDL_RWclose(rw);
  SDL_FreeSurface(surface);
  if (failed || size <= 0) throw std::runtime_error(std::string("cannot encode a picture: ") + IMG_GetError());
  return std::string(buffer.data(), static_cast<size_t>(size));
}

}  // namespace

std::string PngBytes(int width, int height) { return Encode(width, height, false); }
std::string JpegBytes(int width, int height) { return Encode(width, height, true); }

}  // namespace pw::test
