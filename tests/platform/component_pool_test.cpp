// Component storage: every size and alignment of component gets room of its own, and freed
// room is used again.
#include "platform/core/component.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

namespace pw {
namespace {

template <std::size_t Bytes>
class Sized : public Component {
 public:
  unsigned char data[Bytes];
};

// Aligned more than any allocator gives by chance.
class alignas(1024) OverAligned : public Component {
 public:
  unsigned char data[40];
};

// Aligned to a cache line, as scene objects are.
class alignas(64) LineAligned : public Component {
 public:
  unsigned char data[100];
};

// Made side by side with others of its kind, filled to its last byte (the sanitizer reports
// an overlap or a slot too small), then freed.
template <class T>
void MakeFillAndFree(const char* name, int count = 40) {
  SCOPED_TRACE(name);
  std::vector<std::unique_ptr<Component>> made;
  for (int i = 0; i < count; ++i) {
    auto* c = new T();
    made.emplace_back(c);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(c) % alignof(T), 0u);
    std::memset(c->data, i, sizeof c->data);
  }
  for (size_t i = 0; i < made.size(); ++i)
    EXPECT_EQ(static_cast<T&>(*made[i]).data[sizeof(T::data) - 1], static_cast<unsigned char>(i));
}

TEST(ComponentPoolTest, EverySizeAndAlignmentGetsRoomOfItsOwn) {
  MakeFillAndFree<Sized<1>>("smallest");
  MakeFillAndFree<Sized<200>>("middling");
  MakeFillAndFree<Sized<512 - sizeof(Component)>>("largest pooled");
  MakeFillAndFree<Sized<513>>("from the general heap");
  MakeFillAndFree<OverAligned>("over-aligned");
  MakeFillAndFree<LineAligned>("aligned to a cache line");
  // Past the few megabytes after which a size takes its room in large slabs.
  MakeFillAndFree<Sized<300>>("many", 20000);
}

TEST(ComponentPoolTest, FreedRoomIsUsedAgain) {
  std::set<Component*> seen;
  for (int i = 0; i < 1000; ++i) {
    auto c = std::make_unique<Sized<24>>();
    seen.insert(c.get());
  }
  EXPECT_LE(seen.size(), 2u);
}

}  // namespace
}  // namespace pw
