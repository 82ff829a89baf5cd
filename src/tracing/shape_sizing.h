#pragma once
// How big the tracing scene shows a catalogue entry: the clone's scale and the scale of the
// panel that holds it, by topic (Menu::CurrentGame), letter type, entry and device. The shape
// templates are made for the sizes a phone gets.
#include <optional>

namespace pw::game {

struct ShapeSizing {
  bool templateScale = false;  // the template's own scale times the catalogue's factor
  float shape = 1;             // else the clone's scale
  std::optional<float> panel;  // the panel's scale, when the topic sets it
  bool set = false;            // false: the template's scale stays
};

ShapeSizing SizingFor(int currentGame, int letterType, int index, bool tablet);

// The panel's local units in world units: the shape canvas is laid out in pixels of a
// 1080-high screen.
inline constexpr float kShapeCanvasScale = 0.01f;

}  // namespace pw::game
