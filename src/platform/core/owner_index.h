#pragma once
// The items of each component (routines, delayed calls), so that what concerns one component
// touches only its own items. Items are known by address and name their owner in `ownerKey`.
#include <unordered_map>
#include <vector>

namespace pw {

class Component;

template <class Item>
class OwnerIndex {
 public:
  void Add(Item* item) { items_[item->ownerKey].push_back(item); }
  void Remove(const Item* item) {
    auto it = items_.find(item->ownerKey);
    if (it == items_.end()) return;
    std::erase(it->second, item);
    if (it->second.empty()) items_.erase(it);
  }
  // The owner's items, now no longer indexed.
  std::vector<Item*> Take(const Component* owner) {
    auto it = items_.find(owner);
    if (it == items_.end()) return {};
    std::vector<Item*> taken = std::move(it->second);
    items_.erase(it);
    return taken;
  }
  // The owner's items (a copy: acting on them may change the index).
  std::vector<Item*> Of(const Component* owner) const {
    auto it = items_.find(owner);
    return it == items_.end() ? std::vector<Item*>{} : it->second;
  }
  void Clear() { items_.clear(); }

 private:
  std::unordered_map<const Component*, std::vector<Item*>> items_;
};

}  // namespace pw
