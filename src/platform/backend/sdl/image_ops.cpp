/*
 * Scales, turns, mirrors, cuts and tints RGBA pictures, each time into a new picture that leaves
 * the source as it was. Resample and Rotate share one path: Premultiplied turns the bytes into
 * floats, the filter sums those, and StorePremultiplied turns each sum back into straight bytes
 * before BleedEdgeColors runs over the result. Flip, Crop and Tint mix no neighbouring pixels, so
 * they work on the straight bytes directly.
 */
#include "platform/backend/sdl/image_ops.h"

#include <algorithm>
#include <cmath>

namespace pw {
namespace {

// The weights that one axis of the destination takes from the source.
struct Tap {
  // weights[k] belongs to source pixel first + k. When the tent misses the source, weights is
  // empty and first may lie past the end, so it must not be used alone.
  int first = 0;
  std::vector<float> weights;
};

// Destination pixel i, centred at source position (i + 0.5 - offset) / scale, takes a tent of
// radius max(1, 1 / scale) source pixels. Weights are normalised over the whole tent, so
// that outside the source counts as transparent and the picture's edges fade.
std::vector<Tap> Taps(int sourceSize, int destSize, float scale, float offset) {
  // Halving 4 pixels to 2 gives scale 0.5 and radius 2. Pixel 0 is centred at 1, and source pixels
  // -1 to 2 weigh 0.25, 0.75, 0.75 and 0.25, a sum of 2. Pixel -1 is dropped but stays in the sum,
  // so the kept weights add up to 0.875 and an opaque edge comes out at that alpha.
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
    // The sum cannot be 0: some pixel centre lies within half a pixel of the tent's centre, and
    // with a radius of at least 1 it weighs at least 0.5.
    for (float& w : t.weights) w /= sum;
  }
  return taps;
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f); }

// Straight pixels from premultiplied floats.
void StorePremultiplied(const float* p, uint8_t* o) {
  o[3] = Byte(p[3]);
  // Colour is left unwritten where alpha rounds to 0, which also avoids dividing by 0; callers
  // pass zeroed pixels.
  if (o[3] == 0) return;
  for (int c = 0; c < 3; ++c) o[c] = Byte(p[c] / p[3]);
}

std::vector<float> Premultiplied(const RgbaImage& image) {
  std::vector<float> pre(image.pixels.size());
  for (size_t i = 0; i < pre.size(); i += 4) {
    float a = image.pixels[i + 3] / 255.f;
    for (int c = 0; c < 3; ++c) pre[i + c] = image.pixels[i + c] / 255.f * a;
    pre[i + 3] = a;
  }
  return pre;
}

}  // namespace

RgbaImage Resample(const RgbaImage& source, int width, int height, Placement placement) {
  RgbaImage out{width, height, std::vector<uint8_t>(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0) * 4)};
  // Taps divides by the scale, so an empty source or placement must leave here, with the picture
  // still transparent.
  if (source.empty() || out.empty() || placement.width <= 0 || placement.height <= 0) return out;
  std::vector<Tap> xs = Taps(source.width, width, placement.width / source.width, placement.x),
                   ys = Taps(source.height, height, placement.height / source.height, placement.y);

  // Premultiplied source, then rows filtered horizontally, then columns vertically.
  std::vector<float> pre = Premultiplied(source);
  // Already as wide as the destination but still as high as the source. Filtering one axis at a
  // time costs the sum of the two tap counts per pixel rather than their product.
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
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float acc[4] = {0, 0, 0, 0};
      const Tap& t = ys[y];
      for (size_t k = 0; k < t.weights.size(); ++k) {
        const float* s = &rows[((t.first + k) * width + x) * 4];
        for (int c = 0; c < 4; ++c) acc[c] += s[c] * t.weights[k];
      }
      StorePremultiplied(acc, &out.pixels[(static_cast<size_t>(y) * width + x) * 4]);
    }
  BleedEdgeColors(out);
  return out;
}

RgbaImage Rotate(const RgbaImage& source, float degrees) {
  if (source.empty()) return source;
  float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  // The bounding box of the turned picture, plus 2 pixels to leave a clear border for the blended
  // edge. At 0 degrees a 100 x 50 picture gives 102 x 52.
  int w = static_cast<int>(std::ceil(std::fabs(source.width * c) + std::fabs(source.height * s))) + 2;
  int h = static_cast<int>(std::ceil(std::fabs(source.width * s) + std::fabs(source.height * c))) + 2;
  RgbaImage out{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
  std::vector<float> pre = Premultiplied(source);
  auto texel = [&](int x, int y, int channel) {
    if (x < 0 || y < 0 || x >= source.width || y >= source.height) return 0.f;
    return pre[(static_cast<size_t>(y) * source.width + x) * 4 + channel];
  };
  float scx = source.width / 2.f, scy = source.height / 2.f, ocx = w / 2.f, ocy = h / 2.f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The source point that turns onto this pixel's centre, in texel units from the top left.
      float dx = x + 0.5f - ocx, dy = y + 0.5f - ocy;
      // The inverse turn, so that every destination pixel gets a value and no holes appear.
      // Subtracting 0.5 puts texel centres on whole numbers: in the 102-wide example pixel 1 has
      // dx -49.5, and -49.5 + 50 - 0.5 lands exactly on texel 0.
      float sx = c * dx + s * dy + scx - 0.5f, sy = -s * dx + c * dy + scy - 0.5f;
      // floor rather than a plain cast, which would round towards 0: -0.3 must give texel -1 with
      // fraction 0.7 for the left edge to fade.
      int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
      float fx = sx - x0, fy = sy - y0;
      float acc[4];
      for (int ch = 0; ch < 4; ++ch)
        acc[ch] = (texel(x0, y0, ch) * (1 - fx) + texel(x0 + 1, y0, ch) * fx) * (1 - fy) +
                  (texel(x0, y0 + 1, ch) * (1 - fx) + texel(x0 + 1, y0 + 1, ch) * fx) * fy;
      StorePremultiplied(acc, &out.pixels[(static_cast<size_t>(y) * w + x) * 4]);
    }
  BleedEdgeColors(out);
  return out;
}

RgbaImage Flip(const RgbaImage& source, bool horizontal, bool vertical) {
  RgbaImage out{source.width, source.height, std::vector<uint8_t>(source.pixels.size())};
  for (int y = 0; y < source.height; ++y)
    for (int x = 0; x < source.width; ++x) {
      const uint8_t* from = source.at(horizontal ? source.width - 1 - x : x, vertical ? source.height - 1 - y : y);
      std::copy(from, from + 4, &out.pixels[(static_cast<size_t>(y) * source.width + x) * 4]);
    }
  return out;
}

// Nothing is checked here. Each row is copied in one piece, so a width reaching past the right
// edge would run on into the next row.
RgbaImage Crop(const RgbaImage& source, int x, int y, int width, int height) {
  RgbaImage out{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  for (int row = 0; row < height; ++row) {
    const uint8_t* from = source.at(x, y + row);
    std::copy(from, from + static_cast<size_t>(width) * 4, &out.pixels[static_cast<size_t>(row) * width * 4]);
  }
  return out;
}

RgbaImage Tint(const RgbaImage& source, Color color) {
  RgbaImage out = source;
  // Byte clamps the factors to 0..1, so a tint can darken or fade but not brighten.
  const unsigned k[4] = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
  if (k[0] == 255 && k[1] == 255 && k[2] == 255 && k[3] == 255) return out;
  // Adding 127 rounds the division to nearest: 200 times 128 is 25600, and 25727 / 255 gives 100.
  for (size_t i = 0; i < out.pixels.size(); i += 4)
    for (int c = 0; c < 4; ++c) out.pixels[i + c] = static_cast<uint8_t>((out.pixels[i + c] * k[c] + 127) / 255);
  return out;
}

}  // namespace pw
