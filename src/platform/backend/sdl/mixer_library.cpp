#include "platform/backend/sdl/mixer_library.h"

#include "platform/system/shared_library.h"

namespace pw {
namespace {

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
  });
  return loaded;
}

}  // namespace

const MixerLibrary* Mixer() { return Library().get(); }

const std::string& MixerLoadError() { return Library().error; }

}  // namespace pw
