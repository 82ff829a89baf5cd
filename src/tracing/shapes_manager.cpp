/*
 * Fills a catalogue with its entries, locks and stars when its object wakes, and keeps one live
 * catalogue per object name. `Current` finds the one named by `shapesManagerReference` only
 * between its `Awake` and `OnDestroy`.
 */
#include "tracing/shapes_manager.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/graphics/sprite.h"
#include "platform/core/game_object.h"
#include "tracing/catalogue_list.h"
#include "tracing/data_manager.h"

namespace pw::game {

PW_SCRIPT(ShapesManager, collectedStars, shapeLabel, shapePrefix, sceneName, albumTitle, albumShapeScaleFactor,
          gameShapeScaleFactor, lastSelectedGroup, catalogue)

// Registered as soon as it exists, so that a tracing scene starting in the same frame finds it.
void ShapesManager::Awake() {
  const std::string& key = gameObject().name;
  // A second object of the same name removes itself before it reads or registers anything.
  if (shapesManagers.contains(key)) {
    Engine::Get().Destroy(&gameObject());
    return;
  }
  shapesManagers[key] = this;
  if (!catalogue.empty()) shapes = ReadCatalogueList(catalogue);
  for (size_t i = 0; i < shapes.size(); ++i) {
    Shape& entry = shapes[i];
    entry.ID = static_cast<int>(i);
    entry.isLocked = DataManager::IsShapeLocked(entry.ID, *this);
    entry.starsNumber = DataManager::GetShapeStars(entry.ID, *this);
    // The first entry is open whatever lock is stored.
    if (entry.ID == 0) entry.isLocked = false;
  }
  collectedStars = CalculateCollectedStars();
  Engine::Get().DontDestroyOnLoad(&gameObject());
  lastSelectedGroup = 0;
}

void ShapesManager::OnDestroy() {
  auto it = shapesManagers.find(gameObject().name);
  // A duplicate turned away by `Awake` shares the name, so without the pointer check its end would
  // unregister the live catalogue.
  if (it != shapesManagers.end() && it->second == this) shapesManagers.erase(it);
}

int ShapesManager::CalculateCollectedStars() const {
  int sum = 0;
  for (const Shape& s : shapes)
    if (s.starsNumber >= Shape::ONE && s.starsNumber <= Shape::THREE) sum += s.starsNumber;
  return sum;
}

int ShapesManager::GetStarsRate() const {
  if (shapes.empty()) return 0;
  // Average stars per shape, rounded down: 25 stars over 10 shapes give 25 / 30 * 3 = 2.5, so 2.
  float rate = static_cast<float>(collectedStars) / (static_cast<float>(shapes.size()) * 3.f) * 3.f;
  return static_cast<int>(std::floor(rate));
}

ShapesManager* ShapesManager::Current() {
  if (shapesManagerReference.empty()) return nullptr;
  auto it = shapesManagers.find(shapesManagerReference);
  return it == shapesManagers.end() ? nullptr : it->second;
}

}  // namespace pw::game
