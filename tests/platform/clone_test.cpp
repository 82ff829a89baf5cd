// Cloning a tree copies fields and remaps references that point inside the tree.
#include <gtest/gtest.h>

#include "support/probe.h"
#include "support/test_engine.h"

namespace pw::test {
namespace {

TEST(Clone, RemapsInsideReferencesAndKeepsOutsideOnes) {
  auto engine = MakeEngine();
  GameObject* outside = engine->CreateObject("Outside");
  GameObject* a = engine->CreateObject("A");
  GameObject* b = engine->CreateObject("B", a);
  b->SetLocalPosition({3, 4, 0});
  auto* pa = a->AddComponent<Probe>();
  auto* pb = b->AddComponent<Probe>();
  pa->friend_ = b;
  pa->probe = pb;
  // One reference inside the tree and one outside in the same list, so the choice to remap must be
  // made for each element.
  pa->list = {a, outside};
  pa->count = 7;
  pb->friend_ = outside;
  pb->SetEnabled(false);
  // Switched off before cloning, so that the copy of B is made inactive and gets no callbacks.
  b->SetActive(false);

  GameObject* copy = engine->Instantiate(*a);
  ASSERT_NE(copy, a);
  // Find reaches the copied child although it is inactive.
  GameObject* copyB = copy->Find("B");
  ASSERT_NE(copyB, nullptr);
  ASSERT_NE(copyB, b);
  auto* ca = copy->GetComponent<Probe>();
  auto* cb = copyB->GetComponent<Probe>();
  EXPECT_EQ(ca->count, 7);
  EXPECT_EQ(ca->friend_.get(), copyB);
  // References to components are remapped like those to objects: the copy's probe is the one on
  // its own child.
  EXPECT_EQ(ca->probe.get(), cb);
  EXPECT_EQ(ca->list[0].get(), copy);
  EXPECT_EQ(ca->list[1].get(), outside);
  EXPECT_EQ(cb->friend_.get(), outside);
  EXPECT_FALSE(cb->enabled());
  EXPECT_FALSE(copyB->activeSelf());
  EXPECT_EQ(copyB->localPosition(), Vec3(3, 4, 0));
  // The clone is live: it woke up; the inactive child did not.
  EXPECT_EQ(ca->calls, (std::vector<std::string>{"Awake", "OnEnable"}));
  EXPECT_TRUE(cb->calls.empty());
}

TEST(Clone, DestroyedTargetsReadAsEmpty) {
  auto engine = MakeEngine();
  GameObject* a = engine->CreateObject("A");
  GameObject* b = engine->CreateObject("B");
  auto* p = a->AddComponent<Probe>();
  p->friend_ = b;
  engine->Destroy(b);
  // Destroy merely marks the object: the reference stays usable until the frame ends.
  EXPECT_TRUE(p->friend_) << "destroyed at the end of the frame";
  engine->Tick();
  EXPECT_FALSE(p->friend_);
  // Going through an emptied reference throws instead of touching the destroyed object.
  EXPECT_THROW(p->friend_->SetActive(true), MissingReference);
}

}  // namespace
}  // namespace pw::test
