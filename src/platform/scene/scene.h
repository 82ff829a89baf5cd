#pragma once
// A loaded scene: its name, build index and root objects.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  ~Scene();
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  // The root objects in order.
  const std::vector<std::unique_ptr<GameObject>>& roots() const;
  // Appends the root objects, in order, to `out`.
  void AppendRoots(std::vector<GameObject*>& out) const;
  // The object at "/Root/Child" (or "Root/Child"), or null.
  GameObject* Find(std::string_view path) const;
  GameObject* AddRoot(std::unique_ptr<GameObject> object, int index = -1);
  // Constant time: the root's slot is left empty until the order is next read.
  std::unique_ptr<GameObject> RemoveRoot(GameObject* object);
  int RootIndex(const GameObject* object) const;
  void MoveRoot(const GameObject* object, int index);
  // The root `step` slots after (or before, when negative) this one, or null when that slot is
  // empty or past either end; constant time, for fetching ahead without reading the order.
  GameObject* RootNear(const GameObject* object, int step) const;

 private:
  // Closes the slots of removed roots and renumbers the rest.
  void Compact() const;
  // Tells the roots from `from` on where they stand.
  void Renumber(size_t from) const;

  std::string name_;
  int buildIndex_;
  // Each root knows its slot; a removed root leaves an empty slot behind until Compact.
  mutable std::vector<std::unique_ptr<GameObject>> roots_;
  mutable size_t emptySlots_ = 0;
};

}  // namespace pw
