/*
 * Each component stores its index in every phase list, negative when absent. Add appends and
 * Remove nulls the entry. Tidy later closes the gaps in order, rewriting the stored indices.
 */
#include "platform/core/update_lists.h"

#include "platform/core/reflection.h"

namespace pw {

bool UpdateLists::Has(const TypeInfo& type, int phase) {
  switch (static_cast<UpdatePhase>(phase)) {
    case UpdatePhase::Fixed: return type.hasFixedUpdate;
    case UpdatePhase::Update: return type.hasUpdate;
    case UpdatePhase::Late: return type.hasLateUpdate;
  }
  return false;
}

void UpdateLists::Add(Component& c) {
  for (int p = 0; p < kPhases; ++p) {
    if (c.updateSlots_[p] >= 0 || !Has(c.type(), p)) continue;
    c.updateSlots_[p] = static_cast<int>(lists_[p].size());
    lists_[p].push_back(&c);
  }
}

void UpdateLists::Remove(Component& c) {
  for (int p = 0; p < kPhases; ++p) {
    if (c.updateSlots_[p] < 0) continue;
    // Erasing here would shift later entries under a pass in Run and falsify their stored indices.
    lists_[p][c.updateSlots_[p]] = nullptr;
    c.updateSlots_[p] = -1;
    untidy_ = true;
  }
}

void UpdateLists::Tidy() {
  if (!untidy_) return;
  untidy_ = false;
  // Drop the slots of components switched off or destroyed meanwhile.
  for (int p = 0; p < kPhases; ++p) {
    std::vector<Component*>& list = lists_[p];
    size_t out = 0;
    for (Component* c : list) {
      if (!c) continue;
      if (!c->live_) {
        c->updateSlots_[p] = -1;
        continue;
      }
      // [A, null, B] becomes [A, B], B's index going from 2 to 1; out never overtakes the read
      // position.
      c->updateSlots_[p] = static_cast<int>(out);
      list[out++] = c;
    }
    list.resize(out);
  }
}

}  // namespace pw
