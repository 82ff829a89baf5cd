// The menu's background music: a quiet loop that joins its end to its start seamlessly.
#pragma once

#include "signal.hpp"

namespace pw::synth {

inline constexpr double kMusicPeakDbfs = -8.0;
inline constexpr double kMenuLoopBpm = 100.0;
inline constexpr int kMenuLoopBeats = 32;

// Stereo, kMenuLoopBeats beats long, peaking at kMusicPeakDbfs. The tails of the last notes
// ring on at the start, so looping playback hears no seam.
Signal render_menu_loop();

}  // namespace pw::synth
