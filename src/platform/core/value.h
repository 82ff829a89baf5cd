#pragma once
// The single argument that buttons, animation events, messages and routines pass to an
// operation called by name.
#include <any>
#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pw {

class GameObject;
class Component;

// A value of any other type travels boxed; an operation receives it when its parameter has
// exactly the boxed type (and the type's default otherwise).
using BoxedValue = std::shared_ptr<const std::any>;

using Value = std::variant<std::monostate, int, float, bool, std::string, Vec2, Vec3,
                           Ref<GameObject>, Ref<Component>, BoxedValue>;

template <class T>
Value Boxed(T value) {
  return BoxedValue(std::make_shared<const std::any>(std::move(value)));
}

inline bool IsEmpty(const Value& v) { return std::holds_alternative<std::monostate>(v); }

}  // namespace pw
