// The last steps every generated clip goes through, so that all of them feel alike in the
// game: quiet ends cut (a word starts when the child taps) and one loudness for all.
#pragma once

#include "signal.hpp"

namespace pw::synth {

// The one level of every clip: voices, effects and music. It is EBU R128's level, which
// leaves room for the voice's loudest peaks (up to 21.5 dB above its loudness) unclipped.
inline constexpr double kTargetLufs = -23.0;
// Quieter than this below the clip's peak counts as silence at its ends. The synthetic voice
// breathes a faint noise at about 40 dB below its peak, which must not count as the word.
inline constexpr double kSilenceBelowPeakDb = 35.0;
// What is kept around the sound: a breath before, a short ring-out after.
inline constexpr double kLeadSeconds = 0.015;
inline constexpr double kTailSeconds = 0.03;

// Cuts the silence before and after the sound down to the lead and tail above and ramps the
// new edges. Throws std::runtime_error when the signal is all silence.
Signal trim_silence(const Signal& signal);

enum class Ends { Trim, Keep };  // Keep: a loop, whose ends meet

// Trims (unless the ends are kept) and sets the loudness to kTargetLufs.
Signal finish_clip(const Signal& signal, Ends ends);

}  // namespace pw::synth
