#pragma once
// The four tracing topics as the level buttons and the album know them: the catalogue each
// traces and the key under which the best stars of its shapes are stored ("LetterCap_5" holds
// those of capital letter index 4).
#include <string>

namespace pw::game {

struct TracingTopic {
  const char* catalogue;    // the catalogue's object name
  const char* starsPrefix;  // the best-stars key without the shape number
};

// By level type: 0 numbers, 1 capital letters, 2 small letters, 3 words; null for another.
const TracingTopic* TopicOfLevelType(int levelType);
const TracingTopic* TopicOfCatalogue(const std::string& catalogue);
// The stored best stars of shape `index`, 0 to 3 (a stored value outside that is 0).
int BestStars(const TracingTopic& topic, int index);

}  // namespace pw::game
