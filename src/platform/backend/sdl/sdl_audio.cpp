/*
 * Sends requests from audio sources to the mixer, keeping records that tie each source's address
 * to the channels and stream it started. A looping clip is tried on the stream first; if that
 * fails, it takes the same path as other sounds, through the decoded chunk cache to a free
 * channel. Stopping and level changes search those records by source, so a channel's record must
 * be written whenever a sound starts on it.
 */
#include "platform/backend/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace pw {
namespace {
// Clamping comes after any scaling by the caller: level 0.5 with scale 1.5 gives 0.75, or 96 of
// 128, while 1.5 gives 128.
int MixVolume(float level) { return static_cast<int>(std::lround(std::clamp(level, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(FileReader read) {
  if (!Mixer()) {
    Debug::LogWarning("no sound: " + MixerLoadError());
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Debug::LogWarning(std::string("no sound: ") + SDL_GetError());
    return nullptr;
  }
  if (Mixer()->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Debug::LogWarning(std::string("no sound: the audio device cannot open: ") + Mix_GetError());
    // Balances the successful init above, since no object exists whose destructor would do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mixer()->AllocateChannels(kChannels);
  return std::unique_ptr<SdlAudio>(new SdlAudio(std::move(read)));
}

// Playback halts before the music and chunks it reads are freed, and both are freed while the
// mixer is still open.
SdlAudio::~SdlAudio() {
  Mixer()->HaltChannel(-1);
  Mixer()->HaltMusic();
  stream_.music.reset();
  chunks_.clear();
  Mixer()->CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A failed load is cached as null too, so a bad file is read and logged only once.
Mix_Chunk* SdlAudio::Chunk(const std::string& file) {
  auto it = chunks_.find(file);
  if (it == chunks_.end()) {
    // The mixer decodes into a buffer of its own, so the file's bytes go when this returns.
    const std::optional<std::string> bytes = read_(file);
    SDL_RWops* rw = bytes ? SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())) : nullptr;
    ChunkPtr chunk(rw ? Mixer()->LoadWAV_RW(rw, 1) : nullptr);
    if (!chunk) {
      const std::string why = !bytes ? "it cannot be read" : rw ? Mix_GetError() : SDL_GetError();
      Debug::LogWarning("sound " + file + " cannot be loaded: " + why);
    }
    it = chunks_.emplace(file, std::move(chunk)).first;
  }
  return it->second.get();
}

// False makes Play fall back to a channel. StopStream leaves the music loaded, so restarting the
// same file skips the read.
bool SdlAudio::StartStream(const AudioSource& source, const std::string& file) {
  if (stream_.source && stream_.source != &source) return false;
  if (stream_.file != file || !stream_.music) {
    Mixer()->HaltMusic();
    stream_ = {};
    std::optional<std::string> bytes = read_(file);
    if (!bytes) return false;
    // Moved into place before its address is taken, because moving a short string can change where
    // its bytes lie.
    stream_.bytes = std::move(*bytes);
    // The stream reads the bytes as it plays: they are kept with it.
    SDL_RWops* rw = SDL_RWFromConstMem(stream_.bytes.data(), static_cast<int>(stream_.bytes.size()));
    stream_.music.reset(rw ? Mixer()->LoadMUS_RW(rw, 1) : nullptr);
    if (!stream_.music) {
      stream_ = {};
      return false;
    }
    stream_.file = file;
  }
  stream_.source = &source;
  Mixer()->VolumeMusic(MixVolume(LevelOf(source)));
  if (Mixer()->PlayMusic(stream_.music.get(), -1) == 0) return true;
  stream_.source = nullptr;
  return false;
}

void SdlAudio::StopStream() {
  Mixer()->HaltMusic();
  stream_.source = nullptr;
}

// Until SetLevel has recorded a level, the source's own mute and volume decide.
float SdlAudio::LevelOf(const AudioSource& source) const {
  auto it = levels_.find(&source);
  return it != levels_.end() ? it->second : (source.mute ? 0.f : source.volume);
}

// With all channels busy the sound is dropped. Records of finished sounds remain until their
// channel is reused or their source stops.
void SdlAudio::Start(Mix_Chunk* chunk, const AudioSource& source, bool main, float scale, int loops) {
  // The first free channel, its volume set before it starts.
  for (int ch = 0; ch < kChannels; ++ch) {
    if (Mixer()->Playing(ch)) continue;
    channels_[ch] = {&source, main, scale};
    Mixer()->Volume(ch, MixVolume(LevelOf(source) * scale));
    if (Mixer()->PlayChannelTimed(ch, chunk, loops, -1) < 0) channels_[ch] = {};
    return;
  }
}

// Restarting cuts off only the source's main clip; its one-shots play on.
void SdlAudio::Play(const AudioSource& source, const AudioClip& clip, bool loop) {
  for (int ch = 0; ch < kChannels; ++ch)
    if (channels_[ch].source == &source && channels_[ch].main) {
      Mixer()->HaltChannel(ch);
      channels_[ch] = {};
    }
  if (stream_.source == &source) StopStream();
  if (loop && StartStream(source, clip.file)) return;
  // The mixer counts repeats: -1 loops forever, 0 plays once.
  if (Mix_Chunk* chunk = Chunk(clip.file)) Start(chunk, source, true, 1, loop ? -1 : 0);
}

void SdlAudio::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) {
  if (Mix_Chunk* chunk = Chunk(clip.file)) Start(chunk, source, false, volumeScale, 0);
}

void SdlAudio::Stop(const AudioSource& source) {
  if (stream_.source == &source) StopStream();
  for (int ch = 0; ch < kChannels; ++ch)
    if (channels_[ch].source == &source) {
      Mixer()->HaltChannel(ch);
      channels_[ch] = {};
    }
}

void SdlAudio::SetLevel(const AudioSource& source, float level) {
  levels_[&source] = level;
  if (stream_.source == &source) Mixer()->VolumeMusic(MixVolume(level));
  for (int ch = 0; ch < kChannels; ++ch)
    if (channels_[ch].source == &source) Mixer()->Volume(ch, MixVolume(level * channels_[ch].scale));
}

// Levels are keyed by address, so a later source at the same address would otherwise inherit this
// one.
void SdlAudio::Forget(const AudioSource& source) {
  Stop(source);
  levels_.erase(&source);
}

void SdlAudio::SetPaused(bool paused) {
  if (paused) {
    Mixer()->Pause(-1);
    Mixer()->PauseMusic();
  } else {
    Mixer()->Resume(-1);
    Mixer()->ResumeMusic();
  }
}

}  // namespace pw
