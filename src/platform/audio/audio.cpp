/*
 * Loads sound clips from the asset manifest and tracks what each source is playing. Playback state
 * is worked out from the engine clock, so it is the same with or without an output; when one
 * exists, calls are passed on to it as well. Disabling a source ends its sounds, and destroying it
 * makes the output forget it.
 */
#include "platform/audio/audio.h"

#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace pw {

namespace {
constexpr const char* kManifest = "manifest.json";

// The generated manifest: {"clips": {"sfx/correct": {"file": "sfx/correct.ogg", "seconds": 0.4}}}
// A build without sounds has none, and every clip asked for is reported missing.
AssetCache::ByName<AudioClip> ReadManifest(const Engine& engine) {
  AssetCache::ByName<AudioClip> clips;
  std::string text;
  try {
    text = engine.ReadAsset(kManifest);
  } catch (const ContentError&) {
    return clips;
  }
  // Parsing without exceptions yields a discarded value for malformed text, which is treated like
  // a manifest without clips.
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.contains("clips")) return clips;
  for (auto& [key, entry] : doc["clips"].items()) {
    auto clip = std::make_unique<AudioClip>();
    clip->key = key;
    try {
      clip->file = engine.AssetPath(entry.value("file", std::string()));
    } catch (const ContentError& e) {
      throw std::invalid_argument(engine.AssetPath(kManifest) + ": clip \"" + key + "\": " + e.what());
    }
    clip->length = entry.value("seconds", 0.f);
    clips.emplace(key, std::move(clip));
  }
  return clips;
}

double Now() { return Engine::Get().time(); }
AudioOutput* Output() { return Engine::Get().audio().output(); }
}  // namespace

// The first request fills the engine's cache. An exception while reading leaves it empty, so the
// next request reads again.
const AudioClip* AudioClip::LoadAsset(std::string_view key) {
  Engine& engine = Engine::Get();
  auto& clips = engine.assets().clips;
  if (!clips) clips = ReadManifest(engine);
  auto clip = clips->find(key);
  if (clip == clips->end())
    throw std::invalid_argument("no sound clip \"" + std::string(key) + "\" in " + engine.AssetPath(kManifest));
  return clip->second.get();
}

PW_SCRIPT(AudioSource, clip, volume, mute, loop, playOnAwake, Play, Stop)

void AudioSource::Play() {
  if (!clip || !isActiveAndEnabled()) return;
  startedAt_ = Now();
  if (auto* out = Output()) {
    out->Play(*this, *clip, loop);
    SyncLevel();
  }
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  lastOneShot_ = oneShot;
  oneShots_.push_back({oneShot, Now() + oneShot->length});
  if (auto* out = Output()) {
    SyncLevel();
    out->PlayOneShot(*this, *oneShot, volumeScale);
  }
}

void AudioSource::Stop() {
  startedAt_ = -1;
  oneShots_.clear();
  if (auto* out = Output()) out->Stop(*this);
}

// Nothing is updated when a clip runs out: started at 10 s with a length of 0.4 s, it counts as
// playing until 10.4 s.
bool AudioSource::isPlaying() const {
  if (startedAt_ < 0 || !clip || !isActiveAndEnabled()) return false;
  return loop || Now() < startedAt_ + clip->length;
}

float AudioSource::playTime() const {
  if (!isPlaying()) return 0;
  double t = Now() - startedAt_;
  // A 4 s loop started at 10 s is 1 s in at 19 s. The length check avoids fmod by zero, which
  // gives NaN.
  return static_cast<float>(loop && clip->length > 0 ? std::fmod(t, clip->length) : t);
}

int AudioSource::oneShotsPlaying() const {
  double now = Now();
  int n = 0;
  for (auto& s : oneShots_) n += s.endsAt > now ? 1 : 0;
  return n;
}

void AudioSource::SetVolume(float v) {
  volume = v;
  SyncLevel();
}

void AudioSource::SetMute(bool m) {
  mute = m;
  SyncLevel();
}

// Muting sends level 0 and keeps volume intact for unmuting.
void AudioSource::SyncLevel() {
  if (auto* out = Output()) out->SetLevel(*this, mute ? 0 : volume);
}

// Runs at every enabling, not just the first.
void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  startedAt_ = -1;
  oneShots_.clear();
  if (auto* out = Output()) out->Stop(*this);
}

void AudioSource::OnDestroy() {
  // Output needs a live engine, which may already be gone at shutdown.
  if (Engine::Exists())
    if (auto* out = Output()) out->Forget(*this);
}

}  // namespace pw
