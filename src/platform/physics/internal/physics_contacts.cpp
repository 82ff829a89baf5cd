/*
 * Turns the list of touching collider pairs into callbacks on components. Update replaces the
 * tracked pairs with the new list, carries over by key which pairs were already known, and
 * delivers Enter or Stay for those and then Exit for the ones that ended. Forget and Drop take a
 * single collider's pairs out between or during updates. pairs_ holds the delivery order and
 * index_ the position of each key in it, so the two must change together.
 */
#include "platform/physics/internal/physics_contacts.h"

#include <functional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/guarded.h"
#include "platform/physics/physics.h"
#include "platform/physics/internal/physics_geometry.h"

namespace pw {

namespace {

// The objects whose components hear about a collider's contacts.
std::vector<Ref<GameObject>> Listeners(Collider2D& self) {
  std::vector<Ref<GameObject>> out{&self.gameObject()};
  // Skipped when the body sits on the collider's own object, whose components would otherwise hear
  // each event twice.
  if (Rigidbody2D* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject())
    out.emplace_back(&rb->gameObject());
  return out;
}

const char* CallbackName(bool trigger, int phase) {
  // Rows follow the trigger flag and columns the order of Phase, so reordering that enum means
  // reordering these names.
  static const char* const names[2][3] = {{"OnCollisionEnter2D", "OnCollisionStay2D", "OnCollisionExit2D"},
                                          {"OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D"}};
  return names[trigger][phase];
}

}  // namespace

size_t ContactTracker::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>{}(k.lo);
  return h ^ (std::hash<const void*>{}(k.hi) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

// Gives (a, b) and (b, a) the same key. std::less orders unrelated pointers reliably, which a
// plain < does not promise.
ContactTracker::Key ContactTracker::KeyOf(const Collider2D* a, const Collider2D* b) {
  return std::less<const Collider2D*>{}(a, b) ? Key{a, b} : Key{b, a};
}

// Needed after a removal, because erasing from pairs_ shifts the positions behind it. Keys come
// from the raw pointers in touch, so they still match when a Ref has gone null.
void ContactTracker::Reindex() {
  index_.clear();
  for (size_t i = 0; i < pairs_.size(); ++i) index_[KeyOf(pairs_[i].touch.a, pairs_[i].touch.b)] = i;
}

bool ContactTracker::Tracked(const Pair& p) const {
  return p.a && p.b && index_.contains(KeyOf(p.touch.a, p.touch.b));
}

void ContactTracker::Update(const std::vector<Touch>& touching) {
  std::vector<Pair> previous = std::move(pairs_);
  auto previousIndex = std::move(index_);
  pairs_.clear();
  index_.clear();
  for (const Touch& t : touching) {
    Key key = KeyOf(t.a, t.b);
    // A pair listed twice keeps its first touch and gets one event per step.
    if (index_.contains(key)) continue;
    index_[key] = pairs_.size();
    // A pair known from the previous step starts as entered and so gets Stay instead of a second
    // Enter.
    pairs_.push_back(Pair{t.a, t.b, t, previousIndex.contains(key)});
  }
  std::vector<Pair> ended;
  for (Pair& p : previous)
    if (!index_.contains(KeyOf(p.touch.a, p.touch.b))) ended.push_back(std::move(p));

  // Callbacks may change the tracked pairs: walk the keys, deliver copies.
  std::vector<Key> keys;
  for (const Pair& p : pairs_) keys.push_back(KeyOf(p.touch.a, p.touch.b));
  for (const Key& key : keys) {
    // Looked up again for each key, since an earlier callback may have removed this pair or moved
    // it to another position.
    auto it = index_.find(key);
    if (it == index_.end()) continue;
    Pair& tracked = pairs_[it->second];
    Phase phase = tracked.entered ? Phase::Stay : Phase::Enter;
    // Set before delivery, so that a callback that disables one of the colliders makes Forget
    // report the Exit of this pair.
    tracked.entered = true;
    // A reference into pairs_ could dangle once a callback removes pairs.
    Pair copy = tracked;
    Deliver(copy, phase);
  }
  for (const Pair& p : ended) Deliver(p, Phase::Exit);
}

// Removes the collider's pairs from both containers and hands them to the caller, so nothing is
// tracked any more by the time Forget calls back.
std::vector<ContactTracker::Pair> ContactTracker::Take(Collider2D& collider) {
  std::vector<Pair> taken;
  std::erase_if(pairs_, [&](Pair& p) {
    if (p.touch.a != &collider && p.touch.b != &collider) return false;
    taken.push_back(std::move(p));
    return true;
  });
  if (!taken.empty()) Reindex();
  return taken;
}

void ContactTracker::Forget(Collider2D& collider) {
  for (const Pair& p : Take(collider))
    if (p.entered) Deliver(p, Phase::Exit);
}

void ContactTracker::Drop(Collider2D& collider) { Take(collider); }

void ContactTracker::Deliver(const Pair& pair, Phase phase) {
  DeliverSide(pair, true, phase);
  DeliverSide(pair, false, phase);
}

void ContactTracker::DeliverSide(const Pair& pair, bool sideA, Phase phase) {
  // Exit skips the tracking check because ended pairs have already left index_.
  auto live = [&] { return pair.a && pair.b && (phase == Phase::Exit || Tracked(pair)); };
  if (!live()) return;
  Collider2D& self = *(sideA ? pair.a : pair.b);
  Collider2D& other = *(sideA ? pair.b : pair.a);
  const Touch& t = pair.touch;
  Collision2D collision;
  collision.collider = &other;
  collision.otherCollider = &self;
  if (!t.trigger && phase != Phase::Exit) {
    // With a stored normal of (1, 0), side a receives (-1, 0), pointing from b to itself, and side
    // b receives (1, 0). The stored velocity is b's minus a's, already right for side a, so it
    // takes the opposite sign.
    float sign = sideA ? -1.f : 1.f;  // the stored normal points from a to b
    collision.point = ToVec2(t.point);
    collision.normal = ToVec2(t.normal) * sign;
    collision.relativeVelocity = ToVec2(t.relativeVelocity) * -sign;
  }
  const char* name = CallbackName(t.trigger, static_cast<int>(phase));
  for (const Ref<GameObject>& object : Listeners(self)) {
    if (!object) continue;
    std::vector<Ref<Component>> components;
    // A copy of the list, since a callback may add or remove components while it is walked.
    for (auto& c : object->components()) components.emplace_back(c.get());
    for (const Ref<Component>& ref : components) {
      Component* c = ref.get();
      // Checked before each component: an earlier callback may have destroyed this one or ended
      // the pair.
      if (!c || !live()) continue;
      Guarded(
          [&] {
            if (t.trigger) {
              if (phase == Phase::Enter) c->OnTriggerEnter2D(&other);
              else if (phase == Phase::Stay) c->OnTriggerStay2D(&other);
              else c->OnTriggerExit2D(&other);
            } else {
              if (phase == Phase::Enter) c->OnCollisionEnter2D(collision);
              else if (phase == Phase::Stay) c->OnCollisionStay2D(collision);
              else c->OnCollisionExit2D(collision);
            }
          },
          // The callback may have destroyed its own object before raising the error.
          [&] {
            return ref ? ref->type().name + "." + name + " on " + ref->gameObject().Path()
                       : std::string(name) + " on a destroyed object";
          });
    }
  }
}

}  // namespace pw
