#pragma once
// What the child has traced of a catalogue entry, as the album shows it: a still copy of the
// shape with each traced stroke in the colour it was traced in, and the entry's best stars.
#include "tracing/shapes_manager.h"

namespace pw::game {

// A still copy of entry `index` under `box`, centred and scaled so its pictures fill `share` of
// the box: no hint hand, colliders, markers or animation. Null when the entry has no template.
GameObject* PlaceTracedPicture(const ShapesManager& catalogue, int index, GameObject& box, float share);
// The entry has been traced to its end at least once (its strokes' colours are stored).
bool IsTraced(const ShapesManager& catalogue, int index);
// The best stars of the entry, 0 to 3: the catalogue's own, read when it started, or those of
// its topic, which every completion keeps up to date.
int EntryStars(const ShapesManager& catalogue, const ShapesManager::Shape& entry);

}  // namespace pw::game
