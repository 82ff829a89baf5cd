// The game's sound effects, synthesized: soft, short and cheerful.
#pragma once

#include <span>
#include <string_view>

#include "signal.hpp"

namespace pw::synth {

inline constexpr double kEffectPeakDbfs = -3.0;

struct SoundEffect {
  std::string_view name;
  Signal (*render)();
};

// Every effect renders as 44.1 kHz mono, starts and ends at zero and peaks at kEffectPeakDbfs.
std::span<const SoundEffect> sound_effects();

}  // namespace pw::synth
