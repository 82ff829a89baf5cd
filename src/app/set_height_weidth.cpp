/*
 * Sets the image in Source to W by H, 0.01 seconds after the script starts.
 */
#include "app/set_height_weidth.h"

#include "platform/core/game_object.h"
#include "platform/ui/ui.h"

namespace pw::game {

PW_SCRIPT(SetHeightWeidth, W, H, Source, setHeightWridth)
PW_REQUIRED(SetHeightWeidth, Source)

void SetHeightWeidth::Start() { Invoke("setHeightWridth", 0.01f); }

void SetHeightWeidth::setHeightWridth() {
  RectTransform* rect = Source->rectTransform();
  // Stops with the image's path in the message, before any size is set.
  if (!rect) throw MissingReference("the image " + Source->gameObject().Path() + " has no RectTransform");
  rect->SetSize({W, H});
}

}  // namespace pw::game
