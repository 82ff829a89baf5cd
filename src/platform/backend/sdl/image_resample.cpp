#include "platform/backend/sdl/image_resample.h"

#include <algorithm>
#include <cmath>

namespace pw {
namespace {

// The weights that one axis of the destination takes from the source.
struct Tap {
  int first = 0;
  std::vector<float> weights;
};

// Destination pixel i, centred at source position (i + 0.5 - offset) / scale, takes a tent of
// radius max(1, 1 / scale) source pixels. Weights are normalised over the whole tent, so
// that outside the source counts as transparent and the picture's edges fade.
std::vector<Tap> Taps(int sourceSize, int destSize, float scale, float offset) {
  std::vector<Tap> taps(destSize);
  float radius = std::max(1.f, 1.f / scale);
  for (int i = 0; i < destSize; ++i) {
    float centre = (i + 0.5f - offset) / scale;
    int lo = static_cast<int>(std::floor(centre - radius)), hi = static_cast<int>(std::ceil(centre + radius));
    Tap& t = taps[i];
    t.first = std::max(lo, 0);
    float sum = 0;
    for (int s = lo; s <= hi; ++s) {
      float w = std::max(0.f, 1.f - std::fabs(s + 0.5f - centre) / radius);
      sum += w;
      if (s >= 0 && s < sourceSize) t.weights.push_back(w);
    }
    for (float& w : t.weights) w /= sum;
  }
  return taps;
}

}  // namespace

RgbaImage Resample(const RgbaImage& source, int width, int height, Placement placement) {
  RgbaImage out{width, height, std::vector<uint8_t>(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0) * 4)};
  if (source.empty() || out.empty() || placement.width <= 0 || placement.height <= 0) return out;
  std::vector<Tap> xs = Taps(source.width, width, placement.width / source.width, placement.x),
                   ys = Taps(source.height, height, placement.height / source.height, placement.y);

  // Premultiplied source, then rows filtered horizontally, then columns vertically.
  std::vector<float> pre(static_cast<size_t>(source.width) * source.height * 4);
  for (size_t i = 0; i < pre.size(); i += 4) {
    float a = source.pixels[i + 3] / 255.f;
    for (int c = 0; c < 3; ++c) pre[i + c] = source.pixels[i + c] / 255.f * a;
    pre[i + 3] = a;
  }
  std::vector<float> rows(static_cast<size_t>(width) * source.height * 4, 0.f);
  for (int y = 0; y < source.height; ++y)
    for (int x = 0; x < width; ++x) {
      float* d = &rows[(static_cast<size_t>(y) * width + x) * 4];
      const Tap& t = xs[x];
      for (size_t k = 0; k < t.weights.size(); ++k) {
        const float* s = &pre[(static_cast<size_t>(y) * source.width + t.first + k) * 4];
        for (int c = 0; c < 4; ++c) d[c] += s[c] * t.weights[k];
      }
    }
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float acc[4] = {0, 0, 0, 0};
      const Tap& t = ys[y];
      for (size_t k = 0; k < t.weights.size(); ++k) {
        const float* s = &rows[((t.first + k) * width + x) * 4];
        for (int c = 0; c < 4; ++c) acc[c] += s[c] * t.weights[k];
      }
      uint8_t* o = &out.pixels[(static_cast<size_t>(y) * width + x) * 4];
      o[3] = byte(acc[3]);
      if (o[3] == 0) continue;
      for (int c = 0; c < 3; ++c) o[c] = byte(acc[c] / acc[3]);
    }
  BleedEdgeColors(out);
  return out;
}

}  // namespace pw
