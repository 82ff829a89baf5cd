/*
 * Hands the loading of the grown-ups' scene to the gate as its callback, so a wrong answer loads
 * nothing.
 */
#include "app/grownups_door.h"

#include "app/grownups_gate.h"
#include "platform/core/engine.h"

namespace pw::game {

PW_SCRIPT(GrownupsDoor, Gate, Open)
PW_REQUIRED(GrownupsDoor, Gate)

void GrownupsDoor::Open() {
  Gate->Ask([] { SceneManager::LoadScene("Grownups"); });
}

}  // namespace pw::game
