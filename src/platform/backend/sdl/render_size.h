#pragma once
// Pictures are rendered at about the size they are drawn at: scales are rounded to steps of
// 2^(1/8) (9 %), so a picture that an animation scales is rendered again only every few
// frames and is drawn stretched by 4.5 % at most.
#include <algorithm>
#include <cmath>

namespace pw {

inline int ScaleStep(float scale) { return static_cast<int>(std::lround(8 * std::log2(std::max(scale, 1e-3f)))); }
inline float StepScale(int step) { return std::exp2(step / 8.f); }
inline float RoundedScale(float scale) { return StepScale(ScaleStep(scale)); }

// The largest side of a texture the renderers are asked for.
inline constexpr int kMaxTextureSide = 4096;
inline int TextureSide(float pixels) { return std::clamp(static_cast<int>(std::lround(pixels)), 1, kMaxTextureSide); }

}  // namespace pw
