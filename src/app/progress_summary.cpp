/*
 * Reads a catalogue and the stored stars into a plain summary, from which the page's line and the
 * confirmation's question are worded. The summary is a snapshot, so it has to be made anew after
 * StartCatalogueAgain, which resets the store and the live catalogue.
 */
#include "app/progress_summary.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/store/prefs_store.h"
#include "tracing/best_stars.h"
#include "tracing/shapes_manager.h"
#include "tracing/traced_picture.h"

namespace pw::game {

namespace {

std::string CatalogueTitle(const ShapesManager& catalogue) {
  const std::string& name = catalogue.gameObject().name;
  if (name == "numbers") return "Numbers";
  if (name == "capitals") return "Capital letters";
  if (name == "smalls") return "Small letters";
  if (name == "words") return "Words";
  return name;
}

// The shape's title: its template's name before the first "-".
std::string EntryTitle(const ShapesManager::Shape& entry) {
  // Without a template the title is the entry's number counted from one: ID 0 gives "1".
  if (!entry.gamePrefab) return std::to_string(entry.ID + 1);
  const std::string& name = entry.gamePrefab->name;
  // With no "-" in the name, find returns npos and substr keeps the whole name.
  return name.substr(0, name.find('-'));
}

}  // namespace

CatalogueSummary SummariseCatalogue(const ShapesManager& catalogue) {
  CatalogueSummary s;
  s.title = CatalogueTitle(catalogue);
  s.entries = static_cast<int>(catalogue.shapes.size());
  s.possibleStars = s.entries * 3;
  for (const ShapesManager::Shape& entry : catalogue.shapes) {
    if (IsTraced(catalogue, entry.ID)) ++s.traced;
    s.stars += EntryStars(catalogue, entry);
    // Each open entry overwrites the one before, so the last in list order wins; with all locked
    // it stays 0. The ID serves as an index into shapes below, so IDs must equal positions.
    if (!entry.isLocked) s.newestOpen = entry.ID;
  }
  if (s.entries > 0) s.newestTitle = EntryTitle(catalogue.shapes[static_cast<size_t>(s.newestOpen)]);
  return s;
}

std::string SummaryLine(const CatalogueSummary& s) {
  return std::to_string(s.traced) + " of " + std::to_string(s.entries) + " traced \xC2\xB7 " + std::to_string(s.stars) +
         " of " + std::to_string(s.possibleStars) + " stars \xC2\xB7 newest open: " + s.newestTitle;
}

std::string StartAgainQuestion(const CatalogueSummary& s) {
  return "Start " + s.title + " again?\nThis clears their " + std::to_string(s.stars) + " stars, the colours of the " +
         std::to_string(s.traced) + " traced and the locks opened so far, on this device. Other topics and the " +
         "settings stay as they are.";
}

void StartCatalogueAgain(ShapesManager& catalogue) {
  // Stars are stored under two kinds of key, the catalogue's own and its topic's; a catalogue
  // without a topic has just the first.
  std::vector<std::string> prefixes = {catalogue.shapePrefix + "-Shape-"};
  if (const TracingTopic* topic = TopicOfCatalogue(catalogue.gameObject().name)) prefixes.push_back(topic->starsPrefix);
  PrefsStore::Current().DeleteKeysStartingWith(prefixes);
  // The loaded catalogue keeps its own copy of locks and stars, which would otherwise still hold
  // the old progress.
  for (ShapesManager::Shape& entry : catalogue.shapes) {
    // The entry with ID 0 stays open, so there is one to start from.
    entry.isLocked = entry.ID != 0;
    entry.starsNumber = ShapesManager::Shape::ZERO;
  }
  catalogue.collectedStars = 0;
  catalogue.lastSelectedGroup = 0;
  Debug::Log("Grown-ups: " + CatalogueTitle(catalogue) + " started again");
}

}  // namespace pw::game
