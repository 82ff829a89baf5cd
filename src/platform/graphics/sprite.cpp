/*
 * Turns text keys into sprite descriptions and keeps them. LoadAsset looks in the engine's sprite
 * cache and runs Parse only on a miss; Parse splits the key, checks the name against its kind and
 * applies the size options, throwing before anything is cached. FromTexture goes round both parser
 * and cache: it wraps pixels that are already decoded and hands ownership to the caller.
 */
#include "platform/graphics/sprite.h"

#include <atomic>
#include <cctype>
#include <map>
#include <memory>
#include <stdexcept>

#include "platform/core/engine.h"
#include "platform/graphics/counted_group.h"
#include "platform/graphics/procedural_shapes.h"

namespace pw {

namespace {
// `run` counts the hex digits since the last dash, so each group needs 1 to 6 of them.
// "1F469-200D" passes; "-1F", "1F--2" and "1F-" fail on an empty group.
bool IsCodePointList(std::string_view s) {
  if (s.empty()) return false;
  size_t run = 0;
  for (char ch : s) {
    if (ch == '-') {
      if (run == 0) return false;
      run = 0;
    } else if (std::isxdigit(static_cast<unsigned char>(ch)) && ++run <= 6) {
      continue;
    } else {
      return false;
    }
  }
  return run > 0;
}

// stoi stops quietly at the first non-digit, so `used` is compared with the length: "12px"
// converts to 12 but uses 2 of 4 characters and is refused. Its own exceptions (no digits,
// overflow) are swallowed to end in the same message.
int ParseSize(const std::string& key, const std::string& v) {
  try {
    size_t used = 0;
    int n = std::stoi(v, &used);
    if (used == v.size() && n > 0 && n <= 4096) return n;
  } catch (const std::exception&) {
  }
  throw std::invalid_argument("sprite \"" + key + "\": size \"" + v + "\" is not a whole number from 1 to 4096");
}

Sprite Parse(std::string_view keyView) {
  Sprite s;
  s.key = std::string(keyView);
  const std::string& key = s.key;
  size_t colon = key.find(':');
  if (colon == std::string::npos) throw std::invalid_argument("sprite \"" + key + "\": expected KIND:NAME");
  s.kind = key.substr(0, colon);
  size_t q = key.find('?', colon);
  s.name = key.substr(colon + 1, q == std::string::npos ? std::string::npos : q - colon - 1);
  if (q != std::string::npos) {
    std::string_view opts = std::string_view(key).substr(q + 1);
    while (!opts.empty()) {
      size_t amp = opts.find('&');
      std::string_view pair = opts.substr(0, amp);
      size_t eq = pair.find('=');
      if (eq == std::string_view::npos || eq == 0)
        throw std::invalid_argument("sprite \"" + key + "\": option \"" + std::string(pair) + "\" is not name=value");
      // A repeated name keeps its last value. Only the first '=' splits, so a value may be empty
      // or contain '='.
      s.options[std::string(pair.substr(0, eq))] = std::string(pair.substr(eq + 1));
      opts = amp == std::string_view::npos ? std::string_view{} : opts.substr(amp + 1);
    }
  }
  if (s.kind == "emoji") {
    if (!IsCodePointList(s.name)) throw std::invalid_argument("sprite \"" + key + "\": expected hex code points");
  } else if (s.kind == "shape") {
    if (!IsKnownShape(s.name)) throw std::invalid_argument("sprite \"" + key + "\": unknown shape \"" + s.name + "\"");
    // A bad count is reported where the key is read (a list names its line), not only when drawn.
    if (s.name == "count") CountOption(s);
    // Set before the options are read, so "shape:star?w=64" ends up 64 wide and 256 high.
    s.width = s.height = 256;
  } else {
    throw std::invalid_argument("sprite \"" + key + "\": unknown kind \"" + s.kind + "\" (emoji or shape)");
  }
  if (auto it = s.options.find("w"); it != s.options.end()) s.width = ParseSize(key, it->second);
  if (auto it = s.options.find("h"); it != s.options.end()) s.height = ParseSize(key, it->second);
  // Read last, so "size" wins over "w" and "h" when they are given together.
  if (auto it = s.options.find("size"); it != s.options.end()) s.width = s.height = ParseSize(key, it->second);
  return s;
}
}  // namespace

std::string Sprite::Option(const std::string& n, const std::string& fallback) const {
  auto it = options.find(n);
  return it == options.end() ? fallback : it->second;
}

const Sprite* Sprite::LoadAsset(std::string_view key) {
  auto& cache = Engine::Get().assets().sprites;
  if (auto it = cache.find(key); it != cache.end()) return it->second.get();
  auto sprite = std::make_unique<Sprite>(Parse(key));
  const Sprite* raw = sprite.get();
  // The cache owns the sprite through a unique_ptr, so the pointer handed out stays good while
  // other entries are added.
  cache.emplace(std::string(key), std::move(sprite));
  return raw;
}

std::shared_ptr<const Sprite> Sprite::FromTexture(RgbaImage image) {
  // Atomic, so sprites made on different threads never share a number; the first is "texture:1".
  static std::atomic<unsigned long> serial{0};
  auto s = std::make_shared<Sprite>();
  s->kind = "texture";
  s->name = std::to_string(++serial);
  s->key = "texture:" + s->name;
  s->width = image.width;
  s->height = image.height;
  // The move comes after width and height have been read from the image.
  s->pixels = std::make_shared<const RgbaImage>(std::move(image));
  return s;
}

}  // namespace pw
