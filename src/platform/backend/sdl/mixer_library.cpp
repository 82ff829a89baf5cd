/*
 * Binds SDL2_mixer entry points by name at run time into one table of function pointers, with
 * Mixer() and MixerLoadError() both reading the single result that Library() stores.
 */
#include "platform/backend/sdl/mixer_library.h"

#include "platform/system/shared_library.h"

namespace pw {
namespace {

// The function-local static runs the load on the first call and keeps its outcome, failure
// included, so a failed load is not tried again and both accessors describe the same attempt.
const LoadedFunctions<MixerLibrary>& Library() {
  static const auto loaded = LoadFunctions<MixerLibrary>("libSDL2_mixer-2.0.so.0", [](SharedLibrary& l, MixerLibrary& f) {
    l.Bind("Mix_OpenAudio", f.OpenAudio);
    l.Bind("Mix_CloseAudio", f.CloseAudio);
    l.Bind("Mix_AllocateChannels", f.AllocateChannels);
    l.Bind("Mix_LoadWAV_RW", f.LoadWAV_RW);
    l.Bind("Mix_FreeChunk", f.FreeChunk);
    l.Bind("Mix_PlayChannelTimed", f.PlayChannelTimed);
    l.Bind("Mix_HaltChannel", f.HaltChannel);
    l.Bind("Mix_Playing", f.Playing);
    l.Bind("Mix_Volume", f.Volume);
    l.Bind("Mix_Pause", f.Pause);
    l.Bind("Mix_Resume", f.Resume);
    l.Bind("Mix_LoadMUS_RW", f.LoadMUS_RW);
    l.Bind("Mix_FreeMusic", f.FreeMusic);
    l.Bind("Mix_PlayMusic", f.PlayMusic);
    l.Bind("Mix_HaltMusic", f.HaltMusic);
    l.Bind("Mix_VolumeMusic", f.VolumeMusic);
    l.Bind("Mix_PauseMusic", f.PauseMusic);
    l.Bind("Mix_ResumeMusic", f.ResumeMusic);
    l.Bind("Mix_PlayingMusic", f.PlayingMusic);
    l.Bind("Mix_PausedMusic", f.PausedMusic);
  });
  return loaded;
}

}  // namespace

const MixerLibrary* Mixer() { return Library().get(); }

const std::string& MixerLoadError() { return Library().error; }

}  // namespace pw
