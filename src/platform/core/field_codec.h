#pragma once
// How each kind of reflected field is read from a scene file and copied into a clone.
// Only the JSON library's forward declarations are seen here: every read of a JSON value goes
// through the functions of detail, compiled once in field_codec.cpp, so a script's file does
// not compile the JSON library.
// References are resolved after every object of the file exists; clones remap references
// that point inside the cloned tree to the clone's own objects.
#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace pw {

class GameObject;
class Component;

// A scene file error names the file, the object path and the field.
class SceneFileError : public std::runtime_error {
 public:
  explicit SceneFileError(const std::string& what) : std::runtime_error(what) {}
};

class LoadContext {
 public:
  explicit LoadContext(std::string file) : file_(std::move(file)) {}
  virtual ~LoadContext() = default;

  // Where an error happened: "file: /Object/Path: Type.field".
  std::string Where() const;
  [[noreturn]] void Fail(const std::string& message) const;

  void SetObjectPath(std::string path) { objectPath_ = std::move(path); }
  void SetField(std::string field) { field_ = std::move(field); }

  // Runs after every object of the file exists.
  void Defer(std::function<void()> fixup) { deferred_.push_back(std::move(fixup)); }
  void RunDeferred();

  // The object at an absolute path within the file ("/Root/Child"), or a template by name
  // (for {"template": "Name"}). Fails naming `where` when there is none.
  virtual GameObject* Resolve(const nlohmann::json& reference, const std::string& where) = 0;

 private:
  std::string file_, objectPath_, field_;
  std::vector<std::function<void()>> deferred_;
};

struct CloneMap {
  std::unordered_map<const Object*, Object*> map;
  template <class T>
  T* Remap(T* p) const {
    auto it = map.find(p);
    return it == map.end() ? p : static_cast<T*>(it->second);
  }
};

template <class F, class = void>
struct FieldCodec;

namespace detail {
const char* JsonTypeName(const nlohmann::json& j);
[[noreturn]] void WrongType(const nlohmann::json& j, const char* expected, LoadContext& ctx);
// Dependent on T so that GameObject need only be complete where a field type is reflected.
template <class T, class G>
T* GetComponentOf(G* o) {
  return o->template GetComponent<T>();
}

bool ReadBool(const nlohmann::json& j, LoadContext& c);
// An integer within [min, max]; anything else fails naming the field.
long long ReadInteger(const nlohmann::json& j, LoadContext& c, long long min, long long max, const char* what);
double ReadNumber(const nlohmann::json& j, LoadContext& c);
// A finite number that a float holds.
float ReadFloat(const nlohmann::json& j, LoadContext& c);
std::string ReadString(const nlohmann::json& j, LoadContext& c);
bool IsNull(const nlohmann::json& j);
// The length of an array value (fails when it is not one) and its elements.
size_t ArraySize(const nlohmann::json& j, LoadContext& c);
const nlohmann::json& ArrayAt(const nlohmann::json& j, size_t index);
// A reference value: resolved once every object of the file exists, then handed to `set`
// (which throws SceneFileError, naming `where`, when the object does not fit).
void DeferReference(const nlohmann::json& j, LoadContext& c,
                    std::function<void(GameObject* object, const std::string& where, const std::string& text)> set);
// An asset name, or nothing for null.
std::optional<std::string> ReadAssetName(const nlohmann::json& j, LoadContext& c);
}  // namespace detail

template <class F>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

namespace detail {
// The object a reference field points at (element `index` of a list), or null.
template <class F>
GameObject* ReferencedObject(const F& f, int index) {
  if constexpr (IsRef<F>::value) {
    auto* p = f.get();
    if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<decltype(p)>>, GameObject>) {
      return index <= 0 ? p : nullptr;
    } else {
      return index <= 0 && p ? &p->gameObject() : nullptr;
    }
  } else if constexpr (requires { f.size(); f[0]; typename F::value_type; }) {
    if constexpr (IsRef<typename F::value_type>::value) {
      if (index < 0 || index >= static_cast<int>(f.size())) return nullptr;
      return ReferencedObject(f[index], 0);
    } else {
      return nullptr;
    }
  } else {
    return nullptr;
  }
}
}  // namespace detail

template <class F>
struct PlainCopy {
  static void Copy(F& dst, const F& src, const CloneMap&) { dst = src; }
};

template <>
struct FieldCodec<bool> : PlainCopy<bool> {
  static void Read(bool& f, const nlohmann::json& j, LoadContext& c) { f = detail::ReadBool(j, c); }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_integral_v<F> && !std::is_same_v<F, bool>>> : PlainCopy<F> {
  static void Read(F& f, const nlohmann::json& j, LoadContext& c) {
    using L = std::numeric_limits<F>;
    constexpr long long lo = static_cast<long long>(L::min());
    constexpr long long hi = L::max() > static_cast<unsigned long long>(std::numeric_limits<long long>::max())
                                 ? std::numeric_limits<long long>::max()
                                 : static_cast<long long>(L::max());
    f = static_cast<F>(detail::ReadInteger(j, c, lo, hi, "an integer"));
  }
};

namespace detail {
// Whether V is a named member of E: the compiler spells a named value by its name and any
// other as a cast or a number ("(pw::TextAnchor)12").
template <class E, E V>
constexpr bool IsNamedMember() {
  constexpr std::string_view signature = __PRETTY_FUNCTION__;
  constexpr char first = signature[signature.rfind("V = ") + 4];
  return first != '(' && first != '-' && !(first >= '0' && first <= '9');
}

// Enumerations stored in content have small numbers; members are looked for in this range.
inline constexpr int kEnumFirst = -64, kEnumLast = 255;

template <class E, int... I>
constexpr std::array<bool, sizeof...(I)> NamedMembers(std::integer_sequence<int, I...>) {
  return {IsNamedMember<E, static_cast<E>(I + kEnumFirst)>()...};
}

template <class E>
bool IsMember(long long value) {
  static constexpr auto named = NamedMembers<E>(std::make_integer_sequence<int, kEnumLast - kEnumFirst + 1>{});
  return value >= kEnumFirst && value <= kEnumLast && named[static_cast<size_t>(value - kEnumFirst)];
}
}  // namespace detail

// Enumerations are stored by number, which must be one of the members'.
template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_enum_v<F>>> : PlainCopy<F> {
  static void Read(F& f, const nlohmann::json& j, LoadContext& c) {
    const long long value = detail::ReadInteger(j, c, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max(), "an enumeration number");
    if (!detail::IsMember<F>(value)) c.Fail("the enumeration has no member numbered " + std::to_string(value));
    f = static_cast<F>(value);
  }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> : PlainCopy<F> {
  static void Read(F& f, const nlohmann::json& j, LoadContext& c) {
    if constexpr (std::is_same_v<F, float>) {
      f = detail::ReadFloat(j, c);
    } else {
      f = static_cast<F>(detail::ReadNumber(j, c));
    }
  }
};

template <>
struct FieldCodec<std::string> : PlainCopy<std::string> {
  static void Read(std::string& f, const nlohmann::json& j, LoadContext& c) { f = detail::ReadString(j, c); }
};

template <>
struct FieldCodec<Vec2> : PlainCopy<Vec2> {
  static void Read(Vec2& f, const nlohmann::json& j, LoadContext& c);
};
template <>
struct FieldCodec<Vec3> : PlainCopy<Vec3> {
  static void Read(Vec3& f, const nlohmann::json& j, LoadContext& c);
};
// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> : PlainCopy<Color> {
  static void Read(Color& f, const nlohmann::json& j, LoadContext& c);
};

template <class F>
struct FieldCodec<std::vector<F>> {
  static void Read(std::vector<F>& f, const nlohmann::json& j, LoadContext& c) {
    const size_t n = detail::ArraySize(j, c);
    f.clear();
    f.resize(n);
    for (size_t i = 0; i < n; ++i) FieldCodec<F>::Read(f[i], detail::ArrayAt(j, i), c);
  }
  static void Copy(std::vector<F>& dst, const std::vector<F>& src, const CloneMap& m) {
    dst.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) FieldCodec<F>::Copy(dst[i], src[i], m);
  }
};

// References to scene objects and components: a path within the file, null, or a template.
template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(Ref<T>& f, const nlohmann::json& j, LoadContext& c) {
    if (detail::IsNull(j)) {
      f = nullptr;
      return;
    }
    detail::DeferReference(j, c, [&f](GameObject* o, const std::string& where, const std::string& text) {
      if constexpr (std::is_same_v<T, GameObject>) {
        f = o;
      } else {
        T* comp = detail::GetComponentOf<T>(o);
        if (!comp) throw SceneFileError(where + ": the referenced object " + text + " has no such component");
        f = comp;
      }
    });
  }
  static void Copy(Ref<T>& dst, const Ref<T>& src, const CloneMap& m) { dst = m.Remap(src.get()); }
};

// Assets (sprites, clips, animator controllers, ...) are named by key; the type loads them.
template <class T>
struct FieldCodec<const T*, std::void_t<decltype(T::LoadAsset(std::string_view{}))>> : PlainCopy<const T*> {
  static void Read(const T*& f, const nlohmann::json& j, LoadContext& c) {
    const std::optional<std::string> name = detail::ReadAssetName(j, c);
    if (!name) {
      f = nullptr;
      return;
    }
    try {
      f = T::LoadAsset(*name);
    } catch (const std::exception& e) {
      c.Fail(e.what());
    }
  }
};

}  // namespace pw
