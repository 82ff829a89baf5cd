#pragma once
// How many times each quiz game has been played to its end, kept in the store by the game's
// build index ("QuizFinished_7" for the first matching game).
#include <string>

namespace pw::game::quiz {

std::string FinishedKey(int buildIndex);
// Counts one more end of the game of the active scene.
void RecordFinished();
int TimesFinished(int buildIndex);

}  // namespace pw::game::quiz
