#pragma once
// A game-over panel that counts what the child gathered: the number, the name in the plural
// ("7 Tomatoes") and that many pictures.
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace pw {
class Image;
class Text;
struct Sprite;
}  // namespace pw

namespace pw::game {

class Gameover_Com4 : public Component {
 public:
  Ref<GameObject> GameoverPnl;
  Ref<GameObject> Taraju;  // optional: nothing hidden behind the panel
  Ref<Text> Tittle;
  std::vector<Ref<Image>> Balls;  // at least as many as the number shown

  void ShowGameOver(const std::string& Tittles, const Sprite* BallImage, int CurrentValue);
  // The name as the panel writes it after a number: the table's plural, else the name itself.
  static std::string Plural(const std::string& name);
};

}  // namespace pw::game
