#pragma once
// The menu's level panels and the album on the real content, with the catalogues the menu
// creates and a progress store of the test's.
#include <string>

#include "tracing/tracing_test.h"
#include "tracing/data_manager.h"
#include "tracing/scroll_slider.h"
#include "tracing/select_number.h"
#include "tracing/shapes_table.h"
#include "tracing/table_shape.h"
#include "tracing/ui_events.h"

namespace pw::test {

class AlbumTest : public TracingTest {
 protected:
  // The menu once, so that the catalogues exist, then the album of one of them.
  void OpenAlbum(const std::string& catalogue) {
    Load("Main");
    RunTo(0.1);
    ShapesManager::shapesManagerReference = catalogue;
    Load("Album");
    RunTo(0.5);
  }

  ScrollSlider& slider() { return *ScrollSlider::instance; }
  GameObject& Page(int i) { return Object("/Canvas/Slider/Groups/Group-0" + std::to_string(i)); }
  GameObject& Thumbnail(int i) {
    return Object("/Canvas/Slider/Groups/Group-0" + std::to_string(i / 12) + "/Shape-" + std::to_string(i));
  }
  static bool Interactable(const GameObject& o) { return o.GetComponent<Button>()->interactable; }
  // How many of a level button's stars are lit.
  static int LitStars(GameObject& button) {
    SelectNumber& s = *button.GetComponent<SelectNumber>();
    int lit = 0;
    for (const Ref<Image>& star : s.StarSource) lit += star->sprite == s.FillStar;
    return lit;
  }
  static const Sprite* SpriteOf(GameObject& o, const std::string& child) {
    return o.Find(child)->GetComponent<Image>()->sprite;
  }
};

}  // namespace pw::test
