#pragma once
// The game-over card of a counting game: how many pictures the last question had, their name in
// the plural, and that many of the picture.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace pw {
class Image;
class Text;
struct Sprite;
}  // namespace pw

namespace pw::game {

class Gameover_Com4 : public Component {
 public:
  Ref<GameObject> GameoverPnl;
  Ref<GameObject> Taraju;  // optional: no balance to hide
  Ref<Text> Tittle;
  std::vector<Ref<Image>> Balls;

  // "7 Carrots" and seven carrots; pictures beyond the card's Balls are left out.
  void ShowGameOver(std::string Tittles, const Sprite* BallImage, int CurrentValue);
};

}  // namespace pw::game
