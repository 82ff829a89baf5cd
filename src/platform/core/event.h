#pragma once
// An event bound in scene data: a list of operations to call by name, each on a target
// object (optionally naming the component type), with at most one argument; code may add
// listeners too. In a scene file:
//   "onClick": [{"target": "/Canvas/Menu", "call": "SelectTopic", "arg": 3},
//               {"target": "/Canvas/Menu", "component": "Menu", "call": "OpenExit"}]
// "arg" is a number, boolean, string, or {"ref": "/Object/Path"}.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/value.h"

namespace pw {

struct EventCall {
  Ref<GameObject> target;
  std::string component;   // type name; empty: the first component that has the operation
  std::string operation;
  Value arg;
};

class EventList {
 public:
  std::vector<EventCall> calls;

  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  // Calls every bound operation, then every listener. A call whose target is gone, or that
  // names an operation the target lacks, is logged and skipped.
  void Invoke() const;
  bool empty() const { return calls.empty() && listeners_.empty(); }

 private:
  std::vector<std::function<void()>> listeners_;
};

template <>
struct FieldCodec<EventList> {
  static void Read(EventList& f, const nlohmann::json& j, LoadContext& c);
  static void Copy(EventList& dst, const EventList& src, const CloneMap& m);
};

}  // namespace pw
