#pragma once
// The tracing progress in the settings store: locks, stars and stroke colours per catalogue.
// Every save flushes the store at once.
#include <string>

#include "platform/core/math.h"
#include "tracing/shapes_manager.h"

namespace pw::game {

struct DataManager {
  static std::string GetLockedStrKey(int ID, const ShapesManager& shapesManager);
  static std::string GetStarsStrKey(int ID, const ShapesManager& shapesManager);
  static std::string GetPathStrKey(int shapeID, int compundID, int from, int to, const ShapesManager& shapesManager);

  static bool IsShapeLocked(int ID, const ShapesManager& shapesManager);
  static void SaveShapeLockedStatus(int ID, bool isLocked, const ShapesManager& shapesManager);
  static ShapesManager::Shape::StarsNumber GetShapeStars(int ID, const ShapesManager& shapesManager);
  static void SaveShapeStars(int ID, ShapesManager::Shape::StarsNumber stars, const ShapesManager& shapesManager);
  // Opaque white when nothing is stored.
  static Color GetShapePathColor(int shapeID, int compundID, int from, int to, const ShapesManager& shapesManager);
  static void SaveShapePathColor(int shapeID, int compundID, int from, int to, Color color,
                                 const ShapesManager& shapesManager);
  // Deletes every key of the store, the settings included.
  static void ResetGame();
};

}  // namespace pw::game
