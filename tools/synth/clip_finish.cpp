/*
 * Trims a clip by finding its first and last loud samples, widening that span by the lead and
 * tail, and fading the cut ends. The loudness is set after the trim, so the cut silence has no
 * part in the measurement.
 */
#include "clip_finish.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "loudness.hpp"

namespace pw::synth {

Signal trim_silence(const Signal& signal) {
  const float loudest = peak(signal);
  if (loudest == 0) throw std::runtime_error("the clip is silent");
  // Relative to the clip's own peak: 35 dB below a peak of 0.5 is about 0.0089.
  const float threshold = loudest * static_cast<float>(std::pow(10.0, -kSilenceBelowPeakDb / 20.0));
  const auto loud = [threshold](float s) { return std::abs(s) > threshold; };
  const auto first = std::find_if(signal.samples.begin(), signal.samples.end(), loud);
  const auto last = std::find_if(signal.samples.rbegin(), signal.samples.rend(), loud);

  const auto channels = static_cast<std::size_t>(signal.channels);
  const std::size_t first_frame = static_cast<std::size_t>(first - signal.samples.begin()) / channels;
  // Counts back from the end and rounds down to a whole frame: 10 stereo samples with 3 quiet ones
  // last give (10 - 1 - 3) / 2 = frame 3.
  const std::size_t last_frame =
      (signal.samples.size() - 1 - static_cast<std::size_t>(last - signal.samples.rbegin())) / channels;
  const auto lead = static_cast<std::size_t>(kLeadSeconds * signal.rate);
  const auto tail = static_cast<std::size_t>(kTailSeconds * signal.rate);
  const std::size_t begin = first_frame > lead ? first_frame - lead : 0;
  const std::size_t end = std::min(signal.frames(), last_frame + 1 + tail);

  Signal kept{signal.rate, signal.channels,
              std::vector<float>(signal.samples.begin() + static_cast<std::ptrdiff_t>(begin * channels),
                                 signal.samples.begin() + static_cast<std::ptrdiff_t>(end * channels))};
  fade_edges(kept, 0.005);
  return kept;
}

Signal finish_clip(const Signal& signal, Ends ends) {
  Signal finished = ends == Ends::Trim ? trim_silence(signal) : signal;
  match_loudness(finished, kTargetLufs);
  return finished;
}

}  // namespace pw::synth
