#include "platform/audio/mixer_library.h"

#include <dlfcn.h>

#include "platform/core/assert.h"

namespace platform {
namespace {

// The library's run-time name (its ABI version), as the package installs it.
constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

struct Loading {
  MixerLibrary Library;
  bool Ok = false;
  std::string Error;
};

template <typename Function>
bool Find(void* handle, const char* name, Function& function, std::string& error) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  if (!function && error.empty()) error = std::string(kLibraryName) + " has no " + name;
  return function != nullptr;
}

const Loading& TheLibrary() {
  static const Loading loading = [] {
    Loading made;
    // Local: its symbols are not added to those every later library is looked up among.
    void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = dlerror();
      made.Error = why ? why : std::string("cannot load ") + kLibraryName;
      return made;
    }
    MixerLibrary& m = made.Library;
    std::string& e = made.Error;
    made.Ok = Find(handle, "Mix_OpenAudioDevice", m.OpenAudioDevice, e) & Find(handle, "Mix_CloseAudio", m.CloseAudio, e) &
              Find(handle, "Mix_AllocateChannels", m.AllocateChannels, e) &
              Find(handle, "Mix_QuickLoad_RAW", m.QuickLoadRaw, e) & Find(handle, "Mix_FreeChunk", m.FreeChunk, e) &
              Find(handle, "Mix_PlayChannelTimed", m.PlayChannelTimed, e) &
              Find(handle, "Mix_HaltChannel", m.HaltChannel, e) & Find(handle, "Mix_Pause", m.Pause, e) &
              Find(handle, "Mix_Resume", m.Resume, e) & Find(handle, "Mix_Paused", m.Paused, e) &
              Find(handle, "Mix_Playing", m.Playing, e) & Find(handle, "Mix_Volume", m.Volume, e);
    return made;  // the handle stays open: the functions are used until the process ends
  }();
  return loading;
}

}  // namespace

const MixerLibrary* MixerLibrary::Load(std::string* error) {
  const Loading& loading = TheLibrary();
  if (!loading.Ok) {
    if (error) *error = loading.Error;
    return nullptr;
  }
  return &loading.Library;
}

const MixerLibrary& MixerLibrary::Loaded() {
  const Loading& loading = TheLibrary();
  PLATFORM_ASSERT(loading.Ok, "SDL_mixer used before it was loaded");
  return loading.Library;
}

}  // namespace platform
