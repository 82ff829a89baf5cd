/*
 * Fills a game-over panel from one call: the caption joins the count with the plural from a fixed
 * table, and the same picture goes on one entry of Balls for each thing counted.
 */
#include "quiz/comparison/gameover_com4.h"

#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/ui/ui.h"

namespace pw::game {

PW_SCRIPT(Gameover_Com4, GameoverPnl, Taraju, Tittle, Balls)
PW_REQUIRED(Gameover_Com4, GameoverPnl, Tittle, Balls)

std::string Gameover_Com4::Plural(const std::string& name) {
  // The names as the counting game's pictures spell them.
  static const std::pair<const char*, const char*> kPlurals[] = {
      {"Potato", "Potatoes"},     {"Brinjal", "Brinjals"},         {"Carrot", "Carrots"},
      {"Cauliflower", "Cauliflowers"}, {"Red chill", "Red Chillies"}, {"Capsicum", "Capsicums"},
      {"Onions", "Onions"},       {"Cabbag", "Cabbages"},          {"Corn", "Corns"},
      {"Tomato", "Tomatoes"}};
  for (const auto& [one, many] : kPlurals)
    if (name == one) return many;
  // The match is exact, case included, so a name outside the table comes back unchanged: "Apple"
  // with 3 gives "3 Apple".
  return name;
}

void Gameover_Com4::ShowGameOver(const std::string& Tittles, const Sprite* BallImage, int CurrentValue) {
  // Everything goes off first, so a smaller count leaves no pictures from an earlier call.
  for (const Ref<Image>& ball : Balls) ball->gameObject().SetActive(false);
  GameoverPnl->SetActive(true);
  if (Taraju) Taraju->SetActive(false);
  Tittle->text = std::to_string(CurrentValue) + " " + Plural(Tittles);
  // Too high a count is logged, not refused: 7 with 5 Balls still writes 7 and shows 5 pictures.
  if (CurrentValue > static_cast<int>(Balls.size()))
    Debug::LogError("Gameover_Com4 has " + std::to_string(Balls.size()) + " Balls, fewer than " +
                    std::to_string(CurrentValue) + " to show");
  for (int k = 0; k < CurrentValue && k < static_cast<int>(Balls.size()); ++k) {
    Balls[k]->sprite = BallImage;
    Balls[k]->gameObject().SetActive(true);
  }
}

}  // namespace pw::game
