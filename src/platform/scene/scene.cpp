/*
 * Keeps a scene's root objects in order, with the slot number stored in the root itself, so
 * finding or removing one needs no search. RemoveRoot just empties the slot and counts it in
 * emptySlots_; calls that need true positions first run Compact, which closes the gaps and
 * renumbers. AppendRoots and RootNear read the slots as they stand.
 */
#include "platform/scene/scene.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/object_path.h"

namespace pw {

Scene::~Scene() {
  while (!roots_.empty()) roots_.pop_back();
}

const std::vector<std::unique_ptr<GameObject>>& Scene::roots() const {
  Compact();
  return roots_;
}

void Scene::AppendRoots(std::vector<GameObject*>& out) const {
  for (const auto& r : roots_)
    if (r) out.push_back(r.get());
}

GameObject* Scene::Find(std::string_view path) const { return FindByPath(roots(), path); }

void Scene::Compact() const {
  if (emptySlots_ == 0) return;
  std::erase(roots_, nullptr);
  emptySlots_ = 0;
  Renumber(0);
}

void Scene::Renumber(size_t from) const {
  for (size_t i = from; i < roots_.size(); ++i) roots_[i]->rootSlot_ = static_cast<int>(i);
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> object, int index) {
  GameObject* raw = object.get();
  // Live roots only: with 5 slots of which 2 are empty, an index of 3 or more appends. Appending
  // needs no Compact, as gaps do not change the order.
  const int count = static_cast<int>(roots_.size() - emptySlots_);
  if (index < 0 || index >= count) {
    raw->rootSlot_ = static_cast<int>(roots_.size());
    roots_.push_back(std::move(object));
    return raw;
  }
  Compact();
  roots_.insert(roots_.begin() + index, std::move(object));
  Renumber(index);
  return raw;
}

std::unique_ptr<GameObject> Scene::RemoveRoot(GameObject* object) {
  if (!object) return nullptr;
  const int slot = object->rootSlot_;
  // Refuses an object that is no root of this scene, even when its slot number is in range.
  if (slot < 0 || slot >= static_cast<int>(roots_.size()) || roots_[slot].get() != object) return nullptr;
  std::unique_ptr<GameObject> out = std::move(roots_[slot]);
  object->rootSlot_ = -1;
  ++emptySlots_;
  // Trailing gaps go at once: in [A, empty, B], removing B drops two slots and leaves emptySlots_
  // at 0.
  while (!roots_.empty() && !roots_.back()) {
    roots_.pop_back();
    --emptySlots_;
  }
  return out;
}

GameObject* Scene::RootNear(const GameObject* object, int step) const {
  const long at = static_cast<long>(object->rootSlot_) + step;
  if (object->rootSlot_ < 0 || at < 0 || at >= static_cast<long>(roots_.size())) return nullptr;
  return roots_[at].get();
}

int Scene::RootIndex(const GameObject* object) const {
  Compact();
  const int slot = object ? object->rootSlot_ : -1;
  return slot >= 0 && slot < static_cast<int>(roots_.size()) && roots_[slot].get() == object ? slot : -1;
}

void Scene::MoveRoot(const GameObject* object, int index) {
  const int from = RootIndex(object);
  if (from < 0) return;
  index = std::clamp(index, 0, static_cast<int>(roots_.size()) - 1);
  auto at = [this](int i) { return roots_.begin() + i; };
  // Rotates just the span between both places: in [A B C D], moving D to 1 gives [A D B C] and
  // moving A to 2 gives [B C A D].
  if (index < from)
    std::rotate(at(index), at(from), at(from + 1));
  else
    std::rotate(at(from), at(from + 1), at(index + 1));
  Renumber(std::min(from, index));
}

}  // namespace pw
