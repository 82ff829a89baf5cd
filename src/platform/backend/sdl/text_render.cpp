/*
 * Renders a string to an RGBA picture with SDL_ttf. Each weight's font is opened on first use and
 * kept, and Render sets size and alignment on it at every call, since one font object serves all
 * styles of its weight.
 */
#include "platform/backend/sdl/text_render.h"

#include <algorithm>

#include "platform/backend/sdl/font_files.h"
#include "platform/core/log.h"

namespace pw {

// tried_ is set before opening, so a font that fails is neither opened nor logged again; later
// calls return null.
TTF_Font* TextRenderer::Font(bool bold) {
  int i = bold ? 1 : 0;
  if (!fonts_[i] && !tried_[i]) {
    tried_[i] = true;
    std::string error;
    fonts_[i] = OpenFont(bold ? FontFile::ComicNeueBold : FontFile::ComicNeueRegular, 48, &error);
    if (!fonts_[i]) Debug::LogError("Comic Neue " + error);
  }
  return fonts_[i].get();
}

RgbaImage TextRenderer::Render(const std::string& text, const TextStyle& style) {
  TTF_Font* font = Font(style.bold);
  if (!font || text.empty() || style.pixelSize <= 0) return {};
  if (TTF_SetFontSize(font, style.pixelSize) != 0) return {};
  static constexpr int kAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
  // The table is indexed by LineAlign's values 0, 1 and 2, so both must keep the same order.
  TTF_SetFontWrappedAlign(font, kAlign[static_cast<int>(style.align)]);
  SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(std::max(style.wrapWidth, 0))));
  // None also for text of zero width, such as spaces only: nothing to draw.
  if (!surface) return {};
  // The blended glyphs come with straight alpha, white where transparent.
  RgbaImage out{surface->w, surface->h, std::vector<uint8_t>(static_cast<size_t>(surface->w) * surface->h * 4)};
  // Surface rows may be padded, hence the separate pitch; the output rows are packed at width * 4
  // bytes.
  if (SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                        SDL_PIXELFORMAT_RGBA32, out.pixels.data(), surface->w * 4) != 0)
    return {};
  return out;
}

}  // namespace pw
