#pragma once
// Small conversions between stored values and the tracing types.
#include <string>

#include "platform/core/math.h"
#include "tracing/shapes_manager.h"

namespace pw {
struct AudioClip;
}

namespace pw::game {

struct CommonUtil {
  static int TrueFalseBoolToZeroOne(bool value) { return value ? 1 : 0; }
  static bool ZeroOneToTrueFalseBool(int value) { return value == 1; }
  // 0 to 3 unchanged, anything else -1.
  static int ShapeStarsNumberEnumToIntNumber(ShapesManager::Shape::StarsNumber stars);
  // 1 to 3 unchanged, anything else ZERO.
  static ShapesManager::Shape::StarsNumber IntNumberToShapeStarsNumberEnum(int value);
  // "r,g,b,a" as four decimal floats, the same on every machine whatever its locale.
  static std::string ColorToStringRGBA(Color color);
  // Transparent black for an empty text or one without four numbers (logged).
  static Color StringRGBAToColor(const std::string& text);
  // At least two digits: 7 is "07", 12 is "12".
  static std::string IntToString(int value);
  // Plays a clip once at a place, on a temporary object "one shot audio" that goes when the clip
  // ends. Nothing without a clip.
  static void PlayOneShotClipAt(const AudioClip* clip, Vec3 position, float volume);
};

}  // namespace pw::game
