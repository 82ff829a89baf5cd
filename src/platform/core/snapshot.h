#pragma once
// References to the items of a list as it stands, for a walk whose callbacks may add, move or
// destroy items of the list: an item destroyed meanwhile reads as null. Every snapshot of a
// kind lies on one stack, a walk inside a walk above the outer one's, so that walks allocate
// nothing once the stack has grown to the deepest of them.
#include <cstddef>
#include <vector>

#include "platform/core/object.h"

namespace pw {

template <class T>
class Snapshot {
 public:
  // `items` holds owning pointers (unique_ptr) to T.
  template <class Owners>
  explicit Snapshot(const Owners& items) : base_(Stack().size()) {
    for (const auto& p : items) Stack().emplace_back(p.get());
    end_ = Stack().size();
  }
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;
  ~Snapshot() { Stack().resize(base_); }

  std::size_t size() const { return end_ - base_; }
  // The item, or null when it was destroyed since.
  T* operator[](std::size_t i) const { return Stack()[base_ + i].get(); }

 private:
  // Never freed: a walk may run while the program's statics are destroyed.
  static std::vector<Ref<T>>& Stack() {
    static auto* stack = new std::vector<Ref<T>>();
    return *stack;
  }
  std::size_t base_, end_;
};

}  // namespace pw
