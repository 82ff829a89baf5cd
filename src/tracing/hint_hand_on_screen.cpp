#include "tracing/hint_hand_on_screen.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/graphics/sprite.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/ui/camera.h"

namespace pw::game {

PW_SCRIPT(HintHandOnScreen)

const Sprite* HintHandOnScreen::Picture(int pixels) {
  const std::string picture = "shape:hand?w=" + std::to_string(pixels) + "&h=" + std::to_string(pixels);
  // No sprite key of content has a '#'.
  const std::string key = picture + "#fingertip";
  auto& sprites = Engine::Get().assets().sprites;
  if (auto it = sprites.find(key); it != sprites.end()) return it->second.get();
  auto sprite = std::make_unique<Sprite>(*Sprite::LoadAsset(picture));
  sprite->key = key;
  sprite->pivot = kFingertip;
  return (sprites[key] = std::move(sprite)).get();
}

void HintHandOnScreen::LateUpdate() {
  auto* hand = gameObject().GetComponent<SpriteRenderer>();
  Camera* camera = Camera::main();
  if (!hand || !hand->sprite || !camera) return;
  const float tip = gameObject().position().y;
  const float height = hand->bounds().size().y;
  const float uprightBottom = tip - height * hand->sprite->pivot.y;
  // The animator may move the hand after this in the same frame (its place in the frame's
  // order changes when it is switched off and on), so the turn comes a little before the edge:
  // a quarter of the hand is more than it moves in a frame.
  const float edge = camera->gameObject().position().y - camera->orthographicSize + kEdgeMargin * height;
  const bool turn = uprightBottom < edge;
  Vec3 scale = gameObject().localScale();
  if ((scale.y < 0) == turn) return;
  scale.y = -scale.y;
  gameObject().SetLocalScale(scale);
}

}  // namespace pw::game
