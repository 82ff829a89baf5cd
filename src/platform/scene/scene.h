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
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // The object at "/Root/Child" (or "Root/Child"), or null.
  GameObject* Find(std::string_view path) const;
  GameObject* AddRoot(std::unique_ptr<GameObject> object, int index = -1);
  std::unique_ptr<GameObject> RemoveRoot(GameObject* object);
  int RootIndex(const GameObject* object) const;
  void MoveRoot(const GameObject* object, int index);

 private:
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace pw
