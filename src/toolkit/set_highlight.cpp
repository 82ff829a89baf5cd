/*
 * Turns contacts with a drop area into hover feedback. The enter callbacks run OnHoverEnter only
 * for an object tagged "Drag", while the exit callbacks run OnHoverExit for whatever leaves. Both
 * hover methods first put the other areas' pivots back to rest scale through ResetOther, then set
 * the scale and highlight of their own area. HighlightSnap shares none of this state: it switches
 * one highlight and moves a dropped card next to its target.
 */
#include "toolkit/set_highlight.h"

#include "app/settings.h"
#include "platform/animation/tween.h"
#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics.h"

namespace pw::game {

PW_SCRIPT(SetHighlight, Highlight, Pivot, source, Hover, OtherPivots, OtherHighlight, scalevaue1, scalevaue2,
          OnHoverEnter, OnHoverExit, ResetOther, ResetOther2)
PW_SCRIPT(HighlightSnap, Highlight, OnHoverEnter, OnHoverExit, OnDrop)
PW_REQUIRED(SetHighlight, Highlight, Pivot)
PW_REQUIRED(HighlightSnap, Highlight)

namespace {
Vec3 Uniform(float s) { return {s, s, s}; }
bool TaggedDrag(const GameObject* o) { return o && o->tag == "Drag"; }
}  // namespace

void SetHighlight::OnHoverEnter() {
  if (source && settings::SoundOn()) {
    source->Stop();
    source->clip = Hover;
    source->Play();
    Debug::Log("Sound Hover");
  }
  ResetOther();
  Tween::Scale(Pivot.get(), Uniform(scalevaue2), 0.25f).SetEase(Ease::Linear);
  Highlight->SetActive(true);
}

void SetHighlight::OnHoverExit() {
  if (source) {
    source->Stop();
    Debug::Log("Sound Hover Stop");
  }
  ResetOther();
  Pivot->SetLocalScale(Uniform(scalevaue1));
  Highlight->SetActive(false);
}

void SetHighlight::ResetOther() {
  for (const Ref<GameObject>& p : OtherPivots) {
    if (!p) continue;
    // A grow tween still running on this pivot would go on writing its scale after the line below,
    // so it is cancelled first.
    Tween::Cancel(p.get());
    p->SetLocalScale(Uniform(scalevaue1));
  }
}

void SetHighlight::ResetOther2() {
  // Stops at the shorter of the two lists, which are meant to be index-aligned.
  for (size_t i = 0; i < OtherPivots.size() && i < OtherHighlight.size(); ++i)
    if (OtherHighlight[i]) OtherHighlight[i]->SetActive(false);
}

void SetHighlight::OnTriggerEnter2D(Collider2D* other) {
  if (other && TaggedDrag(&other->gameObject())) OnHoverEnter();
}
void SetHighlight::OnTriggerExit2D(Collider2D*) { OnHoverExit(); }
void SetHighlight::OnCollisionEnter2D(const Collision2D& c) {
  if (c.collider && TaggedDrag(&c.collider->gameObject())) OnHoverEnter();
}
void SetHighlight::OnCollisionExit2D(const Collision2D&) { OnHoverExit(); }

void HighlightSnap::OnHoverEnter() { Highlight->SetActive(true); }
void HighlightSnap::OnHoverExit() { Highlight->SetActive(false); }

void HighlightSnap::OnDrop(GameObject* card) {
  Highlight->SetActive(false);
  if (!card) return;
  Vec3 self = gameObject().position(), at = card->position();
  float dx = self.x - at.x, dy = self.y - at.y;
  // The card goes to the side it lies nearest to, along the axis with the larger distance. With
  // the target at (0, 0) and the card at (-2, 0.5), dx is 2 and dy is -0.5, so the card lands at
  // (-1.28, 0). Equal distances take the vertical branch.
  if (std::fabs(dx) > std::fabs(dy))
    card->SetPosition({dx > 0 ? self.x - kStep : self.x + kStep, self.y, 0});
  else
    card->SetPosition({self.x, dy > 0 ? self.y - kStep : self.y + kStep, 0});
}

}  // namespace pw::game
