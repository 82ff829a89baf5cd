#include "menu_music.hpp"

#include <array>
#include <vector>

#include "tone.hpp"

namespace pw::synth {
namespace {

// Soft wooden bars for the broken chords.
const Timbre kMarimba{{{1.0, 1.0, 1.0}, {4.0, 0.12, 5.0}, {9.9, 0.03, 10.0}}, 0.004, 0.28};
// Round plucked bass.
const Timbre kBass{{{1.0, 1.0, 1.0}, {2.0, 0.35, 1.6}, {3.0, 0.12, 2.5}}, 0.008, 0.45};
// Music-box tines for the tune.
const Timbre kMusicBox{{{1.0, 1.0, 1.0}, {3.0, 0.10, 3.0}, {5.97, 0.05, 6.0}}, 0.002, 0.5};

struct Chord {
  int bass;
  std::array<int, 3> tones;  // MIDI notes, low to high
};

// I - V - vi - IV in C major, twice.
constexpr Chord kC{48, {60, 64, 67}};
constexpr Chord kG{43, {59, 62, 67}};
constexpr Chord kAm{45, {60, 64, 69}};
constexpr Chord kF{41, {60, 65, 69}};
constexpr std::array kBars{kC, kG, kAm, kF, kC, kG, kAm, kF};

// Which chord tone each eighth note of a bar plays.
constexpr std::array<std::size_t, 8> kBrokenChord{0, 1, 2, 1, 2, 1, 0, 1};

struct MelodyNote {
  double beat;
  int note;
};

// The tune, in beats from the start of the loop; the second half answers the first.
constexpr std::array<MelodyNote, 27> kMelody{{
    {0, 76},  {1, 79},  {2, 76},  {3, 72},  {4, 74},  {5, 79},    {6, 74},  {8, 72},  {9, 76},
    {10, 81}, {11.5, 79}, {12, 77}, {13, 81}, {14, 79}, {16, 76}, {17, 79}, {18, 84}, {20, 83},
    {21, 81}, {22, 79}, {24, 81}, {25, 76}, {26, 72}, {27, 76}, {28, 77}, {29, 81}, {30, 74},
}};

constexpr double kBeatSeconds = 60.0 / kMenuLoopBpm;
constexpr int kBeatsPerBar = 4;

}  // namespace

Signal render_menu_loop() {
  Signal mix = silence(2, kMenuLoopBeats * kBeatSeconds);
  const auto play = [&mix](double beat, int note, const Timbre& timbre, float gain, float pan) {
    mix_in(mix, strike_note(midi_to_hz(note), timbre),
           {.at_seconds = beat * kBeatSeconds, .gain = gain, .pan = pan, .wrap = true});
  };
  for (std::size_t bar = 0; bar < kBars.size(); ++bar) {
    const double first_beat = static_cast<double>(bar * kBeatsPerBar);
    const Chord& chord = kBars[bar];
    play(first_beat, chord.bass, kBass, 0.6f, 0.0f);
    play(first_beat + 2, chord.bass, kBass, 0.4f, 0.0f);
    for (std::size_t eighth = 0; eighth < kBrokenChord.size(); ++eighth) {
      const float accent = eighth % 2 == 0 ? 0.3f : 0.22f;
      play(first_beat + 0.5 * static_cast<double>(eighth), chord.tones[kBrokenChord[eighth]], kMarimba, accent, -0.35f);
    }
  }
  for (const MelodyNote& m : kMelody) play(m.beat, m.note, kMusicBox, 0.45f, 0.3f);
  scale_to_peak(mix, kMusicPeakDbfs);
  return mix;
}

}  // namespace pw::synth
