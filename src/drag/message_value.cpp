/*
 * Loads a message value from a JSON object and copies it for clones. Read hands each entry to
 * ReadField, which picks the field by name; a field the data leaves out keeps what it had, so the
 * defaults hold. Bounds, rectangles and 4D vectors come as flat arrays of a fixed length, read
 * through ReadFloats. The prepared argument, Value, cannot be loaded: it is built from the other
 * fields later.
 */
#include "drag/message_value.h"

#include <nlohmann/json.hpp>

namespace pw {

namespace {

using Marrowfield::Fetchling::MessageValue;

// A list of exactly `n` numbers that floats hold.
void ReadFloats(float* out, size_t n, const nlohmann::json& j, LoadContext& c, const char* what) {
  // The count must match exactly, since each caller passes a buffer of just n floats.
  if (!j.is_array() || j.size() != n) detail::WrongType(j, what, c);
  for (size_t i = 0; i < n; ++i) out[i] = detail::ReadFloat(j[i], c);
}

void ReadCurve(Marrowfield::Fetchling::AnimationCurve& curve, const nlohmann::json& j, LoadContext& c) {
  // Keys in the data replace those already there. [[0, 0], [1, 2]] gives two keys: value 0 at time
  // 0 and value 2 at time 1.
  curve.keys.clear();
  for (size_t i = 0, n = detail::ArraySize(j, c); i < n; ++i) {
    float key[2];
    ReadFloats(key, 2, j[i], c, "a curve key [time, value]");
    curve.keys.push_back({key[0], key[1]});
  }
}

void ReadField(MessageValue& f, const std::string& name, const nlohmann::json& j, LoadContext& c) {
  if (name == "Message") return FieldCodec<std::string>::Read(f.Message, j, c);
  if (name == "SendValue") return FieldCodec<bool>::Read(f.SendValue, j, c);
  if (name == "Type") return FieldCodec<Marrowfield::Fetchling::ValueType>::Read(f.Type, j, c);
  if (name == "AnimationCurve") return ReadCurve(*f.AnimationCurve, j, c);
  if (name == "Bool") return FieldCodec<bool>::Read(f.Bool, j, c);
  if (name == "Bounds") {
    float v[6];
    ReadFloats(v, 6, j, c, "bounds [centre x, y, z, extents x, y, z]");
    // The last three numbers are half sizes: [0, 0, 0, 1, 2, 3] is a box 2 by 4 by 6 around the
    // origin.
    f.Bounds = {{v[0], v[1], v[2]}, {v[3], v[4], v[5]}};
    return;
  }
  if (name == "Color") return FieldCodec<Color>::Read(f.Color, j, c);
  if (name == "Double") return FieldCodec<double>::Read(f.Double, j, c);
  if (name == "Float") return FieldCodec<float>::Read(f.Float, j, c);
  if (name == "Int") return FieldCodec<std::int32_t>::Read(f.Int, j, c);
  if (name == "Long") return FieldCodec<std::int64_t>::Read(f.Long, j, c);
  if (name == "Rect") {
    float v[4];
    ReadFloats(v, 4, j, c, "a rectangle [x, y, width, height]");
    f.Rect = {v[0], v[1], v[2], v[3]};
    return;
  }
  if (name == "String") return FieldCodec<std::string>::Read(f.String, j, c);
  if (name == "Vector2") return FieldCodec<Vec2>::Read(f.Vector2, j, c);
  if (name == "Vector3") return FieldCodec<Vec3>::Read(f.Vector3, j, c);
  if (name == "Vector4") {
    float v[4];
    ReadFloats(v, 4, j, c, "a 4D vector [x, y, z, w]");
    f.Vector4 = {v[0], v[1], v[2], v[3]};
    return;
  }
  if (name == "SendTo") return FieldCodec<Marrowfield::Fetchling::Recipient>::Read(f.SendTo, j, c);
  if (name == "SendUpwards") return FieldCodec<bool>::Read(f.SendUpwards, j, c);
  c.Fail("a message value has no field \"" + name + "\"");
}

}  // namespace

void FieldCodec<MessageValue>::Read(MessageValue& f, const nlohmann::json& j, LoadContext& c) {
  if (!j.is_object()) detail::WrongType(j, "a message value (an object)", c);
  for (const auto& [name, value] : j.items()) ReadField(f, name, value, c);
}

void FieldCodec<MessageValue>::Copy(MessageValue& dst, const MessageValue& src, const CloneMap&) {
  // This copies the curve's shared pointer too; left at that, a key changed through one object
  // would change in the other.
  dst = src;
  // A clone has a curve of its own, as it has every other field.
  dst.AnimationCurve = std::make_shared<Marrowfield::Fetchling::AnimationCurve>(*src.AnimationCurve);
}

}  // namespace pw
