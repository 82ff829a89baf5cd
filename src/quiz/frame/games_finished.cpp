/*
 * Keeps a stored count per build index, where writer and reader share FinishedKey and so agree on
 * the key.
 */
#include "quiz/frame/games_finished.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs_store.h"

namespace pw::game::quiz {

std::string FinishedKey(int buildIndex) { return "QuizFinished_" + std::to_string(buildIndex); }

void RecordFinished() {
  const Scene* scene = SceneManager::GetActiveScene();
  if (!scene || scene->buildIndex() < 0) return;
  PrefsStore& store = PrefsStore::Current();
  const std::string key = FinishedKey(scene->buildIndex());
  store.SetInt(key, TimesFinished(scene->buildIndex()) + 1);
}

// A missing or negative stored value is read as at least 0, so the next finish never writes less
// than 1.
int TimesFinished(int buildIndex) { return std::max(0, PrefsStore::Current().GetInt(FinishedKey(buildIndex))); }

}  // namespace pw::game::quiz
