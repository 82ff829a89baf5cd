#pragma once
// Sprites are named by key; the backend renders and caches their pictures.
//   "emoji:1F388"                 a picture of the colour emoji font, by code point(s) ("1F469-200D-1F33E")
//   "shape:star?color=#FFD700"    a procedural picture (see procedural_shapes.h for names and options)
// A sprite of kind "texture" holds pixels of its own (a downloaded picture); it has no key to
// load it by.
// Options after '?' are name=value pairs joined by '&'; w and h set the pixel size.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace pw {

struct RgbaImage;

struct Sprite {
  std::string key;
  std::string kind;                          // "emoji", "shape" or "texture"
  std::string name;                          // code points or shape name
  std::map<std::string, std::string> options;
  int width = 128, height = 128;             // pixels
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};
  std::shared_ptr<const RgbaImage> pixels;   // a texture's picture

  Vec2 size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
  std::string Option(const std::string& name, const std::string& fallback = "") const;
  // The sprite of a key, parsed once and kept by the engine. Throws std::invalid_argument
  // for a malformed key, an unknown kind or an unknown shape.
  static const Sprite* LoadAsset(std::string_view key);
  // A sprite of the whole picture, pivot in the middle, 100 pixels per unit, under a key of its
  // own ("texture:N"); it lives as long as its holders.
  static std::shared_ptr<const Sprite> FromTexture(RgbaImage image);
};

}  // namespace pw
