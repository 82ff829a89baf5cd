// Evening out what espeak-ng speaks so that every voice clip feels alike in the game.
#pragma once

#include "wav_file.hpp"

namespace pw::synth {

inline constexpr double kSpeechPeakDbfs = -3.0;
// What is kept around the speech: a breath before, a short ring-out after.
inline constexpr double kSpeechLeadSeconds = 0.03;
inline constexpr double kSpeechTailSeconds = 0.08;

// Cuts the silence espeak-ng leaves before and after the words (it adds about half a
// second at the end), keeping the lead and tail above, and sets the peak to
// kSpeechPeakDbfs. Throws std::runtime_error when the clip holds no speech.
PcmClip tidy_speech(const PcmClip& spoken);

}  // namespace pw::synth
