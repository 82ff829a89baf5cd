#include "app/set_height_weidth.h"

#include "platform/core/game_object.h"
#include "platform/ui/ui.h"

namespace pw {

void SetHeightWeidth::Reflect(TypeBuilder<SetHeightWeidth>& t) {
  t.Field("W", &SetHeightWeidth::W)
      .Field("H", &SetHeightWeidth::H)
      .Field("Source", &SetHeightWeidth::Source)
      .Operation("setHeightWridth", &SetHeightWeidth::setHeightWridth);
}
PW_REGISTER(SetHeightWeidth)

void SetHeightWeidth::Start() { Invoke("setHeightWridth", 0.01f); }

void SetHeightWeidth::setHeightWridth() {
  RectTransform* rect = Source->rectTransform();
  if (!rect) throw MissingReference("the image " + Source->gameObject().Path() + " has no RectTransform");
  rect->SetSize({W, H});
}

}  // namespace pw
