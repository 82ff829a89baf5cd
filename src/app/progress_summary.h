#pragma once
// What the store holds of a child's tracing progress, catalogue by catalogue, in the form the
// grown-ups' page shows it, and the one way to let a child start a catalogue over.
#include <string>

namespace pw::game {

class ShapesManager;

struct CatalogueSummary {
  std::string title;  // "Capital letters"
  int entries = 0;
  int traced = 0;      // entries traced to their end at least once
  int stars = 0;       // best stars earned, of possibleStars (three an entry)
  int possibleStars = 0;
  int newestOpen = 0;  // the latest entry the child may trace
  std::string newestTitle;
};

CatalogueSummary SummariseCatalogue(const ShapesManager& catalogue);
// "12 of 26 traced · 30 of 78 stars · newest open: M"
std::string SummaryLine(const CatalogueSummary& summary);
// The confirmation's question, naming what will be cleared.
std::string StartAgainQuestion(const CatalogueSummary& summary);
// Clears the catalogue's stars (its own and its topic's best stars), locks and stroke colours
// in the store, in one transaction, and in the live catalogue; nothing else is touched.
void StartCatalogueAgain(ShapesManager& catalogue);

}  // namespace pw::game
