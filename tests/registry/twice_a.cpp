// One of two files that register a script type under the same name.
#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace pw::test::first {
class Twice : public Component {};
PW_SCRIPT(Twice)
}  // namespace pw::test::first
