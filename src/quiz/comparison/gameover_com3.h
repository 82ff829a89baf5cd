#pragma once
// The balance game's game-over panel: the fruit's name and three of its pictures.
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace pw {
class Image;
class Text;
struct Sprite;
}  // namespace pw

namespace pw::game {

class Gameover_Com3 : public Component {
 public:
  Ref<GameObject> GameoverPnl;
  Ref<GameObject> Taraju;  // the balance, hidden behind the panel
  Ref<Text> Tittle;
  std::vector<Ref<Image>> Balls;  // the first three show the picture

  void ShowGameOver(const std::string& Tittles, const Sprite* BallImage);
};

}  // namespace pw::game
