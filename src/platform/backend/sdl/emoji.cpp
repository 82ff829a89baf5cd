/*
 * Turns a dash-separated list of hexadecimal code points into a picture from the colour emoji
 * font. Render looks in its cache first, then opens the font if needed, encodes the list as UTF-8,
 * lets SDL_ttf draw the string and converts the surface to straight alpha. Failures throw and
 * leave no cache entry, and a font that would not open is not tried again.
 */
#include "platform/backend/sdl/emoji.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "platform/backend/sdl/font_files.h"
#include "platform/core/log.h"

namespace pw {
namespace {

// The lead byte carries the length, each following byte six bits: 0x1F469 takes the last branch
// and becomes F0 9F 91 A9. CodePointsToUtf8 has already ruled out surrogates and values above
// 0x10FFFF.
void AppendUtf8(std::string& out, unsigned cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The font's colour glyphs come premultiplied; pictures keep straight alpha.
RgbaImage FromPremultipliedSurface(SDL_Surface* rendered) {
  SurfacePtr argb(SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb) throw std::runtime_error(std::string("emoji surface conversion failed: ") + SDL_GetError());
  RgbaImage out{argb->w, argb->h, std::vector<uint8_t>(static_cast<size_t>(argb->w) * argb->h * 4)};
  for (int y = 0; y < argb->h; ++y) {
    // Rows are stepped by pitch, which can be larger than w * 4.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      Uint32 v = row[x];
      unsigned a = v >> 24;
      uint8_t* o = &out.pixels[(static_cast<size_t>(y) * argb->w + x) * 4];
      o[3] = static_cast<uint8_t>(a);
      // The colour stays zero here, and the division below never sees a zero alpha.
      if (a == 0) continue;
      for (int c = 0; c < 3; ++c) {
        unsigned channel = (v >> (16 - 8 * c)) & 0xFF;
        // Divides the alpha back out, rounding to nearest: channel 64 at alpha 128 gives (16320 +
        // 64) / 128 = 128. The cap covers a channel larger than its alpha.
        o[c] = static_cast<uint8_t>(std::min(255u, (channel * 255 + a / 2) / a));
      }
    }
  }
  BleedEdgeColors(out);
  return out;
}

}  // namespace

std::string CodePointsToUtf8(std::string_view codePoints) {
  std::string out;
  while (true) {
    size_t dash = codePoints.find('-');
    std::string_view part = codePoints.substr(0, dash);
    unsigned cp = 0;
    auto [end, err] = std::from_chars(part.data(), part.data() + part.size(), cp, 16);
    // The whole part must parse, so an empty list, a trailing dash as in "1F469-" and a stray
    // letter are all rejected.
    if (part.empty() || err != std::errc() || end != part.data() + part.size() || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      throw std::invalid_argument("emoji code points '" + std::string(codePoints) + "' are malformed");
    AppendUtf8(out, cp);
    if (dash == std::string_view::npos) return out;
    codePoints.remove_prefix(dash + 1);
  }
}

const RgbaImage& EmojiFont::Render(std::string_view codePoints) {
  if (auto it = rendered_.find(codePoints); it != rendered_.end()) return it->second;
  if (!font_ && !triedOpen_) {
    triedOpen_ = true;
    std::string error;
    font_ = OpenFont(FontFile::NotoColorEmoji, kBitmapSize, &error);
    if (!font_) Debug::LogError("Colour emoji " + error);
  }
  if (!font_) throw std::runtime_error("no colour emoji font");
  std::string utf8 = CodePointsToUtf8(codePoints);
  SurfacePtr surface(TTF_RenderUTF8_Blended(font_.get(), utf8.c_str(), SDL_Color{255, 255, 255, 255}));
  if (!surface) throw std::runtime_error("emoji " + std::string(codePoints) + " cannot be rendered: " + TTF_GetError());
  // Map nodes do not move, so references returned earlier stay valid as more emoji are added.
  return rendered_.emplace(std::string(codePoints), FromPremultipliedSurface(surface.get())).first->second;
}

}  // namespace pw
