#pragma once
// The items of each component (routines, delayed calls), so that what concerns one component
// touches only its own items. A component keeps the number of its list in a field of its own
// (-1: it has none), and each listed item keeps it in `list`: finding a component's items is
// an index, never a lookup by address, and a component with none costs nothing to ask.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace pw {

template <class Item>
class OwnerIndex {
 public:
  // Lists the item under the owner whose field is `list`.
  void Add(int& list, Item* item) {
    if (list < 0) list = Open(&list);
    item->list = list;
    lists_[list].items.push_back(item);
  }
  // Unlists the item, if it is listed; an owner whose last item goes has no list again.
  void Remove(Item* item) {
    const int at = item->list;
    if (at < 0) return;
    item->list = -1;
    std::vector<Item*>& items = lists_[at].items;
    items.erase(std::find(items.begin(), items.end(), item));
    if (items.empty()) Close(at);
  }
  // Unlists the owner's items, then calls `f` on each (which may change the index). The items
  // wait on one stack, a call inside `f` above the outer one's, and the list keeps its room for
  // its next owner, so that this allocates nothing once the index has grown.
  template <class F>
  void TakeEach(int& list, F&& f) {
    if (list < 0) return;
    const int at = list;
    const std::size_t base = taken_.size();
    std::vector<Item*>& items = lists_[at].items;
    for (Item* item : items) item->list = -1;
    taken_.insert(taken_.end(), items.begin(), items.end());
    items.clear();
    Close(at);
    const std::size_t end = taken_.size();
    struct Drop {
      std::vector<Item*>& stack;
      std::size_t base;
      ~Drop() { stack.resize(base); }
    } drop{taken_, base};
    for (std::size_t i = base; i < end; ++i) f(taken_[i]);  // by index: `f` may grow the stack
  }
  // The owner's items (a copy: acting on them may change the index).
  std::vector<Item*> Of(int list) const { return list < 0 ? std::vector<Item*>{} : lists_[list].items; }
  // The owner is being freed with items still listed: its list no longer writes to it.
  void OwnerGone(int& list) {
    if (list < 0) return;
    lists_[list].owner = nullptr;
    list = -1;
  }
  void Clear() {
    for (List& l : lists_)
      if (l.owner) *l.owner = -1;
    lists_.clear();
    free_.clear();
  }

 private:
  struct List {
    int* owner = nullptr;  // the owner's field; null once the owner is freed (or the list unused)
    std::vector<Item*> items;
  };
  int Open(int* owner) {
    int at;
    if (!free_.empty()) {
      at = free_.back();
      free_.pop_back();
    } else {
      at = static_cast<int>(lists_.size());
      lists_.emplace_back();
    }
    lists_[at].owner = owner;
    return at;
  }
  void Close(int at) {
    if (int* owner = lists_[at].owner) *owner = -1;
    lists_[at].owner = nullptr;
    free_.push_back(at);
  }

  std::vector<List> lists_;
  std::vector<int> free_;     // lists no owner uses, their room kept for the next
  std::vector<Item*> taken_;  // the items of TakeEach calls under way
};

}  // namespace pw
