#pragma once
// Where components live: those of one size side by side, in the order they were made, so
// that the frame's walks over them (FixedUpdate, Update, LateUpdate) read memory in order
// instead of hopping between the scattered allocations of objects, names and references.
// Components are made and destroyed on the main thread only.
#include <cstddef>

namespace pw {

class ComponentPool {
 public:
  static void* Allocate(std::size_t bytes);
  static void Free(void* p, std::size_t bytes) noexcept;
};

}  // namespace pw
