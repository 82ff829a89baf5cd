#include "app/topic_select.h"

#include "platform/core/game_object.h"
#include "platform/ui/ui.h"

namespace pw::game {

PW_SCRIPT(TopicSelect, SourceEmoji, Emoji, i, ChangeEmoji)
PW_REQUIRED(TopicSelect, SourceEmoji)

void TopicSelect::Start() { InvokeRepeating("ChangeEmoji", 3, 1); }

void TopicSelect::ChangeEmoji() {
  const int count = static_cast<int>(Emoji.size());
  if (count == 0) return;  // no pictures: the face stays as it is
  if (i < 0 || i >= count) i = 0;
  SourceEmoji->sprite = Emoji[i];
  i = (i + 1) % count;
}

}  // namespace pw::game
