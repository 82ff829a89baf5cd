#pragma once
// Every existing instance of a component class that lists itself (from its constructor and
// destructor), for the few lookups that would otherwise walk the whole scene tree each frame
// (the main camera, the root canvases). The list is in no particular order.
#include <vector>

namespace pw {

template <class T>
class InstanceList {
 public:
  static void Add(T* instance) { items().push_back(instance); }
  static void Remove(T* instance) { std::erase(items(), instance); }
  static const std::vector<T*>& All() { return items(); }

 private:
  // Never freed, so that instances destroyed while the program exits can still leave it.
  static std::vector<T*>& items() {
    static auto* list = new std::vector<T*>();
    return *list;
  }
};

}  // namespace pw
