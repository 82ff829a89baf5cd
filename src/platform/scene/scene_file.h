#pragma once
// Scene and template files (JSON under content/).
//
// A scene file:
//   {"objects": [OBJECT, ...]}
// A template file (content/templates/NAME.json):
//   {"object": OBJECT}
// OBJECT:
//   {"name": "Canvas", "tag": "Untagged", "layer": 0, "active": true,
//    "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z],   (local; all optional)
//    "components": [{"type": "Image", "enabled": true, FIELD: VALUE, ...}, ...],
//    "children": [OBJECT, ...]}
// or an instance of a template, whose own keys override the clone's:
//   {"template": "Balloon", "name": "Counting", "position": [447, 14, 0],
//    "components": [{"type": "Image", "sprite": "emoji:1F388"}]}   (sets fields of the clone's Image)
// References are absolute paths within the file ("/Canvas/Menu/Logo"); {"template": "NAME"}
// refers to a template itself (for cloning). Every error names the file, the object path and
// the field. A scene whose components leave a required field unset (PW_REQUIRED, PW_RANGE) is
// refused with one error listing each; so is an instance made from a template that does.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace pw {

class GameObject;

// Reads the root objects of a scene file, by its path in the content folder. They are not yet in
// any scene. Throws SceneFileError.
std::vector<std::unique_ptr<GameObject>> ReadSceneFile(const std::string& file);
std::vector<std::unique_ptr<GameObject>> ReadSceneJson(const nlohmann::json& doc, const std::string& fileLabel);

// Throws one SceneFileError listing every requirement that a component of these trees does
// not meet, each as "file: /Object/Path: Type.field is not set".
void CheckRequirements(const std::vector<const GameObject*>& roots, const std::string& file);

// The root object of a template, read once by the engine and kept outside every scene.
// Throws SceneFileError.
GameObject* LoadTemplate(const std::string& name);

// Copies an object tree with all its components; references inside the tree are remapped to
// the copy, references outside stay as they are.
std::unique_ptr<GameObject> CloneTree(const GameObject& original);

}  // namespace pw
