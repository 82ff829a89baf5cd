#pragma once
// Where the fonts are and how they are opened. Paths are tried in order: first the app's own
// fonts folder (inside the APK's assets on Android, beside the executable elsewhere, never
// the current directory), then the places Debian's font packages install to.
#include <string>

#include "platform/backend/sdl/sdl_handles.h"

namespace pw {

enum class FontFile { ComicNeueRegular, ComicNeueBold, NotoColorEmoji };

// Opens the font at a point size through SDL's file abstraction, starting SDL_ttf on first
// use. Null (with the paths tried and the package to install in *error) when none opens.
FontPtr OpenFont(FontFile font, int pointSize, std::string* error);

}  // namespace pw
