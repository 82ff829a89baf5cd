#pragma once
// Reflection of components: the fields that scene files set and the operations that buttons,
// animation events, messages, delayed calls and routines address by name. A script lists its
// members once, by their C++ names, in its .cpp:
//
//   PW_SCRIPT(Logo, sleepTime, nextSceneName, LoadScene)
//
// A data member becomes a field, a member function returning Routine a routine, any other
// member function an operation, each under the member's own name. What cannot be said that
// way (a base type's members, a name that is a C++ keyword) goes into an optional
//   static void Reflect(TypeBuilder<T>& t) { t.Base<Graphic>(); t.Field("default", &T::default_); }
// What scene data must give, beside that list: references it must set and values it must keep
// within a range. A scene that does not is refused before any of its scripts wakes.
//   PW_REQUIRED(Logo, nextSceneName)
//   PW_RANGE(Logo, sleepTime, 0, 30)
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/component.h"
#include "platform/core/game_object_fwd.h"
#include "platform/core/field_codec.h"
#include "platform/core/routine.h"
#include "platform/core/value.h"

namespace pw {

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
  std::function<void(Component& dst, const Component& src, const CloneMap&)> copy;
  // The object a reference field (or element `index` of a list of references) points at.
  std::function<GameObject*(const Component&, int index)> target;
};

struct OperationInfo {
  std::string name;
  std::function<void(Component&, const Value&)> call;
};

struct RoutineInfo {
  std::string name;
  std::function<Routine(Component&, const Value&)> start;
};

// A condition that scene data must meet on a field (PW_REQUIRED, PW_RANGE). `check` adds a
// line for each fault, naming the field: "label is not set", "shapes[2] is not set".
struct RequirementInfo {
  std::function<void(const Component&, std::vector<std::string>& faults)> check;
};

struct TypeInfo {
  std::string name;
  std::type_index cppType = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  std::vector<RoutineInfo> routines;
  // The callbacks the type has of its own: the engine makes only those each frame (the
  // pointer's hover test runs only while a live component has OnMouseOver).
  bool hasFixedUpdate = false, hasUpdate = false, hasLateUpdate = false, hasMouseOver = false;
  // The requirements of the type and of its reflected bases. By pointer: a declaration may
  // register after the type is first used.
  std::vector<const std::vector<RequirementInfo>*> requirements;

  // A line for each requirement that `c` (of this type) does not meet.
  std::vector<std::string> UnmetRequirements(const Component& c) const;
  const FieldInfo* FindField(std::string_view n) const;
  const OperationInfo* FindOperation(std::string_view n) const;
  const RoutineInfo* FindRoutine(std::string_view n) const;
};

namespace detail {
template <class P>
struct ReturnOf;
template <class R, class C, class... A>
struct ReturnOf<R (C::*)(A...)> {
  using type = R;
};
int ValueToInt(const Value& v);
float ValueToFloat(const Value& v);
bool ValueToBool(const Value& v);
std::string ValueToString(const Value& v);
GameObject* ValueToObject(const Value& v);
Component* ValueToComponentRef(const Value& v);
}  // namespace detail

// Converts an operation argument to the parameter type it is passed as; an empty argument
// gives the type's default.
template <class A>
A ValueAs(const Value& v) {
  if (const BoxedValue* boxed = std::get_if<BoxedValue>(&v); boxed && *boxed)
    if (const A* p = std::any_cast<A>(boxed->get())) return *p;
  if constexpr (std::is_same_v<A, bool>) {
    return detail::ValueToBool(v);
  } else if constexpr (std::is_enum_v<A>) {
    return static_cast<A>(detail::ValueToInt(v));
  } else if constexpr (std::is_integral_v<A>) {
    return static_cast<A>(detail::ValueToInt(v));
  } else if constexpr (std::is_floating_point_v<A>) {
    return static_cast<A>(detail::ValueToFloat(v));
  } else if constexpr (std::is_same_v<A, std::string>) {
    return detail::ValueToString(v);
  } else if constexpr (std::is_same_v<A, Vec2> || std::is_same_v<A, Vec3>) {
    const A* p = std::get_if<A>(&v);
    return p ? *p : A{};
  } else if constexpr (std::is_same_v<A, GameObject*>) {
    return detail::ValueToObject(v);
  } else if constexpr (std::is_same_v<A, Ref<GameObject>>) {
    return Ref<GameObject>(detail::ValueToObject(v));
  } else if constexpr (std::is_pointer_v<A> && std::is_base_of_v<Component, std::remove_pointer_t<A>>) {
    using C = std::remove_pointer_t<A>;
    if (auto* c = dynamic_cast<C*>(detail::ValueToComponentRef(v))) return c;
    auto* o = detail::ValueToObject(v);
    return o ? detail::GetComponentOf<C>(o) : nullptr;
  } else {
    static_assert(std::is_default_constructible_v<A> && std::is_copy_constructible_v<A>,
                  "an operation called by name takes a value type");
    return A{};  // only a boxed value of exactly this type passes one
  }
}

template <class T>
const TypeInfo& TypeOf();

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // Takes over the fields and operations of a reflected base class.
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    const TypeInfo& b = TypeOf<B>();
    info_.fields.insert(info_.fields.end(), b.fields.begin(), b.fields.end());
    info_.operations.insert(info_.operations.end(), b.operations.begin(), b.operations.end());
    info_.routines.insert(info_.routines.end(), b.routines.begin(), b.routines.end());
    info_.requirements.insert(info_.requirements.end(), b.requirements.begin(), b.requirements.end());
    return *this;
  }

  // A field, a routine or an operation, by what the member is.
  template <class M, class C>
  TypeBuilder& Member(const char* name, M C::*member) {
    if constexpr (std::is_member_function_pointer_v<M C::*>) {
      if constexpr (std::is_same_v<typename detail::ReturnOf<M C::*>::type, pw::Routine>)
        return Routine(name, member);
      else
        return Operation(name, member);
    } else {
      return Field(name, member);
    }
  }

  template <class F, class C>
  TypeBuilder& Field(const char* name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    info_.fields.push_back(FieldInfo{
        name,
        [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
          FieldCodec<F>::Read(static_cast<T&>(c).*member, j, ctx);
        },
        [member](Component& dst, const Component& src, const CloneMap& map) {
          FieldCodec<F>::Copy(static_cast<T&>(dst).*member, static_cast<const T&>(src).*member, map);
        },
        [member](const Component& c, int index) {
          return detail::ReferencedObject(static_cast<const T&>(c).*member, index);
        }});
    return *this;
  }

  template <class R, class C, class... A>
  TypeBuilder& Operation(const char* name, R (C::*fn)(A...)) {
    static_assert(sizeof...(A) <= 1, "operations called by name take at most one argument");
    info_.operations.push_back(OperationInfo{name, [fn](Component& c, const Value& v) {
                                               if constexpr (sizeof...(A) == 0) {
                                                 (void)v;
                                                 (static_cast<T&>(c).*fn)();
                                               } else {
                                                 (static_cast<T&>(c).*fn)(ValueAs<std::decay_t<A>>(v)...);
                                               }
                                             }});
    return *this;
  }

  template <class C, class... A>
  TypeBuilder& Routine(const char* name, pw::Routine (C::*fn)(A...)) {
    static_assert(sizeof...(A) <= 1, "routines started by name take at most one argument");
    info_.routines.push_back(RoutineInfo{name, [fn](Component& c, const Value& v) {
                                           if constexpr (sizeof...(A) == 0) {
                                             (void)v;
                                             return (static_cast<T&>(c).*fn)();
                                           } else {
                                             return (static_cast<T&>(c).*fn)(ValueAs<std::decay_t<A>>(v)...);
                                           }
                                         }});
    return *this;
  }

 private:
  TypeInfo& info_;
};

class TypeRegistry {
 public:
  using Getter = const TypeInfo& (*)();
  // `source` is the file that registers it, for the error about a name registered twice.
  static void Add(const char* name, std::type_index cppType, Getter getter, const char* source);
  // The type of that name as scene files write it, or null.
  static const TypeInfo* Find(std::string_view name);
  static std::string NameOf(std::type_index cppType);
  // Throws std::runtime_error naming every type name that two registrations claim.
  static void CheckUnique();
};

template <class T>
using Binder = void (*)(TypeBuilder<T>&);
namespace detail {
// The member list of PW_SCRIPT, set while the program starts.
template <class T>
inline Binder<T> binderOf = nullptr;
}  // namespace detail

namespace detail {
// The requirements PW_REQUIRED and PW_RANGE declare for T, in the order declared.
template <class T>
std::vector<RequirementInfo>& RequirementsOf() {
  static std::vector<RequirementInfo> list;
  return list;
}
}  // namespace detail

// Built on first use, so a type may take over a base registered in another file.
template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo info = [] {
    TypeInfo i;
    i.cppType = typeid(T);
    i.name = TypeRegistry::NameOf(typeid(T));
    if constexpr (!std::is_abstract_v<T>) i.create = [] { return std::unique_ptr<Component>(new T()); };
    using Callback = void (Component::*)();
    i.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), Callback>;
    i.hasUpdate = !std::is_same_v<decltype(&T::Update), Callback>;
    i.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), Callback>;
    i.hasMouseOver = !std::is_same_v<decltype(&T::OnMouseOver), Callback>;
    TypeBuilder<T> b(i);
    if constexpr (requires { T::Reflect(b); }) T::Reflect(b);
    if (detail::binderOf<T>) detail::binderOf<T>(b);
    i.requirements.push_back(&detail::RequirementsOf<T>());
    return i;
  }();
  return info;
}

template <class T>
struct TypeRegistrar {
  TypeRegistrar(const char* name, Binder<T> bind, const char* source) {
    detail::binderOf<T> = bind;
    TypeRegistry::Add(name, typeid(T), &TypeOf<T>, source);
  }
};

namespace detail {
template <class F>
struct IsList : std::false_type {};
template <class F>
struct IsList<std::vector<F>> : std::true_type {};

// What a required field lacks: a reference or an asset that is not set, a name that is empty,
// a list that is empty or has an element not set.
template <class F>
void AddUnset(const F& f, const std::string& name, std::vector<std::string>& faults) {
  if constexpr (IsRef<F>::value || std::is_pointer_v<F>) {
    if (!f) faults.push_back(name + " is not set");
  } else if constexpr (std::is_same_v<F, std::string>) {
    if (f.empty()) faults.push_back(name + " is empty");
  } else if constexpr (IsList<F>::value) {
    if (f.empty()) faults.push_back(name + " is empty");
    for (size_t k = 0; k < f.size(); ++k) AddUnset(f[k], name + "[" + std::to_string(k) + "]", faults);
  } else {
    static_assert(sizeof(F) == 0, "PW_REQUIRED takes references, assets, names and lists of them");
  }
}

// A number as a person writes it: "3", "0.5".
std::string NumberText(double v);

template <class T, class F, class C>
void Require(const char* name, F C::*member) {
  static_assert(std::is_base_of_v<C, T>);
  RequirementsOf<T>().push_back(RequirementInfo{[member, name](const Component& c, std::vector<std::string>& faults) {
    AddUnset(static_cast<const T&>(c).*member, name, faults);
  }});
}

template <class T, class F, class C>
void RequireRange(const char* name, F C::*member, F least, F most) {
  static_assert(std::is_base_of_v<C, T> && std::is_arithmetic_v<F>);
  RequirementsOf<T>().push_back(
      RequirementInfo{[member, name, least, most](const Component& c, std::vector<std::string>& faults) {
        const F v = static_cast<const T&>(c).*member;
        if (!(v >= least && v <= most))
          faults.push_back(std::string(name) + " is " + NumberText(static_cast<double>(v)) + ", not within " +
                           NumberText(static_cast<double>(least)) + ".." + NumberText(static_cast<double>(most)));
      }});
}

struct RequirementRegistrar {
  explicit RequirementRegistrar(void (*declare)()) { declare(); }
};
}  // namespace detail

// PW_FOR_EACH(m, T, a, b, c) expands to m(T, a) m(T, b) m(T, c), for up to 256 members.
#define PW_PARENS ()
#define PW_EXPAND(...) PW_EXPAND4(PW_EXPAND4(PW_EXPAND4(PW_EXPAND4(__VA_ARGS__))))
#define PW_EXPAND4(...) PW_EXPAND3(PW_EXPAND3(PW_EXPAND3(PW_EXPAND3(__VA_ARGS__))))
#define PW_EXPAND3(...) PW_EXPAND2(PW_EXPAND2(PW_EXPAND2(PW_EXPAND2(__VA_ARGS__))))
#define PW_EXPAND2(...) PW_EXPAND1(PW_EXPAND1(PW_EXPAND1(PW_EXPAND1(__VA_ARGS__))))
#define PW_EXPAND1(...) __VA_ARGS__
#define PW_FOR_EACH(macro, T, ...) __VA_OPT__(PW_EXPAND(PW_FOR_EACH_STEP(macro, T, __VA_ARGS__)))
#define PW_FOR_EACH_STEP(macro, T, a, ...) macro(T, a) __VA_OPT__(PW_FOR_EACH_AGAIN PW_PARENS(macro, T, __VA_ARGS__))
#define PW_FOR_EACH_AGAIN() PW_FOR_EACH_STEP
#define PW_BIND_MEMBER(T, m) t.Member(#m, &T::m);
#define PW_REQUIRE_MEMBER(T, m) ::pw::detail::Require<T>(#m, &T::m);

// Registers script type T under its own name, with the listed members (fields, operations
// and routines by their C++ names). At namespace scope of the .cpp, where T is visible.
#define PW_SCRIPT(T, ...)                                                                    \
  static const ::pw::TypeRegistrar<T> pw_registrar_##T(                                     \
      #T, [](::pw::TypeBuilder<T>& t) { (void)t; PW_FOR_EACH(PW_BIND_MEMBER, T, __VA_ARGS__) }, \
      __FILE__);

// The fields of T that scene data must set: references, assets and names (a list must be
// non-empty with every element set). Once for a type, beside its PW_SCRIPT.
#define PW_REQUIRED(T, ...)                               \
  static const ::pw::detail::RequirementRegistrar pw_required_##T( \
      [] { PW_FOR_EACH(PW_REQUIRE_MEMBER, T, __VA_ARGS__) });

// A number field of T that scene data must keep within [least, most].
#define PW_RANGE(T, field, least, most)                                  \
  static const ::pw::detail::RequirementRegistrar pw_range_##T##_##field( \
      [] { ::pw::detail::RequireRange<T>(#field, &T::field, decltype(T::field){least}, decltype(T::field){most}); });

// What scene data must keep across fields of T (a list as long as another, an index within a
// list): `check(const T&, std::vector<std::string>& faults)` adds a line for each fault, starting
// with a field's name ("QuizNo[2] is 40, not an index of Large_Fruits (12 entries)").
#define PW_CHECK(T, check)                                                                              \
  static const ::pw::detail::RequirementRegistrar pw_check_##T([] {                                     \
    ::pw::detail::RequirementsOf<T>().push_back(::pw::RequirementInfo{                                   \
        [](const ::pw::Component& c, std::vector<std::string>& faults) { check(static_cast<const T&>(c), faults); }}); \
  });

}  // namespace pw
