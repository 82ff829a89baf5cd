/*
 * Finds a font file and opens it at the requested size. OpenFont starts SDL_ttf if needed, takes
 * the locations from CandidatesOf and returns the first that loads, the bundled copy being tried
 * before the system ones. Failures are gathered into one message, written only when nothing opens
 * and the caller passed an error pointer.
 */
#include "platform/backend/sdl/font_files.h"

#include <vector>

namespace pw {
namespace {

struct FontCandidates {
  const char* bundled;              // inside the app's own fonts folder
  std::vector<const char*> system;  // where Debian's font packages install it
  const char* package;
};

FontCandidates CandidatesOf(FontFile font) {
  switch (font) {
    case FontFile::ComicNeueRegular:
      return {"fonts/ComicNeue-Regular.otf",
              {"/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf",
               "/usr/share/fonts/truetype/comic-neue/ComicNeue-Regular.ttf"},
              "fonts-comic-neue"};
    case FontFile::ComicNeueBold:
      return {"fonts/ComicNeue-Bold.otf",
              {"/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
               "/usr/share/fonts/truetype/comic-neue/ComicNeue-Bold.ttf"},
              "fonts-comic-neue"};
    case FontFile::NotoColorEmoji:
      return {"fonts/NotoColorEmoji.ttf", {"/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"},
              "fonts-noto-color-emoji"};
  }
  // Reached only by a value outside the enumerators.
  return {"", {}, ""};
}

// The bundled font's path: inside the package's assets on Android (SDL resolves relative
// paths there), beside the executable elsewhere, never the current directory.
std::string BundledPath(const char* relative) {
#ifdef __ANDROID__
  return relative;
#else
  // The base path ends with a separator, so the relative path is appended as it is. The string
  // belongs to the caller and must be released with SDL_free.
  char* base = SDL_GetBasePath();
  // An empty result makes OpenFont leave out the bundled path and go on with the system ones.
  if (!base) return "";
  std::string path = std::string(base) + relative;
  SDL_free(base);
  return path;
#endif
}

}  // namespace

FontPtr OpenFont(FontFile font, int pointSize, std::string* error) {
  // TTF_Init counts its calls, so it is made only when the library is not yet running.
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (error) *error = std::string("SDL_ttf cannot start: ") + TTF_GetError();
    return nullptr;
  }
  FontCandidates candidates = CandidatesOf(font);
  std::vector<std::string> paths;
  if (std::string bundled = BundledPath(candidates.bundled); !bundled.empty()) paths.push_back(bundled);
  paths.insert(paths.end(), candidates.system.begin(), candidates.system.end());
  std::string tried;
  for (const std::string& path : paths) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
      tried += (tried.empty() ? "" : ", ") + path;
      continue;
    }
    // The 1 hands the file over to SDL_ttf, which closes it even when opening fails. A file that
    // exists but does not load as a font is listed with its reason, and the search goes on.
    if (TTF_Font* f = TTF_OpenFontRW(file, 1, pointSize)) return FontPtr(f);
    tried += (tried.empty() ? "" : ", ") + path + " (" + TTF_GetError() + ")";
  }
  if (error) *error = "font not found (tried " + tried + "); install the Debian package " + candidates.package;
  return nullptr;
}

}  // namespace pw
