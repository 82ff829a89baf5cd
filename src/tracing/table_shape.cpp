/*
 * Takes a missing shape ID from the number after the first dash in the object's name when the
 * component starts.
 */
#include "tracing/table_shape.h"

#include <charconv>

#include "platform/core/game_object.h"

namespace pw::game {

PW_SCRIPT(TableShape, ID)

void TableShape::Start() {
  if (ID != -1) return;
  const std::string& name = gameObject().name;
  size_t dash = name.find('-');
  if (dash == std::string::npos) return;
  const char* first = name.data() + dash + 1;
  // ID stays -1 when no number follows the dash.
  std::from_chars(first, name.data() + name.size(), ID);
}

}  // namespace pw::game
