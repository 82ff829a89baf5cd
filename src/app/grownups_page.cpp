/*
 * Fills the grown-ups' page from the stored progress and handles starting a catalogue again.
 * Refresh rebuilds the catalogue rows, quiz rows and chart, and runs on start and after a
 * confirmed restart. A restart takes two steps: AskStartAgain remembers the row in asked_ and
 * opens the confirmation, then ConfirmStartAgain acts on that row or CancelStartAgain forgets it.
 */
#include "app/grownups_page.h"

#include <algorithm>

#include "app/play_chart.h"
#include "app/play_timer.h"
#include "app/play_topics.h"
#include "app/progress_summary.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/store/play_record.h"
#include "platform/ui/ui.h"
#include "quiz/frame/games_finished.h"
#include "tracing/album_clone.h"
#include "tracing/shapes_manager.h"
#include "tracing/traced_picture.h"

namespace pw::game {

PW_SCRIPT(GrownupsPage, CatalogueRows, QuizRows, Thumbnail, Chart, Confirm, ConfirmQuestion, thumbnailSpacing, Refresh,
          AskStartAgain, ConfirmStartAgain, CancelStartAgain, Close, Back)
PW_REQUIRED(GrownupsPage, Thumbnail, Chart, Confirm, ConfirmQuestion)

namespace {

// FillQuizRow uses a row's position as an index into kQuizTopics, so a surplus row would have no
// topic to show.
void CheckRows(const GrownupsPage& p, std::vector<std::string>& faults) {
  if (p.QuizRows.size() > kQuizTopics.size())
    faults.push_back("QuizRows has " + std::to_string(p.QuizRows.size()) + " entries, more than the " +
                     std::to_string(kQuizTopics.size()) + " quiz topics");
}

// The row object's name is the lookup key, so renaming the object cuts it off from its catalogue.
// Null means no catalogue is registered under that name.
ShapesManager* CatalogueOf(const GameObject& row) {
  auto it = ShapesManager::shapesManagers.find(row.name);
  return it == ShapesManager::shapesManagers.end() ? nullptr : it->second;
}

// A row may lack the child or its Text; that text is then skipped without an error.
void SetText(GameObject& parent, const char* child, const std::string& text) {
  if (GameObject* o = parent.Find(child))
    if (auto* t = o->GetComponent<Text>()) t->text = text;
}

std::string Times(int n) { return n == 0 ? "\xE2\x80\x93" : n == 1 ? "once" : std::to_string(n) + " times"; }

}  // namespace

PW_CHECK(GrownupsPage, CheckRows)

void GrownupsPage::Start() {
  Confirm->SetActive(false);
  Refresh();
}

void GrownupsPage::Refresh() {
  for (const Ref<GameObject>& row : CatalogueRows)
    if (row) FillCatalogueRow(*row);
  for (size_t i = 0; i < QuizRows.size(); ++i)
    if (QuizRows[i]) FillQuizRow(*QuizRows[i], i);
  // The timer writes before the chart is drawn, so that the chart can take in what was just
  // written.
  if (PlayTimer::instance) PlayTimer::instance->Write();
  Chart->Draw(PlayRecord::Today());
}

// Can run again on the same row: the old pictures go first, even when the catalogue turns out to
// be missing.
void GrownupsPage::FillCatalogueRow(GameObject& row) {
  const ShapesManager* catalogue = CatalogueOf(row);
  GameObject* strip = row.Find("Thumbnails");
  if (strip)
    while (strip->childCount() > 0) Engine::Get().DestroyImmediate(strip->GetChild(strip->childCount() - 1));
  if (!catalogue) {
    SetText(row, "Stats", "Not available: start the game from the menu.");
    return;
  }
  const CatalogueSummary summary = SummariseCatalogue(*catalogue);
  SetText(row, "Name", summary.title);
  SetText(row, "Stats", SummaryLine(summary));
  if (!strip) return;
  // The latest entries up to the newest open one, as the album draws them.
  const int count = std::min(kThumbnails, summary.entries);
  // With 26 entries and the newest open one at 14, first is 14 - 10 + 1 = 5, so entries 5 to 14
  // show. With the newest at 3 the sum gives -6 and is raised to 0. As count is at most entries,
  // the upper bound is not negative.
  const int first = std::clamp(summary.newestOpen - count + 1, 0, summary.entries - count);
  for (int i = 0; i < count; ++i) {
    GameObject* box = PlaceClone(*Thumbnail, *strip, "Entry" + std::to_string(first + i));
    box->SetActive(true);
    box->SetLocalPosition({static_cast<float>(i) * thumbnailSpacing, 0, 0});
    PlaceTracedPicture(*catalogue, first + i, *box, 0.8f);
  }
}

void GrownupsPage::FillQuizRow(GameObject& row, size_t topic) {
  const QuizTopic& quiz = kQuizTopics[topic];
  SetText(row, "Name", TopicName(quiz.topic));
  // Games count from 0 but the text objects from 1: games[0] goes to "Game1".
  for (size_t g = 0; g < quiz.games.size(); ++g)
    SetText(row, ("Game" + std::to_string(g + 1)).c_str(), Times(quiz::TimesFinished(quiz.games[g])));
}

// An index out of range, an empty row or a missing catalogue opens no confirmation.
void GrownupsPage::AskStartAgain(int row) {
  if (row < 0 || row >= static_cast<int>(CatalogueRows.size()) || !CatalogueRows[static_cast<size_t>(row)]) return;
  const ShapesManager* catalogue = CatalogueOf(*CatalogueRows[static_cast<size_t>(row)]);
  if (!catalogue) return;
  asked_ = row;
  ConfirmQuestion->text = StartAgainQuestion(SummariseCatalogue(*catalogue));
  Confirm->SetActive(true);
}

void GrownupsPage::ConfirmStartAgain() {
  // Nothing has been asked, or it was already answered, so a second tap on confirm starts nothing
  // again.
  if (asked_ < 0) return;
  // The catalogue is looked up afresh, as only the row index was kept since the question.
  if (ShapesManager* catalogue = CatalogueOf(*CatalogueRows[static_cast<size_t>(asked_)]))
    StartCatalogueAgain(*catalogue);
  // Closes the confirmation and clears asked_; the refresh after it shows the row's new state.
  CancelStartAgain();
  Refresh();
}

void GrownupsPage::CancelStartAgain() {
  asked_ = -1;
  Confirm->SetActive(false);
}

void GrownupsPage::Close() { SceneManager::LoadScene("Main"); }

void GrownupsPage::Back() {
  if (Confirm->activeSelf()) {
    CancelStartAgain();
  } else {
    Close();
  }
}

}  // namespace pw::game
