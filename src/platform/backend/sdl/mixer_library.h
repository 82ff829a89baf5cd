#pragma once
// SDL2_mixer, loaded when the sound device opens (after the first frame) instead of at
// launch: with the decoders and synthesizers it brings (FluidSynth with GLib and JACK,
// libsndfile, mpg123, modplug...) linking it would cost every launch about eight
// milliseconds before the first frame.
#include <memory>
#include <string>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

namespace pw {

// The functions of SDL2_mixer the game calls (and its tests, to see the music stream).
struct MixerLibrary {
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_Playing) Playing;
  decltype(&Mix_Volume) Volume;
  decltype(&Mix_Pause) Pause;
  decltype(&Mix_Resume) Resume;
  decltype(&Mix_LoadMUS_RW) LoadMUS_RW;
  decltype(&Mix_FreeMusic) FreeMusic;
  decltype(&Mix_PlayMusic) PlayMusic;
  decltype(&Mix_HaltMusic) HaltMusic;
  decltype(&Mix_VolumeMusic) VolumeMusic;
  decltype(&Mix_PauseMusic) PauseMusic;
  decltype(&Mix_ResumeMusic) ResumeMusic;
  decltype(&Mix_PlayingMusic) PlayingMusic;
  decltype(&Mix_PausedMusic) PausedMusic;
};

// The library, loaded on the first call, or null when it cannot be; then MixerLoadError()
// says why. Main thread.
const MixerLibrary* Mixer();
const std::string& MixerLoadError();

struct ChunkFree {
  void operator()(Mix_Chunk* c) const { Mixer()->FreeChunk(c); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;

struct MusicFree {
  void operator()(Mix_Music* m) const { Mixer()->FreeMusic(m); }
};
using MusicPtr = std::unique_ptr<Mix_Music, MusicFree>;

}  // namespace pw
