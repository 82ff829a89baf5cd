#include "platform/backend/sdl/mixer_library.h"

#include "platform/system/shared_library.h"

namespace pw {
namespace {

struct Loaded {
  MixerLibrary functions{};
  std::string error;
};

Loaded Load() {
  Loaded l;
  SharedLibrary library("libSDL2_mixer-2.0.so.0");
  MixerLibrary& f = l.functions;
  library.Bind("Mix_OpenAudio", f.OpenAudio);
  library.Bind("Mix_CloseAudio", f.CloseAudio);
  library.Bind("Mix_AllocateChannels", f.AllocateChannels);
  library.Bind("Mix_LoadWAV_RW", f.LoadWAV_RW);
  library.Bind("Mix_FreeChunk", f.FreeChunk);
  library.Bind("Mix_PlayChannelTimed", f.PlayChannelTimed);
  library.Bind("Mix_HaltChannel", f.HaltChannel);
  library.Bind("Mix_Playing", f.Playing);
  library.Bind("Mix_Volume", f.Volume);
  library.Bind("Mix_Pause", f.Pause);
  library.Bind("Mix_Resume", f.Resume);
  l.error = library.error();
  return l;
}

const Loaded& Library() {
  static const Loaded loaded = Load();
  return loaded;
}

}  // namespace

const MixerLibrary* Mixer() { return Library().error.empty() ? &Library().functions : nullptr; }

const std::string& MixerLoadError() { return Library().error; }

}  // namespace pw
