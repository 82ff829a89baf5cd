/*
 * Maps scenes to topic numbers and those to names, with -1 and "" for no match.
 */
#include "app/play_topics.h"

#include "app/menu.h"
#include "platform/core/game_object.h"
#include "platform/scene/scene.h"

namespace pw::game {

const char* TopicName(int topic) {
  static constexpr const char* kNames[kTopicCount] = {"Numbers", "Compare", "Letters", "Count", "Match"};
  return topic >= 0 && topic < kTopicCount ? kNames[topic] : "";
}

int TopicOfScene(const Scene& scene) {
  for (const QuizTopic& quiz : kQuizTopics)
    for (int game : quiz.games)
      if (scene.buildIndex() == game) return quiz.topic;
  // These scenes serve several contents, so the menu's choice decides: game 0 is numbers, the
  // others count as letters.
  if (scene.name() == "Game" || scene.name() == "Album") return Menu::CurrentGame == 0 ? 0 : 2;
  return -1;
}

}  // namespace pw::game
