#pragma once
// SDL2_image, loaded by the first downloaded picture or screenshot instead of at launch:
// with the TIFF, WebP, JPEG and compression libraries it brings, linking it would cost
// every launch a few milliseconds before the first frame, which draws no file.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <string>

namespace pw {

// The functions of SDL2_image the game calls.
struct ImageLibrary {
  decltype(&IMG_LoadTyped_RW) LoadTyped_RW;
  decltype(&IMG_SavePNG_RW) SavePNG_RW;
};

// The library, loaded on the first call, or null when it cannot be; then ImagesLoadError()
// says why.
const ImageLibrary* Images();
const std::string& ImagesLoadError();

}  // namespace pw
