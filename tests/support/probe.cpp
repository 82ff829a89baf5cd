#include "support/probe.h"

namespace pw::test {

void Probe::Reflect(TypeBuilder<Probe>& t) {
  t.Field("count", &Probe::count)
      .Field("speed", &Probe::speed)
      .Field("label", &Probe::label)
      .Field("mode", &Probe::mode)
      .Field("friend", &Probe::friend_)
      .Field("probe", &Probe::probe)
      .Field("list", &Probe::list)
      .Operation("Poke", &Probe::Poke)
      .Operation("PokeWith", &Probe::PokeWith)
      .Operation("Fail", &Probe::Fail)
      .Routine("Sequence", &Probe::Sequence)
      .Routine("Forever", &Probe::Forever);
}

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

PW_REGISTER(Probe)

}  // namespace pw::test
