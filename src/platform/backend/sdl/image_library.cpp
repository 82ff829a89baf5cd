/*
 * Loads SDL2_image once and keeps the outcome in a function-local static that both accessors read,
 * so either may be called first and a failed load is not tried again.
 */
#include "platform/backend/sdl/image_library.h"

#include "platform/system/shared_library.h"

namespace pw {
namespace {

const LoadedFunctions<ImageLibrary>& Library() {
  static const auto loaded = LoadFunctions<ImageLibrary>("libSDL2_image-2.0.so.0", [](SharedLibrary& l, ImageLibrary& f) {
    l.Bind("IMG_LoadTyped_RW", f.LoadTyped_RW);
    l.Bind("IMG_SavePNG_RW", f.SavePNG_RW);
  });
  return loaded;
}

}  // namespace

const ImageLibrary* Images() { return Library().get(); }

const std::string& ImagesLoadError() { return Library().error; }

}  // namespace pw
