/*
 * Checks JSON values and turns them into field values, failing with a SceneFileError that names
 * the file, object and field. The codec templates of the header call the readers in detail, which
 * take that location from the LoadContext. References are only queued while reading; RunDeferred
 * resolves them and must come after every object of the file exists.
 */
#include "platform/core/field_codec.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

namespace pw {

// Parts not yet set are skipped, so an error before the first object names just the file.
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
  // The queue is emptied before the first fixup runs. If one throws, the rest are dropped and a
  // second call does not run them again.
  deferred_.clear();
  for (auto& f : list) f();
}

namespace detail {

const char* JsonTypeName(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    // The library keeps non-negative integers parsed from text apart from negative ones; a message
    // has no use for the difference.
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

bool ReadBool(const nlohmann::json& j, LoadContext& c) {
  if (!j.is_boolean()) WrongType(j, "a boolean", c);
  return j.get<bool>();
}

long long ReadInteger(const nlohmann::json& j, LoadContext& c, long long min, long long max, const char* what) {
  // Tested before the signed conversion, which would wrap: 18446744073709551615 would turn into -1
  // and pass the range check of an int field. The cast of max relies on callers passing one that
  // is not negative.
  if (j.is_number_unsigned() && j.get<unsigned long long>() > static_cast<unsigned long long>(max))
    c.Fail(std::string("expected ") + what + " up to " + std::to_string(max) + ", found " + j.dump());
  // A number written with a fraction is refused even when whole: 2.0 is not an integer here.
  if (!j.is_number_integer()) WrongType(j, what, c);
  const long long v = j.get<long long>();
  if (v < min || v > max)
    c.Fail(std::string("expected ") + what + " from " + std::to_string(min) + " to " + std::to_string(max) +
           ", found " + std::to_string(v));
  return v;
}

double ReadNumber(const nlohmann::json& j, LoadContext& c) {
  if (!j.is_number()) WrongType(j, "a number", c);
  const double v = j.get<double>();
  if (!std::isfinite(v)) c.Fail("expected a finite number, found " + j.dump());
  return v;
}

float ReadFloat(const nlohmann::json& j, LoadContext& c) {
  const double v = ReadNumber(j, c);
  // Compared as a double, because converting an out-of-range value such as 1e39 to float is
  // undefined. NaN would slip through this comparison, but ReadNumber has already refused it.
  if (std::fabs(v) > std::numeric_limits<float>::max())
    c.Fail("expected a number a float holds (up to 3.4e38), found " + j.dump());
  return static_cast<float>(v);
}

std::string ReadString(const nlohmann::json& j, LoadContext& c) {
  if (!j.is_string()) WrongType(j, "a string", c);
  return j.get<std::string>();
}

bool IsNull(const nlohmann::json& j) { return j.is_null(); }

size_t ArraySize(const nlohmann::json& j, LoadContext& c) {
  if (!j.is_array()) WrongType(j, "an array", c);
  return j.size();
}

// Does no bounds check: call ArraySize first and keep index below its result.
const nlohmann::json& ArrayAt(const nlohmann::json& j, size_t index) { return j[index]; }

void DeferReference(const nlohmann::json& j, LoadContext& c,
                    std::function<void(GameObject*, const std::string&, const std::string&)> set) {
  if (!j.is_string() && !j.is_object()) WrongType(j, "a reference (object path)", c);
  // Taken now, because by the time the fixup runs the context's path and field have moved on.
  std::string where = c.Where();
  // The JSON is captured by value, so the document need not outlive the read. The context is
  // captured by reference and must stay in place until RunDeferred, as must whatever field `set`
  // writes to.
  c.Defer([j, &c, where, set = std::move(set)] { set(c.Resolve(j, where), where, j.dump()); });
}

std::optional<std::string> ReadAssetName(const nlohmann::json& j, LoadContext& c) {
  if (j.is_null()) return std::nullopt;
  if (!j.is_string()) WrongType(j, "an asset name", c);
  return j.get<std::string>();
}

namespace {
// out needs room for max floats. Elements the array leaves out keep the caller's defaults: [1, 2]
// read as a Vec3 gives z = 0, and a colour of three numbers keeps alpha 1.
void ReadFloats(float* out, size_t min, size_t max, const nlohmann::json& j, LoadContext& c, const char* what) {
  if (!j.is_array() || j.size() < min || j.size() > max) WrongType(j, what, c);
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) WrongType(j, what, c);
    out[i] = ReadFloat(j[i], c);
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
    // n counts the channels converted and stays 0 for a wrong length or a missing '#'. "#FF8000"
    // gives 255, 128, 0 with n = 3 and leaves a at 255, so the colour is about (1, 0.502, 0, 1).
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
