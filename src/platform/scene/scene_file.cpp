/*
 * Turns scene and template JSON into trees of GameObjects, and copies such trees. ParseContent
 * yields the document, ReadObjects builds the roots through the recursive ReadObject and
 * ReadComponents, and then runs the work deferred in the FileContext, once all roots are there to
 * be referred to. Scenes are checked for unmet requirements at the end. An object that names a
 * template calls back into LoadTemplate, which keeps one master per name in the engine's asset
 * cache, and gets a CloneTree copy of it.
 */
#include "platform/scene/scene_file.h"

#include <set>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/object_path.h"
#include "platform/core/reflection.h"

namespace pw {

namespace {

using nlohmann::json;

// Resolves references against the roots finished so far; ReadObjects adds a root here once its
// whole tree is read, so a path into a later root is found only from deferred work.
class FileContext : public LoadContext {
 public:
  using LoadContext::LoadContext;
  std::vector<GameObject*> roots;

  GameObject* Resolve(const json& ref, const std::string& where) override {
    if (ref.is_object()) {
      if (ref.size() != 1 || !ref.contains("template") || !ref["template"].is_string())
        throw SceneFileError(where + ": a reference object must be {\"template\": NAME}");
      // Yields the cached master itself, not a copy, so all references to one template share the
      // same object.
      return LoadTemplate(ref["template"].get<std::string>());
    }
    const std::string path = ref.get<std::string>();
    if (GameObject* found = FindByPath(roots, path)) return found;
    throw SceneFileError(where + ": no object at " + path);
  }
};

// The closed list of keys ReadObject accepts; a misspelt key is an error instead of being ignored.
// A new key must be added here as well as read there.
const std::set<std::string, std::less<>> kObjectKeys = {"name", "tag", "layer", "active", "position", "rotation",
                                                         "scale", "components", "children", "template"};

std::string ChildPath(const std::string& parentPath, const std::string& name) { return parentPath + "/" + name; }

void ReadComponents(GameObject& obj, const json& list, FileContext& ctx, bool fromTemplate) {
  if (!list.is_array()) ctx.Fail("\"components\" must be an array");
  for (const auto& cj : list) {
    ctx.SetField("");
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
      ctx.Fail("a component needs a \"type\"");
    const std::string typeName = cj["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) ctx.Fail("unknown component type \"" + typeName + "\"");
    Component* comp = nullptr;
    // On an instance, an entry changes the first component of its type in the clone, and one is
    // added only if there is none. A second entry of the same type therefore lands on the same
    // component. On a plain object each entry adds a component.
    if (fromTemplate)
      for (auto& c : obj.components())
        if (&c->type() == type) {
          comp = c.get();
          break;
        }
    if (!comp) {
      if (!type->create) ctx.Fail("component type \"" + typeName + "\" is abstract");
      comp = obj.AddComponent(*type);
    }
    // The JSON library keeps keys sorted, so fields are read in alphabetical order, not in the
    // order of the file.
    for (auto& [key, value] : cj.items()) {
      if (key == "type") continue;
      ctx.SetField(typeName + "." + key);
      // Handled before the field lookup, because enabled is state of every component and not a
      // field of the type.
      if (key == "enabled") {
        if (!value.is_boolean()) ctx.Fail("expected a boolean");
        comp->SetEnabled(value.get<bool>());
        continue;
      }
      const FieldInfo* field = type->FindField(key);
      if (!field) ctx.Fail("unknown field");
      field->read(*comp, value, ctx);
    }
  }
  ctx.SetField("");
}

std::unique_ptr<GameObject> ReadObject(const json& j, FileContext& ctx, const std::string& parentPath) {
  if (!j.is_object()) {
    ctx.SetObjectPath(parentPath + "/?");
    ctx.Fail("an object must be a JSON object");
  }
  std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
  const std::string path = ChildPath(parentPath, name.empty() ? "?" : name);
  ctx.SetObjectPath(path);
  ctx.SetField("");
  for (auto& [key, value] : j.items())
    if (!kObjectKeys.contains(key)) ctx.Fail("unknown key \"" + key + "\"");

  std::unique_ptr<GameObject> obj;
  bool fromTemplate = j.contains("template");
  if (fromTemplate) {
    if (!j["template"].is_string()) ctx.Fail("\"template\" must be a template name");
    // The clone takes the overrides below, so the cached master stays as its file describes it.
    obj = CloneTree(*LoadTemplate(j["template"].get<std::string>()));
    ctx.SetObjectPath(path);
  } else {
    if (name.empty()) ctx.Fail("an object needs a \"name\"");
    obj = std::make_unique<GameObject>(name);
  }
  // An instance without a name keeps the one of its template.
  if (!name.empty()) obj->name = name;

  // Returns the value of an optional key, or null when it is absent, and first sets the context's
  // field so that a failure while reading the value names that key.
  auto field = [&](const char* key) -> const json* {
    if (!j.contains(key)) return nullptr;
    ctx.SetField(key);
    return &j[key];
  };
  if (auto v = field("tag")) {
    FieldCodec<std::string>::Read(obj->tag, *v, ctx);
  }
  if (auto v = field("layer")) FieldCodec<int>::Read(obj->layer, *v, ctx);
  if (auto v = field("active")) {
    bool on = true;
    FieldCodec<bool>::Read(on, *v, ctx);
    obj->SetActive(on);
  }
  // Starts from the values the object has, so an instance that gives only a position keeps the
  // rotation and scale of its template.
  Vec3 p = obj->localPosition(), r = obj->localEulerAngles(), s = obj->localScale();
  if (auto v = field("position")) FieldCodec<Vec3>::Read(p, *v, ctx);
  if (auto v = field("rotation")) FieldCodec<Vec3>::Read(r, *v, ctx);
  if (auto v = field("scale")) FieldCodec<Vec3>::Read(s, *v, ctx);
  obj->SetLocalPosition(p);
  obj->SetLocalEulerAngles(r);
  obj->SetLocalScale(s);
  ctx.SetField("");

  // Components come before children, because reading a child moves the context's object path to
  // that child and errors in these components would then name the wrong object.
  if (j.contains("components")) ReadComponents(*obj, j["components"], ctx, fromTemplate);
  if (j.contains("children")) {
    if (!j["children"].is_array()) ctx.Fail("\"children\" must be an array");
    // Children listed on an instance are added to those cloned from the template; they do not
    // replace or change them.
    for (const auto& cj : j["children"]) obj->AddChild(ReadObject(cj, ctx, path));
  }
  return obj;
}

// Counts JSON levels, not objects: a child costs two, its "children" array and itself, so a tree
// can be about fifty objects deep.
constexpr int kMostJsonDepth = 100;

// A JSON file of the content folder, by its relative path.
json ParseContent(const std::string& file) {
  std::string text;
  try {
    text = Engine::Get().ReadContent(file);
  } catch (const ContentError& e) {
    throw SceneFileError(e.what());
  }
  // Deeper nesting than any scene needs would only run the readers out of stack.
  const auto withinDepth = [&file](int depth, json::parse_event_t, json&) {
    if (depth > kMostJsonDepth)
      throw SceneFileError(file + ": nested deeper than " + std::to_string(kMostJsonDepth) + " levels");
    return true;
  };
  try {
    return json::parse(text, withinDepth);
  } catch (const json::exception& e) {  // also a number past a double ("1e400")
    throw SceneFileError(file + ": not valid JSON: " + e.what());
  }
}

std::vector<std::unique_ptr<GameObject>> ReadObjects(const json& list, FileContext& ctx) {
  std::vector<std::unique_ptr<GameObject>> out;
  for (const auto& oj : list) {
    out.push_back(ReadObject(oj, ctx, ""));
    // The raw pointer stays valid while the vector grows, as only the owning pointers move.
    ctx.roots.push_back(out.back().get());
  }
  ctx.SetObjectPath("");
  // Must follow the loop: by now every root is in ctx.roots, so a reference in the first object
  // can reach the last one.
  ctx.RunDeferred();
  return out;
}

}  // namespace

namespace {
// Collects faults parent before children and does not throw, so one error can list them all.
void AddUnmet(const GameObject& o, const std::string& file, std::vector<std::string>& out) {
  for (const auto& c : o.components())
    for (const std::string& fault : c->type().UnmetRequirements(*c))
      out.push_back(file + ": " + o.Path() + ": " + c->type().name + "." + fault);
  for (int i = 0; i < o.childCount(); ++i) AddUnmet(*o.GetChild(i), file, out);
}
}  // namespace

void CheckRequirements(const std::vector<const GameObject*>& roots, const std::string& file) {
  std::vector<std::string> unmet;
  for (const GameObject* root : roots) AddUnmet(*root, file, unmet);
  if (unmet.empty()) return;
  std::string message = "scene data leaves " + std::to_string(unmet.size()) + " required field" +
                        (unmet.size() == 1 ? "" : "s") + " wrong: ";
  for (size_t i = 0; i < unmet.size(); ++i) message += (i ? "; " : "") + unmet[i];
  throw SceneFileError(message);
}

std::vector<std::unique_ptr<GameObject>> ReadSceneJson(const json& doc, const std::string& fileLabel) {
  FileContext ctx(fileLabel);
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    ctx.Fail("a scene file needs an \"objects\" array");
  for (auto& [key, value] : doc.items())
    if (key != "objects") ctx.Fail("unknown key \"" + key + "\"");
  auto objects = ReadObjects(doc["objects"], ctx);
  std::vector<const GameObject*> roots;
  for (auto& o : objects) roots.push_back(o.get());
  // Runs after ReadObjects because deferred references are set only there. LoadTemplate makes no
  // such check, so a template may leave a required field for its instances to fill.
  CheckRequirements(roots, fileLabel);
  return objects;
}

std::vector<std::unique_ptr<GameObject>> ReadSceneFile(const std::string& file) {
  return ReadSceneJson(ParseContent(file), file);
}

GameObject* LoadTemplate(const std::string& name) {
  // The name goes straight into a file path, so anything that could lead out of the templates
  // folder is refused.
  if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
      name.find("..") != std::string::npos)
    throw SceneFileError("template name \"" + name + "\" is not a plain name");
  AssetCache& cache = Engine::Get().assets();
  if (auto it = cache.templates.find(name); it != cache.templates.end()) return it->second.get();
  const std::string file = "templates/" + name + ".json";
  // If A holds an instance of B and B one of A, the second request for A finds it still loading
  // and stops here instead of recursing without end.
  if (cache.templatesLoading.contains(name)) throw SceneFileError(file + ": the template contains itself");
  cache.templatesLoading.insert(name);
  // Takes the name off the loading set on every way out, also when an exception leaves, so that a
  // failed load can be tried again and is not mistaken for a cycle.
  struct Done {
    std::set<std::string, std::less<>>& loading;
    const std::string& name;
    ~Done() { loading.erase(name); }
  } done{cache.templatesLoading, name};
  json doc = ParseContent(file);
  FileContext ctx(file);
  if (!doc.is_object() || !doc.contains("object") || doc.size() != 1)
    ctx.Fail("a template file holds exactly {\"object\": OBJECT}");
  auto roots = ReadObjects(json::array({doc["object"]}), ctx);
  GameObject* raw = roots.front().get();
  // Cached only once the whole file was read without error; the cache owns the object from here
  // on, and raw still points to it.
  cache.templates[name] = std::move(roots.front());
  return raw;
}

namespace {
// First pass of CloneTree: builds objects and components with default fields, and records in the
// map which copy stands for which original.
std::unique_ptr<GameObject> CopyShape(const GameObject& src, CloneMap& map,
                                      std::vector<std::pair<Component*, const Component*>>& pairs) {
  auto dst = std::make_unique<GameObject>(src.name);
  dst->tag = src.tag;
  dst->layer = src.layer;
  dst->SetActive(src.activeSelf());
  dst->SetLocalPosition(src.localPosition());
  dst->SetLocalEulerAngles(src.localEulerAngles());
  dst->SetLocalScale(src.localScale());
  map.map[&src] = dst.get();
  for (auto& c : src.components()) {
    Component* copy = dst->AddComponent(c->type());
    copy->SetEnabled(c->enabled());
    map.map[c.get()] = copy;
    pairs.emplace_back(copy, c.get());
  }
  for (int i = 0; i < src.childCount(); ++i) dst->AddChild(CopyShape(*src.GetChild(i), map, pairs));
  return dst;
}
}  // namespace

std::unique_ptr<GameObject> CloneTree(const GameObject& original) {
  CloneMap map;
  std::vector<std::pair<Component*, const Component*>> pairs;
  auto root = CopyShape(original, map, pairs);
  // Second pass, once the map is complete: a component of the root may refer to the last child,
  // whose copy did not exist when the root's was made. Component state outside the registered
  // fields, apart from enabled, is not carried over.
  for (auto& [dst, src] : pairs)
    for (const FieldInfo& f : src->type().fields) f.copy(*dst, *src, map);
  return root;
}

}  // namespace pw
