/*
 * Finds a tracing topic by level type or by catalogue name in one fixed table, and reads a shape's
 * stored stars under that topic's key prefix.
 */
#include "tracing/best_stars.h"

#include "platform/store/prefs_store.h"

namespace pw::game {

namespace {

// TopicOfLevelType uses the level type as an index here, so the order of the rows must stay.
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
  // Read as the catalogue's stars are: a value outside 0 to 3 is none.
  int stars = PrefsStore::Current().GetInt(topic.starsPrefix + std::to_string(index + 1));
  return stars >= 0 && stars <= 3 ? stars : 0;
}

}  // namespace pw::game
