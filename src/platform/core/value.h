#pragma once
// The single argument that buttons, animation events, messages and routines pass to an
// operation called by name.
#include <string>
#include <variant>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pw {

class GameObject;
class Component;

using Value = std::variant<std::monostate, int, float, bool, std::string, Vec2, Vec3,
                           Ref<GameObject>, Ref<Component>>;

inline bool IsEmpty(const Value& v) { return std::holds_alternative<std::monostate>(v); }

}  // namespace pw
