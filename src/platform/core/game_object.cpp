/*
 * Keeps the tree of scene objects, their transforms and their active state in step. World matrices
 * are built on demand and cached: a change marks the subtree dirty, and the next read recomputes
 * ancestors before descendants. A change of parent, scene or active flag ends in
 * RefreshActiveInHierarchy, which tells the Engine about components and carries the new state down
 * the tree. Callbacks run during that walk and may alter the tree, so fields are set before they
 * run and the walks go over snapshots.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/animation/tween.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object_path.h"
#include "platform/core/reflection.h"
#include "platform/core/snapshot.h"
#include "platform/scene/scene.h"

namespace pw {

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() {
  // Children first, then own components, in reverse order of addition.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
  // Its running tweens see it gone at their next step.
}

void GameObject::MarkTransformDirty() {
  if (worldDirty_) return;  // descendants are dirty already
  worldDirty_ = true;
  for (auto& c : children_) c->MarkTransformDirty();
}

// Cleaning an object cleans its ancestors too, so a dirty object never has a clean descendant;
// MarkTransformDirty relies on this to stop early.
const Affine& GameObject::LocalToWorld() const {
  if (worldDirty_) {
    Affine local = Affine::TRS(localPosition_, localEuler_, localScale_);
    world_ = parent_ ? parent_->LocalToWorld() * local : local;
    worldDirty_ = false;
  }
  return world_;
}

void GameObject::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  worldDirty_ = false;  // force the walk below
  MarkTransformDirty();
}
void GameObject::SetLocalScale(Vec3 s) {
  localScale_ = s;
  worldDirty_ = false;
  MarkTransformDirty();
}
void GameObject::SetLocalEulerAngles(Vec3 e) {
  localEuler_ = e;
  worldDirty_ = false;
  MarkTransformDirty();
}

Vec3 GameObject::position() const {
  const Affine& m = LocalToWorld();
  return {m.tx, m.ty, m.tz};
}

// The parent's inverse matrix turns the world point into a local one; without a parent the two are
// the same.
void GameObject::SetPosition(Vec3 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

// Angles are summed up the hierarchy, not taken from the matrix: 30 on the parent's z and 60 here
// give 90. SetEulerAngles subtracts the same sum.
Vec3 GameObject::eulerAngles() const {
  Vec3 e = localEuler_;
  for (const GameObject* p = parent_; p; p = p->parent_) e = e + p->localEuler_;
  return e;
}

void GameObject::SetEulerAngles(Vec3 world) {
  Vec3 parentEuler = parent_ ? parent_->eulerAngles() : Vec3{};
  SetLocalEulerAngles(world - parentEuler);
}

// A product per axis along the ancestors, leaving rotation out: scale 3 under a parent of scale 2
// gives 6.
Vec3 GameObject::lossyScale() const {
  Vec3 s = localScale_;
  for (const GameObject* p = parent_; p; p = p->parent_)
    s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
  return s;
}

// Hands ownership to the caller, who must store the result or the object is destroyed. Returns
// null when there is neither parent nor scene.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
  if (parent_) {
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [this](auto& c) { return c.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    sib.erase(it);
    parent_ = nullptr;
    return self;
  }
  if (scene_) return scene_->RemoveRoot(this);
  return nullptr;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  ++parentChanges_;
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) throw std::invalid_argument("cannot parent an object under itself: " + name);
  // Told while the object is still in its old place; the active flag changes only in the refresh
  // at the end.
  TellHookIfComingOn(newParent ? newParent->activeInHierarchy_ : scene_ != nullptr);
  // World values are read before the move, since they depend on the old ancestors.
  Vec3 worldPos = position();
  Vec3 worldEuler = eulerAngles();
  Vec3 worldScale = lossyScale();
  Scene* targetScene = newParent ? newParent->scene_ : scene_;
  std::unique_ptr<GameObject> self = DetachFromParent();
  if (!self) throw std::logic_error("object " + name + " has no owner to move it from");
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
  } else if (targetScene) {
    targetScene->AddRoot(std::move(self));
  } else {
    throw std::logic_error("object " + name + " would be owned by nothing");
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetEulerAngles(worldEuler);
    Vec3 ps = newParent ? newParent->lossyScale() : Vec3::One();
    // A zero parent scale cannot be divided out, so that axis takes the world scale as its local
    // one. Otherwise world 6 under a parent of 2 gives local 3.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
  } else {
    // The local values stay, but the cached matrix was built from the old parent.
    worldDirty_ = false;
    MarkTransformDirty();
  }
  // The scene must be set on the whole subtree before the refresh, because WouldBeActive is false
  // without one.
  SetSceneRecursive(targetScene);
  RefreshActiveInHierarchy(newParent ? newParent->activeInHierarchy_ : scene_ != nullptr);
}

void GameObject::SetSceneRecursive(Scene* s) {
  scene_ = s;
  for (auto& c : children_) c->SetSceneRecursive(s);
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
  if (child->parent_ || child->scene_) throw std::logic_error("object " + child->name + " has an owner already");
  GameObject* raw = child.get();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  raw->worldDirty_ = false;
  raw->MarkTransformDirty();
  raw->SetSceneRecursive(scene_);
  raw->RefreshActiveInHierarchy(activeInHierarchy_);
  return raw;
}

// A root's index comes from its scene; an object with neither parent nor scene gets 0.
int GameObject::GetSiblingIndex() const {
  if (parent_) {
    auto& sib = parent_->children_;
    for (size_t i = 0; i < sib.size(); ++i)
      if (sib[i].get() == this) return static_cast<int>(i);
  }
  return scene_ ? scene_->RootIndex(this) : 0;
}

void GameObject::SetSiblingIndex(int index) {
  if (!parent_) {
    if (scene_) scene_->MoveRoot(this, index);
    return;
  }
  auto& sib = parent_->children_;
  int from = GetSiblingIndex();
  // The index is the final place, counted after removal: moving A to 2 in A, B, C leaves B, C,
  // then inserts A last.
  index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
  auto self = std::move(sib[from]);
  sib.erase(sib.begin() + from);
  sib.insert(sib.begin() + index, std::move(self));
}

// For a child, the huge index is clamped to the last place.
void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

GameObject* GameObject::Find(std::string_view path) const {
  if (FirstStep(path).head.empty()) return const_cast<GameObject*>(this);
  return FindByPath(children_, path);
}

std::string GameObject::Path() const {
  return (parent_ ? parent_->Path() : std::string()) + "/" + name;
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr;
  // The flag is already set, as WouldBeActive reads it, and the refresh has not run, as the hook
  // needs the object still inactive. When switching off, the hook is not called.
  TellHookIfComingOn(parentActive);
  RefreshActiveInHierarchy(parentActive);
}

bool GameObject::WouldBeActive(bool parentActive) const {
  return parentActive && activeSelf_ && scene_ != nullptr && !destroyRequested_;
}

// Called for the top object of a change only; the refresh of its descendants does not call the
// hook.
void GameObject::TellHookIfComingOn(bool parentActive) {
  if (activationHook_ && !activeInHierarchy_ && WouldBeActive(parentActive)) activationHook_(*this);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
  const bool now = WouldBeActive(parentActive);
  const bool changed = now != activeInHierarchy_;
  // Set before the callbacks, so a component that one of them adds to an active object is
  // activated by Attach, and a nested switch compares against the new state.
  activeInHierarchy_ = now;
  // Going inactive, children go first; going active, they follow their parent.
  if (changed && !now) RefreshChildren();
  if (changed && Engine::Exists()) {
    // Callbacks may add components or switch this object again; a switch does its own
    // refresh, so this one stops.
    Snapshot<Component> comps(components_);
    for (size_t i = 0; i < comps.size(); ++i) {
      if (activeInHierarchy_ != now) break;
      Component* c = comps[i];
      if (!c) continue;
      if (now)
        Engine::Get().OnComponentActivated(*c);
      else
        Engine::Get().OnComponentDeactivated(*c);
    }
  }
  // Also runs when nothing changed here. Children get the current flag, so if a callback has
  // switched this object off again they are not turned on.
  if (!(changed && !now)) RefreshChildren();
}

void GameObject::RefreshChildren() {
  // A snapshot: callbacks may move, add or destroy children.
  Snapshot<GameObject> kids(children_);
  // A child that a callback moved elsewhere is skipped; SetParent has refreshed it under its new
  // parent.
  for (size_t i = 0; i < kids.size(); ++i)
    if (GameObject* k = kids[i]; k && k->parent_ == this) k->RefreshActiveInHierarchy(activeInHierarchy_);
}

// Owner and type are set before the Engine hears of the component. Only the address of the type is
// kept, so it must outlive the component. On an inactive object, activation waits for the refresh
// that turns it on.
Component* GameObject::Attach(std::unique_ptr<Component> c, const TypeInfo& type) {
  c->owner_ = this;
  c->type_ = &type;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  if (activeInHierarchy_ && Engine::Exists()) Engine::Get().OnComponentActivated(*raw);
  return raw;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.create) throw std::invalid_argument("type " + type.name + " cannot be created");
  return Attach(type.create(), type);
}

bool GameObject::SendMessage(std::string_view operation, const Value& arg) {
  bool any = false;
  // A snapshot: the called operation may add components.
  Snapshot<Component> comps(components_);
  // Does not stop at the first component that has the operation.
  for (size_t i = 0; i < comps.size(); ++i)
    if (Component* c = comps[i]; c && c->Call(operation, arg)) any = true;
  return any;
}

bool GameObject::SendMessageUpwards(std::string_view operation, const Value& arg) {
  bool any = false;
  // SendMessage stands left of the "or", so parents are still called after one object has
  // answered.
  for (GameObject* o = this; o; o = o->parent_) any = o->SendMessage(operation, arg) || any;
  return any;
}

}  // namespace pw
