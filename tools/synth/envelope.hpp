// Loudness curves over time for synthesized sounds.
#pragma once

#include <functional>

namespace pw::synth {

// Gain (0..1) at a time in seconds from the start of the sound.
using Envelope = std::function<double(double)>;

// Linear attack to 1, decay to the sustain level, held until `hold` seconds, then a linear
// release to exactly 0 at hold + release.
Envelope adsr(double attack, double decay, double sustain, double hold, double release);

// A struck sound: a short linear attack, then an exponential decay with time constant `tau`.
Envelope strike(double attack, double tau);

}  // namespace pw::synth
