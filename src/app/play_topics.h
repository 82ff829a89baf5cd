#pragma once
// The menu's five topics as the record of play and the grown-ups' page name them: 0 numbers,
// 1 comparison, 2 alphabets, 3 counting, 4 matching (the menu's topic numbers).
#include <array>

namespace pw {
class Scene;
}

namespace pw::game {

inline constexpr int kTopicCount = 5;

// "Numbers", "Compare", "Letters", "Count", "Match"; "" for another number.
const char* TopicName(int topic);
// The topic of a scene: a quiz game by its build index, tracing and the album by the content
// chosen on the menu; -1 for the menu and every other scene.
int TopicOfScene(const Scene& scene);

// A quiz topic and the build indices of its three games, in the order the topic plays them.
struct QuizTopic {
  int topic;
  std::array<int, 3> games;
};
inline constexpr std::array<QuizTopic, 3> kQuizTopics = {
    {{1, {2, 3, 4}}, {3, {5, 6, 10}}, {4, {7, 8, 9}}}};

}  // namespace pw::game
