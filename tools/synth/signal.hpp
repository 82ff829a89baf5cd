// Floating-point sample buffers, mixing, levels and the conversion to 16-bit PCM.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "wav_file.hpp"

namespace pw::synth {

inline constexpr int kSampleRate = 44100;

// Interleaved samples in -1..1.
struct Signal {
  int rate = kSampleRate;
  int channels = 1;
  std::vector<float> samples;

  std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
};

Signal silence(int channels, double seconds);

// Where a mono sound goes in a mix. Pan runs from -1 (left) to 1 (right) with constant
// power and is ignored by mono mixes. With wrap, whatever runs past the end continues at
// the start, which is how a loop hears the tails of its last notes.
struct Placement {
  double at_seconds = 0;
  float gain = 1;
  float pan = 0;
  bool wrap = false;
};

void mix_in(Signal& mix, std::span<const float> sound, const Placement& where);

float peak(const Signal& signal);
double peak_dbfs(const Signal& signal);

// Scales the signal so that its loudest sample sits at the given level.
void scale_to_peak(Signal& signal, double dbfs);

// Ramps the first and last few milliseconds so a one-shot sound starts and ends at zero.
void fade_edges(Signal& signal, double seconds);

PcmClip to_pcm16(const Signal& signal);
Signal from_pcm16(const PcmClip& clip);

}  // namespace pw::synth
