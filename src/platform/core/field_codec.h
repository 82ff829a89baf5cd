#pragma once
// How each kind of reflected field is read from a scene file and copied into a clone.
// References are resolved after every object of the file exists; clones remap references
// that point inside the cloned tree to the clone's own objects.
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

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
  static void Read(bool& f, const nlohmann::json& j, LoadContext& c) {
    if (!j.is_boolean()) detail::WrongType(j, "a boolean", c);
    f = j.get<bool>();
  }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_integral_v<F> && !std::is_same_v<F, bool>>> : PlainCopy<F> {
  static void Read(F& f, const nlohmann::json& j, LoadContext& c) {
    if (!j.is_number_integer()) detail::WrongType(j, "an integer", c);
    f = j.get<F>();
  }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_enum_v<F>>> : PlainCopy<F> {
  static void Read(F& f, const nlohmann::json& j, LoadContext& c) {
    if (!j.is_number_integer()) detail::WrongType(j, "an enumeration number", c);
    f = static_cast<F>(j.get<int>());
  }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> : PlainCopy<F> {
  static void Read(F& f, const nlohmann::json& j, LoadContext& c) {
    if (!j.is_number()) detail::WrongType(j, "a number", c);
    f = j.get<F>();
  }
};

template <>
struct FieldCodec<std::string> : PlainCopy<std::string> {
  static void Read(std::string& f, const nlohmann::json& j, LoadContext& c) {
    if (!j.is_string()) detail::WrongType(j, "a string", c);
    f = j.get<std::string>();
  }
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
    if (!j.is_array()) detail::WrongType(j, "an array", c);
    f.clear();
    f.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) FieldCodec<F>::Read(f[i], j[i], c);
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
    if (j.is_null()) {
      f = nullptr;
      return;
    }
    if (!j.is_string() && !j.is_object()) detail::WrongType(j, "a reference (object path)", c);
    std::string where = c.Where();
    c.Defer([&f, j, &c, where] {
      GameObject* o = c.Resolve(j, where);
      if constexpr (std::is_same_v<T, GameObject>) {
        f = o;
      } else {
        T* comp = detail::GetComponentOf<T>(o);
        if (!comp) throw SceneFileError(where + ": the referenced object " + j.dump() + " has no such component");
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
    if (j.is_null()) {
      f = nullptr;
      return;
    }
    if (!j.is_string()) detail::WrongType(j, "an asset name", c);
    try {
      f = T::LoadAsset(j.get<std::string>());
    } catch (const std::exception& e) {
      c.Fail(e.what());
    }
  }
};

}  // namespace pw
