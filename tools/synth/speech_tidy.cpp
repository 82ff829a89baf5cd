/*
 * Trims a clip to its speech plus a margin and evens out its level. The 16-bit samples become
 * floats for the work, are cut on whole frames, faded, scaled and converted back.
 */
#include "speech_tidy.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "signal.hpp"

namespace pw::synth {
namespace {

// Quieter than this (-40 dBFS) counts as silence.
constexpr float kSilence = 0.01f;

}  // namespace

PcmClip tidy_speech(const PcmClip& spoken) {
  Signal signal = from_pcm16(spoken);
  const auto loud = [](float s) { return std::abs(s) > kSilence; };
  const auto first = std::find_if(signal.samples.begin(), signal.samples.end(), loud);
  if (first == signal.samples.end()) throw std::runtime_error("the clip holds no speech");
  const auto last = std::find_if(signal.samples.rbegin(), signal.samples.rend(), loud);

  const auto channels = static_cast<std::size_t>(signal.channels);
  const std::size_t first_frame = static_cast<std::size_t>(first - signal.samples.begin()) / channels;
  // The reverse distance is turned into a forward index before dividing: with 10 stereo samples
  // and the last loud one at index 7, it is 10 - 1 - 2 = 7, which is frame 3.
  const std::size_t last_frame = (signal.samples.size() - 1 - static_cast<std::size_t>(last - signal.samples.rbegin())) / channels;
  const auto lead = static_cast<std::size_t>(kSpeechLeadSeconds * signal.rate);
  const auto tail = static_cast<std::size_t>(kSpeechTailSeconds * signal.rate);
  // The comparison keeps the unsigned subtraction from wrapping when speech starts within the
  // lead.
  const std::size_t begin = first_frame > lead ? first_frame - lead : 0;
  const std::size_t end = std::min(signal.frames(), last_frame + 1 + tail);

  Signal kept{signal.rate, signal.channels,
              std::vector<float>(signal.samples.begin() + static_cast<std::ptrdiff_t>(begin * channels),
                                 signal.samples.begin() + static_cast<std::ptrdiff_t>(end * channels))};
  fade_edges(kept, 0.005);
  // Scaled last, so the fade cannot lower the peak afterwards.
  scale_to_peak(kept, kSpeechPeakDbfs);
  return to_pcm16(kept);
}

}  // namespace pw::synth
