/*
 * Registers onShown, the event list that the header's OnEnable fires.
 */
#include "quiz/frame/shown_event.h"

namespace pw::game {

PW_SCRIPT(ShownEvent, onShown)

}  // namespace pw::game
