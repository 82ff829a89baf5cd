#pragma once
// Where scene objects, components and the small records the engine keeps per object live:
// those of one size side by side, in the order they were made, so that the frame's walks over
// them (FixedUpdate, Update, LateUpdate, tweens, routines) read memory in order instead of
// hopping between scattered heap blocks, and freeing one is a push on a list. Slabs are aligned
// to a cache line, so a type aligned to one gets aligned slots. Everything stored here is made
// and freed on the main thread only.
#include <cstddef>
#include <new>

namespace pw {

class ObjectPool {
 public:
  static constexpr std::size_t kAlignment = 64;  // the most alignment the pool gives
  static void* Allocate(std::size_t bytes);
  static void Free(void* p, std::size_t bytes) noexcept;
};

// A base that gives a class, and what derives from it, its storage from the pool.
struct PooledStorage {
  static void* operator new(std::size_t bytes) { return ObjectPool::Allocate(bytes); }
  static void operator delete(void* p, std::size_t bytes) noexcept { ObjectPool::Free(p, bytes); }
  // Aligned more than a cache line: from the general heap.
  static void* operator new(std::size_t bytes, std::align_val_t a) {
    return Fits(a) ? ObjectPool::Allocate(bytes) : ::operator new(bytes, a);
  }
  static void operator delete(void* p, std::size_t bytes, std::align_val_t a) noexcept {
    if (Fits(a))
      ObjectPool::Free(p, bytes);
    else
      ::operator delete(p, a);
  }

 private:
  static constexpr bool Fits(std::align_val_t a) { return static_cast<std::size_t>(a) <= ObjectPool::kAlignment; }
};

// An allocator of the pool for the small lists each object keeps (its components, its
// children), so that they lie beside the objects made with them.
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(ObjectPool::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { ObjectPool::Free(p, n * sizeof(T)); }
  friend bool operator==(const PoolAllocator&, const PoolAllocator&) { return true; }
};

}  // namespace pw
