/*
 * Prints which receiver and which graphic lie under the centre of SettingBtns at 15 s, then taps
 * it and prints where the settings screen stands at 16.5 s. It has no expectations, so the output
 * has to be read.
 */
#include "app_test.h"
#include "platform/pointer_router.h"
namespace pw::test {
namespace {
class Scratch : public AppTest {};
TEST_F(Scratch, Tap) {
  Load("Main");
  RunTo(15);
  GameObject& b = Object("/Canvas/MainMenuScreen/SettingBtns");
  Vec2 p = ScreenCentre(b);
  std::cout << "centre " << p.x << "," << p.y << " scale " << b.localScale().x << "\n";
  GameObject* r = engine->pointer().ReceiverAt(p);
  std::cout << "receiver " << (r ? r->Path() : "none") << "\n";
  Graphic* g = engine->pointer().TopmostGraphicAt(p);
  std::cout << "graphic " << (g ? g->gameObject().Path() : "none") << "\n";
  Tap(b);
  RunTo(16.5);
  std::cout << "settings at " << Object("/Canvas/SettingsScreen").localPosition().x << "\n";
  std::cout << Problems();
}
}  // namespace
}  // namespace pw::test
