#pragma once
// The switches of the settings panel as the store keeps them, and the values a fresh store
// starts with. Every script reads and writes them here.
//
// A switch is stored as 0 or 1. Sound and music are on exactly when 1; the hint is on for any
// value but 0. An absent key reads as off, which is why the game gives a fresh store its
// first-launch values as it starts, whatever scene it starts on.
namespace pw::game::settings {

inline constexpr const char* kOnce = "Once";    // 1: the first-launch values were written
inline constexpr const char* kSound = "Sound";  // sound effects and spoken prompts
inline constexpr const char* kMusic = "Music";  // background music
inline constexpr const char* kHint = "Hint";    // the hint hand
inline constexpr const char* kAds = "Ads";      // written with the others; nothing reads it

bool SoundOn();
bool MusicOn();
bool HintOn();
// Any stored sound value but 0: the one test of matching game 1's spoken names.
bool SoundNotOff();

// Store 1 for a non-zero value, else 0.
void SetSound(int value);
void SetMusic(int value);
void SetHint(int value);

// Writes 1 for each of "Sound", "Music", "Hint" and "Ads" that the store lacks, then "Once".
// A value already there is kept, whoever wrote it: another launch on the same data may have.
void WriteFirstLaunchValues();

}  // namespace pw::game::settings
