/*
 * Carries out the calls bound in scene data and moves them between JSON, memory and clones. Read
 * checks each entry and fills the call list, leaving non-null object references to be set when the
 * load context runs its deferred fixups. Copy redirects references for a clone, and Invoke finds
 * each operation by name on the target's components before running the listeners added by code.
 */
#include "platform/core/event.h"

#include <nlohmann/json.hpp>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"

namespace pw {

void EventList::Invoke() const {
  // Copies: a call may change this list (e.g. by loading a scene or adding listeners).
  auto calls_ = calls;
  // Taken before any call runs, so a listener added by a call first runs at the next Invoke.
  auto listeners = listeners_;
  for (const EventCall& call : calls_) {
    GameObject* target = call.target.get();
    if (!target) {
      Debug::LogWarning("event call " + call.operation + ": its target is gone");
      continue;
    }
    bool done = false;
    for (auto& comp : target->components()) {
      if (!call.component.empty() && comp->type().name != call.component) continue;
      if (comp->Call(call.operation, call.arg)) {
        done = true;
        break;
      }
    }
    if (!done) Debug::LogWarning("event call: " + target->Path() + " has no operation " + call.operation);
  }
  for (auto& l : listeners) l();
}

void FieldCodec<EventList>::Read(EventList& f, const nlohmann::json& j, LoadContext& c) {
  if (!j.is_array()) detail::WrongType(j, "an event list [{\"target\", \"call\", \"arg\"}]", c);
  f.calls.clear();
  // Sized once, before any target is read: the deferred fixups write through references into these
  // elements, so the vector must not grow or move until they have run.
  f.calls.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    const auto& e = j[i];
    if (!e.is_object() || !e.contains("call") || !e["call"].is_string() || !e.contains("target"))
      c.Fail("event call " + std::to_string(i) + " needs \"target\" and \"call\"");
    for (auto& [k, v] : e.items())
      if (k != "target" && k != "call" && k != "component" && k != "arg")
        c.Fail("event call " + std::to_string(i) + " has an unknown key \"" + k + "\"");
    EventCall& call = f.calls[i];
    call.operation = e["call"].get<std::string>();
    if (e.contains("component")) {
      if (!e["component"].is_string() || !TypeRegistry::Find(e["component"].get<std::string>()))
        c.Fail("event call " + std::to_string(i) + " names an unknown component " + e["component"].dump());
      call.component = e["component"].get<std::string>();
    }
    FieldCodec<Ref<GameObject>>::Read(call.target, e["target"], c);
    if (e.contains("arg")) {
      const auto& a = e["arg"];
      // is_number is also true for integers, so the integer test comes first: 3 becomes an int,
      // 3.5 a float.
      if (a.is_boolean()) call.arg = a.get<bool>();
      else if (a.is_number_integer()) call.arg = a.get<int>();
      else if (a.is_number()) call.arg = a.get<float>();
      else if (a.is_string()) call.arg = a.get<std::string>();
      else if (a.is_object() && a.contains("ref")) {
        auto* ref = &call.arg;
        // The variant must hold a Ref before the read, because the fixup later writes into that
        // very alternative.
        ref->emplace<Ref<GameObject>>();
        FieldCodec<Ref<GameObject>>::Read(std::get<Ref<GameObject>>(*ref), a["ref"], c);
      } else {
        c.Fail("event call " + std::to_string(i) + " has an argument of an unsupported kind");
      }
    }
  }
}

void FieldCodec<EventList>::Copy(EventList& dst, const EventList& src, const CloneMap& m) {
  dst.calls = src.calls;
  for (auto& call : dst.calls) {
    // A target inside the cloned tree becomes its clone; one outside stays shared with the source.
    // The listeners of dst are left alone.
    call.target = m.Remap(call.target.get());
    if (auto* r = std::get_if<Ref<GameObject>>(&call.arg)) *r = m.Remap(r->get());
  }
}

}  // namespace pw
