#include "platform/core/object_pool.h"

#include <array>
#include <new>
#include <vector>

#include <sanitizer/asan_interface.h>

namespace pw {

namespace {
constexpr std::size_t kGrain = 16;      // the alignment that new guarantees
constexpr std::size_t kLargest = 512;   // larger ones come from the general heap
constexpr std::size_t kSlabBytes = 16 * 1024;

struct FreeSlot {
  FreeSlot* next;
};

// The slots of one size: freed ones first, then the untouched rest of the newest slab.
struct SizeClass {
  FreeSlot* freed = nullptr;
  char* next = nullptr;
  char* end = nullptr;
};

struct Pool {
  std::array<SizeClass, kLargest / kGrain> classes;
  std::vector<void*> slabs;  // kept for the life of the process
};

// Never destroyed: what it holds may outlive every other static.
Pool& ThePool() {
  static Pool& pool = *new Pool;
  return pool;
}

std::size_t Rounded(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain * kGrain; }
}  // namespace

void* ObjectPool::Allocate(std::size_t bytes) {
  if (bytes > kLargest) return ::operator new(bytes, std::align_val_t{kAlignment});
  const std::size_t size = Rounded(bytes == 0 ? 1 : bytes);
  Pool& pool = ThePool();
  SizeClass& c = pool.classes[size / kGrain - 1];
  if (FreeSlot* slot = c.freed) {
    ASAN_UNPOISON_MEMORY_REGION(slot, size);
    c.freed = slot->next;
    return slot;
  }
  if (static_cast<std::size_t>(c.end - c.next) < size) {
    // Room first, so that the slab cannot be lost to a failed push.
    if (pool.slabs.size() == pool.slabs.capacity()) pool.slabs.reserve(2 * pool.slabs.size() + 16);
    char* slab = static_cast<char*>(::operator new(kSlabBytes, std::align_val_t{kAlignment}));
    pool.slabs.push_back(slab);
    ASAN_POISON_MEMORY_REGION(slab, kSlabBytes);
    c.next = slab;
    c.end = slab + kSlabBytes;
  }
  void* p = c.next;
  c.next += size;
  ASAN_UNPOISON_MEMORY_REGION(p, size);
  return p;
}

void ObjectPool::Free(void* p, std::size_t bytes) noexcept {
  if (!p) return;
  if (bytes > kLargest) {
    ::operator delete(p, std::align_val_t{kAlignment});
    return;
  }
  const std::size_t size = Rounded(bytes == 0 ? 1 : bytes);
  SizeClass& c = ThePool().classes[size / kGrain - 1];
  auto* slot = static_cast<FreeSlot*>(p);
  slot->next = c.freed;
  c.freed = slot;
  // A freed slot reads as freed to the sanitizer until its slot is used again.
  ASAN_POISON_MEMORY_REGION(p, size);
}

}  // namespace pw
