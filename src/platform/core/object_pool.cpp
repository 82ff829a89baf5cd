#include "platform/core/object_pool.h"

#include <array>
#include <new>
#include <vector>

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

namespace pw {

namespace {
constexpr std::size_t kGrain = 16;      // the alignment that new guarantees
constexpr std::size_t kLargest = 512;   // larger ones come from the general heap
constexpr std::size_t kSlabBytes = 16 * 1024;
// Once a size holds this much, its slabs are this large and ask for huge pages: a scene of
// many objects then walks them without a page-table miss every few objects.
constexpr std::size_t kHugeSlabBytes = 2 * 1024 * 1024;

struct FreeSlot {
  FreeSlot* next;
};

// The slots of one size: freed ones first, then the untouched rest of the newest slab.
struct SizeClass {
  FreeSlot* freed = nullptr;
  char* next = nullptr;
  char* end = nullptr;
  std::size_t slabBytes = 0;  // of all its slabs so far
};

// A new slab for a size class: small ones while the class is small, then huge-page ones.
char* NewSlab(SizeClass& c, std::size_t& bytes) {
  const bool huge = c.slabBytes >= kHugeSlabBytes;
  bytes = huge ? kHugeSlabBytes : kSlabBytes;
  void* slab = ::operator new(bytes, std::align_val_t{huge ? kHugeSlabBytes : ObjectPool::kAlignment});
  if (huge) madvise(slab, bytes, MADV_HUGEPAGE);  // a hint: without huge pages it works as well
  c.slabBytes += bytes;
  return static_cast<char*>(slab);
}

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
    std::size_t bytes = 0;
    char* slab = NewSlab(c, bytes);
    pool.slabs.push_back(slab);
    ASAN_POISON_MEMORY_REGION(slab, bytes);
    c.next = slab;
    c.end = slab + bytes;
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
