#include "quiz/comparison/gameover_com4.h"

#include <utility>

#include "platform/core/game_object.h"
#include "platform/ui/ui.h"

namespace pw::game {

PW_SCRIPT(Gameover_Com4, GameoverPnl, Taraju, Tittle, Balls)
PW_REQUIRED(Gameover_Com4, GameoverPnl, Tittle, Balls)

namespace {

// The plural of the names that the counting pictures carry; any other name stays as it is.
std::string Plural(const std::string& name) {
  static const std::pair<const char*, const char*> kPlurals[] = {
      {"Potato", "Potatoes"},   {"Brinjal", "Brinjals"}, {"Carrot", "Carrots"}, {"Cauliflower", "Cauliflowers"},
      {"Red chill", "Red Chillies"}, {"Capsicum", "Capsicums"}, {"Onions", "Onions"}, {"Cabbag", "Cabbages"},
      {"Corn", "Corns"},        {"Tomato", "Tomatoes"}};
  for (const auto& [one, many] : kPlurals)
    if (name == one) return many;
  return name;
}

}  // namespace

void Gameover_Com4::ShowGameOver(std::string Tittles, const Sprite* BallImage, int CurrentValue) {
  for (const Ref<Image>& ball : Balls) ball->gameObject().SetActive(false);
  GameoverPnl->SetActive(true);
  if (Taraju) Taraju->SetActive(false);
  Tittle->text = std::to_string(CurrentValue) + " " + Plural(Tittles);
  for (int k = 0; k < CurrentValue && k < static_cast<int>(Balls.size()); ++k) {
    Balls[k]->sprite = BallImage;
    Balls[k]->gameObject().SetActive(true);
  }
}

}  // namespace pw::game
