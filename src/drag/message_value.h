#pragma once
// One drag message: the method name, who receives it and the one argument it carries, chosen
// by `Type` from the typed fields and prepared once when the scene starts.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drag/fetchling_enums.h"
#include "platform/core/field_codec.h"
#include "platform/core/math.h"
#include "platform/core/value.h"
#include "platform/ui/ui.h"

namespace Marrowfield::Fetchling {

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  bool operator==(const Vector4&) const = default;
};

// A box by its centre and half sizes.
struct Bounds {
  pw::Vec3 center{}, extents{};
  bool operator==(const Bounds&) const = default;
};

// A curve of (time, value) keys; a message passes the curve itself, not a copy.
struct AnimationCurve {
  struct Key {
    float time = 0, value = 0;
    bool operator==(const Key&) const = default;
  };
  std::vector<Key> keys;
};

class MessageValue {
 public:
  MessageValue() = default;
  explicit MessageValue(std::string message) : Message(std::move(message)) {}

  std::string Message;
  bool SendValue = false;  // kept for scene data; the prepared value is sent whenever the message is on
  ValueType Type = ValueType::SelfObject;
  std::shared_ptr<Fetchling::AnimationCurve> AnimationCurve = std::make_shared<Fetchling::AnimationCurve>();
  bool Bool = false;
  Fetchling::Bounds Bounds{};
  pw::Color Color{0, 0, 0, 0};
  double Double = 0;
  float Float = 0;
  std::int32_t Int = 0;
  std::int64_t Long = 0;
  pw::Rect Rect{};
  std::string String;
  pw::Vec2 Vector2{};
  pw::Vec3 Vector3{};
  Fetchling::Vector4 Vector4{};
  pw::Value Value;  // the argument sent; none until prepared
  Recipient SendTo = Recipient::Target;
  bool SendUpwards = false;
};

}  // namespace Marrowfield::Fetchling

namespace pw {

// Message values in scene data: an object of the fields above by name, each optional.
template <>
struct FieldCodec<Marrowfield::Fetchling::MessageValue> {
  static void Read(Marrowfield::Fetchling::MessageValue& f, const nlohmann::json& j, LoadContext& c);
  static void Copy(Marrowfield::Fetchling::MessageValue& dst, const Marrowfield::Fetchling::MessageValue& src,
                   const CloneMap& m);
};

}  // namespace pw
