/*
 * Each getter and setter goes to PrefsStore::Current() on every call and keeps no copy here, so a
 * changed switch shows at the next read.
 */
#include "app/settings.h"

#include "platform/store/prefs_store.h"

namespace pw::game::settings {

namespace {
int Stored(const char* key) { return PrefsStore::Current().GetInt(key); }
// Folds any non-zero value to 1: SetSound(5) stores 1, which SoundOn(), testing for exactly 1,
// reads as on.
void StoreSwitch(const char* key, int value) { PrefsStore::Current().SetInt(key, value != 0 ? 1 : 0); }
}  // namespace

bool SoundOn() { return Stored(kSound) == 1; }
bool MusicOn() { return Stored(kMusic) == 1; }
bool HintOn() { return Stored(kHint) != 0; }
bool SoundNotOff() { return Stored(kSound) != 0; }

void SetSound(int value) { StoreSwitch(kSound, value); }
void SetMusic(int value) { StoreSwitch(kMusic, value); }
void SetHint(int value) { StoreSwitch(kHint, value); }

void WriteFirstLaunchValues() {
  PrefsStore& store = PrefsStore::Current();
  store.Refresh();  // another launch may have stored its switches since this one read the file
  for (const char* key : {kSound, kMusic, kHint, kAds})
    if (!store.HasKey(key)) store.SetInt(key, 1);
  if (store.GetInt(kOnce) != 1) store.SetInt(kOnce, 1);
}

}  // namespace pw::game::settings
