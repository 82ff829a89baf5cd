/*
 * Redraws the whole chart on each Draw: it removes the earlier columns, reads the days from the
 * store, finds the scale, then clones and fills a column per day. The same pass counts the days
 * per topic for the line of text below.
 */
#include "app/play_chart.h"

#include <algorithm>

#include "app/play_topics.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/ui.h"
#include "tracing/album_clone.h"

namespace pw::game {

PW_SCRIPT(PlayChart, Column, Columns, Topics, columnWidth, tallest, leastScale)
PW_REQUIRED(PlayChart, Column, Columns, Topics)
PW_RANGE(PlayChart, leastScale, 1, 1440)

namespace {
constexpr float kLabelAbove = 28;  // from a bar's top to the middle of its minutes
}

// Rounds to the nearest minute: 29 seconds give 0, 30 give 1 and 90 give 2.
int PlayChart::Minutes(int seconds) { return (seconds + 30) / 60; }

void PlayChart::Draw(int today) {
  for (const Ref<GameObject>& o : drawn_)
    if (o) Engine::Get().DestroyImmediate(o.get());
  drawn_.clear();
  const std::vector<PlayDay> days = PlayRecord(PrefsStore::Current()).Days(today - kDays + 1, today);
  // Starting from leastScale keeps a quiet fortnight looking quiet: with the defaults, a longest
  // day of 4 minutes gets a bar of 240 * 4 / 10 = 96. It also keeps the divisor below above zero.
  int most = leastScale;
  for (const PlayDay& d : days) most = std::max(most, Minutes(d.seconds));
  int topicDays[kTopicCount] = {};
  bool anyPlay = false;
  for (int i = 0; i < kDays; ++i) {
    const int day = today - kDays + 1 + i;
    // A day may have no record, so it is looked up by its number, not by position.
    const auto found = std::find_if(days.begin(), days.end(), [&](const PlayDay& d) { return d.day == day; });
    const int seconds = found == days.end() ? 0 : found->seconds;
    const int minutes = Minutes(seconds);
    if (seconds > 0) anyPlay = true;
    if (found != days.end())
      for (int t = 0; t < kTopicCount; ++t)
        if (found->topics & (1u << t)) ++topicDays[t];
    GameObject* column = PlaceClone(*Column, *Columns, "Day" + std::to_string(i));
    column->SetActive(true);
    // Centres the row on the parent's origin: with columns 50 apart, the first is at -325 and the
    // last at 325.
    column->SetLocalPosition({(static_cast<float>(i) - (kDays - 1) / 2.f) * columnWidth, 0, 0});
    drawn_.emplace_back(column);
    // A played day gets a bar of at least 4, so 20 seconds, which round to 0 minutes, still show,
    // labelled "<1".
    const float height = seconds == 0 ? 0 : std::max(4.f, tallest * static_cast<float>(minutes) / static_cast<float>(most));
    if (GameObject* bar = column->Find("Bar"))
      if (auto* rect = bar->GetComponent<RectTransform>()) rect->sizeDelta.y = height;
    if (GameObject* label = column->Find("Minutes")) {
      if (auto* text = label->GetComponent<Text>()) text->text = seconds == 0 ? "" : minutes == 0 ? "<1" : std::to_string(minutes);
      label->SetLocalPosition({0, height + kLabelAbove, 0});
    }
    if (GameObject* date = column->Find("Date"))
      if (auto* text = date->GetComponent<Text>()) {
        text->text = std::to_string(PlayRecord::DayOfMonth(day));
        text->bold = day == today;
      }
  }
  std::string line;
  for (int t = 0; t < kTopicCount; ++t)
    if (topicDays[t] > 0)
      line += (line.empty() ? "" : ", ") + std::string(TopicName(t)) + " on " + std::to_string(topicDays[t]) +
              (topicDays[t] == 1 ? " day" : " days");
  Topics->text = !line.empty() ? "Played: " + line + "."
                 : anyPlay      ? "Played on the menu only."
                                : "No play recorded in these 14 days.";
}

}  // namespace pw::game
