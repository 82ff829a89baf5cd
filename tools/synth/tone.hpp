// Pitched sounds: gliding tones for effects and struck, bell-like notes for melodies.
#pragma once

#include <vector>

#include "envelope.hpp"

namespace pw::synth {

enum class Wave { sine, triangle };

double midi_to_hz(double note);

// A tone whose pitch glides exponentially from `from_hz` to `to_hz` over `seconds`.
std::vector<float> glide(double seconds, double from_hz, double to_hz, Wave wave, const Envelope& envelope);

// One overtone of a struck note: a frequency ratio to the fundamental, a level, and how much
// faster than the fundamental it dies away.
struct Partial {
  double ratio;
  double gain;
  double decay_speed;
};

// The colour of a struck note (marimba, music box, bell).
struct Timbre {
  std::vector<Partial> partials;
  double attack;
  double tau;  // decay time constant of the fundamental
};

// A struck note left to ring until it has faded by 60 dB.
std::vector<float> strike_note(double hz, const Timbre& timbre);

}  // namespace pw::synth
