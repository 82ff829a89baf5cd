#pragma once
// The components that the frame's phases call (FixedUpdate, Update, LateUpdate): each phase
// lists only the live components whose type has that callback of its own, in the order they
// became live. Lists are tidied together, so every phase keeps one order.
#include <array>
#include <vector>

#include "platform/core/component.h"

namespace pw {

struct TypeInfo;

enum class UpdatePhase { Fixed = 0, Update = 1, Late = 2 };

class UpdateLists {
 public:
  // A component became live. It joins the lists of its type's phases at their ends, unless it
  // is still listed there (switched off and on again since the lists were last tidied).
  void Add(Component& c);
  // A component stopped being live: its entries go when the lists are next tidied.
  void Dropped() { untidy_ = true; }
  // A component is being destroyed: its entries are cleared at once.
  void Remove(Component& c);

  // Calls `call` on every component of the phase's list that was listed when the pass began
  // and is still live and started, then tidies the lists.
  template <class Call>
  void Run(UpdatePhase phase, Call call) {
    std::vector<Component*>& list = lists_[Index(phase)];
    const size_t n = list.size();  // components enabled during the pass wait for the next one
    for (size_t i = 0; i < n; ++i) {
      // A list mixes components of many sizes, each size stored apart: later ones are fetched
      // while this one runs, with the next line too, where a small script's own fields lie.
      if (i + kAhead < n) {
        const char* later = reinterpret_cast<const char*>(list[i + kAhead]);
        __builtin_prefetch(later);
        __builtin_prefetch(later + 64);
      }
      Component* c = list[i];
      if (c && c->live_ && c->started_) call(*c);
    }
    Tidy();
  }

 private:
  static constexpr int kPhases = 3;
  static constexpr size_t kAhead = 12;  // 12 ahead measured faster than 4 on 10,000 components
  static int Index(UpdatePhase p) { return static_cast<int>(p); }
  static bool Has(const TypeInfo& type, int phase);
  void Tidy();

  std::array<std::vector<Component*>, kPhases> lists_;
  bool untidy_ = false;
};

}  // namespace pw
