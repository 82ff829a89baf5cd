#include "sound_effects.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "envelope.hpp"
#include "noise.hpp"
#include "tone.hpp"

namespace pw::synth {
namespace {

// A soft wooden strike, for the arpeggio of "correct".
const Timbre kMallet{{{1.0, 1.0, 1.0}, {4.0, 0.18, 4.0}, {10.0, 0.04, 10.0}}, 0.003, 0.12};
// A glassy bell, for sparkles.
const Timbre kBell{{{1.0, 1.0, 1.0}, {2.76, 0.25, 2.5}, {5.40, 0.10, 4.0}}, 0.002, 0.11};

Signal finished(Signal signal) {
  fade_edges(signal, 0.002);
  scale_to_peak(signal, kEffectPeakDbfs);
  return signal;
}

// Rising C major arpeggio.
Signal correct() {
  Signal mix = silence(1, 1.1);
  const std::array notes{72, 76, 79, 84};
  for (std::size_t i = 0; i < notes.size(); ++i) {
    mix_in(mix, strike_note(midi_to_hz(notes[i]), kMallet), {.at_seconds = 0.08 * static_cast<double>(i)});
  }
  return finished(std::move(mix));
}

// Two gentle falling "boops", a minor third apart, in a mid register so they never sound scary.
Signal wrong() {
  Signal mix = silence(1, 0.55);
  const auto boop = [](double hz) {
    // A little triangle under the sine gives the boop a rounder body.
    const Envelope shape = adsr(0.02, 0.05, 0.7, 0.12, 0.1);
    std::vector<float> tone = glide(0.22, hz, hz * 0.92, Wave::sine, shape);
    const std::vector<float> body = glide(0.22, hz, hz * 0.92, Wave::triangle, shape);
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] += 0.25f * body[i];
    return tone;
  };
  mix_in(mix, boop(midi_to_hz(64)), {.at_seconds = 0.0});
  mix_in(mix, boop(midi_to_hz(61)), {.at_seconds = 0.26});
  return finished(std::move(mix));
}

// Air moving past: noise whose band rises.
Signal swish() {
  Signal mix = silence(1, 0.35);
  mix_in(mix, noise_sweep(0.35, 700, 5000, 1.6, adsr(0.14, 0.0, 1.0, 0.16, 0.19), 11), {});
  return finished(std::move(mix));
}

// Something rushing past: a longer, lower band of noise that falls as it fades.
Signal whoosh() {
  Signal mix = silence(1, 0.7);
  mix_in(mix, noise_sweep(0.7, 1600, 300, 1.2, adsr(0.25, 0.0, 1.0, 0.3, 0.4), 12), {});
  return finished(std::move(mix));
}

// A short round of applause: each clap is a few quick noise bursts and a short tail.
Signal clap() {
  Signal mix = silence(1, 0.95);
  Noise chance(21);
  const std::array starts{0.0, 0.2, 0.38, 0.58};
  for (std::size_t c = 0; c < starts.size(); ++c) {
    const double centre = 1000.0 + 600.0 * chance.uniform();
    const auto bursts = [](double t) {
      const double burst = std::fmod(t, 0.009);
      const double tail = t < 0.027 ? 0.0 : 0.8 * std::exp(-(t - 0.027) / 0.045);
      return std::max(t < 0.027 ? std::exp(-burst / 0.0025) : 0.0, tail);
    };
    mix_in(mix, noise_sweep(0.3, centre, centre * 0.9, 1.4, bursts, 100 + static_cast<std::uint32_t>(c)),
           {.at_seconds = starts[c], .gain = static_cast<float>(0.8 + 0.2 * chance.uniform())});
  }
  return finished(std::move(mix));
}

// A quick upward sine sweep.
Signal bubble() {
  Signal mix = silence(1, 0.14);
  mix_in(mix, glide(0.14, 350, 1200, Wave::sine, adsr(0.005, 0.05, 0.4, 0.1, 0.04)), {});
  return finished(std::move(mix));
}

// Something set down in its place: a soft falling "plop".
Signal drop() {
  Signal mix = silence(1, 0.22);
  mix_in(mix, glide(0.22, 900, 180, Wave::sine, strike(0.004, 0.045)), {});
  return finished(std::move(mix));
}

// A soft tick for buttons.
Signal click() {
  Signal mix = silence(1, 0.04);
  mix_in(mix, glide(0.04, 1800, 1500, Wave::sine, strike(0.0008, 0.006)), {});
  mix_in(mix, noise_sweep(0.04, 3500, 3000, 2.0, strike(0.0005, 0.003), 31), {.gain = 0.6f});
  return finished(std::move(mix));
}

// Sparkle: high bell notes of a pentatonic scale in a seeded order over a rising shimmer.
Signal star() {
  Signal mix = silence(1, 1.25);
  Noise chance(41);
  const std::array scale{84, 86, 88, 91, 93, 96, 98, 100};
  for (int i = 0; i < 9; ++i) {
    const int note = scale[static_cast<std::size_t>(chance.uniform() * scale.size())];
    mix_in(mix, strike_note(midi_to_hz(note), kBell),
           {.at_seconds = 0.055 * i + 0.02 * chance.uniform(), .gain = static_cast<float>(1.0 - 0.06 * i)});
  }
  mix_in(mix, glide(0.6, 1500, 3000, Wave::sine, adsr(0.2, 0.0, 1.0, 0.3, 0.3)), {.gain = 0.08f});
  return finished(std::move(mix));
}

// A barely-there blip when a finger rests on something.
Signal hover() {
  Signal mix = silence(1, 0.09);
  mix_in(mix, glide(0.09, 660, 880, Wave::sine, adsr(0.01, 0.04, 0.35, 0.05, 0.04)), {});
  return finished(std::move(mix));
}

// A cheerful cork-like pop.
Signal pop() {
  Signal mix = silence(1, 0.09);
  mix_in(mix, glide(0.09, 1300, 380, Wave::sine, strike(0.001, 0.018)), {});
  mix_in(mix, noise_sweep(0.02, 2500, 2000, 1.5, strike(0.0005, 0.003), 51), {.gain = 0.3f});
  return finished(std::move(mix));
}

// "Ta-da!": a short pick-up chord, then a held major chord with a gentle tremolo.
Signal tada() {
  Signal mix = silence(1, 1.35);
  const auto chord_tone = [](double note, double hold, double tremolo) {
    const double hz = midi_to_hz(note);
    const double seconds = hold + 0.3;
    std::vector<float> tone = glide(seconds, hz, hz, Wave::triangle, adsr(0.01, 0.08, 0.6, hold, 0.3));
    for (std::size_t i = 0; i < tone.size(); ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      const double wobble = 0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * 5.5 * t);
      tone[i] *= static_cast<float>(1.0 - tremolo * std::min(1.0, t / 0.4) * wobble);
    }
    return tone;
  };
  for (int note : {67, 71, 74}) mix_in(mix, chord_tone(note, 0.08, 0.0), {.gain = 0.7f});
  for (int note : {72, 76, 79, 84}) mix_in(mix, chord_tone(note, 0.75, 0.15), {.at_seconds = 0.2});
  return finished(std::move(mix));
}

constexpr std::array kEffects{
    SoundEffect{"correct", correct}, SoundEffect{"wrong", wrong},   SoundEffect{"swish", swish},
    SoundEffect{"whoosh", whoosh},   SoundEffect{"clap", clap},     SoundEffect{"bubble", bubble},
    SoundEffect{"drop", drop},       SoundEffect{"click", click},   SoundEffect{"star", star},
    SoundEffect{"hover", hover},     SoundEffect{"pop", pop},       SoundEffect{"tada", tada},
};

}  // namespace

std::span<const SoundEffect> sound_effects() { return kEffects; }

}  // namespace pw::synth
