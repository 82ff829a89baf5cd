/*
 * Watches fill amounts after each frame's updates and switches objects to match. A radial guard
 * compares one fill with the thresholds x and y; a linear one steps counter through LinearFill as
 * segments fill up.
 */
#include "tracing/pos.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/ui.h"

namespace pw::game {

PW_SCRIPT(Pos, radial, Linear, Point, RightSide, LeftSide, LeftSide2, RadialOnOffFill, x, y, OnOff, LinearFill,
          LinearCollider, counter, ResetLinear)

namespace {

void SetActiveIf(const Ref<GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

void Pos::LateUpdate() {
  if (radial && RadialOnOffFill) {
    float f = RadialOnOffFill->fillAmount;
    // A fill exactly at a threshold changes nothing, so the last state holds.
    if (f > x) {
      SetActiveIf(RightSide, false);
      SetActiveIf(LeftSide, true);
    } else if (f < x) {
      SetActiveIf(RightSide, true);
      SetActiveIf(LeftSide, false);
    }
    if (f > y) SetActiveIf(LeftSide2, false);
    else if (f < y) SetActiveIf(LeftSide2, true);
    // With both modes on, the linear part waits for a full radial fill.
    if (f != 1) return;
  }
  if (!Linear || counter < 0 || counter >= static_cast<int>(LinearFill.size())) return;
  const Ref<Image>& segment = LinearFill[static_cast<size_t>(counter)];
  if (!segment || segment->fillAmount != 1) return;
  if (counter < static_cast<int>(LinearCollider.size()))
    SetActiveIf(LinearCollider[static_cast<size_t>(counter)], OnOff);
  // Stops at the last segment, so the index stays in range.
  counter = std::min(counter + 1, static_cast<int>(LinearFill.size()) - 1);
}

// Gives the colliders the opposite state to the one LateUpdate sets.
void Pos::ResetLinear() {
  counter = 0;
  for (size_t i = 0; i < LinearFill.size() && i < LinearCollider.size(); ++i) SetActiveIf(LinearCollider[i], !OnOff);
}

}  // namespace pw::game
