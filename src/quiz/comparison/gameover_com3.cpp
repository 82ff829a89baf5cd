/*
 * Swaps the balance for the end panel and fills in the name and pictures handed over by the
 * caller.
 */
#include "quiz/comparison/gameover_com3.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/ui/ui.h"
#include "quiz/frame/quiz_frame.h"

namespace pw::game {

PW_SCRIPT(Gameover_Com3, GameoverPnl, Taraju, Tittle, Balls)
PW_REQUIRED(Gameover_Com3, GameoverPnl, Taraju, Tittle, Balls)

namespace {
// ShowGameOver indexes Balls 0 to 2 without a test, so a shorter list must be reported here.
void CheckBalls(const Gameover_Com3& g, std::vector<std::string>& faults) {
  quiz::CheckCount("Balls", g.Balls.size(), 3, faults, true);
}
}  // namespace

PW_CHECK(Gameover_Com3, CheckBalls)

void Gameover_Com3::ShowGameOver(const std::string& Tittles, const Sprite* BallImage) {
  GameoverPnl->SetActive(true);
  Taraju->SetActive(false);
  Tittle->text = Tittles;
  for (size_t k = 0; k < 3; ++k) Balls[k]->sprite = BallImage;
}

}  // namespace pw::game
