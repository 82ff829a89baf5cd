/*
 * Builds mono sample buffers at kSampleRate, either as one gliding wave or as a sum of decaying
 * sine partials. Envelopes are functions of time in seconds, evaluated for each sample.
 */
#include "tone.hpp"

#include <cmath>
#include <numbers>

#include "signal.hpp"

namespace pw::synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double wave_at(Wave wave, double phase) {
  if (wave == Wave::sine) return std::sin(kTwoPi * phase);
  // Phase counts whole cycles, so the fraction is the place within one: the triangle rises to 1 at
  // 0.25, falls to -1 at 0.75 and returns to 0.
  const double p = phase - std::floor(phase);
  if (p < 0.25) return 4.0 * p;
  if (p < 0.75) return 2.0 - 4.0 * p;
  return 4.0 * p - 4.0;
}

}  // namespace

double midi_to_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

std::vector<float> glide(double seconds, double from_hz, double to_hz, Wave wave, const Envelope& envelope) {
  const auto frames = static_cast<std::size_t>(seconds * kSampleRate);
  std::vector<float> out(frames);
  double phase = 0;
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Equal times give equal frequency ratios: halfway from 200 to 800 Hz is 400 Hz. Both ends
    // must be above zero.
    const double hz = from_hz * std::pow(to_hz / from_hz, t / seconds);
    out[i] = static_cast<float>(envelope(t) * wave_at(wave, phase));
    // Phase is summed step by step so the wave stays continuous while its frequency changes.
    phase += hz / kSampleRate;
  }
  return out;
}

std::vector<float> strike_note(double hz, const Timbre& timbre) {
  // An exponential decay reaches 1/1000, which is -60 dB, after ln(1000) time constants, about 6.9
  // tau.
  const double ring_seconds = timbre.attack + timbre.tau * std::log(1000.0);
  const auto frames = static_cast<std::size_t>(ring_seconds * kSampleRate);
  const auto fade_frames = static_cast<std::size_t>(0.02 * kSampleRate);
  std::vector<float> out(frames);
  for (const Partial& partial : timbre.partials) {
    const Envelope envelope = strike(timbre.attack, timbre.tau / partial.decay_speed);
    const double step = kTwoPi * hz * partial.ratio / kSampleRate;
    for (std::size_t i = 0; i < frames; ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      out[i] += static_cast<float>(partial.gain * envelope(t) * std::sin(step * static_cast<double>(i)));
    }
  }
  // The last 60 dB are faded out so the cut at the end makes no step.
  for (std::size_t i = 0; i < fade_frames && i < frames; ++i) {
    // Runs backwards from the last sample, which is multiplied by zero; the bound on frames keeps
    // the index from wrapping on very short notes.
    out[frames - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade_frames);
  }
  return out;
}

}  // namespace pw::synth
