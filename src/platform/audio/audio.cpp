#include "platform/audio/audio.h"

#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace pw {

namespace {
// The generated manifest: {"clips": {"sfx/correct": {"file": "sfx/correct.ogg", "seconds": 0.4}}}
std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> LoadManifest(const std::filesystem::path& dir) {
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
  std::ifstream in(dir / "manifest.json");
  if (!in) return clips;
  auto doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.contains("clips")) return clips;
  for (auto& [key, entry] : doc["clips"].items()) {
    auto clip = std::make_unique<AudioClip>();
    clip->key = key;
    clip->file = (dir / entry.value("file", std::string())).string();
    clip->length = entry.value("seconds", 0.f);
    clips.emplace(key, std::move(clip));
  }
  return clips;
}

double Now() { return Engine::Get().time(); }
AudioOutput* Output() { return Engine::Get().audio().output(); }
}  // namespace

const AudioClip* AudioClip::LoadAsset(std::string_view key) {
  static std::map<std::filesystem::path, std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>> manifests;
  const auto& dir = Engine::Get().options().assetDir;
  auto it = manifests.find(dir);
  if (it == manifests.end()) it = manifests.emplace(dir, LoadManifest(dir)).first;
  auto clip = it->second.find(key);
  if (clip == it->second.end())
    throw std::invalid_argument("no sound clip \"" + std::string(key) + "\" in " + (dir / "manifest.json").string());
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

bool AudioSource::isPlaying() const {
  if (startedAt_ < 0 || !clip || !isActiveAndEnabled()) return false;
  return loop || Now() < startedAt_ + clip->length;
}

float AudioSource::playTime() const {
  if (!isPlaying()) return 0;
  double t = Now() - startedAt_;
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

void AudioSource::SyncLevel() {
  if (auto* out = Output()) out->SetLevel(*this, mute ? 0 : volume);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  startedAt_ = -1;
  oneShots_.clear();
  if (auto* out = Output()) out->Stop(*this);
}

void AudioSource::OnDestroy() {
  if (Engine::Exists())
    if (auto* out = Output()) out->Forget(*this);
}

}  // namespace pw
