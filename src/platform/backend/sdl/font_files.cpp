#include "platform/backend/sdl/font_files.h"

#include <vector>

namespace pw {
namespace {

struct FontCandidates {
  std::vector<const char*> paths;
  const char* package;
};

FontCandidates CandidatesOf(FontFile font) {
  switch (font) {
    case FontFile::ComicNeueRegular:
      return {{"fonts/ComicNeue-Regular.otf", "/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf",
               "/usr/share/fonts/truetype/comic-neue/ComicNeue-Regular.ttf"},
              "fonts-comic-neue"};
    case FontFile::ComicNeueBold:
      return {{"fonts/ComicNeue-Bold.otf", "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
               "/usr/share/fonts/truetype/comic-neue/ComicNeue-Bold.ttf"},
              "fonts-comic-neue"};
    case FontFile::NotoColorEmoji:
      return {{"fonts/NotoColorEmoji.ttf", "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"},
              "fonts-noto-color-emoji"};
  }
  return {{}, ""};
}

}  // namespace

FontPtr OpenFont(FontFile font, int pointSize, std::string* error) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (error) *error = std::string("SDL_ttf cannot start: ") + TTF_GetError();
    return nullptr;
  }
  FontCandidates candidates = CandidatesOf(font);
  std::string tried;
  for (const char* path : candidates.paths) {
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (!file) {
      tried += std::string(tried.empty() ? "" : ", ") + path;
      continue;
    }
    if (TTF_Font* f = TTF_OpenFontRW(file, 1, pointSize)) return FontPtr(f);
    tried += std::string(tried.empty() ? "" : ", ") + path + " (" + TTF_GetError() + ")";
  }
  if (error) *error = "font not found (tried " + tried + "); install the Debian package " + candidates.package;
  return nullptr;
}

}  // namespace pw
