/*
 * Update adds up frame time and a bit per topic, and Write moves both into the store. A single
 * instance outlives scene changes, so the count carries on from scene to scene.
 */
#include "app/play_timer.h"

#include <algorithm>
#include <cmath>

#include "app/play_topics.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/scene/scene.h"
#include "platform/store/play_record.h"
#include "platform/store/prefs_store.h"

namespace pw::game {

PW_SCRIPT(PlayTimer, Write)

void PlayTimer::Awake() {
  if (instance && instance != this) {
    Engine::Get().Destroy(&gameObject());
    return;
  }
  instance = this;
  Engine::Get().DontDestroyOnLoad(&gameObject());
}

void PlayTimer::Update() {
  const Scene* scene = SceneManager::GetActiveScene();
  if (!scene || scene->name() == "Grownups") return;
  counted_ += std::clamp(static_cast<double>(Time::deltaTime()), 0.0, kLongestFrame);
  if (int topic = TopicOfScene(*scene); topic >= 0) topics_ |= 1u << topic;
  if (counted_ >= kWriteEvery) Write();
}

void PlayTimer::Write() {
  const int seconds = static_cast<int>(std::floor(counted_));
  if ((seconds == 0 && topics_ == 0) || !PrefsStore::HasCurrent()) return;
  if (!PlayRecord(PrefsStore::Current()).Add(PlayRecord::Today(), seconds, topics_)) return;
  // Only whole seconds leave the count: 60.4 writes 60 and keeps 0.4. After a failed Add nothing
  // is cleared, so nothing is lost.
  counted_ -= seconds;
  topics_ = 0;
}

void PlayTimer::OnDestroy() {
  // A duplicate turned away in Awake must not write or clear the live timer's pointer.
  if (instance != this) return;
  Write();
  instance = nullptr;
}

}  // namespace pw::game
