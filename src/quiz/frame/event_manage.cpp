/*
 * Binds the two event lists by name and adds no logic.
 */
#include "quiz/frame/event_manage.h"

namespace pw::game {

PW_SCRIPT(EventManage, Call, Call2)

}  // namespace pw::game
