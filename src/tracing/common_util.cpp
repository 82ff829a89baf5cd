/*
 * Converts between stored values and the tracing types, answering bad input with a fixed fallback,
 * and plays single clips on a temporary object. Colours are written with to_chars and read with
 * from_chars, so a text from ColorToStringRGBA gives the same floats back.
 */
#include "tracing/common_util.h"

#include <charconv>
#include <stdexcept>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace pw::game {

int CommonUtil::ShapeStarsNumberEnumToIntNumber(ShapesManager::Shape::StarsNumber stars) {
  int value = static_cast<int>(stars);
  return value >= 0 && value <= 3 ? value : -1;
}

ShapesManager::Shape::StarsNumber CommonUtil::IntNumberToShapeStarsNumberEnum(int value) {
  return value >= 1 && value <= 3 ? static_cast<ShapesManager::Shape::StarsNumber>(value)
                                  : ShapesManager::Shape::ZERO;
}

namespace {

// Shortest round-trip decimal, never a locale's comma.
std::string FloatText(float v) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, end) : "0";
}

float ParsePart(const std::string& text, size_t from, size_t to) {
  float v = 0;
  const char* first = text.data() + from;
  const char* last = text.data() + to;
  auto [end, ec] = std::from_chars(first, last, v);
  // The part must be a number to its last character: "1x" stops early, and an empty part or one
  // with a leading space does not parse.
  if (ec != std::errc() || end != last) throw std::invalid_argument("\"" + text + "\" is not a colour r,g,b,a");
  return v;
}

}  // namespace

std::string CommonUtil::ColorToStringRGBA(Color c) {
  return FloatText(c.r) + "," + FloatText(c.g) + "," + FloatText(c.b) + "," + FloatText(c.a);
}

Color CommonUtil::StringRGBAToColor(const std::string& text) {
  if (text.empty()) return {0, 0, 0, 0};
  try {
    float parts[4];
    size_t from = 0;
    for (int i = 0; i < 4; ++i) {
      size_t comma = text.find(',', from);
      size_t to = comma == std::string::npos ? text.size() : comma;
      // After the last part, from is one past the end of the text, and ParsePart must not be given
      // that. For "1,0" the parts are 0 to 1 and 2 to 3; from is then 4, beyond the size of 3, and
      // the third turn throws.
      if (from > text.size()) throw std::invalid_argument("\"" + text + "\" has fewer than four parts");
      parts[i] = ParsePart(text, from, to);
      from = to + 1;
    }
    return {parts[0], parts[1], parts[2], parts[3]};
  } catch (const std::invalid_argument& e) {
    Debug::Log(e.what());
    return {0, 0, 0, 0};
  }
}

std::string CommonUtil::IntToString(int value) {
  std::string digits = std::to_string(value);
  // Negative numbers are not padded: -3 stays "-3".
  return value >= 0 && value <= 9 ? "0" + digits : digits;
}

void CommonUtil::PlayOneShotClipAt(const AudioClip* clip, Vec3 position, float volume) {
  if (!clip) return;
  GameObject* object = Engine::Get().CreateObject("one shot audio");
  object->SetPosition(position);
  auto* source = object->AddComponent<AudioSource>();
  source->clip = clip;
  source->loop = false;
  source->SetVolume(volume);
  source->Play();
  // The object must outlive its sound, so it is destroyed only after the clip's length has passed.
  source->Invoke([object] { Engine::Get().Destroy(object); }, clip->length);
}

}  // namespace pw::game
