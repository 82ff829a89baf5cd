#include "tracing/best_stars.h"

#include <algorithm>

#include "platform/store/prefs_store.h"

namespace pw::game {

namespace {

constexpr TracingTopic kTopics[] = {
    {"numbers", "Number_"}, {"capitals", "LetterCap_"}, {"smalls", "LetterSmall_"}, {"words", "LetterWords_"}};

}  // namespace

const TracingTopic* TopicOfLevelType(int levelType) {
  return levelType >= 0 && levelType < 4 ? &kTopics[levelType] : nullptr;
}

const TracingTopic* TopicOfCatalogue(const std::string& catalogue) {
  for (const TracingTopic& t : kTopics)
    if (catalogue == t.catalogue) return &t;
  return nullptr;
}

int BestStars(const TracingTopic& topic, int index) {
  return std::clamp(PrefsStore::Current().GetInt(topic.starsPrefix + std::to_string(index + 1)), 0, 3);
}

}  // namespace pw::game
