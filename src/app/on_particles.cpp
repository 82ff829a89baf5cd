/*
 * Hides every effect before showing one drawn at random, so the pick of an earlier showing does
 * not linger.
 */
#include "app/on_particles.h"

#include "platform/core/game_object.h"
#include "platform/core/random.h"

namespace pw::game {

PW_SCRIPT(OnParticles, Particless)
PW_REQUIRED(OnParticles, Particless)

void OnParticles::OnEnable() {
  for (const Ref<GameObject>& effect : Particless) effect->SetActive(false);
  Particless[Random::Range(0, static_cast<int>(Particless.size()))]->SetActive(true);
}

}  // namespace pw::game
