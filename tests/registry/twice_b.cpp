// The other file that registers "Twice".
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace pw::test::second {
class Twice : public Component {};
PW_SCRIPT(Twice)
}  // namespace pw::test::second
