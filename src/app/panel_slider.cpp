/*
 * Tweens a panel's own object in and out; the panel is activated before it moves in.
 */
#include "app/panel_slider.h"

#include "app/menu.h"
#include "platform/core/game_object.h"
#include "platform/animation/tween.h"

namespace pw::game {

PW_SCRIPT(PanelSlider, Open, Close)

namespace {
constexpr float kSlideSeconds = 0.75f;
}

void PanelSlider::Open() {
  GameObject& panel = gameObject();
  panel.SetActive(true);
  panel.SetLocalPosition(Menu::kPanelHidden);
  Tween::MoveLocal(&panel, Menu::kPanelShown, kSlideSeconds);
}

void PanelSlider::Close() {
  Ref<GameObject> panel(&gameObject());
  // Hiding waits for the tween's end, and the Ref covers a panel destroyed during the slide.
  Tween::MoveLocal(panel.get(), Menu::kPanelHidden, kSlideSeconds).SetOnComplete([panel] {
    if (panel) panel->SetActive(false);
  });
}

}  // namespace pw::game
