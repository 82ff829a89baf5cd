#pragma once
// Pictures are rendered at about the size they are drawn at: sizes and scales are rounded to
// steps of 2^(1/16) (4.4 %), so a picture that an animation scales is rendered again only
// every few frames and is drawn stretched by 2.2 % at most.
#include <algorithm>
#include <cmath>

namespace pw {

// v within [lo, hi]; lo for NaN. Sizes are clamped before they are rounded to integers.
inline float ClampedSize(float v, float lo, float hi) { return std::isnan(v) ? lo : std::clamp(v, lo, hi); }

inline constexpr int kStepsPerOctave = 16;
inline int ScaleStep(float scale) {
  return static_cast<int>(std::lround(kStepsPerOctave * std::log2(ClampedSize(scale, 1e-3f, 1e6f))));
}
inline float StepScale(int step) { return std::exp2(static_cast<float>(step) / kStepsPerOctave); }
inline float RoundedScale(float scale) { return StepScale(ScaleStep(scale)); }

// The largest side of a texture the renderers are asked for.
inline constexpr int kMaxTextureSide = 4096;
inline int TextureSide(float pixels) {
  return static_cast<int>(std::lround(ClampedSize(pixels, 1, static_cast<float>(kMaxTextureSide))));
}

}  // namespace pw
