#include "platform/scene/scene.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/object_path.h"

namespace pw {

Scene::~Scene() {
  while (!roots_.empty()) roots_.pop_back();
}

GameObject* Scene::Find(std::string_view path) const { return FindByPath(roots_, path); }

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> object, int index) {
  GameObject* raw = object.get();
  if (index < 0 || index > static_cast<int>(roots_.size())) index = static_cast<int>(roots_.size());
  roots_.insert(roots_.begin() + index, std::move(object));
  return raw;
}

std::unique_ptr<GameObject> Scene::RemoveRoot(GameObject* object) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [object](auto& r) { return r.get() == object; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<GameObject> out = std::move(*it);
  roots_.erase(it);
  return out;
}

int Scene::RootIndex(const GameObject* object) const {
  for (size_t i = 0; i < roots_.size(); ++i)
    if (roots_[i].get() == object) return static_cast<int>(i);
  return -1;
}

void Scene::MoveRoot(const GameObject* object, int index) {
  int from = RootIndex(object);
  if (from < 0) return;
  index = std::clamp(index, 0, static_cast<int>(roots_.size()) - 1);
  auto self = std::move(roots_[from]);
  roots_.erase(roots_.begin() + from);
  roots_.insert(roots_.begin() + index, std::move(self));
}

}  // namespace pw
