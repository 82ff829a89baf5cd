#pragma once
// The page for grown-ups: per tracing catalogue what the child has traced, the stars, the
// newest open entry and a row of the latest entries as traced, with "Start this topic
// again"; per quiz topic how often each game was finished; the minutes played in the last 14
// days. All of it is read from the store on this device. Close and the back key go to the
// menu (the back key first closes an open confirmation).
//
// A catalogue row is an object named like its catalogue ("capitals") with the children
// "Name" and "Stats" (texts) and "Thumbnails" (where the row of pictures goes). A quiz row
// has the texts "Game1" to "Game3", in the order of the quiz topics.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace pw {
class Text;
}

namespace pw::game {

class PlayChart;

class GrownupsPage : public Component {
 public:
  static constexpr int kThumbnails = 10;  // pictures a catalogue row shows

  std::vector<Ref<GameObject>> CatalogueRows;
  std::vector<Ref<GameObject>> QuizRows;
  Ref<GameObject> Thumbnail;  // the box a picture is fitted into, cloned for each
  Ref<PlayChart> Chart;
  Ref<GameObject> Confirm;    // the confirmation of starting a catalogue again
  Ref<Text> ConfirmQuestion;
  float thumbnailSpacing = 96;

  void Start() override;

  // Fills the page in from the store.
  void Refresh();
  // "Start this topic again" of catalogue row `row`: asks first.
  void AskStartAgain(int row);
  void ConfirmStartAgain();
  void CancelStartAgain();
  void Close();
  void Back();

 private:
  void FillCatalogueRow(GameObject& row);
  void FillQuizRow(GameObject& row, size_t topic);
  int asked_ = -1;
};

}  // namespace pw::game
