/*
 * Turns a sprite into pixels by its kind and name. Render is the entry point and calls itself for
 * sprites built from another one, a silhouette or a count, while Emoji guards the font and the
 * record of what it has rendered.
 */
#include "platform/backend/sdl/sprite_pictures.h"

#include <algorithm>
#include <stdexcept>

#include "platform/backend/sdl/image_ops.h"
#include "platform/graphics/counted_group.h"

namespace pw {
namespace {

// Fits the glyph in the sprite's box, then stretches the box to the picture. A 100x50 glyph in a
// 200x200 sprite drawn at 400x200 has box = min(2, 4) = 2, so 200x100 in the box, and lands at (0,
// 50) sized 400x100.
Placement EmojiPlacement(const RgbaImage& glyph, const Sprite& sprite, int width, int height) {
  float box = std::min(static_cast<float>(sprite.width) / glyph.width, static_cast<float>(sprite.height) / glyph.height);
  float sx = static_cast<float>(width) / sprite.width, sy = static_cast<float>(height) / sprite.height;
  float w = glyph.width * box, h = glyph.height * box;
  return {(sprite.width - w) / 2 * sx, (sprite.height - h) / 2 * sy, w * sx, h * sy};
}

// The sprite a silhouette or a count is made of.
const Sprite& OtherSprite(const Sprite& sprite) {
  std::string of = sprite.Option("of");
  if (of.empty()) throw std::invalid_argument(sprite.name + " " + sprite.key + " names no sprite (of=emoji:...)");
  return *Sprite::LoadAsset(of);
}

}  // namespace

// With four emoji rendered, a fifth different one opens a fresh font, while a repeat of the four
// does not. Use the returned reference before the next call, which may replace the font that holds
// it.
const RgbaImage& SpritePictures::Emoji(const std::string& codePoints) {
  if (!emojiRendered_.contains(codePoints) && emojiRendered_.size() >= kEmojiPerFont) {
    emoji_ = EmojiFont();
    emojiRendered_.clear();
  }
  const RgbaImage& glyph = emoji_.Render(codePoints);
  emojiRendered_.insert(codePoints);
  return glyph;
}

RgbaImage SpritePictures::Render(const Sprite& sprite, int width, int height, float lengthScale) {
  if (sprite.kind == "emoji") {
    const RgbaImage& glyph = Emoji(sprite.name);
    return Resample(glyph, width, height, EmojiPlacement(glyph, sprite, width, height));
  }
  if (sprite.kind == "texture" && sprite.pixels)
    return Resample(*sprite.pixels, width, height, {0, 0, static_cast<float>(width), static_cast<float>(height)});
  if (sprite.kind != "shape") throw std::invalid_argument("sprite " + sprite.key + " is of no kind that can be drawn");
  if (sprite.name == "count") {
    CountedLayout layout = LayOutCountedGroup(CountOption(sprite), width, height);
    const Sprite& thing = OtherSprite(sprite);
    // A layout without corners places no copies, so the other sprite is not rendered.
    RgbaImage picture = layout.corners.empty() ? RgbaImage{} : Render(thing, layout.thingSize, layout.thingSize, lengthScale);
    return PaintCountedGroup(picture, layout, width, height);
  }
  if (sprite.name != "silhouette") return RenderShape(sprite, width, height, lengthScale);
  const Sprite& source = OtherSprite(sprite);
  Color color = ParseHexColor(sprite.Option("color", "#000000"));
  return RenderSilhouette(Render(source, width, height, lengthScale), color);
}

}  // namespace pw
