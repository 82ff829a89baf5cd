#include "support/probe.h"

namespace pw::test {

// "friend" is a keyword, so that field is named by hand.
void Probe::Reflect(TypeBuilder<Probe>& t) { t.Field("friend", &Probe::friend_); }

// Checkpoints at 1.1, 1.65, 2.2 and 2.75 s after the start.
Routine Probe::Sequence() {
  co_await Wait(1.1);
  marks.push_back(Engine::Get().time());
  for (int i = 0; i < 3; ++i) {
    co_await Wait(0.55);
    marks.push_back(Engine::Get().time());
  }
}

Routine Probe::Forever() {
  for (;;) {
    co_await NextFrame();
    marks.push_back(Engine::Get().time());
  }
}

PW_SCRIPT(Probe, count, speed, label, mode, probe, list, Poke, PokeWith, Fail, Sequence, Forever)

}  // namespace pw::test
