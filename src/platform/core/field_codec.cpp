#include "platform/core/field_codec.h"

#include <cstdio>

namespace pw {

std::string LoadContext::Where() const {
  std::string w = file_;
  if (!objectPath_.empty()) w += ": " + objectPath_;
  if (!field_.empty()) w += ": " + field_;
  return w;
}

void LoadContext::Fail(const std::string& message) const { throw SceneFileError(Where() + ": " + message); }

void LoadContext::RunDeferred() {
  // A fixup may not add fixups; run them in order.
  auto list = std::move(deferred_);
  deferred_.clear();
  for (auto& f : list) f();
}

namespace detail {

const char* JsonTypeName(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "an integer";
    case nlohmann::json::value_t::number_float: return "a number";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::object: return "an object";
    default: return "an unknown value";
  }
}

void WrongType(const nlohmann::json& j, const char* expected, LoadContext& ctx) {
  ctx.Fail(std::string("expected ") + expected + ", found " + JsonTypeName(j));
}

namespace {
void ReadFloats(float* out, size_t min, size_t max, const nlohmann::json& j, LoadContext& c, const char* what) {
  if (!j.is_array() || j.size() < min || j.size() > max) WrongType(j, what, c);
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) WrongType(j, what, c);
    out[i] = j[i].get<float>();
  }
}
}  // namespace

}  // namespace detail

void FieldCodec<Vec2>::Read(Vec2& f, const nlohmann::json& j, LoadContext& c) {
  float v[2] = {0, 0};
  detail::ReadFloats(v, 2, 2, j, c, "a 2D vector [x, y]");
  f = {v[0], v[1]};
}

void FieldCodec<Vec3>::Read(Vec3& f, const nlohmann::json& j, LoadContext& c) {
  float v[3] = {0, 0, 0};
  detail::ReadFloats(v, 2, 3, j, c, "a vector [x, y, z]");
  f = {v[0], v[1], v[2]};
}

void FieldCodec<Color>::Read(Color& f, const nlohmann::json& j, LoadContext& c) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    int n = 0;
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#')
      n = std::sscanf(s.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a);
    if (n < 3) detail::WrongType(j, "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])", c);
    f = {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    return;
  }
  float v[4] = {1, 1, 1, 1};
  detail::ReadFloats(v, 3, 4, j, c, "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])");
  f = {v[0], v[1], v[2], v[3]};
}

}  // namespace pw
