/*
 * Passes the drag calls on to the shared quiz helpers with this build's own lists and keeps no
 * further state between calls. Placing and the slot check read Pos2, while the returns work from
 * Object and Pos alone.
 */
#include "quiz/matching/detect_pos_bottom.h"

#include "quiz/frame/quiz_frame.h"

namespace pw::game {

PW_SCRIPT(DetectPosBottom, Object, Pos, Pos2, SetPos, SetObject, DragFaild, Reset, DragFaild2)
PW_REQUIRED(DetectPosBottom, Object, Pos)

namespace {
void CheckSlots(const DetectPosBottom& d, std::vector<std::string>& faults) {
  quiz::CheckSlots(d.Pos2, d.Object.size(), d.Pos.size(), faults);
}
}  // namespace

PW_CHECK(DetectPosBottom, CheckSlots)

void DetectPosBottom::SetPos() { quiz::PlaceInSlots(Object, Pos, Pos2); }

void DetectPosBottom::SetObject(GameObject* Ob) {
  // A null object leaves the parts as they were.
  if (Ob) quiz::KeepOnlyTouched(Object, *Ob);
}

void DetectPosBottom::DragFaild(GameObject* Ob) { quiz::ReturnAfterRelease(Object, Pos, Ob); }

void DetectPosBottom::Reset() { quiz::ReturnAll(Object, Pos); }

void DetectPosBottom::DragFaild2() { quiz::ReturnAll(Object, Pos, {.draggable = true}); }

}  // namespace pw::game
