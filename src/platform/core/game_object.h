#pragma once
// A scene object: name, tag, layer, active flag, place in the hierarchy, transform and
// components. A parent owns its children; a scene owns its root objects.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/object_pool.h"
#include "platform/core/value.h"

namespace pw {

class Scene;
struct TypeInfo;
template <class T>
const TypeInfo& TypeOf();

class TweenSystem;

// An object's components or children, which it owns.
template <class T>
using OwnedList = std::vector<std::unique_ptr<T>, PoolAllocator<std::unique_ptr<T>>>;

// The data that the frame's moves, tween lookups and hierarchy walks reach comes first, in
// the object's first cache line (objects are aligned to one).
class alignas(64) GameObject : public Object {
  Vec3 localPosition_{};
  mutable bool worldDirty_ = true;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // true once in a scene, active and all parents active
  bool destroyRequested_ = false;
  int tweens_ = 0;  // tweens of this object not yet finished nor cancelled (kept by TweenSystem)
  OwnedList<GameObject> children_;
  OwnedList<Component> components_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;

 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  Scene* scene() const { return scene_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int index) const { return children_.at(index).get(); }
  // Moves this object under a new parent (null: a root of its scene), keeping its world
  // position unless told otherwise.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  // Takes ownership of a new object (one that has no parent or scene yet) as the last child.
  GameObject* AddChild(std::unique_ptr<GameObject> child);
  // Counts the changes of parent in the process, so that a lookup up the hierarchy can be kept
  // until the next one.
  static std::uint64_t parentChanges() { return parentChanges_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // A descendant by relative path ("Panel/Button"), or null.
  GameObject* Find(std::string_view path) const;
  // "/Root/Child/Object".
  std::string Path() const;

  // Active state.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);
  // The one function told of an object about to come on in an active hierarchy, before its
  // components hear of it: switched on, or about to leave a switched-off subtree for an active
  // parent (told before it leaves). The UI lays out there what it left alone while it was off.
  static void SetActivationHook(void (*hook)(GameObject&)) { activationHook_ = hook; }

  // Transform (rotation as Euler degrees; 2D drawing uses z).
  Vec3 localPosition() const { return localPosition_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localEuler_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalScale(Vec3 s);
  void SetLocalEulerAngles(Vec3 e);
  Vec3 position() const;
  void SetPosition(Vec3 world);
  Vec3 eulerAngles() const;
  void SetEulerAngles(Vec3 world);
  Vec3 lossyScale() const;
  const Affine& LocalToWorld() const;
  Affine WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().Apply(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().Apply(world); }

  // Components.
  // The component as a T, or null; a component of exactly that type needs no dynamic_cast,
  // and nothing else can be a final type (a cheap test for the walks of every frame).
  template <class T>
  static T* As(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>) {
      if (c->type_ == &TypeOf<T>()) return static_cast<T*>(c);
      if constexpr (std::is_final_v<T>) return nullptr;
    }
    return dynamic_cast<T*>(c);
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = As<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = As<T>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  T* AddComponent();
  Component* AddComponent(const TypeInfo& type);
  const OwnedList<Component>& components() const { return components_; }

  // Calls the named operation on every component of this object that has it
  // (and, upwards, on the parents too); false when none had it.
  bool SendMessage(std::string_view operation, const Value& arg = {});
  bool SendMessageUpwards(std::string_view operation, const Value& arg = {});

  // Objects marked so survive scene loads.
  bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }

  bool destroyRequested() const { return destroyRequested_; }

 private:
  friend class Engine;
  friend class Scene;
  friend class TweenSystem;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = As<T>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->template CollectInChildren<T>(out, includeInactive);
  }
  void MarkTransformDirty();
  void SetSceneRecursive(Scene* s);
  bool WouldBeActive(bool parentActive) const;
  void TellHookIfComingOn(bool parentActive);
  void RefreshActiveInHierarchy(bool parentActive);
  void RefreshChildren();
  std::unique_ptr<GameObject> DetachFromParent();
  Component* Attach(std::unique_ptr<Component> c, const TypeInfo& type);

  int rootSlot_ = -1;  // where the owning scene keeps this root object
  bool dontDestroyOnLoad_ = false;
  Vec3 localScale_{1, 1, 1}, localEuler_{};
  mutable Affine world_{};
  static inline void (*activationHook_)(GameObject&) = nullptr;
  static inline std::uint64_t parentChanges_ = 0;
};

}  // namespace pw

#include "platform/core/reflection.h"

namespace pw {
template <class T>
T* GameObject::AddComponent() {
  return static_cast<T*>(Attach(std::make_unique<T>(), TypeOf<T>()));
}
}  // namespace pw
