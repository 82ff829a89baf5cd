/*
 * Builds the store keys for a catalogue's progress and reads or writes the values under them. Keys
 * start with the catalogue's shapePrefix and the shape ID, so catalogues with different prefixes
 * stay apart, and a change to a key's wording leaves earlier saves unread. Values pass through
 * CommonUtil on the way in and out.
 */
#include "tracing/data_manager.h"

#include "platform/store/prefs_store.h"
#include "tracing/common_util.h"

namespace pw::game {

namespace {

std::string ShapeKey(int ID, const ShapesManager& m) { return m.shapePrefix + "-Shape-" + std::to_string(ID); }

void SaveInt(const std::string& key, int value) {
  PrefsStore& store = PrefsStore::Current();
  store.SetInt(key, value);
  store.Save();
}

}  // namespace

std::string DataManager::GetLockedStrKey(int ID, const ShapesManager& m) { return ShapeKey(ID, m) + "-isLocked"; }

std::string DataManager::GetStarsStrKey(int ID, const ShapesManager& m) { return ShapeKey(ID, m) + "-Stars"; }

// With prefix "small", shape 3, compound 0 and a stroke from 1 to 2 the key is
// "small-Shape-3-Compound-0-Path-1-2". The order counts: 2 to 1 is another key.
std::string DataManager::GetPathStrKey(int shapeID, int compundID, int from, int to, const ShapesManager& m) {
  return ShapeKey(shapeID, m) + "-Compound-" + std::to_string(compundID) + "-Path-" + std::to_string(from) + "-" +
         std::to_string(to);
}

bool DataManager::IsShapeLocked(int ID, const ShapesManager& m) {
  const std::string key = GetLockedStrKey(ID, m);
  PrefsStore& store = PrefsStore::Current();
  // A shape with no stored entry counts as locked, so an unlock has to be saved as 0.
  return !store.HasKey(key) || CommonUtil::ZeroOneToTrueFalseBool(store.GetInt(key));
}

void DataManager::SaveShapeLockedStatus(int ID, bool isLocked, const ShapesManager& m) {
  SaveInt(GetLockedStrKey(ID, m), CommonUtil::TrueFalseBoolToZeroOne(isLocked));
}

ShapesManager::Shape::StarsNumber DataManager::GetShapeStars(int ID, const ShapesManager& m) {
  // A stored number outside 1 to 3 reads as ZERO, including the -1 that is written for an invalid
  // star value.
  return CommonUtil::IntNumberToShapeStarsNumberEnum(PrefsStore::Current().GetInt(GetStarsStrKey(ID, m)));
}

void DataManager::SaveShapeStars(int ID, ShapesManager::Shape::StarsNumber stars, const ShapesManager& m) {
  SaveInt(GetStarsStrKey(ID, m), CommonUtil::ShapeStarsNumberEnumToIntNumber(stars));
}

Color DataManager::GetShapePathColor(int shapeID, int compundID, int from, int to, const ShapesManager& m) {
  const std::string key = GetPathStrKey(shapeID, compundID, from, to, m);
  PrefsStore& store = PrefsStore::Current();
  // Tells a stroke that was never coloured, which is white, from a stored text that can't be read,
  // which comes back transparent black.
  if (!store.HasKey(key)) return {1, 1, 1, 1};
  return CommonUtil::StringRGBAToColor(store.GetString(key));
}

void DataManager::SaveShapePathColor(int shapeID, int compundID, int from, int to, Color color,
                                     const ShapesManager& m) {
  PrefsStore& store = PrefsStore::Current();
  store.SetString(GetPathStrKey(shapeID, compundID, from, to, m), CommonUtil::ColorToStringRGBA(color));
  store.Save();
}

void DataManager::ResetGame() { PrefsStore::Current().DeleteAll(); }

}  // namespace pw::game
