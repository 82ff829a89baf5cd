// Perceived loudness after ITU-R BS.1770 (the measure of ffmpeg's ebur128 filter): K-weighted,
// gated, in LUFS. Every generated clip is set to one level with it, so a word, a pop and the
// music sound equally loud.
#pragma once

#include "signal.hpp"

namespace pw::synth {

// Integrated loudness in LUFS over 400 ms blocks stepped by 100 ms, with the absolute gate at
// -70 LUFS and the relative gate 10 LU below. A clip shorter than one block is measured as
// one block. Returns -infinity for silence.
double integrated_loudness(const Signal& signal);

// Scales the signal so that its integrated loudness is `lufs`. Throws std::runtime_error for
// a silent signal, or when the gain would push a sample past full scale (the clip would
// distort: the target is too high for it).
void match_loudness(Signal& signal, double lufs);

}  // namespace pw::synth
