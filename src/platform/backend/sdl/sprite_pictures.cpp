#include "platform/backend/sdl/sprite_pictures.h"

#include <stdexcept>

#include "platform/backend/sdl/image_resample.h"

namespace pw {

RgbaImage SpritePictures::Render(const Sprite& sprite, int width, int height, float lengthScale) {
  if (sprite.kind == "emoji") return ResampleFit(emoji_.Render(sprite.name), width, height);
  if (sprite.kind != "shape") throw std::invalid_argument("sprite " + sprite.key + " is of no kind that can be drawn");
  if (sprite.name != "silhouette") return RenderShape(sprite, width, height, lengthScale);
  std::string of = sprite.Option("of");
  if (of.empty()) throw std::invalid_argument("silhouette " + sprite.key + " names no sprite (of=emoji:...)");
  const Sprite* source = Sprite::LoadAsset(of);
  Color color = ParseHexColor(sprite.Option("color", "#000000"));
  return RenderSilhouette(Render(*source, width, height, lengthScale), color);
}

}  // namespace pw
