/*
 * Maps type names to getters for their descriptions, and converts Value variants to concrete C++
 * types. Registrations fill one shared registry before main, collecting name clashes instead of
 * throwing; CheckUnique raises them together later. Lookups by name run the stored getter on
 * demand, and the conversions fall back to zero, false, empty or null for alternatives they don't
 * handle.
 */
#include "platform/core/reflection.h"

#include <map>
#include <sstream>
#include <stdexcept>

#include "platform/core/game_object.h"

namespace pw {

namespace {
struct Registry {
  std::map<std::string, TypeRegistry::Getter, std::less<>> byName;
  std::map<std::string, std::string, std::less<>> sourceOf;
  std::map<std::type_index, std::string> names;
  std::vector<std::string> duplicates;
};
// Built on first use, so registrations from static initialisers work in whatever order those run.
Registry& registry() {
  static Registry r;
  return r;
}

// The result points into the list itself, so it is valid only while that list is unchanged.
template <class T>
const T* FindByName(const std::vector<T>& list, std::string_view n) {
  // Later entries (a derived type's) win over those taken over from a base.
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (it->name == n) return &*it;
  return nullptr;
}
}  // namespace

// Each check may append its own faults, so the caller gets them all at once; an empty result means
// everything is met.
std::vector<std::string> TypeInfo::UnmetRequirements(const Component& c) const {
  std::vector<std::string> faults;
  for (const auto* list : requirements)
    for (const RequirementInfo& r : *list) r.check(c, faults);
  return faults;
}

const FieldInfo* TypeInfo::FindField(std::string_view n) const { return FindByName(fields, n); }
const OperationInfo* TypeInfo::FindOperation(std::string_view n) const { return FindByName(operations, n); }
const RoutineInfo* TypeInfo::FindRoutine(std::string_view n) const { return FindByName(routines, n); }

void TypeRegistry::Add(const char* name, std::type_index cppType, Getter getter, const char* source) {
  auto& r = registry();
  // Registration runs before main, where nothing can be reported: keep the first and say so
  // when the engine starts.
  if (auto it = r.sourceOf.find(name); it != r.sourceOf.end()) {
    r.duplicates.push_back(std::string("type \"") + name + "\" is registered twice: in " + it->second + " and in " +
                           source);
    // Leaves before the maps are touched, so a C++ type refused here gets no entry in names and
    // NameOf falls back to its raw type name.
    return;
  }
  r.byName[name] = getter;
  r.sourceOf[name] = source;
  r.names[cppType] = name;
}

void TypeRegistry::CheckUnique() {
  const auto& d = registry().duplicates;
  if (d.empty()) return;
  std::string message;
  for (const auto& line : d) message += (message.empty() ? "" : "; ") + line;
  throw std::runtime_error(message);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto& r = registry();
  auto it = r.byName.find(name);
  // The address outlives this call, so a getter has to return a reference to something lasting.
  return it == r.byName.end() ? nullptr : &it->second();
}

std::string TypeRegistry::NameOf(std::type_index cppType) {
  auto& r = registry();
  auto it = r.names.find(cppType);
  return it == r.names.end() ? std::string(cppType.name()) : it->second;
}

namespace detail {

// Default stream formatting keeps six significant digits: 2.0 gives "2" and 1234567 gives
// "1.23457e+06".
std::string NumberText(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// Floats are cut toward zero, 2.9 to 2 and -2.9 to -2, and must fit an int once cut.
int ValueToInt(const Value& v) {
  if (auto p = std::get_if<int>(&v)) return *p;
  if (auto p = std::get_if<float>(&v)) return static_cast<int>(*p);
  if (auto p = std::get_if<bool>(&v)) return *p ? 1 : 0;
  return 0;
}
float ValueToFloat(const Value& v) {
  if (auto p = std::get_if<float>(&v)) return *p;
  if (auto p = std::get_if<int>(&v)) return static_cast<float>(*p);
  return 0;
}
// Floats aren't converted: even 1.0 reads as false.
bool ValueToBool(const Value& v) {
  if (auto p = std::get_if<bool>(&v)) return *p;
  if (auto p = std::get_if<int>(&v)) return *p != 0;
  return false;
}
std::string ValueToString(const Value& v) {
  if (auto p = std::get_if<std::string>(&v)) return *p;
  return {};
}
// A component reference leads to the object it sits on; a reference to something destroyed gives
// null.
GameObject* ValueToObject(const Value& v) {
  if (auto p = std::get_if<Ref<GameObject>>(&v)) return p->get();
  if (auto p = std::get_if<Ref<Component>>(&v)) return p->get() ? &p->get()->gameObject() : nullptr;
  return nullptr;
}
Component* ValueToComponentRef(const Value& v) {
  if (auto p = std::get_if<Ref<Component>>(&v)) return p->get();
  return nullptr;
}

}  // namespace detail
}  // namespace pw
