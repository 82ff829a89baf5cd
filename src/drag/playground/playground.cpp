/*
 * Runs the playground's rounds by timers. Start schedules the prompt; a hole that takes its shape
 * calls Placed, which, once all are filled, plays the praise and schedules NextRound. That empties
 * the holes and schedules the prompt again, closing the loop.
 */
#include "drag/playground/playground.h"

#include <algorithm>

#include "drag/playground/shape_hole.h"
#include "platform/animation/tween.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace pw::game {

PW_SCRIPT(Playground, sounds, holes, praiseStar, promptClip, praiseClip, solvedClip, promptDelay, nextRoundDelay,
          Placed, Play, BackToMenu)
PW_REQUIRED(Playground, sounds, holes, praiseStar, promptClip, praiseClip, solvedClip)
PW_RANGE(Playground, promptDelay, 0.f, 10.f)
PW_RANGE(Playground, nextRoundDelay, 1.f, 60.f)

void Playground::Start() {
  praiseStar->SetActive(false);
  Invoke([this] { Play(promptClip); }, promptDelay);
}

void Playground::Play(const std::string& clip) { sounds->PlayClip(clip); }

void Playground::Placed() {
  bool all = std::all_of(holes.begin(), holes.end(), [](const Ref<ShapeHole>& h) { return h->filled(); });
  // solved_ stays set until NextRound, so a further call in that time cannot start the praise or a
  // second round timer.
  if (!all || solved_) return;
  solved_ = true;
  Debug::Log("Playground solved");
  Play(solvedClip);
  Invoke([this] { Play(praiseClip); }, 0.6f);
  praiseStar->SetActive(true);
  praiseStar->SetLocalScale({0.2f, 0.2f, 1});
  Tween::Scale(praiseStar.get(), Vec3::One(), 0.8f).SetEase(Ease::EaseInOutElastic);
  // With the default delay, the next round starts 4 seconds after the solved clip and its prompt
  // follows 1.5 seconds later, at 5.5.
  Invoke([this] { NextRound(); }, nextRoundDelay);
}

void Playground::NextRound() {
  solved_ = false;
  praiseStar->SetActive(false);
  for (const Ref<ShapeHole>& hole : holes) hole->Empty();
  Debug::Log("Playground next round");
  Invoke([this] { Play(promptClip); }, 1.5f);
}

void Playground::BackToMenu() { SceneManager::LoadScene("Main"); }

void PlayOnPlayground(const std::string& clip) {
  if (Playground* p = Engine::Get().FindObjectOfType<Playground>()) p->Play(clip);
}

}  // namespace pw::game
