#pragma once
// The record of play of the last 14 days as a bar chart of minutes, drawn with plain
// rectangles: a column per day (the template `Column` with a "Bar" image, a "Minutes" and a
// "Date" text) from the left, today last, and a line naming the topics played.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/store/play_record.h"

namespace pw {
class Text;
}

namespace pw::game {

class PlayChart : public Component {
 public:
  static constexpr int kDays = 14;

  Ref<GameObject> Column;    // cloned once a day
  Ref<GameObject> Columns;   // where the columns go, side by side
  Ref<Text> Topics;          // the topics of the fortnight, with the days each was played
  float columnWidth = 50;
  float tallest = 240;       // the height of the longest day's bar
  int leastScale = 10;       // minutes the chart's height stands for at the least

  // Draws the days from `today` - 13 to `today` from the store's record.
  void Draw(int today);
  // What Draw shows, for a day's column: the minutes (rounded) and the bar's height.
  static int Minutes(int seconds);

 private:
  std::vector<Ref<GameObject>> drawn_;
};

}  // namespace pw::game
