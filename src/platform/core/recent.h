#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace pw {

// Appends to a list that keeps only recent items: when it holds capacity items the older
// half is dropped first, so memory stays bounded and appending stays cheap on average.
// Returns how many items were dropped.
template <typename T>
std::size_t PushRecent(std::vector<T>& items, T item, std::size_t capacity) {
  std::size_t dropped = 0;
  if (items.size() >= capacity) {
    dropped = items.size() - capacity / 2;
    items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(dropped));
  }
  items.push_back(std::move(item));
  return dropped;
}

}  // namespace pw
