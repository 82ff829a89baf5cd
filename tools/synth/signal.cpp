/*
 * Builds, mixes and levels interleaved float buffers and converts them to and from 16-bit samples.
 * A typical sound starts as silence of a fixed length, has mono sounds added into it, and is
 * scaled to a peak at the end. Mixing does not limit the sum, so samples may pass full scale until
 * that last step.
 */
#include "signal.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace pw::synth {

Signal silence(int channels, double seconds) {
  const auto frames = static_cast<std::size_t>(std::lround(seconds * kSampleRate));
  return Signal{kSampleRate, channels, std::vector<float>(frames * static_cast<std::size_t>(channels))};
}

void mix_in(Signal& mix, std::span<const float> sound, const Placement& where) {
  const std::size_t frames = mix.frames();
  if (frames == 0) return;
  const auto channels = static_cast<std::size_t>(mix.channels);
  std::vector<float> gains(channels, where.gain);
  if (channels == 2) {
    // Maps pan -1..1 to an angle of 0..90 degrees. Centre gives cos = sin = 0.707 on each side, so
    // the squared gains add up to the same power at any pan.
    const double angle = (where.pan + 1.0) * std::numbers::pi / 4.0;
    gains[0] = where.gain * static_cast<float>(std::cos(angle));
    gains[1] = where.gain * static_cast<float>(std::sin(angle));
  }
  // The start time must not be negative, since the frame index is unsigned.
  const auto start = static_cast<std::size_t>(std::lround(where.at_seconds * mix.rate));
  for (std::size_t i = 0; i < sound.size(); ++i) {
    std::size_t frame = start + i;
    if (frame >= frames) {
      if (!where.wrap) break;
      // In a 100-frame mix, a sample due at frame 250 lands on 50, so a sound longer than the loop
      // folds over repeatedly.
      frame %= frames;
    }
    for (std::size_t c = 0; c < channels; ++c) mix.samples[frame * channels + c] += gains[c] * sound[i];
  }
}

float peak(const Signal& signal) {
  float loudest = 0;
  for (float s : signal.samples) loudest = std::max(loudest, std::abs(s));
  return loudest;
}

// Silence gives -infinity.
double peak_dbfs(const Signal& signal) { return 20.0 * std::log10(peak(signal)); }

void scale_to_peak(Signal& signal, double dbfs) {
  const float loudest = peak(signal);
  if (loudest == 0) throw std::runtime_error("cannot set the level of a silent signal");
  // Turns decibels into amplitude: -8 dBFS is about 0.398, so a peak of 0.8 gets a gain near
  // 0.498.
  const auto gain = static_cast<float>(std::pow(10.0, dbfs / 20.0) / loudest);
  for (float& s : signal.samples) s *= gain;
}

void fade_edges(Signal& signal, double seconds) {
  const std::size_t frames = signal.frames();
  // Half the length is the limit, so the two ramps never overlap in a short clip.
  const std::size_t ramp = std::min(frames / 2, static_cast<std::size_t>(seconds * signal.rate));
  const auto channels = static_cast<std::size_t>(signal.channels);
  for (std::size_t i = 0; i < ramp; ++i) {
    const float gain = static_cast<float>(i) / static_cast<float>(ramp);
    for (std::size_t c = 0; c < channels; ++c) {
      signal.samples[i * channels + c] *= gain;
      signal.samples[(frames - 1 - i) * channels + c] *= gain;
    }
  }
}

PcmClip to_pcm16(const Signal& signal) {
  PcmClip clip{signal.rate, signal.channels, std::vector<std::int16_t>(signal.samples.size())};
  for (std::size_t i = 0; i < signal.samples.size(); ++i) {
    // Without the clamp, a sample of 1.2 would round to 39320 and not fit 16 bits.
    const float s = std::clamp(signal.samples[i], -1.0f, 1.0f);
    clip.samples[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
  }
  return clip;
}

Signal from_pcm16(const PcmClip& clip) {
  Signal signal{clip.rate, clip.channels, std::vector<float>(clip.samples.size())};
  // Dividing by 32768 maps the lowest value, -32768, to exactly -1.
  for (std::size_t i = 0; i < clip.samples.size(); ++i) signal.samples[i] = clip.samples[i] / 32768.0f;
  return signal;
}

}  // namespace pw::synth
