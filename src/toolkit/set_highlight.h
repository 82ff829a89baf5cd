#pragma once
// Hover highlights of drop areas: SetHighlight grows the area and shows its highlight while a
// dragged object is over it; HighlightSnap also places a dropped card beside its target.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace pw {
class AudioSource;
struct AudioClip;
}  // namespace pw

namespace pw::game {

class SetHighlight : public Component {
 public:
  Ref<GameObject> Highlight;
  Ref<GameObject> Pivot;  // what is scaled
  Ref<AudioSource> source;          // optional: a silent hover
  const AudioClip* Hover = nullptr;  // optional likewise
  // The other drop areas, index-aligned; optional: a lone area has none.
  std::vector<Ref<GameObject>> OtherPivots, OtherHighlight;
  float scalevaue1 = 1;    // rest scale
  float scalevaue2 = 1.1f; // hover scale

  void OnHoverEnter();
  void OnHoverExit();
  void ResetOther();
  void ResetOther2();
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;
  void OnCollisionEnter2D(const Collision2D& c) override;
  void OnCollisionExit2D(const Collision2D& c) override;
};

class HighlightSnap : public Component {
 public:
  static constexpr float kStep = 1.28f;  // world units between a target and a snapped card
  Ref<GameObject> Highlight;
  void OnHoverEnter();
  void OnHoverExit();
  void OnDrop(GameObject* card);
};

}  // namespace pw::game
